#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/FlatHeaderView.h>
#include <Qv.Controls.Core/GroupChevron.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/RoundedClipFrame.h>
#include <Qv.Controls.Core/SideListFrame.h>
#include <Qv.Controls.Core/Styles/GroupedListBoxStyles.h>
#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qv::Controls::Core;
using namespace Qv::Controls::Core::Styles;
using namespace Qv::Controls::Core::Tests;
using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::StyleClasses;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

// A records-like model: a date column and two value columns, the last right-aligned by its
// cell class; values are short so the right part of a left-aligned cell has no text.
class RecordsModel final : public QStandardItemModel
{
public:
    explicit RecordsModel(int rows)
        : QStandardItemModel(rows, 3)
    {
        setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Sun"),
                                   QStringLiteral("Longitude of the true lunar node")});
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 3; ++c)
                setItem(r, c, new QStandardItem(QStringLiteral("%1").arg(r)));
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == ItemViewStyles::CellClassRole)
            return index.column() == 2 ? QStringList{ItemViewStyles::AlignRightCellClass}
                                       : QStringList{QStringLiteral("regularCell")};
        return QStandardItemModel::data(index, role);
    }
};

class GridLooks : public StyledWidgetTest
{
protected:
    QTableView *MakeGrid(const QString &styleClass, int rows = 6)
    {
        auto *view = new QTableView;
        m_Model = std::make_unique<RecordsModel>(rows);
        view->setModel(m_Model.get());
        StyleClasses::Add(view, styleClass);
        for (int c = 0; c < 3; ++c)
            view->setColumnWidth(c, 90);
        Show(view, QSize(300, 220));
        return view;
    }

    // A point of the cell away from its text (left-aligned values are short).
    static QPoint Ground(QTableView *view, int row, int column)
    {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return view->viewport()->mapTo(view, QPoint(cell.right() - 6, cell.center().y()));
    }

    std::unique_ptr<RecordsModel> m_Model;
};

} // namespace

// Selected rows show the accent at 60 % whatever the focus or the pointer; the row under the
// pointer takes the platform's shade over its whole width.
TEST_F(GridLooks, DisplayGridRowsInBothVariants)
{
    QTableView *view = MakeGrid(ItemViewStyles::DisplayGridClass);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    view->selectionModel()->select(view->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->setFocus(Qt::TabFocusReason);
    QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(3, 1)).center());
    QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(2, 1)).center());
    ForEachVariant([&] {
        const QImage image = Render(view);
        const QColor ground = Key(Keys::ContentBackgroundColor);
        const QColor selected = Over(Key(Keys::SystemAccentColorLight2), ground, 0.6);
        for (int column = 0; column < 2; ++column) {
            EXPECT_COLOR_NEAR(image.pixelColor(Ground(view, 1, column)), selected);
            EXPECT_COLOR_NEAR(image.pixelColor(Ground(view, 3, column)), selected);
            EXPECT_COLOR_NEAR(image.pixelColor(Ground(view, 2, column)),
                              Over(Key(Keys::SystemListLowColor), ground));
            EXPECT_COLOR_NEAR(image.pixelColor(Ground(view, 0, column)), ground);
        }
        // Lines: each cell's right border and each row's bottom border, just outside the cell.
        const QRect cell = view->visualRect(view->model()->index(0, 0));
        const QPoint right
            = view->viewport()->mapTo(view, QPoint(cell.right() + 1, cell.center().y()));
        const QPoint bottom
            = view->viewport()->mapTo(view, QPoint(cell.center().x(), cell.bottom() + 1));
        EXPECT_COLOR_EXACT(image.pixelColor(right), Key(Keys::ControlStrokeColorDefault));
        EXPECT_COLOR_EXACT(image.pixelColor(bottom), Key(Keys::ControlStrokeColorDefault));
    });
}

// A click on a header neither sorts nor selects; columns move and resize in a display grid and
// do neither in a numeric one.
TEST_F(GridLooks, HeaderBehaviourByGridKind)
{
    QTableView *display = MakeGrid(ItemViewStyles::DisplayGridClass);
    auto *header = qobject_cast<FlatHeaderView *>(display->horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->sectionsMovable());
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 20, header->height() / 2));
    EXPECT_FALSE(display->selectionModel()->hasSelection());
    EXPECT_FALSE(display->isSortingEnabled());
    EXPECT_EQ(display->model()->index(0, 0).data().toString(), QStringLiteral("0"));

    QTableView *numeric = MakeGrid(ItemViewStyles::NumericGridClass);
    EXPECT_FALSE(numeric->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(numeric->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(numeric->horizontalHeader()->height(), 27);
    EXPECT_EQ(numeric->rowHeight(0), 23);
}

// The long title wraps, the header grows to hold it and shrinks back when the column widens.
TEST_F(GridLooks, LongHeaderWrapsAndSizesTheHeader)
{
    QTableView *view = MakeGrid(ItemViewStyles::DisplayGridClass);
    const int line = QFontMetrics(view->horizontalHeader()->font()).height();
    EXPECT_GE(view->horizontalHeader()->height(), 2 * line + 10);
    view->setColumnWidth(2, 400);
    EXPECT_EQ(view->horizontalHeader()->height(), line + 10);
    ForEachVariant([&] {
        const QImage image = Render(view);
        EXPECT_COLOR_NEAR(image.pixelColor(2 + 60, 3), Key(Keys::SystemChromeMediumColor));
        EXPECT_COLOR_EXACT(image.pixelColor(1 + 89, 4), Key(Keys::ControlStrokeColorDefault));
    });
}

// Changes made under a hold fit the header once, when the last hold ends; titles measured in one
// font are measured again in another.
TEST_F(GridLooks, HeldHeaderFitsOnReleaseAndMeasuresAgainInANewFont)
{
    QTableView *view = MakeGrid(ItemViewStyles::DisplayGridClass);
    auto *header = qobject_cast<FlatHeaderView *>(view->horizontalHeader());
    ASSERT_NE(header, nullptr);
    const int line = QFontMetrics(header->font()).height();
    const int wrapped = header->height();
    ASSERT_GE(wrapped, 2 * line + 10);
    {
        const FlatHeaderView::HeightHold outer(header);
        {
            const FlatHeaderView::HeightHold inner(header);
            view->setColumnWidth(2, 400);
        }
        EXPECT_EQ(header->height(), wrapped);
    }
    EXPECT_EQ(header->height(), line + 10);

    QFont larger = header->font();
    larger.setPixelSize(2 * larger.pixelSize());
    header->setFont(larger);
    const int largerLine = QFontMetrics(header->font()).height();
    view->setColumnWidth(2, 90);
    EXPECT_GE(header->height(), 2 * largerLine + 10);
}

// A right-aligned cell class puts the value at the right, 12 px in, in any grid.
TEST_F(GridLooks, CellClassesAlignValues)
{
    QTableView *view = MakeGrid(ItemViewStyles::DisplayGridClass);
    const QImage image = Render(view);
    const QColor ground = Key(Keys::ContentBackgroundColor);
    const QRect cell = view->visualRect(view->model()->index(0, 2));
    const auto inkAt = [&](int x0, int x1) {
        int ink = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = cell.top() + 3; y < cell.bottom() - 3; ++y) {
                const QColor c = image.pixelColor(view->viewport()->mapTo(view, QPoint(x, y)));
                ink += std::abs(c.red() - ground.red());
            }
        return ink;
    };
    EXPECT_GT(inkAt(cell.right() - 22, cell.right() - 11), 0);
    EXPECT_EQ(inkAt(cell.left() + 1, cell.center().x()), 0);
}

TEST_F(GridLooks, NumericGridHoverAndDisabledLooks)
{
    QTableView *view = MakeGrid(ItemViewStyles::NumericGridClass);
    QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(2, 1)).center());
    ForEachVariant([&] {
        view->setEnabled(true);
        const QImage image = Render(view);
        EXPECT_COLOR_NEAR(image.pixelColor(Ground(view, 2, 0)),
                          Over(Key(Keys::SubtleFillColor), Key(Keys::ContentBackgroundColor)));
        view->setEnabled(false);
        const QImage disabled = Render(view);
        EXPECT_COLOR_NEAR(disabled.pixelColor(Ground(view, 4, 0)),
                          Key(Keys::ControlFillColorDisabled));
        EXPECT_COLOR_NEAR(disabled.pixelColor(40, 3), Key(Keys::SystemChromeMediumColor));
    });
}

namespace {

// Content filled with one plain colour.
class ClickTarget final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(0x20, 0x80, 0x40));
    }
};

} // namespace

// The grid frame cuts its content along the top corners, draws its outline over the content
// without a bottom line, and lets clicks on the outline reach the content.
TEST_F(GridLooks, RoundedClipFrameCutsCornersAndPassesClicks)
{
    auto *frame = new RoundedClipFrame;
    auto *content = new ClickTarget;
    frame->SetContent(content);
    StyleClasses::Add(frame, QStringLiteral("roundedGridClip"));
    Show(frame, QSize(120, 60));
    ForEachVariant([&] {
        const QImage image = frame->grab().toImage();
        EXPECT_COLOR_NEAR(image.pixelColor(0, 0), WindowColor());
        EXPECT_COLOR_EXACT(image.pixelColor(60, 0), Key(Keys::ControlStrokeColorDefault));
        EXPECT_COLOR_EXACT(image.pixelColor(0, 30), Key(Keys::ControlStrokeColorDefault));
        // Square bottom corners with no bottom line.
        EXPECT_COLOR_EXACT(image.pixelColor(60, 59), QColor(0x20, 0x80, 0x40));
        EXPECT_COLOR_EXACT(image.pixelColor(119, 59), Key(Keys::ControlStrokeColorDefault));
        EXPECT_COLOR_EXACT(image.pixelColor(60, 30), QColor(0x20, 0x80, 0x40));
    });
    // Clicks go to the widget under the pointer that takes them: the content, under the outline.
    EXPECT_EQ(frame->childAt(QPoint(60, 0)), content);
    EXPECT_EQ(frame->childAt(QPoint(1, 1)), content);

    StyleClasses::Set(frame, {QStringLiteral("roundedListClip")});
    EXPECT_EQ(frame->Borders(), QMargins(1, 1, 1, 1));
    EXPECT_COLOR_NEAR(frame->grab().toImage().pixelColor(0, 59), WindowColor());
}

namespace {

class ListLooks : public StyledWidgetTest
{
protected:
    QListWidget *MakeList(const QStringList &classes)
    {
        auto *list = new QListWidget;
        list->addItems({QStringLiteral("Ephemerides"), QStringLiteral("Aspects"),
                        QStringLiteral("Graphic ephemerides"), QStringLiteral("Graphic aspects")});
        StyleClasses::Set(list, classes);
        Show(list, QSize(200, 140));
        return list;
    }

    static QPoint Ground(QListWidget *list, int row)
    {
        const QRect item = list->visualItemRect(list->item(row));
        return list->viewport()->mapTo(list, QPoint(item.right() - 6, item.center().y()));
    }
};

} // namespace

TEST_F(ListLooks, ItemsAreTwentySixHighAndTheHeaderTitleIsCentred)
{
    QListWidget *list = MakeList({ItemViewStyles::ListClass});
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->visualItemRect(list->item(row)).height(), 26);
    auto *title = new QLabel(QStringLiteral("Studies"));
    StyleClasses::Add(title, QStringLiteral("listBoxHeader"));
    Show(title);
    EXPECT_EQ(title->height(), 26);
    EXPECT_EQ(title->alignment(), Qt::AlignCenter);
    EXPECT_EQ(title->font().pixelSize(), 12);
}

// The selected item keeps the accent at 60 % under the pointer and with focus; a hovered item
// shows the hover shade, and in the main window's list an unselected item sits at 90 %.
TEST_F(ListLooks, ItemRowsInBothVariants)
{
    for (bool regular : {false, true}) {
        SCOPED_TRACE(regular ? "regular list" : "list");
        QStringList classes{ItemViewStyles::ListClass};
        if (regular)
            classes << ItemViewStyles::RegularListClass;
        QListWidget *list = MakeList(classes);
        list->setCurrentRow(1);
        list->setFocus(Qt::TabFocusReason);
        QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(1)).center());
        ForEachVariant([&] {
            const QColor ground = Key(Keys::ContentBackgroundColor);
            QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(1)).center());
            QImage image = Render(list);
            EXPECT_COLOR_NEAR(image.pixelColor(Ground(list, 1)),
                              Over(Key(Keys::SystemAccentColorLight2), ground, 0.6));
            QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(3)).center());
            image = Render(list);
            EXPECT_COLOR_NEAR(image.pixelColor(Ground(list, 3)),
                              Over(Key(Keys::SubtleFillColor), ground, regular ? 0.9 : 1.0));
            EXPECT_COLOR_NEAR(image.pixelColor(Ground(list, 2)), ground);
        });
    }
}

// An item's icon is a 14 px list icon 8 in from the item's left; its text starts 8 after it.
TEST_F(ListLooks, ItemIconsStandEightIn)
{
    QListWidget *list = MakeList({ItemViewStyles::ListClass});
    QPixmap square(14, 14);
    square.fill(QColor(0x20, 0x80, 0x40));
    list->item(3)->setIcon(QIcon(square));
    const QRect item = list->visualItemRect(list->item(3));
    const QImage image = list->viewport()->grab().toImage();
    const int y = item.center().y();
    const QColor ground = Key(Keys::ContentBackgroundColor);
    EXPECT_COLOR_NEAR(image.pixelColor(item.left() + 7, y), ground);
    EXPECT_COLOR_NEAR(image.pixelColor(item.left() + 8, y), QColor(0x20, 0x80, 0x40));
    EXPECT_COLOR_NEAR(image.pixelColor(item.left() + 21, y), QColor(0x20, 0x80, 0x40));
    // Nothing of the text before it starts.
    for (int x = item.left() + 22; x < item.left() + 30; ++x)
        for (int row = item.top(); row <= item.bottom(); ++row)
            EXPECT_COLOR_NEAR(image.pixelColor(x, row), ground) << x << "," << row;
}

// A side list shows no focus of its own on its selected item; while the keyboard has moved the
// focus into it, its frame's outline takes the accent. Focus given by a click does not.
TEST_F(ListLooks, TheFrameTakesTheAccentWhileTheKeyboardHoldsTheList)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *before = new QLineEdit;
    layout->addWidget(before);
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("Ephemerides"), QStringLiteral("Aspects")});
    StyleClasses::Set(list, {ItemViewStyles::ListClass, ItemViewStyles::RegularListClass});
    list->setCurrentRow(0);
    auto *frame = new SideListFrame(QStringLiteral("Studies"), list);
    layout->addWidget(frame);
    Show(page, QSize(220, 200));
    const QPoint edge(0, frame->height() / 2);
    ForEachVariant([&] {
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(list->hasFocus());
        EXPECT_COLOR_EXACT(frame->grab().toImage().pixelColor(edge), Key(Keys::SystemAccentColor));
        QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_COLOR_EXACT(frame->grab().toImage().pixelColor(edge),
                           Key(Keys::ControlStrokeColorDefault));
        // Through the window, as a real click comes: it is seen before the focus moves.
        const QPoint item = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(page->window()->windowHandle(), Qt::LeftButton, {},
                          list->viewport()->mapTo(page->window(), item));
        ASSERT_TRUE(list->hasFocus());
        EXPECT_COLOR_EXACT(frame->grab().toImage().pixelColor(edge),
                           Key(Keys::ControlStrokeColorDefault));
    });
}

TEST_F(ListLooks, HoverFadesInOverOneHundredTwentyMilliseconds)
{
    QListWidget *list = MakeList({ItemViewStyles::ListClass});
    Render(list);
    Animations::SetInstant(false);
    QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(2)).center());
    Render(list);
    auto *fade = VisualTransitions::Of(list->viewport()).Running(QStringLiteral("row:2"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), ItemViewStyles::ListHoverFadeMs);
    fade->pause();
    fade->setCurrentTime(60);
    const QColor ground = Key(Keys::ContentBackgroundColor);
    EXPECT_COLOR_NEAR(Render(list).pixelColor(Ground(list, 2)),
                      Over(Key(Keys::SubtleFillColor), ground, 0.5));
}

TEST_F(ListLooks, DisabledListKeepsPrimaryItemText)
{
    QListWidget *list = MakeList({ItemViewStyles::ListClass});
    list->setEnabled(false);
    ForEachVariant([&] {
        const QImage image = Render(list);
        EXPECT_COLOR_NEAR(image.pixelColor(Ground(list, 2)), Key(Keys::ControlFillColorDisabled));
        // The darkest (or brightest) text pixel of the first item is the primary text colour.
        const QRect item = list->visualItemRect(list->item(0));
        const QColor ground = Key(Keys::ControlFillColorDisabled);
        QColor strongest = ground;
        const auto ink = [&](const QColor &c) {
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                   + std::abs(c.blue() - ground.blue());
        };
        for (int x = item.left(); x < item.left() + 60; ++x)
            for (int y = item.top(); y <= item.bottom(); ++y) {
                const QColor c = image.pixelColor(list->viewport()->mapTo(list, QPoint(x, y)));
                if (ink(c) > ink(strongest))
                    strongest = c;
            }
        EXPECT_TRUE(ColorNear(strongest, Key(Keys::TextFillColorPrimary), 40));
    });
}

TEST_F(ListLooks, GroupChevronTurnsOverOneHundredFiftyMilliseconds)
{
    auto *chevron = new GroupChevron;
    Show(chevron);
    Render(chevron);
    EXPECT_EQ(chevron->Angle(), 0);
    Animations::SetInstant(false);
    chevron->SetExpanded(true);
    Render(chevron);
    auto *turn = VisualTransitions::Of(chevron).Running(QStringLiteral("turn"));
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->duration(), GroupChevron::TurnMs);
    turn->pause();
    turn->setCurrentTime(75);
    Render(chevron);
    EXPECT_NEAR(chevron->Angle(), 45, 1e-6);
    turn->setCurrentTime(150);
    Render(chevron);
    EXPECT_NEAR(chevron->Angle(), 90, 1e-6);
}

// A revealed row grows from 0 to 26 and fades in over 150 ms with a cubic ease-out, then keeps
// 26 and loses its effect.
TEST_F(ListLooks, RevealedRowEntersOnce)
{
    auto *row = new QLabel(QStringLiteral("Mercury"));
    Show(row);
    Animations::SetInstant(false);
    StyleClasses::Add(row, GroupedListBoxStyles::RowEnteringClass);
    QVariantAnimation *entrance = GroupedListBoxStyles::Entrance(row);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->duration(), 150);
    entrance->pause();
    entrance->setCurrentTime(75);
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(0.5);
    EXPECT_EQ(row->maximumHeight(), qRound(26 * eased));
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(row->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->opacity(), eased, 1e-6);
    entrance->setCurrentTime(150);
    EXPECT_EQ(row->maximumHeight(), 26);
    EXPECT_EQ(row->graphicsEffect(), nullptr);
}

// Past the last column the header band keeps its ground to the frame's edge, in a display grid
// and in a disabled numeric one, rather than showing the window through.
TEST_F(GridLooks, HeaderBandRunsToTheFrameEdge)
{
    for (const QString &styleClass :
         {ItemViewStyles::DisplayGridClass, ItemViewStyles::NumericGridClass}) {
        SCOPED_TRACE(styleClass.toStdString());
        QTableView *view = MakeGrid(styleClass);
        view->setEnabled(styleClass == ItemViewStyles::DisplayGridClass);
        QHeaderView *header = view->horizontalHeader();
        ASSERT_LT(header->length(), header->viewport()->width() - 10);
        const QPoint pastLast
            = header->viewport()->mapTo(view, QPoint(header->viewport()->width() - 3, 4));
        ForEachVariant([&] {
            EXPECT_COLOR_NEAR(Render(view).pixelColor(pastLast),
                              Key(Keys::SystemChromeMediumColor));
        });
    }
}
