/*
 * Encodes one or two channels of float samples to an MP3 byte stream in memory with LAME. Settings
 * are fixed first, then the whole sound is encoded in one call and flushed, and last the tag frame
 * at the start is overwritten with its final contents. Failures throw.
 */
#include "soundgen/Mp3Encoder.h"

#include <lame/lame.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace soundgen {

std::vector<uint8_t> Mp3Encoder::encode(const std::vector<Buffer>& channels, int quality) {
    if (channels.empty() || channels.size() > 2) throw std::runtime_error("MP3 takes one or two channels");
    // The deleter closes the encoder on the throwing paths below as well.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("the MP3 encoder could not start");
    lame_global_flags* gf = lame.get();
    const bool mono = channels.size() == 1;
    lame_set_num_channels(gf, static_cast<int>(channels.size()));
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_mode(gf, mono ? MONO : JOINT_STEREO);
    lame_set_VBR(gf, vbr_default);
    lame_set_VBR_quality(gf, static_cast<float>(quality));
    // This picks how thorough the encoder's search is, apart from the VBR quality above, which
    // trades size for fidelity.
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    // Without an ID3v2 tag in front, the tag frame sits at byte 0, where the copy at the end puts
    // it.
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) throw std::runtime_error("the MP3 encoder refused its settings");

    const Buffer& left = channels.front();
    // For mono this is the same buffer as left. With two channels, right must hold at least as
    // many samples as left.
    const Buffer& right = channels.back();
    const int frames = static_cast<int>(left.size());
    // LAME's worst case is 1.25 bytes per sample plus 7200; the rest leaves room for the flush.
    // One second gets 55125 + 23584 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(frames) * 5 / 4 + 7200 + 16384);
    int written = lame_encode_buffer_ieee_float(gf, left.data(), right.data(), frames, out.data(),
                                                static_cast<int>(out.size()));
    if (written < 0) throw std::runtime_error("the MP3 encoder failed");
    int flushed = lame_encode_flush(gf, out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) throw std::runtime_error("the MP3 encoder failed to flush");
    out.resize(static_cast<size_t>(written + flushed));

    // The first frame was a placeholder; now that the lengths are known, fill in the real tag.
    unsigned char tag[8192];
    size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("the MP3 encoder gave no tag frame");
    std::memcpy(out.data(), tag, tagSize);
    return out;
}

} // namespace soundgen
