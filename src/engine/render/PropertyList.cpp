/*
 * Turns property-list XML into a tree of PropertyList values and answers lookups and conversions
 * on it. parse() lets pugixml build a document, takes the first element inside <plist> and hands
 * it to read(), which recurses through readDict() and readArray() and fills each child in place
 * inside its parent's _items. The first failure stops the whole recursion with its reason in
 * error, and parse() then empties the half-built tree.
 */
#include "engine/render/PropertyList.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace engine {

// Builds PropertyList values from pugixml nodes; a friend so the value class stays read-only.
// Containers nest a few levels in real files; the cap keeps a hostile file off the stack's end.
class PropertyListReader {
public:
    static constexpr int kMaxDepth = 64;

    static bool read(const pugi::xml_node& node, PropertyList& out, std::string& error, int depth = 0) {
        const char* tag = node.name();
        const bool container = !std::strcmp(tag, "dict") || !std::strcmp(tag, "array");
        // Only containers count towards the depth: the outermost is checked at 0 and the 64th at
        // 63, so the 65th is refused, while plain values inside the 64th still pass.
        if (container && depth == kMaxDepth)
            return fail(error, "containers nest deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!std::strcmp(tag, "dict")) return readDict(node, out, error, depth + 1);
        if (!std::strcmp(tag, "array")) return readArray(node, out, error, depth + 1);
        // All three keep their text as it stands: dates are not parsed and the base64 of <data> is
        // not decoded.
        if (!std::strcmp(tag, "string") || !std::strcmp(tag, "date") || !std::strcmp(tag, "data")) {
            out._type = PropertyList::Type::String;
            out._text = node.text().get();
            return true;
        }
        if (!std::strcmp(tag, "integer") || !std::strcmp(tag, "real")) {
            out._type = PropertyList::Type::Number;
            out._text = node.text().get();
            char* end = nullptr;
            // strtod stops at the first character it can't use, so "12px" gives 12; only text that
            // doesn't start with a number fails. The text stays in _text, so asString() works for
            // numbers too.
            out._number = std::strtod(out._text.c_str(), &end);
            if (end == out._text.c_str()) return fail(error, "not a number: <" + std::string(tag) + ">");
            return true;
        }
        if (!std::strcmp(tag, "true") || !std::strcmp(tag, "false")) {
            out._type = PropertyList::Type::Bool;
            // Sharing _number with the numeric types lets asNumber() and asBool() treat both
            // alike. _text stays empty.
            out._number = tag[0] == 't' ? 1.0 : 0.0;
            return true;
        }
        return fail(error, "unknown element <" + std::string(tag) + ">");
    }

private:
    static bool fail(std::string& error, const std::string& what) {
        error = what;
        return false;
    }

    static bool readDict(const pugi::xml_node& node, PropertyList& out, std::string& error, int depth) {
        out._type = PropertyList::Type::Dict;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0) return fail(error, "dictionary value without a <key>");
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element)
                value = value.next_sibling();
            if (!value) return fail(error, "key '" + std::string(child.text().get()) + "' has no value");
            // Key and value are added together, and only once the value element is found, so
            // _keys[i] always belongs to _items[i], which operator[] relies on. The reference to
            // back() holds during the recursion because that grows the child's own vectors, not
            // this one.
            out._keys.emplace_back(child.text().get());
            out._items.emplace_back();
            if (!read(value, out._items.back(), error, depth)) return false;
            // Skips the value just read; otherwise the loop would take it for the next key and
            // fail.
            child = value;
        }
        return true;
    }

    static bool readArray(const pugi::xml_node& node, PropertyList& out, std::string& error, int depth) {
        out._type = PropertyList::Type::Array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            out._items.emplace_back();
            if (!read(child, out._items.back(), error, depth)) return false;
        }
        return true;
    }
};

// Earlier content is dropped before anything is read, so every failure leaves a None value. error
// is written only on failure, so test the result, not the string.
bool PropertyList::parse(const std::string& xml, std::string& error) {
    *this = PropertyList();
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error =
            std::string("XML error at byte ") + std::to_string(result.offset) + ": " + result.description();
        return false;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        error = "no <plist> element";
        return false;
    }
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element)
        top = top.next_sibling();
    if (!top) {
        error = "empty <plist>";
        return false;
    }
    if (!PropertyListReader::read(top, *this, error)) {
        *this = PropertyList();
        return false;
    }
    return true;
}

const PropertyList& PropertyList::operator[](const std::string& key) const {
    static const PropertyList none;
    // The first of duplicate keys wins, though items() still holds both. An absent key gives the
    // static empty value, whose own lookups find nothing either.
    for (size_t i = 0; i < _keys.size(); ++i)
        if (_keys[i] == key) return _items[i];
    return none;
}

bool PropertyList::has(const std::string& key) const {
    // Works because read() gives each value it accepts a type other than None.
    return (*this)[key].getType() != Type::None;
}

double PropertyList::asNumber(double fallback) const {
    switch (_type) {
    case Type::Number:
    case Type::Bool:
        return _number;
    case Type::String: {
        char* end = nullptr;
        double v = std::strtod(_text.c_str(), &end);
        // An empty or non-numeric string leaves end at the start, which tells "no number" apart
        // from a real 0.
        return end == _text.c_str() ? fallback : v;
    }
    default:
        return fallback;
    }
}

bool PropertyList::asBool(bool fallback) const {
    if (_type == Type::Bool || _type == Type::Number) return _number != 0.0;
    // The match is exact: "yes" or "True" gives false, not the fallback.
    if (_type == Type::String) return _text == "true" || _text == "1" || _text == "YES";
    return fallback;
}

} // namespace engine
