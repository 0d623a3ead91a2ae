/*
 * Gives the tests a view of an asset folder. The constructor walks the folder once and sorts its
 * property lists into sprite sheets and particle files by the keys they hold. Layouts are read on
 * demand: layout() parses and caches one, expand() turns its JSON into a Node tree and calls
 * layout() again for a nested one, and open_ tells both what is still being expanded.
 */
#include "AssetTree.h"

#include <pugixml.hpp>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The top-level dictionary of a property list.
pugi::xml_node topDict(const pugi::xml_document& doc) {
    return doc.child("plist").child("dict");
}

// A property list keeps a key and its value as neighbours, so the value is the element after the
// matching key. An absent key, or an empty dict, gives an empty node, which tests as false.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling();
    return {};
}

} // namespace

AssetTree::AssetTree(fs::path root) : root_(std::move(root)) {
    indexPropertyLists();
}

bool AssetTree::hasFile(const std::string& name) const {
    return !name.empty() && fs::is_regular_file(root_ / name);
}

void AssetTree::indexPropertyLists() {
    std::error_code ec;
    // With an error code, a root that cannot be opened ends the walk instead of throwing, and the
    // index stays empty.
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".plist") continue;
        pugi::xml_document doc;
        if (!doc.load_file(it->path().c_str())) continue;
        pugi::xml_node dict = topDict(doc);
        std::string name = it->path().lexically_relative(root_).generic_string();
        // A list with "frames" counts as a sheet even if it also has "maxParticles"; one with
        // neither is left out.
        if (pugi::xml_node frames = valueOf(dict, "frames")) {
            for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
                frames_.insert(k.text().get());
                sheetFrames_[name].insert(k.text().get());
            }
        } else if (valueOf(dict, "maxParticles")) {
            particleFiles_.push_back(name);
        }
    }
}

bool AssetTree::sheetHasFrame(const std::string& sheet, const std::string& frame) const {
    auto found = sheetFrames_.find(sheet);
    return found != sheetFrames_.end() && found->second.count(frame) > 0;
}

std::vector<std::string> AssetTree::layoutNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".csb")
            names.push_back(it->path().lexically_relative(root_).generic_string());
    return names;
}

// The map is empty when the file cannot be loaded. A value element without text, such as <true/>,
// is stored as an empty string.
std::map<std::string, std::string> AssetTree::particleSettings(const std::string& name) const {
    std::map<std::string, std::string> settings;
    pugi::xml_document doc;
    if (!doc.load_file((root_ / name).c_str())) return settings;
    pugi::xml_node dict = topDict(doc);
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        settings[k.text().get()] = k.next_sibling().text().get();
    return settings;
}

bool AssetTree::expand(const rapidjson::Value& json, Node& out, std::string& error) {
    if (!json.IsObject() || !json.HasMember("type") || !json["type"].IsString()) {
        error = "a node without a type";
        return false;
    }
    out.type = json["type"].GetString();
    out.json = &json;
    if (json.HasMember("name") && json["name"].IsString()) out.name = json["name"].GetString();
    if (out.type == "Nested") {
        std::string file = json["file"].GetString();
        // Checked before layout() is called, because a layout enters the cache only once it is
        // complete. If a nests b and b nests a, a is still in open_ when b is expanded; without
        // this check the two would call each other endlessly.
        if (open_.count(file)) {
            error = "nesting loops through " + file;
            return false;
        }
        std::string why;
        const Layout* inner = layout(file, &why);
        if (!inner) {
            error = "nested " + why;
            return false;
        }
        std::string name = out.name;
        // The inner root replaces the Nested node, type and children included, and its json points
        // into the inner document, which layouts_ keeps alive. The outer name is saved first
        // because the assignment overwrites it: "Target1" over a root called "item" gives
        // "Target1", while an unnamed node keeps "item".
        out = inner->root;
        out.name = name.empty() ? out.name : name;
        return true;
    }
    if (!json.HasMember("children")) return true;
    for (const auto& c : json["children"].GetArray()) {
        out.children.emplace_back();
        if (!expand(c, out.children.back(), error)) return false;
    }
    return true;
}

const AssetTree::Layout* AssetTree::layout(const std::string& name, std::string* error) {
    auto found = layouts_.find(name);
    if (found != layouts_.end()) return found->second.get();
    std::string why;
    std::ifstream in(root_ / name, std::ios::binary);
    if (!in) {
        if (error) *error = name + " is missing";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto doc = std::make_shared<rapidjson::Document>();
    doc->Parse(text.str().c_str());
    if (doc->HasParseError() || !doc->IsObject() || !doc->HasMember("root")) {
        if (error) *error = name + " is not a layout document";
        return nullptr;
    }
    auto result = std::make_unique<Layout>();
    result->document = doc;
    open_.insert(name);
    bool ok = expand((*doc)["root"], result->root, why);
    // Taken out on failure too, or a later request for the same layout would be reported as a
    // loop.
    open_.erase(name);
    if (!ok) {
        if (error) *error = name + ": " + why;
        return nullptr;
    }
    if (doc->HasMember("timeline") && (*doc)["timeline"].HasMember("animations"))
        for (const auto& a : (*doc)["timeline"]["animations"].GetArray())
            result->animations.insert(a["name"].GetString());
    // Only complete layouts are cached, so a failed one is read again on the next call. The
    // pointer stays valid as long as the tree, since entries are held by unique_ptr and not
    // removed.
    return (layouts_[name] = std::move(result)).get();
}
