#include "DefaultSettingsEditorView.h"

#include "Internal/DropdownBindings.h"

#include <Orvane/ViewModels/DefaultSettingsEditorViewModel.h>
#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/PositiveIntegerTextBox.h>
#include <Qv.Controls.Core/Styles/StyleSheetTemplate.h>
#include <Qv.DialogServices/Widgets/CloseOnRequest.h>
#include <Qv.DialogServices/Widgets/DialogButtons.h>
#include <Qv.DialogServices/Widgets/DialogContent.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.DialogServices/Widgets/WindowPlacement.h>
#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeBackground.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/Exceptions.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Orvane::Views {

using Orvane::ViewModels::DefaultSettingsEditorViewModel;
using Orvane::ViewModels::DefaultSettingsViewModel;
using Qv::Controls::Core::Styles::StyleSheetTemplate;
using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::ThemeRegistry;

namespace {

constexpr int LabelColumnWidth = 100;
constexpr int ColumnGap = 50;
constexpr int RowGap = 10;

// A column heading: 14 px semi-bold in the theme's secondary text colour.
QLabel *Heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setContentsMargins(0, 0, 0, 15);
    const auto recolour = [label] {
        const QColor color
            = ThemeRegistry::Current().Color(QStringLiteral("TextFillColorSecondary"));
        label->setStyleSheet(
            QStringLiteral("color: %1;").arg(StyleSheetTemplate::ColorText(color)));
    };
    recolour();
    QObject::connect(&ThemeRegistry::Current(), &ThemeRegistry::ThemeChanged, label, recolour);
    return label;
}

QLabel *FieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    StyleClasses::Add(label, QStringLiteral("regularLabel"));
    return label;
}

} // namespace

DefaultSettingsEditorView::DefaultSettingsEditorView(
    std::shared_ptr<DefaultSettingsEditorViewModel> viewModel, QWidget *parent)
    : QDialog(parent)
    , m_ViewModel(std::move(viewModel))
{
    if (!m_ViewModel)
        throw Qv::Platform::ArgumentNullError(QStringLiteral("viewModel"));
    setObjectName(QStringLiteral("DefaultSettingsEditorWindow"));
    setWindowTitle(QStringLiteral("Default Settings Editor"));
    setFixedSize(WindowWidth, WindowHeight);
    Qv::Platform::Widgets::ThemeBackground::Set(
        this, QStringLiteral("SolidBackgroundFillColorSecondary"));

    QWidget *content = Qv::DialogServices::DialogContent::Create(
        this, QStringLiteral("DefaultSettingsEditorContent"),
        Qv::DialogServices::DialogContent::Sizing::Free);
    auto *root = new QVBoxLayout(content);
    root->setContentsMargins(15, 15, 15, 15);
    root->setSpacing(0);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(0);
    columns->addLayout(BuildColumn(m_ViewModel->ApplicationSettings(),
                                   QStringLiteral("Application Defaults"), QStringLiteral("App")),
                       1);
    columns->addSpacing(ColumnGap);
    columns->addLayout(BuildColumn(m_ViewModel->WorkspaceSettings(),
                                   QStringLiteral("Workspace Defaults"), QStringLiteral("Ws")),
                       1);
    root->addLayout(columns);
    root->addStretch(1);

    m_SaveButton = Qv::DialogServices::DialogButtons::Regular(
        QStringLiteral("Save"), QStringLiteral("SaveButton"), content);
    m_CloseButton = Qv::DialogServices::DialogButtons::Regular(
        QStringLiteral("Close"), QStringLiteral("CloseButton"), content);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 30, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch(1);
    buttons->addSpacing(7);
    buttons->addWidget(m_SaveButton);
    buttons->addSpacing(7);
    buttons->addWidget(m_CloseButton);
    root->addLayout(buttons);

    // The commands show their dialogs over this window.
    const QVariant window = QVariant::fromValue(static_cast<QObject *>(this));
    WireSaveButton();
    Qv::Platform::Widgets::CommandBinding::Bind(m_CloseButton, m_ViewModel->CloseCommand(), window);

    Qv::DialogServices::ThemedIcon::SetGeometry(this, QStringLiteral("WrenchGeometry"));
    Qv::Platform::Widgets::DataContext::Set(this, m_ViewModel.get());
    Qv::DialogServices::CloseOnRequest::SetAction(this, [this] {
        m_CloseConfirmed = true;
        // A request made while the window decides its own close is that close's answer.
        if (!m_DecidingClose)
            close();
    });
    Qv::DialogServices::DialogContent::Finish(content);
}

DefaultSettingsEditorView::~DefaultSettingsEditorView()
{
    // The controls go before the view model they are bound to.
    Qv::Platform::Widgets::DataContext::Set(this, nullptr);
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

QGridLayout *DefaultSettingsEditorView::BuildColumn(DefaultSettingsViewModel *settings,
                                                    const QString &heading, const QString &prefix)
{
    QWidget *parent = this->findChild<QWidget *>(QStringLiteral("DefaultSettingsEditorContent"));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(0, LabelColumnWidth);
    grid->setColumnStretch(1, 1);
    grid->addWidget(Heading(heading, parent), 0, 0, 1, 2);

    int row = 1;
    const auto addRow = [&](const QString &label, QWidget *field, const QString &name) {
        field->setObjectName(prefix + name);
        QLabel *text = FieldLabel(label, parent);
        text->setFixedWidth(LabelColumnWidth);
        if (row > 1)
            grid->setRowMinimumHeight(row, field->sizeHint().height() + RowGap);
        grid->addWidget(text, row, 0, Qt::AlignBottom);
        grid->addWidget(field, row, 1, Qt::AlignBottom);
        ++row;
    };

    auto *location = new Qv::Controls::Core::Dropdown(parent);
    location->SetItemsSource(&settings->Locations());
    location->BindSelectedItem(
        [settings] { return QVariant::fromValue(settings->SelectedLocation()); },
        [settings](const QVariant &item) {
            settings->SetSelectedLocation(item.value<DefaultSettingsViewModel::LocationPtr>());
        });
    const auto showLocation = [location, settings] {
        location->SetText(settings->SelectedLocation() ? settings->SelectedLocation()->Name()
                                                       : QString());
        location->RefreshSelectedItemFromSource();
    };
    showLocation();
    connect(settings, &DefaultSettingsViewModel::SelectedLocationChanged, location, showLocation);
    addRow(QStringLiteral("Location"), location, QStringLiteral("LocationDropdown"));

    const std::pair<const char *, Qv::Controls::SwissEph::ViewModels::EnumChoiceFacetBase *>
        choices[] = {
            {"ZodiacDropdown", &settings->ZodiacSystemChoice()},
            {"CoordinateOriginDropdown", &settings->CoordinateOriginChoice()},
            {"ReferencePlaneDropdown", &settings->ReferencePlaneChoice()},
        };
    const char *choiceLabels[] = {"Zodiac System", "Coord. Origin", "Ref. Plane"};
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        auto *dropdown = new Qv::Controls::Core::Dropdown(parent);
        Internal::BindEnumChoice(dropdown, choices[i].second);
        addRow(QString::fromLatin1(choiceLabels[i]), dropdown,
               QString::fromLatin1(choices[i].first));
    }

    using DateValue = Qv::Controls::Core::MaskedDatePicker::Value;
    const auto datePicker = [&](auto read, auto write, auto changed) {
        auto *picker = new Qv::Controls::Core::MaskedDatePicker(parent);
        picker->BindDateTime([settings, read] { return DateValue((settings->*read)()); },
                             [settings, write](const DateValue &value) {
                                 if (value)
                                     (settings->*write)(*value);
                             });
        connect(settings, changed, picker, [picker] { picker->RefreshDateTimeFromSource(); });
        return picker;
    };
    addRow(QStringLiteral("Start Date"),
           datePicker(&DefaultSettingsViewModel::StartDateTime,
                      &DefaultSettingsViewModel::SetStartDateTime,
                      &DefaultSettingsViewModel::StartDateTimeChanged),
           QStringLiteral("StartDatePicker"));

    auto *startTime = new Qv::Controls::Core::MaskedTimePicker(parent);
    using TimeValue = Qv::Controls::Core::MaskedTimePicker::Value;
    startTime->BindSelectedTime([settings] { return TimeValue(settings->StartTime()); },
                                [settings](const TimeValue &value) {
                                    if (value)
                                        settings->SetStartTime(*value);
                                });
    connect(settings, &DefaultSettingsViewModel::StartTimeChanged, startTime,
            [startTime] { startTime->RefreshSelectedTimeFromSource(); });
    addRow(QStringLiteral("Start Time"), startTime, QStringLiteral("StartTimePicker"));

    addRow(QStringLiteral("End Date"),
           datePicker(&DefaultSettingsViewModel::EndDateTime,
                      &DefaultSettingsViewModel::SetEndDateTime,
                      &DefaultSettingsViewModel::EndDateTimeChanged),
           QStringLiteral("EndDatePicker"));

    auto *interval = new Qv::Controls::Core::PositiveIntegerTextBox(parent);
    StyleClasses::Add(interval, QStringLiteral("regularTextBox"));
    interval->BindNumber([settings] { return std::optional<std::int32_t>(settings->Interval()); },
                         [settings](const std::optional<std::int32_t> &value) {
                             if (value)
                                 settings->SetInterval(*value);
                         });
    connect(settings, &DefaultSettingsViewModel::IntervalChanged, interval,
            [interval] { interval->RefreshNumberFromSource(); });
    addRow(QStringLiteral("Interval"), interval, QStringLiteral("IntervalTextBox"));

    auto *timeUnit = new Qv::Controls::Core::Dropdown(parent);
    Internal::BindEnumChoice(timeUnit, &settings->TimeUnitChoice());
    addRow(QStringLiteral("Time Unit"), timeUnit, QStringLiteral("TimeUnitDropdown"));
    return grid;
}

void DefaultSettingsEditorView::WireSaveButton()
{
    connect(m_ViewModel->SaveCommand(), &Qv::Platform::ICommand::CanExecuteChanged, m_SaveButton,
            [this] { RefreshSaveButton(); });
    for (QLineEdit *field : findChildren<QLineEdit *>())
        connect(field, &QLineEdit::textEdited, m_SaveButton, [this] {
            m_EditPending = true;
            RefreshSaveButton();
        });
    connect(m_SaveButton, &QPushButton::clicked, this, &DefaultSettingsEditorView::OnSaveClicked);
    RefreshSaveButton();
}

void DefaultSettingsEditorView::RefreshSaveButton()
{
    const QVariant window = QVariant::fromValue(static_cast<QObject *>(this));
    m_SaveButton->setEnabled(m_EditPending || m_ViewModel->SaveCommand()->CanExecute(window));
}

void DefaultSettingsEditorView::OnSaveClicked()
{
    // A value still being typed reaches its binding first, as when the window closes.
    m_SaveButton->setFocus(Qt::OtherFocusReason);
    m_EditPending = false;
    const QVariant window = QVariant::fromValue(static_cast<QObject *>(this));
    Qv::Platform::ICommand *save = m_ViewModel->SaveCommand();
    if (save->CanExecute(window))
        save->Execute(window);
    RefreshSaveButton();
}

void DefaultSettingsEditorView::reject()
{
    close();
}

void DefaultSettingsEditorView::closeEvent(QCloseEvent *event)
{
    if (!m_CloseConfirmed) {
        // A value still being typed reaches its binding before the state is judged.
        m_CloseButton->setFocus(Qt::OtherFocusReason);
        if (!m_ViewModel->CanCloseWithoutAsking()) {
            Qv::Platform::AsyncCommand *closing = m_ViewModel->CloseCommand();
            if (!closing->IsRunning()) {
                m_DecidingClose = true;
                closing->Execute(QVariant::fromValue(static_cast<QObject *>(this)));
                m_DecidingClose = false;
            }
            if (!m_CloseConfirmed) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
    done(QDialog::Rejected);
}

void DefaultSettingsEditorView::showEvent(QShowEvent *event)
{
    // Opens centred on its owner, once.
    Qv::DialogServices::WindowPlacement::CenterOnFirstShow(
        this, m_Placed, parentWidget() ? parentWidget()->window() : nullptr);
    QDialog::showEvent(event);
}

} // namespace Orvane::Views
