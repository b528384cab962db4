// The scene-graph node.
//
// Children are kept in child order (the order they were added). Drawing order is a separate,
// derived order: children with local z < 0, then the node itself, then children with z >= 0;
// among equal z the node whose z was set last (by adding it or by `setLocalZOrder`) draws last.
//
// Transforms: position is the anchor point's place in the parent's space; rotation is in degrees,
// clockwise; rotation skew X turns the node's y axis and rotation skew Y turns its x axis
// (`setRotation` sets both). World space is the scene's space, which is the window's: origin
// bottom-left, y up.
//
// A node is "running" while it is part of the running scene. A node that is not running, or that
// was paused, does not advance its actions and scheduled callbacks and its scene-graph touch
// listeners get no touches. Entering the scene resumes a node (so a child added to a paused node is
// not paused); leaving it pauses the node.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Scene;
class ActionManager;

class Node : public Ref {
public:
    static Node* create();
    Node();
    virtual bool init();
    ~Node() override;

    // --- hierarchy ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    virtual void addChild(Node* child, int localZ, int tag);
    virtual void addChild(Node* child, int localZ, const std::string& name);
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // First direct child with that name / tag, in child order; null when none.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Removing with cleanup stops the removed subtree's actions, scheduled callbacks and touch
    // listeners. Removing releases the child, which may free it at once.
    void removeFromParent();  // with cleanup
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();  // with cleanup
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Stops actions, scheduled callbacks and touch listeners of this node and its descendants.
    virtual void cleanup();
    // Whether this node is an ancestor of (or is) `other`.
    bool isAncestorOf(const Node* other) const;
    Scene* getScene() const;

    // --- identity ---
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    static constexpr int kInvalidTag = -1;

    // --- display properties ---
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // The node's own opacity, exactly as set (0..255).
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    // Whether opacity / colour multiply down into the children when drawn (stored for rendering).
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    // Opacity and colour as drawn, with the cascade of the ancestors applied.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- geometry ---
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(const Vec2& a);
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    const Size& getContentSize() const { return size_; }
    virtual void setContentSize(const Size& s);
    // Uniform scale getter returns the x scale.
    float getScale() const { return scaleX_; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // Rotation getter returns the x rotation skew.
    float getRotation() const { return rotationX_; }
    virtual void setRotation(float deg);
    float getRotationSkewX() const { return rotationX_; }
    float getRotationSkewY() const { return rotationY_; }
    virtual void setRotationSkewX(float deg);
    virtual void setRotationSkewY(float deg);
    int getLocalZOrder() const { return localZ_; }
    // Setting the z (even to the same value) puts the node on top of its siblings of equal z.
    virtual void setLocalZOrder(int z);
    // The order in which siblings of equal z draw (larger draws later).
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- transforms ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The node's position in world space (its position as it is when it has no parent).
    Vec2 getWorldPosition() const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- lifecycle ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- actions ---
    // Runs an action on this node (retained by the action manager); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    // Stops the first running action with that tag.
    void stopActionByTag(int tag);
    // Stops every running action with that tag.
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduler ---
    // Per-frame `update(dt)` of this node.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // A keyed callback every `interval` seconds (0: every frame), `repeat` more times after the
    // first (kRepeatForever: forever), first call after `delay` seconds (0: after `interval`).
    void schedule(const std::function<void(float)>& cb, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const std::function<void(float)>& cb, float interval, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- pause ---
    // Pauses this node's actions, scheduled callbacks and scene-graph touch listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- drawing ---
    // Children in drawing order (see the file comment); stable until the next z change.
    const std::vector<Node*>& getChildrenInDrawOrder() const;
    // Visits the subtree in drawing order: `fn(node)` is called when a node itself would draw;
    // invisible nodes and their subtrees are skipped unless `includeHidden`.
    void visitInDrawOrder(const std::function<void(Node*)>& fn, bool includeHidden = false);
    // A short kind name for dumps and the renderer ("node", "sprite", ...).
    virtual const char* kindName() const { return "node"; }
    // What a scene dump shows of the node's image and text (empty when it has none).
    virtual std::string getDebugImage() const { return {}; }
    virtual std::string getDebugText() const { return {}; }
    // The content rectangle's bounds in world space.
    Rect getWorldBoundingBox() const;
    // Whether the node and all its ancestors are visible.
    bool isShown() const;

protected:
    void markDrawOrderDirty();

private:
    // Bookkeeping of the action manager and the event dispatcher.
    friend class ActionManager;
    friend class EventDispatcher;
    // What every action step reads and a move writes, together at the object's start.
    Vec2 position_;
    bool running_ = false;
    bool paused_ = true;
    int actionSlot_ = -1;
    uint64_t dispatchStamp_ = 0;
    uint32_t dispatchOrder_ = 0;
    // Scene-graph listeners on this node and its descendants (counted by the event dispatcher).
    uint32_t listenersBelow_ = 0;
    // Changes whenever a node with listeners below it changes place in the drawing order, or a
    // listener is added or removed: the dispatcher keeps its ordered lists while it stays.
    static uint64_t s_listenerOrderChanges;
    // Adds `delta` to the count of this node and its ancestors.
    void addListenersBelow(int delta);
    void noteListenerOrderChange() const {
        if (listenersBelow_) ++s_listenerOrderChanges;
    }

    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);
    static uint64_t nextOrderOfArrival();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderDirty_ = true;

    std::string name_;
    int tag_ = kInvalidTag;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationX_ = 0, rotationY_ = 0;
    int localZ_ = 0;
    uint64_t orderOfArrival_ = 0;
};

// The root of a scene graph; its content size is the window size, anchor (0, 0).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* kindName() const override { return "scene"; }
};

// A full-window node, anchor (0, 0).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* kindName() const override { return "layer"; }
};

// A node that can run a grid effect (tiles fade-out). The effect's state is stored for the
// renderer: the grid size and the progress 0..1 of the running effect.
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    const char* kindName() const override { return "grid"; }
    int gridColumns() const { return gridCols_; }
    int gridRows() const { return gridRows_; }
    float gridProgress() const { return gridProgress_; }
    bool hasGridEffect() const { return gridActive_; }
    void setGridEffect(int cols, int rows, float progress) {
        gridCols_ = cols;
        gridRows_ = rows;
        gridProgress_ = progress;
        gridActive_ = true;
    }

private:
    int gridCols_ = 0, gridRows_ = 0;
    float gridProgress_ = 0;
    bool gridActive_ = false;
};

constexpr unsigned kRepeatForever = 0xffffffffu;

}  // namespace engine
