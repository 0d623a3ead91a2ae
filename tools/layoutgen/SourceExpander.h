#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

// Turns one authored source into the documents it stands for: the document itself, or one copy per
// entry of its "variants" with the variables substituted. "output" and "variants" are source-only
// members and are removed from what is written.
class SourceExpander {
public:
    struct Output {
        std::string name;                              // asset name, e.g. "effect/hori_0.csb"
        std::shared_ptr<rapidjson::Document> document; // the expanded document
    };
    struct Result {
        std::vector<Output> outputs;
        std::vector<std::string> errors;
    };

    // defaultName is used when the source names no "output" and has no variants.
    static Result expand(const rapidjson::Value& source, const std::string& defaultName);
};
