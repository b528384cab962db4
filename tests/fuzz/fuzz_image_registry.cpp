// Feeds arbitrary bytes to the image registry: the first line is an image name, the rest the
// registry's JSON; the name (and a few fixed ones) is then looked up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ImageRegistry.h"
#include "engine/Log.h"
#include "tests/fuzz/FuzzSetup.h"

namespace {
constexpr float kMaxSide = 16384;

void check(const engine::ImageInfo& info) {
    if (!(info.size.width > 0 && info.size.width <= kMaxSide && info.size.height > 0 && info.size.height <= kMaxSide))
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = fuzz::quietWithoutAssets();
    (void)once;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nl = input.find('\n');
    const std::string name = input.substr(0, nl);
    const std::string json = nl == std::string::npos ? "" : input.substr(nl + 1);
    engine::ImageRegistry* registry = engine::ImageRegistry::getInstance();
    registry->loadFromString(json, "fuzz");
    for (const std::string& n : {name, std::string("hei.png"), std::string("y_hunhe/y_3_12.png"), std::string("")})
        check(registry->lookup(n));
    // The name as a pattern, against the JSON text as a name.
    (void)engine::ImageRegistry::matchPattern(name, json.substr(0, 256));
    registry->clear();
    engine::clearLogLines();
    return 0;
}
