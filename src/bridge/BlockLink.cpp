#include "bridge/BlockLink.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace {

const char* const kKeys[] = {"link", "imageUrl", "imageName"};

// The folder name comes from the server and becomes a path in the writable directory: only one
// plain component may name it, so it can neither leave the directory nor name the directory itself.
// Control characters are refused too: a NUL would cut the name short where the system reads it.
bool isPlainName(const std::string& name) {
    const bool control = std::any_of(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    return !name.empty() && !control && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

bool readEntry(const rapidjson::Value& element, BlockLink& out) {
    if (!element.IsObject()) return false;
    std::string* fields[] = {&out.link, &out.imageUrl, &out.imageName};
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        auto member = element.FindMember(kKeys[i]);
        if (member == element.MemberEnd() || !member->value.IsString()) return false;
        fields[i]->assign(member->value.GetString(), member->value.GetStringLength());
    }
    return isPlainName(out.imageName);
}

} // namespace

int BlockLink::appendFromJson(const std::vector<uint8_t>& body, pro::List<BlockLink>& list) {
    rapidjson::Document document;
    // Iterative: the list comes from a server, and deeply nested brackets must not exhaust the stack.
    if (!body.empty())
        document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(body.data()),
                                                       body.size());
    if (body.empty() || document.HasParseError() || !document.IsArray()) {
        engine::log("promotion: the list is not a JSON array");
        return 0;
    }
    int added = 0;
    for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
        BlockLink entry;
        if (!readEntry(document[i], entry)) {
            engine::log(
                "promotion: list element %u skipped (needs the texts link, imageUrl and a plain imageName)",
                unsigned(i));
            continue;
        }
        list.add(entry);
        ++added;
    }
    return added;
}
