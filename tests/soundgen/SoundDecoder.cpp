/*
 * Decodes a whole MP3 or Ogg Vorbis file into float samples, one list per channel, with mpg123 and
 * vorbisfile. Both functions report failure by filling the error text, and still return the sound
 * as far as it was decoded. They do not clear that text on success, so a caller should pass it in
 * empty.
 */
#include "SoundDecoder.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <memory>

namespace {

// count covers all channels together: with two, samples 0 and 2 go to the first, 1 and 3 to the
// second. Each block must start at the first channel, and there must be at least one.
void deinterleave(DecodedSound& sound, const float* samples, size_t count) {
    size_t ch = sound.channels.size();
    for (size_t i = 0; i < count; ++i)
        sound.channels[i % ch].push_back(samples[i]);
}

} // namespace

DecodedSound decodeMp3(const std::string& path, std::string& error) {
    DecodedSound sound;
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> mh(mpg123_new(nullptr, &err), mpg123_delete);
    if (!mh) return error = "mpg123_new failed", sound;
    // Gapless: the encoder tag says how much delay and padding to trim.
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clears the accepted formats, so that only the one set next remains; the casts to float below
    // depend on it.
    mpg123_format_none(mh.get());
    mpg123_format(mh.get(), 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(mh.get(), path.c_str()) != MPG123_OK) return error = "cannot open " + path, sound;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh.get(), &sound.rate, &channels, &encoding) != MPG123_OK || channels < 1)
        return error = "no MPEG audio in " + path, sound;
    sound.channels.resize(static_cast<size_t>(channels));
    std::vector<unsigned char> buffer(1 << 16);
    size_t done = 0;
    int r;
    // A new format is a notice, not the end of the stream, so reading goes on.
    while ((r = mpg123_read(mh.get(), buffer.data(), buffer.size(), &done)) == MPG123_OK ||
           r == MPG123_NEW_FORMAT)
        deinterleave(sound, reinterpret_cast<const float*>(buffer.data()), done / sizeof(float));
    // The read that ends the loop may still have delivered samples; without this the tail would be
    // lost.
    deinterleave(sound, reinterpret_cast<const float*>(buffer.data()), done / sizeof(float));
    if (r != MPG123_DONE) return error = std::string("decoding failed: ") + mpg123_strerror(mh.get()), sound;
    mpg123_frameinfo2 info;
    if (mpg123_info2(mh.get(), &info) == MPG123_OK) {
        sound.mpegLayer = info.layer;
        // MPEG 2 and 2.5 both become 2.
        sound.mpegVersion = info.version == MPG123_1_0 ? 1 : 2;
    }
    mpg123_close(mh.get());
    return sound;
}

DecodedSound decodeOgg(const std::string& path, std::string& error) {
    DecodedSound sound;
    OggVorbis_File file;
    // A failed open leaves nothing to clear, hence the early return.
    if (ov_fopen(path.c_str(), &file) != 0) return error = "not an Ogg Vorbis file: " + path, sound;
    vorbis_info* info = ov_info(&file, -1);
    sound.rate = info->rate;
    sound.channels.resize(static_cast<size_t>(info->channels));
    float** pcm = nullptr;
    int section = 0;
    long n;
    // n is the number of samples per channel, already separated. The library reuses its buffers at
    // the next read, so they are copied at once.
    while ((n = ov_read_float(&file, &pcm, 4096, &section)) > 0)
        for (size_t c = 0; c < sound.channels.size(); ++c)
            sound.channels[c].insert(sound.channels[c].end(), pcm[c], pcm[c] + n);
    // Zero is the normal end; a negative value is an error, and the samples before it are kept.
    if (n < 0) error = "decoding failed in " + path;
    ov_clear(&file);
    return sound;
}
