/*
 * Checks a parsed layout document against tables of node types, members and animated properties,
 * and gathers the problems as text instead of stopping at the first one. Checker walks the node
 * tree, testing values with matches() and wording failures with describe(), while it builds a
 * small TreeNode copy holding types, names and children. The timeline is checked after the tree,
 * because tracks name their targets by paths through that copy. Along the way the names of nested
 * layouts and particle files are collected into the same result. Adding a member or node type is
 * mostly a table change; adding a Kind means extending both switches.
 */
#include "LayoutSchema.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using rapidjson::Value;

// Each value needs a case in describe() and in matches(). One missing from matches() falls through
// to false, so every value of that kind would be refused.
enum class Kind {
    String,
    Bool,
    Int,
    Number,
    PositiveNumber,
    Vec2,
    Scale,
    Color3,
    Color4,
    Insets,
    Opacity,
    Percent,
    Picture,
    Choice,
    Children,
    LayoutFile,
    ParticleFile,
    BitmapFont,
    TrueTypeFont,
};

// A rule for one JSON member. Aggregate initialisation fills the fields by position, so reordering
// them would change the meaning of the tables below.
struct Member {
    const char* name;
    Kind kind;
    // Read only for a type's own members. The common "type" member is marked required too, but
    // node() tests for it by hand before any table is consulted.
    bool required = false;
    // Used by Kind::Choice alone: the accepted words, which member() also prints when a value is
    // refused.
    std::vector<std::string> choices = {};
};

// Table entries set the flags by position after the member list: Sprite's "true, true" means
// children and a frame track, while Button's "true, false, true" means children, no frame track,
// and a size needed with "scale9".
struct NodeType {
    std::vector<Member> members;
    bool hasChildren = true;
    bool frameTrack = false;     // a "frame" track may change its picture
    bool sizeWithScale9 = false; // nine-slicing needs an explicit size
};

// Accepted on every node type, except that "children" is refused where hasChildren is false.
// node() looks here before the type's own list, so an own member with one of these names would
// never be reached.
const std::vector<Member> kCommonMembers = {
    {"type", Kind::String, true},     {"name", Kind::String},       {"tag", Kind::Int},
    {"position", Kind::Vec2},         {"anchor", Kind::Vec2},       {"size", Kind::Vec2},
    {"scale", Kind::Scale},           {"rotation", Kind::Number},   {"opacity", Kind::Opacity},
    {"color", Kind::Color3},          {"visible", Kind::Bool},      {"zOrder", Kind::Int},
    {"customProperty", Kind::String}, {"children", Kind::Children},
};

// Members shared by several types. nodeTypes() copies them into its table, so they must be
// initialised before its first call.
const Member kFlipX = {"flipX", Kind::Bool};
const Member kFlipY = {"flipY", Kind::Bool};
const Member kScale9 = {"scale9", Kind::Insets};
const Member kEnabled = {"enabled", Kind::Bool};
const Member kText = {"text", Kind::String};
const Member kBlend = {"blend", Kind::Choice, false, {"normal", "additive"}};
const Member kHAlign = {"hAlign", Kind::Choice, false, {"left", "center", "right"}};

// Built once, on the first call, and shared afterwards. The keys are the exact, case-sensitive
// words accepted in a node's "type".
const std::map<std::string, NodeType>& nodeTypes() {
    static const std::map<std::string, NodeType> types = {
        {"Node", {}},
        {"Sprite", {{{"frame", Kind::Picture, true}, kBlend, kFlipX, kFlipY}, true, true}},
        {"Image",
         {{{"frame", Kind::Picture, true}, kBlend, kScale9, {"touchEnabled", Kind::Bool}, kFlipX, kFlipY},
          true,
          true,
          true}},
        {"Button",
         {{{"normal", Kind::Picture, true},
           {"pressed", Kind::Picture},
           {"disabled", Kind::Picture},
           kScale9,
           kEnabled},
          true,
          false,
          true}},
        {"CheckBox",
         {{{"background", Kind::Picture, true},
           {"backgroundSelected", Kind::Picture},
           {"cross", Kind::Picture, true},
           {"selected", Kind::Bool},
           kEnabled}}},
        {"Text",
         {{kText,
           {"font", Kind::TrueTypeFont},
           {"fontSize", Kind::PositiveNumber},
           {"textColor", Kind::Color3},
           kHAlign,
           {"vAlign", Kind::Choice, false, {"top", "center", "bottom"}},
           {"outlineColor", Kind::Color3},
           {"outlineSize", Kind::Number},
           {"shadowColor", Kind::Color4},
           {"shadowOffset", Kind::Vec2}}}},
        {"BitmapText", {{kText, {"font", Kind::BitmapFont, true}, kHAlign}}},
        {"LoadingBar",
         {{{"frame", Kind::Picture, true},
           {"percent", Kind::Percent},
           {"direction", Kind::Choice, false, {"leftToRight", "rightToLeft"}},
           kScale9},
          true,
          false,
          true}},
        {"ScrollView",
         {{{"innerSize", Kind::Vec2},
           {"direction", Kind::Choice, false, {"vertical"}},
           {"bounce", Kind::Bool},
           {"inertia", Kind::Bool},
           {"clip", Kind::Bool},
           {"backgroundColor", Kind::Color3},
           {"backgroundOpacity", Kind::Opacity}}}},
        {"Panel",
         {{{"backgroundColor", Kind::Color3},
           {"backgroundOpacity", Kind::Opacity},
           {"backgroundFrame", Kind::Picture},
           kScale9,
           {"clip", Kind::Bool},
           {"touchEnabled", Kind::Bool}}}},
        {"Particle",
         {{{"file", Kind::ParticleFile, true},
           {"positionType", Kind::Choice, false, {"free", "relative", "grouped"}},
           {"autoStart", Kind::Bool}},
          false}},
        {"Nested",
         {{{"file", Kind::LayoutFile, true},
           {"autoPlay", Kind::Bool},
           {"loop", Kind::Bool},
           {"animation", Kind::String}},
          false}},
    };
    return types;
}

// Types whose size is their whole content: a missing size would leave them empty.
bool needsSize(const std::string& type) {
    return type == "ScrollView" || type == "Panel";
}

// What a track may animate. pictureOnly limits a property to node types with frameTrack set, so
// Sprite and Image qualify, while LoadingBar does not, although it has a "frame" member.
struct Property {
    Kind kind;
    bool pictureOnly;
};

// The kinds match those of the same members on a node, so a key's value is written just like the
// static value. None of them is a file kind, so tracks never add to the collected file names.
const std::map<std::string, Property> kProperties = {
    {"position", {Kind::Vec2, false}},   {"scale", {Kind::Scale, false}},
    {"rotation", {Kind::Number, false}}, {"opacity", {Kind::Opacity, false}},
    {"color", {Kind::Color3, false}},    {"visible", {Kind::Bool, false}},
    {"frame", {Kind::Picture, true}},
};

// A set keeps its words sorted, so the message for a bad "ease" lists them alphabetically and not
// in the order written here.
const std::set<std::string> kEases = {
    "linear",    "constant", "sineIn",    "sineOut",    "sineInOut", "quadIn",      "quadOut",
    "quadInOut", "cubicIn",  "cubicOut",  "cubicInOut", "expoIn",    "expoOut",     "expoInOut",
    "backIn",    "backOut",  "backInOut", "bounceIn",   "bounceOut", "bounceInOut", "elasticOut",
};

// The strict comparison refuses a bare extension: ".csb" has 4 characters, and 4 > 4 is false,
// while "a.csb" passes with 5 > 4. It also keeps the subtraction from wrapping below zero.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The array test must come first, since RapidJSON asserts when Size() or Begin() is called on
// another type.
bool isNumberArray(const Value& v, rapidjson::SizeType n) {
    if (!v.IsArray() || v.Size() != n) return false;
    return std::all_of(v.Begin(), v.End(), [](const Value& e) { return e.IsNumber(); });
}

// IsInt() is false for a number written with a fraction, so [255, 0, 0] passes as a colour and
// [255.0, 0, 0] does not.
bool isByteArray(const Value& v, rapidjson::SizeType n) {
    if (!v.IsArray() || v.Size() != n) return false;
    return std::all_of(v.Begin(), v.End(),
                       [](const Value& e) { return e.IsInt() && e.GetInt() >= 0 && e.GetInt() <= 255; });
}

// What a value of the kind must look like, for the message when it does not.
const char* describe(Kind kind) {
    switch (kind) {
    case Kind::String:
        return "a string";
    case Kind::Bool:
        return "true or false";
    case Kind::Int:
        return "an integer";
    case Kind::Number:
        return "a number";
    case Kind::PositiveNumber:
        return "a number above 0";
    case Kind::Vec2:
        return "an array of 2 numbers";
    case Kind::Scale:
        return "a number or an array of 2 numbers";
    case Kind::Color3:
        return "an array of 3 integers 0..255";
    case Kind::Color4:
        return "an array of 4 integers 0..255";
    case Kind::Insets:
        return "an array of 4 numbers >= 0";
    case Kind::Opacity:
        return "an integer 0..255";
    case Kind::Percent:
        return "a number 0..100";
    case Kind::Picture:
        return "a non-empty picture name";
    case Kind::Choice:
        return "one of the listed words";
    case Kind::Children:
        return "an array of node objects";
    case Kind::LayoutFile:
        return "a \".csb\" file name";
    case Kind::ParticleFile:
        return "a \".plist\" file name";
    case Kind::BitmapFont:
        return "a \".fnt\" file name";
    case Kind::TrueTypeFont:
        return "\"\" or a \".ttf\" file name";
    }
    return "";
}

// Tests the value alone: files are not opened and pictures are not looked up. choices matters only
// for Kind::Choice; other callers may pass an empty list.
bool matches(Kind kind, const Value& v, const std::vector<std::string>& choices) {
    switch (kind) {
    case Kind::String:
        return v.IsString();
    case Kind::Bool:
        return v.IsBool();
    case Kind::Int:
        return v.IsInt();
    case Kind::Number:
        return v.IsNumber();
    case Kind::PositiveNumber:
        return v.IsNumber() && v.GetDouble() > 0;
    case Kind::Vec2:
        return isNumberArray(v, 2);
    case Kind::Scale:
        return v.IsNumber() || isNumberArray(v, 2);
    case Kind::Color3:
        return isByteArray(v, 3);
    case Kind::Color4:
        return isByteArray(v, 4);
    case Kind::Insets:
        // isNumberArray() has to run first, because GetDouble() asserts on an element that is not
        // a number.
        return isNumberArray(v, 4) &&
               std::all_of(v.Begin(), v.End(), [](const Value& e) { return e.GetDouble() >= 0; });
    // Opacity takes whole numbers only, while Percent below also accepts fractions: 12.5 is a
    // valid percent but not a valid opacity.
    case Kind::Opacity:
        return v.IsInt() && v.GetInt() >= 0 && v.GetInt() <= 255;
    case Kind::Percent:
        return v.IsNumber() && v.GetDouble() >= 0 && v.GetDouble() <= 100;
    case Kind::Picture:
        return v.IsString() && v.GetStringLength() > 0;
    case Kind::Choice:
        return v.IsString() && std::find(choices.begin(), choices.end(), v.GetString()) != choices.end();
    // Only the array itself is tested here. node() recurses into the elements and reports those
    // that are not node objects.
    case Kind::Children:
        return v.IsArray();
    case Kind::LayoutFile:
        return v.IsString() && endsWith(v.GetString(), ".csb");
    case Kind::ParticleFile:
        return v.IsString() && endsWith(v.GetString(), ".plist");
    case Kind::BitmapFont:
        return v.IsString() && endsWith(v.GetString(), ".fnt");
    case Kind::TrueTypeFont:
        return v.IsString() && (v.GetStringLength() == 0 || endsWith(v.GetString(), ".ttf"));
    }
    return false;
}

// The shape of the tree as far as tracks need it.
struct TreeNode {
    std::string type;
    std::string name;
    std::vector<TreeNode> children;
};

// One instance serves one document, as result keeps growing from call to call.
class Checker {
public:
    LayoutSchema::Result result;

    // A wrong format or version is reported without ending the check, so the remaining errors
    // still show up. Without a root there is nothing to walk, and the timeline is then left
    // unchecked too.
    void document(const Value& doc) {
        if (!doc.IsObject()) return error("document", "is not a JSON object");
        allowOnly(doc, "document", {"format", "version", "root", "timeline"});
        if (!doc.HasMember("format") || !doc["format"].IsString() ||
            std::string(doc["format"].GetString()) != "gleamseeker.layout")
            error("document", "\"format\" must be \"gleamseeker.layout\"");
        if (!doc.HasMember("version") || !doc["version"].IsInt() || doc["version"].GetInt() != 1)
            error("document", "\"version\" must be 1");
        if (!doc.HasMember("root")) return error("document", "has no \"root\" node");
        TreeNode root;
        // Must come before timeline(): it fills the TreeNode copy in which track paths are
        // resolved.
        node(doc["root"], "root", root);
        if (doc.HasMember("timeline")) timeline(doc["timeline"], root);
    }

private:
    // Returns void so that the void checks can write "return error(...)" to report and leave in
    // one statement.
    void error(const std::string& where, const std::string& what) {
        result.errors.push_back(where + ": " + what);
    }

    // Reports each member outside the list, so a misspelt optional member is an error and not
    // silently ignored.
    void allowOnly(const Value& obj, const std::string& where, std::initializer_list<const char*> names) {
        for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
            std::string key = it->name.GetString();
            if (std::none_of(names.begin(), names.end(), [&](const char* n) { return key == n; }))
                error(where, "unknown member \"" + key + "\"");
        }
    }

    // Also used for the "value" and "ease" of timeline keys, through Member objects made on the
    // spot in track().
    void member(const Member& m, const Value& v, const std::string& where) {
        if (!matches(m.kind, v, m.choices)) {
            std::string what = "\"" + std::string(m.name) + "\" must be " + describe(m.kind);
            if (m.kind == Kind::Choice) {
                what += " (";
                for (size_t i = 0; i < m.choices.size(); ++i)
                    what += (i ? ", " : "") + m.choices[i];
                what += ")";
            }
            return error(where, what);
        }
        // Reached only when the value matched, so the collected names have the right ending. They
        // are gathered even if the document has errors elsewhere.
        if (m.kind == Kind::LayoutFile) result.nestedFiles.insert(v.GetString());
        if (m.kind == Kind::ParticleFile) result.particleFiles.insert(v.GetString());
    }

    // Checks one node and its descendants, and copies type, name and children into out. where is
    // the label path for messages, such as "root/panel/#2" for an unnamed third child; it begins
    // with "root", unlike the paths tracks use.
    void node(const Value& v, const std::string& where, TreeNode& out) {
        if (!v.IsObject()) return error(where, "is not a node object");
        if (!v.HasMember("type") || !v["type"].IsString()) return error(where, "has no \"type\"");
        out.type = v["type"].GetString();
        if (v.HasMember("name") && v["name"].IsString()) out.name = v["name"].GetString();
        auto found = nodeTypes().find(out.type);
        // Without a known type there is no member list to check against, so the node's members and
        // children are skipped, and a track path leading below it finds no node.
        if (found == nodeTypes().end()) return error(where, "unknown node type \"" + out.type + "\"");
        const NodeType& type = found->second;

        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            std::string key = it->name.GetString();
            auto same = [&](const Member& m) { return key == m.name; };
            auto common = std::find_if(kCommonMembers.begin(), kCommonMembers.end(), same);
            auto own = std::find_if(type.members.begin(), type.members.end(), same);
            // On a type without children, "children" fails this test, is not in the type's own
            // list either, and so ends up as an unknown member.
            if (common != kCommonMembers.end() && (key != "children" || type.hasChildren))
                member(*common, it->value, where);
            else if (own != type.members.end())
                member(*own, it->value, where);
            else
                error(where, "unknown member \"" + key + "\" for a " + out.type);
        }
        // The loop above sees only members that are present, so missing ones need this second
        // pass.
        for (const Member& m : type.members)
            if (m.required && !v.HasMember(m.name))
                error(where, "a " + out.type + " needs \"" + m.name + "\"");
        // Panel and ScrollView need a size in any case; Image, Button and LoadingBar only together
        // with "scale9". Panel accepts "scale9" without setting sizeWithScale9, because
        // needsSize() already covers it.
        if ((needsSize(out.type) || (type.sizeWithScale9 && v.HasMember("scale9"))) && !v.HasMember("size"))
            error(where,
                  "a " + out.type + (needsSize(out.type) ? "" : " with \"scale9\"") + " needs \"size\"");

        if (!v.HasMember("children") || !v["children"].IsArray() || !type.hasChildren) return;
        const Value& children = v["children"];
        // Sized once before the recursion, so the references to out.children[i] stay valid while
        // the children fill themselves in. The indices match those of the JSON array.
        out.children.resize(children.Size());
        for (rapidjson::SizeType i = 0; i < children.Size(); ++i) {
            const Value& c = children[i];
            std::string label =
                c.IsObject() && c.HasMember("name") && c["name"].IsString() && c["name"].GetStringLength()
                    ? c["name"].GetString()
                    : "#" + std::to_string(i);
            node(c, where + "/" + label, out.children[i]);
        }
    }

    // The frame count of the timeline, or -1 when it is unusable.
    int duration(const Value& t) {
        if (!t.HasMember("duration") || !t["duration"].IsInt() || t["duration"].GetInt() < 0) {
            error("timeline", "\"duration\" must be an integer >= 0");
            return -1;
        }
        return t["duration"].GetInt();
    }

    // With last at -1, after an unusable duration, no frame is in range, so animations and keys
    // that carry frames are reported as well.
    bool frameInRange(const Value& v, int last) { return v.IsInt() && v.GetInt() >= 0 && v.GetInt() <= last; }

    void timeline(const Value& t, const TreeNode& root) {
        if (!t.IsObject()) return error("timeline", "is not an object");
        allowOnly(t, "timeline", {"duration", "speed", "animations", "tracks"});
        // Taken first because animations and tracks are both measured against it. It is required
        // even in a timeline that has neither.
        int last = duration(t);
        if (t.HasMember("speed") && !matches(Kind::PositiveNumber, t["speed"], {}))
            error("timeline", "\"speed\" must be a number above 0");
        if (t.HasMember("animations")) animations(t["animations"], last);
        if (!t.HasMember("tracks")) return;
        if (!t["tracks"].IsArray()) return error("timeline", "\"tracks\" must be an array");
        // Shared by all tracks of the timeline, so that track() can notice a repeated node and
        // property pair.
        std::set<std::string> seen;
        for (rapidjson::SizeType i = 0; i < t["tracks"].Size(); ++i)
            track(t["tracks"][i], i, last, root, seen);
    }

    // Names must be unique within the timeline. Ranges may overlap, as they are not compared with
    // each other.
    void animations(const Value& list, int last) {
        if (!list.IsArray()) return error("timeline", "\"animations\" must be an array");
        std::set<std::string> names;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            const Value& a = list[i];
            std::string where = "timeline/animations[" + std::to_string(i) + "]";
            if (!a.IsObject()) {
                error(where, "is not an object");
                continue;
            }
            allowOnly(a, where, {"name", "start", "end"});
            if (!a.HasMember("name") || !a["name"].IsString() || !a["name"].GetStringLength())
                error(where, "needs a non-empty \"name\"");
            else if (!names.insert(a["name"].GetString()).second)
                error(where, "animation \"" + std::string(a["name"].GetString()) + "\" is defined twice");
            // HasMember() guards each lookup, since operator[] asserts on a missing member. The
            // comparison further down reads both values only once both are known to be integers in
            // range.
            bool start = a.HasMember("start") && frameInRange(a["start"], last);
            bool end = a.HasMember("end") && frameInRange(a["end"], last);
            if (!start || !end)
                error(where, "\"start\" and \"end\" must be frames 0.." + std::to_string(last));
            else if (a["start"].GetInt() > a["end"].GetInt())
                error(where, "\"start\" is after \"end\"");
        }
    }

    // The node the path names, or null with an error saying which step failed.
    const TreeNode* resolve(const std::string& path, const TreeNode& root, const std::string& where) {
        if (path.empty()) {
            error(where, "\"node\" must name a node below the root (the root is never animated)");
            return nullptr;
        }
        const TreeNode* at = &root;
        std::stringstream steps(path);
        std::string step;
        while (std::getline(steps, step, '/')) {
            const TreeNode* next = nullptr;
            int count = 0;
            // Runs through all siblings without stopping at a match, because a second one makes
            // the path ambiguous. Siblings may share a name as long as no track path has to pass
            // through it.
            for (const TreeNode& c : at->children)
                if (c.name == step) next = &c, ++count;
            if (count != 1) {
                error(where, "\"" + path + "\": " + (count ? "more than one node" : "no node") + " named \"" +
                                 step + "\"");
                return nullptr;
            }
            at = next;
        }
        return at;
    }

    // The checks run from the node and property to the keys, as the property decides which kind
    // the key values must have. Failing to find either ends the track's check.
    void track(const Value& tr, rapidjson::SizeType index, int last, const TreeNode& root,
               std::set<std::string>& seen) {
        std::string where = "timeline/tracks[" + std::to_string(index) + "]";
        if (!tr.IsObject()) return error(where, "is not an object");
        allowOnly(tr, where, {"node", "property", "keys"});
        if (!tr.HasMember("node") || !tr["node"].IsString()) return error(where, "needs \"node\"");
        if (!tr.HasMember("property") || !tr["property"].IsString())
            return error(where, "needs \"property\"");
        std::string path = tr["node"].GetString();
        std::string property = tr["property"].GetString();
        where += " (" + path + " " + property + ")";
        auto prop = kProperties.find(property);
        if (prop == kProperties.end()) return error(where, "unknown property \"" + property + "\"");
        const TreeNode* target = resolve(path, root, where);
        if (!target) return;
        if (prop->second.pictureOnly && !nodeTypes().at(target->type).frameTrack)
            error(where, "a " + target->type + " has no picture to change");
        // The newline separates path and property within the key. A repeated track is reported,
        // but its keys are still checked.
        if (!seen.insert(path + "\n" + property).second)
            error(where, "a second track for the same node and property");
        if (!tr.HasMember("keys") || !tr["keys"].IsArray() || tr["keys"].Empty())
            return error(where, "needs at least one key");
        const Value& keys = tr["keys"];
        // Starts below 0 so that a first key at frame 0 counts as an increase.
        int previous = -1;
        // Wraps the property's kind as a Member, so that key values get the same test and wording
        // as node members.
        Member value{"value", prop->second.kind};
        Member ease{"ease", Kind::Choice, false, std::vector<std::string>(kEases.begin(), kEases.end())};
        for (rapidjson::SizeType k = 0; k < keys.Size(); ++k) {
            const Value& key = keys[k];
            std::string at = where + " key " + std::to_string(k);
            if (!key.IsObject()) {
                error(at, "is not an object");
                continue;
            }
            allowOnly(key, at, {"frame", "value", "ease"});
            // Only an accepted frame moves previous on. With 60 as the last frame, keys at 0, 99,
            // 20 give one error, since 20 is compared with 0; keys at 0, 10, 5, 8 give two, since
            // 5 and 8 are both compared with 10.
            if (!key.HasMember("frame") || !frameInRange(key["frame"], last))
                error(at, "\"frame\" must be a frame 0.." + std::to_string(last));
            else if (key["frame"].GetInt() <= previous)
                error(at, "frames must increase strictly");
            else
                previous = key["frame"].GetInt();
            if (!key.HasMember("value"))
                error(at, "needs \"value\"");
            else
                member(value, key["value"], at);
            // Optional: a key without "ease" is accepted, and no default is filled in here.
            if (key.HasMember("ease")) member(ease, key["ease"], at);
        }
    }
};

} // namespace

// Uses a fresh Checker for each call, so nothing carries over between documents. An empty errors
// list means the document passed; the document itself is only read.
LayoutSchema::Result LayoutSchema::validate(const rapidjson::Value& document) {
    Checker checker;
    checker.document(document);
    return checker.result;
}
