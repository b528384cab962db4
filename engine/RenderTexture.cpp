/*
 * Keeps an offscreen picture in main memory and shows it through a child sprite. Drawing goes in
 * order: begin copies the picture into a temporary renderer, visitNode draws into that, and end
 * reads the pixels back, drops the renderer and gives the sprite a new texture.
 */
#include "engine/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
int g_next = 0;
// Clamps before scaling, then rounds: 0.5 becomes 127.5 and so 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* r = engine::create<RenderTexture>();
    // If the pixels cannot be set up, the object is still returned but has no key and no sprite,
    // which is why other methods test for both.
    if (!r->image_.initWithRawData(nullptr, std::max(1, width), std::max(1, height))) return r;
    r->key_ = "__render_texture_" + std::to_string(++g_next);
    r->setContentSize({static_cast<float>(r->image_.getWidth()), static_cast<float>(r->image_.getHeight())});
    r->sprite_ = Sprite::create();
    r->sprite_->setAnchorPoint({0, 0});
    r->addChild(r->sprite_);
    r->refreshTexture();
    return r;
}

RenderTexture::~RenderTexture() {
    if (!key_.empty()) TextureCache::getInstance()->removeTextureForKey(key_);
}

void RenderTexture::refreshTexture() {
    if (!sprite_) return;
    auto* tex = new Texture2D();
    tex->initWithImage(image_, key_);
    sprite_->setTexture(tex);
    // Gives back the count that new started with.
    tex->release();
}

void RenderTexture::begin() {
    // A second begin before end changes nothing, so drawing already done is kept.
    if (drawing_) return;
    drawing_ = true;
    visits_ = 0;
    drawer_ = Renderer::createOffscreen(image_.getWidth(), image_.getHeight());
    // Starts from the current picture, so new drawing adds to it.
    if (drawer_) drawer_->writePixels(image_);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::visitNode(Node* node) {
    if (!drawing_) {
        EWARN("render", "visit outside begin/end ignored");
        return;
    }
    if (!node) return;
    ++visits_;
    if (drawer_) drawer_->drawSubtree(node);
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    if (drawer_) {
        Image drawn = drawer_->readPixels();
        // A failed read-back gives an image of another size, and the old picture then stays.
        if (drawn.getWidth() == image_.getWidth() && drawn.getHeight() == image_.getHeight()) image_ = std::move(drawn);
        drawer_.reset();
    }
    refreshTexture();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Fills the stored picture as well as the active renderer, so a clear also works outside begin
    // and end.
    Color4B c{toByte(r), toByte(g), toByte(b), toByte(a)};
    for (int y = 0; y < image_.getHeight(); ++y)
        for (int x = 0; x < image_.getWidth(); ++x) image_.setPixel(x, y, c);
    if (drawer_) drawer_->clear(c);
}

bool RenderTexture::saveToFile(const std::string& fileName) const {
    std::string rel;
    if (!FileUtils::normalizeRelativeName(fileName, rel)) {
        EERROR("render", "file name refused (must stay inside the writable folder): %s", fileName.c_str());
        return false;
    }
    return image_.saveToFile(FileUtils::getInstance()->getWritablePath() + rel);
}

Sprite* RenderTexture::newSpriteFromPicture() const {
    auto* tex = new Texture2D();
    // No key is passed here, unlike in refreshTexture.
    Sprite* s = tex->initWithImage(image_) ? Sprite::createWithTexture(tex) : Sprite::create();
    tex->release();
    if (sprite_) s->setAnchorPoint(sprite_->getAnchorPoint());
    return s;
}

}  // namespace engine
