// The image decoder and encoder implementations (single-header libraries), with the decoder's
// allocations bounded (StbImage.h).
#include "engine/StbImage.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace engine::stb {
namespace {
thread_local std::size_t t_limit = SIZE_MAX;

// Zeroed: the JPEG reader reads the Huffman tables that a file never defined (and, with leftovers
// in them, reads far outside its buffers); zero tables decode as empty codes instead.
void* limitedMalloc(std::size_t n) { return n > t_limit ? nullptr : std::calloc(n ? n : 1, 1); }
void* limitedRealloc(void* p, std::size_t n) { return n > t_limit ? nullptr : std::realloc(p, n); }
// PNG's deflate stream, by zlib at its fastest level: a screenshot is written in a fraction of the
// time the encoder's own compressor takes, a little larger.
unsigned char* zlibDeflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}
}  // namespace

AllocationLimit::AllocationLimit(std::size_t bytes) : previous_(t_limit) { t_limit = bytes < t_limit ? bytes : t_limit; }
AllocationLimit::~AllocationLimit() { t_limit = previous_; }

}  // namespace engine::stb

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_STDIO_WRITE_DEPRECATION
#define STBI_FAILURE_USERMSG
#define STBI_MAX_DIMENSIONS 16384
// Pictures come from assets and from the promotion server: PNG and JPEG only. The library's other
// readers are not needed, and its PNM reader overflows the heap on 16-bit files.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MALLOC(n) ::engine::stb::limitedMalloc(n)
#define STBI_REALLOC(p, n) ::engine::stb::limitedRealloc(p, n)
#define STBI_FREE(p) std::free(p)
#define STBIW_ZLIB_COMPRESS ::engine::stb::zlibDeflate
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop
