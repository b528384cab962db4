/*
 * Makes textures from image files, from images in memory or as coloured placeholders, and shares
 * them by name. The cache owns one reference to each texture in its map and returns borrowed
 * pointers, so a caller that keeps one must retain it. Unused textures are dropped by a purge hook
 * on the director, and the whole map is emptied on a director reset.
 */
#include "engine/Texture.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageRegistry.h"
#include "engine/Log.h"

namespace engine {

namespace {
const char* kTag = "texture";
uint64_t g_serial = 0;
}

bool Texture2D::initWithImage(const Image& image, const std::string& name) {
    // An empty image is refused before any field or the serial changes.
    if (image.isEmpty()) return false;
    // Each successful initialisation takes a new serial, starting at 1, so new contents can be
    // told from old ones.
    serial_ = ++g_serial;
    image_ = image;
    name_ = name;
    width_ = image.getWidth();
    height_ = image.getHeight();
    return true;
}

bool Texture2D::initPlaceholder(const std::string& name, const Size& size, const Color4B& color) {
    serial_ = ++g_serial;
    name_ = name;
    // Rounded to whole pixels and at least 1: a width of 31.5 becomes 32, and 0.4 or 0 becomes 1.
    width_ = std::max(1, static_cast<int>(std::lround(size.width)));
    height_ = std::max(1, static_cast<int>(std::lround(size.height)));
    color_ = color;
    image_.clear();
    return true;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

TextureCache::TextureCache() {
    // A fresh engine starts with an empty cache.
    Director::addResetHook([this] {
        removeAllTextures();
        // Forgetting the director makes the next texture request hook the new one, even if it has
        // the same address.
        hookedDirector_ = nullptr;
    });
}

void TextureCache::ensurePurgeHook() {
    Director* d = Director::getInstance();
    // One hook per director is enough; without this test each new texture would add another.
    if (hookedDirector_ == d) return;
    hookedDirector_ = d;
    d->addPurgeHook([this] { removeUnusedTextures(); });
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

Texture2D* TextureCache::getTexture(const std::string& name) {
    if (name.empty()) {
        EERROR(kTag, "texture asked for an empty image name");
        return nullptr;
    }
    if (Texture2D* t = getTextureForKey(name)) return t;
    ensurePurgeHook();
    auto* tex = new Texture2D();
    Image image;
    FileUtils* fu = FileUtils::getInstance();
    // A file that exists but cannot be decoded also ends as a placeholder. The placeholder is
    // cached, so a file that appears later is not seen until the entry is removed.
    if (fu->isFileExist(name) && image.initWithImageFile(name)) {
        tex->initWithImage(image, name);
    } else {
        ImageInfo info = ImageRegistry::getInstance()->lookup(name);
        tex->initPlaceholder(name, info.size, info.color);
    }
    textures_[name] = tex;  // the cache holds the creation count
    return tex;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& name) {
    auto* tex = new Texture2D();
    if (!tex->initWithImage(image, name)) {
        delete tex;
        EERROR(kTag, "cannot make a texture from an empty image (%s)", name.c_str());
        return nullptr;
    }
    ensurePurgeHook();
    // The old entry goes only after the new texture is made, so a failed call keeps it. Holders of
    // the old texture keep that one.
    removeTextureForKey(name);
    textures_[name] = tex;
    return tex;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    Texture2D* t = it->second;
    textures_.erase(it);
    t->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means that the cache is the sole owner.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is moved out first, so it is already empty while the textures are being released.
    auto all = std::move(textures_);
    textures_.clear();
    for (auto& kv : all) kv.second->release();
}

}  // namespace engine
