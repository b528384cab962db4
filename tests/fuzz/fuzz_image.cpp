// Feeds arbitrary bytes to the image decoder at the icon limit, then shares and writes the result.
#include <cstddef>
#include <cstdint>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::setLogToStderr(false);
        return true;
    }();
    (void)once;
    engine::Image image;
    if (image.initWithImageData(data, size, "fuzz", 1024)) {
        engine::Texture2D texture;
        texture.initWithImage(image, "fuzz");
        image.setPixel(image.getWidth() - 1, image.getHeight() - 1, {1, 2, 3, 4});
        (void)texture.getImage().getPixel(0, 0);
    }
    engine::clearLogLines();
    return 0;
}
