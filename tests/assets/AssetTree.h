#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The generated asset tree as the manifest checks see it: its files, the frames of its sprite
// sheets, its particle files and its layouts with nested layouts expanded.
class AssetTree {
public:
    struct Node {
        std::string type;
        std::string name;
        const rapidjson::Value* json = nullptr; // the node object (the nested root's for Nested)
        std::vector<Node> children;
    };
    struct Layout {
        std::shared_ptr<rapidjson::Document> document;
        Node root;
        std::set<std::string> animations;
    };

    explicit AssetTree(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    bool hasFile(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return frames_.count(name) > 0; }
    bool sheetHasFrame(const std::string& sheet, const std::string& frame) const;
    // A picture reference of a layout: a sheet frame, else a file of the tree.
    bool hasPicture(const std::string& name) const { return hasFrame(name) || hasFile(name); }
    const std::vector<std::string>& particleFiles() const { return particleFiles_; }
    std::vector<std::string> layoutNames() const;
    // The parsed layout, or null (with the reason in error) when it is missing or not JSON.
    const Layout* layout(const std::string& name, std::string* error = nullptr);
    // The particle file's settings (key -> text value).
    std::map<std::string, std::string> particleSettings(const std::string& name) const;

private:
    void indexPropertyLists();
    bool expand(const rapidjson::Value& json, Node& out, std::string& error);

    std::filesystem::path root_;
    std::set<std::string> frames_;                             // of every sheet
    std::map<std::string, std::set<std::string>> sheetFrames_; // sheet name -> its frames
    std::vector<std::string> particleFiles_;
    std::map<std::string, std::unique_ptr<Layout>> layouts_;
    std::set<std::string> open_; // layouts being expanded, to catch nesting loops
};
