/*
 * Runs the image generator's packing, painting and font baking, and judges the results by their
 * pixels and written files. The packer tests draw small cairo pictures, trim them, write sheets to
 * a temporary folder, then read the plist and PNG back to compare them with the sources. The art
 * tests load the art parameters first and paint pictures straight from a PictureSet, or bake a
 * font and parse its text file. Surfaces are raw cairo pointers, so each test destroys what it
 * made after its last pixel read.
 */
#include "ArtParams.h"
#include "FontBaker.h"
#include "Painters.h"
#include "SheetPacker.h"
#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes unchanged, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The process id keeps test processes running side by side apart, and the name keeps the tests of
// one process apart. Clearing the folder first stops files left under a reused id from passing as
// new output.
fs::path tempDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("imagegen_test_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// The caller owns the returned surface. The flush completes pending drawing before pixel() reads
// the memory directly.
cairo_surface_t* surface(int w, int h, std::function<void(cairo_t*)> paint) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// The stride counts bytes and may exceed four times the width, so the row is found in bytes before
// the cast to 32-bit pixels. There is no bounds check: x and y must lie inside the surface.
uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* d = cairo_image_surface_get_data(s);
    return reinterpret_cast<const uint32_t*>(d + y * cairo_image_surface_get_stride(s))[x];
}

// Place and size on the page, then the offset of the trimmed part's centre from the picture's
// centre (y up), then the size before trimming.
struct SheetFrame {
    int x, y, w, h, ox, oy, sw, sh;
};

// Reads back the frame table of a sheet we wrote.
std::map<std::string, SheetFrame> parseSheet(const std::string& xml) {
    std::map<std::string, SheetFrame> out;
    // Only whole numbers match, so a frame with a fractional offset would be missing from the
    // result and show up in the size checks. The lazy middle part skips whatever keys stand
    // between the offset and the source size.
    std::regex re("<key>([^<]+)</key>\\s*<dict>\\s*<key>frame</"
                  "key><string>\\{\\{(-?\\d+),(-?\\d+)\\},\\{(\\d+),(\\d+)\\}\\}"
                  "</string>\\s*<key>offset</key><string>\\{(-?\\d+),(-?\\d+)\\}</string>[\\s\\S]*?"
                  "<key>sourceSize</key><string>\\{(\\d+),(\\d+)\\}</string>");
    for (std::sregex_iterator it(xml.begin(), xml.end(), re), end; it != end; ++it) {
        const auto& m = *it;
        // Groups 2 to 9 follow the field order of SheetFrame. A repeated name overwrites its
        // earlier entry, so the map's size counts distinct names.
        out[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                     std::stoi(m[6]), std::stoi(m[7]), std::stoi(m[8]), std::stoi(m[9])};
    }
    return out;
}

// The three pictures cover a partial trim, nothing to keep and nothing to trim. The caller must
// pass the result to release().
std::vector<RenderedFrame> sampleFrames() {
    // A red block in the upper left of a 40x30 picture, a blank picture, an opaque one.
    auto corner = surface(40, 30, [](cairo_t* cr) {
        cairo_rectangle(cr, 2, 3, 11, 7);
        cairo_set_source_rgba(cr, 1, 0, 0, 1);
        cairo_fill(cr);
    });
    // A new cairo image surface starts fully transparent, so painting nothing leaves it blank.
    auto blank = surface(16, 16, [](cairo_t*) {});
    auto full = surface(20, 20, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0, 0.5, 1, 1);
        cairo_paint(cr);
    });
    std::vector<RenderedFrame> frames{{"a/corner.png", corner}, {"a/blank.png", blank}, {"a/full.png", full}};
    // Trimming records a rectangle in the frame and leaves the surface whole, so tests can still
    // read source pixels at their untrimmed positions.
    for (auto& f : frames)
        trimFrame(f);
    return frames;
}

void release(std::vector<RenderedFrame>& frames) {
    for (auto& f : frames)
        cairo_surface_destroy(f.surface);
}
} // namespace

// Writes a sheet and checks it against the source pictures, first by sizes and offsets, then by
// pixels.
TEST(SheetPacker, TrimmedFramesKeepTheirPixelsSizesAndOffsets) {
    fs::path dir = tempDir("sheet");
    auto frames = sampleFrames();
    ASSERT_TRUE(writeSheet((dir / "s.plist").string(), frames, 256, 2));
    auto table = parseSheet(readFile(dir / "s.plist"));
    // Fatal, because the at() lookups below throw when a name is missing.
    ASSERT_EQ(table.size(), 3u);
    cairo_surface_t* page = cairo_image_surface_create_from_png((dir / "s.png").c_str());
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    int pw = cairo_image_surface_get_width(page), ph = cairo_image_surface_get_height(page);

    const SheetFrame& c = table.at("a/corner.png");
    EXPECT_EQ(c.sw, 40);
    EXPECT_EQ(c.sh, 30);
    EXPECT_LE(c.w, 12); // trimmed to the block, grown by at most a pixel to keep the offset whole
    EXPECT_LE(c.h, 8);
    EXPECT_LT(c.ox, 0); // content left of centre
    EXPECT_GT(c.oy, 0); // and above it (offsets are y up)
    // A blank picture still gets a frame at least one pixel wide, and its source size survives.
    const SheetFrame& b = table.at("a/blank.png");
    EXPECT_GE(b.w, 1);
    EXPECT_EQ(b.sw, 16);
    const SheetFrame& f = table.at("a/full.png");
    EXPECT_EQ(f.w, 20);
    EXPECT_EQ(f.ox, 0);
    EXPECT_EQ(f.oy, 0);

    // The offset leads back to the trimmed part's corner in the source. A 12 x 8 part of the 40 x
    // 30 picture with offset (-12, 8) starts at x = 14 - 12 = 2 and y = 11 - 8 = 3, the red
    // block's corner. The y offset is subtracted because it points up while rows count down.
    for (const auto& src : frames) {
        const SheetFrame& t = table.at(src.name);
        ASSERT_LE(t.x + t.w, pw);
        ASSERT_LE(t.y + t.h, ph);
        // The stored pixels are the picture's pixels from where its offset says they came from.
        int sx0 = (t.sw - t.w) / 2 + t.ox, sy0 = (t.sh - t.h) / 2 - t.oy;
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                ASSERT_EQ(pixel(page, t.x + x, t.y + y), pixel(src.surface, sx0 + x, sy0 + y)) << src.name;
    }
    for (const auto& [n1, a] : table)
        for (const auto& [n2, o] : table)
            if (n1 < n2) {
                // Two frames are apart when one ends at or before the other's start on either
                // axis, so touching is allowed. The name order above visits each pair once and
                // never compares a frame with itself.
                EXPECT_TRUE(a.x + a.w <= o.x || o.x + o.w <= a.x || a.y + a.h <= o.y || o.y + o.h <= a.y)
                    << n1 << n2;
            }
    cairo_surface_destroy(page);
    release(frames);
}

// Packing the same frames twice must give identical files, and a page limit too small for a frame
// must make writeSheet return false.
TEST(SheetPacker, SameFramesGiveSameBytesAndOversizeFails) {
    fs::path dir = tempDir("determinism");
    auto frames = sampleFrames();
    ASSERT_TRUE(writeSheet((dir / "one.plist").string(), frames, 256, 2));
    ASSERT_TRUE(writeSheet((dir / "two.plist").string(), frames, 256, 2));
    EXPECT_EQ(readFile(dir / "one.png"), readFile(dir / "two.png"));
    std::string p1 = readFile(dir / "one.plist"), p2 = readFile(dir / "two.plist");
    // The plists name their own page, so that 7-character name is masked in both before comparing.
    // Should the name be absent, replace() throws on the npos position.
    EXPECT_EQ(p1.replace(p1.find("one.png"), 7, "X"), p2.replace(p2.find("two.png"), 7, "X"));
    // The opaque 20 x 20 picture cannot fit within 16 pixels.
    EXPECT_FALSE(writeSheet((dir / "small.plist").string(), frames, 16, 2));
    release(frames);
}

// Many frames of mixed sizes: none overlaps another or leaves the page, and the page stays tight.
TEST(SheetPacker, ManyMixedFramesPackTightlyWithoutOverlap) {
    fs::path dir = tempDir("many");
    std::vector<RenderedFrame> frames;
    // A fixed seed gives the same frame sizes on every run, so a packing failure can be repeated.
    unsigned seed = 7;
    auto next = [&seed](int low, int high) {
        // Unsigned arithmetic wraps by definition. The result uses the upper bits, since the low
        // bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        // Both ends are included: next(6, 70) takes the remainder by 65, 0 to 64, and returns 6 to
        // 70.
        return low + int((seed >> 16) % unsigned(high - low + 1));
    };
    long area = 0;
    for (int i = 0; i < 80; ++i) {
        const int w = next(6, 70), h = next(6, 70);
        // Each frame counts with 4 extra pixels in both directions, so a 6 x 6 frame adds 100. The
        // page may hold at most one and a half times the sum.
        area += long(w + 4) * (h + 4);
        // The fill is opaque, so trimming has no transparent margin to remove and the drawn sizes
        // stay valid for the area sum.
        frames.push_back({"m/" + std::to_string(i) + ".png", surface(w, h, [](cairo_t* cr) {
                              cairo_set_source_rgba(cr, 1, 0, 0, 1);
                              cairo_paint(cr);
                          })});
        trimFrame(frames.back());
    }
    ASSERT_TRUE(writeSheet((dir / "m.plist").string(), frames, 1024, 2));
    auto table = parseSheet(readFile(dir / "m.plist"));
    ASSERT_EQ(table.size(), frames.size());
    cairo_surface_t* page = cairo_image_surface_create_from_png((dir / "m.png").c_str());
    const int pw = cairo_image_surface_get_width(page), ph = cairo_image_surface_get_height(page);
    cairo_surface_destroy(page);
    EXPECT_LE(long(pw) * ph, area * 3 / 2) << pw << " x " << ph << " for " << area << " pixels of frames";
    for (const auto& [n1, a] : table) {
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= pw && a.y + a.h <= ph) << n1;
        for (const auto& [n2, o] : table)
            if (n1 < n2) {
                EXPECT_TRUE(a.x + a.w <= o.x || o.x + o.w <= a.x || a.y + a.h <= o.y || o.y + o.h <= a.y)
                    << n1 << " overlaps " << n2;
            }
    }
    release(frames);
}

// Frames of two sheets packed onto one page: each sheet lists only its own frames and names the
// shared page; a frame kept whole keeps its transparent margins; a sheet elsewhere is refused.
TEST(SheetPacker, SheetsSharingAPageListTheirOwnFrames) {
    fs::path dir = tempDir("shared");
    auto frames = sampleFrames();
    // The sheet field decides which plist lists a frame. It and the trim rectangle must be set
    // before writePage, which uses both.
    frames[0].sheet = (dir / "one.plist").string();
    frames[1].sheet = frames[2].sheet = (dir / "two.plist").string();
    // The corner picture kept whole: its 40 x 30 with no offset.
    frames[0].trimX = frames[0].trimY = 0, frames[0].trimW = 40, frames[0].trimH = 30;
    ASSERT_TRUE(writePage((dir / "page.png").string(), frames, 256, 2));
    EXPECT_TRUE(fs::is_regular_file(dir / "page.png"));
    const std::string one = readFile(dir / "one.plist"), two = readFile(dir / "two.plist");
    EXPECT_EQ(parseSheet(one).size(), 1u);
    EXPECT_EQ(parseSheet(two).size(), 2u);
    EXPECT_EQ(parseSheet(two).count("a/full.png"), 1u);
    // The page is named without a folder, so a sheet finds it only beside itself.
    for (const std::string* plist : {&one, &two})
        EXPECT_NE(plist->find("<key>textureFileName</key><string>page.png</string>"), std::string::npos);
    const auto oneTable = parseSheet(one);
    const SheetFrame& whole = oneTable.at("a/corner.png");
    EXPECT_EQ(whole.w, 40);
    EXPECT_EQ(whole.h, 30);
    EXPECT_EQ(whole.ox, 0);
    EXPECT_EQ(whole.oy, 0);

    // One frame whose sheet lies in another folder is enough to refuse the whole call.
    frames[1].sheet = (dir / "elsewhere" / "three.plist").string();
    EXPECT_FALSE(writePage((dir / "page.png").string(), frames, 256, 2));
    release(frames);
}

// Loads the art parameters anew for each test. A failed load is fatal in SetUp, so gtest skips the
// test body.
class ArtTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(art.load(GS_ART_JSON)); }
    ArtParams art;
};

TEST_F(ArtTest, MissingOrMistypedKeyStopsWithItsName) {
    // These calls end the process, so EXPECT_EXIT runs them in a child and matches its exit code
    // and its stderr text.
    EXPECT_EXIT(art.num("candy.nope"), ::testing::ExitedWithCode(1), "missing key candy.nope");
    EXPECT_EXIT(art.color("candy.size"), ::testing::ExitedWithCode(1), "candy.size is not a colour");
}

// Outline pieces are cut from different neighbourhoods; where two of them meet on a board their
// edges must carry the same pixels, or the outline shows seams.
TEST_F(ArtTest, OutlinePiecesJoinWithoutSeams) {
    PictureSet set;
    addBoardPictures(set, art);
    std::map<std::string, cairo_surface_t*> pics;
    for (const auto& p : set.sheets().at("images/plist/img_tex_map.plist")) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        cairo_t* cr = cairo_create(s);
        p.paint(cr);
        cairo_destroy(cr);
        // Keyed by the part after the last slash. A name without one is kept whole, as npos + 1
        // wraps to 0.
        pics[p.name.substr(p.name.find_last_of('/') + 1)] = s;
    }
    enum Edge { Left, Right, Top, Bottom };
    struct Join {
        const char* a;
        Edge ea;
        const char* b;
        Edge eb;
    };
    // The pieces are numbered like a keypad: 7 8 9 on top, 4 5 6 in the middle, 1 2 3 at the
    // bottom.
    const Join joins[] = {
        {"borders_7.png", Right, "borders_8.png", Left}, {"borders_8.png", Right, "borders_9.png", Left},
        {"borders_7.png", Bottom, "borders_4.png", Top}, {"borders_4.png", Bottom, "borders_1.png", Top},
        {"borders_9.png", Bottom, "borders_6.png", Top}, {"borders_1.png", Right, "borders_2.png", Left},
        {"borders_8.png", Bottom, "borders_5.png", Top}, {"borders_4.png", Right, "borders_5.png", Left},
        {"borders_2.png", Right, "borders_3.png", Left}, {"borders_6.png", Bottom, "borders_3.png", Top},
    };
    // Columns are read from the top and rows from the left, so index i means the same spot on both
    // sides of a join.
    auto edge = [](cairo_surface_t* s, Edge e) {
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        std::vector<uint32_t> px;
        int n = (e == Left || e == Right) ? h : w;
        for (int i = 0; i < n; ++i)
            px.push_back(e == Left    ? pixel(s, 0, i)
                         : e == Right ? pixel(s, w - 1, i)
                         : e == Top   ? pixel(s, i, 0)
                                      : pixel(s, i, h - 1));
        return px;
    };
    for (const auto& j : joins) {
        auto a = edge(pics.at(j.a), j.ea), b = edge(pics.at(j.b), j.eb);
        ASSERT_EQ(a.size(), b.size()) << j.a << " / " << j.b;
        // The sum runs over the four 8-bit channels and is then averaged, which tolerates slight
        // differences. An edge of 64 pixels has 256 channel values, so its sum must stay below
        // 1536.
        double diff = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int sh = 0; sh < 32; sh += 8)
                diff += std::abs(int((a[i] >> sh) & 255) - int((b[i] >> sh) & 255));
        EXPECT_LT(diff / (a.size() * 4), 6.0) << j.a << " / " << j.b;
    }
    for (auto& [n, s] : pics)
        cairo_surface_destroy(s);
}

TEST_F(ArtTest, FontHasEveryPrintableCharacterInsideItsPage) {
    fs::path dir = tempDir("font");
    ASSERT_TRUE(bakeFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", (dir / "f.fnt").string(),
                         art, "font.common"));
    std::string fnt = readFile(dir / "f.fnt");
    std::smatch m;
    // The match points into fnt, so that string must outlive m and stay unchanged while m is read.
    ASSERT_TRUE(std::regex_search(fnt, m, std::regex("scaleW=(\\d+) scaleH=(\\d+)")));
    int pw = std::stoi(m[1]), ph = std::stoi(m[2]);
    std::regex charRe("char id=(\\d+) x=(\\d+) y=(\\d+) width=(\\d+) height=(\\d+)");
    std::set<int> ids;
    for (std::sregex_iterator it(fnt.begin(), fnt.end(), charRe), end; it != end; ++it) {
        ids.insert(std::stoi((*it)[1]));
        EXPECT_LE(std::stoi((*it)[2]) + std::stoi((*it)[4]), pw);
        EXPECT_LE(std::stoi((*it)[3]) + std::stoi((*it)[5]), ph);
    }
    // Codes 32 to 126 are the 95 printable ASCII characters, space included. Each missing one is
    // reported by its code.
    for (int c = 32; c < 127; ++c)
        EXPECT_TRUE(ids.count(c)) << c;
    EXPECT_TRUE(fs::exists(dir / "f.png"));
    // A font file that does not exist gives false instead of ending the process.
    EXPECT_FALSE(bakeFont((dir / "none.ttf").string(), (dir / "g.fnt").string(), art, "font.common"));
}

// A picture copied onto another screen's page (so that screen draws from one sheet) must be the
// same picture as the original, pixel for pixel.
TEST_F(ArtTest, PictureCopiesOnOtherPagesMatchTheirOriginals) {
    PictureSet set;
    addHudPictures(set, art);
    addEffectPictures(set, art);
    addUiPictures(set, art);
    // The original comes first and its copy second. Both are looked up by full frame name, so the
    // three calls above must have filled the set.
    const std::pair<const char*, const char*> copies[] = {
        {"images/plist/img_atlas2/Item_1.png", "images/plist/img_atlas1/Item_1.png"},
        {"images/plist/img_atlas2/Item_2.png", "images/plist/img_atlas1/Item_2.png"},
        {"images/plist/img_atlas2/Item_line.png", "images/plist/img_atlas1/Item_line.png"},
        {"images/plist/img_atlas2/Item_3.png", "images/plist/img_atlas1/Item_3.png"},
        {"images/plist/img_effect/glow.png", "images/plist/img_atlas1/char_shadow.png"},
        {"images/plist/UI/mark_done.png", "images/plist/img_candy/mark_done.png"},
        {"images/plist/UI/mark_fail.png", "images/plist/img_candy/mark_fail.png"},
    };
    auto paint = [](const Picture& p) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        cairo_t* cr = cairo_create(s);
        p.paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        return s;
    };
    for (const auto& [original, copy] : copies) {
        const Picture* a = set.findFrame(original);
        const Picture* b = set.findFrame(copy);
        ASSERT_TRUE(a && b) << copy;
        // The sizes must agree before the pixel loop, which uses a's width and height to read both
        // surfaces.
        ASSERT_EQ(a->width, b->width) << copy;
        ASSERT_EQ(a->height, b->height) << copy;
        cairo_surface_t* sa = paint(*a);
        cairo_surface_t* sb = paint(*b);
        // Counting the mismatches gives one failure per picture instead of one per pixel.
        int differing = 0;
        for (int y = 0; y < a->height; ++y)
            for (int x = 0; x < a->width; ++x)
                differing += pixel(sa, x, y) != pixel(sb, x, y);
        EXPECT_EQ(differing, 0) << copy;
        cairo_surface_destroy(sa);
        cairo_surface_destroy(sb);
    }
}
