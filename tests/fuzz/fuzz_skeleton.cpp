// Feeds arbitrary bytes to the skeletal-animation loader: the first byte picks skeleton data (even)
// or a texture atlas (odd), the next line is an armature name, the rest the file. A loaded
// armature is built and each of its animations played.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SkeletalAnimation.h"

namespace {
const char* kFile = "fuzz.json";

// A folder of its own for the one file each input is written to.
std::string makeRoot() {
    char dir[] = "/tmp/fuzz-skeleton-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    return dir;
}

void write(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        engine::setLogToStderr(false);
        std::string r = makeRoot();
        engine::FileUtils::getInstance()->setAssetRoot(r);
        return r;
    }();
    if (size == 0) return 0;
    const bool atlas = data[0] & 1;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t nl = input.find('\n');
    const std::string armature = input.substr(0, nl);
    write(root + "/" + kFile, nl == std::string::npos ? "" : input.substr(nl + 1));

    engine::SkeletonFactory* factory = engine::SkeletonFactory::getInstance();
    if (atlas) {
        if (factory->loadTextureAtlas(kFile, "", 0.5f)) (void)factory->hasTextureAtlas(armature);
    } else if (factory->loadSkeletonData(kFile, "", 2)) {
        if (engine::ArmatureDisplay* d = factory->buildArmatureDisplay(armature)) {
            for (const std::string& a : d->getAnimationNames()) d->play(a, 0);
            d->play(armature, -1);
        }
    }
    engine::ReleasePool::instance().drain();
    engine::Director::reset();  // the factory forgets what it loaded
    engine::clearLogLines();
    return 0;
}
