#include "DefaultSettingsEditorView.h"

#include <Orvane/ViewModels/DefaultSettingsEditorViewModel.h>
#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/MaskedTimePicker.h>
#include <Qv.Controls.Core/PositiveIntegerTextBox.h>
#include <Qv.Controls.Core/Styles/StyleSheetTemplate.h>
#include <Qv.Controls.SwissEph/Views/SettingsFields.h>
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
    columns->addWidget(BuildColumn(m_ViewModel->ApplicationSettings(),
                                   QStringLiteral("Application Defaults"), QStringLiteral("App")),
                       1);
    columns->addSpacing(ColumnGap);
    columns->addWidget(BuildColumn(m_ViewModel->WorkspaceSettings(),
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

QWidget *DefaultSettingsEditorView::BuildColumn(DefaultSettingsViewModel *settings,
                                                const QString &heading, const QString &prefix)
{
    auto *column = new QWidget;
    // The fields bind to the set of defaults the column shows.
    Qv::Platform::Widgets::DataContext::Set(column, settings);
    auto *grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(0, LabelColumnWidth);
    grid->setColumnStretch(1, 1);
    grid->addWidget(Heading(heading, column), 0, 0, 1, 2);

    int row = 1;
    const auto addRow = [&](const QString &label, QWidget *field, const QString &name) {
        field->setObjectName(prefix + name);
        QLabel *text = FieldLabel(label, column);
        text->setFixedWidth(LabelColumnWidth);
        if (row > 1)
            grid->setRowMinimumHeight(row, field->sizeHint().height() + RowGap);
        grid->addWidget(text, row, 0, Qt::AlignBottom);
        grid->addWidget(field, row, 1, Qt::AlignBottom);
        ++row;
    };

    using Qv::Controls::SwissEph::Views::SettingsFields;
    using Choice = SettingsFields::Choice;
    addRow(QStringLiteral("Location"),
           SettingsFields::Location(SettingsFields::SelectedLocationPath()),
           QStringLiteral("LocationDropdown"));
    addRow(QStringLiteral("Zodiac System"), SettingsFields::ChoiceDropdown(Choice::ZodiacSystem),
           QStringLiteral("ZodiacDropdown"));
    addRow(QStringLiteral("Coord. Origin"),
           SettingsFields::ChoiceDropdown(Choice::CoordinateOrigin),
           QStringLiteral("CoordinateOriginDropdown"));
    addRow(QStringLiteral("Ref. Plane"), SettingsFields::ChoiceDropdown(Choice::ReferencePlane),
           QStringLiteral("ReferencePlaneDropdown"));
    addRow(QStringLiteral("Start Date"), SettingsFields::StartDate(),
           QStringLiteral("StartDatePicker"));
    addRow(QStringLiteral("Start Time"), SettingsFields::StartTime(),
           QStringLiteral("StartTimePicker"));
    addRow(QStringLiteral("End Date"), SettingsFields::EndDate(), QStringLiteral("EndDatePicker"));
    addRow(QStringLiteral("Interval"), SettingsFields::Interval(),
           QStringLiteral("IntervalTextBox"));
    addRow(QStringLiteral("Time Unit"), SettingsFields::ChoiceDropdown(Choice::TimeUnit),
           QStringLiteral("TimeUnitDropdown"));
    return column;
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
