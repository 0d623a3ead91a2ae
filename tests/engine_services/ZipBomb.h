#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// A zip archive of one deflated entry of zeros, written by hand so that the entry can be far larger
// than the test's memory (it is deflated in chunks) and its headers can lie about its size.
struct ZipBomb {
    // size zero bytes, deflated raw (windowBits -15) or as gzip (31), and their CRC-32.
    static std::vector<uint8_t> compressZeros(uint32_t size, int windowBits, uint32_t& crc) {
        std::vector<uint8_t> data;
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_RLE);
        const std::vector<uint8_t> zeros(1 << 16, 0);
        std::vector<uint8_t> out(1 << 16);
        crc = uint32_t(crc32(0, nullptr, 0));
        for (uint32_t left = size;;) {
            const uint32_t n = left < zeros.size() ? left : uint32_t(zeros.size());
            crc = uint32_t(crc32(crc, zeros.data(), n));
            left -= n;
            z.next_in = const_cast<Bytef*>(zeros.data());
            z.avail_in = n;
            const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
            int code = Z_OK;
            do {
                z.next_out = out.data();
                z.avail_out = uInt(out.size());
                code = deflate(&z, flush);
                data.insert(data.end(), out.data(), out.data() + (out.size() - z.avail_out));
            } while (z.avail_out == 0);
            if (code == Z_STREAM_END) break;
        }
        deflateEnd(&z);
        return data;
    }

    static std::vector<uint8_t> gzipZeros(uint32_t size) {
        uint32_t crc = 0;
        return compressZeros(size, 31, crc);
    }

    static std::vector<uint8_t> make(const std::string& name, uint32_t realSize, uint32_t declaredSize) {
        uint32_t crc = 0;
        const std::vector<uint8_t> data = compressZeros(realSize, -15, crc);
        std::vector<uint8_t> zip;
        auto u16 = [&zip](uint32_t v) {
            zip.push_back(uint8_t(v));
            zip.push_back(uint8_t(v >> 8));
        };
        auto u32 = [&](uint32_t v) {
            u16(v & 0xffff);
            u16(v >> 16);
        };
        auto common = [&] { // version needed .. name length, shared by both headers
            u16(20), u16(0), u16(8), u16(0), u16(0x21), u32(crc), u32(uint32_t(data.size())),
                u32(declaredSize);
            u16(uint16_t(name.size())), u16(0);
        };
        u32(0x04034b50);
        common();
        zip.insert(zip.end(), name.begin(), name.end());
        zip.insert(zip.end(), data.begin(), data.end());
        const uint32_t directory = uint32_t(zip.size());
        u32(0x02014b50), u16(20);
        common();
        u16(0), u16(0), u16(0), u32(0), u32(0);
        zip.insert(zip.end(), name.begin(), name.end());
        const uint32_t directorySize = uint32_t(zip.size()) - directory;
        u32(0x06054b50), u16(0), u16(0), u16(1), u16(1), u32(directorySize), u32(directory), u16(0);
        return zip;
    }
};
