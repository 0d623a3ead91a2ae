/*
 * Parses a JSON file into one document and answers typed lookups by dotted key. The public lookups
 * reach their value through find, check its type and then copy it out, so callers hold nothing
 * that points into the document. A missing key or wrong type ends the process through fail, which
 * never returns. Call load first: until then the document is not an object and lookups stop as
 * missing keys.
 */
#include "ArtParams.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "imagegen: art parameters: %s\n", what.c_str());
    std::exit(1);
}

double channel(const rapidjson::Value& v) {
    return v.GetDouble() / 255.0;
}
} // namespace

bool ArtParams::load(const std::string& path) {
    std::ifstream in(path);
    // An unopenable file is left to the caller to handle, while text that opens but does not parse
    // ends the process.
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    doc_.Parse(ss.str().c_str());
    if (doc_.HasParseError() || !doc_.IsObject()) fail(path + " is not a JSON object");
    // "content/art/art.json" gives the folder "content/art"; a bare "art.json" has no slash and
    // gives ".".
    auto slash = path.find_last_of('/');
    folder_ = slash == std::string::npos ? "." : path.substr(0, slash);
    return true;
}

const rapidjson::Value& ArtParams::find(const std::string& key) const {
    const rapidjson::Value* v = &doc_;
    size_t start = 0;
    // For "candy.size" the first pass steps into "candy" and moves start to 6; the second finds no
    // further dot, steps into "size" and stops.
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!v->IsObject() || !v->HasMember(part.c_str())) fail("missing key " + key);
        v = &(*v)[part.c_str()];
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *v;
}

double ArtParams::num(const std::string& key) const {
    const auto& v = find(key);
    if (!v.IsNumber()) fail(key + " is not a number");
    return v.GetDouble();
}

std::string ArtParams::text(const std::string& key) const {
    const auto& v = find(key);
    if (!v.IsString()) fail(key + " is not a string");
    return v.GetString();
}

Rgb ArtParams::color(const std::string& key) const {
    const auto& v = find(key);
    if (!v.IsArray() || v.Size() != 3 || !v[0].IsNumber() || !v[1].IsNumber() || !v[2].IsNumber())
        fail(key + " is not a colour [r, g, b]");
    return {channel(v[0]), channel(v[1]), channel(v[2])};
}

std::vector<std::string> ArtParams::texts(const std::string& key) const {
    const auto& v = find(key);
    if (!v.IsArray()) fail(key + " is not a list");
    std::vector<std::string> out;
    for (const auto& e : v.GetArray()) {
        if (!e.IsString()) fail(key + " holds a non-string");
        out.emplace_back(e.GetString());
    }
    return out;
}

std::vector<int> ArtParams::integers(const std::string& key) const {
    const auto& v = find(key);
    if (!v.IsArray()) fail(key + " is not a list");
    std::vector<int> out;
    for (const auto& e : v.GetArray()) {
        // Stricter than num: 2.5 or a value too big for an int is refused, not rounded.
        if (!e.IsInt()) fail(key + " holds a non-integer");
        out.push_back(e.GetInt());
    }
    return out;
}

int ArtParams::indexIn(const std::string& key, const std::string& listKey) const {
    // The list is kept in a local because begin and end must come from the same vector; with
    // duplicates the first match wins.
    const std::vector<std::string> list = texts(listKey);
    const auto at = std::find(list.begin(), list.end(), text(key));
    if (at == list.end()) fail(key + " is not one of " + listKey);
    return static_cast<int>(at - list.begin());
}
