/*
 * Encodes float channels into a complete Ogg Vorbis stream in memory. Samples pass in chunks
 * through libvorbis, which yields packets, and libogg gathers those into pages that are appended
 * to the output. The three header packets must come first, and a zero-length write must end the
 * input before the last packets are drained. The library states are released by hand at the end.
 */
#include "soundgen/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace soundgen {

namespace {

// The page points into memory owned by the stream, so its bytes are copied before the next page is
// requested.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every finished block through the encoder into Ogg pages.
void drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::vector<uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    // A chunk may complete several blocks or none, hence the loop; what is left waits inside the
    // encoder for more samples.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is taken here, because packets come out of the bitrate stage below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            // Yields a page when enough data has gathered, so packets may stay in the stream after
            // this returns.
            while (ogg_stream_pageout(&stream, &page))
                appendPage(out, page);
        }
    }
}

} // namespace

std::vector<uint8_t> OggEncoder::encode(const std::vector<Buffer>& channels, double quality,
                                        uint32_t serial) {
    const int count = static_cast<int>(channels.size());
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, count, kSampleRate, static_cast<float>(quality)) != 0) {
        // Just the info exists at this point, so it is all there is to release before throwing.
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "gleamseeker soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask clears the top bit, so the serial stays non-negative as an int.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // Vorbis decoders need identification, comments and codebooks in this order before audio.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page); // audio starts on a fresh page

    const size_t frames = channels.empty() ? 0 : channels.front().size();
    const size_t chunk = 4096;
    // 10000 frames go in as 4096, 4096 and 1808. The other channels must be at least as long as
    // the first.
    for (size_t pos = 0; pos < frames; pos += chunk) {
        size_t n = std::min(chunk, frames - pos);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (int c = 0; c < count; ++c)
            std::copy_n(channels[c].begin() + static_cast<std::ptrdiff_t>(pos), n, buffer[c]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain(dsp, block, stream, out);
    }
    // Zero marks the end of the input: the encoder then releases its remaining blocks and flags
    // the last packet as the end of the stream.
    vorbis_analysis_wrote(&dsp, 0);
    drain(dsp, block, stream, out);
    // Forces out the final page even if it is not full.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    // Released in reverse order of setup, since the block refers to the dsp state and that to the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace soundgen
