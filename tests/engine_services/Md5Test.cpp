#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/services/Md5.h"

// The test suite of RFC 1321, bytes past a NUL, and the lengths around a block's padding edges.
TEST(Md5Test, KnownDigests) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
        {std::string(1000, 'x'), "398533d48111e9f664b1f64cb10c4b63"},
    };
    for (const auto& [input, digest] : cases)
        EXPECT_EQ(engine::Md5::hexDigest(input), digest) << input;
    // Several blocks that differ from one another, so each must be read from its own place.
    std::string varied;
    for (int i = 0; i < 300; ++i)
        varied += char((i * 7 + 3) % 256);
    EXPECT_EQ(engine::Md5::hexDigest(varied), "3ea74b65673e1390b90da3e462c02f9f");
}
