#pragma once

#include <QString>

namespace Qv::Dialogs::SwissEph::ViewModels {

// The words with which an editor's messages name its items.
struct ReferenceDataNouns
{
    // One item, in a sentence ("location").
    QString Singular;
    // Several items, in a sentence ("locations").
    QString Plural;
    // One item, in the delete question.
    QString ShortSingular;
    // Several items, in the delete question.
    QString ShortPlural;
    // Several items, at the start of a title or sentence ("Locations").
    QString TitlePlural;
    // Several items, in the export dialog's title.
    QString ExportTitlePlural;
    // The start of the suggested export file name.
    QString FileNameStem;

    friend bool operator==(const ReferenceDataNouns &, const ReferenceDataNouns &) = default;
};

} // namespace Qv::Dialogs::SwissEph::ViewModels
