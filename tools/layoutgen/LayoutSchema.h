#pragma once

#include <rapidjson/document.h>

#include <set>
#include <string>
#include <vector>

// Checks one layout document against the rules of docs/formats.md. Reports every problem it finds,
// each with the place in the document, so one build run lists all mistakes of a file.
class LayoutSchema {
public:
    struct Result {
        std::vector<std::string> errors;
        std::set<std::string> nestedFiles;   // ".csb" names referenced by Nested nodes
        std::set<std::string> particleFiles; // ".plist" names referenced by Particle nodes
    };

    static Result validate(const rapidjson::Value& document);
};
