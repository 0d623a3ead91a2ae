// imagegen: draws every picture of the game, packs the sprite sheets, bakes the bitmap font and
// writes a contact sheet for review. Usage:
//   imagegen ART_JSON OUT_DIR REVIEW_DIR [MANIFEST]
#include "ArtParams.h"
#include "ContactSheet.h"
#include "FontBaker.h"
#include "ImageWriter.h"
#include "Paint.h"
#include "Painters.h"
#include "SheetPacker.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {
const char* kFontSheet = "images/plist/img_effect.plist";

// Draws one picture on a fresh ARGB32 surface of its own size. The context is destroyed here, but
// the surface goes to the caller, who must release it.
cairo_surface_t* render(const Picture& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    p.paint(cr);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface is flushed before other code reads its pixels
    // directly.
    cairo_surface_flush(s);
    return s;
}

// Renders pictures on all cores; each picture has its own surface, so they share nothing.
std::vector<cairo_surface_t*> renderAll(const std::vector<const Picture*>& pics) {
    // Sized before the threads start, so the vector never reallocates and each thread writes only
    // its own slots, without a lock. The result has the order of pics, whichever thread finishes
    // first.
    std::vector<cairo_surface_t*> out(pics.size());
    // hardware_concurrency() may return 0 when the count is unknown. One worker is then used,
    // since with n at 0 nothing would be drawn.
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < n; ++t)
        workers.emplace_back([&, t] {
            // Each worker takes every n-th picture: with 4 workers and 10 pictures, worker 1 draws
            // 1, 5 and 9. With fewer pictures than workers, the surplus ones end at once.
            for (size_t i = t; i < pics.size(); i += n)
                out[i] = render(*pics[i]);
        });
    // The workers hold references to out, pics and n, so all must have ended before this function
    // returns.
    for (auto& w : workers)
        w.join();
    return out;
}

// The order of the list is the order of preference. An empty string means that none of the paths
// exists.
std::string firstExisting(const std::vector<std::string>& paths) {
    for (const auto& p : paths)
        if (std::filesystem::exists(p)) return p;
    return {};
}

// Warns about names the manifest lists that were not drawn, and drawn names it does not list.
int checkManifest(const std::string& path, const std::set<std::string>& made) {
    std::ifstream in(path);
    // A manifest that cannot be opened counts as nothing missing.
    if (!in) return 0;
    std::set<std::string> listed;
    std::string line;
    int missing = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The name is everything after the first space, so it may contain spaces itself: "a b
        // c.png" lists "b c.png". Lines without a space are skipped.
        auto sp = line.find(' ');
        if (sp == std::string::npos) continue;
        std::string name = line.substr(sp + 1);
        listed.insert(name);
        if (!made.count(name)) {
            std::fprintf(stderr, "imagegen: listed but not made: %s\n", name.c_str());
            ++missing;
        }
    }
    // Drawn names that are not listed are only reported. They don't add to the count returned.
    for (const auto& m : made)
        if (!listed.count(m)) std::fprintf(stderr, "imagegen: made but not listed: %s\n", m.c_str());
    return missing;
}
// What was written: the drawn frames per sheet and the plain files, kept for the review pictures.
struct Output {
    std::vector<std::pair<std::string, std::vector<RenderedFrame>>> sheets;
    std::vector<RenderedFrame> files;
    // Names relative to the output folder, together with frame names. A name is entered whether or
    // not its write succeeded; failures travel in the bool results instead.
    std::set<std::string> made;
    size_t frameCount() const {
        size_t n = 0;
        for (const auto& s : sheets)
            n += s.second.size();
        return n;
    }
};

// The page a sheet's frames go on: the first sheet of the shared group that lists it, else its own.
std::string pageOf(const std::string& sheet, const std::vector<std::string>& shared) {
    const bool sharing = std::find(shared.begin(), shared.end(), sheet) != shared.end();
    const std::string& owner = sharing ? shared.front() : sheet;
    return owner.substr(0, owner.size() - 6) + ".png";
}

// Trims and packs each sheet's frames (the shared sheets onto one page); surfaces are taken in the
// order renderAll got them.
bool writeSheets(const PictureSet& set, const std::vector<cairo_surface_t*>& surfaces, const ArtParams& art,
                 const std::string& out, Output& o) {
    const std::vector<std::string> shared = art.texts("sheets.sharedPage");
    std::map<std::string, std::vector<RenderedFrame>> pages;
    size_t k = 0;
    for (const auto& [sheet, pics] : set.sheets()) {
        std::vector<RenderedFrame>& page = pages[pageOf(sheet, shared)];
        for (const auto& p : pics) {
            RenderedFrame f{p.name, surfaces[k++]};
            f.sheet = out + "/" + sheet;
            if (p.trim)
                trimFrame(f);
            else
                f.trimW = p.width, f.trimH = p.height;
            o.made.insert(p.name);
            page.push_back(f);
        }
        o.made.insert(sheet);
    }
    bool ok = true;
    for (auto& [png, frames] : pages) {
        ok &=
            writePage(out + "/" + png, frames, art.integer("sheets.maxPage"), art.integer("sheets.padding"));
        o.made.insert(png);
        // Kept per sheet for the review pictures: a page holds its sheets' frames one sheet after another.
        for (const RenderedFrame& f : frames) {
            const std::string sheet = f.sheet.substr(out.size() + 1);
            if (o.sheets.empty() || o.sheets.back().first != sheet)
                o.sheets.emplace_back(sheet, std::vector<RenderedFrame>{});
            o.sheets.back().second.push_back(f);
        }
    }
    return ok;
}

bool writeFiles(const PictureSet& set, const std::vector<cairo_surface_t*>& surfaces, const ArtParams& art,
                const std::string& out, Output& o) {
    // The plain files are the last entries of surfaces: with 300 surfaces and 12 files, reading
    // starts at 288.
    size_t k = surfaces.size() - set.files().size();
    bool ok = true;
    for (const auto& p : set.files()) {
        cairo_surface_t* s = surfaces[k++];
        // The length test keeps size() - 4 from wrapping around on short names.
        bool jpg = p.name.size() > 4 && p.name.substr(p.name.size() - 4) == ".jpg";
        ok &= jpg ? image::writeJpeg(s, out + "/" + p.name, art.integer("backgrounds.jpegQuality"))
                  : image::writePng(s, out + "/" + p.name);
        o.made.insert(p.name);
        o.files.push_back({p.name, s});
    }
    return ok;
}

// Contact sheets (all frames, per sheet, board objects at phone size, plain files) and the play
// screen preview, outside the shipped tree.
bool writeReview(const Output& o, const std::string& review) {
    std::filesystem::create_directories(review);
    bool ok = true;
    // These lists point into the frames held by o, which stays unchanged while the sheets are
    // drawn.
    std::vector<const RenderedFrame*> everyFrame;
    std::map<std::string, cairo_surface_t*> byName;
    for (const auto& [sheet, frames] : o.sheets) {
        std::vector<const RenderedFrame*> these;
        for (const auto& f : frames) {
            these.push_back(&f);
            everyFrame.push_back(&f);
            byName[f.name] = f.surface;
        }
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
        // kept. "a/img_candy.plist" becomes "img_candy" once the ending is cut below.
        std::string base = sheet.substr(sheet.find_last_of('/') + 1);
        base = base.substr(0, base.size() - 6);
        ok &= writeContactSheet(review + "/contact_" + base + ".png", these, 150);
        // Board objects as a phone shows them (about 40 pixels a cell at 400 x 800).
        if (base == "img_candy") ok &= writeContactSheet(review + "/contact_img_candy_40px.png", these, 48);
    }
    ok &= writeContactSheet(review + "/contact_sheet.png", everyFrame, 120);
    std::vector<const RenderedFrame*> files;
    cairo_surface_t* gameBg = nullptr;
    for (const auto& f : o.files) {
        files.push_back(&f);
        if (f.name == "images/background/bg_game.jpg") gameBg = f.surface;
    }
    ok &= writeContactSheet(review + "/contact_files.png", files, 240);
    // Without the game background the preview is left out, and that doesn't count as a failure.
    if (gameBg)
        ok &= writeScreenPreview(
            review + "/screen_preview.png",
            [&](const std::string& n) {
                auto it = byName.find(n);
                return it == byName.end() ? nullptr : it->second;
            },
            gameBg);
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: imagegen ART_JSON OUT_DIR REVIEW_DIR [MANIFEST]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    ArtParams art;
    if (!art.load(argv[1])) {
        std::fprintf(stderr, "imagegen: cannot read %s\n", argv[1]);
        return 2;
    }
    std::string out = argv[2], review = argv[3];
    std::string ttf = firstExisting(art.texts("font.files"));
    if (ttf.empty()) {
        std::fprintf(stderr, "imagegen: none of the fonts in font.files is installed (run scripts/setup)\n");
        return 1;
    }
    paint::setFontFile(ttf);

    Output o;
    PictureSet set;
    for (auto add : {addCandyPictures, addBoardPictures, addObstaclePictures, addUiPictures, addHudPictures,
                     addEffectPictures, addParticlePictures, addMapPictures, addBackgroundPictures,
                     addFrameCopies, addSplashPictures})
        add(set, art);
    // The font's page is a file of its own and, whole, a frame of the effects' sheet: labels over
    // effects and the HUD then draw from the page everything else of play is on.
    cairo_surface_t* fontPage = nullptr;
    bool ok = bakeFont(ttf, out + "/Font/fnt_common.fnt", art, "font.common", &fontPage);
    o.made.insert("Font/fnt_common.fnt");
    o.made.insert("Font/fnt_common.png");
    if (fontPage)
        set.frame(
            kFontSheet, "Font/fnt_common.png", cairo_image_surface_get_width(fontPage),
            cairo_image_surface_get_height(fontPage),
            [fontPage](cairo_t* cr) {
                cairo_set_source_surface(cr, fontPage, 0, 0);
                cairo_paint(cr);
            },
            false);

    std::vector<const Picture*> all;
    for (const auto& [sheet, pics] : set.sheets())
        for (const auto& p : pics)
            all.push_back(&p);
    for (const auto& p : set.files())
        all.push_back(&p);
    auto surfaces = renderAll(all);

    ok &= writeSheets(set, surfaces, art, out, o);
    ok &= writeFiles(set, surfaces, art, out, o);
    if (fontPage) cairo_surface_destroy(fontPage);
    ok &= writeReview(o, review);
    for (auto& rf : o.sheets)
        for (auto& f : rf.second)
            cairo_surface_destroy(f.surface);
    for (auto& f : o.files)
        cairo_surface_destroy(f.surface);

    int missing = argc > 4 ? checkManifest(argv[4], o.made) : 0;
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("imagegen: %zu frames in %zu sheets, %zu files, %.1f s%s\n", o.frameCount(),
                set.sheets().size(), set.files().size(), secs,
                missing ? " (manifest names missing, see above)" : "");
    return ok ? 0 : 1;
}
