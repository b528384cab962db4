/*
 * Assembles the signature and the IHDR, IDAT and IEND chunks in one string. The declared size and
 * the amount of image data are independent, so a small file can announce or unpack to something
 * huge.
 */
#include "support/ZeroPng.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

// Highest byte first, as PNG wants: 258 becomes 00 00 01 02.
void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length.
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// `n` zero bytes deflated, fed in blocks so that a huge stream needs little memory.
std::string deflateZeros(std::size_t n) {
    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK) throw std::runtime_error("deflateInit");
    std::vector<unsigned char> zeros(1 << 16, 0), buf(1 << 16);
    std::string out;
    std::size_t left = n;
    int flush = Z_NO_FLUSH;
    do {
        std::size_t take = std::min(left, zeros.size());
        left -= take;
        // The last block ends the stream; for n = 0 the loop still runs once and gives a valid
        // empty stream.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(take);
        do {
            z.next_out = buf.data();
            z.avail_out = static_cast<uInt>(buf.size());
            deflate(&z, flush);
            // A completely filled buffer may mean more output is waiting, so deflate is called
            // again.
            out.append(reinterpret_cast<char*>(buf.data()), buf.size() - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return out;
}

}  // namespace

std::string zeroPng(int width, int height, std::size_t rawBytes) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, which would otherwise end the string.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", deflateZeros(rawBytes));
    chunk(png, "IEND", "");
    return png;
}

std::string zeroPng(int width, int height) {
    // Each row starts with a filter byte: 2 by 3 pixels need 3 * (1 + 8) = 27 bytes.
    return zeroPng(width, height, static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 4));
}

}  // namespace testsupport
