/*
 * Stores named painting closures by sheet or as plain files without running them; findFrame
 * returns the first match in sheet-name order, as a pointer valid until that sheet grows.
 */
#include "PictureSet.h"

void PictureSet::frame(const std::string& sheet, const std::string& name, int w, int h,
                       std::function<void(cairo_t*)> paint) {
    sheets_[sheet].push_back({name, w, h, std::move(paint)});
}

void PictureSet::file(const std::string& path, int w, int h, std::function<void(cairo_t*)> paint) {
    files_.push_back({path, w, h, std::move(paint)});
}

const Picture* PictureSet::findFrame(const std::string& name) const {
    for (const auto& [sheet, pics] : sheets_)
        for (const Picture& p : pics)
            if (p.name == name) return &p;
    return nullptr;
}
