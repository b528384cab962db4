/*
 * Adds paging and folding to the tool box by moving one node, "tool": its x selects the page and
 * its y the folded state. A touch goes to the base class first, and only one it declines is tried
 * on "up" and then on "bg". While a swipe lasts the bar follows the finger; the release picks the
 * page and initPage slides the bar to rest. Setting a page number moves nothing by itself, so
 * initPage has to follow.
 */
#include "spare/MoveToolView.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/GameHelper.h"
#include "framework/ScreenScale.h"

using namespace engine;

namespace {
const float kPageWidth = kRefScreen.width;  // a page is one reference screen wide
const float kFoldedY = -300;

// The bar shifts left as the page number grows: page 1 rests at 0 and page 3 at -2420.
float restingX(int page) { return static_cast<float>(1 - page) * kPageWidth; }
}  // namespace

Node* MoveToolView::uiChild(const char* name) const {
    return getUINode() ? getUINode()->getChildByName(name) : nullptr;
}

void MoveToolView::onEnter() {
    ToolView::onEnter();
    setDropType(2);
}

bool MoveToolView::onTouchBegan(Touch* touch, Event* event) {
    if (ToolView::onTouchBegan(touch, event)) return true;
    const Vec2 at = touch->getLocation();
    if (Node* up = uiChild("up"); up && getIsClickNode(up, at)) {
        setClickNode(up);
        // Keeps onTouchMoved from dragging the bar while the button is held.
        upPressed = true;
        return true;
    }
    if (Node* bg = uiChild("bg"); bg && getIsClickNode(bg, at)) {
        setClickNode(bg);
        return true;
    }
    return false;
}

void MoveToolView::onTouchMoved(Touch* touch, Event* event) {
    if (!isPaged || upPressed) {
        ToolView::onTouchMoved(touch, event);
        return;
    }
    // The base call may drop the click node. Comparing before and after shows that a swipe has
    // just been lost, and the bar then slides back to its page.
    Node* before = getClickNode();
    ToolView::onTouchMoved(touch, event);
    Node* tool = toolRoot();
    if (!tool) return;
    if (getClickNode()) {
        Node* page = tool->getChildByName("tool" + GameHelper::getInstance()->IntToString(getCurrentPage()));
        float pageX = page ? page->getPositionX() : 0;
        // Dividing by the UI scale turns screen distance into bar units. On page 2, whose x is
        // 1210, a pull of 100 to the left at scale 1 gives -1310, which is 100 past the resting
        // -1210.
        tool->setPositionX((touch->getLocation().x - touchStart.x) / getUINode()->getScaleX() - pageX);
    } else if (before) {
        initPage(true, true);
    }
}

void MoveToolView::onTouchEnded(Touch* touch, Event* event) {
    ToolView::onTouchEnded(touch, event);
    Node* click = getClickNode();
    if (!click) return;
    if (click->getName() == "up") {
        setToolEnable(!toolEnable, false);
        upPressed = false;
        return;
    }
    const float x = touch->getLocation().x;
    const float w = Director::getInstance()->getWinSize().width;
    int page = getCurrentPage();
    // A swipe turns one page at most and must cover more than a seventh of the window width, so
    // more than 100 in a window 700 wide. Pages count from 1, so a blocked page of 0 blocks none.
    if (page >= 2 && x > touchStart.x && x - touchStart.x > w / 7 && page - 1 != blockedPage) setCurrentPage(--page);
    if (page < getMaxPage() && x < touchStart.x && touchStart.x - x > w / 7 && page + 1 != blockedPage)
        setCurrentPage(page + 1);
    // Needed even when the page stays the same, to bring a dragged bar back.
    initPage(true, true);
}

void MoveToolView::initPage(bool animate, bool move) {
    if (!isPaged) return;
    if (Node* tool = toolRoot()) {
        // The y of 0 is the unfolded height, so placing a page also sets the height of the bar.
        Vec2 rest(restingX(getCurrentPage()), 0);
        if (!move) {
            tool->setPosition(rest);
        } else if (animate) {
            tool->stopAllActions();
            tool->runAction(MoveTo::create(0.2f, rest));
        } else {
            // Starts at the last page and scrolls to the current one at 0.4 s per page in the box:
            // four pages take 1.6 s.
            tool->setPosition(restingX(getMaxPage()), 0);
            tool->stopAllActions();
            tool->runAction(MoveTo::create(0.4f * static_cast<float>(getMaxPage()), rest));
        }
    }
    if (Node* ui = getUINode()) {
        // The holder is made once and kept; only its marks are rebuilt on each call.
        if (!pageNode) {
            pageNode = Node::create();
            pageNode->setName("_pageNode");
            ui->addChild(pageNode.get());
        }
        pageNode->removeAllChildren();
        for (int i = 1; i <= getMaxPage(); ++i) {
            Sprite* mark = Sprite::create(i == getCurrentPage() ? "common/page_c.png" : "common/page_n.png");
            mark->setName("__sp");
            float w = mark->getContentSize().width, h = mark->getContentSize().height;
            // Marks stand 1.5 widths apart in a centred row. Three marks 40 wide make a row of 180
            // with a margin of 515, so their centres are 545, 605 and 665, the middle one at half
            // of 1210.
            mark->setPosition(0.75f * w + 1.5f * w * static_cast<float>(i - 1) +
                                  (kPageWidth - 1.5f * w * static_cast<float>(getMaxPage())) / 2,
                              h / 2);
            pageNode->addChild(mark);
        }
    }
    if (getLastPage() != getCurrentPage()) {
        // Stored before decodePage runs, so an initPage call from inside it does not run it again
        // for the same page.
        setLastPage(getCurrentPage());
        decodePage();
    }
}

void MoveToolView::setToolEnable(bool enable, bool force) {
    // The flag starts as false, so a first request to fold moves the bar only with `force`.
    if (enable == toolEnable && !force) return;
    toolEnable = enable;
    Node* tool = toolRoot();
    Node* up = uiChild("up");
    if (tool) {
        tool->stopAllActions();
        // The target keeps the x found at the call, so only the height changes.
        tool->runAction(MoveTo::create(1, Vec2(tool->getPositionX(), enable ? 0 : kFoldedY)));
    }
    if (up) {
        up->stopAllActions();
        up->runAction(RotateTo::create(0.2f, enable ? 180 : 0));
    }
}
