// Sprites, sprite frames and frame animations.
//
// A sprite shows a texture (or a rectangle of one). Its content size follows the texture or
// the frame rectangle whenever the texture or frame is replaced. Textures come from the texture
// cache, so an image that is not on disk gives a placeholder of its registry size.
#pragma once

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

// A rectangle of a texture, in pixels from the texture's top-left.
class SpriteFrame : public Ref {
public:
    // The whole image of that name; null only for an empty name.
    static SpriteFrame* create(const std::string& imageName);
    static SpriteFrame* createWithTexture(Texture2D* tex, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* tex);
    ~SpriteFrame() override;
    bool init() { return true; }

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
};

class Sprite : public Node {
public:
    // Centred on its position by default.
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }
    static Sprite* create();
    // A sprite of the image `file` (from disk, or a placeholder sized by the image registry).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* tex);
    static Sprite* createWithTexture(Texture2D* tex, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;
    const char* kindName() const override { return "sprite"; }
    std::string getDebugImage() const override { return getFileName(); }

    // Replaces the texture; the content size becomes the texture's size. "" / null clears it
    // (content size 0 x 0).
    void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* tex);
    Texture2D* getTexture() const { return texture_; }
    // The image name of the texture shown ("" for none).
    std::string getFileName() const;
    // Shows a rectangle of the texture; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& imageName);
    // The frame shown now (made on demand from the texture and rectangle).
    SpriteFrame* getSpriteFrame();
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool f) { flippedX_ = f; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

protected:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool flippedX_ = false, flippedY_ = false;
};

// A list of frames shown one after another, `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0,
                                             unsigned loops = 1);
    ~Animation() override;
    bool init() { return true; }
    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& imageName);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float d) { delay_ = d < 0 ? 0 : d; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned n) { loops_ = n; }
    unsigned getLoops() const { return loops_; }
    // Whether the animate action puts back the frame the sprite showed before it started.
    void setRestoreOriginalFrame(bool on) { restore_ = on; }
    bool getRestoreOriginalFrame() const { return restore_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_); }

private:
    std::vector<SpriteFrame*> frames_;  // retained
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = true;
};

// Plays an animation on a sprite. When it finishes or is stopped it puts back the frame the
// sprite showed when it started (unless the animation says otherwise). Frame i of a loop shows
// from i × delay until (i + 1) × delay.
class Animate : public ActionInterval {
public:
    explicit Animate(float d) : ActionInterval(d) {}
    static Animate* create(Animation* animation);
    ~Animate() override;
    Animate* clone() const override { return create(animation_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return animation_; }
    int getCurrentFrameIndex() const { return current_; }

protected:
    Animation* animation_ = nullptr;
    SpriteFrame* original_ = nullptr;
    int current_ = -1;
};

}  // namespace engine
