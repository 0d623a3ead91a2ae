#pragma once

#include "ParticleTextures.h"
#include "SourceExpander.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Reads the layout and particle sources of content/, checks all of them and, only when every file
// is sound, writes them into the asset tree. Every error names the source file it comes from.
class LayoutGenerator {
public:
    LayoutGenerator(std::string layoutDir, std::string particleDir);

    // Reads and checks every source; true when there is no error.
    bool load();
    // Writes every output below outDir; call only after load() succeeded.
    bool write(const std::string& outDir);

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<SourceExpander::Output>& layouts() const { return layouts_; }
    const std::vector<SourceExpander::Output>& particles() const { return particles_; }

private:
    struct Source {
        std::string label; // the source path as shown in messages
        SourceExpander::Output output;
    };

    void readSources(const std::string& dir, const std::string& extension, std::vector<Source>& into);
    void checkLayouts();
    void checkParticles();
    void checkNestingLoops();
    void error(const std::string& where, const std::string& what) { errors_.push_back(where + ": " + what); }

    std::string layoutDir_;
    std::string particleDir_;
    std::vector<std::string> errors_;
    std::vector<Source> layoutSources_;
    std::vector<Source> particleSources_;
    std::vector<SourceExpander::Output> layouts_;
    std::vector<SourceExpander::Output> particles_;
    std::vector<ParticleTextures::Texture> textures_;
    std::map<std::string, std::set<std::string>> nesting_; // layout -> the layouts it nests
};
