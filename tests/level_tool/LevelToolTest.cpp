/*
 * Drives the level tool through run(args), as its command line would, and judges it by the exit
 * code, the text on its two output streams and the files it leaves. The conversion tests work in a
 * round: level text goes to a Tiled map, the map may be parsed and edited as JSON, and it then
 * comes back as level text that is compared or read into a LevelInfo. The tilesets have to be on
 * disk before a map is written, so the fixture makes them first. The last test stands apart and
 * checks the bit width of each tile field directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "CellFields.h"
#include "LevelTool.h"
#include "TilesetWriter.h"
#include "engine_platform/TempDir.h"
#include "level/LevelInfo.h"
#include "level/LevelText.h"
#include "level/LevelWriter.h"

namespace {

namespace fs = std::filesystem;

// A tile id past both of the catalogue's tilesets, for a tileset of a test's own.
constexpr unsigned kOwnTile = 900;

// Read in binary, so that two files compare byte for byte, line ends included. A file that cannot
// be opened reads as an empty string rather than as an error.
std::string readText(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text is on disk before the tool is run on it.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A scratch folder with the two tilesets (the converter only reads their properties) and the
// tool writing its lines into files.
class LevelToolTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(tilesets());
        // One file for each sheet, under the name the catalogue gives it, since to-tiled is handed
        // the folder and not the files.
        for (TileSheet sheet : {TileSheet::Cells, TileSheet::Objects})
            writeText(tilesets() + TileCatalog::fileName(sheet), TilesetWriter::write(sheet, "tiles"));
    }

    // Both paths are joined by plain appending, so dir.path() has to end in a separator.
    std::string tilesets() const { return dir.path() + "tiled/"; }
    std::string path(const std::string& name) const { return dir.path() + name; }

    // Runs the tool; its output lines land in out and err.
    int run(const std::vector<std::string>& args) {
        // A new pair of streams for each run, so out and err never carry lines over from an
        // earlier run in the same test.
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        // The tool is a temporary that is gone after this statement; only then are its streams
        // read back.
        const int code = LevelTool(o, e).run(args);
        out = slurp(o);
        err = slurp(e);
        return code;
    }

    // Returns the tool's exit code, so callers can assert 0 before they rely on the map file.
    int toTiled(const std::string& level, const std::string& map) {
        return run({"to-tiled", level, map, "--tileset", tilesets()});
    }

    // Takes the length from the stream's position, which works because the tool has just written
    // and the position is still at the end: after 40 bytes ftell gives 40. Nothing may seek in f
    // before this call. Closing f also deletes it, as it comes from tmpfile, so each stream can be
    // read just once.
    static std::string slurp(std::FILE* f) {
        std::string text(size_t(std::ftell(f)), '\0');
        std::rewind(f);
        text.resize(std::fread(text.data(), 1, text.size(), f));
        std::fclose(f);
        return text;
    }

    TempDir dir;
    // The text of the latest run only; a second run overwrites both.
    std::string out, err;
};

// The .txt files of the content folder without levels.txt, which is not a level. The order is
// whatever the file system gives, so no test may lean on it.
std::vector<fs::path> shippedLevels() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(GS_LEVEL_CONTENT_DIR))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "levels.txt")
            out.push_back(entry.path());
    return out;
}

} // namespace

TEST_F(LevelToolTest, EveryShippedLevelGoesToTiledAndBackToTheSameFile) {
    const auto levels = shippedLevels();
    // With no levels found the loop below would pass without having tested anything.
    ASSERT_FALSE(levels.empty());
    for (const fs::path& level : levels) {
        const std::string name = level.filename().string();
        // The writer alone gives the file back, so the maps are all that can lose anything.
        LevelInfo info;
        // Filled by the reader when a level is refused, and printed with the failure.
        std::string error;
        ASSERT_TRUE(info.initWithString(readText(level), error)) << name << ": " << error;
        EXPECT_EQ(LevelWriter::write(info), readText(level)) << name;

        ASSERT_EQ(toTiled(level, path("map.tmj")), 0) << name << ": " << out << err;
        // All levels share map.tmj and back.txt. The asserts on both exit codes end the test at
        // the first failure, so the text left by the previous level is never compared with this
        // one.
        ASSERT_EQ(run({"from-tiled", path("map.tmj"), path("back.txt")}), 0) << name << ": " << out << err;
        EXPECT_EQ(readText(path("back.txt")), readText(level)) << name;
    }
}

// Reads a level full of rare values, writes it, reads that and writes again. The two written texts
// must agree. The hand-made input itself cannot serve as the expected text, because the reader
// drops some of its goals and the writer spells some characters differently.
TEST_F(LevelToolTest, WhatTheReaderKeepsOfAnyWordSurvivesTheWriter) {
    // Bit 31 set (belt kinds 9-12 ride in the top bits), a gravity from the right, warps, ground,
    // a roll tile, every layout field at once, a link, a second board, skipped goal entries, a
    // text with quotes, a backslash, a real line break and a letter outside ASCII.
    auto belt = [](long long kind) { return 1 | (kind << 28); };
    // The four lowest bits are flags; above them 4, 5 and 6 start at bits 4, 8 and 14, then 8 at
    // bit 20 and 3 at bit 24, which makes 0x0381854f. No value is zero and neighbours differ, so a
    // field read from the wrong place shows up.
    const long long mapWord = 1 | 2 | 4 | 8 | (4 << 4) | (5 << 8) | (6 << 14) | (8ll << 20) | (3ll << 24);
    // Comes to 0xc81e430c. The 200 in the top byte needs the long long, since the result is past
    // the largest int; the comparison further down casts it to int and so compares the same 32
    // bits as a negative number.
    const long long layoutWord =
        12 | (3 << 8) | (4 << 12) | (2 << 16) | (3 << 18) | (1 << 20) | (200ll << 24);
    LevelText text;
    // Four entries of which the reader keeps two: those with targets 13 and 40 are skipped, so the
    // entry with count 7 moves up from index 3 to index 1.
    text.targets =
        "\"targets\": [{\"target\": 0, \"count\": 4}, {\"target\": 13, \"count\": 2}, {\"target\": 40, "
        "\"count\": 1}, {\"target\": 3, \"count\": 7}]";
    const std::string odd = boardJson(
        [&](int r, int c) {
            // A closed square of corner belts in the bottom-left corner.
            const long long square[2][2] = {{belt(12), belt(9)}, {belt(11), belt(10)}};
            // The square has two rows, so r - 8 is a valid index for rows 8 and 9 only. The odd
            // cell at 2,3 is tested first, and every other cell gets the plain word 1.
            return r == 2 && c == 3 ? mapWord : r >= 8 && c < 2 ? square[r - 8][c] : 1;
        },
        [&](int r, int c) { return r == 2 && c == 3 ? layoutWord : 0; }, "\"link\": 1");
    text.boards = "\"boards\": [" + odd + ", " + plainBoardJson() + "]";
    // Two layers of escaping: after C++ the JSON holds a doubled backslash before the n, so the
    // parsed string has a backslash and an n there, not a line break. The second entry has no
    // "num".
    text.tutorials =
        "\"tutorials\": [{\"num\": [1, 7, 4, 3, 4, 4], \"key\": \"Say \\\"hi\\\" \\\\ there\\\\nnow "
        "\\u00e9\"}, {\"key\": \"never shown\"}]";
    LevelInfo first, second;
    std::string error;
    ASSERT_TRUE(first.initWithString(text.str(), error)) << error;
    const std::string written = LevelWriter::write(first);
    ASSERT_TRUE(second.initWithString(written, error)) << error << "\n" << written;
    // Writing must be stable: what the writer made, read and written once more, gives the same
    // text.
    EXPECT_EQ(LevelWriter::write(second), written);
    const BoardInfo& board = *second.boards.get(0);
    EXPECT_EQ(board.link, 1);
    EXPECT_EQ(board.cells[2][3].toWord(), int(mapWord));
    EXPECT_EQ(board.initCandies[2][3].toWord(), int(layoutWord));
    // Row 8, column 1 is the top right corner of the square, square[0][1], which was given belt
    // kind 9. That kind sets bit 31 of the word, so a sign error would show here.
    EXPECT_EQ(board.cells[8][1].conveyer, ConveyerType(9));
    // The four corner belts are joined into a single conveyer.
    EXPECT_EQ(board.conveyers.count, 1);
    ASSERT_EQ(second.targetCount, 2);
    EXPECT_EQ(second.targets[1].count, 7);
    // The reader turns the backslash and n into a carriage return and a line feed, and leaves the
    // lone backslash before the space as it is.
    EXPECT_STREQ(second.tutorials.get(0).text, "Say \"hi\" \\ there\r\nnow \xc3\xa9");
    EXPECT_EQ(second.tutorials.get(0).textPlacement, 7);
    // The entry without "num" keeps its place in the list, but its text is null.
    EXPECT_EQ(second.tutorials.get(1).text, nullptr);
    EXPECT_NE(written.find("\"key\": \"Say \\\"hi\\\" \\\\ there\\\\nnow \xc3\xa9\""), std::string::npos)
        << written;
}

// Converts one good level to a map, then breaks a new copy of that map in one way per case. Each
// time the tool must exit with 1, print exactly the expected line and leave no level file.
TEST_F(LevelToolTest, AMapThatCannotBecomeALevelIsRefusedWithALineForEachProblem) {
    ASSERT_EQ(toTiled(std::string(GS_LEVEL_CONTENT_DIR) + "/3.txt", path("map.tmj")), 0) << out << err;
    const std::string original = readText(path("map.tmj"));
    // Finds a layer by name inside the first group, the one for board 1. The return type is a
    // reference, so an unknown name has to give something back and gives the map itself.
    auto layer = [](rapidjson::Document& map, const char* name) -> rapidjson::Value& {
        for (auto& l : map["layers"][0]["layers"].GetArray())
            if (std::string(l["name"].GetString()) == name) return l;
        return map;
    };
    // Appends without looking for a property of the same name, so a name the map already has would
    // then be in it twice. The strings are copied into the map's own allocator, and PushBack moves
    // p away.
    auto setProperty = [](rapidjson::Document& map, const char* name, const char* value) {
        rapidjson::Value p(rapidjson::kObjectType);
        p.AddMember("name", rapidjson::Value(name, map.GetAllocator()), map.GetAllocator());
        p.AddMember("type", "string", map.GetAllocator());
        p.AddMember("value", rapidjson::Value(value, map.GetAllocator()), map.GetAllocator());
        map["properties"].PushBack(p, map.GetAllocator());
    };
    // Adds a tileset with a single tile of local id 0 that sets one field. A cell refers to it by
    // first gid plus local id, 900 + 0, which is why the cases paint kOwnTile.
    auto addOwnTileset = [](rapidjson::Document& m, const char* field, int value) {
        auto& a = m.GetAllocator();
        rapidjson::Value property(rapidjson::kObjectType), tile(rapidjson::kObjectType),
            tileset(rapidjson::kObjectType);
        property.AddMember("name", rapidjson::Value(field, a), a)
            .AddMember("type", "int", a)
            .AddMember("value", value, a);
        tile.AddMember("id", 0, a)
            .AddMember("properties", rapidjson::Value(rapidjson::kArrayType).PushBack(property, a), a);
        tileset.AddMember("firstgid", kOwnTile, a)
            .AddMember("tiles", rapidjson::Value(rapidjson::kArrayType).PushBack(tile, a), a);
        m["tilesets"].PushBack(tileset, a);
    };
    // A cell's number is the catalogue id plus one, because 0 means an empty cell. An unknown name
    // gives 0, so a misspelt one would paint nothing and its case would fail on the expected line.
    auto tileNamed = [](const std::string& name) {
        for (const TileDef& t : TileCatalog::get().tiles())
            if (t.name == name) return unsigned(t.id + 1);
        return 0u;
    };
    // what names the case in a failure, edit breaks the map, and line is the whole output
    // expected, without its line end.
    struct Case {
        const char* what;
        std::function<void(rapidjson::Document&)> edit;
        const char* line;
    };
    const Case cases[] = {
        {"two colours on one cell",
         [&](rapidjson::Document& m) {
             // Cell data runs row by row with 9 columns, so index 9 + 1 is row 1, column 1. In the
             // same way index 12 in a later case is 1 * 9 + 3, reported as cell 1,3.
             layer(m, "candies")["data"][9 + 1] = tileNamed("blue candy");
             layer(m, "tied")["data"][9 + 1] = tileNamed("red candy");
         },
         "board 1 cell 1,1 (layer \"tied\"): two tiles set colour (2 and 3)"},
        {"a fifth goal", [&](rapidjson::Document& m) { setProperty(m, "goal 5", "3 red"); },
         "map property \"goal 5\": the goal bar shows at most 4 goals (\"goal 1\" to \"goal 4\")"},
        {"a goal nobody knows", [&](rapidjson::Document& m) { setProperty(m, "goal 3", "3 reds"); },
         "map property \"goal 3\" is \"3 reds\", not a count and a goal (\"12 red\")"},
        {"a misspelt property", [&](rapidjson::Document& m) { setProperty(m, "move", "3"); },
         "unknown map property \"move\""},
        {"a tile of no tileset", [&](rapidjson::Document& m) { layer(m, "candies")["data"][12] = 5000; },
         "board 1 cell 1,3 (layer \"candies\"): tile 5000 is in no tileset of the map"},
        {"compressed tile data", [&](rapidjson::Document& m) { layer(m, "bottom")["data"] = "eJzt"; },
         "board 1 layer \"bottom\": save tile layers as CSV (Map Properties, Tile Layer Format)"},
        {"a tutorial line that does not read",
         [&](rapidjson::Document& m) { setProperty(m, "tutorial 3", "swap 4,4 5,4\nhello"); },
         "map property \"tutorial 3\": the first line \"swap 4,4 5,4\" is not \"move|message ROW,COL ... [at "
         "bottom]\""},
        {"a tutorial that ends in \"at\"",
         [&](rapidjson::Document& m) { setProperty(m, "tutorial 3", "message 5,4 at"); },
         "map property \"tutorial 3\": the first line \"message 5,4 at\" is not \"move|message ROW,COL ... "
         "[at "
         "bottom]\""},
        {"a layer outside the boards",
         [&](rapidjson::Document& m) {
             // A deep copy, because PushBack moves its argument: pushing the layer itself would
             // take it out of its group. The copy lands beside the group, at the top level of the
             // map.
             rapidjson::Value copy(layer(m, "bottom"), m.GetAllocator());
             m["layers"].PushBack(copy, m.GetAllocator());
         },
         "layer \"bottom\" is not inside a board group (\"board 1\", ...)"},
        {"a tile whose value does not fit",
         [&](rapidjson::Document& m) {
             // One more than the 15 a colour can hold. The tile does belong to a tileset of the
             // map, so the lookup succeeds and the value is what gets refused.
             addOwnTileset(m, "colour", 16);
             layer(m, "candies")["data"][10] = kOwnTile;
         },
         "board 1 cell 1,1 (layer \"candies\"): colour 16 does not fit the level file"},
        {"a missing star score",
         [&](rapidjson::Document& m) {
             auto& props = m["properties"];
             for (auto it = props.Begin(); it != props.End(); ++it)
                 if (std::string((*it)["name"].GetString()) == "2 stars") {
                     // Erase invalidates the iterators from here on, so the loop has to stop at
                     // once.
                     props.Erase(it);
                     break;
                 }
         },
         "map property \"2 stars\" is missing"},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, so that an edit never adds to the one before it.
        rapidjson::Document map;
        map.Parse(original.c_str());
        c.edit(map);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        map.Accept(writer);
        writeText(path("edited.tmj"), buffer.GetString());
        EXPECT_EQ(run({"from-tiled", path("edited.tmj"), path("out.txt")}), 1) << c.what;
        // Compares the whole output, so a second line for the same problem fails as well.
        EXPECT_EQ(out, std::string(c.line) + "\n") << c.what;
        // The cases share this path and nothing deletes the file, so one that is wrongly written
        // makes the later cases fail too.
        EXPECT_FALSE(fs::exists(path("out.txt"))) << c.what;
    }
}

// Pins the three exit codes: 0 when all is well, 1 when the level or map has a problem, told on
// the normal output, and 2 for a file that cannot be read or a wrong command line, told on the
// error output.
TEST_F(LevelToolTest, CommandsAnswerWithTheirExitCodes) {
    const std::string good = std::string(GS_LEVEL_CONTENT_DIR) + "/36.txt";
    LevelText bad;
    // Asks for three jars on a board without one: a level that reads well but cannot be won.
    bad.targets = LevelText::targetList({{10, 3}});
    writeText(path("bad.txt"), bad.str());
    LevelText deep;
    // Level 200 fits its field, which goes up to 255, but no tile of the catalogue draws it, so
    // to-tiled has to refuse instead of losing it.
    deep.boards =
        "\"boards\": [" +
        boardJson([](int, int) { return 1; }, [](int r, int c) { return r == 1 && c == 1 ? 200 << 24 : 0; }) +
        "]";
    writeText(path("deep.txt"), deep.str());
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out, err;
    };
    const Case cases[] = {
        {{"check", good}, 0, "", ""},
        {{"check", path("bad.txt")}, 1, "goal 1 (3 jar): goal: no board has a jar\n", ""},
        {{"check", path("missing.txt")},
         2,
         "",
         "gleamseeker-level: cannot read \"" + path("missing.txt") + "\"\n"},
        {{"to-tiled", path("deep.txt"), path("deep.tmj"), "--tileset", tilesets()},
         1,
         "board 1 cell 1,1: no tile draws level 200\n",
         ""},
        {{"to-tiled", good}, 2, "", LevelTool::usage()},
        {{"convert", good, path("x")}, 2, "", LevelTool::usage()},
    };
    // All cases compare both streams, so a message on the wrong one fails even when its text is
    // right.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.code) << c.args[0];
        EXPECT_EQ(out, c.out) << c.args[0];
        EXPECT_EQ(err, c.err) << c.args[0];
    }
    // A converted map is checked as the level it makes.
    ASSERT_EQ(toTiled(path("bad.txt"), path("bad.tmj")), 0) << out << err;
    // The conversion above returned 0 although the goal cannot be met: to-tiled leaves that
    // judgement to check, which takes a map as well as a level file.
    EXPECT_EQ(run({"check", path("bad.tmj")}), 1);
    EXPECT_EQ(out, "goal 1 (3 jar): goal: no board has a jar\n");
}

TEST_F(LevelToolTest, AMapReadsAsADesignerPaintsIt) {
    // A vault on 2,2 of a plain board: the map shows it as one object tile and no candy tiles at all
    // (the cells under it hold nothing, every other cell is a random candy).
    LevelText text;
    text.boards = "\"boards\": [" +
                  boardJson([](int, int) { return 1; },
                            [](int r, int c) {
                                // Also true for 2,2 itself, so the test for the vault's own cell
                                // has to come first in the line below. The other three cells get
                                // 255.
                                const bool under = (r == 2 || r == 3) && (c == 2 || c == 3);
                                return r == 2 && c == 2 ? 25 : under ? 255 : 0;
                            }) +
                  "]";
    writeText(path("vault.txt"), text.str());
    ASSERT_EQ(toTiled(path("vault.txt"), path("vault.tmj")), 0) << out << err;
    rapidjson::Document map;
    map.Parse(readText(path("vault.tmj")).c_str());
    auto& group = map["layers"][0];
    // The indexes of the non-empty cells in the named layer, in rising order.
    auto tilesIn = [&](const char* name) {
        std::vector<int> cells;
        for (auto& l : group["layers"].GetArray())
            if (std::string(l["name"].GetString()) == name)
                for (rapidjson::SizeType i = 0; i < l["data"].Size(); ++i)
                    if (l["data"][i].GetUint()) cells.push_back(int(i));
        return cells;
    };
    EXPECT_EQ(tilesIn("candies"), std::vector<int>{});
    // Row 2, column 2 of 9 columns is index 20.
    EXPECT_EQ(tilesIn("2x2 objects"), std::vector<int>{2 * 9 + 2});

    // Edited the way Tiled lets a designer: the link made a bool, a rainbow painted from a tileset
    // of the map's own into a layer of any name.
    auto& a = map.GetAllocator();
    // Relies on the link being the first property of the board group. It becomes a true boolean
    // and must still be read as link 1.
    group["properties"][0]["type"] = "bool";
    group["properties"][0]["value"] = true;
    rapidjson::Value property(rapidjson::kObjectType), tile(rapidjson::kObjectType),
        tileset(rapidjson::kObjectType);
    property.AddMember("name", "candy", a).AddMember("type", "int", a).AddMember("value", 9, a);
    tile.AddMember("id", 0, a)
        .AddMember("properties", rapidjson::Value(rapidjson::kArrayType).PushBack(property, a), a);
    // Its one tile has local id 0, so cell number 900 means candy 9.
    tileset.AddMember("firstgid", kOwnTile, a)
        .AddMember("tiles", rapidjson::Value(rapidjson::kArrayType).PushBack(tile, a), a);
    map["tilesets"].PushBack(tileset, a);
    // A copy of an existing layer has the right size and fields already; it then gets another
    // name, is emptied and has one cell painted, 5,5 at index 50.
    rapidjson::Value notes(group["layers"][0], a);
    notes["name"] = "my notes";
    for (auto& gid : notes["data"].GetArray())
        gid = 0;
    notes["data"][5 * 9 + 5] = kOwnTile;
    group["layers"].PushBack(notes, a);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    map.Accept(writer);
    writeText(path("edited.tmj"), buffer.GetString());
    ASSERT_EQ(run({"from-tiled", path("edited.tmj"), path("edited.txt")}), 0) << out << err;

    LevelInfo info;
    std::string error;
    ASSERT_TRUE(info.initWithString(readText(path("edited.txt")), error)) << error;
    const BoardInfo& board = *info.boards.get(0);
    EXPECT_EQ(board.link, 1);
    EXPECT_EQ(board.initCandies[5][5].candyId, 9);
    EXPECT_EQ(board.initCandies[2][2].candyId, 25);
    // The single vault tile in the map has to spread over its square again on the way back.
    for (const auto& [r, c] : {std::pair{2, 3}, std::pair{3, 2}, std::pair{3, 3}})
        EXPECT_EQ(board.initCandies[r][c].candyId, 255) << r << "," << c;
    // Cells with no tile in any layer come back as 0, a random candy.
    EXPECT_EQ(board.initCandies[4][4].candyId, 0);
    EXPECT_EQ(board.initCandies[1][4].candyId, 0);
}

TEST_F(LevelToolTest, ATutorialStepReadsAsItsMoveAndItsText) {
    LevelText text;
    text.targets = LevelText::targetList({{7, 2}});
    // The first number picks the step, 1 for "move" and 0 for "message". The second places the
    // text, where 2 gives "at bottom" and 1 adds nothing. The rest are row and column pairs, so 4,
    // 4, 5, 4 becomes "4,4 5,4".
    text.tutorials =
        "\"tutorials\": [{\"num\": [1, 1, 4, 4, 5, 4], \"key\": \"Line up four candies to make\\\\na "
        "striped candy!\"}, {\"num\": [0, 2, 5, 4], \"key\": \"A striped candy clears its whole\\\\nrow or "
        "column when it is matched.\"}]";
    writeText(path("tutorial.txt"), text.str());
    ASSERT_EQ(toTiled(path("tutorial.txt"), path("map.tmj")), 0) << out << err;
    rapidjson::Document map;
    map.Parse(readText(path("map.tmj")).c_str());
    // Properties whose value is not a string are left out. Looking up a missing name gives an
    // empty text, which then fails its comparison.
    std::map<std::string, std::string> texts;
    for (auto& p : map["properties"].GetArray())
        if (p["value"].IsString()) texts[p["name"].GetString()] = p["value"].GetString();
    EXPECT_EQ(texts["tutorial 1"], "move 4,4 5,4\nLine up four candies to make\na striped candy!");
    EXPECT_EQ(texts["tutorial 2"],
              "message 5,4 at bottom\nA striped candy clears its whole\nrow or column when it is matched.");
    EXPECT_EQ(texts["goal 1"], "2 striped");
    EXPECT_EQ(texts["colours"], "green 1, blue 1, red 1, yellow 1");
}

// The table gives the largest value of each field. It must fit, while one more and -1 must not;
// then all fields are set to their largest together, to see which bits of the two words they
// cover.
TEST(CellFields, EachFieldHoldsWhatItsBitsInTheLevelFileHold) {
    const std::pair<TileField, int> widest[] = {
        {TileField::Cell, 1},     {TileField::Gap, 1},      {TileField::HiddenMark, 1},
        {TileField::Exit, 1},     {TileField::Roll, 15},    {TileField::WarpIn, 63},
        {TileField::WarpOut, 63}, {TileField::Gravity, 15}, {TileField::Ground, 15},
        {TileField::Belt, 15},    {TileField::Candy, 255},  {TileField::Color, 15},
        {TileField::Bottom, 15},  {TileField::Frozen, 3},   {TileField::Tied, 3},
        {TileField::Chain, 1},    {TileField::Level, 255},
    };
    CellFields all;
    for (const auto& [field, max] : widest) {
        EXPECT_TRUE(CellFields::fits(field, max)) << TileCatalog::fieldName(field);
        EXPECT_FALSE(CellFields::fits(field, max + 1)) << TileCatalog::fieldName(field);
        EXPECT_FALSE(CellFields::fits(field, -1)) << TileCatalog::fieldName(field);
        all.set(field, max);
    }
    // Every bit of the map word is some field's; bits 21-23 of the layout word are unused.
    EXPECT_EQ(all.mapWord(), 0xffffffffu);
    EXPECT_EQ(all.layoutWord(), 0xff1fffffu);
}
