#include "GalleryPage.h"

#include <algorithm>

namespace Qv::Tools::Gallery {

namespace {

std::vector<GalleryPage> &Pages()
{
    static std::vector<GalleryPage> s_Pages;
    return s_Pages;
}

} // namespace

void GalleryPages::Add(GalleryPage page)
{
    Pages().push_back(std::move(page));
}

const std::vector<GalleryPage> &GalleryPages::All()
{
    return Pages();
}

const GalleryPage *GalleryPages::Find(const QString &name)
{
    const auto &pages = Pages();
    const auto it = std::find_if(pages.begin(), pages.end(),
                                 [&](const GalleryPage &p) { return p.Name == name; });
    return it == pages.end() ? nullptr : &*it;
}

} // namespace Qv::Tools::Gallery
