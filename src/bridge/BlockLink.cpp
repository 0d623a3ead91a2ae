#include "bridge/BlockLink.h"

#include <rapidjson/document.h>

#include "engine/platform/Log.h"

namespace {

const char* const kKeys[] = {"link", "imageUrl", "imageName"};

// The folder name comes from the server and becomes a path in the writable directory: only one
// plain component may name it, so it can neither leave the directory nor name the directory itself.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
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
    if (!body.empty()) document.Parse(reinterpret_cast<const char*>(body.data()), body.size());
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
