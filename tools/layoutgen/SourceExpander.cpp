/*
 * Turns one JSON source into a list of documents. expand makes a single output when there are no
 * variants, or gathers the variables of each entry and makes one output per valid entry.
 * instantiate copies the source, and Substitution replaces the ${name} marks in the copy. A
 * document with unknown variables is still returned beside its errors, so the outputs count only
 * when errors is empty. Vars points into the source, which must stay unchanged meanwhile.
 */
#include "SourceExpander.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <map>

namespace {

using rapidjson::Document;
using rapidjson::Value;
using Vars = std::map<std::string, const Value*>;

// A variable's value as it reads inside a longer string: strings as they are, other values as JSON.
std::string asText(const Value& v) {
    if (v.IsString()) return v.GetString();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return buffer.GetString();
}

// Keeps references only, so it must not outlive what it was given. The allocator has to be that of
// the document being changed, because new values are placed in it.
class Substitution {
public:
    Substitution(const Vars& vars, Document::AllocatorType& alloc, std::vector<std::string>& errors)
        : vars_(vars), alloc_(alloc), errors_(errors) {}

    // Changes string values in place at any depth and leaves member names alone. A value that was
    // put in is not searched again, so a mark inside a variable's own text stays as it is.
    void apply(Value& v) {
        if (v.IsObject()) {
            for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it)
                apply(it->value);
        } else if (v.IsArray()) {
            for (auto& e : v.GetArray())
                apply(e);
        } else if (v.IsString()) {
            replaceString(v);
        }
    }

private:
    const Value* lookup(const std::string& key) {
        auto it = vars_.find(key);
        if (it != vars_.end()) return it->second;
        errors_.push_back("unknown variable \"${" + key + "}\"");
        return nullptr;
    }

    void replaceString(Value& v) {
        std::string s = v.GetString();
        // A string that is one mark and nothing else takes the variable's value with its type:
        // "${size}" with size 40 becomes the number 40, not text. Requiring the first closing
        // brace at the end keeps "${a}${b}" out of this branch. An unknown variable leaves the
        // string unchanged.
        if (s.size() > 3 && s.rfind("${", 0) == 0 && s.find('}') == s.size() - 1) {
            if (const Value* whole = lookup(s.substr(2, s.size() - 3))) v.CopyFrom(*whole, alloc_);
            return;
        }
        std::string out;
        size_t pos = 0;
        // "img_${n}.png" with n = 3 gives "img_", then "3", and the tail ".png" is added after the
        // loop. A mark without a closing brace ends the search and stays in that tail; an unknown
        // variable adds nothing.
        for (size_t open; (open = s.find("${", pos)) != std::string::npos;) {
            size_t close = s.find('}', open);
            if (close == std::string::npos) break;
            out += s.substr(pos, open - pos);
            const Value* var = lookup(s.substr(open + 2, close - open - 2));
            out += var ? asText(*var) : "";
            pos = close + 1;
        }
        out += s.substr(pos);
        if (out != s) v.SetString(out.c_str(), static_cast<rapidjson::SizeType>(out.size()), alloc_);
    }

    const Vars& vars_;
    Document::AllocatorType& alloc_;
    std::vector<std::string>& errors_;
};

// A copy of the source without its source-only members, with the variables put in.
std::shared_ptr<Document> instantiate(const Value& source, const Vars& vars,
                                      std::vector<std::string>& errors) {
    auto doc = std::make_shared<Document>();
    doc->CopyFrom(source, doc->GetAllocator());
    // Removed before the substitution, so that marks inside the variants themselves are neither
    // replaced nor reported.
    doc->RemoveMember("output");
    doc->RemoveMember("variants");
    Substitution(vars, doc->GetAllocator(), errors).apply(*doc);
    return doc;
}

} // namespace

SourceExpander::Result SourceExpander::expand(const Value& source, const std::string& defaultName) {
    Result result;
    if (!source.IsObject()) {
        result.errors.push_back("the source is not a JSON object");
        return result;
    }
    if (!source.HasMember("variants")) {
        std::string name = defaultName;
        if (source.HasMember("output") && source["output"].IsString()) name = source["output"].GetString();
        // There are no variables here, so any complete mark in such a source is reported as
        // unknown.
        result.outputs.push_back({name, instantiate(source, {}, result.errors)});
        return result;
    }
    const Value& variants = source["variants"];
    if (!variants.IsArray() || variants.Empty()) {
        result.errors.push_back("\"variants\" must be a non-empty array");
        return result;
    }
    for (rapidjson::SizeType i = 0; i < variants.Size(); ++i) {
        const Value& v = variants[i];
        if (!v.IsObject() || !v.HasMember("output") || !v["output"].IsString()) {
            result.errors.push_back("variant " + std::to_string(i) + " needs a string \"output\"");
            continue;
        }
        Vars vars;
        if (v.HasMember("vars") && v["vars"].IsObject())
            for (auto it = v["vars"].MemberBegin(); it != v["vars"].MemberEnd(); ++it)
                vars[it->name.GetString()] = &it->value;
        // Each variant gets its own list, so its errors can be prefixed with its output name.
        std::vector<std::string> errors;
        auto doc = instantiate(source, vars, errors);
        for (const std::string& e : errors)
            result.errors.push_back(std::string(v["output"].GetString()) + ": " + e);
        result.outputs.push_back({v["output"].GetString(), doc});
    }
    return result;
}
