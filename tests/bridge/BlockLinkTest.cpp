/*
 * Feeds response bodies as raw bytes to BlockLink::appendFromJson and checks the number it returns
 * against what the list then holds. One test appends good entries behind one that is already
 * there; the other runs a table of bodies, each against a fresh list, most of which must add
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/BlockLink.h"
#include "engine_platform/LogCapture.h"

namespace {

// The vector ends with the text's last character and has no terminating NUL, so the parser has to
// go by the size.
std::vector<uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

const char* const kGood = R"({"link":"https://l/1","imageUrl":"http://h/a.zip","imageName":"PromoA"})";

} // namespace

TEST(BlockLinkTest, ReadsTheEntriesOfAListInOrder) {
    pro::List<BlockLink> list;
    list.add({"old", "http://h/old.zip", "Old", true});
    const std::string body = std::string("[") + kGood +
                             R"(,{"imageName":"PromoB","link":"","imageUrl":"http://h/b.zip","extra":7}])";
    // The result counts only what this call appended: 2, while the list then holds 3 because "Old"
    // keeps index 0. PromoB also shows that an unknown member is ignored and that an empty link,
    // unlike an empty imageName, is accepted.
    EXPECT_EQ(BlockLink::appendFromJson(bytes(body), list), 2);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list[0].imageName, "Old");
    EXPECT_EQ(list[1].link, "https://l/1");
    EXPECT_EQ(list[1].imageUrl, "http://h/a.zip");
    EXPECT_EQ(list[1].imageName, "PromoA");
    EXPECT_FALSE(list[1].ready);
    EXPECT_EQ(list[2].imageName, "PromoB");
    EXPECT_EQ(list[2].link, "");
}

TEST(BlockLinkTest, BodiesAndElementsThatAreNoEntriesAddNothing) {
    struct Case {
        std::string body;
        int added;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"not json", 0},
        {"[", 0},
        {"{}", 0},
        {"[]", 0},
        {"\"text\"", 0},
        {"[1, null, [], \"x\"]", 0},
        {R"([{"link":"l","imageUrl":"u"}])", 0},                         // a member missing
        {R"([{"link":5,"imageUrl":"u","imageName":"P"}])", 0},           // not a text
        {R"([{"link":"l","imageUrl":"u","imageName":""}])", 0},          // no folder name
        {R"([{"link":"l","imageUrl":"u","imageName":".."}])", 0},        // the parent folder
        {R"([{"link":"l","imageUrl":"u","imageName":"../up"}])", 0},     // leaves the folder
        {R"([{"link":"l","imageUrl":"u","imageName":"/etc"}])", 0},      // absolute
        {R"([{"link":"l","imageUrl":"u","imageName":"a\\b"}])", 0},      // a separator elsewhere
        {R"([{"link":"l","imageUrl":"u","imageName":"..\u0000x"}])", 0}, // a NUL hides ".."
        {R"([{"link":"l","imageUrl":"u","imageName":"P\u001fQ"}])", 0},  // a control character
        {R"([{"link":"l","imageUrl":"u","imageName":"P\u007f"}])", 0},   // delete
        {R"([{"link":"l","imageUrl":"u","imageName":"P"}, 3, {}])", 1},  // the good one stays
        {std::string(150000, '['), 0},                                   // nesting past any stack
        {"[" + std::string(100000, '[') + std::string(100000, ']') + "," + kGood + "]", 1},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters, since the nested bodies are 150000 characters and longer.
        SCOPED_TRACE(c.body.substr(0, 80));
        LogCapture log;
        pro::List<BlockLink> list;
        EXPECT_EQ(BlockLink::appendFromJson(bytes(c.body), list), c.added);
        EXPECT_EQ(list.count, c.added);
    }
}
