/*
 * Hashes a byte range with OpenSSL's one-shot digest call, then spells each digest byte as two
 * lowercase hex digits, high nibble first.
 */
#include "engine/services/Md5.h"

#include <openssl/evp.h>

namespace engine {

std::string Md5::hexDigest(const void* data, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data, size, digest, &length, EVP_md5(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // A byte of 0x3f appends "3", then "f".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0f];
    }
    return hex;
}

} // namespace engine
