/*
 * Turns layout files or layout bytes into nodes that are scaled and positioned for the current
 * window, and starts their timelines. The node loaders all finish in place(), which works from the
 * reference size passed in, not from the node's content size. Timelines are either run at once by
 * the loaded node or handed back for the caller to run; playAnimation builds on the second way to
 * play one named stretch.
 */
#include "framework/ReaderManager.h"

#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/Timeline.h"
#include "framework/ScreenScale.h"

using namespace engine;

namespace {
// The tag of a layout's timeline run by getActionNodeFromStudio.
constexpr int kTimelineTag = 1101;
}  // namespace

void ReaderManager::place(Node* node, ALIGNTYPE align, SCALETYPE scale, float w, float h) {
    if (!node) return;
    switch (scale) {
        case kScaleCover: node->setScale(ScreenScale::getScreenBigScale(w, h)); break;
        case kScaleFit: node->setScale(ScreenScale::getScreenSmallScale(w, h)); break;
        case kScaleStretch: node->setScale(ScreenScale::getScreenFullScaleX(w), ScreenScale::getScreenFullScaleY(h)); break;
        case kScaleFullX: node->setScale(ScreenScale::getScreenFullScaleX(w)); break;
        case kScaleFullY: node->setScale(ScreenScale::getScreenFullScaleY(h)); break;
        default: break;
    }
    // Read back only after the switch, because the alignment needs the final scales; with
    // kScaleNone these are the scales the node was loaded with.
    float sx = node->getScaleX(), sy = node->getScaleY();
    node->setPosition(0, 0);
    // The reference area's size in the window. For 1024 x 680 fitted into a 1360 x 680 window the
    // scale is 1 and sw is 1024, so kAlignBottomRight gives x = 336 and kAlignTop gives x = 168.
    float sw = sx * w, sh = sy * h;
    Size win = Director::getInstance()->getWinSize();
    float W = win.width, H = win.height;
    // The corner and side cases treat the position as the area's lower-left corner and leave the
    // anchor alone; only the centre, bottom-left and bottom cases set an anchor.
    switch (align) {
        case kAlignCentre:
            node->setAnchorPoint({0.5f, 0.5f});
            node->setPosition(W / 2, H / 2);
            break;
        case kAlignBottomLeft:
            node->setAnchorPoint({0, 0});
            node->setPosition(0, 0);
            break;
        case kAlignTopLeft: node->setPosition(0, H - sh); break;
        case kAlignLeft: node->setPosition(0, (H - sh) * 0.5f); break;
        case kAlignTop: node->setPosition((W - sw) * 0.5f, H - sh); break;
        case kAlignBottomRight: node->setPosition(W - sw, 0); break;
        case kAlignTopRight: node->setPosition(W - sw, H - sh); break;
        case kAlignRight: node->setPosition(W - sw, (H - sh) * 0.5f); break;
        case kAlignBottom:
            node->setAnchorPoint({0.5f, 0});
            node->setPosition(W * 0.5f, 0);
            break;
        default: node->setPosition(0, 0); break;
    }
}

Node* ReaderManager::getNodeFromStudio(const std::string& path, ALIGNTYPE align, SCALETYPE scale, float w, float h) {
    Node* node = layout::createNode(path);
    place(node, align, scale, w, h);
    return node;
}

Node* ReaderManager::getNodeFromStudio(const std::vector<uint8_t>& data, ALIGNTYPE align, SCALETYPE scale, float w,
                                       float h) {
    Node* node = layout::createNodeFromData(reinterpret_cast<const char*>(data.data()), data.size());
    place(node, align, scale, w, h);
    return node;
}

Node* ReaderManager::getActionNodeFromStudio(const std::string& path, ALIGNTYPE align, SCALETYPE scale, bool loop,
                                             float w, float h) {
    layout::Result r = layout::loadFile(path);
    place(r.node, align, scale, w, h);
    // Tagged before it runs, so that this timeline can be found or stopped on the node apart from
    // its other actions.
    r.timeline->setTag(kTimelineTag);
    r.node->runAction(r.timeline);
    r.timeline->gotoFrameAndPlay(0, loop);
    return r.node;
}

Timeline* ReaderManager::getActionFromStudio(const std::string& path, bool loop) {
    Timeline* t = layout::createTimeline(path);
    if (t) t->gotoFrameAndPlay(0, loop);
    return t;
}

Timeline* ReaderManager::playAnimation(Node* node, const std::string& path, const std::string& name, float speed,
                                       int tag) {
    if (!node) return nullptr;
    // Happens before the new timeline is loaded, so the earlier run is stopped even when the name
    // turns out to be missing and null is returned.
    if (tag != kUntagged) node->stopAllActionsByTag(tag);
    Timeline* t = getActionFromStudio(path, false);
    // The timeline is not attached to the node yet, so a failed lookup leaves nothing new running.
    if (!t || !t->play(name, false)) return nullptr;
    t->setTimeSpeed(speed);
    if (tag != kUntagged) t->setTag(tag);
    node->runAction(t);
    return t;
}
