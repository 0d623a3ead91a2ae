// The generated sound files, decoded by the system's own decoders: every name the game plays is
// there, in the format its extension promises, at the length, loudness and loop seam its source
// asks for, and a fresh render gives the same bytes.
#include "SoundDecoder.h"

#include "soundgen/ContentLoader.h"
#include "soundgen/Loudness.h"
#include "soundgen/MusicRenderer.h"
#include "soundgen/SoundGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <unistd.h>

using namespace soundgen;
namespace fs = std::filesystem;

namespace {

// The test environment names the folders; the build's own paths serve when it does not.
fs::path folder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? value : fallback;
}
fs::path sourceDir() {
    return folder("GS_SOURCE_DIR", SOUNDGEN_SOURCE_DIR);
}
fs::path assetDir() {
    return folder("GS_TEST_ASSETS", SOUNDGEN_ASSET_DIR);
}

std::set<std::string> manifestNames() {
    std::set<std::string> names;
    std::ifstream in(sourceDir() / "content/manifest/sounds.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double peakOf(const DecodedSound& s) {
    double p = 0.0;
    for (const auto& ch : s.channels)
        for (float v : ch)
            p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

// The largest offset of any channel from zero: DC wastes headroom and clicks when a sound stops.
double offsetOf(const DecodedSound& s) {
    double worst = 0.0;
    for (const auto& ch : s.channels) {
        double sum = 0.0;
        for (float v : ch)
            sum += v;
        worst = std::max(worst, std::fabs(sum / static_cast<double>(std::max<size_t>(ch.size(), 1))));
    }
    return worst;
}

class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = new Content(ContentLoader::loadDirectory(sourceDir() / "content/sound"));
    }
    static void TearDownTestSuite() { delete content; }
    static Content* content;
};

Content* SoundFiles::content = nullptr;

TEST_F(SoundFiles, ContentDefinesExactlyTheManifestNames) {
    std::set<std::string> defined;
    for (const EffectDesign& e : content->effects)
        defined.insert(e.file);
    for (const MusicDesign& m : content->music)
        defined.insert(m.file);
    std::set<std::string> listed = manifestNames();
    EXPECT_EQ(listed.size(), 49u) << "47 effects and 2 music loops";
    EXPECT_EQ(defined, listed);
}

TEST_F(SoundFiles, EffectsAreMp3OfTheirLengthAndLoudness) {
    for (const EffectDesign& design : content->effects) {
        SCOPED_TRACE(design.file);
        std::string error;
        DecodedSound s = decodeMp3((assetDir() / design.file).string(), error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(s.mpegVersion, 1);
        EXPECT_EQ(s.mpegLayer, 3);
        EXPECT_EQ(s.rate, kSampleRate);
        ASSERT_EQ(s.channels.size(), 1u);
        // The encoder tag lets the decoder give back exactly what was rendered: no lead-in delay.
        EXPECT_EQ(s.frames(), toFrames(design.length));
        EXPECT_LT(peakOf(s), 0.99) << "clips";
        EXPECT_LT(offsetOf(s), 0.005);
        // Same loudness for all, give or take the codec and deliberate per-effect offsets.
        double loudness = Loudness::shortTermDb({&s.channels[0]});
        double wanted = content->effectTarget + design.level;
        EXPECT_GT(loudness, wanted - 2.5);
        EXPECT_LT(loudness, wanted + 1.0);
    }
}

TEST_F(SoundFiles, MusicIsVorbisLoopingSeamlesslyOverWholeBars) {
    ASSERT_EQ(content->music.size(), 2u);
    for (const MusicDesign& design : content->music) {
        SCOPED_TRACE(design.file);
        std::string error;
        DecodedSound s = decodeOgg((assetDir() / design.file).string(), error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(s.rate, kSampleRate);
        ASSERT_EQ(s.channels.size(), 2u);
        double barFrames = design.beatsPerBar * 60.0 / design.tempo * kSampleRate;
        EXPECT_EQ(s.frames(), static_cast<size_t>(std::llround(design.bars * barFrames)));
        EXPECT_GE(s.frames(), toFrames(60.0));
        EXPECT_LT(peakOf(s), 0.99) << "clips";
        EXPECT_LT(offsetOf(s), 0.002);
        EXPECT_GT(Loudness::integratedDb({&s.channels[0], &s.channels[1]}), design.level - 2.0);
        // Played in a loop, the last sample is followed by the first: that step must be no larger
        // than the steps the music takes anywhere around it.
        for (const auto& ch : s.channels) {
            size_t n = ch.size();
            double neighbourhood = 0.0;
            for (size_t i = 0; i + 1 < 512; ++i)
                neighbourhood = std::max({neighbourhood, static_cast<double>(std::fabs(ch[i + 1] - ch[i])),
                                          static_cast<double>(std::fabs(ch[n - 1 - i] - ch[n - 2 - i]))});
            EXPECT_LE(std::fabs(ch.front() - ch.back()), neighbourhood * 1.5 + 1e-4);
        }
    }
}

TEST_F(SoundFiles, AFreshRenderGivesTheSameBytes) {
    fs::path out = fs::temp_directory_path() / ("soundgen_determinism_" + std::to_string(::getpid()));
    SoundGenerator generator(*content);
    generator.writeAll(out.string(), static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
    for (size_t i = 0; i < generator.size(); ++i) {
        std::string file = generator.fileName(i);
        EXPECT_TRUE(readBytes(out / file) == readBytes(assetDir() / file)) << file << " differs between runs";
    }
    fs::remove_all(out);
}

} // namespace
