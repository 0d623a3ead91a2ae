/*
 * Collects pictures as a name, a size and a painting callback that is stored here but not run, and
 * finds frames again by their full name.
 */
#include "PictureSet.h"
#include <cstdio>
#include <cstdlib>

void PictureSet::frame(const std::string& sheet, const std::string& name, int w, int h,
                       std::function<void(cairo_t*)> paint, bool trim) {
    sheets_[sheet].push_back({name, w, h, std::move(paint), trim});
}

void PictureSet::file(const std::string& path, int w, int h, std::function<void(cairo_t*)> paint) {
    files_.push_back({path, w, h, std::move(paint)});
}

// The pointer leads into a sheet's vector, so a later frame() on that sheet can leave it dangling;
// requireFrame returns a copy instead.
const Picture* PictureSet::findFrame(const std::string& name) const {
    // Sheets are visited in sorted path order, so the first match there wins if two sheets share a
    // name.
    for (const auto& [sheet, pics] : sheets_)
        for (const Picture& p : pics)
            if (p.name == name) return &p;
    return nullptr;
}

Picture PictureSet::requireFrame(const std::string& name, const std::string& setting) const {
    const Picture* frame = findFrame(name);
    if (!frame) {
        std::fprintf(stderr, "imagegen: art parameters: %s names no drawn frame %s\n", setting.c_str(),
                     name.c_str());
        std::exit(1);
    }
    return *frame;
}
