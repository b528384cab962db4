// Layout widgets: loading bar, slider, button and the layout scroll view.
//
// Widgets with touch handling register a one-by-one listener with scene-graph priority on
// themselves; they take a touch only when they are enabled, they and all their ancestors are
// visible, and the touch lies inside their content box.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

// Whether the node and every ancestor are visible.
bool isVisibleInTree(const Node* node);
// Whether a world point lies inside the node's content box (transformed into its space).
bool hitTestNode(const Node* node, const Vec2& world);
// The first child named `name`, looking through a layout scroll view into its inner container.
Node* findChildByName(Node* parent, const std::string& name);
Node* findChildByTag(Node* parent, int tag);
// The first node named `name` anywhere under root (depth first, child order), root excluded.
Node* seekNodeByName(Node* root, const std::string& name);
// Follows a path of names ("kuang/ui_scroll") from root; null when a step is missing.
Node* findNodeByPath(Node* root, std::string_view path);

// A bar that shows `percent` of its image, filling from the left or from the right.
class LoadingBar : public Node {
public:
    // Centred on its position by default.
    LoadingBar() { setAnchorPoint({0.5f, 0.5f}); }
    enum class Direction { Left, Right };
    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, float percent = 0);
    ~LoadingBar() override;
    const char* kindName() const override { return "loadingbar"; }
    std::string getDebugImage() const override { return image_; }

    // The content size follows the image.
    void loadTexture(const std::string& image);
    const std::string& getTextureFile() const { return image_; }
    Texture2D* getTexture() const { return texture_; }
    // Clamped to 0..100; NaN counts as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // The part of the content box that shows (for the renderer and tests).
    Rect getFilledRect() const;

private:
    std::string image_;
    Texture2D* texture_ = nullptr;
    float percent_ = 0;
    Direction direction_ = Direction::Left;
};

// A horizontal slider: a bar, its filled part and a ball; percent 0..maxPercent follows drags.
class Slider : public Node {
public:
    // Centred on its position by default.
    Slider() { setAnchorPoint({0.5f, 0.5f}); }
    enum class Event { PercentChanged, DownInside, UpInside };
    using Listener = std::function<void(Slider*, Event)>;
    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& ball, const std::string& progress = "");
    ~Slider() override;
    bool init() override;
    const char* kindName() const override { return "slider"; }

    // The content size follows the bar image.
    void loadBarTexture(const std::string& image);
    void loadProgressBarTexture(const std::string& image) { progressImage_ = image; }
    void loadSlidBallTextures(const std::string& image) { ballImage_ = image; }
    const std::string& getBarTextureFile() const { return barImage_; }
    const std::string& getBallTextureFile() const { return ballImage_; }
    const std::string& getProgressTextureFile() const { return progressImage_; }

    // Clamped to 0..maxPercent; setting it does not call the listener.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setMaxPercent(int max);
    int getMaxPercent() const { return maxPercent_; }
    void addEventListener(Listener l) { listener_ = std::move(l); }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const;
    // The ball's x in the slider's space.
    float getBallPositionX() const;

    // Touch handlers (the slider's listener calls them; owners may too).
    bool onTouchBegan(Touch* t, engine::Event* e);
    void onTouchMoved(Touch* t, engine::Event* e);
    void onTouchEnded(Touch* t, engine::Event* e);

    void onEnter() override;
    void onExit() override;

private:
    void setPercentFromWorld(const Vec2& world);
    std::string barImage_, ballImage_, progressImage_;
    int percent_ = 0;
    int maxPercent_ = 100;
    bool enabled_ = true;
    Listener listener_;
    EventListenerTouchOneByOne* listener_touch_ = nullptr;
};

// A push button with normal, pressed and disabled images and an optional title.
class Button : public Node {
public:
    // Centred on its position by default.
    Button() { setAnchorPoint({0.5f, 0.5f}); }
    enum class TouchEvent { Began, Moved, Ended, Canceled };
    using Listener = std::function<void(Button*, TouchEvent)>;
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");
    ~Button() override;
    bool init() override;
    const char* kindName() const override { return "button"; }
    std::string getDebugImage() const override { return normal_; }
    std::string getDebugText() const override { return title_; }

    // The content size follows the normal image.
    void loadTextureNormal(const std::string& image);
    void loadTexturePressed(const std::string& image) { pressed_ = image; }
    void loadTextureDisabled(const std::string& image) { disabled_ = image; }
    const std::string& getNormalFile() const { return normal_; }
    const std::string& getPressedFile() const { return pressed_; }
    const std::string& getDisabledFile() const { return disabled_; }
    void setTitleText(const std::string& t) { title_ = t; }
    const std::string& getTitleText() const { return title_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool on);
    // Called on press, move, release inside (Ended) and release outside or cancel (Canceled).
    void addTouchEventListener(Listener l) { listener_ = std::move(l); }
    // Like the touch listener but only for a release inside.
    void addClickEventListener(std::function<void(Button*)> l) { click_ = std::move(l); }

    void onEnter() override;
    void onExit() override;

private:
    std::string normal_, pressed_, disabled_, title_;
    bool enabled_ = true, highlighted_ = false;
    Listener listener_;
    std::function<void(Button*)> click_;
    EventListenerTouchOneByOne* touch_ = nullptr;
};

// The layout scroll view: a clipping view of `getContentSize()` over an inner container that
// moves. Children added to it go into the inner container, and its child lookups
// (getChildren, getChildByName, getChildByTag through a UIScrollView pointer, and the free
// functions findChildByName / findChildByTag through any pointer) see the inner container's
// children.
//
// Offsets: the inner container has anchor (0, 0). Vertically it moves between
// y = view height − inner height (its top at the view's top: 0 %) and y = 0 (its bottom at the
// view's bottom: 100 %); horizontally between x = 0 (left end: 0 %) and
// x = view width − inner width (right end: 100 %). A new view shows the top-left.
class UIScrollView : public Node {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    static UIScrollView* create();
    ~UIScrollView() override;
    bool init() override;
    const char* kindName() const override { return "scrollview"; }

    Node* getInnerContainer() const { return inner_; }
    // Never smaller than the view; keeps the view's top-left in place.
    void setInnerContainerSize(const Size& s);
    const Size& getInnerContainerSize() const;
    void setContentSize(const Size& s) override;
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const;
    // A disabled view ignores touches (code can still move it).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Animated moves over `seconds` (linear); a new move or a drag replaces a running one.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
    void scrollToTop(float seconds, bool attenuated = true) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated = true) { scrollToPercentVertical(100, seconds, attenuated); }
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_; }
    // 0 at the top / left end, 100 at the bottom / right end (0 when nothing can scroll).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZ) override;
    void addChild(Node* child, int localZ, int tag) override;
    void addChild(Node* child, int localZ, const std::string& name) override;
    void removeAllChildren() override;
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;

    // Touch handlers (the view's own listener calls them; owners may too).
    bool onTouchBegan(Touch* t, Event* e);
    void onTouchMoved(Touch* t, Event* e);
    void onTouchEnded(Touch* t, Event* e);
    void onTouchCancelled(Touch* t, Event* e);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    float minX() const;
    float minY() const;
    void moveInner(const Vec2& p);
    Vec2 clampOffset(const Vec2& p) const;

    Node* inner_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool scrollBar_ = true, bounce_ = false, enabled_ = true;
    EventListenerTouchOneByOne* touch_ = nullptr;
    bool dragging_ = false;
    bool autoScrolling_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0, autoElapsed_ = 0;
};

}  // namespace engine
