/*
 * Turns counts into a percentage on the bar and ends it once. `addCount` adds, tests for an end,
 * and then either reports and calls `removeLoadingBar` or redraws. Values that differ between bars
 * come from `variant()`. The nodes are looked up at each use and may be null, so counts added
 * before `onRun` change only the numbers.
 */
#include "spare/GameLoadingBarView.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"

using namespace engine;

const GameLoadingBarView::Variant& GameLoadingBarView::variant() const {
    static const Variant rb{"y_slime_csb/game_jdt_rb.csb",
                            kAlignBottomRight,
                            200,
                            0,
                            true,
                            {{0, nullptr, -1}, {1, "edr_mao2/edr_xingjdt1.png", -1}, {2, "edr_mao2/edr_yujdt1.png", 825}}};
    return rb;
}

Node* GameLoadingBarView::bar() const { return getUINode() ? getUINode()->getChildByName("jdt") : nullptr; }

namespace {
LoadingBar* widgetOf(Node* bar) { return bar ? dynamic_cast<LoadingBar*>(bar->getChildByName("loading")) : nullptr; }
Node* markerOf(Node* bar) { return bar ? bar->getChildByName("zhuangshi") : nullptr; }
}  // namespace

void GameLoadingBarView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio(variant().layout, variant().align, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    if (LoadingBar* w = widgetOf(bar())) w->setPercent(0);
    setName("game_loading");
}

void GameLoadingBarView::addCount(int n) {
    if (ended) return;
    // The parent may remove this view in its callback, so it is held until the method returns.
    RefPtr<Node> keep(this);
    auto* parent = dynamic_cast<BaseView*>(getParent());
    currentCount += n;
    const char* end = nullptr;
    float percent = 0;
    // Only exactly 0 ends a countdown: 5 plus -5 does, but 2 plus -3 gives -1 and goes on. The
    // count starts at 0, so the first call has to add the starting amount.
    if (loadingType == 1 && currentCount == 0) {
        end = "loading_null";
    } else if (loadingType == 0 && currentCount >= totalCount) {
        // An overshoot is cut back: 12 of 10 is stored as 10.
        currentCount = totalCount;
        end = "loading_full";
        percent = 100;
    }
    if (end) {
        // Set before the callback, so an `addCount` made from inside it returns at once.
        ended = true;
        if (parent) parent->callback(end);
        removeLoadingBar();
        if (LoadingBar* w = widgetOf(bar())) w->setPercent(percent);
        return;
    }
    // 3 of 4 gives 75, and a marker that rides then stands at 75% of the bar's height.
    if (totalCount > 0) percent = static_cast<float>(currentCount) * 100 / static_cast<float>(totalCount);
    if (LoadingBar* w = widgetOf(bar())) w->setPercent(percent);
    if (Node* marker = markerOf(bar()); marker && variant().markerRides)
        marker->setPositionY(percent * bar()->getContentSize().height * 0.01f);
}

void GameLoadingBarView::removeLoadingBar() {
    setName("remove_loading");
    SoundManager::getInstance()->playAddTool();
    Node* b = bar();
    auto gone = CallFunc::create([this] {
        // Leaving the parent may drop the last reference while this lambda still runs.
        RefPtr<Node> keep(this);
        removeFromParent();
    });
    // Without the bar group there is nothing to slide, so the view itself runs the removal.
    if (!b) {
        runAction(gone);
        return;
    }
    b->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(0.3f, Vec2(variant().exitX, variant().exitY)), FadeTo::create(0.3f, 0)}), gone}));
}

void GameLoadingBarView::setZhuangShiTextureWithTag(int tag) {
    Node* marker = markerOf(bar());
    if (!marker) return;
    // Happens even for an unknown tag, which otherwise changes nothing; the next count that does
    // not end the bar moves the marker back up.
    if (variant().markerRides) marker->setPositionY(0);
    for (const Variant::Art& art : variant().arts) {
        if (art.tag != tag) continue;
        if (!art.image) {
            marker->setVisible(false);
        } else if (auto* sprite = dynamic_cast<Sprite*>(marker)) {
            sprite->setTexture(art.image);
        }
        if (art.barX >= 0) bar()->setPositionX(art.barX);
        return;
    }
}
