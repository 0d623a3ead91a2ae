#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pro/List.h"

// One promotion entry: an archive to download and the folder it unpacks into.
struct BlockLink {
    // Where the promotion leads.
    std::string link;
    // The URL of the entry's archive.
    std::string imageUrl;
    // The folder, directly in the writable directory, that the archive unpacks into.
    std::string imageName;
    // The folder is there or its unpacking has started.
    bool ready = false;

    // Appends the entries of a promotion list (a JSON array of objects with the string members
    // "link", "imageUrl" and "imageName"); returns how many were added. A body that is not such
    // an array adds nothing; an element lacking a member, holding a non-string there, or naming a
    // folder that is not one plain name is logged and skipped.
    static int appendFromJson(const std::vector<uint8_t>& body, pro::List<BlockLink>& list);
};
