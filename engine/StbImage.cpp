// The image decoder and encoder implementations (single-header libraries), with the decoder's
// allocations bounded (StbImage.h).
#include "engine/StbImage.h"

#include <cstdint>
#include <cstdlib>

namespace engine::stb {
namespace {
thread_local std::size_t t_limit = SIZE_MAX;

// Zeroed: the JPEG reader reads the Huffman tables that a file never defined (and, with leftovers
// in them, reads far outside its buffers); zero tables decode as empty codes instead.
void* limitedMalloc(std::size_t n) { return n > t_limit ? nullptr : std::calloc(n ? n : 1, 1); }
void* limitedRealloc(void* p, std::size_t n) { return n > t_limit ? nullptr : std::realloc(p, n); }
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
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop
