#include <gtest/gtest.h>

#include "bridge/KeFuBtnView.h"
#include "bridge/KeFuView.h"
#include "bridge/YinSiView.h"
#include "framework/EffectLayer.h"
#include "framework/LogoView.h"
#include "framework/UiLayer.h"
#include "tests/bridge/BridgeTest.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tapNode;

class ConsentTest : public BridgeTest {
protected:
    // Nothing is checked for null on the way down, so call it only while the current screen is a
    // BaseView with a "di" node.
    Node* consentNode(const char* name) {
        Node* ui = dynamic_cast<BaseView*>(screen())->getUINode();
        return ui->getChildByName("di")->getChildByName(name);
    }
    // A key that was never written also reads as false, so a false result alone does not prove
    // that a refusal was stored.
    static bool stored(const char* key) { return SettingsStore::getInstance()->getBoolForKey(key, false); }
};

TEST_F(ConsentTest, AgreeingStoresBothFlagsAndOpensTheLogoWithoutTheLoadingScreen) {
    launch();
    stepFrames(1);
    ASSERT_NE(dynamic_cast<YinSiView*>(screen()), nullptr);
    tapNode(consentNode("agree"));
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 1);
    EXPECT_NE(dynamic_cast<LogoView*>(screen()), nullptr);
    EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount(), 0u);
    stepFrames(2);
    reopenStore();
    EXPECT_TRUE(stored("yinsi_agree"));
    EXPECT_TRUE(stored("isAuthority"));
}

TEST_F(ConsentTest, LinksCanBeTappedAgainAndAgainAndRefusingOnlyAsksToQuit) {
    launch();
    stepFrames(1);
    Node* consent = screen();
    // Each link must report all three taps; one that stopped listening after its first would leave
    // its count at 1.
    for (int i = 0; i < 3; ++i) {
        tapNode(consentNode("yinsi_lianjie"));
        tapNode(consentNode("yinsi_ertong_lianjie"));
    }
    EXPECT_EQ(java().callCount("onYinSiZhengCe"), 3);
    EXPECT_EQ(java().callCount("onYinSiZhengCeErTong"), 3);
    tapNode(consentNode("disagree"));
    EXPECT_TRUE(java().exitRequested());
    // The stand-in does not quit: the screen stays and can still be answered.
    testsupport::tap({5, 5});
    stepFrames(1);
    EXPECT_EQ(screen(), consent);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 0);
    EXPECT_FALSE(stored("yinsi_agree"));
    // The hidden permission panel never answers.
    Node* panel = dynamic_cast<BaseView*>(consent)->getUINode()->getChildByName("quanxian_root");
    EXPECT_FALSE(panel->isVisible());
    tapNode(panel->getChildByName("btn_ok"));
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 0);
}

TEST_F(ConsentTest, AuthorityPanelShowsAndSwitchesTheStoredFlag) {
    launchAgreed();
    SettingsStore::getInstance()->setBoolForKey("isAuthority", true);
    auto* button = engine::create<KeFuBtnView>();
    screen()->addChild(button);
    stepFrames(1);
    // Outside "kefu" the button takes nothing.
    testsupport::tap({20, 20});
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u);

    // Looks up the topmost child anew on each call. The layer must not be empty, since back()
    // needs an element.
    auto panelOf = [] { return dynamic_cast<KeFuView*>(UiLayer::getInstance()->getChildren().back()); };
    tapNode(button->getUINode()->getChildByName("kefu"));
    stepSeconds(0.6);
    KeFuView* panel = panelOf();
    ASSERT_NE(panel, nullptr);
    Node* on = panel->getUINode()->getChildByName("btn_agree");
    Node* off = panel->getUINode()->getChildByName("btn_disagree");
    // The one button shown is the switch away from the stored value: with true stored, only
    // "btn_disagree" can be tapped.
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());
    tapNode(off);
    EXPECT_FALSE(stored("isAuthority"));
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    // Toggles never close the panel; only "close" does.
    stepSeconds(1);
    EXPECT_EQ(panelOf(), panel);
    tapNode(panel->getUINode()->getChildByName("close"));
    stepSeconds(0.6);
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u);

    stepFrames(2);
    reopenStore();
    EXPECT_FALSE(stored("isAuthority"));
    // The second panel is built from the stored false, so its buttons must start out swapped
    // without a tap.
    tapNode(button->getUINode()->getChildByName("kefu"));
    stepSeconds(0.6);
    panel = panelOf();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->getUINode()->getChildByName("btn_agree")->isVisible());
    EXPECT_FALSE(panel->getUINode()->getChildByName("btn_disagree")->isVisible());
}
