// A small scene drawn by the real GL renderer into an offscreen window, checked pixel by pixel.
#include "RenderFixtures.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine_render/OffscreenWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

using namespace engine;
using namespace render_test;

namespace {

// Colours are packed as 0xRRGGBBAA, the order in which Image::pixelAt returns them, so red sits in
// the top byte and the low byte FF means opaque.
constexpr uint32_t kBlack = 0x000000FF, kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF,
                   kYellow = 0xFFFF00FF, kWhite = 0xFFFFFFFF;
constexpr float kDt = 1.0f / 60.0f;

::testing::AssertionResult colorNear(uint32_t got, uint32_t want, int tolerance = 6) {
    // The loop visits shifts 8, 16 and 24, that is blue, green and red. The alpha byte is left
    // out, so two colours that differ in alpha alone count as equal. The tolerance holds per
    // channel: 0x7F00 against 0x8000 in one channel is a difference of 1, not of a whole word.
    for (int shift = 8; shift < 32; shift += 8) {
        const int g = int(got >> shift & 0xFF), w = int(want >> shift & 0xFF);
        if (std::abs(g - w) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "got %08X, want %08X", got, want);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// The window is opened once for the suite, while the asset directory, sprite sheet and scene are
// made anew for each test. Whatever a test changes on the window (its size, its listeners)
// therefore reaches the tests after it and has to be put back.
class OffscreenSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = render_test::openOffscreenWindow(); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    void SetUp() override {
        // A null window is how the suite learns that no GL context could be made. Skipping leaves
        // SetUp here, so the test body does not run and scene stays null, but googletest still
        // calls TearDown, which must cope with nothing having been loaded.
        if (!window)
            GTEST_SKIP() << "no offscreen GLES 2 context (SDL offscreen driver on EGL) in this environment";
        // The entries are packed without overlap: the 16 x 8 halves picture is stored turned, so
        // it takes 8 x 16 at x 16 to 24 and corner.png can start at 24. That one is a 16 x 16
        // remainder of a 32 x 32 picture, its centre displaced by (8, 8).
        writeSheet(dir, "images/plist/img_test", 64, 64,
                   {{"images/plist/img_test/red.png", solid(16, 16, kRed), 0, 0},
                    {"images/plist/img_test/halves.png", halves(), 16, 0, true},
                    {"images/plist/img_test/corner.png", solid(16, 16, kYellow), 24, 0, false, Size(32, 32),
                     Vec2(8, 8)},
                    {"images/plist/img_test/mask.png", maskPicture(), 40, 0},
                    {"images/plist/img_test/white.png", solid(8, 8, kWhite), 0, 16}});
        // The frames must be registered before any test creates a sprite, because addSprite looks
        // them up by name.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/plist/img_test.plist"));
        window->refreshSize();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }

    // The next test writes files with the same names into a directory of its own, so frames,
    // textures and fonts cached under those names must not outlive this test. The Director is
    // reset first, before the caches its scene draws from are emptied.
    void TearDown() override {
        Director::getInstance().reset();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        BMFontConfiguration::purgeCache();
    }

    // Left half green, right half blue: shows whether a turned frame comes back the right way.
    static Image halves() {
        return makeImage(16, 8, [](int x, int) { return x < 8 ? kGreen : kBlue; });
    }
    // Opaque centre, half-transparent rim: the alpha threshold tells them apart.
    static Image maskPicture() {
        // The rim's alpha 0x80 is 128 / 255, about 0.50, well below the 0.95 threshold used with
        // this mask. The opaque centre is the 8 x 8 block from 4 to 11 on both axes.
        return makeImage(16, 16, [](int x, int y) {
            return x >= 4 && x < 12 && y >= 4 && y < 12 ? 0xFFFFFFFFu : 0xFFFFFF80u;
        });
    }

    // The position is the sprite's centre: a 16 x 16 frame at (120, 1150) with scale 4 covers x 88
    // to 152 and y 1118 to 1182. The sprite is returned so that the caller can tint or mirror it
    // after it has joined the parent.
    Sprite* addSprite(Node* parent, const char* frame, float x, float y, float scale) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(std::string("images/plist/img_test/") + frame);
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        parent->addChild(sprite);
        return sprite;
    }

    // Here the position is the lower-left corner, unlike a sprite's: the plate at (576, 536) with
    // size 48 x 48 ends at (624, 584).
    LayerColor* addLayer(Node* parent, const Color4B& color, float x, float y, float w, float h) {
        LayerColor* layer = LayerColor::create(color, w, h);
        layer->setPosition(x, y);
        parent->addChild(layer);
        return layer;
    }

    // Draws the scene as it stands, without stepping the Director, so anything that moves or emits
    // has to be advanced beforehand. Drawing also sets the frame statistics that the draw call
    // test reads afterwards.
    Image drawFrame() {
        window->getRenderer().drawScene(scene);
        Image image;
        EXPECT_TRUE(window->getRenderer().capture(image));
        // GS_RENDER_TEST_SHOTS=dir keeps each test's frame for a look.
        if (const char* shots = std::getenv("GS_RENDER_TEST_SHOTS"))
            image.saveToPng(std::string(shots) + "/" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        return image;
    }

    // The screen pixel under a design point (720 x 1280, y up).
    static uint32_t at(const Image& image, float x, float y) {
        // The axes scale separately because the 400 x 800 window has another shape than the
        // design: (360, 640) becomes pixel (200, 400), with factors 0.556 and 0.625. The y axis is
        // flipped, so y must be above 0 and x below 720, or the pixel falls outside the image.
        return image.pixelAt(int(x * image.getWidth() / 720.0f),
                             int((1280.0f - y) * image.getHeight() / 1280.0f));
    }

    // Owned by the suite: made in SetUpTestSuite, deleted in TearDownTestSuite, and null when no
    // context is available.
    static Window* window;
    AssetDir dir;
    // Handed to the Director in SetUp and let go by its reset in TearDown; the fixture does not
    // delete it.
    Scene* scene = nullptr;
};

Window* OffscreenSceneTest::window = nullptr;

// Everything is put into one scene and drawn in one frame, so the clips, blend modes and textures
// also have to survive each other's state changes. The shapes are laid out so that the probed
// points of one are not covered by another.
TEST_F(OffscreenSceneTest, SpritesClipsLabelAndParticlesLandWhereTheyMust) {
    // A plate shown, then a clip to it: the plate's own draw call marks the mask (first in the
    // scene, so that call holds the plate alone).
    LayerColor* plate = addLayer(scene, Color4B(255, 255, 255, 255), 576, 536, 48, 48);
    // The plate is both a visible child of the scene and this clip's stencil. The red layer spans
    // y 500 to 560 and the plate y 536 to 584, so red shows from 536 to 560 and the plate stays
    // white above that.
    ClippingNode* onPlate = ClippingNode::create(plate);
    addLayer(onPlate, Color4B(255, 0, 0, 255), 520, 500, 180, 60);
    scene->addChild(onPlate);

    // Sprites: plain, turned in the sheet, turned and mirrored, trimmed; a tinted half-transparent one.
    addSprite(scene, "red.png", 120, 1150, 4);
    addSprite(scene, "halves.png", 360, 1150, 4);
    addSprite(scene, "halves.png", 360, 1000, 4)->setFlippedX(true);
    addSprite(scene, "corner.png", 600, 1150, 4);
    addLayer(scene, Color4B(255, 0, 0, 255), 20, 950, 100, 100);
    // White texels let the tint come out exactly. At opacity 128 the result over red is about half
    // of each: red 255 x (1 - 128 / 255) = 127 and blue 128, which the probe expects as 0x800080FF
    // within its tolerance.
    Sprite* tinted = addSprite(scene, "white.png", 70, 1000, 8);
    tinted->setColor(Color3B(0, 0, 255));
    tinted->setOpacity(128);
    // A green glow added over a red sprite of the same sheet, in the same draw call.
    addSprite(scene, "red.png", 640, 1000, 4);
    // The glow is 16 units wide inside a 64-unit red sprite, so x 640 gets red plus green, which
    // is yellow, while x 660 is still plain red.
    Sprite* glow = addSprite(scene, "white.png", 640, 1000, 2);
    glow->setColor(Color3B(0, 255, 0));
    glow->setBlendMode(BlendMode::Additive);

    // A clip to a square, and an inverted clip to the opaque part of the mask (threshold 0.95).
    Sprite* square = Sprite::createWithSpriteFrameName("images/plist/img_test/white.png");
    // The 8-pixel frame at scale 12 gives a 96-unit square, x 102 to 198 and y 752 to 848. It is
    // not added to the scene, so it shapes the clips without being seen itself.
    square->setPosition(150, 800);
    square->setScale(12);
    ClippingNode* clip = ClippingNode::create(square);
    addLayer(clip, Color4B(0, 255, 0, 255), 0, 650, 300, 300);
    scene->addChild(clip);
    // The same stencil again: its mask is kept in the stencil, not drawn again.
    ClippingNode* again = ClippingNode::create(square);
    // This layer ends at y 780, so yellow covers the strip from 752 to 780 of the square and the
    // green of the first clip remains above it. A probe at y 765 thus tests this clip and one at
    // 800 the first.
    addLayer(again, Color4B(255, 255, 0, 255), 0, 650, 300, 130);
    scene->addChild(again);

    Sprite* hole = Sprite::createWithSpriteFrameName("images/plist/img_test/mask.png");
    hole->setPosition(500, 800);
    hole->setScale(10);
    // At scale 10 the mask covers 160 units and its opaque centre 80. With the threshold the
    // half-transparent rim does not count as stencil, and inverted, the veil is cut only where the
    // centre is: x 460 to 540, y 760 to 840.
    ClippingNode* veil = ClippingNode::create(hole);
    veil->setInverted(true);
    veil->setAlphaThreshold(0.95f);
    addLayer(veil, Color4B(0, 0, 255, 255), 350, 650, 300, 300);
    scene->addChild(veil);
    // And once more after the veil's mask took the stencil: drawn again.
    ClippingNode* afterVeil = ClippingNode::create(square);
    // Starting at y 820, this layer meets the square in the strip from 820 to 848 only. The probe
    // at 835 would miss magenta if the veil's mask were still in force.
    addLayer(afterVeil, Color4B(255, 0, 255, 255), 0, 820, 300, 130);
    scene->addChild(afterVeil);

    // Nested: an inverted clip (hole in the middle) inside a plain one (a 192-unit square).
    Sprite* outerShape = Sprite::createWithSpriteFrameName("images/plist/img_test/white.png");
    // The outer square spans x 24 to 216 and y 104 to 296, the inner one x 96 to 144 and y 176 to
    // 224. White must appear between the two, which needs both masks to act at once. The white
    // layer reaches far beyond the outer square, so a lost outer clip would show at (260, 200).
    outerShape->setPosition(120, 200);
    outerShape->setScale(24);
    Sprite* innerShape = Sprite::createWithSpriteFrameName("images/plist/img_test/white.png");
    innerShape->setPosition(120, 200);
    innerShape->setScale(6);
    ClippingNode* outer = ClippingNode::create(outerShape);
    ClippingNode* inner = ClippingNode::create(innerShape);
    inner->setInverted(true);
    addLayer(inner, Color4B(255, 255, 255, 255), 0, 0, 720, 380);
    outer->addChild(inner);
    scene->addChild(outer);

    // A bitmap-font label "II" in magenta.
    dir.writePng("fonts/test.png", solid(4, 12, kWhite));
    dir.write("fonts/test.fnt",
              "common lineHeight=16 base=12 scaleW=4 scaleH=12 pages=1\npage id=0 file=\"test.png\"\n"
              "char id=73 x=0 y=0 width=4 height=12 xoffset=1 yoffset=2 xadvance=6 page=0\n");
    // The glyphs are 4 wide, start 1 in and advance by 6, so "II" spans 12 units with its middle
    // at 6. Scaled by 6 around x 150, they cover 120 to 144 and 156 to 180, which leaves the gap
    // that the middle probe looks into.
    Label* label = Label::createWithBMFont("fonts/test.fnt", "II");
    ASSERT_NE(label, nullptr);
    label->setPosition(150, 400);
    label->setScale(6);
    label->setColor(Color3B(255, 0, 255));
    scene->addChild(label);

    // Additive particles that stay where they are born: each adds 0.3 of red.
    dir.write("particles/glow.plist",
              "<plist><dict>"
              "<key>maxParticles</key><integer>30</integer>"
              "<key>duration</key><real>-1</real>"
              "<key>particleLifespan</key><real>10</real>"
              "<key>startParticleSize</key><real>48</real>"
              "<key>finishParticleSize</key><real>-1</real>"
              "<key>startColorRed</key><real>0.3</real>"
              "<key>startColorAlpha</key><real>1</real>"
              "<key>finishColorRed</key><real>0.3</real>"
              "<key>finishColorAlpha</key><real>1</real>"
              "<key>blendFuncSource</key><integer>1</integer>"
              "<key>blendFuncDestination</key><integer>1</integer>"
              "<key>textureFileName</key><string>images/plist/img_test/white.png</string>"
              "</dict></plist>");
    ParticleSystem* particles = ParticleSystem::create("particles/glow.plist");
    ASSERT_NE(particles, nullptr);
    particles->setPosition(550, 400);
    scene->addChild(particles);
    // Forty steps are two thirds of a second, far less than the 10-second lifespan, so particles
    // are born and none has expired when the frame is drawn.
    for (int i = 0; i < 40; ++i)
        Director::getInstance().step(kDt);
    // The expected red depends on how many particles exist, so the count is read after the last
    // step and before drawing. At least one is required, or the probe would compare black with
    // black.
    const int count = particles->getParticleCount();
    ASSERT_GE(count, 1);

    const Image image = drawFrame();
    struct Probe {
        const char* what;
        float x, y;
        uint32_t want;
    };
    // One particle adds 0.3 x 255, about 77. Two give 154, and from four on the sum is held at
    // 255, as the framebuffer does.
    const uint32_t particleRed = uint32_t(std::min(255, count * 77)) << 24 | 0xFF;
    const Probe probes[] = {
        {"plain sprite", 120, 1150, kRed},
        {"turned frame, left half", 344, 1150, kGreen},
        {"turned frame, right half", 376, 1150, kBlue},
        {"mirrored, left half", 344, 1000, kBlue},
        {"mirrored, right half", 376, 1000, kGreen},
        {"trimmed frame, its corner", 632, 1182, kYellow},
        {"trimmed frame, the trimmed-away part", 568, 1118, kBlack},
        {"blue at half opacity over red", 70, 1000, 0x800080FF},
        {"additive green over red", 640, 1000, kYellow},
        {"red beside the glow", 660, 1000, kRed},
        {"inside the clip", 150, 800, kGreen},
        {"clipped away beside it", 250, 700, kBlack},
        {"clipped away above it", 150, 870, kBlack},
        {"the same mask kept for the next clip", 150, 765, kYellow},
        {"the same mask drawn again after another", 150, 835, 0xFF00FFFF},
        {"hole of the inverted clip", 500, 800, kBlack},
        {"rim below the threshold keeps the veil", 430, 730, kBlue},
        {"veil outside the hole", 370, 670, kBlue},
        {"first glyph", 132, 400, 0xFF00FFFF},
        {"between the glyphs", 150, 400, kBlack},
        {"second glyph", 168, 400, 0xFF00FFFF},
        {"particles add up", 550, 400, particleRed},
        {"beside the particles", 610, 400, kBlack},
        {"nested: inside the outer clip, outside the inner hole", 60, 140, kWhite},
        {"nested: in the inner hole", 120, 200, kBlack},
        {"nested: outside the outer clip", 260, 200, kBlack},
        {"on the plate", 600, 550, kRed},
        {"the plate above what it clips", 600, 575, kWhite},
        {"clipped away beside the plate", 540, 550, kBlack},
        {"background", 700, 20, kBlack},
    };
    // A failed probe does not stop the loop, so one run names all the places that are wrong.
    for (const Probe& p : probes)
        EXPECT_TRUE(colorNear(at(image, p.x, p.y), p.want, 8)) << p.what;
}

TEST_F(OffscreenSceneTest, TrueTypeTextIsDrawnInItsColourOverItsShadow) {
    // U+2588, a full block: solid wherever the glyph is.
    Label* block = Label::createWithTTF("\u2588", kTestFont, 160);
    ASSERT_NE(block, nullptr);
    block->setPosition(360, 640);
    block->setColor(Color3B(0, 255, 0));
    block->enableShadow(Color4B(0, 0, 255, 255), Vec2(40, -40));
    scene->addChild(block);
    const Image image = drawFrame();
    EXPECT_TRUE(colorNear(at(image, 360, 640), kGreen, 8));
    // Where the block's lower-right corner was pushed by the shadow offset, only the shadow shows.
    const Rect box = block->getBoundingBox();
    // The shadow lies 40 to the right and 40 below the text, so a point 20 below the box's bottom
    // edge is clear of the green block and still inside the blue one.
    EXPECT_TRUE(colorNear(at(image, box.getMidX() + 30, box.getMinY() - 20), kBlue, 8));
}

TEST_F(OffscreenSceneTest, FiveHundredSpritesOfOneAtlasAreOneDrawCall) {
    // The frames all come from one sheet and include the turned and the trimmed one, since neither
    // should break a batch.
    const char* frames[] = {"red.png", "halves.png", "corner.png", "mask.png", "white.png"};
    // Rows of 25 fill x 20 to 692 and y 40 to 1180, which keeps all 500 sprite centres on the
    // screen.
    for (int i = 0; i < 500; ++i)
        addSprite(scene, frames[i % 5], float(20 + i % 25 * 28), float(40 + i / 25 * 60), 1);
    drawFrame();
    EXPECT_EQ(window->getRenderer().getFrameStats().quads, 500);
    EXPECT_EQ(window->getRenderer().getFrameStats().drawCalls, 1);
}

TEST_F(OffscreenSceneTest, ScreenshotIsTheWindowSizedPng) {
    addSprite(scene, "red.png", 360, 640, 8);
    drawFrame();
    const std::string path = dir.path() + "shot.png";
    ASSERT_TRUE(window->saveScreenshot(path));
    Image shot;
    ASSERT_TRUE(shot.initWithFile(path));
    // The picture has the window's own 400 x 800 pixels, not the 720 x 1280 of the design.
    EXPECT_EQ(shot.getWidth(), 400);
    EXPECT_EQ(shot.getHeight(), 800);
    EXPECT_TRUE(colorNear(at(shot, 360, 640), kRed));
    EXPECT_TRUE(colorNear(at(shot, 100, 100), kBlack));
    // The directories in this path do not exist, so the file cannot be written and the failure
    // must be reported through the return value.
    EXPECT_FALSE(window->saveScreenshot(dir.path() + "no/such/dir/shot.png"));
}

TEST_F(OffscreenSceneTest, MouseKeysAndQuitBecomeGameInput) {
    std::vector<Vec2> touches;
    std::vector<int> keys, pressed;
    auto* touch = EventListenerTouchOneByOne::create();
    // The comma expression records the point and then returns true, which claims the touch; the
    // moves and the end that follow are delivered to a listener that claimed it.
    touch->onTouchBegan = [&](Touch* t, Event*) { return touches.push_back(t->getLocation()), true; };
    touch->onTouchMoved = [&](Touch* t, Event*) { touches.push_back(t->getLocation()); };
    touch->onTouchEnded = [&](Touch* t, Event*) { touches.push_back(t->getLocation()); };
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](int code, Event*) { keys.push_back(code); };
    keyboard->onKeyPressed = [&](int code, Event*) { pressed.push_back(code); };
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touch, scene);
    dispatcher.addEventListenerWithSceneGraphPriority(keyboard, scene);

    // Motion and button data are different members of the SDL_Event union, so the coordinates must
    // go into the one that matches the type.
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        return e;
    };
    auto key = [](SDL_Keycode code, Uint32 type = SDL_KEYUP, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    };
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    auto finger = [](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    };
    // Window pixels (400 x 800, y down) or window fractions to design units (720 x 1280, y up).
    for (const SDL_Event& e :
         {mouse(SDL_MOUSEBUTTONDOWN, 200, 400), mouse(SDL_MOUSEMOTION, 100, 200),
          mouse(SDL_MOUSEBUTTONUP, 100, 200), mouse(SDL_MOUSEMOTION, 0, 0),
          finger(SDL_FINGERDOWN, 0.25f, 0.5f), finger(SDL_FINGERUP, 0.25f, 0.75f), key(SDLK_ESCAPE),
          key(SDLK_BACKSPACE), key(SDLK_AC_BACK), key(SDLK_a), key(SDLK_0), key(SDLK_9), key(SDLK_KP_0),
          key(SDLK_KP_1), key(SDLK_KP_9), key(SDLK_1, SDL_KEYDOWN), key(SDLK_1, SDL_KEYDOWN, 1),
          key(SDLK_ESCAPE, SDL_KEYDOWN), key(SDLK_a, SDL_KEYDOWN)})
        EXPECT_TRUE(window->handleEvent(e));
    // Window point (200, 400) becomes (200 x 720 / 400, 1280 - 400 x 1.6) = (360, 640), and the
    // finger at (0.25, 0.75) becomes (180, 320). Six pointer events give five touches, because the
    // motion after the button was released belongs to no touch.
    const Vec2 expected[] = {{360, 640}, {180, 960}, {180, 960}, {180, 640}, {180, 320}};
    // Fatal on a mismatch, because the loop below indexes expected by the number of touches
    // received.
    ASSERT_EQ(touches.size(), std::size(expected));
    for (size_t i = 0; i < touches.size(); ++i)
        EXPECT_LT(touches[i].distance(expected[i]), 0.01f) << "touch " << i;
    // Escape, Backspace and the Back key all arrive as KEY_BACK, and the letter gives nothing. SDL
    // places keypad 0 after keypad 9, while the main row has 0 before 1, so both ends of the
    // keypad are tried.
    EXPECT_EQ(keys, std::vector<int>({KEY_BACK, KEY_BACK, KEY_BACK, KEY_0, KEY_9, KEY_0, KEY_1, KEY_9}));
    // A key held down presses once.
    EXPECT_EQ(pressed, std::vector<int>({KEY_1, KEY_BACK}));

    // Minimising twice is one trip to the background.
    std::vector<bool> foreground;
    window->setForegroundListener([&](bool isForeground) { foreground.push_back(isForeground); });
    for (Uint8 change : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = change;
        window->handleEvent(e);
    }
    // The listener holds a reference to the local vector and the window outlives this test, so it
    // must be removed before the vector goes out of scope.
    window->setForegroundListener(nullptr);
    EXPECT_EQ(foreground, std::vector<bool>({false, true}));

    // Quit is the event for which handleEvent returns false here; the input events above returned
    // true even where they led to nothing.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(window->handleEvent(quit));
}

// A window resized to another shape keeps the shape it opened with (400 x 800), centred, with
// black bars; touches land where they are seen.
TEST_F(OffscreenSceneTest, AResizedWindowLetterboxesTheDesignArea) {
    struct Case {
        int width, height;
        Vec2 bar;    // a window point on a bar
        Vec2 green;  // one on the left half of the design area
        Vec2 black;  // one on its right half
        Vec2 centre; // the design area's centre, in window points
    };
    // In the 600 x 500 window the 1:2 area is 250 x 500, from x 175 to 425, so x 40 is on a bar
    // and 200 and 380 lie on either side of the centre at 300. In the 300 x 800 window it is 300 x
    // 600, from y 100 to 700.
    const Case cases[] = {
        {600, 500, {40, 250}, {200, 250}, {380, 250}, {300, 250}}, // wide: bars left and right
        {300, 800, {150, 40}, {100, 400}, {200, 400}, {150, 400}}, // tall: bars above and below
    };
    // Only the left half is painted. The right half is as black as the bars, so the green point
    // and the centre conversion are what show that the area sits in the right place.
    addLayer(scene, Color4B(0, 255, 0, 255), 0, 0, 360, 1280);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // The resize goes through SDL to the current GL context's window, and processEvents then
        // lets the engine take in the new size before anything is measured or drawn.
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), c.width, c.height);
        window->processEvents();
        const Size frame = Director::getInstance().getFrameSize();
        EXPECT_NEAR(frame.width / frame.height, 400.0f / 800.0f, 0.01f); // the shape it opened with
        const Image image = drawFrame();
        ASSERT_EQ(image.getWidth(), window->getPixelWidth());
        // Captured pixels per window point, which is 1 unless the display has a higher pixel
        // density. Both window points and image rows count downwards, so the lookup below needs no
        // flip, unlike at().
        const float px = float(image.getWidth()) / float(c.width);
        const auto pixel = [&](const Vec2& p) { return image.pixelAt(int(p.x * px), int(p.y * px)); };
        EXPECT_TRUE(colorNear(pixel(c.bar), kBlack));
        EXPECT_TRUE(colorNear(pixel(c.green), kGreen));
        EXPECT_TRUE(colorNear(pixel(c.black), kBlack));
        const Vec2 centre = window->convertWindowToDesign(c.centre.x, c.centre.y);
        // In the narrowest area one window point is 720 / 250 = 2.88 design units wide, so a
        // tolerance of 3 allows for rounding by one point.
        EXPECT_NEAR(centre.x, 360.0f, 3.0f);
        EXPECT_NEAR(centre.y, 640.0f, 3.0f);
    }
    // The window is shared by the suite and other tests count on 400 x 800, so the size is
    // restored and the event handled before this test ends.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 800);
    window->processEvents();
}

} // namespace
