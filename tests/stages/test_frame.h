// Shared pieces of the stage tests: the real start-up with consent stored, a stage built straight
// from the navigator, node probes, the gestures every stage shares (a drag's ghost, a traced
// gesture guide, closing the shop-owner guide) and those of the making stage.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/HuaDong.h"
#include "framework/ScreenManager.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "stages/GOOLABStageView.h"
#include "stages/GOOLABZhiZuoView.h"
#include "state/DataManager.h"
#include "support/GameTest.h"
#include "support/Probes.h"

namespace stagetest {

class StageTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launchConsented();
        testsupport::stepFrames(1);
        // Scene changes with the loading screen keep the old screen for 0.3 s, as in a real run.
        dm()->setIsFirstGame(false);
    }
    static DataManager* dm() { return DataManager::getInstance(); }
    static ScreenManager* screens() { return ScreenManager::getInstance(); }
    static void showAllSteps() { dm()->setYindaoGOOLAB(std::vector<bool>(30, true)); }
    // Marks guide steps shown (1-based).
    static void showSteps(std::initializer_list<int> steps) {
        auto flags = dm()->getYindaoGOOLAB();
        flags.resize(30, false);
        for (int s : steps) flags.at(static_cast<std::size_t>(s - 1)) = true;
        dm()->setYindaoGOOLAB(flags);
    }
    static bool stepShown(int s) {
        const auto flags = dm()->getYindaoGOOLAB();
        return flags.size() >= static_cast<std::size_t>(s) && flags[static_cast<std::size_t>(s - 1)];
    }
    // Builds the screen of `scene` without the loading screen (one frame stepped).
    static engine::Node* enter(int scene) {
        screens()->changeScene(scene, false);
        testsupport::stepFrames(1);
        return MainLayer::getInstance()->getUINode();
    }
    // Adds a built stage as the current screen of `scene`.
    template <typename T>
    static T* show(T* stage, int scene) {
        MainLayer::getInstance()->removeAllChildren();
        screens()->currentScene = scene;
        MainLayer::getInstance()->addUINode(stage);
        testsupport::stepFrames(1);
        return stage;
    }
    static std::string picture(engine::Node* node) {
        auto* s = dynamic_cast<engine::Sprite*>(node);
        return s ? s->getFileName() : "";
    }
    static engine::Vec2 world(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }

    // Presses on `node` and holds until the ghost of the stage's drag has settled (0.5 s); the touch
    // stays down. The ghost, or null.
    static engine::Sprite* grab(const DropView* stage, const engine::Node* node) {
        testsupport::press(testsupport::worldCentre(node));
        testsupport::stepSeconds(0.55);
        return stage->getDropingView();
    }
    // The finger point that puts a ghost's spout (0.8 of its width left of the finger and 0.3 of
    // its height below) at `spout`.
    static engine::Vec2 fingerFor(const engine::Sprite* ghost, engine::Vec2 spout) {
        const auto& s = ghost->getContentSize();
        return spout + engine::Vec2(0.8f * s.width * ghost->getScaleX(), 0.3f * s.height * ghost->getScaleY());
    }
    // The stage's gesture guide, or null.
    static HuaDong* gestureGuide(const engine::Node* stage) {
        return dynamic_cast<HuaDong*>(stage->getChildByName("jiantou_line"));
    }
    // Traces the guide's dots in order (it takes touches 0.25 s after it appears) and lifts.
    static void traceGuide(const engine::Node* stage) {
        HuaDong* guide = gestureGuide(stage);
        ASSERT_NE(guide, nullptr);
        testsupport::stepSeconds(0.3);
        engine::Node* bg = guide->getDotPanel();
        std::vector<engine::Vec2> dots;
        for (int tag = 1; engine::Node* d = bg->getChildByTag(tag); ++tag)
            dots.push_back(bg->convertToWorldSpace(d->getPosition()));
        ASSERT_FALSE(dots.empty());
        testsupport::press(dots.front());
        for (const engine::Vec2& p : dots) testsupport::moveTouch(p);
        testsupport::releaseTouch(dots.back());
        testsupport::stepFrames(1);
    }
    // The stage's open shop-owner guide dialogue, or null.
    static GOOLABDianZhuYinDaoView* guideDialogue(const engine::Node* stage) {
        return dynamic_cast<GOOLABDianZhuYinDaoView*>(stage->getChildByName("dianzhu_yindao_view"));
    }
    // Waits for the dialogue's text to stand complete, taps `at` (a point no control covers) and
    // waits for the dialogue to report its end (0.5 s) and pop out (0.5 s).
    static void closeGuideDialogue(const engine::Node* stage, engine::Vec2 at) {
        GOOLABDianZhuYinDaoView* g = guideDialogue(stage);
        ASSERT_NE(g, nullptr);
        engine::Node* boxes = g->getUINode()->getChildByName("dhk_root");
        auto typed = [&] {
            for (engine::Node* box : boxes->getChildren())
                if (box->isVisible())
                    for (engine::Node* t : box->getChildren())
                        if (t->isVisible() && t->getOpacity() == 255) return true;
            return false;
        };
        for (int i = 0; i < 60 * 20 && !typed(); ++i) testsupport::stepFrames(1);
        ASSERT_TRUE(typed());
        testsupport::tap(at);
        testsupport::stepSeconds(1.1);
    }
};

// The making stage, built for scene 11, and the player's gestures on it.
class MakingTest : public StageTest {
protected:
    GOOLABZhiZuoView* build() {
        stage_ = dynamic_cast<GOOLABZhiZuoView*>(enter(11));
        return stage_;
    }
    // Built with every guide step shown and started (1.2 s), the water cup in place (0.5 s more).
    GOOLABZhiZuoView* started(int made = 3) {
        showAllSteps();
        dm()->setHasZhiZuoGOOLAB(made);
        build();
        testsupport::stepSeconds(1.25);
        testsupport::stepSeconds(0.55);
        return stage_;
    }
    engine::Node* at(const std::string& path) const { return stage_->uiOptional(path); }
    engine::Vec2 centre(const std::string& path) const { return testsupport::worldCentre(at(path)); }
    engine::LoadingBar* bar(const std::string& gauge) const {
        return dynamic_cast<engine::LoadingBar*>(at("jindu/" + gauge + "/loading"));
    }
    // The nodes of each liquid (1 water, 2 glue, 3 borax).
    struct LiquidNames {
        const char* container;
        const char* pose;
        const char* layer;
        const char* gauge;
    };
    static const LiquidNames& names(int liquid) {
        static const LiquidNames table[] = {{"shui/shuibei", "shui/shuibei_2", "wan/shui", "shuiguan"},
                                            {"jiaoshui/jiaoshui", "jiaoshui/jiaoshui_2", "wan/jiaoshui", "jiaoshui"},
                                            {"beng/pengsha", "beng/pengsha_2", "wan/peng", "pengshui"}};
        return table[liquid - 1];
    }
    static const char* container(int liquid) { return names(liquid).container; }
    static const char* pose(int liquid) { return names(liquid).pose; }
    static const char* layer(int liquid) { return names(liquid).layer; }
    static const char* gauge(int liquid) { return names(liquid).gauge; }
    // Drags the container of `liquid` until the ghost's centre is on its pose, then lets go.
    void dragToPose(int liquid) {
        const engine::Vec2 from = centre(container(liquid));
        testsupport::press(from);
        testsupport::stepSeconds(0.55);
        engine::Sprite* ghost = stage_->getDropingView();
        ASSERT_NE(ghost, nullptr);
        const engine::Size s = ghost->getContentSize();
        const engine::Vec2 offset(-0.3f * s.width * ghost->getScaleX(), 0.3f * s.height * ghost->getScaleY());
        const engine::Vec2 to = centre(pose(liquid)) - offset;
        testsupport::moveTouch(to);
        testsupport::stepFrames(1);
        testsupport::releaseTouch(to);
        testsupport::stepSeconds(0.35);
    }
    // Presses the pose of `liquid` and holds it until the gauge shows `level` (then lets go unless
    // `hold`).
    void pourTo(int liquid, int level, bool hold = false) {
        const engine::Vec2 p = centre(pose(liquid));
        testsupport::press(p);
        for (int i = 0; i < 400 && stage_->level < level; ++i) testsupport::stepFrames(1);
        if (!hold) {
            testsupport::releaseTouch(p);
            testsupport::stepFrames(1);
        }
    }
    // Grabs the spoon and moves it `moves` times (one move a frame), then lets go unless `hold`.
    void stir(int moves, bool hold = false) {
        const engine::Vec2 p = centre("wan/shaozi");
        testsupport::press(p);
        testsupport::stepFrames(1);
        for (int i = 0; i < moves; ++i) {
            testsupport::moveTouch(p + engine::Vec2(static_cast<float>(i % 7) * 3, static_cast<float>(i % 5) * 2));
            testsupport::stepFrames(1);
        }
        if (!hold) {
            testsupport::releaseTouch(p);
            testsupport::stepFrames(1);
        }
    }
    // Pours `liquid` inside the window (to 40) and lets the next step arrive.
    void pourWell(int liquid) {
        dragToPose(liquid);
        pourTo(liquid, 40);
    }
    float percent() const;

    GOOLABZhiZuoView* stage_ = nullptr;
};

}  // namespace stagetest

#include "shop/GOOLABTotalLoadingView.h"

inline float stagetest::MakingTest::percent() const {
    GOOLABTotalLoadingView* b = stage_->progressBar();
    return b && b->getLoadingBar() ? b->getLoadingBar()->getPercent() : -1;
}
