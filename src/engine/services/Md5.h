#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// MD5 digests (RFC 1321) as 32 lowercase hexadecimal digits. Used for naming cached downloads,
// not for anything that needs to resist tampering.
class Md5 {
public:
    static std::string hexDigest(const void* data, size_t size);
    static std::string hexDigest(std::string_view text) { return hexDigest(text.data(), text.size()); }
};

} // namespace engine
