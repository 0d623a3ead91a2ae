// Node trees from layout files: every node type and member, nesting, and the files that must fail.
#include "LayoutFixture.h"

#include "engine/layout/LayoutNode.h"
#include "engine/layout/LayoutSprite.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

using namespace engine;
using namespace render_test;

namespace {

// Adds to the scratch folder the assets the layouts name: a sheet with two pictures, a bitmap font
// and a particle file. The pictures differ in width, a.png 20 and b.png 8, so a test can tell from
// a node's content size which one it shows.
class LayoutReaderTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        writeSheet(dir, "images/plist/test", 64, 64,
                   {{"images/plist/test/a.png", solid(20, 10, 0xFF0000FF), 0, 0},
                    {"images/plist/test/b.png", solid(8, 8, 0x00FF00FF), 0, 16}});
        // The sheet has to be on disk before this call, and its frames in the cache before a
        // layout names them; a picture that is not found logs a warning, which would spoil the
        // tests that expect an empty log.
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/plist/test.plist");
        dir.writePng("fonts/f.png", solid(4, 12, 0xFFFFFFFF));
        // The font has a single glyph, id 49, the digit 1, with an advance of 6. Texts set in it
        // can use no other character.
        dir.write("fonts/f.fnt",
                  "common lineHeight=16 base=12 scaleW=4 scaleH=12 pages=1\npage id=0 file=\"f.png\"\n"
                  "char id=49 x=0 y=0 width=4 height=12 xoffset=0 yoffset=0 xadvance=6 page=0\n");
        dir.write("particles/p.plist", "<plist><dict><key>maxParticles</key><integer>5</integer>"
                                       "<key>textureFileName</key><string>images/plist/test/b.png</string>"
                                       "<key>particleLifespan</key><real>1</real></dict></plist>");
    }
    void TearDown() override {
        // The frame cache is a singleton, so frames left in it would still be found by later
        // tests.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        LayoutTest::TearDown();
    }
};

// Builds one document with ten children of different types and reads each member back through the
// engine's own getters. The casts check that the type word gave the right class, and the empty log
// at the end that no member was refused or picture missed.
TEST_F(LayoutReaderTest, EveryNodeTypeWithItsMembers) {
    writeLayout("dialog/all.csb",
                R"({"type": "Node", "name": "root", "size": [720, 1280], "customProperty": "promo:7",
      "children": [
        {"type": "Sprite", "name": "sprite", "frame": "images/plist/test/a.png", "position": [10, 20], "tag": 4,
         "scale": [2, 3], "rotation": 45, "opacity": 128, "color": [255, 0, 0], "visible": false, "flipX": true,
         "blend": "additive"},
        {"type": "Image", "name": "image", "frame": "images/plist/test/b.png", "scale9": [2, 2, 2, 2], "size": [40, 30],
         "touchEnabled": true, "anchor": [0, 1]},
        {"type": "Button", "name": "button", "normal": "images/plist/test/a.png", "pressed": "images/plist/test/b.png",
         "enabled": false, "zOrder": -1},
        {"type": "CheckBox", "name": "check", "background": "images/plist/test/a.png", "cross": "images/plist/test/b.png",
         "selected": true},
        {"type": "Text", "name": "text", "text": "Hello", "fontSize": 30, "textColor": [0, 255, 0], "outlineColor": [0, 0, 0],
         "outlineSize": 2, "shadowColor": [0, 0, 0, 90], "shadowOffset": [0, -3], "size": [300, 80], "hAlign": "left",
         "vAlign": "top"},
        {"type": "BitmapText", "name": "digits", "text": "11", "font": "fonts/f.fnt"},
        {"type": "LoadingBar", "name": "bar", "frame": "images/plist/test/a.png", "percent": 40, "direction": "rightToLeft"},
        {"type": "ScrollView", "name": "list", "size": [200, 100], "innerSize": [200, 500], "bounce": false,
         "children": [ {"type": "Node", "name": "row", "position": [0, 450]} ]},
        {"type": "Panel", "name": "panel", "size": [50, 60], "backgroundColor": [1, 2, 3], "clip": true,
         "touchEnabled": true, "children": [ {"type": "Node", "name": "inner"} ]},
        {"type": "Particle", "name": "sparks", "file": "particles/p.plist", "autoStart": false, "positionType": "relative"}
      ]})");
    // Must exist before the file is read, or lines logged while reading would be missed.
    LogCapture logs;
    Node* root = LayoutReader::createNode("dialog/all.csb");
    ASSERT_EQ(root->getChildrenCount(), 10u);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(LayoutReader::getCustomProperty(root), "promo:7");
    EXPECT_EQ(root->getContentSize().width, 720.0f);
    // A plain node has its anchor at the corner, while the sprite below, which gives no anchor
    // either, has it at its centre.
    EXPECT_EQ(root->getAnchorPoint(), Vec2::ZERO);

    auto* sprite = dynamic_cast<LayoutSprite*>(LayoutReader::findByPath(root, {"sprite"}));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTag(), 4);
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The width comes from the picture and is not multiplied by the scale of 2.
    EXPECT_EQ(sprite->getContentSize().width, 20.0f);
    EXPECT_EQ(sprite->getScaleX(), 2.0f);
    EXPECT_EQ(sprite->getScaleY(), 3.0f);
    EXPECT_EQ(sprite->getRotation(), 45.0f);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getColor(), Color3B(255, 0, 0));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getBlendMode(), BlendMode::Additive);

    auto* image = dynamic_cast<ImageView*>(LayoutReader::findByPath(root, {"image"}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize().width, 40.0f) << "a sliced picture takes the given size";
    EXPECT_TRUE(image->isTouchEnabled());
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0, 1));

    auto* button = dynamic_cast<Button*>(LayoutReader::findByPath(root, {"button"}));
    ASSERT_NE(button, nullptr);
    // The single member "enabled" turns off both states: the button takes no input and is not
    // shown bright.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isBright());
    EXPECT_EQ(root->getChildren().front(), button) << "z-order -1 draws first";

    auto* check = dynamic_cast<CheckBox*>(LayoutReader::findByPath(root, {"check"}));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isSelected());

    auto* text = dynamic_cast<Text*>(LayoutReader::findByPath(root, {"text"}));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_EQ(text->getTextColor(), Color3B(0, 255, 0));
    EXPECT_EQ(text->getContentSize().width, 300.0f) << "a text with a size is laid out in that box";

    auto* digits = dynamic_cast<TextBMFont*>(LayoutReader::findByPath(root, {"digits"}));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "11");
    // Two glyphs with an advance of 6 each.
    EXPECT_EQ(digits->getContentSize().width, 12.0f);

    auto* bar = dynamic_cast<LoadingBar*>(LayoutReader::findByPath(root, {"bar"}));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40.0f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RightToLeft);

    auto* list = dynamic_cast<ScrollView*>(LayoutReader::findByPath(root, {"list"}));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerSize().height, 500.0f);
    EXPECT_FALSE(list->hasBounce());
    // The view is 100 high and the content 500, so the offset that lines up their top edges is 100
    // - 500 = -400.
    EXPECT_EQ(list->getContentOffset().y, -400.0f) << "a list starts at the top of its content";
    Node* row = LayoutReader::findByPath(root, {"list", "row"});
    ASSERT_NE(row, nullptr);
    // Children of a scroll view hang under its inner container, but the path {"list", "row"} does
    // not mention that container.
    EXPECT_EQ(row->getParent(), list->getInnerContainer());

    auto* panel = dynamic_cast<Panel*>(LayoutReader::findByPath(root, {"panel"}));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isClipping());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getAnchorPoint(), Vec2::ZERO);
    EXPECT_NE(LayoutReader::findByPath(root, {"panel", "inner"}), nullptr);

    auto* sparks = dynamic_cast<ParticleSystem*>(LayoutReader::findByPath(root, {"sparks"}));
    ASSERT_NE(sparks, nullptr);
    EXPECT_FALSE(sparks->isActive());

    // front() is read just when the check fails, which is when there is a line to read.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

// Uses one item file twice. The first use sets a position and a tag, the second neither and turns
// autoPlay off, so between them they show what the outer layout overrides, what it leaves alone
// and when the nested timeline starts.
TEST_F(LayoutReaderTest, NestedLayoutsTakeTheOuterMembersAndRunTheirTimelineUnderTheTag) {
    writeLayout("dialog/part/item.csb",
                R"({"type": "Node", "name": "item", "position": [5, 5], "children": [
                     {"type": "Sprite", "name": "icon", "frame": "images/plist/test/b.png"}]})",
                R"({"duration": 10, "animations": [{"name": "pulse", "start": 0, "end": 10}],
                    "tracks": [{"node": "icon", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 200}]}]})");
    writeLayout("dialog/outer.csb", R"({"type": "Node", "children": [
        {"type": "Nested", "name": "one", "file": "dialog/part/item.csb", "position": [100, 200], "tag": 7},
        {"type": "Nested", "name": "two", "file": "dialog/part/item.csb", "autoPlay": false}]})");
    Node* root = LayoutReader::createNode("dialog/outer.csb");
    scene->addChild(root);
    Node* one = LayoutReader::findByPath(root, {"one"});
    Node* two = LayoutReader::findByPath(root, {"two"});
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->getPosition(), Vec2(100, 200));
    EXPECT_EQ(two->getPosition(), Vec2(5, 5)) << "members not given keep the nested root's";
    ASSERT_NE(LayoutReader::findByPath(one, {"icon"}), nullptr);
    // The nested timeline runs as an action on the nested root, under the tag the outer layout
    // gave that node. Code that wants to stop or find it needs that tag.
    auto* timeline = dynamic_cast<Timeline*>(one->getActionByTag(7));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(two->getNumberOfRunningActions(), 0u);
    step(5);
    // Opacity goes from 0 at frame 0 to 200 at frame 10, so the middle of the run is 100, give or
    // take the rounding of frame times.
    EXPECT_NEAR(LayoutReader::findByPath(one, {"icon"})->getOpacity(), 100, 4);
    // 255, not the first key's 0: a timeline that is not played leaves the nodes as the layout
    // built them.
    EXPECT_EQ(LayoutReader::findByPath(two, {"icon"})->getOpacity(), 255);
}

// The second call comes without a purge in between, so it can be served from the kept document. It
// must still build its own nodes, since a node can have just one parent and changes to one tree
// must not show in the other.
TEST_F(LayoutReaderTest, KeptDocumentsGiveFreshTreesEachTime) {
    writeLayout("a.csb", R"({"type": "Node", "children": [{"type": "Node", "name": "x"}]})");
    Node* first = LayoutReader::createNode("a.csb");
    Node* second = LayoutReader::createNode("a.csb");
    EXPECT_NE(first, second);
    EXPECT_NE(first->getChildByName("x"), second->getChildByName("x"));
    EXPECT_NE(second->getChildByName("x"), nullptr);
}

// A picture that cannot be found is treated apart from a faulty file: the node is still built and
// the log names the picture in a warning, where a faulty file gives an empty node.
TEST_F(LayoutReaderTest, MissingPictureIsAWarningNotABrokenFile) {
    writeLayout(
        "a.csb",
        R"({"type": "Node", "children": [{"type": "Sprite", "name": "s", "frame": "images/nothing.png"}]})");
    LogCapture logs;
    Node* root = LayoutReader::createNode("a.csb");
    EXPECT_NE(root->getChildByName("s"), nullptr);
    EXPECT_TRUE(logs.contains("warning"));
    EXPECT_TRUE(logs.contains("images/nothing.png"));
    EXPECT_FALSE(logs.contains("error"));
}

TEST_F(LayoutReaderTest, PicturesOfASheetLoadedAfterTheScreenShowUpOnceItIs) {
    // The splash screen is built before the game loads its sheets.
    writeSheet(dir, "images/plist/late", 64, 64,
               {{"images/plist/late/bar.png", solid(40, 10, 0xFFFFFFFF), 0, 0}});
    writeLayout("a.csb", R"({"type": "Node", "children": [
        {"type": "Sprite", "name": "s", "frame": "images/plist/late/bar.png"},
        {"type": "LoadingBar", "name": "bar", "frame": "images/plist/late/bar.png", "percent": 50},
        {"type": "Button", "name": "b", "normal": "images/plist/late/bar.png"}]})");
    // The late sheet is on disk by now but not in the frame cache, so the sprite starts without a
    // frame. The cache gets it further down, after the whole tree is built.
    Node* root = LayoutReader::createNode("a.csb");
    root->setPosition(Vec2(100.0f, 100.0f)); // on screen: nothing is culled
    scene->addChild(root);
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByName("s"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    // One the code gives a picture of its own keeps it.
    LayoutSprite* replaced = LayoutSprite::create();
    // The layout picture is named first and the frame set by code afterwards. That later call must
    // win for good: if the pending name stayed alive, the next draw would swap the 8-wide b.png
    // for the 40-wide bar.
    replaced->setPosition(Vec2(100.0f, 100.0f));
    replaced->setPicture("images/plist/late/bar.png");
    replaced->setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName("images/plist/test/b.png"));
    scene->addChild(replaced);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/plist/late.plist"));
    NullRenderer renderer;
    // The nodes look for their missing pictures again while being drawn, so the new sizes can be
    // read only after this call, not straight after the sheet is loaded.
    renderer.drawScene(scene);
    EXPECT_NE(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 40.0f);
    EXPECT_EQ(root->getChildByName("bar")->getContentSize().width, 40.0f);
    EXPECT_EQ(root->getChildByName("b")->getContentSize().width, 40.0f);
    EXPECT_EQ(replaced->getContentSize().width, 8.0f);
    // Counted on a second draw, when all the pictures were in place before it began: one quad each
    // for the sprite, the bar, the button and the replaced sprite.
    renderer.drawScene(scene);
    EXPECT_EQ(renderer.getFrameStats().quads, 4);
}

// Cuts one valid file short at every seventh character and expects each piece to give an empty
// node and a log line with the file's name. Cuts that fall inside the timeline leave the text of
// the root complete, yet the tree must be refused all the same, so no half-read file reaches the
// screen.
TEST_F(LayoutReaderTest, EveryCutOfAFileIsRefusedWithoutACrash) {
    writeLayout("whole.csb", R"({"type": "Node", "children": [
        {"type": "Button", "name": "b", "normal": "images/plist/test/a.png", "scale9": [1, 2, 3, 4], "size": [50, 20]},
        {"type": "ScrollView", "name": "list", "size": [200, 100], "children": [{"type": "Text", "text": "x"}]}]})",
                R"({"duration": 10, "animations": [{"name": "a", "start": 0, "end": 10}],
                    "tracks": [{"node": "b", "property": "position", "keys": [{"frame": 0, "value": [0, 0], "ease": "backOut"}]}]})");
    const std::string whole = FileUtils::getInstance().getStringFromFile("whole.csb");
    // Starts at 0, an empty file, and stops at least two characters short of the whole text.
    // Adding 1 on the left avoids size() - 1, which would wrap round for an empty string.
    for (size_t cut = 0; cut + 1 < whole.size(); cut += 7) {
        dir.write("cut.csb", whole.substr(0, cut));
        // The same name is written again on each turn, and without the purge the reader could
        // answer from the document it kept.
        LayoutReader::purgeCache();
        LogCapture logs;
        Node* node = LayoutReader::createNode("cut.csb");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getChildrenCount(), 0u) << "cut at " << cut;
        EXPECT_TRUE(logs.contains("'cut.csb'")) << "cut at " << cut;
    }
}

// One faulty file and the complaint it must cause.
struct BadFile {
    // Also becomes the test's name, so it must stay unique once spaces and signs have turned into
    // underscores.
    const char* what;
    const char* text; // the whole file; "" writes no file
    // A fragment that must occur in the log, not the full message.
    const char* reason;
};

// Derives from LayoutTest, not LayoutReaderTest, so no sheet, font or particle file is set up
// here. Names such as b.png in the table are there to satisfy or break a rule of the format, not
// to be drawn.
class BadLayoutTest : public LayoutTest, public ::testing::WithParamInterface<BadFile> {};

// Asks for both the node and the timeline of the faulty file. A fault in either part refuses the
// whole: the cases with a bad timeline have a good root, some with a child "x", and the node must
// still come back without children.
TEST_P(BadLayoutTest, IsLoggedWithItsNameAndGivesAnEmptyNodeAndTimeline) {
    const BadFile& bad = GetParam();
    writeLayout("dialog/part/ok.csb", R"({"type": "Node"})");
    // Closes the circle for the loop case: bad.csb nests loop.csb, which nests bad.csb again. The
    // other cases do not refer to it.
    writeLayout("dialog/loop.csb", R"({"type": "Nested", "file": "dialog/bad.csb"})");
    if (*bad.text) dir.write("dialog/bad.csb", bad.text);
    LogCapture logs;
    Node* node = LayoutReader::createNode("dialog/bad.csb");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    Timeline* timeline = LayoutReader::createTimeline("dialog/bad.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 0);
    // Stops here when nothing was logged, because the messages below read the first line.
    ASSERT_FALSE(logs.lines().empty());
    EXPECT_TRUE(logs.contains("'dialog/bad.csb'")) << logs.lines().front();
    EXPECT_TRUE(logs.contains(bad.reason)) << logs.lines().front();
}

// Joins string literals at compile time, so the table can hold plain const char pointers; the
// arguments must therefore be literals themselves. Commas inside a raw string do not split a macro
// argument. DOC puts the given root into a document with a valid header, so that the root is the
// only thing left to complain about.
#define DOC(root) R"({"format": "gleamseeker.layout", "version": 1, "root": )" root "}"
// The same with a timeline after the root, for faults in animations and tracks.
#define DOC_TL(root, tl)                                                                                     \
    R"({"format": "gleamseeker.layout", "version": 1, "root": )" root R"(, "timeline": )" tl "}"

// Runs from the file and its header through node members and nesting to timelines. Messages give
// the place as a path, with a child's name where it has one and its index where not: the nameless
// sprite inside "a" is root/a/#0. Limits include their end points, so with duration 10 an
// animation may end at frame 10 but not 11. Key frames must rise strictly, which is why 5 followed
// by 5 is refused. A new rule in the reader needs a row here with a fragment of its message.
const BadFile kBadFiles[] = {
    {"missing", "", "no such file"},
    {"not json", "{ \"format\": ", "not JSON"},
    {"not an object", "[1, 2]", "is not an object"},
    {"wrong format", R"({"format": "other", "version": 1, "root": {"type": "Node"}})", "\"format\""},
    {"wrong version", R"({"format": "gleamseeker.layout", "version": 2, "root": {"type": "Node"}})",
     "\"version\""},
    {"no root", R"({"format": "gleamseeker.layout", "version": 1})", "no \"root\""},
    {"unknown type", DOC(R"({"type": "Widget3D"})"), "unknown node type \"Widget3D\""},
    {"no type", DOC(R"({"name": "x"})"), "has no \"type\""},
    {"misspelt member", DOC(R"({"type": "Node", "postion": [1, 2]})"), "unknown member \"postion\""},
    {"member of another type", DOC(R"({"type": "Node", "frame": "x.png"})"), "unknown member \"frame\""},
    {"position of one number", DOC(R"({"type": "Node", "position": [1]})"),
     "\"position\" must be an array of 2 numbers"},
    {"opacity out of range", DOC(R"({"type": "Node", "opacity": 300})"),
     "\"opacity\" must be an integer 0..255"},
    {"tag not an integer", DOC(R"({"type": "Node", "tag": "7"})"), "\"tag\" must be an integer"},
    {"child not an object", DOC(R"({"type": "Node", "children": [3]})"), "root/#0: is not a node object"},
    {"bad deep child",
     DOC(R"({"type": "Node", "children": [{"type": "Node", "name": "a", "children": [{"type": "Sprite"}]}]})"),
     "root/a/#0: a Sprite needs \"frame\""},
    {"children on a nested node", DOC(R"({"type": "Nested", "file": "dialog/part/ok.csb", "children": []})"),
     "unknown member \"children\""},
    {"scale9 without size", DOC(R"({"type": "Button", "normal": "b.png", "scale9": [1, 1, 1, 1]})"),
     "needs \"size\""},
    {"scroll view without size", DOC(R"({"type": "ScrollView"})"), "needs \"size\""},
    {"unknown word", DOC(R"({"type": "LoadingBar", "frame": "b.png", "direction": "up"})"),
     "\"direction\" must be one of"},
    {"percent out of range", DOC(R"({"type": "LoadingBar", "frame": "b.png", "percent": 101})"),
     "\"percent\""},
    {"font not a ttf", DOC(R"({"type": "Text", "font": "a.fnt"})"), "\"font\" must be a \".ttf\" file name"},
    {"missing nested file", DOC(R"({"type": "Nested", "file": "dialog/none.csb"})"),
     "nested layout 'dialog/none.csb': no such file"},
    {"nesting loop", DOC(R"({"type": "Nested", "file": "dialog/loop.csb"})"),
     "loops back to 'dialog/bad.csb'"},
    {"negative duration", DOC_TL(R"({"type": "Node"})", R"({"duration": -1})"), "\"duration\""},
    {"animation past the end",
     DOC_TL(R"({"type": "Node"})",
            R"({"duration": 10, "animations": [{"name": "a", "start": 0, "end": 11}]})"),
     "\"end\" must be a frame 0..10"},
    {"animation twice",
     DOC_TL(
         R"({"type": "Node"})",
         R"({"duration": 10, "animations": [{"name": "a", "start": 0, "end": 1}, {"name": "a", "start": 2, "end": 3}]})"),
     "defined twice"},
    {"track to nothing",
     DOC_TL(
         R"({"type": "Node"})",
         R"({"duration": 10, "tracks": [{"node": "x", "property": "scale", "keys": [{"frame": 0, "value": 1}]}]})"),
     "no node named \"x\""},
    {"track to the root",
     DOC_TL(
         R"({"type": "Node"})",
         R"({"duration": 10, "tracks": [{"node": "", "property": "scale", "keys": [{"frame": 0, "value": 1}]}]})"),
     "the root is never animated"},
    {"track into a nested tree",
     DOC_TL(
         R"({"type": "Node", "children": [{"type": "Nested", "name": "n", "file": "dialog/part/ok.csb"}]})",
         R"({"duration": 10, "tracks": [{"node": "n/x", "property": "scale", "keys": [{"frame": 0, "value": 1}]}]})"),
     "inside a nested layout"},
    {"ambiguous path",
     DOC_TL(
         R"({"type": "Node", "children": [{"type": "Node", "name": "x"}, {"type": "Node", "name": "x"}]})",
         R"({"duration": 10, "tracks": [{"node": "x", "property": "scale", "keys": [{"frame": 0, "value": 1}]}]})"),
     "more than one node named \"x\""},
    {"frame track on a plain node",
     DOC_TL(
         R"({"type": "Node", "children": [{"type": "Node", "name": "x"}]})",
         R"({"duration": 10, "tracks": [{"node": "x", "property": "frame", "keys": [{"frame": 0, "value": "a.png"}]}]})"),
     "only a Sprite or an Image"},
    {"keys out of order",
     DOC_TL(
         R"({"type": "Node", "children": [{"type": "Node", "name": "x"}]})",
         R"({"duration": 10, "tracks": [{"node": "x", "property": "rotation", "keys": [{"frame": 5, "value": 1}, {"frame": 5, "value": 2}]}]})"),
     "frames must increase strictly"},
    {"unknown ease",
     DOC_TL(
         R"({"type": "Node", "children": [{"type": "Node", "name": "x"}]})",
         R"({"duration": 10, "tracks": [{"node": "x", "property": "rotation", "keys": [{"frame": 0, "value": 1, "ease": "wobble"}]}]})"),
     "unknown ease \"wobble\""},
    {"wrong key value",
     DOC_TL(
         R"({"type": "Node", "children": [{"type": "Node", "name": "x"}]})",
         R"({"duration": 10, "tracks": [{"node": "x", "property": "color", "keys": [{"frame": 0, "value": [1, 2]}]}]})"),
     "\"value\" must be an array of 3 integers"},
    {"two tracks of one property",
     DOC_TL(
         R"({"type": "Node", "children": [{"type": "Node", "name": "x"}]})",
         R"({"duration": 10, "tracks": [{"node": "x", "property": "scale", "keys": [{"frame": 0, "value": 1}]},
                                           {"node": "x", "property": "scale", "keys": [{"frame": 0, "value": 2}]}]})"),
     "a second track"},
    {"unknown property",
     DOC_TL(
         R"({"type": "Node", "children": [{"type": "Node", "name": "x"}]})",
         R"({"duration": 10, "tracks": [{"node": "x", "property": "skew", "keys": [{"frame": 0, "value": 1}]}]})"),
     "unknown property \"skew\""},
};

// GoogleTest accepts only letters, digits and underscores in these names, so "font not a ttf" runs
// as font_not_a_ttf.
INSTANTIATE_TEST_SUITE_P(Files, BadLayoutTest, ::testing::ValuesIn(kBadFiles), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

} // namespace

namespace {

// A node whose only child is a node, depth levels in all.
std::string nestedNodes(int depth) {
    // Writes depth - 1 openings, one innermost node and depth - 1 closings: for depth 3 that is
    // two nodes with a "children" array around a bare one, and for depth 1 the bare node alone.
    // Loops instead of recursion let the test make 20,000 levels without using up the stack
    // itself.
    std::string text;
    for (int i = 1; i < depth; ++i)
        text += R"({"type": "Node", "children": [)";
    text += R"({"type": "Node"})";
    for (int i = 1; i < depth; ++i)
        text += "]}";
    return text;
}

} // namespace

// Brackets nested far past any real screen must end in a logged refusal, not a blown stack or a
// builder spending seconds and gigabytes on the tree.
TEST_F(LayoutReaderTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // The four inputs stop at different stages. Open brackets never close, so parsing fails. The
    // balanced arrays are valid JSON and pass the parser, but the root is then no node object. The
    // last two are proper node trees that break the depth limit, one by far and one by a single
    // level.
    const struct {
        const char* what;
        std::string root;
        const char* reason;
    } cases[] = {
        {"400 KB of open brackets", std::string(400000, '['), "not JSON"},
        {"200,000 nested arrays", std::string(200000, '[') + std::string(200000, ']'),
         "is not a node object"},
        {"20,000 nested nodes", nestedNodes(20000), "nodes nest deeper than 100 levels"},
        {"101 nested nodes", nestedNodes(101), "nodes nest deeper than 100 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeLayout("deep.csb", c.root);
        // Each case reuses the name deep.csb, so the document kept from the case before has to go
        // first.
        LayoutReader::purgeCache();
        LogCapture logs;
        Node* node = LayoutReader::createNode("deep.csb");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getChildrenCount(), 0u);
        // The message may be built with an empty log here, hence the test before front().
        EXPECT_TRUE(logs.contains(c.reason)) << (logs.lines().empty() ? "" : logs.lines().front());
    }
    // The other side of the limit: 100 levels, counting the root as the first, must still load.
    // With the case of 101 above, this pins the limit to the exact level.
    writeLayout("deep.csb", nestedNodes(100));
    LayoutReader::purgeCache();
    Node* node = LayoutReader::createNode("deep.csb");
    // Takes 99 steps down from the root at level 1 and so arrives at the innermost node, level
    // 100. The check inside has to be an ASSERT, since front() on a node without children would be
    // undefined.
    for (int level = 1; level < 100; ++level) {
        ASSERT_EQ(node->getChildrenCount(), 1u) << "level " << level;
        node = node->getChildren().front();
    }
}
