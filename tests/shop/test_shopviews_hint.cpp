// The hint overlay: spotlight copies, and which touches it takes.
#include <memory>

#include "engine/Audio.h"
#include "framework/EffectLayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "framework/LoadingView.h"
#include "shop/GOOLABTiShiView.h"
#include "state/DataManager.h"
#include "support/TouchesBelow.h"
#include "tests/shop/test_shopviews.h"

using namespace engine;
using namespace shopviewstest;
using testsupport::effectCallFiles;
using testsupport::stepFrames;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

// Checks the overlay that shows copies of a screen's buttons: where the copies lie, which touches
// the overlay keeps and how it leaves. Each test puts a button into a moved and scaled bar under a
// recording host, then spotlights it the way a screen would. A tap on a copy either reaches the
// host as a message or falls through to the TouchesBelow counter, depending on the current scene
// and the button's name. The guide hand lives in the shared EffectLayer and not in the overlay, so
// it has to be tracked and cleared separately.
class HintTest : public ShopViewsTest {
protected:
    void SetUp() override {
        ShopViewsTest::SetUp();
        below = std::make_unique<testsupport::TouchesBelow>();
        screen = addHost();
        bar = Node::create();
        bar->setPosition(300, 500);
        bar->setScale(0.8f);
        screen->addChild(bar);
    }
    // A button of the screen, inside the scaled bar.
    Sprite* button(const char* name, const Vec2& at = {100, 50}) {
        Sprite* s = Sprite::create("y_dianmian/y_ui/y_guanbi.png");
        s->setName(name);
        s->setPosition(at);
        s->setScale(1.5f);
        bar->addChild(s);
        return s;
    }
    // The overlay the way the screens add it.
    GOOLABTiShiView* spotlight(Node* node, bool hand = true, int ring = 0) {
        // The name is given after the copy is added; the tests look the overlay up on the screen
        // by it to see whether it is still there.
        auto* overlay = engine::create<GOOLABTiShiView>();
        screen->addChild(overlay, GOOLABTiShiView::kZOrder);
        overlay->addTishiNode(node, true, hand, ring);
        overlay->setName("tishi_node");
        return overlay;
    }
    // A copy carries the name of the node it was made from, so the original's name finds it under
    // root. The result is null when no such copy exists.
    static Node* copyIn(GOOLABTiShiView* overlay, const char* name) { return at(overlay->getUINode(), std::string("root/") + name); }

    std::unique_ptr<testsupport::TouchesBelow> below;  // the touches the screen let through
    RecordingHost* screen = nullptr;
    Node* bar = nullptr;
};

// Compares with a tolerance, because the two boxes come from different chains of positions and
// scales and differ by float rounding.
void expectSameBox(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 0.01);
    EXPECT_NEAR(a.origin.y, b.origin.y, 0.01);
    EXPECT_NEAR(a.size.width, b.size.width, 0.01);
    EXPECT_NEAR(a.size.height, b.size.height, 0.01);
}

}  // namespace

TEST_F(HintTest, TakesTouchesOnlyForTheShopsConfirmAndTasksButtons) {
    for (int scene : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
        for (const char* name : {"queren", "renwu", "pifu", "hezi_yangshi"}) {
            SCOPED_TRACE(testing::Message() << "scene " << scene << ", " << name);
            // The scene is set before the copy is added, since the overlay decides by scene and
            // name whether it takes taps.
            ScreenManager::getInstance()->currentScene = scene;
            Sprite* node = button(name);
            GOOLABTiShiView* overlay = spotlight(node);
            // With the scenes listed this means 6, 8, 9 and 10, and only for queren and renwu: 8
            // of the 40 combinations. In all the others both taps have to reach the screen below.
            bool handles = (scene != 7 && scene <= 10) && (std::string(name) == "queren" || std::string(name) == "renwu");
            EXPECT_EQ(overlay->getHandlesTaps(), handles);
            below->count = 0;
            tap({20, 20});  // beside the copy
            EXPECT_EQ(below->count, handles ? 0 : 1);
            if (!handles) {
                tap(worldCentre(node));  // through the copy to the real node's place
                EXPECT_EQ(below->count, 2);
            }
            EXPECT_TRUE(screen->messages.empty());
            // Both go before the next round, so that each tap meets a single overlay and the
            // counter speaks for that one alone.
            overlay->removeFromParent();
            node->removeFromParent();
        }
    }
}

TEST_F(HintTest, ConfirmCopyTellsTheShopAndOpensTheMakingStageOnce) {
    // The first scene change of a run skips the loading screen, which this test expects to find.
    DataManager::getInstance()->setIsFirstGame(false);
    GOOLABTiShiView* overlay = spotlight(button("queren"));
    overlay->addTishiNode(button("renwu", {300, 50}), true, false, 0);  // the confirm copy comes first
    Node* copy = copyIn(overlay, "queren");
    ASSERT_NE(copy, nullptr);
    Audio::getInstance()->resetState();
    tap(worldCentre(copy));
    EXPECT_EQ(screen->texts(), std::vector<std::string>{"click_queren"});
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 11);
    EXPECT_EQ(effectCallFiles(), std::vector<std::string>{"click_btn.mp3"});
    // A count of one also shows that the guide hand, which spotlight() put into this layer, has
    // been taken away.
    ASSERT_EQ(EffectLayer::getInstance()->getChildrenCount(), 1u);  // the loading screen
    EXPECT_NE(dynamic_cast<LoadingView*>(EffectLayer::getInstance()->getChildren()[0]), nullptr);
    // Moves the scene off 11 so that a second change would be noticed; with 11 left in place it
    // could not be told from the first.
    ScreenManager::getInstance()->currentScene = 8;
    tap(worldCentre(copy));  // the screen is leaving: nothing more
    EXPECT_EQ(screen->messages.size(), 1u);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 8);
    EXPECT_EQ(overlay->getParent(), screen);
    EffectLayer::getInstance()->removeAllChildren();
}

TEST_F(HintTest, TasksCopyFadesTheOverlayAndTellsTheShopHalfASecondAfterTheTap) {
    GOOLABTiShiView* overlay = spotlight(button("renwu"));
    overlay->addGrayLayer();
    stepFrames(30);
    Node* copy = copyIn(overlay, "renwu");
    Node* root = at(overlay->getUINode(), "root");
    tap(worldCentre(copy));
    tap(worldCentre(copy));  // a second tap while it fades changes nothing
    stepFrames(8);
    EXPECT_EQ(screen->getChildByName("tishi_node"), overlay);
    EXPECT_GT(root->getOpacity(), 0);
    stepFrames(1);
    EXPECT_EQ(screen->getChildByName("tishi_node"), nullptr);
    EXPECT_TRUE(screen->messages.empty());
    // The fade takes 9 frames and the message follows 21 later, 30 after the tap. The overlay has
    // left the screen by then, so the message must not depend on it still being a child.
    stepFrames(20);
    EXPECT_TRUE(screen->messages.empty());
    stepFrames(1);
    EXPECT_EQ(screen->texts(), std::vector<std::string>{"click_renwu"});
    stepFrames(60);
    EXPECT_EQ(screen->messages.size(), 1u);
    // The guide hand is not the overlay's: it stays for the screen to remove.
    EXPECT_NE(EffectLayer::getInstance()->getChildByName("tishiquan_head"), nullptr);
}

TEST_F(HintTest, RemoveItFadesEveryPartThenRemovesTheOverlay) {
    GOOLABTiShiView* overlay = spotlight(button("hezi"));
    overlay->addGrayLayer();
    stepFrames(30);
    overlay->removeIt();
    stepFrames(8);
    // The root, the tishi node and the grey layer each have to reach opacity 0, so each is
    // checked; one left out would vanish abruptly when the overlay goes.
    for (Node* part : {at(overlay->getUINode(), "root"), at(overlay->getUINode(), "tishi"), overlay->getChildByName("grayLayer")})
        EXPECT_GT(part->getOpacity(), 0);
    // The next frame removes the overlay from its parent. This reference keeps it and its parts
    // alive so that their final opacity can still be read.
    RefPtr<Node> keep(overlay);
    stepFrames(1);
    for (Node* part : {at(overlay->getUINode(), "root"), at(overlay->getUINode(), "tishi"), overlay->getChildByName("grayLayer")})
        EXPECT_EQ(part->getOpacity(), 0);
    EXPECT_EQ(overlay->getParent(), nullptr);
}

TEST_F(HintTest, CopyCoversTheNodeExactlyOnAnyWindowWithItsHandAndRing) {
    for (Size window : {Size(1210, 680), Size(1600, 1200), Size(2400, 1080)}) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        director()->setWinSize(window);
        Sprite* node = button("hezi_yangshi", {120, -40});
        node->setRotation(0);
        GOOLABTiShiView* overlay = spotlight(node, false, 1);
        Node* copy = copyIn(overlay, "hezi_yangshi");
        ASSERT_NE(copy, nullptr);
        // In the screen's space the node sits at (300 + 0.8 * 120, 500 - 0.8 * 40) = (396, 468)
        // with scale 0.8 * 1.5 = 1.2. The copy has another parent, so it must take on the whole
        // chain, not just the node's own position and scale.
        expectSameBox(copy->getWorldBoundingBox(), node->getWorldBoundingBox());
        // The ring is added to the copy as its last child, which draws it over the picture.
        auto* ring = dynamic_cast<Sprite*>(copy->getChildren().back());
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->getFileName(), "y_dianmian/new_tupian/quan.png");
        EXPECT_EQ(ring->getPosition(), Vec2(copy->getContentSize().width / 2, copy->getContentSize().height / 2));
        EXPECT_EQ(EffectLayer::getInstance()->getChildByName("tishiquan_head"), nullptr);  // no hand asked for

        Sprite* tapped = button("queren", {400, 0});
        spotlight(tapped);
        Node* hand = EffectLayer::getInstance()->getChildByName("tishiquan_head");
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->getRotation(), 135);
        EXPECT_NEAR(hand->getPositionX(), worldCentre(tapped).x, 0.01);
        EXPECT_NEAR(hand->getPositionY(), worldCentre(tapped).y, 0.01);
        EffectLayer::getInstance()->removeAllChildren();
        // This removes the bar as well, so a new one with the same place and scale is made for the
        // next window; button() would otherwise use a node that is gone.
        screen->removeAllChildren();
        bar = Node::create();
        bar->setPosition(300, 500);
        bar->setScale(0.8f);
        screen->addChild(bar);
    }
}
