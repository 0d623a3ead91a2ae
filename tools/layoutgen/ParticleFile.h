#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

// One particle emitter: checks its settings against the keys of docs/formats.md and writes it as
// the XML property list the engine's particle system reads.
class ParticleFile {
public:
    // Problems of the settings, empty when they are usable.
    static std::vector<std::string> validate(const rapidjson::Value& settings);
    static std::string toPropertyList(const rapidjson::Value& settings);
};
