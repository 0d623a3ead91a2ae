// Checks the generated asset tree against the manifests of content/manifest/: every listed name is
// there, every layout holds the widgets and animations the game looks up, and every picture, font,
// nested layout and particle texture a file refers to exists.
#include "AssetTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Cuts blanks, tabs and carriage returns from both ends, so a line read from a file with CRLF
// endings compares the same as one without. A string of nothing else has no first kept character
// and comes back empty.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// One manifest line cut at " | ": the name, then the columns a manifest may add.
std::vector<std::string> columns(const std::string& line) {
    std::vector<std::string> out;
    size_t pos = 0;
    // The separator is the bar with a blank on each side, and a bar without them stays inside its
    // column. "a | b c | d" gives "a", "b c" and "d". An empty middle column needs two blanks
    // between the bars, since the first separator uses up the blank after it.
    for (size_t bar; (bar = line.find(" | ", pos)) != std::string::npos; pos = bar + 3)
        out.push_back(trim(line.substr(pos, bar - pos)));
    // The rest after the last separator is added even when nothing was cut, so the result holds at
    // least one column and line[0] can be read without a check.
    out.push_back(trim(line.substr(pos)));
    return out;
}

// One manifest file: its name without the directory, and its entries already cut into columns.
struct Manifest {
    std::string file;
    std::vector<std::vector<std::string>> lines;
};

std::vector<Manifest> readManifests() {
    std::vector<Manifest> manifests;
    fs::path dir = GS_MANIFEST_DIR;
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a directory that can't be opened gives an empty loop instead of an
    // exception; EveryListedNameIsInTheTree then reports that there is no manifest.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        Manifest m{f.filename().string(), {}};
        std::ifstream in(f);
        // Blank lines and lines whose first visible character is "#" are dropped here, so the
        // tests see entries only.
        for (std::string line; std::getline(in, line);)
            if (!trim(line).empty() && trim(line)[0] != '#') m.lines.push_back(columns(line));
        manifests.push_back(m);
    }
    return manifests;
}

// Splits at any run of white space; an empty column gives no words and therefore no checks.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The tree and the manifests are loaded once and shared by the tests of the suite through static
// members.
class AssetManifest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* assets = std::getenv("GS_TEST_ASSETS");
        // Without the variable the tree is built on an empty path. SetUp then fails fatally before
        // each test, which keeps gtest from running the test body.
        tree = new AssetTree(assets ? assets : "");
        manifests = readManifests();
    }
    static void TearDownTestSuite() { delete tree; }
    void SetUp() override {
        if (!std::getenv("GS_TEST_ASSETS"))
            GTEST_FAIL() << "GS_TEST_ASSETS (the generated asset tree) is not set";
    }

    // The result points into the shared vector, so it stays valid only while that vector is left
    // alone; null means no manifest has that file name.
    static const Manifest* manifest(const std::string& name) {
        for (const Manifest& m : manifests)
            if (m.file == name) return &m;
        return nullptr;
    }

    static AssetTree* tree;
    static std::vector<Manifest> manifests;
};

AssetTree* AssetManifest::tree = nullptr;
std::vector<Manifest> AssetManifest::manifests;

// pro::Util::getChildByName: a direct child first, then depth-first through the children in order.
const AssetTree::Node* childByName(const AssetTree::Node& node, const std::string& name) {
    // The direct children are all compared before any is entered. With children A (holding "ok")
    // and "ok", the second child wins over the one nested in A.
    for (const auto& c : node.children)
        if (c.name == name) return &c;
    for (const auto& c : node.children)
        if (const AssetTree::Node* found = childByName(c, name)) return found;
    return nullptr;
}

// A widget entry of layouts.txt: "[/]a/b[:Type]". A leading "/" asks for a direct child of the root;
// each further step is looked up below the one before, the way the screens look them up; "#N" is
// the N-th child.
std::string findWidget(const AssetTree::Node& root, const std::string& entry) {
    // Returns a description of the first problem, or an empty string when the widget is found and
    // its type fits.
    std::string path = entry, type;
    // The type is copied before the path is shortened: "a/b:Text" becomes path "a/b" and type
    // "Text".
    if (size_t colon = path.find(':'); colon != std::string::npos)
        type = path.substr(colon + 1), path.resize(colon);
    bool direct = !path.empty() && path[0] == '/';
    if (direct) path.erase(0, 1);
    const AssetTree::Node* at = &root;
    std::istringstream steps(path);
    bool first = true;
    // An empty path has no steps and leaves the search at the root, so ":Type" alone checks the
    // type of the root.
    for (std::string step; std::getline(steps, step, '/'); first = false) {
        const AssetTree::Node* next = nullptr;
        if (step.size() > 1 && step[0] == '#') { // "#N": the N-th child, for widgets found by place
            // The index counts from zero: "#0" is the first child, and an index equal to the
            // number of children finds nothing.
            size_t index = std::stoul(step.substr(1));
            next = index < at->children.size() ? &at->children[index] : nullptr;
        } else if (direct && first) {
            // Testing next keeps the first of several children with the same name, as childByName
            // does.
            for (const auto& c : at->children)
                if (c.name == step && !next) next = &c;
        } else {
            next = childByName(*at, step);
        }
        if (!next) return "no \"" + step + "\"" + (direct && first ? " among the root's children" : "");
        at = next;
    }
    if (!type.empty() && at->type != type) return "is a " + at->type + ", not a " + type;
    return "";
}

// A manifest entry may start with its kind ("file NAME", "sheet NAME", "frame NAME": a frame of the
// sheet named last); an entry without one is a file, or else a frame of any sheet.
std::string checkEntry(const AssetTree& tree, const std::string& entry, std::string& sheet) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    auto kindIs = [&](const char* kind) { return entry.rfind(std::string(kind) + " ", 0) == 0; };
    // Without a blank, find returns npos and adding 1 wraps to 0, so the name is then the whole
    // entry.
    std::string name = entry.substr(entry.find(' ') + 1);
    if (kindIs("sheet")) {
        // The sheet is remembered even if it is missing, so the frames listed after it are still
        // checked against the sheet they belong to.
        sheet = name;
        return tree.hasFile(name) ? "" : "sheet \"" + name + "\" is missing";
    }
    if (kindIs("file")) return tree.hasFile(name) ? "" : "file \"" + name + "\" is missing";
    if (kindIs("frame"))
        return tree.sheetHasFrame(sheet, name) ? "" : "frame \"" + name + "\" is not in " + sheet;
    // The whole entry is passed here, not the part after the blank, so a name containing blanks
    // works without a kind.
    return tree.hasPicture(entry)
               ? ""
               : "\"" + entry + "\" is neither a file of the tree nor a frame of its sheets";
}

TEST_F(AssetManifest, EveryListedNameIsInTheTree) {
    ASSERT_FALSE(manifests.empty()) << "no manifest in content/manifest";
    for (const Manifest& m : manifests) {
        std::cout << "checked " << m.file << ": " << m.lines.size() << " names\n";
        // Starts empty for each manifest, so a frame entry can't fall back on a sheet named in the
        // file before.
        std::string sheet;
        for (const auto& line : m.lines)
            EXPECT_EQ(checkEntry(*tree, line[0], sheet), "") << m.file;
    }
}

TEST_F(AssetManifest, LayoutsHoldTheirWidgetsAndAnimations) {
    const Manifest* m = manifest("layouts.txt");
    ASSERT_NE(m, nullptr) << "content/manifest/layouts.txt is missing";
    for (const auto& line : m->lines) {
        std::string why;
        const AssetTree::Layout* layout = tree->layout(line[0], &why);
        if (!layout) {
            ADD_FAILURE() << why;
            // Goes on with the next layout, so one run reports every layout that fails to load.
            continue;
        }
        // Both further columns are optional: widgets come second, animation names third.
        if (line.size() > 1)
            for (const std::string& widget : words(line[1])) {
                std::string problem = findWidget(layout->root, widget);
                EXPECT_EQ(problem, "") << line[0] << ": widget " << widget;
            }
        if (line.size() > 2) {
            for (const std::string& anim : words(line[2])) {
                EXPECT_TRUE(layout->animations.count(anim)) << line[0] << ": no animation \"" << anim << "\"";
            }
        }
    }
}

// Node members whose value names a picture, either a sheet frame or a file.
const char* const kPictureMembers[] = {
    "frame", "normal", "pressed", "disabled", "background", "backgroundSelected", "cross", "backgroundFrame"};

// Checks one node and then its children by recursion. Each node must have a "type", which is read
// without a test.
void checkReferences(AssetTree& tree, const std::string& layout, const rapidjson::Value& node) {
    for (const char* member : kPictureMembers) {
        if (node.HasMember(member)) {
            EXPECT_TRUE(tree.hasPicture(node[member].GetString()))
                << layout << ": picture \"" << node[member].GetString() << "\" is in no sheet and no file";
        }
    }
    std::string type = node["type"].GetString();
    bool fileMember = type == "Nested" || type == "Particle" || type == "BitmapText" || type == "Text";
    // Nested layouts and particles name their source under "file", the two text types under
    // "font".
    const char* key = type == "Nested" || type == "Particle" ? "file" : "font";
    // An empty name counts as no reference and is skipped.
    if (fileMember && node.HasMember(key) && node[key].GetStringLength()) {
        EXPECT_TRUE(tree.hasFile(node[key].GetString()))
            << layout << ": \"" << node[key].GetString() << "\" is missing";
    }
    if (node.HasMember("children"))
        for (const auto& c : node["children"].GetArray())
            checkReferences(tree, layout, c);
}

TEST_F(AssetManifest, LayoutsReferOnlyToExistingFiles) {
    std::vector<std::string> names = tree->layoutNames();
    ASSERT_FALSE(names.empty()) << "the tree holds no layout";
    for (const std::string& name : names) {
        std::string why;
        const AssetTree::Layout* layout = tree->layout(name, &why);
        if (!layout) {
            ADD_FAILURE() << why;
            continue;
        }
        const rapidjson::Document& doc = *layout->document;
        checkReferences(*tree, name, doc["root"]);
        if (!doc.HasMember("timeline") || !doc["timeline"].HasMember("tracks")) continue;
        for (const auto& track : doc["timeline"]["tracks"].GetArray()) {
            // Other tracks are skipped before their values are read, because GetString requires a
            // string value.
            if (std::string(track["property"].GetString()) != "frame") continue;
            for (const auto& key : track["keys"].GetArray()) {
                EXPECT_TRUE(tree->hasPicture(key["value"].GetString()))
                    << name << ": frame track picture \"" << key["value"].GetString() << "\" is missing";
            }
        }
    }
}

TEST_F(AssetManifest, ParticleTexturesExist) {
    ASSERT_FALSE(tree->particleFiles().empty()) << "the tree holds no particle file";
    for (const std::string& name : tree->particleFiles()) {
        std::string texture = tree->particleSettings(name)["textureFileName"];
        // The texture name is first taken relative to the particle file: "fx/a.plist" with "b.png"
        // gives "fx/b.png". A file at the top of the tree gets no leading slash.
        std::string beside = fs::path(name).parent_path().empty()
                                 ? texture
                                 : fs::path(name).parent_path().generic_string() + "/" + texture;
        // A sheet frame, a file beside the particle file or a file named from the top of the tree
        // will do.
        EXPECT_TRUE(tree->hasFrame(texture) || tree->hasFile(beside) || tree->hasFile(texture))
            << name << ": texture \"" << texture << "\" is missing";
    }
}

} // namespace
