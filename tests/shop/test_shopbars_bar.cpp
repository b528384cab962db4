/*
 * Checks the button bar on top of a recording screen: its layout in each scene, which touches it
 * claims, what its buttons open, and how it shows gold, level and waiting rewards. A tap passes a
 * gate made of the bar's own guide flags, button_on and the button-use flag in DataManager. A
 * button that acts opens its view under the bar and sends a click message to the screen, which
 * records it. State is mostly set before the bar opens, since the bar draws from it then; later
 * changes need calls such as refresh_red_dots(), addMoney() or level_up(). Animated steps are
 * checked by stepping the clock.
 */
#include <gtest/gtest.h>

#include "bridge/SDKManager.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Particle.h"
#include "engine/SettingsStore.h"
#include "framework/EffectLayer.h"
#include "framework/HeadManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABChengJiuView.h"
#include "shop/GOOLABLevelView.h"
#include "shop/GOOLABPiFuView.h"
#include "shop/GOOLABRenWuView.h"
#include "shop/GOOLABMainButtonView.h"
#include "tests/shop/test_shopbars.h"

using namespace engine;
using shopbars::ProbeScreen;
using testsupport::effectsPlayed;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

// Each openBar() call empties MainLayer and builds a new screen and bar, so a loop over cases gets
// default guide flags every time. Node pointers taken from an earlier bar must not be used after
// it.
class ButtonBarTest : public shopbars::BarsTest {
protected:
    GOOLABMainButtonView* openBar(int sceneNumber = 6) {
        screen_ = openScreen(sceneNumber);
        bar_ = GOOLABMainButtonView::addTo(screen_);
        return bar_;
    }
    Node* button(const char* name) const { return bar_->getButton(name); }
    std::string labelText(const char* holder, const char* label) const {
        auto* l = dynamic_cast<Label*>(button(holder)->getChildByName(label));
        return l ? l->getString() : "<none>";
    }
    bool dot(const char* name) const { return button(name)->getChildByName("wancheng")->isVisible(); }
    // Adds each direct child's visibility as 0 or 1, so a holder counts as one button whatever it
    // contains.
    int shownButtons() const {
        int n = 0;
        for (Node* c : bar_->getUINode()->getChildByName("root")->getChildren()) n += c->isVisible();
        return n;
    }
    ProbeScreen* screen_ = nullptr;
    GOOLABMainButtonView* bar_ = nullptr;
};

}  // namespace

TEST_F(ButtonBarTest, AddedAsTheScreensButtonViewAtTheTop) {
    openBar();
    EXPECT_EQ(screen_->getChildByName("button_view"), bar_);
    // The highest possible order keeps the bar, and the views opened under it, above the screen's
    // other children.
    EXPECT_EQ(bar_->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(GOOLABMainButtonView::find(screen_), bar_);
    EXPECT_EQ(GOOLABMainButtonView::find(nullptr), nullptr);
    EXPECT_TRUE(bar_->button_on);
    EXPECT_FALSE(bar_->renwu_yindao || bar_->pifu_yindao || bar_->dengji_yindao);
    // Lowered by the banner allowance.
    EXPECT_FLOAT_EQ(bar_->getUINode()->getPositionY(), -static_cast<float>(SDKManager::getInstance()->getBannerHeight()));
    EXPECT_FALSE(button("pause")->isVisible());
}

TEST_F(ButtonBarTest, WhatEachSceneShowsAndWhereTheBarSits) {
    // Set before any bar opens, so that the bars lay themselves out for a window wider than the
    // 1210 design width.
    Director::getInstance()->setWinSize(Size(1600, 680));
    const float wide = 1600.0f / 1210;  // the window-width scale
    const float banner = static_cast<float>(SDKManager::getInstance()->getBannerHeight());
    struct Case {
        int scene;
        int shown;
        bool gold;
        float scale;  // the UI node's scale; its top edge stays on the window's top
    } cases[] = {
        {6, 6, true, wide}, {10, 6, true, wide}, {11, 1, false, 1}, {13, 1, false, 1}, {14, 2, true, 1}, {15, 1, false, wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        openBar(c.scene);
        EXPECT_EQ(shownButtons(), c.shown);  // in the shop all but "pause" and one sound button
        EXPECT_EQ(button("jinbi")->isVisible(), c.gold);
        EXPECT_FALSE(button("pause")->isVisible());
        EXPECT_TRUE(button("music_on")->isVisible());
        EXPECT_FLOAT_EQ(bar_->getUINode()->getPositionX(), 0);
        EXPECT_FLOAT_EQ(bar_->getUINode()->getScale(), c.scale);
        // Scaling from the bottom left would push the top edge out of the window, so the node is
        // lowered by the excess. At 1600 / 1210 the height of 680 becomes about 899.2, which gives
        // y = -219.2 less the banner. At scale 1 only the banner remains.
        EXPECT_FLOAT_EQ(bar_->getUINode()->getPositionY(), 680 - 680 * c.scale - banner);
    }
    openBar(14);
    EXPECT_FLOAT_EQ(button("jinbi")->getPositionX(), 150);
    // In the shop the buttons keep the fit scale inside the stretched bar.
    openBar(6);
    // The bar is stretched by 1600 / 1210, so a child scale of 1210 / 1600 brings the button back
    // to its plain size. The gold display keeps scale 1 and stretches with the bar.
    EXPECT_FLOAT_EQ(button("renwu")->getScale(), 1210.0f / 1600);
    EXPECT_FLOAT_EQ(button("jinbi")->getScale(), 1);
}

// The rows pin the order of the checks. Sound passes whatever the other flags say, and the level
// guide lets its button through even with the bar off. After that the bar must be on and in use,
// then the tasks guide admits only tasks, and then the book guide admits only the book. A refused
// touch must fall through to what lies below.
TEST_F(ButtonBarTest, TouchGateOrder) {
    struct Case {
        const char* name;
        bool buttonOn, buttonUse, renwu, pifu, dengji;
        const char* tapped;
        bool claimed;
    } cases[] = {
        {"sound before the first slime", true, false, false, false, false, "music_on", true},
        {"sound with the bar off", false, true, false, false, false, "music_on", true},
        {"dialog buttons before the first slime", true, false, false, false, false, "chengjiu", false},
        {"dialog buttons with the bar off", false, true, false, false, false, "renwu", false},
        {"level guide with the bar off", false, false, false, false, true, "dengji", true},
        {"level without its guide, bar off", false, true, false, false, false, "dengji", false},
        {"tasks guide: achievements refused", true, true, true, false, false, "chengjiu", false},
        {"tasks guide: tasks", true, true, true, false, false, "renwu", true},
        {"tasks guide before book guide", true, true, true, true, false, "pifu", false},
        {"book guide: tasks refused", true, true, false, true, false, "renwu", false},
        {"book guide: book", true, true, false, true, false, "pifu", true},
        {"book guide: level refused", true, true, false, true, false, "dengji", false},
        {"free: achievements", true, true, false, false, false, "chengjiu", true},
        {"free: level", true, true, false, false, false, "dengji", true},
        {"beside every button", true, true, false, false, false, nullptr, false},
    };
    int* passed = fallThrough();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sound rows end with a release on the button, which switches the sound off and hides
        // "music_on". Turning it on again lets the next row find the button.
        SoundManager::getInstance()->setSoundFlag(true);
        openBar();
        // The flags are set after openBar() because the new bar starts with its defaults.
        data()->setButtonUseGOOLAB(c.buttonUse);
        bar_->button_on = c.buttonOn;
        bar_->renwu_yindao = c.renwu;
        bar_->pifu_yindao = c.pifu;
        bar_->dengji_yindao = c.dengji;
        stepSeconds(0.5);
        Node* b = c.tapped ? button(c.tapped) : nullptr;
        Vec2 at = b ? worldCentre(b) : Vec2(605, 300);
        float scale = b ? b->getScale() : 1;
        // The counter runs on through all rows, so each one compares against its value just before
        // the press.
        int before = *passed;
        press(at);
        EXPECT_EQ(*passed - before, c.claimed ? 0 : 1);
        if (b) {
            // A claimed press enlarges the button by a tenth, and a refused one must leave it
            // alone. The release below restores the old scale in both cases.
            EXPECT_FLOAT_EQ(b->getScale(), c.claimed ? scale * 1.1f : scale);  // pressed
        }
        releaseTouch(at);
        if (b) {
            EXPECT_FLOAT_EQ(b->getScale(), scale);
        }
    }
}

TEST_F(ButtonBarTest, ReleasedTapsActAndTellTheScreen) {
    data()->setButtonUseGOOLAB(true);
    openBar();
    stepSeconds(0.5);
    tap(worldCentre(button("chengjiu")));
    EXPECT_EQ(screen_->count("click_chengjiu"), 1);
    ASSERT_EQ(bar_->getChildrenCount(), 2u);  // the UI node and the achievement list
    EXPECT_NE(dynamic_cast<GOOLABChengJiuView*>(bar_->getChildren()[1]), nullptr);

    // A press that ends outside only restores the button.
    bar_->getChildren()[1]->removeFromParent();
    // Pressing on the button and letting go elsewhere claims the touch but must send no message.
    // The achievement list was removed just before, so it cannot take this press.
    press(worldCentre(button("dengji")));
    releaseTouch({605, 300});
    EXPECT_EQ(screen_->count("click_dengji"), 0);
    EXPECT_FLOAT_EQ(button("dengji")->getScale(), 1);

    // The sound toggle.
    tap(worldCentre(button("music_on")));
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_FALSE(button("music_on")->isVisible());
    EXPECT_TRUE(button("music_off")->isVisible());
    EXPECT_EQ(screen_->count("click_music_on"), 1);
    // The toggle squashes the button that appears, so the test lets that animation end before it
    // taps again.
    stepSeconds(0.5);
    tap(worldCentre(button("music_off")));
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_TRUE(button("music_on")->isVisible());
    EXPECT_FALSE(button("music_off")->isVisible());
    EXPECT_EQ(screen_->count("click_music_off"), 1);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(button("music_on")->getScale(), 1);  // the squash ends where it began

    // The book opens as "pifu_view" and clears its guide; the level view opens.
    bar_->pifu_yindao = true;
    tap(worldCentre(button("pifu")));
    EXPECT_EQ(screen_->count("click_pifu"), 1);
    EXPECT_FALSE(bar_->pifu_yindao);
    ASSERT_NE(dynamic_cast<GOOLABPiFuView*>(bar_->getChildByName("pifu_view")), nullptr);
    bar_->getChildByName("pifu_view")->removeFromParent();
    tap(worldCentre(button("dengji")));
    EXPECT_EQ(screen_->count("click_dengji"), 1);
    // The level view is looked up as the newest child of the bar, while the book above is found by
    // its name.
    EXPECT_NE(dynamic_cast<GOOLABLevelView*>(bar_->getChildren().back()), nullptr);
}

TEST_F(ButtonBarTest, TasksButtonOpensOnlyOneList) {
    data()->setButtonUseGOOLAB(true);
    openBar();
    bar_->renwu_yindao = true;
    HeadManager::getInstance()->addClickHead(button("renwu"), 8);
    // An empty node is enough here, because the bar recognises an open task list by the name
    // "renwu_node" alone.
    Node* open = Node::create();
    open->setName("renwu_node");
    bar_->addChild(open);
    tap(worldCentre(button("renwu")));
    EXPECT_EQ(screen_->count("click_renwu"), 0);
    EXPECT_TRUE(bar_->renwu_yindao);  // nothing beyond the press and the hand
    // The refused tap still removes the pointing hand, although the guide flag stays set and no
    // message goes out.
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("click_head"), nullptr);
    open->removeFromParent();
    tap(worldCentre(button("renwu")));
    EXPECT_EQ(screen_->count("click_renwu"), 1);
    EXPECT_FALSE(bar_->renwu_yindao);
    auto* list = dynamic_cast<GOOLABRenWuView*>(bar_->getChildByName("renwu_node"));
    ASSERT_NE(list, nullptr);
    // A list opened by a tap is not forced. The "show_renwu" message in the next test opens the
    // same kind of list with this flag true.
    EXPECT_FALSE(list->getQiangzhi());
}

TEST_F(ButtonBarTest, RelaysClosingMessagesAndClearsTheirGuides) {
    openBar();
    bar_->dengji_yindao = bar_->pifu_yindao = bar_->renwu_yindao = true;
    // Only the three closing messages may reach the screen, in the order sent. The others, the
    // empty one included, are dropped.
    for (const char* m : {"close_renwu", "close_pifu", "close_dengji", "", "resume", "click_dengji", "lingqu"})
        bar_->callback(m);
    EXPECT_EQ(screen_->messages, (std::vector<std::string>{"close_renwu", "close_pifu", "close_dengji"}));
    EXPECT_FALSE(bar_->dengji_yindao);
    EXPECT_FALSE(bar_->pifu_yindao);
    // "close_renwu" is passed on but does not clear the tasks guide. That flag falls when the list
    // is opened, by a tap or by "show_renwu".
    EXPECT_TRUE(bar_->renwu_yindao);

    // Both kinds of pointer are placed on the button, so the checks at the end show that opening
    // the list by message clears each of them.
    HeadManager::getInstance()->addClickHead(button("renwu"), 8);
    HeadManager::getInstance()->addGuideHead(button("renwu"), 8);
    bar_->callback("show_renwu");
    EXPECT_FALSE(bar_->renwu_yindao);
    auto* list = dynamic_cast<GOOLABRenWuView*>(bar_->getChildByName("renwu_node"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->getQiangzhi());
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("click_head"), nullptr);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("tishiquan_head"), nullptr);
}

// A dot needs at least one entry that is done and not claimed. An entry claimed without being done
// lights nothing, which the last row covers.
TEST_F(ButtonBarTest, RedDotsShowRewardsWaiting) {
    struct Case {
        bool done, claimed, dot;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << c.claimed);
        LocalManager::getInstance()->loadLocal();
        data()->setIsOverRenwuDataGOOLAB(withFlag(data()->getIsOverRenwuDataGOOLAB(), 10, c.done));
        data()->setLingquRenWuDataGOOLAB(withFlag(data()->getLingquRenWuDataGOOLAB(), 10, c.claimed));
        data()->setIsOverChengjiuDataGOOLAB(withFlag(data()->getIsOverChengjiuDataGOOLAB(), 19, c.done));
        data()->setLingquChengjiuDataGOOLAB(withFlag(data()->getLingquChengjiuDataGOOLAB(), 19, c.claimed));
        openBar();
        EXPECT_EQ(dot("renwu"), c.dot);
        EXPECT_EQ(dot("chengjiu"), c.dot);
    }
    // Only the flags set decide, however short the lists are.
    data()->setIsOverChengjiuDataGOOLAB({false, true});
    // With an empty claimed list the done entry at index 1 has no counterpart, and it must count
    // as unclaimed without a read past the end.
    data()->setLingquChengjiuDataGOOLAB({});
    bar_->refresh_red_dots();
    EXPECT_TRUE(dot("chengjiu"));
    // This call sets the dot directly: it goes out even though the lists still hold a waiting
    // reward.
    bar_->show_chengjiu_new(false);
    EXPECT_FALSE(dot("chengjiu"));
}

TEST_F(ButtonBarTest, AddMoneyOnlyPositiveAmountsEarnAndRing) {
    data()->setCurrentGoldGOOLAB(200);
    data()->setTotalGoldGOOLAB(500);
    openBar();
    EXPECT_EQ(labelText("jinbi", "qian"), "200");
    struct Case {
        // The amounts build on each other: 200 + 50 = 250, then 250 - 150 = 100, 101, and finally
        // 0. The total rises only with positive amounts, from 500 to 550 and 551, so spending
        // never lowers it.
        int n, gold, total, rings;
    } cases[] = {{50, 250, 550, 1}, {0, 250, 550, 0}, {-150, 100, 550, 0}, {1, 101, 551, 1}, {-101, 0, 551, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Audio::getInstance()->clearCalls();
        bar_->addMoney(c.n);
        EXPECT_EQ(data()->getCurrentGoldGOOLAB(), c.gold);
        EXPECT_EQ(data()->getTotalGoldGOOLAB(), c.total);
        EXPECT_EQ(labelText("jinbi", "qian"), std::to_string(c.gold));
        EXPECT_EQ(effectsPlayed("Velloridge/shouyin.mp3"), c.rings);
    }
    // Nothing is saved.
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("current_gold", -1), -1);
}

TEST_F(ButtonBarTest, LevelBadgeShowsMaxAtLevelSix) {
    struct Case {
        int level;
        bool number, max;
        const char* text;
    } cases[] = {{1, true, false, "1"}, {5, true, false, "5"}, {6, false, true, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        data()->setLevelGOOLAB(c.level);
        // The bar picks the badge's look when it opens, so every level gets a new one.
        openBar();
        Node* badge = button("dengji");
        EXPECT_EQ(badge->getChildByName("level")->isVisible(), c.number);
        EXPECT_EQ(badge->getChildByName("lv")->isVisible(), c.number);
        EXPECT_EQ(badge->getChildByName("max")->isVisible(), c.max);
        EXPECT_EQ(labelText("dengji", "level"), c.text);  // level 6 leaves the layout's text
    }
}

// The sequence has three steps of half a second: the number shrinks, "max" grows, and then the
// level view opens and the screen gets its message. The checks sit on the borders between the
// steps.
TEST_F(ButtonBarTest, LevelUpToSixPopsMaxInAfterTheNumberShrinks) {
    data()->setLevelGOOLAB(5);
    openBar();
    Node* badge = button("dengji");
    // The new level is stored before level_up() is called, because the call takes the level from
    // the game state and only plays the change.
    data()->setLevelGOOLAB(6);
    bar_->level_up();
    EXPECT_TRUE(badge->getChildByName("max")->isVisible());
    // Visible at once but at scale 0, so nothing is seen of it until the number has gone.
    EXPECT_FLOAT_EQ(badge->getChildByName("max")->getScale(), 0);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(badge->getChildByName("level")->getScale(), 0);
    EXPECT_FLOAT_EQ(badge->getChildByName("lv")->getScale(), 0);
    EXPECT_NEAR(badge->getChildByName("max")->getScale(), 0, 1e-4);  // starts growing now
    EXPECT_EQ(effectsPlayed("Velloridge/renrenhappy.mp3"), 0);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(badge->getChildByName("max")->getScale(), 1);
    EXPECT_EQ(effectsPlayed("Velloridge/renrenhappy.mp3"), 1);
    // The confetti goes into the shared EffectLayer and not under the bar, so its children are
    // filtered by the particle file name.
    int confetti = 0;
    for (Node* c : EffectLayer::getInstance()->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(c)) confetti += p->getFileName() == "Velloridge/caidai.plist";
    EXPECT_EQ(confetti, 5);
    EXPECT_EQ(screen_->count("click_dengji"), 0);
    stepSeconds(0.5);
    EXPECT_EQ(screen_->count("click_dengji"), 1);
    EXPECT_NE(dynamic_cast<GOOLABLevelView*>(bar_->getChildren().back()), nullptr);
}

TEST_F(ButtonBarTest, LevelUpBelowSixRedrawsTheNumber) {
    data()->setLevelGOOLAB(3);
    openBar();
    Node* level = button("dengji")->getChildByName("level");
    data()->setLevelGOOLAB(4);
    bar_->level_up();
    EXPECT_EQ(effectsPlayed("doudou.mp3"), 1);
    // Halfway through the shrinking the old number must still stand. The text changes at half a
    // second, when the scale is 0 and the swap cannot be seen.
    stepSeconds(0.25);
    EXPECT_EQ(labelText("dengji", "level"), "3");
    stepSeconds(0.25);
    EXPECT_EQ(labelText("dengji", "level"), "4");
    // A tolerance is used because the growing may already have begun by a tiny amount in this
    // frame.
    EXPECT_NEAR(level->getScale(), 0, 1e-4);  // grows back from here
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(level->getScale(), 1);
    EXPECT_FALSE(button("dengji")->getChildByName("max")->isVisible());
    // As at level six, the message follows half a second after the badge is back at full size, 1.5
    // seconds after level_up().
    stepSeconds(0.5);
    EXPECT_EQ(screen_->count("click_dengji"), 1);
}
