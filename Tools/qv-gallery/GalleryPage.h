#pragma once

#include <QString>

#include <functional>
#include <vector>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Tools::Gallery {

// One page of the gallery: a named widget with fake data, and what to do once it is shown
// (open a menu, show a tooltip, move focus) so that a screenshot holds those states.
struct GalleryPage
{
    QString Name;
    QString Description;
    std::function<QWidget *()> Create;
    // Runs after the page's window is shown and laid out; may be empty.
    std::function<void(QWidget *page)> Stage;
};

// The pages, in the order they registered. A page file registers itself with a
// GalleryPageRegistration at namespace scope, so adding a page is adding one file to Pages/.
class GalleryPages final
{
public:
    static void Add(GalleryPage page);
    static const std::vector<GalleryPage> &All();
    static const GalleryPage *Find(const QString &name);
};

struct GalleryPageRegistration
{
    explicit GalleryPageRegistration(GalleryPage page) { GalleryPages::Add(std::move(page)); }
};

} // namespace Qv::Tools::Gallery
