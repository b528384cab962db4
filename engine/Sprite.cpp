/*
 * Shows textures, or rectangles of them, on nodes and steps sprites through lists of frames.
 * Textures come from the cache or the caller; frames and sprites retain the texture they hold,
 * animations retain their frames, and an animate action retains its animation, each released in
 * the destructor. Texture changes on a sprite pass through `setTexture`, which resets the
 * rectangle to the whole image, so a smaller rectangle has to be set afterwards. `Animate` maps
 * its progress to a frame index and hands that frame to the sprite.
 */
#include "engine/Sprite.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

// ---- SpriteFrame ----

SpriteFrame* SpriteFrame::create(const std::string& imageName) {
    Texture2D* tex = TextureCache::getInstance()->getTexture(imageName);
    if (!tex) return nullptr;
    return createWithTexture(tex);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* tex) {
    if (!tex) return nullptr;
    return createWithTexture(tex, {0, 0, static_cast<float>(tex->getPixelsWide()), static_cast<float>(tex->getPixelsHigh())});
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* tex, const Rect& rect) {
    if (!tex) return nullptr;
    auto* f = engine::create<SpriteFrame>();
    // The frame holds its own count, so the texture outlives a purge of the cache for as long as
    // the frame does.
    tex->retain();
    f->texture_ = tex;
    f->rect_ = rect;
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

// ---- Sprite ----

Sprite* Sprite::create() { return engine::create<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    s->setTexture(file);
    return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* s = create(file);
    // Must follow the texture, since setting a texture overwrites the rectangle with the full
    // image.
    s->setTextureRect(rect);
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* tex) {
    Sprite* s = create();
    s->setTexture(tex);
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* tex, const Rect& rect) {
    Sprite* s = createWithTexture(tex);
    s->setTextureRect(rect);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

void Sprite::setTexture(const std::string& file) {
    // An empty name is turned into null here because the cache would log an error for it.
    setTexture(file.empty() ? nullptr : TextureCache::getInstance()->getTexture(file));
}

void Sprite::setTexture(Texture2D* tex) {
    // The new texture is retained before the old one is released; when both are the same object,
    // the reverse order could destroy it in between.
    if (tex) tex->retain();
    if (texture_) texture_->release();
    texture_ = tex;
    if (tex)
        setTextureRect({0, 0, static_cast<float>(tex->getPixelsWide()), static_cast<float>(tex->getPixelsHigh())});
    else
        setTextureRect({0, 0, 0, 0});
}

std::string Sprite::getFileName() const { return texture_ ? texture_->getName() : std::string(); }

// The rectangle is taken as given and not clamped to the texture's bounds.
void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    Rect r = frame->getRect();
    setTexture(frame->getTexture());
    // Narrows the full rectangle just set: for a 100 x 50 texture and a 20 x 50 frame, the content
    // size ends as 20 x 50.
    setTextureRect(r);
}

void Sprite::setSpriteFrame(const std::string& imageName) { setSpriteFrame(SpriteFrame::create(imageName)); }

// Each call makes a new frame object, so frames are compared by texture and rectangle, as
// `isFrameDisplayed` does, and not by pointer.
SpriteFrame* Sprite::getSpriteFrame() { return texture_ ? SpriteFrame::createWithTexture(texture_, rect_) : nullptr; }

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

// ---- Animation ----

Animation* Animation::create() { return engine::create<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops) {
    Animation* a = create();
    for (auto* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delay);
    a->setLoops(loops);
    return a;
}

Animation::~Animation() {
    for (auto* f : frames_) f->release();
}

// Null is skipped, so the list holds no null entries. A frame added twice is retained twice,
// matching the destructor's release per entry.
void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& imageName) { addSpriteFrame(SpriteFrame::create(imageName)); }

// ---- Animate ----

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    // The duration is fixed here; frames or delays changed later do not alter the length of this
    // action, though `update` reads the frame list and loop count afresh.
    auto* a = engine::create<Animate>(animation->getDuration());
    animation->retain();
    a->animation_ = animation;
    return a;
}

Animate::~Animate() {
    if (original_) original_->release();
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (original_) original_->release();
    original_ = nullptr;
    // No index equals -1, so the first `update` sets its frame even when that is frame 0.
    current_ = -1;
    if (auto* s = dynamic_cast<Sprite*>(target)) {
        // Stays null when the target is no sprite or shows no texture; `stop` then has nothing to
        // put back.
        original_ = s->getSpriteFrame();
        if (original_) original_->retain();
    }
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!s || frames.empty()) return;
    size_t n = frames.size();
    size_t total = n * std::max(1u, animation_->getLoops());
    // Progress is spread over all frames of all loops. With 3 frames and 2 loops `total` is 6: t =
    // 0.5 gives k = 3 and index 0, the start of the second loop, and t = 1 gives k = 5 and index
    // 2, the last frame.
    size_t k = t >= 1.0f ? total - 1 : static_cast<size_t>(std::floor(std::max(0.0f, t) * static_cast<float>(total)));
    // Just below 1, float rounding can bring the product up to `total`.
    if (k >= total) k = total - 1;
    int idx = static_cast<int>(k % n);
    // The sprite is touched only when the index changes, so calls within one frame's time cost
    // little.
    if (idx != current_) {
        current_ = idx;
        s->setSpriteFrame(frames[idx]);
    }
}

void Animate::stop() {
    // The frame is put back before the base class stops, while `target_` is still set.
    if (animation_->getRestoreOriginalFrame() && original_)
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setSpriteFrame(original_);
    ActionInterval::stop();
}

}  // namespace engine
