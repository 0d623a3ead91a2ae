/*
 * Turns folders of JSON sources into layout and particle files, and checks the whole set before
 * writing. load() expands the sources, reads the texture list and runs three checks, which also
 * fill the lists that write() puts out. Problems are collected in errors_ instead of ending the
 * run, so one run reports as many as it can. The checks have a fixed order: particles first,
 * because layouts refer to them, and nesting loops last, because they need the links the layout
 * check records.
 */
#include "LayoutGenerator.h"

#include "LayoutSchema.h"
#include "ParticleFile.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The file that lists the particle pictures rather than an emitter.
const char* kTextureList = "textures.json";

// Binary mode keeps the bytes as they are on every platform. False means the file could not be
// opened; text is then left alone.
bool readFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool writeFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, the stream below fails to
    // open and the result is false.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Keeps the slash, so a file name can be appended directly: "a/b.plist" gives "a/", and a name
// without a folder gives "".
std::string folderOf(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

std::string toJson(const rapidjson::Value& v) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return std::string(buffer.GetString()) + "\n";
}

} // namespace

LayoutGenerator::LayoutGenerator(std::string layoutDir, std::string particleDir)
    : layoutDir_(std::move(layoutDir)), particleDir_(std::move(particleDir)) {}

void LayoutGenerator::readSources(const std::string& dir, const std::string& extension,
                                  std::vector<Source>& into) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code overloads don't throw. A failing step ends the loop with ec set, and a folder
    // that is not there is reported the same way below.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json" &&
            it->path().filename() != kTextureList)
            files.push_back(it->path());
    if (ec) error(dir, "cannot read the folder (" + ec.message() + ")");
    std::sort(files.begin(), files.end()); // the same order on every machine

    for (const fs::path& file : files) {
        std::string label = file.string();
        std::string text;
        if (!readFile(file, text)) {
            error(label, "cannot be read");
            continue;
        }
        rapidjson::Document doc;
        doc.Parse(text.c_str());
        if (doc.HasParseError()) {
            error(label, std::string("is not valid JSON: ") +
                             rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                             std::to_string(doc.GetErrorOffset()));
            continue;
        }
        std::string defaultName =
            fs::path(file).lexically_relative(dir).replace_extension(extension).generic_string();
        auto expanded = SourceExpander::expand(doc, defaultName);
        for (const std::string& e : expanded.errors)
            error(label, e);
        // One source may yield several outputs, so the label names both the source file and the
        // output. Outputs are kept even when errors came with them.
        for (auto& out : expanded.outputs)
            into.push_back({label + " (" + out.name + ")", out});
    }
}

bool LayoutGenerator::load() {
    readSources(layoutDir_, ".csb", layoutSources_);
    readSources(particleDir_, ".plist", particleSources_);
    std::string text;
    // A texture list that cannot be read is no error in itself. textures_ then stays empty, and
    // each particle file that uses a bare picture name is reported by checkParticles().
    if (readFile(fs::path(particleDir_) / kTextureList, text)) {
        rapidjson::Document doc;
        doc.Parse(text.c_str());
        std::vector<std::string> problems;
        if (doc.HasParseError())
            problems.push_back("is not valid JSON");
        else
            textures_ = ParticleTextures::read(doc, problems);
        for (const std::string& p : problems)
            error((fs::path(particleDir_) / kTextureList).string(), p);
    }
    // checkParticles() fills particles_ for checkLayouts(), which fills nesting_ for
    // checkNestingLoops().
    checkParticles();
    checkLayouts();
    checkNestingLoops();
    return errors_.empty();
}

void LayoutGenerator::checkParticles() {
    std::set<std::string> textures;
    for (const auto& t : textures_)
        textures.insert(t.output);
    std::set<std::string> names;
    for (const Source& s : particleSources_) {
        // insert() tells whether the name was new, so the second and later sources of one output
        // are the ones reported.
        if (!names.insert(s.output.name).second) error(s.label, "a second source writes the same file");
        const rapidjson::Document& doc = *s.output.document;
        for (const std::string& e : ParticleFile::validate(doc))
            error(s.label, e);
        // A bare picture name is looked up beside the particle file: it must be one we paint.
        if (doc.IsObject() && doc.HasMember("textureFileName") && doc["textureFileName"].IsString()) {
            // For "fx/star.plist" the name "dot.png" must be listed as "fx/dot.png". Names that
            // contain a slash are not checked here.
            std::string tex = doc["textureFileName"].GetString();
            if (tex.find('/') == std::string::npos && !textures.count(folderOf(s.output.name) + tex))
                error(s.label, "texture \"" + tex + "\" is not among the painted particle textures");
        }
        // Added even when it has errors, so a layout that uses it isn't also told that no source
        // writes it.
        particles_.push_back(s.output);
    }
}

void LayoutGenerator::checkLayouts() {
    // All names are collected before any layout is checked, since a layout may nest one that sorts
    // after it.
    std::set<std::string> layoutNames, particleNames;
    for (const Source& s : layoutSources_)
        if (!layoutNames.insert(s.output.name).second) error(s.label, "a second source writes the same file");
    for (const auto& p : particles_)
        particleNames.insert(p.name);
    for (const Source& s : layoutSources_) {
        auto result = LayoutSchema::validate(*s.output.document);
        for (const std::string& e : result.errors)
            error(s.label, e);
        nesting_[s.output.name] = result.nestedFiles;
        for (const std::string& f : result.nestedFiles)
            if (!layoutNames.count(f)) error(s.label, "nests \"" + f + "\", which no source writes");
        for (const std::string& f : result.particleFiles)
            if (!particleNames.count(f))
                error(s.label, "uses the particle file \"" + f + "\", which no source writes");
        layouts_.push_back(s.output);
    }
}

// Walks the nesting links depth first. Meeting a layout that is still on the current path means a
// loop.
void LayoutGenerator::checkNestingLoops() {
    std::map<std::string, std::string> labels;
    for (const Source& s : layoutSources_)
        labels[s.output.name] = s.label;
    auto& edges = nesting_;
    std::map<std::string, int> state; // 0 new, 1 on the current path, 2 done
    std::function<bool(const std::string&)> visit = [&](const std::string& name) {
        // With a nesting b and b nesting a, the walk goes a, b, a and finds a still at 1. Both
        // keep state 1, so b isn't started again and the loop is reported once. A layout outside
        // the loop that leads into it and is started later is reported too.
        if (state[name] == 1) return true;
        if (state[name] == 2) return false;
        state[name] = 1;
        // Names without a source were reported by checkLayouts(). Skipping them also keeps edges[]
        // from adding entries for them.
        for (const std::string& next : edges[name])
            if (edges.count(next) && visit(next)) return true;
        state[name] = 2;
        return false;
    };
    for (const auto& [name, _] : edges)
        if (state[name] == 0 && visit(name)) error(labels[name], "nested layouts lead back into themselves");
}

bool LayoutGenerator::write(const std::string& outDir) {
    bool ok = true;
    // A failed write is noted and the rest still go out, so errors() lists each failure.
    auto put = [&](const std::string& name, const std::string& text) {
        if (!writeFile(fs::path(outDir) / name, text))
            ok = false, error(name, "cannot be written below " + outDir);
    };
    for (const auto& l : layouts_)
        put(l.name, toJson(*l.document));
    for (const auto& p : particles_)
        put(p.name, ParticleFile::toPropertyList(*p.document));
    // Textures are written by their own class straight to a path, so their folder is made here
    // rather than by writeFile.
    for (const auto& t : textures_) {
        std::error_code ec;
        fs::create_directories((fs::path(outDir) / t.output).parent_path(), ec);
        if (!ParticleTextures::write(t, (fs::path(outDir) / t.output).string()))
            ok = false, error(t.output, "cannot be written below " + outDir);
    }
    return ok;
}
