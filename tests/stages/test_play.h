// The play stage's fixture: the stage built by the navigator for scene 15, and the player's
// gestures on it (mode icons, pump strokes, traced gesture guides).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "framework/HuaDong.h"
#include "stages/GOOLABYouWanView.h"
#include "tests/stages/test_frame.h"

namespace stagetest {

class PlayTest : public StageTest {
protected:
    using Mode = GOOLABYouWanView::Mode;

    // A made slime of one colour in a square box, ordered the same.
    void SetUp() override {
        StageTest::SetUp();
        dm()->setCurrentYanSeGOOLAB({2, 0, 0, 0, 0, 0, 0});
        dm()->setHeziTypeGOOLAB(1);
        dm()->setCurrentRenGOOLAB(3);
    }
    GOOLABYouWanView* build() {
        stage_ = dynamic_cast<GOOLABYouWanView*>(enter(kSceneYouWan));
        return stage_;
    }
    // Every guide step shown: built and started (the icons usable).
    GOOLABYouWanView* started() {
        showAllSteps();
        build();
        testsupport::stepSeconds(1.25);
        return stage_;
    }
    engine::Node* at(const std::string& path) const { return stage_->uiOptional(path); }
    engine::Node* root(const std::string& path) const { return at("root/" + path); }
    engine::Vec2 centre(const std::string& path) const { return testsupport::worldCentre(at(path)); }
    engine::LoadingBar* bar() const { return stage_->progress(); }
    float percent() const { return bar() ? bar()->getPercent() : -1; }
    void tapIcon(int t) { testsupport::tap(testsupport::worldCentre(stage_->modeIcon(t))); }

    // The gesture guides on the stage that still take a trace (a traced one fades away with its
    // touch off); with a message, only the one that sends it.
    std::vector<HuaDong*> guides(const std::string& message = "") const {
        std::vector<HuaDong*> found;
        for (engine::Node* c : stage_->getChildren())
            if (auto* g = dynamic_cast<HuaDong*>(c); g && g->getName() == "jiantou_line" && g->getTouchListener() &&
                                                     g->getTouchListener()->isEnabled())
                if (message.empty() || g->getShuoMing() == message) found.push_back(g);
        return found;
    }
    // Guides on the stage, fading ones included.
    std::size_t guideNodes() const {
        std::size_t n = 0;
        for (engine::Node* c : stage_->getChildren()) n += c->getName() == "jiantou_line";
        return n;
    }
    // Draws the guide's dots in order, one move a frame, and lifts at the last.
    static void trace(HuaDong* guide) {
        ASSERT_NE(guide, nullptr);
        std::vector<engine::Node*> dots = guide->getDotPanel()->getChildren();
        std::sort(dots.begin(), dots.end(), [](engine::Node* a, engine::Node* b) { return a->getTag() < b->getTag(); });
        testsupport::press(testsupport::worldCentre(dots.front()));
        testsupport::stepFrames(1);
        for (engine::Node* dot : dots) {
            testsupport::moveTouch(testsupport::worldCentre(dot));
            testsupport::stepFrames(1);
        }
        testsupport::releaseTouch(testsupport::worldCentre(dots.back()));
        testsupport::stepFrames(1);
    }
    // One pump stroke: down on the top grip, to the bottom grip, up.
    void stroke() {
        testsupport::press(centre("top"));
        testsupport::stepFrames(1);
        testsupport::moveTouch(centre("bottom"));
        testsupport::stepFrames(1);
        testsupport::releaseTouch(centre("bottom"));
        testsupport::stepFrames(1);
    }
    // The next gesture of the running mode once its guide is there (mode 4 pulls to the right).
    void gesture(int mode) {
        if (mode == Mode::kInflate) {
            stroke();
            return;
        }
        const char* message = mode == Mode::kPullSideways ? "youwan4_right" : "";
        for (int i = 0; i < 400 && guides(message).empty(); ++i) testsupport::stepFrames(1);
        testsupport::stepSeconds(0.5);  // the guide's dots fade in
        const auto found = guides(message);
        ASSERT_FALSE(found.empty());
        trace(found.front());
    }
    // Chooses mode t (guide 23 shown: it starts at once), makes its three gestures and waits for
    // its end and for the icons to come back.
    void playMode(int t) {
        const int done = stage_->modesDone;
        tapIcon(t);
        ASSERT_EQ(stage_->currentMode, t);
        testsupport::stepSeconds(0.55);
        for (int g = 0; g < GOOLABYouWanView::kGestures; ++g) gesture(t);
        for (int i = 0; i < 600 && stage_->modesDone == done; ++i) testsupport::stepFrames(1);
        ASSERT_EQ(stage_->modesDone, done + 1);
        testsupport::stepSeconds(0.4);
    }

    GOOLABYouWanView* stage_ = nullptr;
};

}  // namespace stagetest
