/*
 * Computes scale factors from the window size, read afresh on each call, and walks parent chains
 * for a node's combined scale and visibility.
 */
#include "framework/ScreenScale.h"

#include <algorithm>

#include "engine/Director.h"

using namespace engine;

namespace {
Size win() { return Director::getInstance()->getWinSize(); }
}  // namespace

// The larger ratio fills the window: 1360 x 680 against 1024 x 680 gives 1.328, where the fit
// scale gives 1.
float ScreenScale::getScreenBigScale(float w, float h) { return std::max(win().width / w, win().height / h); }

float ScreenScale::getScreenSmallScale(float w, float h) { return std::min(win().width / w, win().height / h); }

float ScreenScale::getScreenFullScaleX(float w) { return win().width / w; }

float ScreenScale::getScreenFullScaleY(float h) { return win().height / h; }

float ScreenScale::getScreenNodeScaleX(const Node* node) {
    // Starting at 1 makes a null node give 1.
    float s = 1;
    for (const Node* n = node; n; n = n->getParent()) s *= n->getScaleX();
    return s;
}

float ScreenScale::getScreenNodeScaleY(const Node* node) {
    float s = 1;
    for (const Node* n = node; n; n = n->getParent()) s *= n->getScaleY();
    return s;
}

bool ScreenScale::getScreenNodeVisible(const Node* node) {
    if (!node) return false;
    // Starts at the parent, so a node without one counts as visible, while null gives false.
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
