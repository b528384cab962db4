/*
 * Walks the rate-us prompt and the badge reward popup through their timelines by stepping
 * simulated time, tapping at world positions and reading back the node tree, played sounds,
 * settings and Java calls. Steps add up within a test, so changing one stepSeconds moves the
 * moment of the checks after it. The rate-us tests open a view by themselves, while the reward
 * tests start from a screen with a button bar, because the badge ends its flight on one of that
 * bar's buttons.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Particle.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "framework/EffectLayer.h"
#include "framework/LanguageManager.h"
#include "framework/UiLayer.h"
#include "shop/GOOLABJiangLiView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABRateUsView.h"
#include "tests/shop/test_shopbars.h"

using namespace engine;
using testsupport::effectsPlayed;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

class RateUsTest : public shopbars::BarsTest {
protected:
    // Looks only at direct children of "root". Callers use the result unchecked, so the name must
    // exist in the layout.
    Node* part(const char* name) const { return view_->getUINode()->getChildByName("root")->getChildByName(name); }
    // Works only for parts that are Sprites; for another node type the cast gives null and the
    // call on it fails.
    std::string imageOf(const char* name) const { return dynamic_cast<Sprite*>(part(name))->getFileName(); }
    bool open() const { return view_->getParent() != nullptr; }
    // The counted reference keeps the view alive after it leaves its parent, so open() can still
    // ask for that parent once the prompt has closed.
    RefPtr<GOOLABRateUsView> view_;
};

class RewardPopupTest : public shopbars::BarsTest {
protected:
    // The screen has to exist before the button bar can be added to it.
    void SetUp() override {
        BarsTest::SetUp();
        shop_ = openScreen(8);
        bar_ = GOOLABMainButtonView::addTo(shop_);
    }
    // The badges flying on EffectLayer.
    std::vector<Sprite*> badges() const {
        // EffectLayer also holds particle systems, so badges are told apart by type and by file
        // name. The rfind call with position 0 is a starts-with test: "y_dianmian/y_ui/y_cj_5.png"
        // matches.
        std::vector<Sprite*> out;
        for (Node* c : EffectLayer::getInstance()->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(c); s && s->getFileName().rfind("y_dianmian/y_ui/y_cj_", 0) == 0)
                out.push_back(s);
        return out;
    }
    // A node's position is in its parent's space, so the parent does the conversion to world
    // space.
    Vec2 buttonWorld() const {
        Node* b = bar_->getButton("chengjiu");
        return b->getParent()->convertToWorldSpace(b->getPosition());
    }
    // A popup that is still popping out counts too; the number drops only when the popup has left
    // the screen's children.
    int popups() const {
        int n = 0;
        for (Node* c : shop_->getChildren()) n += dynamic_cast<GOOLABJiangLiView*>(c) != nullptr;
        return n;
    }
    bool dot() const { return bar_->getButton("chengjiu")->getChildByName("wancheng")->isVisible(); }
    shopbars::ProbeScreen* shop_ = nullptr;
    GOOLABMainButtonView* bar_ = nullptr;
};

}  // namespace

// ---- rate-us prompt ----

TEST_F(RateUsTest, YesRecordsAtOnceAndHandsOverToTheJavaSide) {
    LanguageManager::getInstance()->setCurrentLanguage(2);
    int* passed = fallThrough();
    view_ = GOOLABRateUsView::open();
    ASSERT_TRUE(view_);
    EXPECT_EQ(view_->getParent(), UiLayer::getInstance());
    EXPECT_NE(view_->getChildByName("grayLayer"), nullptr);
    EXPECT_EQ(effectsPlayed("dakai_xuanzhuan.mp3"), 1);
    EXPECT_EQ(imageOf("yes"), "rateus_res/wxhy.png");  // the layout's own art
    EXPECT_EQ(imageOf("bt"), "rateus_res/pfy.png");
    // Input opens 0.5 s after the prompt appears: 0.45 s is just short of it, and the 0.05 s step
    // further down completes it.
    stepSeconds(0.45);
    tap(worldCentre(part("yes")));  // too early: not taken, reaches what lies below
    EXPECT_EQ(*passed, 1);
    EXPECT_FALSE(data()->gethasRateUs());
    stepSeconds(0.05);
    EXPECT_TRUE(view_->isInputOn());
    tap({20, 20});  // beside the buttons: taken, nothing happens
    EXPECT_EQ(*passed, 1);
    EXPECT_TRUE(view_->isInputOn());

    // Forgets earlier Java calls, so the onCommon count below belongs to this tap alone.
    java().clearCalls();
    tap(worldCentre(part("yes")));
    EXPECT_EQ(*passed, 1);
    EXPECT_FALSE(view_->isInputOn());
    EXPECT_TRUE(data()->gethasRateUs());
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("hasRateUs", false));
    EXPECT_EQ(java().callCount("onCommon"), 1);
    EXPECT_EQ(effectsPlayed("click_btn.mp3"), 1);
    // Counted since the prompt opened: one play from opening and a second from closing.
    EXPECT_EQ(effectsPlayed("dakai_xuanzhuan.mp3"), 2);
    // A second tap during the pop-out does nothing.
    tap(worldCentre(part("yes")));
    // Input is already off, so the second tap falls through to the counter below (1 becomes 2) and
    // the Java call is not repeated.
    EXPECT_EQ(*passed, 2);
    EXPECT_EQ(java().callCount("onCommon"), 1);
    // Brackets the end of the pop-out: still attached 0.45 s after the tap, gone by 0.55 s.
    stepSeconds(0.45);
    EXPECT_TRUE(open());
    stepSeconds(0.1);
    EXPECT_FALSE(open());
    // Only the flag was written: the rest of the game state is saved later by the shop.
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("current_gold", -1), -1);
}

// Closing through "no" turns input off and pops out as "yes" does, but the flag stays unset both
// in memory and in the settings, and Java is not called.
TEST_F(RateUsTest, NoOnlyCloses) {
    view_ = GOOLABRateUsView::open();
    stepSeconds(0.5);
    tap(worldCentre(part("no")));
    EXPECT_FALSE(view_->isInputOn());
    EXPECT_FALSE(data()->gethasRateUs());
    EXPECT_FALSE(SettingsStore::getInstance()->getBoolForKey("hasRateUs", false));
    EXPECT_EQ(java().callCount("onCommon"), 0);
    stepSeconds(0.55);
    EXPECT_FALSE(open());
}

TEST_F(RateUsTest, ChineseArtInLanguageOne) {
    LanguageManager::getInstance()->setCurrentLanguage(1);
    view_ = GOOLABRateUsView::open();
    // Checked without stepping a frame, so the art must be swapped by the time open() returns.
    EXPECT_EQ(imageOf("wenzi"), "rateus_res/nrz.png");
    EXPECT_EQ(imageOf("yes"), "rateus_res/wxh.png");
    EXPECT_EQ(imageOf("no"), "rateus_res/buz.png");
    EXPECT_EQ(imageOf("bt"), "rateus_res/pfz.png");
    stepSeconds(0.5);
    tap(worldCentre(part("yes")));
    EXPECT_TRUE(data()->gethasRateUs());
}

// ---- reward popup ----

TEST_F(RewardPopupTest, BadgeGrowsWaitsFliesIntoTheButtonThenThePopupCloses) {
    int* passed = fallThrough();
    Audio::getInstance()->clearCalls();
    GOOLABJiangLiView* popup = GOOLABJiangLiView::addTo(shop_, 5);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), shop_);
    EXPECT_NE(popup->getChildByName("grayLayer"), nullptr);
    ASSERT_EQ(badges().size(), 1u);
    // This raw pointer is last used at the 4.0 s checks; the badge leaves the layer at 4.25 s, and
    // from then on only badges() is asked.
    Sprite* badge = badges()[0];
    EXPECT_EQ(badge->getFileName(), "y_dianmian/y_ui/y_cj_5.png");
    EXPECT_FLOAT_EQ(badge->getScale(), 0);
    EXPECT_EQ(badge->getPosition(), Vec2(605, 340));
    ASSERT_EQ(badge->getChildrenCount(), 1u);
    Node* glow = badge->getChildren()[0];
    EXPECT_EQ(glow->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(glow->getScale(), 0.5f);
    // Each comparison adds 0 or 1, so one pass over the layer counts both kinds of particle
    // effect.
    int confetti = 0, stars = 0;
    for (Node* c : EffectLayer::getInstance()->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
            confetti += p->getFileName() == "Velloridge/caidai.plist";
            stars += p->getFileName() == "Velloridge/1.plist";
        }
    EXPECT_EQ(confetti, 3);
    EXPECT_EQ(stars, 1);
    for (const char* s : {"Velloridge/tanchukuang.mp3", "Velloridge/za.mp3", "Velloridge/yanhua.mp3"})
        EXPECT_EQ(effectsPlayed(s), 1) << s;
    EXPECT_EQ(effectsPlayed("Velloridge/renrenhappy.mp3"), 0);
    // The fourth sound is delayed: not played at the start, played once within the first half
    // second.
    stepSeconds(0.5);
    EXPECT_EQ(effectsPlayed("Velloridge/renrenhappy.mp3"), 1);

    tap({605, 340});  // the shop below gets nothing while the popup is open
    EXPECT_EQ(*passed, 0);

    stepSeconds(1.0);  // 1.5 s
    EXPECT_FLOAT_EQ(badge->getScale(), 2);
    stepSeconds(2.0);  // 3.5 s: still in the middle, the flight begins
    EXPECT_NEAR(badge->getPosition().distance(Vec2(605, 340)), 0, 0.01);
    stepSeconds(0.5);  // 4.0 s: at the button, at half size
    EXPECT_NEAR(badge->getPositionX(), buttonWorld().x, 1e-3);
    EXPECT_NEAR(badge->getPositionY(), buttonWorld().y, 1e-3);
    EXPECT_NEAR(badge->getScale(), 0.5f, 1e-5);
    // Reaching the button is not yet arrival: the badge stays there for another 0.25 s, and only
    // its removal goes with the dot lighting up.
    EXPECT_FALSE(dot());
    stepSeconds(0.2);
    EXPECT_FALSE(dot());
    EXPECT_EQ(badges().size(), 1u);
    stepSeconds(0.05);  // 4.25 s: it arrives
    EXPECT_TRUE(dot());
    EXPECT_TRUE(badges().empty());
    EXPECT_EQ(popups(), 1);  // popping out
    stepSeconds(0.5);
    EXPECT_EQ(popups(), 0);
    EXPECT_EQ(*passed, 0);
    // Nothing is paid.
    EXPECT_EQ(data()->getCurrentGoldGOOLAB(), 0);
}

TEST_F(RewardPopupTest, TwoPopupsFourSecondsApartFlyIntoTheSameButton) {
    GOOLABJiangLiView::addTo(shop_, 1);
    // At 4.0 s the first badge has reached the button but has not been removed, so both badges and
    // both popups exist at once.
    stepSeconds(4.0);
    GOOLABJiangLiView::addTo(shop_, 3);
    EXPECT_EQ(popups(), 2);
    ASSERT_EQ(badges().size(), 2u);
    stepSeconds(0.25);  // the first badge arrives while the second grows
    ASSERT_EQ(badges().size(), 1u);
    EXPECT_EQ(badges()[0]->getFileName(), "y_dianmian/y_ui/y_cj_3.png");
    EXPECT_TRUE(dot());
    stepSeconds(0.5);
    EXPECT_EQ(popups(), 1);
    // Puts out the dot lit by the first badge; otherwise the last dot check would pass without the
    // second badge doing anything.
    bar_->show_chengjiu_new(false);
    // 0.25 + 0.5 + 3.25 s make 4.0 s for the second popup, the same moment at which a single badge
    // reaches the button.
    stepSeconds(3.25);  // 4 s after the second
    EXPECT_NEAR(badges()[0]->getPositionX(), buttonWorld().x, 1e-3);
    stepSeconds(0.25);
    EXPECT_TRUE(dot());
    stepSeconds(0.5);
    EXPECT_EQ(popups(), 0);
}

TEST_F(RewardPopupTest, AScreenChangeMidFlightLeavesNothingBehind) {
    GOOLABJiangLiView::addTo(shop_, 2);
    stepSeconds(2);
    EffectLayer::getInstance()->removeAllChildren();  // what the navigator does
    MainLayer::getInstance()->removeAllChildren();
    // Runs from 2 s to 5 s, past the flight start at 3.5 s and the arrival at 4.25 s, so a
    // leftover timed step would have its chance to act. The check then reads only EffectLayer, not
    // shop_ or bar_.
    stepSeconds(3);
    EXPECT_TRUE(badges().empty());
}
