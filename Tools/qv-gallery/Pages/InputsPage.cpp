// "inputs": text boxes, combo boxes, check boxes, toggle switches and labels in every state.
#include "GalleryPage.h"
#include "GalleryStates.h"

#include <Qv.Controls.Core/ToggleSwitch.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::Core::ToggleSwitch;
using Qv::Platform::Widgets::StyleClasses;

enum class State { Rest, PointerOver, Focus, FocusPointerOver, Disabled, DisabledFocus };
const std::pair<State, const char *> s_States[] = {
    {State::Rest, "Rest"},         {State::PointerOver, "Pointer over"},
    {State::Focus, "Focus"},       {State::FocusPointerOver, "Focus, pointer over"},
    {State::Disabled, "Disabled"}, {State::DisabledFocus, "Disabled, focus"},
};

const char *const StateProperty = "galleryState";

QWidget *Tag(QWidget *widget, int state)
{
    widget->setProperty(StateProperty, state);
    return widget;
}

QWidget *Create()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    for (int s = 0; s < int(std::size(s_States)); ++s)
        grid->addWidget(new QLabel(QString::fromLatin1(s_States[s].second)), 0, s + 1);
    int row = 1;
    const auto addRow = [&](const QString &title, const std::function<QWidget *(int)> &make) {
        grid->addWidget(new QLabel(title), row, 0);
        for (int s = 0; s < int(std::size(s_States)); ++s)
            grid->addWidget(Tag(make(s), s), row, s + 1, Qt::AlignLeft | Qt::AlignVCenter);
        ++row;
    };
    addRow(QStringLiteral("regularTextBox"), [](int) {
        auto *edit = new QLineEdit(QStringLiteral("12.03.2024"));
        StyleClasses::Add(edit, QStringLiteral("regularTextBox"));
        edit->setFixedWidth(120);
        return edit;
    });
    addRow(QStringLiteral("readOnlyTextBox"), [](int) {
        auto *edit = new QLineEdit(QStringLiteral("Greenwich"));
        StyleClasses::Add(edit, QStringLiteral("readOnlyTextBox"));
        edit->setFixedWidth(120);
        return edit;
    });
    addRow(QStringLiteral("regularComboBox"), [](int) {
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("Geocentric"), QStringLiteral("Heliocentric")});
        StyleClasses::Add(combo, QStringLiteral("regularComboBox"));
        combo->setFixedWidth(120);
        return combo;
    });
    for (Qt::CheckState check : {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked}) {
        const QString title = check == Qt::Unchecked ? QStringLiteral("CheckBox")
                              : check == Qt::Checked ? QStringLiteral("CheckBox, checked")
                                                     : QStringLiteral("CheckBox, indeterminate");
        addRow(title, [check](int) {
            auto *box = new QCheckBox(QStringLiteral("Moon"));
            box->setTristate(check == Qt::PartiallyChecked);
            box->setCheckState(check);
            return box;
        });
    }
    for (bool on : {false, true}) {
        addRow(on ? QStringLiteral("toggleSwitch, on") : QStringLiteral("toggleSwitch, off"),
               [on](int) {
                   auto *toggle = new ToggleSwitch;
                   StyleClasses::Add(toggle, QStringLiteral("toggleSwitch"));
                   toggle->setChecked(on);
                   return toggle;
               });
    }
    addRow(QStringLiteral("regularLabel / titleLabel"), [](int s) {
        auto *label
            = new QLabel(s % 2 ? QStringLiteral("Title label") : QStringLiteral("Field label"));
        StyleClasses::Add(label,
                          s % 2 ? QStringLiteral("titleLabel") : QStringLiteral("regularLabel"));
        return label;
    });
    grid->setColumnStretch(int(std::size(s_States)) + 1, 1);
    grid->setRowStretch(row, 1);
    return page;
}

void Stage(QWidget *page)
{
    // The window gave its first field the focus; the focus column shows focus on its own.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        const QVariant tag = widget->property(StateProperty);
        if (!tag.isValid())
            continue;
        switch (s_States[tag.toInt()].first) {
        case State::Rest:
            break;
        case State::PointerOver:
            GalleryStates::Hover(widget);
            break;
        case State::Focus:
            GalleryStates::ShowFocus(widget);
            break;
        case State::FocusPointerOver:
            GalleryStates::ShowFocus(widget);
            GalleryStates::Hover(widget);
            break;
        case State::Disabled:
            widget->setEnabled(false);
            break;
        case State::DisabledFocus:
            GalleryStates::ShowFocus(widget);
            widget->setEnabled(false);
            break;
        }
    }
}

const GalleryPageRegistration s_Page{
    {QStringLiteral("inputs"),
     QStringLiteral("Text boxes, combo boxes, check boxes, switches and labels in every state."),
     &Create, &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
