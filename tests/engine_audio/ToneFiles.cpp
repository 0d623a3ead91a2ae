/*
 * Generates a sine wave in memory and encodes it with the Vorbis or the LAME library into a file.
 * Both writers take their samples from the same generator and return false if the file cannot be
 * opened or the encoder rejects its settings. The file is closed by its smart pointer on each way
 * out.
 */
#include "engine_audio/ToneFiles.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 44100;
// Half of full scale leaves headroom for the overshoot that lossy encoding can add, so the decoded
// tone does not clip.
constexpr float kAmplitude = 0.5f;

// One second gives 44100 samples; a part sample at the end is cut off.
std::vector<float> sine(float seconds, float frequency) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = kAmplitude *
                     std::sin(2.0f * static_cast<float>(M_PI) * frequency * static_cast<float>(i) / kRate);
    return samples;
}

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// If fopen fails the pointer is null, and unique_ptr does not call fclose on null.
File openForWriting(const std::string& path) {
    return File(std::fopen(path.c_str(), "wb"), std::fclose);
}

// Without flush only pages that are full enough are written and the rest waits in the stream. With
// flush the waiting packets are forced out as well.
void writePages(ogg_stream_state& stream, FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
    }
}

} // namespace

bool writeOggTone(const std::string& path, float seconds, float frequency) {
    File out = openForWriting(path);
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.4f) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The flush closes the header pages, so that the audio data begins on a fresh page as the
    // format requires.
    writePages(stream, out.get(), true);

    const std::vector<float> samples = sine(seconds, frequency);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    std::copy(samples.begin(), samples.end(), buffer[0]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    // Reporting zero samples marks the end of the input. Without it the encoder would keep waiting
    // for more and the last blocks would not come out.
    vorbis_analysis_wrote(&dsp, 0);

    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            writePages(stream, out.get(), false);
        }
    }
    writePages(stream, out.get(), true);

    // Cleared in the reverse order of setup, because the block depends on the coder state and the
    // coder state on the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

bool writeMp3Tone(const std::string& path, float seconds, float frequency) {
    File out = openForWriting(path);
    if (!out) return false;
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    const std::vector<float> samples = sine(seconds, frequency);
    // Room for the worst case: one second needs 44100 * 5 / 4 + 7200 = 62325 bytes.
    std::vector<unsigned char> encoded(samples.size() * 5 / 4 + 7200);
    int size = lame_encode_buffer_ieee_float(lame, samples.data(), nullptr, static_cast<int>(samples.size()),
                                             encoded.data(), static_cast<int>(encoded.size()));
    if (size >= 0) {
        // LAME holds back samples until a frame is full, so the rest must be flushed, directly
        // behind the bytes already written. A negative result from either call marks failure and
        // is carried on in size, so that the encoder is closed before returning.
        const int tail =
            lame_encode_flush(lame, encoded.data() + size, static_cast<int>(encoded.size()) - size);
        size = tail >= 0 ? size + tail : -1;
    }
    lame_close(lame);
    if (size < 0) return false;
    std::fwrite(encoded.data(), 1, static_cast<size_t>(size), out.get());
    return true;
}
