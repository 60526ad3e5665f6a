// "buttons": every button family in each of its states, side by side.
#include "GalleryPage.h"
#include "GalleryStates.h"

#include <Qv.Controls.Core/DropDownButton.h>
#include <Qv.Controls.Core/Styles/PathIconStyles.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::Core::DropDownButton;
using Qv::Controls::Core::Styles::PathIconSpec;
using Qv::Controls::Core::Styles::PathIconStyles;
using Qv::Platform::Widgets::StyleClasses;

struct Family
{
    const char *StyleClass;
    const char *Text;
    const char *Geometry;
    const char *Glyph;
};

const Family s_Families[] = {
    {"regularButton", "OK", nullptr, nullptr},
    {"repeatButton", "Next", nullptr, nullptr},
    {"runButton", "Run", nullptr, nullptr},
    {"regularButton", nullptr, "SaveGeometry", "glyphType3"},
    {"inlineButton", nullptr, "AddIconGeometry", nullptr},
    {"layoutButton", nullptr, nullptr, nullptr},
    {"textBoxButton", nullptr, "SearchGeometry", nullptr},
    {"toolbarButton", nullptr, "OpenFolderGeometry", "glyphType2"},
    {"dropDownToolbarButton", nullptr, "ExportGeometry", "glyphType5"},
    {"editButton", nullptr, "WrenchGeometry", nullptr},
    {"menuItemButton", "Edit locations", nullptr, nullptr},
};

enum class State { Rest, PointerOver, Focus, Pressed, FocusPressed, Disabled };
const std::pair<State, const char *> s_States[] = {
    {State::Rest, "Rest"},
    {State::PointerOver, "Pointer over"},
    {State::Focus, "Focus"},
    {State::Pressed, "Pressed"},
    {State::FocusPressed, "Focus, pressed"},
    {State::Disabled, "Disabled"},
};

QString Name(int family, int state)
{
    return QStringLiteral("button_%1_%2").arg(family).arg(state);
}

QWidget *Create()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(10);
    for (int s = 0; s < int(std::size(s_States)); ++s)
        grid->addWidget(new QLabel(QString::fromLatin1(s_States[s].second)), 0, s + 1);
    for (int f = 0; f < int(std::size(s_Families)); ++f) {
        const Family &family = s_Families[f];
        QString title = QString::fromLatin1(family.StyleClass);
        if (family.Glyph)
            title += QStringLiteral(" + ") + QString::fromLatin1(family.Glyph);
        grid->addWidget(new QLabel(title), f + 1, 0);
        for (int s = 0; s < int(std::size(s_States)); ++s) {
            // A cell of its own, so that a button that places itself (the layout button) stays
            // in its column.
            auto *cell = new QWidget;
            auto *cellLayout = new QGridLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            QPushButton *button = QByteArray(family.StyleClass) == "dropDownToolbarButton"
                                      ? new DropDownButton
                                      : new QPushButton;
            button->setObjectName(Name(f, s));
            button->setAutoRepeat(QByteArray(family.StyleClass) == "repeatButton");
            if (family.Text)
                button->setText(QString::fromLatin1(family.Text));
            cellLayout->addWidget(button);
            StyleClasses::Add(button, QString::fromLatin1(family.StyleClass));
            if (family.Geometry) {
                QStringList classes;
                if (family.Glyph)
                    classes << QString::fromLatin1(family.Glyph);
                PathIconStyles::SetIcon(
                    button, PathIconSpec{QString::fromLatin1(family.Geometry), classes});
            }
            grid->addWidget(cell, f + 1, s + 1, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    grid->setColumnStretch(int(std::size(s_States)) + 1, 1);
    grid->setRowStretch(int(std::size(s_Families)) + 1, 1);
    return page;
}

void Stage(QWidget *page)
{
    for (int f = 0; f < int(std::size(s_Families)); ++f)
        for (int s = 0; s < int(std::size(s_States)); ++s) {
            auto *button = page->findChild<QPushButton *>(Name(f, s));
            switch (s_States[s].first) {
            case State::Rest:
                break;
            case State::PointerOver:
                GalleryStates::Hover(button);
                break;
            case State::Focus:
                GalleryStates::ShowFocus(button);
                break;
            case State::Pressed:
                button->setDown(true);
                break;
            case State::FocusPressed:
                GalleryStates::ShowFocus(button);
                button->setDown(true);
                break;
            case State::Disabled:
                button->setEnabled(false);
                break;
            }
        }
}

const GalleryPageRegistration s_Page{{QStringLiteral("buttons"),
                                      QStringLiteral("Every button family in each of its states."),
                                      &Create, &Stage}};

} // namespace

} // namespace Qv::Tools::Gallery
