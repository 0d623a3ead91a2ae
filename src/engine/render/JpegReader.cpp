/*
 * Decodes a JPEG from memory into RGBA rows through libjpeg, whose errors end up in one setjmp
 * branch. The order is header, size check, output format, then pixels. The caller's width, height
 * and buffer are written only after the last row has decoded, so a failure leaves them as they
 * were.
 */
#include "engine/render/JpegReader.h"

#include "engine/render/PngReader.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace engine {

namespace {

// libjpeg reports errors through a callback that must not return: jump back to read().
struct ErrorTrap {
    // Must stay first: onError() casts libjpeg's pointer to this member into a pointer to the
    // whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    info->err->format_message(info, trap->message);
    std::longjmp(trap->back, 1);
}

void ignoreMessage(j_common_ptr) {}

} // namespace

bool JpegReader::read(const uint8_t* data, size_t size, int& width, int& height, PixelBuffer& rgba,
                      std::string& error) {
    jpeg_decompress_struct info;
    ErrorTrap trap;
    info.err = jpeg_std_error(&trap.manager);
    // jpeg_std_error() fills in the defaults, whose error_exit ends the process, so the override
    // comes after it.
    trap.manager.error_exit = onError;
    trap.manager.output_message = ignoreMessage;
    PixelBuffer pixels;
    if (setjmp(trap.back)) {
        jpeg_destroy_decompress(&info);
        error = trap.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    PngReader::Header header;
    header.width = int(info.image_width);
    header.height = int(info.image_height);
    if (!PngReader::fitsLimits(header)) {
        jpeg_destroy_decompress(&info);
        error = "too large (" + std::to_string(header.width) + " x " + std::to_string(header.height) + ")";
        return false;
    }
    // jpeg_read_header() picks a default output colour space, so this must follow it.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t rowBytes = size_t(info.output_width) * 4;
    pixels.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels[info.output_scanline * rowBytes];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    jpeg_destroy_decompress(&info);
    rgba = std::move(pixels);
    return true;
}

} // namespace engine
