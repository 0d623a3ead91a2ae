/*
 * Finds pictures by name in an asset tree and hands them out as Cairo surfaces. The constructor
 * only collects frame positions from the property lists; image files are decoded when get first
 * needs them. get tries the frame table and then a file of that name, and caches the outcome, even
 * a null for a picture that cannot be loaded. The surfaces belong to this object and are released
 * by its destructor, so callers must not destroy them or use them after it.
 */
#include "PreviewPictures.h"

#include <SDL_image.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The value is the element right after its key. A missing key gives a null node, which pugixml
// reads as empty, so readSheet can nest these calls without testing each one.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling();
    return {};
}

// "{{x,y},{w,h}}" or "{w,h}": the numbers in order.
std::vector<double> numbers(const char* text) {
    std::vector<double> out;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        // Where no number starts, strtod leaves end at p and one character is skipped.
        // "{{2,3},{10,20}}" thus gives 2, 3, 10, 20.
        double v = std::strtod(p, &end);
        if (end != p) {
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// SDL_image reads the JPEG backgrounds as well as the PNG pages; Cairo wants premultiplied ARGB.
cairo_surface_t* toCairo(SDL_Surface* loaded) {
    // The conversion makes a new surface, so the loaded one is freed on both paths and the caller
    // must not use it again.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rgba->w, rgba->h);
    unsigned char* dst = cairo_image_surface_get_data(out);
    // Rows may be padded on either side, so each row start comes from that surface's own stride or
    // pitch, not from the width.
    int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < rgba->h; ++y) {
        auto* src = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(rgba->pixels) +
                                                      y * rgba->pitch);
        auto* row = reinterpret_cast<uint32_t*>(dst + y * stride);
        for (int x = 0; x < rgba->w; ++x) {
            uint32_t p = src[x], a = p >> 24;
            // Scales one channel by alpha and leaves it in its place: 0x80FF4000 has alpha 128, so
            // red 255 becomes 128, green 64 becomes 32 and the pixel is 0x80802000.
            auto pre = [&](int shift) { return (((p >> shift) & 0xff) * a / 255) << shift; };
            row[x] = (a << 24) | pre(16) | pre(8) | pre(0);
        }
    }
    cairo_surface_mark_dirty(out);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace

PreviewPictures::PreviewPictures(fs::path tree) : tree_(std::move(tree)) {
    std::error_code ec;
    // The error code makes the walk end quietly, so a tree that cannot be opened gives an empty
    // frame table.
    for (fs::recursive_directory_iterator it(tree_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".plist") readSheet(it->path());
}

PreviewPictures::~PreviewPictures() {
    for (auto& [_, s] : files_)
        if (s) cairo_surface_destroy(s);
    for (auto& [_, s] : pictures_)
        if (s) cairo_surface_destroy(s);
}

void PreviewPictures::readSheet(const fs::path& plist) {
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) return;
    pugi::xml_node dict = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(dict, "frames");
    if (!frames) return;
    std::string page = valueOf(valueOf(dict, "metadata"), "textureFileName").text().get();
    if (page.empty()) page = plist.stem().string() + ".png";
    // Makes the name relative to the tree, as loadFile expects: page "b.png" of the sheet
    // "a/b.plist" becomes "a/b.png".
    page = (plist.parent_path().lexically_relative(tree_) / page).generic_string();
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node f = k.next_sibling("dict");
        auto rect = numbers(valueOf(f, "frame").text().get());
        auto offset = numbers(valueOf(f, "offset").text().get());
        auto source = numbers(valueOf(f, "sourceSize").text().get());
        if (rect.size() != 4) continue;
        // A property list boolean is an empty element called true or false, so its name is
        // compared, not its text.
        Frame frame{page,         int(rect[0]), int(rect[1]),
                    int(rect[2]), int(rect[3]), std::string(valueOf(f, "rotated").name()) == "true"};
        if (offset.size() == 2) frame.offsetX = offset[0], frame.offsetY = offset[1];
        frame.sourceW = source.size() == 2 ? int(source[0]) : frame.w;
        frame.sourceH = source.size() == 2 ? int(source[1]) : frame.h;
        frames_[k.text().get()] = frame;
    }
}

cairo_surface_t* PreviewPictures::loadFile(const std::string& name) {
    auto found = files_.find(name);
    if (found != files_.end()) return found->second;
    SDL_Surface* loaded = IMG_Load((tree_ / name).c_str());
    return files_[name] = loaded ? toCairo(loaded) : nullptr;
}

// The frame as its untrimmed picture: the stored pixels put back where the trimming took them from.
cairo_surface_t* PreviewPictures::cut(const Frame& f) {
    cairo_surface_t* page = loadFile(f.page);
    if (!page) return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.sourceW, f.sourceH);
    cairo_t* cr = cairo_create(out);
    // The offset runs from the centre of the full picture to the centre of the stored part. With
    // sourceW 100, w 60 and offsetX 5, left is 25.
    double left = (f.sourceW - f.w) / 2.0 + f.offsetX;
    double top = (f.sourceH - f.h) / 2.0 - f.offsetY; // offsets are y-up
    cairo_translate(cr, left, top);
    if (f.rotated) { // stored turned clockwise: turn it back
        // After the turn, local x points up and local y right, so the origin must first move to
        // the bottom left. w and h are the upright sizes, hence their swap in the rectangle below.
        cairo_translate(cr, 0, f.h);
        cairo_rotate(cr, -M_PI / 2);
    }
    cairo_set_source_surface(cr, page, -f.x, -f.y);
    cairo_rectangle(cr, 0, 0, f.rotated ? f.h : f.w, f.rotated ? f.w : f.h);
    cairo_fill(cr);
    cairo_destroy(cr);
    return out;
}

cairo_surface_t* PreviewPictures::get(const std::string& name) {
    auto done = pictures_.find(name);
    if (done != pictures_.end()) return done->second;
    auto frame = frames_.find(name);
    if (frame != frames_.end()) return pictures_[name] = cut(frame->second);
    cairo_surface_t* file = loadFile(name);
    // A picture file sits in both maps, and the destructor releases each entry; the extra
    // reference keeps those two releases balanced.
    return pictures_[name] = file ? cairo_surface_reference(file) : nullptr;
}
