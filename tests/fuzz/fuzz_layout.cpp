// Feeds arbitrary bytes to the layout loader, then plays whatever timeline it built.
#include <cstddef>
#include <cstdint>

#include "engine/ImageRegistry.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "tests/fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = fuzz::quietWithoutAssets();
    (void)once;
    // Loading an empty object gives every input the same registry contents.
    engine::ImageRegistry::getInstance()->loadFromString("{}");
    engine::layout::Result r = engine::layout::loadData(reinterpret_cast<const char*>(data), size, "fuzz");
    if (r.ok) {
        r.timeline->startWithTarget(r.node);
        r.timeline->gotoFrameAndPlay(0, true);
        // Four steps of 0.37 add up to 1.48 s, with uneven steps that need not land on whole
        // frames.
        for (int i = 0; i < 4; ++i) r.timeline->step(0.37f);
        r.timeline->stop();
    }
    // Pooled objects are released first, so nodes waiting there drop their textures before the
    // cache is emptied.
    engine::ReleasePool::instance().drain();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::clearLogLines();
    return 0;
}
