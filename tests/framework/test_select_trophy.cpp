/*
 * Drives the select frame and the trophy flow through simulated touches and checks the nodes,
 * managers and store afterwards. Each test starts from a launched game, and piece() supplies the
 * sprite that the frame tests hand to SelectOperateManager. Frames are stepped between actions, so
 * a test's steps depend on their order. The last test follows one trophy from opening, through a
 * scene change, to its stored position.
 */
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "framework/SelectOperateManager.h"
#include "framework/TrophyManager.h"
#include "framework/TrophyView.h"
#include "framework/UiLayer.h"
#include "support/GameTest.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

class SelectTrophyTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launchConsented();
        stepFrames(1);
    }
    Sprite* piece() {
        Sprite* s = Sprite::create("lock_ad.png");
        s->setPosition(600, 340);
        MainLayer::getInstance()->getUINode()->addChild(s);
        stepFrames(1);
        return s;
    }
};

TEST_F(SelectTrophyTest, FrameScalesWithinHalfToTwiceAndATapClosesIt) {
    Sprite* s = piece();
    SelectOperateManager::getInstance()->addSelectOperateNoMove(s);
    stepFrames(1);
    ASSERT_NE(SelectOperateManager::getInstance()->getSelectOperateNoMoveView(), nullptr);
    Vec2 c = s->getParent()->convertToWorldSpace(s->getPosition());
    // The grip goes from about 51 to 400 units away from the sprite's position, nearly eight times
    // as far, yet the scale stops at 2. The next drag ends about 5 units away and stops at 0.5.
    testsupport::drag(c + Vec2(50, 10), c + Vec2(400, 10));
    EXPECT_FLOAT_EQ(s->getScaleX(), 2);
    testsupport::drag(c + Vec2(50, 10), c + Vec2(5, 1));
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.5f);
    float rotation = s->getRotation();
    testsupport::tap(c + Vec2(20, 20));
    EXPECT_EQ(SelectOperateManager::getInstance()->getSelectOperateNoMoveView(), nullptr);
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(s->getRotation(), rotation);
}

TEST_F(SelectTrophyTest, DraggingPastABoundHidesTheNodeAndReleasingRemovesIt) {
    Sprite* s = piece();
    // The drag takes the sprite off its parent, so this reference keeps it alive for the
    // getParent() check.
    RefPtr<Node> keep(s);
    SelectOperateManager::getInstance()->addSelectOperate(s, {100, 100}, {1100, 600});
    stepFrames(1);
    // Only x leaves the allowed area: 1150 is past 1100, while y stays at 340, between 100 and
    // 600.
    testsupport::drag({600, 340}, {1150, 340});
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(SelectOperateManager::getInstance()->getSelectOperateView(), nullptr);
}

TEST_F(SelectTrophyTest, ASceneChangeRemovesTheFrame) {
    Sprite* s = piece();
    SelectOperateManager::getInstance()->addSelectOperate(s, {0, 0}, {1210, 680});
    ScreenManager::getInstance()->changeScene(7, false);
    EXPECT_EQ(SelectOperateManager::getInstance()->getSelectOperateView(), nullptr);
}

TEST_F(SelectTrophyTest, ANewTrophyTakesTheSceneChangeAndLeadsToTheRoomWhereItIsDragged) {
    ScreenManager::getInstance()->changeScene(7, false);
    TrophyManager::getInstance()->openTrophy(3);
    ScreenManager::getInstance()->changeScene(8, false);
    // The request for scene 8 is not carried out: the scene stays 7, the pending trophy is reset
    // to 0, and about four seconds later scene 4 is current instead.
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 7);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0);
    stepSeconds(4.1);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 4);
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u);
    auto* room = dynamic_cast<TrophyView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(room, nullptr);
    Node* cup = nullptr;
    for (Node* c : room->getUINode()->getChildren()) {
        if (c->getName() == "jiangbei") {
            // The tag is the trophy's number, and only number 3 was opened, so every other cup
            // must be hidden.
            EXPECT_EQ(c->isVisible(), c->getTag() == 3) << c->getTag();
            if (c->getTag() == 3) cup = c;
        }
    }
    ASSERT_NE(cup, nullptr);
    TROPHY_TYPE t = TrophyManager::getInstance()->getTrophy(3);
    EXPECT_EQ(t.x, static_cast<int>(cup->getPositionX()));
    Vec2 from = testsupport::worldCentre(cup);
    testsupport::drag(from, from + Vec2(0, 100));
    // t is a copy, so it has to be fetched again to see the position the drag stored.
    t = TrophyManager::getInstance()->getTrophy(3);
    EXPECT_EQ(t.x, static_cast<int>(cup->getPositionX()));
    EXPECT_EQ(t.y, static_cast<int>(cup->getPositionY()));
    stepFrames(1);
    reopenStore();
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("trophy3_y"), t.y);
}
