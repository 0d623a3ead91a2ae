// The layout tool's checks: a sound document passes, and each kind of mistake a layout author makes
// is caught with a message that says where and what.
#include "LayoutSchema.h"
#include "LayoutGenerator.h"
#include "ParticleFile.h"
#include "SourceExpander.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// EXPECT is used because a GoogleTest ASSERT cannot stand in a function that returns a value. A
// broken literal is reported with its text and the test goes on.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}

// A document with a root holding the given children and the given timeline ("" for none).
std::string layout(const std::string& children, const std::string& timeline = "") {
    // The parts are pasted in as text, so children may hold several nodes separated by commas, and
    // a faulty timeline reaches the validator unchanged. The root has no name, so the track paths
    // in the tests start at its children.
    return R"({"format":"gleamseeker.layout","version":1,"root":{"type":"Node","size":[720,1280],"children":[)" +
           children + "]}" + (timeline.empty() ? "" : ",\"timeline\":" + timeline) + "}";
}

// One message to a line, and an empty string for no errors. Comparing the result with "" therefore
// checks for success and prints the messages when it fails.
std::string joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const auto& e : errors)
        all += e + "\n";
    return all;
}

// The small tree that the timeline cases point into: "panel/title" leads to a Sprite, which has a
// picture to change, and "panel/btn" to a Button, which a frame track must refuse.
const char* kPanel = R"({"type":"Node","name":"panel","children":[
    {"type":"Sprite","name":"title","frame":"images/plist/UI/title.png"},
    {"type":"Button","name":"btn","normal":"images/plist/UI/btn.png"}]})";

// kPanel brings in Node, Sprite and Button, and the list below adds the other types with a good
// part of their optional members, so a schema that turns too strict fails here.
TEST(LayoutgenSchema, AcceptsEveryNodeTypeAndATimeline) {
    std::string children = std::string(kPanel) + R"(,
        {"type":"Image","frame":"a.png","scale9":[10,10,10,10],"size":[300,200]},
        {"type":"CheckBox","name":"chk","background":"b.png","cross":"x.png","selected":true},
        {"type":"Text","text":"Level 1","fontSize":40,"textColor":[255,240,200],"outlineColor":[90,40,0],"outlineSize":3},
        {"type":"BitmapText","text":"0","font":"Font/fnt_common.fnt"},
        {"type":"LoadingBar","name":"bar","frame":"bar.png","percent":40,"direction":"rightToLeft"},
        {"type":"ScrollView","size":[450,1280],"innerSize":[450,3000],"children":[{"type":"Node"}]},
        {"type":"Panel","size":[720,1280],"backgroundColor":[0,0,0],"backgroundOpacity":120},
        {"type":"Particle","name":"Particle_1","file":"effect/particle/spark.plist","positionType":"relative"},
        {"type":"Nested","name":"Target1","file":"dialog/part/TargetItem.csb","autoPlay":false})";
    // The values sit on the limits: "normal" ends at 30, the last frame the duration allows, and
    // "spawn" starts at 0. The scale track has a single number in one key and a pair in the next,
    // so both shapes must be accepted within one track.
    std::string timeline = R"({"duration":30,"speed":0.5,
        "animations":[{"name":"spawn","start":0,"end":10},{"name":"normal","start":11,"end":30}],
        "tracks":[{"node":"panel/title","property":"frame","keys":[{"frame":0,"value":"t1.png"},{"frame":20,"value":"t2.png"}]},
                  {"node":"panel","property":"scale","keys":[{"frame":0,"value":0,"ease":"backOut"},{"frame":10,"value":[1,1]}]}]})";
    auto doc = parse(layout(children, timeline));
    auto result = LayoutSchema::validate(doc);
    EXPECT_EQ(joined(result.errors), "");
    // Besides errors, validate() collects the files a document refers to. Comparing whole sets
    // means that a file too many fails as well as one too few.
    EXPECT_EQ(result.nestedFiles, std::set<std::string>{"dialog/part/TargetItem.csb"});
    EXPECT_EQ(result.particleFiles, std::set<std::string>{"effect/particle/spark.plist"});
}

// Each row pairs a faulty document with a part of the message it must bring out. Only that part is
// searched for, so further errors on the same document do not fail the row.
TEST(LayoutgenSchema, RejectsEachKindOfMistake) {
    // Left open inside the tracks array: a row appends its track objects and then closes the array
    // and the timeline with "]}".
    const std::string track = R"({"duration":20,"tracks":[)";
    // The field what is not compared with anything; it names the row when its expectation fails.
    struct Case {
        const char* what;
        std::string document;
        const char* message;
    } cases[] = {
        {"unknown type", layout(R"({"type":"Sprit","frame":"a.png"})"), "unknown node type \"Sprit\""},
        {"misspelt member", layout(R"({"type":"LoadingBar","frame":"a.png","precent":3})"),
         "unknown member \"precent\""},
        {"missing picture", layout(R"({"type":"Sprite","name":"logo"})"),
         "root/logo: a Sprite needs \"frame\""},
        {"scale9 without size", layout(R"({"type":"Image","frame":"a.png","scale9":[1,1,1,1]})"),
         "needs \"size\""},
        {"panel without size", layout(R"({"type":"Panel"})"), "a Panel needs \"size\""},
        {"opacity out of range", layout(R"({"type":"Node","opacity":300})"),
         "\"opacity\" must be an integer 0..255"},
        {"bad choice", layout(R"({"type":"Text","hAlign":"middle"})"), "(left, center, right)"},
        {"children on a nested node", layout(R"({"type":"Nested","file":"a.csb","children":[]})"),
         "unknown member \"children\""},
        {"wrong version", R"({"format":"gleamseeker.layout","version":2,"root":{"type":"Node"}})",
         "\"version\" must be 1"},
        {"animation past the end",
         layout(kPanel, R"({"duration":20,"animations":[{"name":"idle","start":0,"end":21}]})"),
         "\"start\" and \"end\" must be frames 0..20"},
        {"animation backwards",
         layout(kPanel, R"({"duration":20,"animations":[{"name":"idle","start":9,"end":3}]})"),
         "\"start\" is after \"end\""},
        {"animation twice",
         layout(
             kPanel,
             R"({"duration":20,"animations":[{"name":"a","start":0,"end":1},{"name":"a","start":2,"end":3}]})"),
         "animation \"a\" is defined twice"},
        {"track on an absent node",
         layout(kPanel,
                track + R"({"node":"panel/titel","property":"opacity","keys":[{"frame":0,"value":0}]}]})"),
         "no node named \"titel\""},
        {"track on the root",
         layout(kPanel, track + R"({"node":"","property":"opacity","keys":[{"frame":0,"value":0}]}]})"),
         "the root is never animated"},
        {"frame track on a button",
         layout(kPanel,
                track + R"({"node":"panel/btn","property":"frame","keys":[{"frame":0,"value":"a.png"}]}]})"),
         "a Button has no picture to change"},
        {"key past the end",
         layout(kPanel,
                track + R"({"node":"panel","property":"rotation","keys":[{"frame":25,"value":10}]}]})"),
         "\"frame\" must be a frame 0..20"},
        {"keys out of order",
         layout(
             kPanel,
             track +
                 R"({"node":"panel","property":"rotation","keys":[{"frame":5,"value":1},{"frame":5,"value":2}]}]})"),
         "frames must increase strictly"},
        {"value of the wrong shape",
         layout(kPanel, track + R"({"node":"panel","property":"position","keys":[{"frame":0,"value":4}]}]})"),
         "\"value\" must be an array of 2 numbers"},
        {"unknown ease",
         layout(
             kPanel,
             track +
                 R"({"node":"panel","property":"rotation","keys":[{"frame":0,"value":1,"ease":"wobble"}]}]})"),
         "\"ease\" must be one of"},
        {"two tracks for one property",
         layout(kPanel, track + R"({"node":"panel","property":"rotation","keys":[{"frame":0,"value":1}]},
                                                                  {"node":"panel","property":"rotation","keys":[{"frame":3,"value":1}]}]})"),
         "a second track for the same node and property"},
    };
    // EXPECT lets the loop go on after a failed row, so one run shows all the rows that fail.
    for (const Case& c : cases) {
        auto doc = parse(c.document);
        std::string errors = joined(LayoutSchema::validate(doc).errors);
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": got\n" << errors;
    }
}

// Two variants share one root, and each must come out as a document of its own with its variables
// filled in.
TEST(LayoutgenVariants, WritesOneDocumentPerVariant) {
    auto source = parse(R"({"format":"gleamseeker.layout","version":1,
        "variants":[{"output":"effect/hori_0.csb","vars":{"c":0,"tint":[255,80,80]}},
                    {"output":"effect/hori_1.csb","vars":{"c":1,"tint":[80,80,255]}}],
        "root":{"type":"Sprite","frame":"images/plist/img_candy/block_${c}.png","color":"${tint}"}})");
    // The name passed here does not appear in the result: the second output is called
    // "effect/hori_1.csb", as its variant says.
    auto result = SourceExpander::expand(source, "unused.csb");
    // These two checks must stop the test, because the lines after them reach into outputs[1].
    ASSERT_EQ(joined(result.errors), "");
    ASSERT_EQ(result.outputs.size(), 2u);
    const auto& second = *result.outputs[1].document;
    EXPECT_EQ(result.outputs[1].name, "effect/hori_1.csb");
    EXPECT_STREQ(second["root"]["frame"].GetString(), "images/plist/img_candy/block_1.png");
    // A string that is nothing but "${tint}" becomes the variable's value with its type kept, so
    // color is the array [80,80,255] and its element 2 is 255. Inside a longer string the value is
    // written as text, as in "block_1.png".
    EXPECT_EQ(second["root"]["color"][2].GetInt(), 255);
    // The variant list belongs to the source only, so what comes out is a plain layout document.
    EXPECT_FALSE(second.HasMember("variants"));

    // A variable that the variant does not define must be reported by name, not replaced with
    // empty text.
    auto unknown = parse(R"({"variants":[{"output":"a.csb","vars":{}}],"root":{"frame":"${colour}"}})");
    EXPECT_NE(joined(SourceExpander::expand(unknown, "a.csb").errors).find("unknown variable \"${colour}\""),
              std::string::npos);
}

// The first half takes a sound particle file through validation and output; the second gathers
// several mistakes in one file.
TEST(LayoutgenParticles, ChecksSettingsAndWritesAPropertyList) {
    auto good = parse(R"({"maxParticles":40,"particleLifespan":0.6,"duration":0.2,"startColorRed":1,
                          "textureFileName":"tex_glow.png","emitterType":0})");
    EXPECT_TRUE(ParticleFile::validate(good).empty());
    std::string plist = ParticleFile::toPropertyList(good);
    // The element follows the number: the whole number 40 is expected as an integer and 0.6 as a
    // real.
    EXPECT_NE(plist.find("<key>maxParticles</key><integer>40</integer>"), std::string::npos);
    EXPECT_NE(plist.find("<key>particleLifespan</key><real>0.6</real>"), std::string::npos);

    // Five mistakes at once: a count of 0, a duration of 0, a colour part of 2, an unknown key and
    // no texture. All five messages are expected, so validation must not stop at the first.
    auto bad = parse(R"({"maxParticles":0,"particleLifespan":0.6,"duration":0,"startColorRed":2,"spead":3})");
    std::string errors = joined(ParticleFile::validate(bad));
    for (const char* expected :
         {"\"maxParticles\" must be at least 1", "\"startColorRed\" must be 0..1", "unknown key \"spead\"",
          "needs \"textureFileName\"", "\"duration\" must be above 0"})
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << " in\n" << errors;
}

// A scratch content folder, removed when the test ends.
class LayoutgenRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs that run at the same time apart. Tests within one
        // process share the path one after the other, so each relies on TearDown() having emptied
        // it.
        dir = fs::temp_directory_path() / ("layoutgen_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "layouts/effect");
        fs::create_directories(dir / "particles");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Creates missing folders on the way. The stream is a temporary that closes at the end of its
    // statement, so the text is on file before a generator reads it.
    void put(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }
    // Each call makes a new generator over the same two source folders, so a second run takes over
    // nothing the first one held in its members.
    LayoutGenerator generator() {
        return LayoutGenerator((dir / "layouts").string(), (dir / "particles").string());
    }

    fs::path dir;
};

TEST_F(LayoutgenRun, WritesTheTreeWhenEverySourceIsSound) {
    // The sources depend on each other: boom uses spark and ring, and spark uses the painted
    // texture. Loading succeeds only if these references are resolved across files.
    put("particles/textures.json",
        R"({"textures":[{"output":"effect/particle/tex_glow.png","shape":"glow","size":16}]})");
    put("particles/spark.json",
        R"({"output":"effect/particle/spark.plist","maxParticles":10,"particleLifespan":0.5,
                                    "duration":0.1,"textureFileName":"tex_glow.png"})");
    put("layouts/effect/boom.json", layout(R"({"type":"Particle","file":"effect/particle/spark.plist"},
                                              {"type":"Nested","file":"effect/ring.csb"})"));
    // No output name is given, so it comes from the path below layouts: effect/ring.json is
    // written as effect/ring.csb, the name that boom nests.
    put("layouts/effect/ring.json", layout(R"({"type":"Node"})"));
    LayoutGenerator gen = generator();
    ASSERT_TRUE(gen.load()) << joined(gen.errors());
    ASSERT_TRUE(gen.write((dir / "out").string()));
    // A second run from the same sources goes to a folder of its own, so the two trees can be
    // compared byte for byte.
    LayoutGenerator again = generator();
    ASSERT_TRUE(again.load() && again.write((dir / "again").string()));
    auto bytes = [](const fs::path& p) {
        // Binary mode keeps line ends untranslated, which matters for the picture as well as for
        // an exact comparison.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* file : {"effect/boom.csb", "effect/ring.csb", "effect/particle/spark.plist",
                             "effect/particle/tex_glow.png"}) {
        // Needed beside the comparison below: a missing file reads as an empty string, so two
        // missing files would count as equal.
        EXPECT_TRUE(fs::is_regular_file(dir / "out" / file)) << file;
        EXPECT_EQ(bytes(dir / "out" / file), bytes(dir / "again" / file))
            << file << " differs between two runs";
    }
}

TEST_F(LayoutgenRun, NamesTheSourceOfEveryCrossFileMistake) {
    // This source has two mistakes, a nesting that leads back to itself through b and a particle
    // file that no source writes. Only the second is expected under its name; the loop is looked
    // for by its general message.
    put("layouts/effect/a.json",
        layout(
            R"({"type":"Nested","file":"effect/b.csb"},{"type":"Particle","file":"effect/particle/none.plist"})"));
    // Closes the loop: a nests b, and b nests a. Each file is sound on its own, so the mistake
    // shows only when they are looked at together.
    put("layouts/effect/b.json", layout(R"({"type":"Nested","file":"effect/a.csb"})"));
    put("layouts/effect/c.json", layout(R"({"type":"Nested","file":"effect/missing.csb"})"));
    // A source that cannot be parsed must not end the load, since messages about other files are
    // expected beside its own.
    put("layouts/effect/d.json", "{ not json");
    // Without an "output" member the particle file takes its name from the source, which is why
    // the message below says p.plist for p.json.
    put("particles/p.json",
        R"({"maxParticles":5,"particleLifespan":1,"duration":-1,"textureFileName":"unpainted.png"})");
    LayoutGenerator gen = generator();
    // The failure must not end the test, because the messages gathered by this one load() are what
    // the loop below looks through.
    EXPECT_FALSE(gen.load());
    std::string errors = joined(gen.errors());
    for (const char* expected :
         {"a.json (effect/a.csb): uses the particle file \"effect/particle/none.plist\"",
          "nested layouts lead back into themselves",
          "c.json (effect/c.csb): nests \"effect/missing.csb\", which no source writes",
          "d.json: is not valid JSON", "p.json (p.plist): texture \"unpainted.png\""})
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << " in\n" << errors;
}

} // namespace
