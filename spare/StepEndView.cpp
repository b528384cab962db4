/*
 * Runs the dialogue boxes under "dhk_root". showDialog opens the box holding a line with the
 * wanted tag and starts the typewriter on it, onTouchBegan decides which box a touch closes, and
 * closeBox shrinks it. These steps share their state through opacity: a line at 255 can be closed
 * by a touch anywhere, one at 254 cannot. The drag handlers pass their touches on to the drop
 * methods, and callback takes the view away on "remove_it".
 */
#include "spare/StepEndView.h"

#include <climits>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "framework/DuiHuaHelp.h"
#include "framework/EffectManager.h"
#include "framework/GameHelper.h"
#include "framework/LanguageManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
const char* kLayout = "y_slime_csb/.csb";
}

Node* StepEndView::dialogueRoot() const { return getUINode() ? getUINode()->getChildByName("dhk_root") : nullptr; }

void StepEndView::onRun() {
    Node* bg = ReaderManager::getNodeFromStudio(kLayout, kAlignCentre, kScaleCover, kRefScreen);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = ReaderManager::getNodeFromStudio(kLayout, kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    if (Node* root = dialogueRoot()) {
        // Keeps the dialogues above their siblings in the layout; the boxes stay hidden until
        // showDialog opens one.
        root->setLocalZOrder(INT_MAX);
        for (Node* box : root->getChildren()) box->setVisible(false);
    }
}

void StepEndView::showDialog(int tag) {
    Node* root = dialogueRoot();
    if (!root) return;
    GameHelper* g = GameHelper::getInstance();
    // The typewriter replaces its skip button under the root: walk a held copy of the children.
    const std::vector<RefPtr<Node>> boxes(root->getChildren().begin(), root->getChildren().end());
    for (const RefPtr<Node>& held : boxes) {
        Node* box = held.get();
        for (Node* line : box->getChildren()) {
            if (line->getTag() == tag) {
                box->setVisible(true);
                // The text key joins the root's tag and the line's: root tag 3 and line tag 2 look
                // up "3_2".
                if (auto* label = dynamic_cast<Label*>(line))
                    label->setString(LanguageManager::getInstance()->getInfo(g->IntToString(root->getTag()) + "_" +
                                                                              g->IntToString(tag)));
                EffectManager::getInstance()->playBySmallToBig(box, 1, 1);
                SoundManager::getInstance()->playEffect("Velloridge/dhk_kai.mp3");
                // Set before the typewriter starts, so a touch outside the skip button does not
                // close the line at once.
                line->setOpacity(254);
                line->setVisible(true);
                DuiHuaHelp::getInstance()->onRun(line, true);
            } else if (line->getName() == "text") {
                // Runs in the other boxes too, so a text shown earlier does not remain beside the
                // new one.
                line->setVisible(false);
            }
        }
    }
}

bool StepEndView::onTouchBegan(Touch* touch, Event*) {
    Node* root = dialogueRoot();
    if (!root) return false;
    Node* skip = root->getChildByName("skip_sprite");
    // closeBox sets the button to 254, so while it shrinks it no longer counts as hit.
    const bool skipHit = skip && skip->getOpacity() == 255 && getIsClickNode(skip, touch->getLocation());
    Node* typing = DuiHuaHelp::getInstance()->getTextNode();
    for (Node* box : root->getChildren()) {
        if (!box->isVisible()) continue;
        for (Node* line : box->getChildren()) {
            if (!line->isVisible()) continue;
            if (line->getOpacity() == 255) {
                closeBox(box, line, skipHit && line == typing);
                return true;
            }
            // The skip button skips only the line being typed, so no other box can take it.
            if (skipHit && line == typing) {
                closeBox(box, line, true);
                return true;
            }
        }
    }
    return false;
}

void StepEndView::closeBox(Node* box, Node* line, bool skipped) {
    Node* skip = dialogueRoot()->getChildByName("skip_sprite");
    // A skipped line may still be typing; the ticker is an action of the running scene, not of the
    // line, so it is stopped there by its tag.
    if (skipped)
        if (Scene* scene = Director::getInstance()->getRunningScene()) scene->stopAllActionsByTag(DuiHuaHelp::kTickerTag);
    if (skip) {
        skip->stopAllActions();
        skip->setOpacity(254);
        skip->runAction(ScaleTo::create(0.25f, 0));
    }
    // Back to 254, so a second touch during the shrinking does not close the box again.
    line->setOpacity(254);
    EffectManager::getInstance()->playByBigToSmall(box, 1, 1);
    SoundManager::getInstance()->playEffect("Velloridge/dhk_guan.mp3");
}

void StepEndView::callback(const std::string& message) {
    if (message != "remove_it") return;
    SoundManager::getInstance()->playEffect("Velloridge/tanjinkuang.mp3");
    auto* parent = dynamic_cast<BaseView*>(getParent());
    if (!parent) {
        removeFromParent();
        return;
    }
    // The lambda captures the parent and not this view, which is being removed.
    parent->removeSUINode(this, 1, [parent] { parent->callback(""); });
}

void StepEndView::onTouchMoved(Touch* touch, Event*) {
    // A move needs a visible drag view, but the end needs just the dragged node, so a drag can
    // finish while that view is hidden.
    if (getDropNode() && getDropingView() && getDropingView()->isVisible()) onDropMove(touch);
}

void StepEndView::onTouchEnded(Touch* touch, Event*) {
    if (getDropNode()) onDropEnd(touch);
}
