/*
 * Turns a JSON layout file into a node tree and shared timeline data. load() parses the file,
 * checks its header, builds the tree through Builder and the type table, resolves the timeline's
 * tracks against that tree, and then keeps the document under its file name. The call that first
 * reads a file can hand out the tree built during the check; later ones rebuild from the kept
 * JSON. Bad input throws LayoutError, which is logged at the public entry points and answered with
 * an empty node or timeline. Nested layouts re-enter load(), sharing its cache and its list of
 * files being read.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/layout/LayoutNode.h"
#include "engine/layout/LayoutParticle.h"
#include "engine/layout/LayoutSprite.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TimelineData.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

using rapidjson::Value;

// What makes a file unusable; caught inside the reader and logged with the file's name.
struct LayoutError {
    std::string text;
};

// The text joins place and problem, as in "root/panel: is not a node object". Since this never
// returns, a function such as choice() can end with a call to it and needs no return value after
// it.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw LayoutError{where + ": " + what};
}

// The comparison of sizes is strict, so a bare extension does not count: "a.ttf" (5 characters
// against 4) passes, ".ttf" fails. It also keeps the subtraction of sizes from wrapping below
// zero.
bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// --- Values ---

std::optional<float> asNumber(const Value& v) {
    // The as... parsers return nullopt for a value of the wrong shape and leave the error to
    // Fields::read(), which knows the member's name and place.
    return v.IsNumber() ? std::optional<float>(v.GetFloat()) : std::nullopt;
}

std::optional<Vec2> asVec2(const Value& v) {
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) return std::nullopt;
    return Vec2(v[0].GetFloat(), v[1].GetFloat());
}

// One number scales both axes: 2 gives (2, 2), while [2, 0.5] gives different factors for x and y.
std::optional<Vec2> asScale(const Value& v) {
    if (v.IsNumber()) return Vec2(v.GetFloat(), v.GetFloat());
    return asVec2(v);
}

// The type test must come first, as GetInt() may be called only on a value that holds an int. A
// number written as 255.0 is a double to RapidJSON and is refused.
std::optional<int> asByte(const Value& v) {
    return v.IsInt() && v.GetInt() >= 0 && v.GetInt() <= 255 ? std::optional<int>(v.GetInt()) : std::nullopt;
}

// All or nothing: a wrong count or one bad element rejects the whole array, so [255, 0, 300]
// yields no color instead of a clamped one.
template <size_t N> std::optional<std::array<uint8_t, N>> asBytes(const Value& v) {
    if (!v.IsArray() || v.Size() != N) return std::nullopt;
    std::array<uint8_t, N> out{};
    for (rapidjson::SizeType i = 0; i < N; ++i) {
        std::optional<int> b = asByte(v[i]);
        if (!b) return std::nullopt;
        out[i] = uint8_t(*b);
    }
    return out;
}

// Refusing an empty name here lets Fields::picture() use the empty string for one meaning, that
// the member is absent.
std::optional<std::string> asPicture(const Value& v) {
    return v.IsString() && v.GetStringLength() > 0 ? std::optional<std::string>(v.GetString()) : std::nullopt;
}

// Typed access to the members of one object; a member of the wrong type fails the file.
class Fields {
public:
    // Keeps a reference to the object, so a Fields must not outlive the JSON document it reads
    // from. The where text is the place that its errors report.
    Fields(const Value& object, std::string where) : _object(object), _where(std::move(where)) {}

    const std::string& where() const { return _where; }
    bool has(const char* name) const { return _object.HasMember(name); }
    void require(const char* name, const std::string& type) const {
        if (!has(name)) fail(_where, "a " + type + " needs \"" + name + "\"");
    }

    // An absent member gives the fallback, which is not passed through parse. A member that is
    // present must parse, so a wrong type stops the whole file instead of quietly becoming the
    // default.
    template <typename T, typename Parse>
    T read(const char* name, T fallback, Parse parse, const char* expected) const {
        // The test has to precede the lookup below, because RapidJSON's operator[] requires the
        // member to exist.
        if (!has(name)) return fallback;
        auto value = parse(_object[name]);
        if (!value) fail(_where, std::string("\"") + name + "\" must be " + expected);
        return T(*value);
    }

    std::string string(const char* name, const std::string& fallback = "") const {
        return read<std::string>(
            name, fallback,
            [](const Value& v) {
                return v.IsString() ? std::optional<std::string>(v.GetString()) : std::nullopt;
            },
            "a string");
    }
    std::string picture(const char* name) const {
        return read<std::string>(name, "", asPicture, "a non-empty picture name");
    }
    bool boolean(const char* name, bool fallback) const {
        return read<bool>(
            name, fallback,
            [](const Value& v) { return v.IsBool() ? std::optional<bool>(v.GetBool()) : std::nullopt; },
            "true or false");
    }
    int integer(const char* name, int fallback) const {
        return read<int>(
            name, fallback,
            [](const Value& v) { return v.IsInt() ? std::optional<int>(v.GetInt()) : std::nullopt; },
            "an integer");
    }
    float number(const char* name, float fallback) const {
        return read<float>(name, fallback, asNumber, "a number");
    }
    float positive(const char* name, float fallback) const {
        return read<float>(
            name, fallback,
            [](const Value& v) {
                return v.IsNumber() && v.GetDouble() > 0 ? std::optional<float>(v.GetFloat()) : std::nullopt;
            },
            "a number above 0");
    }
    float percent(const char* name, float fallback) const {
        return read<float>(
            name, fallback,
            [](const Value& v) {
                return v.IsNumber() && v.GetDouble() >= 0 && v.GetDouble() <= 100
                           ? std::optional<float>(v.GetFloat())
                           : std::nullopt;
            },
            "a number 0..100");
    }
    Vec2 vec2(const char* name, Vec2 fallback) const {
        return read<Vec2>(name, fallback, asVec2, "an array of 2 numbers");
    }
    Vec2 scale(const char* name) const {
        return read<Vec2>(name, Vec2::ONE, asScale, "a number or an array of 2 numbers");
    }
    // Reads through int because asByte yields an int; the range is already checked there, so the
    // cast back to uint8_t loses nothing.
    uint8_t opacity(const char* name, uint8_t fallback) const {
        return uint8_t(read<int>(name, fallback, asByte, "an integer 0..255"));
    }
    // Optional instead of a fallback, so that a caller can tell an absent color from a given one:
    // applyCommon() then leaves the node's color alone, and makeText() picks its own default.
    std::optional<Color3B> color3(const char* name) const {
        if (!has(name)) return std::nullopt;
        auto c = read<std::array<uint8_t, 3>>(name, {}, asBytes<3>, "an array of 3 integers 0..255");
        return Color3B(c[0], c[1], c[2]);
    }
    std::optional<Color4B> color4(const char* name) const {
        if (!has(name)) return std::nullopt;
        auto c = read<std::array<uint8_t, 4>>(name, {}, asBytes<4>, "an array of 4 integers 0..255");
        return Color4B(c[0], c[1], c[2], c[3]);
    }
    std::optional<Insets> insets(const char* name) const {
        if (!has(name)) return std::nullopt;
        const Value& v = _object[name];
        bool ok = v.IsArray() && v.Size() == 4;
        // The loop carries ok in its condition, so elements are touched only if the value is an
        // array of four, and it stops at the first that is negative or not a number.
        for (rapidjson::SizeType i = 0; ok && i < 4; ++i)
            ok = v[i].IsNumber() && v[i].GetDouble() >= 0;
        if (!ok) fail(_where, std::string("\"") + name + "\" must be an array of 4 numbers >= 0");
        return Insets{v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat(), v[3].GetFloat()};
    }
    // The index of the word among words.
    int choice(const char* name, const std::vector<const char*>& words, int fallback) const {
        if (!has(name)) return fallback;
        const Value& v = _object[name];
        // A value that is not a string skips the loop and ends in the same error as an unknown
        // word. Callers cast the index straight to an enum in places, so there the order of the
        // words must match the enum's values.
        for (size_t i = 0; v.IsString() && i < words.size(); ++i)
            if (words[i] == std::string(v.GetString())) return int(i);
        std::string list;
        for (const char* w : words)
            list += (list.empty() ? "" : ", ") + std::string(w);
        fail(_where, std::string("\"") + name + "\" must be one of: " + list);
    }
    // The extension is checked only when the member is present; an absent one returns an empty
    // string, and kRequired decides whether absence is allowed. With allowEmpty an explicit "" is
    // accepted too, which makeText() uses for its font.
    std::string file(const char* name, const char* extension, bool allowEmpty = false) const {
        const std::string value = string(name);
        if (has(name) && !(allowEmpty && value.empty()) && !endsWith(value, extension))
            fail(_where, std::string("\"") + name + "\" must be a \"" + extension + "\" file name");
        return value;
    }

private:
    const Value& _object;
    std::string _where;
};

// --- Documents ---

struct Document {
    rapidjson::Document json;
    // Shared with the callers of getTimelineData() and the timelines made from it, hence const. It
    // is not null in a kept document: a file without "timeline" gets an empty TimelineData.
    std::shared_ptr<const TimelineData> timeline;
};

struct Cache {
    // The key is the name as the caller passed it, not the resolved path, so two spellings of one
    // file are read and kept separately.
    std::unordered_map<std::string, std::shared_ptr<Document>> documents;
    std::vector<std::string> reading; // files being read, for nesting loops
};

// One instance for the whole process, created on first use. Nothing here locks it, so the reader's
// calls must not overlap on several threads.
Cache& cache() {
    static Cache c;
    return c;
}

struct Loaded {
    std::shared_ptr<Document> document;
    RefPtr<Node> built; // the tree built while checking a new file (null for a kept one)
};

// Declared early because makeNested() calls it while load() itself reaches makeNested() through
// Builder. It returns the kept document or reads and checks a new one, and throws LayoutError if
// the file is unusable; a failed file is not kept, so the next request reads it again.
Loaded load(const std::string& file);

// --- Node types ---

class Builder;
using Factory = Node* (*)(const Fields&, Builder&);

// What the reader knows of one node type. The rows in nodeTypes() fill the fields by position, so
// reordering them changes the meaning of every row: the Image row's true, false, false, true says
// that it takes children, leaves "size" to applyCommon(), does not always need it, but needs it
// with "scale9".
struct NodeType {
    // The members this type accepts beyond kCommonMembers; checkMembers() refuses others, so a
    // factory that starts to read a new member must also list it here.
    std::vector<const char*> members;
    Factory make;
    // False for Particle and Nested, where checkMembers() then treats "children" as an unknown
    // member.
    bool children = true;
    bool ownsSize = false;       // reads "size" itself
    bool needsSize = false;      // "size" is required
    bool sliceNeedsSize = false; // "size" is required with "scale9"
};

const std::vector<const char*> kCommonMembers = {
    "type",     "name",    "tag",   "position", "anchor", "size",           "scale",
    "rotation", "opacity", "color", "visible",  "zOrder", "customProperty", "children"};

// The tree built from a root object; remembers nested roots, which the outer timeline cannot enter.
class Builder {
public:
    // checked: the document's members were checked when it was first read, so a rebuild of the
    // kept document need not check them again.
    explicit Builder(bool checked = false) : _checked(checked) {}
    Node* build(const Value& v, const std::string& where);
    bool isNested(const Node* node) const { return _nested.count(node) != 0; }
    void markNested(const Node* node) { _nested.insert(node); }

private:
    // Bare addresses that are compared but not followed. They mean something only while the tree
    // is alive, so load() holds the root in a RefPtr until the timeline has been read.
    std::unordered_set<const Node*> _nested;
    // The number of build() calls now in progress on this builder, not the depth of the finished
    // tree.
    int _depth = 0;
    bool _checked;
};

// Deeper trees are refused: a screen nests a dozen levels, and each level costs stack and time.
constexpr int kMaxNodeDepth = 100;

Node* makeNode(const Fields&, Builder&) {
    return LayoutNode::create();
}

BlendMode blendOf(const Fields& f) {
    return f.choice("blend", {"normal", "additive"}, 0) == 1 ? BlendMode::Additive : BlendMode::Normal;
}

Node* makeSprite(const Fields& f, Builder&) {
    LayoutSprite* sprite = LayoutSprite::create();
    sprite->setPicture(f.picture("frame"));
    sprite->setBlendMode(blendOf(f));
    sprite->setFlippedX(f.boolean("flipX", false));
    sprite->setFlippedY(f.boolean("flipY", false));
    return sprite;
}

Node* makeImage(const Fields& f, Builder&) {
    ImageView* image = ImageView::create();
    image->setSliceInsets(f.insets("scale9"));
    image->setPicture(f.picture("frame"));
    image->setBlendMode(blendOf(f));
    image->setTouchEnabled(f.boolean("touchEnabled", false));
    image->setFlippedX(f.boolean("flipX", false));
    image->setFlippedY(f.boolean("flipY", false));
    return image;
}

void setEnabledLook(Widget* widget, bool enabled) {
    // A control the file disables also looks disabled.
    widget->setEnabled(enabled);
    widget->setBright(enabled);
}

Node* makeButton(const Fields& f, Builder&) {
    Button* button = Button::create();
    button->setSliceInsets(f.insets("scale9"));
    button->setNormalPicture(f.picture("normal"));
    button->setPressedPicture(f.picture("pressed"));
    button->setDisabledPicture(f.picture("disabled"));
    setEnabledLook(button, f.boolean("enabled", true));
    return button;
}

Node* makeCheckBox(const Fields& f, Builder&) {
    CheckBox* box =
        CheckBox::create(f.picture("background"), f.picture("cross"), f.picture("backgroundSelected"));
    box->setSelected(f.boolean("selected", false));
    setEnabledLook(box, f.boolean("enabled", true));
    return box;
}

// The index is cast to TextHAlignment, so this order must follow that enum. The text factories
// pass 1 as the fallback, which is "center".
const std::vector<const char*> kHAlign = {"left", "center", "right"};

Node* makeText(const Fields& f, Builder&) {
    const Vec2 box = f.vec2("size", {});
    // "size" is the text's box here and goes into create(); the type's ownsSize flag keeps
    // applyCommon() from setting it a second time as the content size.
    Text* text = Text::create(f.string("text"), f.file("font", ".ttf", true), f.positive("fontSize", 24.0f),
                              Size(box.x, box.y), TextHAlignment(f.choice("hAlign", kHAlign, 1)));
    text->setTextColor(f.color3("textColor").value_or(Color3B::WHITE));
    text->setVerticalAlignment(Text::VAlignment(f.choice("vAlign", {"top", "center", "bottom"}, 1)));
    const float outline = f.number("outlineSize", 0.0f);
    // Without an outlineSize above 0 there is no outline, and outlineColor is not looked at.
    if (outline > 0.0f) text->setOutline(f.color3("outlineColor").value_or(Color3B::BLACK), outline);
    // The color switches the shadow on; a shadowOffset alone has no effect.
    if (auto shadow = f.color4("shadowColor")) text->setShadow(*shadow, f.vec2("shadowOffset", {}));
    return text;
}

Node* makeBitmapText(const Fields& f, Builder&) {
    return TextBMFont::create(f.string("text"), f.file("font", ".fnt"),
                              TextHAlignment(f.choice("hAlign", kHAlign, 1)));
}

Node* makeLoadingBar(const Fields& f, Builder&) {
    LoadingBar* bar = LoadingBar::create();
    bar->setSliceInsets(f.insets("scale9"));
    bar->setPicture(f.picture("frame"));
    bar->setPercent(f.percent("percent", 0.0f));
    bar->setDirection(f.choice("direction", {"leftToRight", "rightToLeft"}, 0) == 0
                          ? LoadingBar::Direction::LeftToRight
                          : LoadingBar::Direction::RightToLeft);
    return bar;
}

void fillBackground(Panel* panel, const Fields& f) {
    panel->setBackgroundColor(f.color3("backgroundColor"), f.opacity("backgroundOpacity", 255));
}

Node* makeScrollView(const Fields& f, Builder&) {
    const Vec2 size = f.vec2("size", {});
    ScrollView* view = ScrollView::create(Size(size.x, size.y));
    // Without "innerSize" the inner area is as large as the view: a size of [300, 400] gives an
    // inner size of 300 by 400.
    const Vec2 inner = f.vec2("innerSize", size);
    view->setInnerSize(Size(inner.x, inner.y));
    // Called for its check alone: the result is dropped, but any word other than "vertical" fails
    // the file.
    f.choice("direction", {"vertical"}, 0);
    view->setBounce(f.boolean("bounce", true));
    view->setInertia(f.boolean("inertia", true));
    view->setClipping(f.boolean("clip", true));
    fillBackground(view, f);
    return view;
}

Node* makePanel(const Fields& f, Builder&) {
    const Vec2 size = f.vec2("size", {});
    Panel* panel = Panel::create(Size(size.x, size.y));
    fillBackground(panel, f);
    panel->setBackgroundSliceInsets(f.insets("scale9"));
    panel->setBackgroundPicture(f.picture("backgroundFrame"));
    panel->setClipping(f.boolean("clip", false));
    panel->setTouchEnabled(f.boolean("touchEnabled", false));
    return panel;
}

Node* makeParticle(const Fields& f, Builder&) {
    // The three members are read before the particle system is created, so a wrong value in the
    // layout fails the file even when the particle file does not load and an empty node takes its
    // place.
    const std::string file = f.file("file", ".plist");
    const int positionType = f.choice("positionType", {"free", "relative", "grouped"}, 0);
    const bool autoStart = f.boolean("autoStart", true);
    LayoutParticle* particles = LayoutParticle::create(file);
    // The particle file logged why it did not load; an empty node keeps its place in the tree.
    if (!particles) return LayoutNode::create();
    particles->setPositionType(ParticleSystem::PositionType(positionType));
    if (!autoStart) particles->stopSystem();
    return particles;
}

// Loads the other layout through the shared cache and returns its root as the node itself, with no
// wrapper around it. The common members of the Nested entry are applied to that root afterwards by
// applyCommon(), over the values its own file gave it.
Node* makeNested(const Fields& f, Builder& builder) {
    const std::string file = f.file("file", ".csb");
    const bool autoPlay = f.boolean("autoPlay", true);
    const bool loop = f.boolean("loop", true);
    const std::string animation = f.string("animation");
    Loaded nested;
    try {
        nested = load(file);
    } catch (const LayoutError& e) {
        // Rethrown with this node's place in front, so an error several files deep names each
        // nesting step on the way, as in "root/icon: nested layout 'a.csb': no such file".
        fail(f.where(), "nested layout '" + file + "': " + e.text);
    }
    Builder inner;
    // A file read just now brings the tree built for its check, and that tree is used. If the same
    // file is nested a second time, load() returns the kept document without a tree, and a
    // separate builder makes a new one.
    Node* node = nested.built ? nested.built.get() : inner.build(nested.document->json["root"], "root");
    // Marked in the outer builder, because it is the outer file's tracks that must not reach below
    // this node.
    builder.markNested(node);
    if (autoPlay && nested.document->json.HasMember("timeline")) {
        Timeline* timeline = Timeline::create(nested.document->timeline);
        // Plays the whole timeline when no animation is named, and also when playAnimation()
        // returns false for the name.
        if (animation.empty() || !timeline->playAnimation(animation, loop)) timeline->playAll(loop);
        // Code finds the decoration's animation by the node's tag.
        timeline->setTag(f.integer("tag", node->getTag()));
        node->runAction(timeline);
    }
    return node;
}

const std::map<std::string, NodeType>& nodeTypes() {
    static const std::map<std::string, NodeType> types = {
        {"Node", {{}, makeNode}},
        {"Sprite", {{"frame", "blend", "flipX", "flipY"}, makeSprite}},
        {"Image",
         {{"frame", "blend", "scale9", "touchEnabled", "flipX", "flipY"},
          makeImage,
          true,
          false,
          false,
          true}},
        {"Button",
         {{"normal", "pressed", "disabled", "scale9", "enabled"}, makeButton, true, false, false, true}},
        {"CheckBox", {{"background", "backgroundSelected", "cross", "selected", "enabled"}, makeCheckBox}},
        {"Text",
         {{"text", "font", "fontSize", "textColor", "hAlign", "vAlign", "outlineColor", "outlineSize",
           "shadowColor", "shadowOffset"},
          makeText,
          true,
          true}},
        {"BitmapText", {{"text", "font", "hAlign"}, makeBitmapText}},
        {"LoadingBar",
         {{"frame", "percent", "direction", "scale9"}, makeLoadingBar, true, false, false, true}},
        {"ScrollView",
         {{"innerSize", "direction", "bounce", "inertia", "clip", "backgroundColor", "backgroundOpacity"},
          makeScrollView,
          true,
          false,
          true}},
        {"Panel",
         {{"backgroundColor", "backgroundOpacity", "backgroundFrame", "scale9", "clip", "touchEnabled"},
          makePanel,
          true,
          false,
          true}},
        {"Particle", {{"file", "positionType", "autoStart"}, makeParticle, false}},
        {"Nested", {{"file", "autoPlay", "loop", "animation"}, makeNested, false}},
    };
    return types;
}

// Members that a type requires, beyond those only its own factory reads.
const std::map<std::string, std::vector<const char*>> kRequired = {
    {"Sprite", {"frame"}},    {"Image", {"frame"}},
    {"Button", {"normal"}},   {"CheckBox", {"background", "cross"}},
    {"BitmapText", {"font"}}, {"LoadingBar", {"frame"}},
    {"Particle", {"file"}},   {"Nested", {"file"}},
};

// Refuses misspelled or misplaced members and reports missing ones before a factory runs. It looks
// at one node only; build() calls it again for each child.
void checkMembers(const Value& v, const std::string& typeName, const NodeType& type,
                  const std::string& where) {
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        const std::string key = it->name.GetString();
        auto same = [&](const char* m) { return key == m; };
        const bool common = std::any_of(kCommonMembers.begin(), kCommonMembers.end(), same) &&
                            (key != "children" || type.children);
        if (!common && std::none_of(type.members.begin(), type.members.end(), same))
            fail(where, "unknown member \"" + key + "\" for a " + typeName);
    }
    Fields f(v, where);
    if (auto req = kRequired.find(typeName); req != kRequired.end())
        for (const char* name : req->second)
            f.require(name, typeName);
    // Panel and ScrollView need a size in any case; Image, Button and LoadingBar need one once
    // "scale9" is given.
    if (type.needsSize || (type.sliceNeedsSize && f.has("scale9"))) f.require("size", typeName);
}

// Runs after the type's factory. Each setter is called only if its member is present, so an absent
// member leaves what the factory produced; for a Nested node that means the values set by the
// nested file.
void applyCommon(Node* node, const Fields& f, const NodeType& type) {
    if (f.has("name")) node->setName(f.string("name"));
    if (f.has("tag")) node->setTag(f.integer("tag", Node::INVALID_TAG));
    if (f.has("anchor")) node->setAnchorPoint(f.vec2("anchor", {}));
    if (f.has("size") && !type.ownsSize) {
        const Vec2 size = f.vec2("size", {});
        node->setContentSize(Size(size.x, size.y));
    }
    if (f.has("position")) node->setPosition(f.vec2("position", {}));
    if (f.has("scale")) {
        const Vec2 scale = f.scale("scale");
        node->setScale(scale.x, scale.y);
    }
    if (f.has("rotation")) node->setRotation(f.number("rotation", 0.0f));
    if (f.has("opacity")) node->setOpacity(f.opacity("opacity", 255));
    if (auto color = f.color3("color")) node->setColor(*color);
    if (f.has("visible")) node->setVisible(f.boolean("visible", true));
    if (f.has("customProperty"))
        if (auto* holder = dynamic_cast<CustomProperty*>(node))
            holder->setCustomProperty(f.string("customProperty"));
    // Only the type is checked here. The value is used by build() when it adds this node to its
    // parent, so on a root it has no effect.
    f.integer("zOrder", 0);
}

// Makes one node with its type's factory, applies the common members, then builds and adds the
// children in file order, calling itself for each. A failure anywhere below throws out of the
// whole build.
Node* Builder::build(const Value& v, const std::string& where) {
    // Tested before the count goes up: the root enters at 0 and the 100th level at 99, so a node
    // on the 101st level is refused.
    if (_depth == kMaxNodeDepth)
        fail(where, "nodes nest deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        // Lowering the count in a destructor covers each way out of build(), the early return for
        // childless nodes and exceptions included.
        ~Level() { --depth; }
    } level(_depth);
    if (!v.IsObject()) fail(where, "is not a node object");
    if (!v.HasMember("type") || !v["type"].IsString()) fail(where, "has no \"type\"");
    const std::string typeName = v["type"].GetString();
    auto found = nodeTypes().find(typeName);
    if (found == nodeTypes().end()) fail(where, "unknown node type \"" + typeName + "\"");
    const NodeType& type = found->second;
    // Skipped when a kept document is rebuilt, since it passed these checks on its first reading.
    // The type checks in Fields still run.
    if (!_checked) checkMembers(v, typeName, type, where);
    Fields f(v, where);
    RefPtr<Node> node = type.make(f, *this);
    applyCommon(node.get(), f, type);
    if (!v.HasMember("children")) return node.get();
    const Value& children = v["children"];
    if (!children.IsArray()) fail(where, "\"children\" must be an array of node objects");
    for (rapidjson::SizeType i = 0; i < children.Size(); ++i) {
        const Value& c = children[i];
        const bool named =
            c.IsObject() && c.HasMember("name") && c["name"].IsString() && c["name"].GetStringLength();
        // The place grows with the path: a child "icon" of the root gives "root/icon", and an
        // unnamed third child gives "root/#2". The name is tested by hand because the child has
        // not been checked yet.
        Node* child = build(c, where + "/" + (named ? c["name"].GetString() : "#" + std::to_string(i)));
        // Comes after build() on purpose: by now the child is known to be an object, which the
        // lookup of "zOrder" relies on.
        node->addChild(child, Fields(c, where).integer("zOrder", 0));
    }
    return node.get();
}

// --- Timelines ---

using Property = TimelineData::Property;

// Links a track's property name to its enum value. pictureOnly marks a property that needs a
// target with a picture, which readTrack() checks.
struct PropertyInfo {
    Property property;
    bool pictureOnly;
};

const std::map<std::string, PropertyInfo> kProperties = {
    {"position", {Property::Position, false}}, {"scale", {Property::Scale, false}},
    {"rotation", {Property::Rotation, false}}, {"opacity", {Property::Opacity, false}},
    {"color", {Property::Color, false}},       {"visible", {Property::Visible, false}},
    {"frame", {Property::Frame, true}},
};

// Besides refusing unknown members it proves that the value is an object, which callers rely on
// when they use HasMember() or build a Fields on it afterwards.
void allowOnly(const Value& v, const std::string& where, std::initializer_list<const char*> names) {
    if (!v.IsObject()) fail(where, "is not an object");
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it)
        if (std::none_of(names.begin(), names.end(),
                         [&](const char* n) { return it->name.GetString() == std::string(n); }))
            fail(where, "unknown member \"" + std::string(it->name.GetString()) + "\"");
}

// Both ends are allowed: with a duration of 60, frames 0 and 60 pass and 61 fails. An absent
// member fails as well, so there is no default frame.
int frameIn(const Fields& f, const char* name, int duration) {
    const int frame = f.integer(name, -1);
    if (!f.has(name) || frame < 0 || frame > duration)
        fail(f.where(), std::string("\"") + name + "\" must be a frame 0.." + std::to_string(duration));
    return frame;
}

// Numeric values are packed into the front of key.value: two floats for position and scale, one
// for rotation, opacity (0..255) and visible (1 or 0), three for color (0..255). A picture name
// goes to key.picture instead.
void readKeyValue(const Value& v, Property property, TimelineData::Key& key, const std::string& where) {
    Fields f(v, where);
    auto set = [&](std::initializer_list<float> values) {
        std::copy(values.begin(), values.end(), key.value.begin());
    };
    switch (property) {
    case Property::Position: {
        const Vec2 p = f.vec2("value", {});
        set({p.x, p.y});
        break;
    }
    case Property::Scale: {
        const Vec2 s = f.scale("value");
        set({s.x, s.y});
        break;
    }
    case Property::Rotation:
        set({f.number("value", 0.0f)});
        break;
    case Property::Opacity:
        set({float(f.opacity("value", 255))});
        break;
    case Property::Color: {
        // The optional is read without a test because readTrack() has already required "value",
        // and a present value that is no color throws inside color3().
        const Color3B c = *f.color3("value");
        set({float(c.r), float(c.g), float(c.b)});
        break;
    }
    case Property::Visible:
        set({f.boolean("value", true) ? 1.0f : 0.0f});
        break;
    case Property::Frame:
        key.picture = f.picture("value");
        break;
    }
}

std::vector<std::string> splitPath(const std::string& path, const std::string& where) {
    std::vector<std::string> names;
    size_t begin = 0;
    while (true) {
        const size_t slash = path.find('/', begin);
        // "panel/icon" gives "panel" up to the slash at 5, then "icon" from 6 to the end. An empty
        // path, a leading or trailing slash and a double slash all produce an empty name and fail
        // below.
        names.push_back(path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin));
        if (names.back().empty())
            fail(where, "\"node\" must be a path of names below the root (the root is never animated)");
        if (slash == std::string::npos) return names;
        begin = slash + 1;
    }
}

// The one node the path names in the tree just built, outside nested layouts.
Node* resolveTrackNode(Node* root, const std::vector<std::string>& path, const Builder& builder,
                       const std::string& where) {
    Node* at = root;
    for (const std::string& step : path) {
        // Tested before stepping down, not on arrival: a track may animate the nested layout's
        // root itself as the last name of its path, but may not go on to a node below it.
        if (at != root && builder.isNested(at))
            fail(where, "the timeline cannot animate nodes inside a nested layout");
        const auto& children = LayoutReader::getLayoutChildren(at);
        const auto count =
            std::count_if(children.begin(), children.end(), [&](Node* c) { return c->getName() == step; });
        // Exactly one match is needed. Names may repeat in a tree, but a track must not depend on
        // which of two equally named siblings comes first.
        if (count != 1)
            fail(where, std::string(count ? "more than one node" : "no node") + " named \"" + step + "\"");
        at = *std::find_if(children.begin(), children.end(), [&](Node* c) { return c->getName() == step; });
    }
    return at;
}

// Reads one track and checks it against the tree just built, so a kept timeline names nodes that
// existed there. The target is used for these checks alone; the track stores the path, since other
// trees are built from the same document.
TimelineData::Track readTrack(const Value& v, const std::string& where, int duration, Node* root,
                              const Builder& builder) {
    allowOnly(v, where, {"node", "property", "keys"});
    Fields f(v, where);
    f.require("node", "track");
    f.require("property", "track");
    TimelineData::Track track;
    const std::string path = f.string("node");
    const std::string name = f.string("property");
    const std::string at = where + " (" + path + " " + name + ")";
    auto property = kProperties.find(name);
    if (property == kProperties.end()) fail(at, "unknown property \"" + name + "\"");
    track.property = property->second.property;
    track.path = splitPath(path, at);
    Node* target = resolveTrackNode(root, track.path, builder, at);
    if (property->second.pictureOnly && !dynamic_cast<Sprite*>(target) && !dynamic_cast<ImageView*>(target))
        fail(at, "only a Sprite or an Image has a picture to change");
    if (!v.HasMember("keys") || !v["keys"].IsArray() || v["keys"].Empty()) fail(at, "needs at least one key");
    const Value& keys = v["keys"];
    for (rapidjson::SizeType k = 0; k < keys.Size(); ++k) {
        const std::string keyWhere = at + " key " + std::to_string(k);
        allowOnly(keys[k], keyWhere, {"frame", "value", "ease"});
        Fields kf(keys[k], keyWhere);
        TimelineData::Key key;
        key.frame = frameIn(kf, "frame", duration);
        // Equal frames fail too: keys at 0, 10, 10 are refused at the third. The kept track
        // therefore has its keys in order with no two on one frame.
        if (!track.keys.empty() && key.frame <= track.keys.back().frame)
            fail(keyWhere, "frames must increase strictly");
        kf.require("value", "key");
        readKeyValue(keys[k], track.property, key, keyWhere);
        const std::string ease = kf.string("ease", "linear");
        // An absent "ease" means linear; a name that find() does not know fails the file, so a
        // kept key has a curve to call.
        key.ease = Easing::find(ease);
        if (!key.ease) fail(keyWhere, "unknown ease \"" + ease + "\"");
        track.keys.push_back(std::move(key));
    }
    return track;
}

std::shared_ptr<const TimelineData> readTimeline(const Value& v, Node* root, const Builder& builder) {
    allowOnly(v, "timeline", {"duration", "speed", "animations", "tracks"});
    Fields f(v, "timeline");
    auto data = std::make_shared<TimelineData>();
    // The fallback of -1 makes an absent duration fail the same test as a negative one. It has to
    // be read before the animations and tracks, whose frames are checked against it.
    data->duration = f.integer("duration", -1);
    if (data->duration < 0) fail("timeline", "\"duration\" must be an integer >= 0");
    data->speed = f.positive("speed", 1.0f);
    if (v.HasMember("animations")) {
        if (!v["animations"].IsArray()) fail("timeline", "\"animations\" must be an array");
        for (rapidjson::SizeType i = 0; i < v["animations"].Size(); ++i) {
            const std::string where = "timeline/animations[" + std::to_string(i) + "]";
            const Value& a = v["animations"][i];
            allowOnly(a, where, {"name", "start", "end"});
            Fields af(a, where);
            TimelineData::Animation animation{af.string("name"), frameIn(af, "start", data->duration),
                                              frameIn(af, "end", data->duration)};
            if (animation.name.empty()) fail(where, "needs a non-empty \"name\"");
            // Looked up before the new animation is added, so a match can only be an earlier one
            // of the same name.
            if (data->findAnimation(animation.name))
                fail(where, "animation \"" + animation.name + "\" is defined twice");
            if (animation.start > animation.end) fail(where, "\"start\" is after \"end\"");
            data->animations.push_back(animation);
        }
    }
    if (!v.HasMember("tracks")) return data;
    if (!v["tracks"].IsArray()) fail("timeline", "\"tracks\" must be an array");
    // A path names exactly one node, so path and property together identify what a track drives.
    // Position and scale of one node may have a track each; two position tracks for it are
    // refused.
    std::set<std::pair<std::vector<std::string>, Property>> seen;
    for (rapidjson::SizeType i = 0; i < v["tracks"].Size(); ++i) {
        const std::string where = "timeline/tracks[" + std::to_string(i) + "]";
        TimelineData::Track track = readTrack(v["tracks"][i], where, data->duration, root, builder);
        if (!seen.insert({track.path, track.property}).second)
            fail(where, "a second track for the same node and property");
        data->tracks.push_back(std::move(track));
    }
    return data;
}

// --- Loading ---

Loaded load(const std::string& file) {
    Cache& c = cache();
    if (auto kept = c.documents.find(file); kept != c.documents.end()) return {kept->second, nullptr};
    // A file is kept only once it is fully read, so one that nests itself, directly or through
    // others, misses the lookup above and is caught here instead of recursing without end.
    if (std::find(c.reading.begin(), c.reading.end(), file) != c.reading.end())
        throw LayoutError{"nesting loops back to '" + file + "', which is being read"};
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(file);
    if (path.empty()) throw LayoutError{"no such file"};
    auto document = std::make_shared<Document>();
    rapidjson::Document& json = document->json;
    // Iterative: a file of deeply nested brackets must not exhaust the stack.
    json.Parse<rapidjson::kParseIterativeFlag>(files.getStringFromFile(path).c_str());
    if (json.HasParseError())
        throw LayoutError{std::string("not JSON: ") + rapidjson::GetParseError_En(json.GetParseError()) +
                          " (at byte " + std::to_string(json.GetErrorOffset()) + ")"};
    allowOnly(json, "document", {"format", "version", "root", "timeline"});
    if (!json.HasMember("format") || !json["format"].IsString() ||
        std::string(json["format"].GetString()) != "gleamseeker.layout")
        fail("document", "\"format\" must be \"gleamseeker.layout\"");
    if (!json.HasMember("version") || !json["version"].IsInt() || json["version"].GetInt() != 1)
        fail("document", "\"version\" must be 1");
    if (!json.HasMember("root")) fail("document", "has no \"root\" node");

    c.reading.push_back(file);
    struct Done {
        // Runs when load() throws as well, so a failed file does not stay listed and look like a
        // loop next time. Nested loads remove their own entry before they return, which leaves
        // this file last in the list.
        ~Done() { cache().reading.pop_back(); }
    } done;
    Builder builder;
    // The tree must exist before the timeline is read, because the tracks are resolved against it
    // and the builder knows which nodes are nested roots.
    RefPtr<Node> root = builder.build(json["root"], "root");
    document->timeline = json.HasMember("timeline") ? readTimeline(json["timeline"], root.get(), builder)
                                                    : std::make_shared<const TimelineData>();
    // Last, after all checks have passed: createNode() rebuilds a kept document without checking
    // its members again and depends on this order.
    c.documents[file] = document;
    return {document, root};
}

// A document, or null after logging why the file cannot be used.
std::shared_ptr<Document> loadLogged(const std::string& file, RefPtr<Node>* built) {
    try {
        Loaded loaded = load(file);
        // Null for a kept document. A caller that passes no pointer wants the data alone, and a
        // tree built for the check is let go.
        if (built) *built = loaded.built;
        return loaded.document;
    } catch (const LayoutError& e) {
        log("LayoutReader: error: '%s': %s", file.c_str(), e.text.c_str());
        return nullptr;
    }
}

} // namespace

// Uses the tree from the check if the file was read just now, and otherwise builds a new one from
// the kept JSON, so two calls do not share nodes. If the file cannot be used, the error is logged
// and the caller gets an empty LayoutNode instead of null.
Node* LayoutReader::createNode(const std::string& file) {
    RefPtr<Node> built;
    std::shared_ptr<Document> document = loadLogged(file, &built);
    if (!document) return LayoutNode::create();
    if (built) return built.get();
    try {
        Builder builder(true);
        return builder.build(document->json["root"], "root");
    } catch (const LayoutError& e) {
        // A kept document was checked when it was read; only a nested file replaced since can fail.
        log("LayoutReader: error: '%s': %s", file.c_str(), e.text.c_str());
        return LayoutNode::create();
    }
}

// A file not yet kept is read in full, tree included, since its tracks cannot be checked without
// one. A failure gives an empty TimelineData, not null.
std::shared_ptr<const TimelineData> LayoutReader::getTimelineData(const std::string& file) {
    std::shared_ptr<Document> document = loadLogged(file, nullptr);
    return document ? document->timeline : std::make_shared<const TimelineData>();
}

Timeline* LayoutReader::createTimeline(const std::string& file) {
    return Timeline::create(getTimelineData(file));
}

// Later requests read the files again. Timeline data that callers still hold stays valid through
// its shared pointer.
void LayoutReader::purgeCache() {
    cache().documents.clear();
}

// A node without room for custom text, or a null node, gives a static empty string, so the
// returned reference is valid in that case too.
const std::string& LayoutReader::getCustomProperty(const Node* node) {
    static const std::string none;
    const auto* holder = dynamic_cast<const CustomProperty*>(node);
    return holder ? holder->getCustomProperty() : none;
}

// A ScrollView's children are taken from its inner container. resolveTrackNode() and findByPath()
// both go through here, so a path does not name the container and means the same when it is
// checked and when it is looked up.
const std::vector<Node*>& LayoutReader::getLayoutChildren(const Node* node) {
    if (const auto* view = dynamic_cast<const ScrollView*>(node))
        return view->getInnerContainer()->getChildren();
    return node->getChildren();
}

// Follows the names down from the given node, one level per name; an empty path returns that node.
// Unlike resolveTrackNode() it reports a missing or ambiguous name by returning null, and it does
// not stop at nested layouts.
Node* LayoutReader::findByPath(Node* from, const std::vector<std::string>& path) {
    Node* at = from;
    for (const std::string& step : path) {
        // Covers a null start as well as a name that the previous step did not find.
        if (!at) return nullptr;
        Node* next = nullptr;
        for (Node* child : getLayoutChildren(at))
            if (child->getName() == step) {
                // A second child of the same name makes the path ambiguous, so the search gives up
                // instead of taking the first.
                if (next) return nullptr;
                next = child;
            }
        at = next;
    }
    return at;
}

} // namespace engine
