// Sprite sheets, bitmap fonts and particle files read without a GL context: only sizes and
// texture coordinates matter here.
#include "RenderFixtures.h"

#include "engine_platform/PeakMemory.h"

#include "engine/platform/Random.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;
using namespace render_test;

namespace {

// Writes small sprite sheets, fonts and particle files, loads them through the engine's classes,
// and checks the sizes, texture coordinates, log messages and particle counts that come out. The
// sprite frame, texture and font caches are shared by the whole process, so the fixture empties
// them after a test, and the next one may put other contents under the same file name. Where
// drawing matters, a recorder takes the renderer's place and keeps the quads in draw order, back
// to front. Quad and frame corners are indexed bottom-left, bottom-right, top-left, top-right
// throughout, while pixel rows and v count down from the top.
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kYellow = 0xFFFF00FF;

// Each corner pixel its own colour, so a wrong turn or mirror shows.
Image cornerPicture(int w, int h) {
    // Row 0 is the top of the picture, so the bottom corners test for h - 1. Both sides must be at
    // least 2, or corners fall together and the first test that matches wins. Red is in the
    // highest byte and alpha in the lowest, so 0xFF0000FF is opaque red.
    return makeImage(w, h, [w, h](int x, int y) -> uint32_t {
        if (x == 0 && y == h - 1) return kRed;       // bottom-left
        if (x == w - 1 && y == h - 1) return kGreen; // bottom-right
        if (x == 0 && y == 0) return kBlue;          // top-left
        if (x == w - 1 && y == 0) return kYellow;    // top-right
        return 0x808080FF;
    });
}

// Gives a test its own asset directory and leaves the shared caches empty behind it, whether the
// test passed or stopped at a failed assertion.
class AssetParsingTest : public ::testing::Test {
protected:
    // The singletons outlive the test. "fonts/f.fnt", for instance, is written with different
    // contents by several tests, and a cached copy from one would answer for the file of another.
    void TearDown() override {
        Director::getInstance().reset();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        BMFontConfiguration::purgeCache();
    }

    // The page pixel a corner's texture coordinate points at, stepped half a pixel inwards.
    static uint32_t pageColorAt(const Image& page, const SpriteFrame& frame, int corner) {
        // The coordinate lies on the frame's edge, between two pixels, so reading there directly
        // could pick up a neighbouring picture.
        const Vec2 uv = frame.getCornerTexCoords()[corner];
        // Corners 0 and 3 are diagonal opposites, so their mean is the middle of the frame even
        // when it is turned on the page. Comparing with it tells which way is inwards without
        // asking about the rotation.
        const Vec2 centre = (frame.getCornerTexCoords()[0] + frame.getCornerTexCoords()[3]) * 0.5f;
        const float px = uv.x * page.getWidth() + (centre.x > uv.x ? 0.5f : -0.5f);
        const float py = uv.y * page.getHeight() + (centre.y > uv.y ? 0.5f : -0.5f);
        // The cast drops the half. The bottom-right corner of an 8 x 4 frame at (0, 0) is at (8,
        // 4) on the page, is stepped in to (7.5, 3.5) and reads pixel (7, 3), the last one inside.
        return page.pixelAt(int(px), int(py));
    }

    // GoogleTest builds a new fixture object for each test, so no two tests share this member.
    AssetDir dir;
};

TEST_F(AssetParsingTest, RotatedAndTrimmedFramesMapToTheirPixels) {
    // The places keep the frames apart: plain covers x 0..8 and y 0..4, turned takes 4 x 8 pixels
    // from x 10 because its size is given as shown, and trimmed starts at y 10.
    const std::string plist = writeSheet(
        dir, "images/plist/img_test", 32, 32,
        {{"images/plist/img_test/plain.png", cornerPicture(8, 4), 0, 0},
         {"images/plist/img_test/turned.png", cornerPicture(8, 4), 10, 0, true},
         {"images/plist/img_test/trimmed.png", cornerPicture(4, 4), 0, 10, false, Size(10, 8), Vec2(2, -1)}});
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist));
    Image page;
    ASSERT_TRUE(page.initWithFile("images/plist/img_test.png"));

    const uint32_t cornerColors[4] = {kRed, kGreen, kBlue, kYellow}; // BL, BR, TL, TR as shown
    for (const char* name : {"images/plist/img_test/plain.png", "images/plist/img_test/turned.png",
                             "images/plist/img_test/trimmed.png"}) {
        SCOPED_TRACE(name);
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        // All four corners are needed: a mirrored frame swaps two pairs of them and a wrong turn
        // moves every one, while a single corner could still match by luck.
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ(pageColorAt(page, *frame, corner), cornerColors[corner]) << "corner " << corner;
    }

    SpriteFrame* turned =
        SpriteFrameCache::getInstance().getSpriteFrameByName("images/plist/img_test/turned.png");
    EXPECT_TRUE(turned->isRotated());
    // The size is the one seen on screen, 8 x 4, although the frame fills 4 x 8 on the page.
    EXPECT_EQ(turned->getOriginalSize(), Size(8, 4));

    Sprite* trimmed = Sprite::createWithSpriteFrameName("images/plist/img_test/trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // The sprite takes the untrimmed 10 x 8 as its size, so trimming does not shift a layout.
    // Inside it the 4 x 4 picture begins at (10 - 4) / 2 + 2 = 5 across and (8 - 4) / 2 - 1 = 1
    // up.
    EXPECT_EQ(trimmed->getContentSize(), Size(10, 8));
    // Centred in 10 x 8, then moved 2 right and 1 down.
    EXPECT_EQ(trimmed->getSpriteFrame()->getTrimmedRect(), Rect(5, 1, 4, 4));
}

TEST_F(AssetParsingTest, MissingFrameGivesNullAndAWarning) {
    // Has to exist before the lookups, as it can only hold what is logged during its life.
    LogCapture logs;
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("images/plist/none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("images/plist/none.png"), nullptr);
    EXPECT_TRUE(logs.contains("no sprite frame named 'images/plist/none.png'"));

    // An existing sprite keeps its picture when asked for an unknown one.
    writeSheet(dir, "s", 8, 8, {{"s/a.png", solid(4, 4, kRed), 0, 0}});
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("s.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("s/a.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setSpriteFrame("s/none.png");
    // Compares pointers: the cache hands out the same frame object for a name, so equality means
    // the sprite still holds the very frame it began with.
    EXPECT_EQ(sprite->getSpriteFrame(), SpriteFrameCache::getInstance().getSpriteFrameByName("s/a.png"));
}

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST_F(AssetParsingTest, MalformedSheetsAreLoggedAndLoadNothing) {
    // The page exists and the frame and metadata pieces are well formed, so a case fails for the
    // fault it is named after and not for a missing picture.
    dir.writePng("page.png", solid(8, 8, kRed));
    const std::string frame = "<key>f.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    const std::string meta =
        "<key>metadata</key><dict><key>textureFileName</key><string>page.png</string></dict>";
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // The last case nests 100000 arrays where the expected message names a limit of 64. A parser
    // that went down one call per level without a limit could run out of stack here.
    const Case cases[] = {
        {"not XML", "<plist><dict><key>frames</key><dict>", "is malformed"},
        {"not a plist", "<html></html>", "is malformed"},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>", "is malformed"},
        {"no frames", "<plist><dict>" + meta + "</dict></plist>", "has no frames dictionary"},
        {"frames not a dictionary", "<plist><dict><key>frames</key><array/>" + meta + "</dict></plist>",
         "has no frames dictionary"},
        {"page missing",
         "<plist><dict><key>frames</key><dict>" + frame +
             "</dict><key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict></"
             "dict></plist>",
         "does not load"},
        {"empty file", "", "is malformed"},
        {"nested past any sheet",
         "<plist>" + repeat("<array>", 100000) + repeat("</array>", 100000) + "</plist>",
         "nest deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("bad.plist", c.text);
        // A new capture for each case: several expect the same "is malformed", and a message left
        // from an earlier case would satisfy a later one.
        LogCapture logs;
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("bad.plist"));
        EXPECT_TRUE(logs.contains(c.logged)) << (logs.lines().empty() ? "" : logs.lines().back());
        // Matters most for the case with the missing page, whose frame is valid: a sheet that
        // fails must not leave frames behind that have no picture.
        EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("f.png"));
    }
}

TEST_F(AssetParsingTest, BadFramesAreSkippedAndTheRestLoad) {
    dir.writePng("page.png", solid(8, 8, kRed));
    // On the 8 x 8 page, outside.png would reach 6 + 4 = 10. turned-out.png is 2 x 6 at (4, 0) and
    // would fit upright, but turned it is 6 wide and also reaches 4 + 6 = 10, so the bounds check
    // has to swap the sides first.
    dir.write("mixed.plist",
              "<plist><dict><key>frames</key><dict>"
              "<key>good.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
              "<key>outside.png</key><dict><key>frame</key><string>{{6,6},{4,4}}</string></dict>"
              "<key>garbled.png</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>"
              "<key>nan.png</key><dict><key>frame</key><string>{{nan,0},{4,4}}</string></dict>"
              "<key>inf.png</key><dict><key>frame</key><string>{{0,0},{inf,4}}</string></dict>"
              "<key>turned-out.png</key><dict><key>frame</key><string>{{4,0},{2,6}}</string>"
              "<key>rotated</key><true/></dict>"
              "</dict><key>metadata</key><dict><key>textureFileName</key><string>page.png</string></dict>"
              "</dict></plist>");
    LogCapture logs;
    // One usable frame is enough for success; callers learn about the five skipped ones only from
    // the log.
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("mixed.plist"));
    EXPECT_TRUE(SpriteFrameCache::getInstance().hasSpriteFrame("good.png"));
    for (const char* bad : {"outside.png", "garbled.png", "nan.png", "inf.png", "turned-out.png"}) {
        EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame(bad)) << bad;
        EXPECT_TRUE(logs.contains(std::string("frame '") + bad + "'")) << bad;
    }
}

TEST_F(AssetParsingTest, BitmapFontLaysOutLinesAndReportsBadFiles) {
    dir.writePng("fonts/f.png", solid(16, 16, 0xFFFFFFFF));
    // Character 73 is "I": it advances 6, and the kerning line pulls two of them in a row 1
    // closer.
    dir.write("fonts/f.fnt",
              "info face=\"T\" size=16\ncommon lineHeight=16 base=12 scaleW=16 scaleH=16 pages=1\n"
              "page id=0 file=\"f.png\"\nchars count=1\n"
              "char id=73 x=0 y=0 width=4 height=12 xoffset=1 yoffset=2 xadvance=6 page=0 chnl=15\n"
              "kernings count=1\nkerning first=73 second=73 amount=-1\n");
    LogCapture logs;
    // The first line "II" is 6 - 1 + 6 = 11 wide as well. The total can stay at 11 only if the
    // missing z adds no width and leaves the two I's around it kerned as neighbours.
    Label* label = Label::createWithBMFont("fonts/f.fnt", "II\nIzI", TextHAlignment::Center);
    ASSERT_NE(label, nullptr);
    // Widest line "IzI" without the missing z: 6 - 1 + 6 = 11; two lines of 16.
    EXPECT_EQ(label->getContentSize(), Size(11, 32));
    EXPECT_TRUE(logs.contains("not in the font"));
    // "\r\n" and a lone "\r" break a line once, as "\n" does.
    const std::pair<const char*, const char*> breaks[] = {{"II\r\nIzI", "II\nIzI"}, {"I\rIII", "I\nIII"}};
    // The heights catch a "\r\n" counted twice, which would give three lines and 48 instead of 32.
    // In the second pair a "\r" that was ignored would give one line of four I's, 16 high instead
    // of 32.
    for (const auto& [text, same] : breaks)
        EXPECT_EQ(Label::createWithBMFont("fonts/f.fnt", text)->getContentSize(),
                  Label::createWithBMFont("fonts/f.fnt", same)->getContentSize())
            << text;

    // The rows get further and further through loading: no base, no common line, no page, a page
    // whose picture is missing, and last a good page followed by an incomplete char line.
    const std::pair<const char*, const char*> broken[] = {
        {"common lineHeight=16\n", "line 1"},
        {"info face=\"T\"\npage id=0 file=\"f.png\"\n", "no common line"},
        {"common lineHeight=16 base=12\n", "no page"},
        {"common lineHeight=16 base=12\npage id=0 file=\"gone.png\"\n", "does not load"},
        {"common lineHeight=16 base=12\npage id=0 file=\"f.png\"\nchar id=65 x=0\n", "char line without"},
    };
    for (const auto& [text, logged] : broken) {
        SCOPED_TRACE(text);
        dir.write("fonts/bad.fnt", text);
        // Every row reuses one path, so anything the cache kept under that name must go before the
        // next text is read.
        BMFontConfiguration::purgeCache();
        LogCapture badLogs;
        EXPECT_EQ(Label::createWithBMFont("fonts/bad.fnt", "I"), nullptr);
        EXPECT_TRUE(badLogs.contains(logged));
    }
}

// Keeps each quad drawn with its texture.
class QuadRecorder : public Renderer {
public:
    // The quad is copied but the texture is only pointed to, so a recording may be examined only
    // while its textures are alive. The blend mode is not kept.
    void drawQuad(const Quad& quad, const Texture2D* texture, BlendMode) override {
        quads.push_back({quad, texture});
    }
    // In the order drawn: a later entry covers an earlier one, which is what the tests on layering
    // rely on.
    std::vector<std::pair<Quad, const Texture2D*>> quads;
};

TEST_F(AssetParsingTest, BitmapTextOutlineDrawsItsColourAroundTheGlyphsBehindThemAndAShadowBehindAll) {
    dir.writePng("fonts/f.png", solid(16, 16, 0xFFFFFFFF));
    dir.write("fonts/f.fnt",
              "common lineHeight=16 base=12 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"f.png\"\n"
              "char id=73 x=0 y=0 width=4 height=12 xoffset=1 yoffset=2 xadvance=6 page=0\n");
    Label* label = Label::createWithBMFont("fonts/f.fnt", "I");
    ASSERT_NE(label, nullptr);
    label->setColor(Color3B(0, 255, 0));
    // Each call draws the label afresh into a new recorder and returns the quads by value, so
    // lists taken before and after a change of style can be compared.
    const auto drawn = [label] {
        QuadRecorder recorder;
        label->visit(recorder, AffineTransform::IDENTITY);
        return recorder.quads;
    };
    // Taken before any outline is set, while the glyph is the only quad, as the origin from which
    // the border copies are measured.
    const Vec2 glyph = drawn().at(0).first.corners[0].position;
    const Size size = label->getContentSize();
    label->enableOutline(Color4B(255, 0, 0, 255), 3);
    EXPECT_EQ(label->getContentSize(), size) << "the border takes no room";
    auto quads = drawn();
    ASSERT_EQ(quads.size(), 9u);
    // Eight red copies first, 3 units out along the sides and about as far on the diagonals.
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(quads[i].first.corners[0].color, Color4B(255, 0, 0, 255)) << i;
        // The length rules out square offsets: a diagonal copy must sit near (2.1, 2.1), since (3,
        // 3) would be 4.24 away and fail.
        const Vec2 offset = quads[i].first.corners[0].position - glyph;
        EXPECT_NEAR(offset.length(), 3.0f, 0.01f) << i;
    }
    EXPECT_EQ(quads[8].first.corners[0].color, Color4B(0, 255, 0, 255)) << "the glyph itself on top";
    // A shadow is the shadow of the bordered text: drawn under the border too.
    label->enableShadow(Color4B(0, 0, 255, 128), Vec2(0, -5));
    // The shadow repeats all nine quads, eight for the border and one for the glyph, which makes 9
    // + 9 = 18 with the shadow's nine first.
    quads = drawn();
    ASSERT_EQ(quads.size(), 18u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(quads[i].first.corners[0].color, Color4B(0, 0, 255, 128)) << i;
    // A shadow with no alpha and an outline of width 0 mean none at all: nothing invisible is
    // drawn, and the count is back to one quad.
    label->enableShadow(Color4B(0, 0, 0, 0), Vec2());
    label->enableOutline(Color4B(), 0);
    EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(AssetParsingTest, TrueTypeTextWrapsGrowsWithItsOutlineAndReportsBadFonts) {
    Label* line = Label::createWithTTF("Level 12", kTestFont, 40);
    ASSERT_NE(line, nullptr);
    const Size one = line->getContentSize();
    // Lower bounds only, since the exact size depends on the font's own metrics.
    EXPECT_GT(one.width, 80);
    EXPECT_GE(one.height, 40);

    Label* wrapped = Label::createWithTTF("Collect the jars before the moves run out", kTestFont, 40, 200,
                                          TextHAlignment::Center);
    ASSERT_NE(wrapped, nullptr);
    // A wrapped label is as wide as the box it was given, not as its longest line, so that
    // centring has the full 200 to work in.
    EXPECT_EQ(wrapped->getContentSize().width, 200);
    // Three lines at least, with a tenth of slack because the step between lines may be smaller
    // than the height of a single line.
    EXPECT_GE(wrapped->getContentSize().height, 3 * one.height * 0.9f);
    const float twoLines = Label::createWithTTF("Level\n12", kTestFont, 40)->getContentSize().height;
    // The limit lies between two lines and three, so a break that counted twice would not pass.
    EXPECT_LT(twoLines, 2.5f * one.height);
    for (const char* text : {"Level\r\n12", "Level\r12"})
        EXPECT_EQ(Label::createWithTTF(text, kTestFont, 40)->getContentSize().height, twoLines) << text;

    line->enableOutline(Color4B(255, 0, 0, 255), 4);
    // The border of 4 goes round all sides and adds 4 + 4 = 8 to both width and height. A bitmap
    // font label, by contrast, keeps its size when outlined.
    EXPECT_EQ(line->getContentSize(), Size(one.width + 8, one.height + 8));
    line->enableOutline(Color4B(), 0);
    EXPECT_EQ(line->getContentSize(), one);

    dir.write("fonts/broken.ttf", "not a font");
    const std::pair<const char*, const char*> bad[] = {{"fonts/none.ttf", "no font file named"},
                                                       {"fonts/broken.ttf", "does not load"}};
    for (const auto& [font, logged] : bad) {
        LogCapture logs;
        EXPECT_EQ(Label::createWithTTF("x", font, 20), nullptr) << font;
        EXPECT_TRUE(logs.contains(logged)) << font;
    }
}

TEST_F(AssetParsingTest, AnyTextALabelIsGivenIsCutToWhatItShows) {
    struct Case {
        const char* name;
        std::string text;
        // Bytes, not characters, expected to remain of the text.
        size_t shown;
    };
    const std::string accent = "\xC3\xA9"; // two bytes
    std::string accents;
    for (int i = 0; i < 3000; ++i)
        accents += accent;
    // Two limits show here, 2048 bytes and 64 lines. 63 line breaks make 64 lines; with "x\r\n"
    // that is 63 * 3 bytes plus the last x, 190. The 3000 accents are 6000 bytes and are cut to
    // 1024 whole ones. In the last case byte 2048 is the first half of the accent, so the cut
    // moves back to 2047.
    const Case cases[] = {
        {"9 MiB on one line", std::string(9 << 20, 'a'), 2048},
        {"a million line breaks", std::string(1 << 20, '\n'), 63},
        {"a million CR LF breaks",
         [] {
             std::string t;
             for (int i = 0; i < 100000; ++i)
                 t += "x\r\n";
             return t;
         }(),
         63 * 3 + 1},
        {"two-byte characters past the cut", accents, 2048},
        {"three bytes over with a character across the cut", std::string(2047, 'a') + accent, 2047},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read after the long texts were built, so their own megabytes do not count towards what
        // the label may use.
        const long before = peakMemory();
        LogCapture logs;
        // Wrapped in a box, the way the tutorial shows its text.
        Label* label = Label::createWithTTF(c.text, kTestFont, 28, 500);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text.substr(0, c.shown));
        // Exactly one line: a cut is reported, but once per label and not once per dropped line or
        // character.
        ASSERT_EQ(logs.lines().size(), 1u) << testing::PrintToString(logs.lines());
        EXPECT_NE(logs.lines()[0].find("is cut to its first " + std::to_string(c.shown)), std::string::npos)
            << logs.lines()[0];
        EXPECT_LT(peakMemory() - before, kMemoryBudget);
        // Room for 64 lines at twice the font size, 3584 in all. Laying out every line break would
        // go far beyond it.
        EXPECT_LT(label->getContentSize().height, 64 * 28 * 2.0f);
    }
    // The other side of the limit: a text of exactly 2048 bytes is kept whole and nothing is
    // logged.
    LogCapture logs;
    Label* fits = Label::createWithTTF(std::string(2048, 'a'), kTestFont, 28, 500);
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->getString().size(), 2048u);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AssetParsingTest, ParticleSystemRunsOutAndRemovesItself) {
    writeSheet(dir, "p", 8, 8, {{"p/dot.png", solid(4, 4, 0xFFFFFFFF), 0, 0}});
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("p.plist"));
    // Emission lasts 0.25 s and a particle lives 0.5 s, so the last one dies after about 0.75 s,
    // some 45 frames at 60 per second.
    dir.write("burst.plist", "<plist><dict>"
                             "<key>maxParticles</key><integer>10</integer>"
                             "<key>duration</key><real>0.25</real>"
                             "<key>particleLifespan</key><real>0.5</real>"
                             "<key>speed</key><real>100</real>"
                             "<key>startParticleSize</key><real>8</real>"
                             "<key>textureFileName</key><string>p/dot.png</string>"
                             "</dict></plist>");
    // The particle count of every frame until the system has gone; unseen, particles only age.
    auto play = [](bool unseen) {
        // Both runs must start alike, from a reset director and the same seed, or their counts
        // could differ for reasons that have nothing to do with being unseen.
        Director::getInstance().reset();
        Director::getInstance().setUnseen(unseen);
        Random::seed(5);
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // Held, so the system can still be asked about after it removed (and released) itself.
        RefPtr<ParticleSystem> particles = ParticleSystem::create("burst.plist");
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
        // this lambda returns the counts.
        EXPECT_NE(particles.get(), nullptr);
        particles->setAutoRemoveOnFinish(true);
        scene->addChild(particles.get());
        std::vector<int> counts;
        // Losing its parent is the sign that the system removed itself. The limit of 120 frames, 2
        // s, only keeps a system that never ends from hanging the test; the checks after the loop
        // then fail.
        for (int frame = 0; frame < 120 && particles->getParent(); ++frame) {
            Director::getInstance().step(1.0f / 60.0f);
            counts.push_back(particles->getParticleCount());
        }
        EXPECT_FALSE(particles->isActive());
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        // The flag belongs to the shared director, so it is put back before anything else runs.
        Director::getInstance().setUnseen(false);
        return counts;
    };
    const std::vector<int> seen = play(false);
    // Guards the comparison below, which two runs without any particles would pass too. The list
    // is never empty, as the system has a parent when the loop begins.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 2);
    // Compares the lengths too, so the unseen system must also go on the same frame.
    EXPECT_EQ(play(true), seen);
}

TEST_F(AssetParsingTest, ParticleColoursSpreadOverTheirVariance) {
    dir.writePng("dot.png", solid(4, 4, 0xFFFFFFFF));
    dir.write("spread.plist", "<plist><dict>"
                              "<key>maxParticles</key><integer>3000</integer>"
                              "<key>particleLifespan</key><real>100</real>"
                              "<key>startParticleSize</key><real>8</real>"
                              "<key>startColorRed</key><real>0.5</real>"
                              "<key>startColorVarianceRed</key><real>0.5</real>"
                              "<key>startColorAlpha</key><real>1</real>"
                              "<key>finishColorRed</key><real>0.5</real>"
                              "<key>finishColorAlpha</key><real>1</real>"
                              "<key>textureFileName</key><string>dot.png</string>"
                              "</dict></plist>");
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    ParticleSystem* particles = ParticleSystem::create("spread.plist");
    ASSERT_NE(particles, nullptr);
    scene->addChild(particles);
    // One second of a 100 second life: the particles have hardly moved from their start colour
    // towards the finish colour, so the red seen is the red they were born with.
    for (int frame = 0; frame < 60; ++frame)
        Director::getInstance().step(1.0f / 60.0f);
    QuadRecorder recorder;
    scene->visit(recorder, AffineTransform::IDENTITY);
    ASSERT_GE(recorder.quads.size(), 20u);
    int lowest = 255, highest = 0;
    for (const auto& [quad, texture] : recorder.quads) {
        const Color4B& c = quad.corners[0].color;
        lowest = std::min<int>(lowest, c.r);
        highest = std::max<int>(highest, c.r);
        EXPECT_EQ(c.g, 0);
        EXPECT_EQ(c.a, 255);
    }
    // Red starts at 0.5 give or take 0.5, anywhere from 0 to 255. Without the variance all would
    // be near 127, between the two bounds. The bounds are wide because this test sets no random
    // seed.
    EXPECT_LT(lowest, 90);
    EXPECT_GT(highest, 165);
}

// A font page and a particle picture that a loaded sheet holds (named by their asset paths) are
// drawn from the sheet, trimmed margins and all, not from their own files.
TEST_F(AssetParsingTest, FontPagesAndParticlePicturesComeFromALoadedSheet) {
    // The font page is 16 x 16 with its top 2 rows and left 4 columns trimmed away; the dot is the
    // top-left quarter of an 8 x 8 picture.
    writeSheet(dir, "images/shared", 64, 64,
               {{"fonts/f.png", solid(12, 14, 0xFFFFFFFF), 32, 16, false, Size(16, 16), Vec2(2, -1)},
                {"effect/dot.png", solid(4, 4, 0xFFFFFFFF), 4, 4, false, Size(8, 8), Vec2(-2, 2)},
                {"fonts/turned.png", solid(16, 16, 0xFFFFFFFF), 0, 40, true}});
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/shared.plist"));
    Texture2D* page = SpriteFrameCache::getInstance().getSpriteFrameByName("fonts/f.png")->getTexture();
    // The font and the particle picture also have working files of their own, so falling back to
    // them would raise no error and shows only in which texture is drawn.
    dir.writePng("fonts/f.png", solid(16, 16, 0xFFFFFFFF));
    dir.write("fonts/f.fnt",
              "common lineHeight=16 base=12 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"f.png\"\n"
              "char id=73 x=5 y=3 width=4 height=12 xoffset=0 yoffset=0 xadvance=6 page=0\n");
    // A turned frame cannot hold a font page: that font draws from its file.
    dir.writePng("fonts/turned.png", solid(16, 16, 0xFFFFFFFF));
    dir.write("fonts/turned.fnt", "common lineHeight=16 base=12\npage id=0 file=\"turned.png\"\n");
    const BMFontConfiguration* turned = BMFontConfiguration::getOrLoad("fonts/turned.fnt");
    ASSERT_NE(turned, nullptr);
    EXPECT_NE(turned->getPage(0)->texture.get(), page);
    dir.writePng("effect/dot.png", solid(8, 8, 0xFFFFFFFF));
    dir.write("effect/p.plist", "<plist><dict>"
                                "<key>maxParticles</key><integer>60</integer>"
                                "<key>particleLifespan</key><real>1</real>"
                                "<key>startParticleSize</key><real>80</real>"
                                "<key>startColorAlpha</key><real>1</real>"
                                "<key>finishColorAlpha</key><real>1</real>"
                                "<key>textureFileName</key><string>dot.png</string>"
                                "</dict></plist>");
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Label* label = Label::createWithBMFont("fonts/f.fnt", "I");
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    ParticleSystem* particles = ParticleSystem::create("effect/p.plist");
    ASSERT_NE(particles, nullptr);
    SpriteFrame* dotFrame = SpriteFrameCache::getInstance().getSpriteFrameByName("effect/dot.png");
    // The particle file says just "dot.png"; the name is taken relative to the file's own folder,
    // giving "effect/dot.png", the name the sheet uses.
    EXPECT_EQ(particles->getPicture(), dotFrame);
    // A picture given by name is found the same way; a missing one keeps the picture it had.
    EXPECT_TRUE(particles->setPicture("fonts/f.png"));
    EXPECT_EQ(particles->getPicture(), SpriteFrameCache::getInstance().getSpriteFrameByName("fonts/f.png"));
    EXPECT_FALSE(particles->setPicture("effect/none.png"));
    // Puts the dot back, because the positions checked at the end are those of its trimmed
    // picture.
    EXPECT_TRUE(particles->setPicture("effect/dot.png"));
    EXPECT_EQ(particles->getPicture(), dotFrame);
    particles->setPosition(400, 400);
    scene->addChild(particles);
    for (int frame = 0; frame < 3; ++frame)
        Director::getInstance().step(1.0f / 60.0f);

    QuadRecorder recorder;
    scene->visit(recorder, AffineTransform::IDENTITY);
    // The label was added to the scene first, so quad 0 is its glyph and the particles begin at
    // quad 1.
    ASSERT_GE(recorder.quads.size(), 2u);
    // The glyph at (5, 3) of the page: the page's top-left lies at (32 - 4, 16 - 2) on the sheet.
    const auto& [glyph, glyphTexture] = recorder.quads[0];
    EXPECT_EQ(glyphTexture, page);
    // Corner 2 is the glyph's top-left, (28 + 5, 14 + 3) = (33, 17) on the 64 pixel sheet, and
    // corner 1 its bottom-right, 4 further right and 12 further down at (37, 29). Leaving out the
    // trimmed margins would shift both by (4, 2).
    EXPECT_FLOAT_EQ(glyph.corners[2].u * 64, 33);
    EXPECT_FLOAT_EQ(glyph.corners[2].v * 64, 17);
    EXPECT_FLOAT_EQ(glyph.corners[1].u * 64, 37);
    EXPECT_FLOAT_EQ(glyph.corners[1].v * 64, 29);
    // The particle covers only the picture's top-left quarter: x 360..400, y 400..440.
    const auto& [dot, dotTexture] = recorder.quads[1];
    EXPECT_EQ(dotTexture, page);
    // At size 80 the 8 x 8 picture is scaled by 10 and spans 360..440 both ways around (400, 400).
    // Its kept 4 x 4 part starts at (8 - 4) / 2 - 2 = 0 across and (8 - 4) / 2 + 2 = 4 up, hence
    // 360 and 440 - 40 = 400.
    const Vec2 low = dot.corners[0].position, high = dot.corners[3].position;
    EXPECT_NEAR(low.x, 360, 0.01);
    EXPECT_NEAR(low.y, 400, 0.01);
    EXPECT_NEAR(high.x, 400, 0.01);
    EXPECT_NEAR(high.y, 440, 0.01);
}

// A particle file is parsed once however many systems are made from it, and again once its text
// changes (same length, written at once: no clock can tell the two apart).
TEST_F(AssetParsingTest, ParticleFilesAreParsedOnceUntilTheyChange) {
    const auto file = [](int most) {
        return "<plist><dict><key>maxParticles</key><integer>" + std::to_string(most) +
               "</integer><key>textureFileName</key><string>spark.png</string></dict></plist>";
    };
    dir.writePng("spark.png", solid(4, 4, 0xFFFFFFFF));
    // Both values need the same number of digits: going from 5 to 10 would change the file's
    // length and let a mere size check pass.
    for (int most : {5, 7}) {
        dir.write("cached.plist", file(most));
        for (int copy = 0; copy < 3; ++copy) {
            RefPtr<ParticleSystem> system = ParticleSystem::create("cached.plist");
            ASSERT_NE(system, nullptr);
            EXPECT_EQ(system->getTotalParticles(), most);
        }
    }
}

TEST_F(AssetParsingTest, BadParticleFilesGiveNull) {
    dir.writePng("dot.png", solid(4, 4, 0xFFFFFFFF));
    // The row with 1e300 is finite as a double but beyond the largest float, about 3.4e38, and
    // must be refused like an infinity. The row with NaN in a string element shows that the check
    // goes by the key's use, not by the element's type.
    const std::pair<const char*, const char*> cases[] = {
        {"<plist><dict><key>maxParticles</key>", "is malformed"},
        {"<plist><array/></plist>", "is malformed"},
        {"<plist><dict><key>textureFileName</key><string>dot.png</string></dict></plist>", "no maxParticles"},
        {"<plist><dict><key>maxParticles</key><integer>5</integer>"
         "<key>textureFileName</key><string>gone.png</string></dict></plist>",
         "does not load"},
        {"<plist><dict><key>maxParticles</key><real>nan</real></dict></plist>",
         "'maxParticles' is not a finite"},
        {"<plist><dict><key>maxParticles</key><integer>5</integer><key>speed</key><real>-inf</real>"
         "<key>textureFileName</key><string>dot.png</string></dict></plist>",
         "'speed' is not a finite number"},
        {"<plist><dict><key>maxParticles</key><integer>5</integer><key>angle</key><real>1e300</real>"
         "<key>textureFileName</key><string>dot.png</string></dict></plist>",
         "'angle' is not a finite number"},
        {"<plist><dict><key>maxParticles</key><integer>5</integer><key>emitterType</key><string>NaN</string>"
         "<key>textureFileName</key><string>dot.png</string></dict></plist>",
         "'emitterType' is not a finite number"},
    };
    for (const auto& [text, logged] : cases) {
        SCOPED_TRACE(text);
        dir.write("bad.plist", text);
        LogCapture logs;
        EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr);
        EXPECT_TRUE(logs.contains(logged));
    }

    // A name is not a number, even one that starts like an infinity.
    dir.writePng("inf.png", solid(4, 4, 0xFFFFFFFF));
    dir.write("named.plist", "<plist><dict><key>maxParticles</key><integer>5</integer>"
                             "<key>textureFileName</key><string>inf.png</string></dict></plist>");
    EXPECT_NE(ParticleSystem::create("named.plist"), nullptr);

    // 1e12 does not fit a 32-bit int, so the limit has to be applied before the number is
    // converted. Unlike the files above, this one still gives a system, cut down to the limit.
    dir.write("greedy.plist", "<plist><dict><key>maxParticles</key><real>1e12</real>"
                              "<key>textureFileName</key><string>dot.png</string></dict></plist>");
    LogCapture logs;
    ParticleSystem* greedy = ParticleSystem::create("greedy.plist");
    ASSERT_NE(greedy, nullptr);
    EXPECT_EQ(greedy->getTotalParticles(), ParticleSystem::kMostParticles);
    EXPECT_TRUE(logs.contains("asks for more than"));
}

} // namespace
