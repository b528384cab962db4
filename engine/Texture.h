// Textures and the texture cache.
//
// A texture has a size and, when it came from a decoded picture, that picture. Images the
// game asks for that are not on disk become placeholder textures: the size and colour of
// the image registry, no pixels. The cache keeps textures by name until purged.
#pragma once

#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    // A texture showing a decoded image (sharing its pixels, no copy); false for an empty image.
    bool initWithImage(const Image& image, const std::string& name = "");
    // A placeholder of the given size and colour without pixels.
    bool initPlaceholder(const std::string& name, const Size& size, const Color4B& color);
    bool init() { return true; }

    const std::string& getName() const { return name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Whether real pixels back the texture (false for placeholders).
    bool hasImage() const { return !image_.isEmpty(); }
    const Image& getImage() const { return image_; }
    Image& getImage() { return image_; }
    const Color4B& getPlaceholderColor() const { return color_; }
    // A number no other texture content shares: it changes with every init, so the renderer can
    // cache what it uploaded without holding on to the texture.
    uint64_t getSerial() const { return serial_; }

private:
    std::string name_;
    uint64_t serial_ = 0;
    int width_ = 0;
    int height_ = 0;
    Image image_;
    Color4B color_{255, 255, 255, 255};
};

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture for an image name: decoded from the file when it exists, else a placeholder
    // sized by the image registry (a file that fails to decode logs and also gets one).
    // Never null for a non-empty name; null (logged) for "".
    Texture2D* getTexture(const std::string& name);
    // The cached texture or null, without loading.
    Texture2D* getTextureForKey(const std::string& name) const;
    // Caches an image under a name (replacing what was there).
    Texture2D* addImage(const Image& image, const std::string& name);
    void removeTextureForKey(const std::string& name);
    // Drops every texture that nothing else retains.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    TextureCache();
    void ensurePurgeHook();

    std::map<std::string, Texture2D*> textures_;
    const void* hookedDirector_ = nullptr;
};

}  // namespace engine
