/*
 * Checks the card album and the popup that announces a newly won card. The album tests go through
 * open(), which stores the won flags, loads them and shows the album on UiLayer; taps then raise a
 * card, lay it back or close the album. The popup tests put a CollectCardView straight on the
 * scene and step through its timeline, checking the card's flight and the looping sound that goes
 * with it. Time moves only through stepSeconds, so each check depends on the sum of the steps
 * before it.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Particle.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "framework/ButtonLayer.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "spare/CollectCardView.h"
#include "spare/CollectionManager.h"
#include "spare/CollectionView.h"
#include "state/LocalManager.h"
#include "tests/spare/SpareTest.h"

using namespace engine;
using testsupport::effectCalls;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

class CollectionViewTest : public testsupport::GameTest {
protected:
    // Stores the open flags, loads them as the start-up does and opens the album on UiLayer.
    CollectionView* open(std::initializer_list<int> won) {
        // The flags must be in the store before readLocal, which loads them for the album. They
        // stay there for the rest of the test, so a second open() adds to the cards of the first.
        for (int id : won) SettingsStore::getInstance()->setBoolForKey(LocalManager::familyKey("collection", id, "_open"), true);
        LocalManager::getInstance()->readLocal();
        scene()->addChild(UiLayer::getInstance());
        auto* album = engine::create<CollectionView>();
        UiLayer::getInstance()->addSUINode(album, 1);
        stepSeconds(0.6);
        // Drops the sounds recorded while the album opened, so a test counts just the effects of
        // its own taps.
        Audio::getInstance()->clearCalls();
        return album;
    }
    // Collects the cards in child order, which card() relies on: it takes card 3 from index 2.
    static std::vector<Sprite*> cards(CollectionView* v) {
        std::vector<Sprite*> out;
        for (Node* c : v->getUINode()->getChildren())
            if (c->getName() == "card") out.push_back(dynamic_cast<Sprite*>(c));
        return out;
    }
    static Sprite* card(CollectionView* v, int id) { return cards(v)[static_cast<size_t>(id - 1)]; }
    // The comparison adds 1 for a particle child and 0 for another, since the cast gives null for
    // nodes of other types.
    static int emitters(Node* card) {
        int n = 0;
        for (Node* c : card->getChildren()) n += dynamic_cast<ParticleSystem*>(c) != nullptr;
        return n;
    }
    // Null as long as no card is raised, so it also serves as the test for that state.
    static Node* raised(CollectionView* v) { return v->getUINode()->getChildByName("selectView"); }
};

TEST_F(CollectionViewTest, WithNothingWonEveryCardIsFaceDownAndDead) {
    CollectionView* v = open({});
    ASSERT_EQ(cards(v).size(), 12u);
    for (Sprite* c : cards(v)) {
        EXPECT_EQ(c->getFileName(), "collect/card_0.png");
        EXPECT_EQ(emitters(c), 0);
    }
    tap(worldCentre(card(v, 4)));
    EXPECT_EQ(effectCalls("click_btn.mp3"), 0);
    EXPECT_EQ(raised(v), nullptr);
    EXPECT_TRUE(card(v, 4)->isVisible());
}

TEST_F(CollectionViewTest, WonCardsShowTheirFacesAndAtMostTwoSparkle) {
    CollectionView* two = open({3, 7});
    for (Sprite* c : cards(two)) {
        bool won = c->getTag() == 3 || c->getTag() == 7;
        EXPECT_EQ(c->getFileName(), won ? "collect/card_" + std::to_string(c->getTag()) + ".png" : "collect/card_0.png");
        EXPECT_EQ(emitters(c), won ? 1 : 0) << c->getTag();
    }
    two->removeFromParent();

    // Cards 3 and 7 are still stored as won, so seven cards are open now, yet two emitters in all
    // are allowed.
    CollectionView* many = open({1, 2, 5, 9, 12});
    int total = 0;
    for (Sprite* c : cards(many)) {
        total += emitters(c);
        // Which two cards sparkle is left open; the test asks only that a sparkling card is a won
        // one.
        if (emitters(c)) {
            EXPECT_TRUE(CollectionManager::getInstance()->getCollect(c->getTag()).open);
        }
    }
    EXPECT_EQ(total, 2);
}

TEST_F(CollectionViewTest, AWonCardIsRaisedAndTheNextTapLaysItBack) {
    CollectionView* v = open({3});
    Node* ui = v->getUINode();
    Vec2 home = card(v, 3)->getPosition();
    tap(worldCentre(card(v, 3)));
    EXPECT_EQ(effectCalls("click_btn.mp3"), 1);
    ASSERT_NE(raised(v), nullptr);
    // The card in the album is hidden, not moved, while the node "selectView" stands for it.
    EXPECT_FALSE(card(v, 3)->isVisible());
    ASSERT_NE(ui->getChildByName("huic"), nullptr);
    EXPECT_EQ(ui->getChildByName("huic")->getPosition(), Vec2(340, 512));
    stepSeconds(0.5);
    EXPECT_EQ(raised(v)->getPosition(), Vec2(340, 440));
    EXPECT_EQ(raised(v)->getScale(), 2.f);

    tap(worldCentre(ui->getChildByName("close")));  // lays the card back, the album stays
    // The opacity drops from 255 to 254 as soon as the tap is taken; from then on further taps on
    // the raised card change nothing.
    EXPECT_EQ(raised(v)->getOpacity(), 254);
    stepSeconds(0.25);
    Vec2 halfway = raised(v)->getPosition();
    tap({600, 300});  // spent: nothing changes
    stepSeconds(0.2);
    // At 0.45 s the card is still on its way, so the extra tap did not stop it. At 0.55 s it is
    // gone, so the tap did not start the way back anew either.
    EXPECT_NE(raised(v)->getPosition(), halfway);
    stepSeconds(0.1);
    EXPECT_EQ(raised(v), nullptr);
    EXPECT_EQ(ui->getChildByName("huic"), nullptr);
    EXPECT_TRUE(card(v, 3)->isVisible());
    EXPECT_EQ(card(v, 3)->getPosition(), home);
    EXPECT_EQ(v->getParent(), UiLayer::getInstance());

    // With no card raised, the same button now closes the album itself.
    tap(worldCentre(ui->getChildByName("close")));
    stepSeconds(0.55);
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u);
}

TEST_F(CollectionViewTest, CardWonPopupFliesTheCardToTheHudAndGoesAfterFiveSeconds) {
    auto* popup = engine::create<CollectCardView>();
    scene()->addChild(popup);
    popup->addCollectCard(5);
    Node* ui = popup->getUINode();
    Node* core = ui->getChildByName("core");
    ASSERT_EQ(core->getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<Sprite*>(core->getChildren()[0])->getFileName(), "collect/card_5.png");
    ASSERT_NE(ui->getChildByName("particle"), nullptr);
    EXPECT_EQ(effectCalls("hecai.mp3"), 1);
    stepSeconds(0.5);
    EXPECT_NEAR(core->getScale(), 1.1f, 1e-4);
    // This brings the time to 4.05 s, just after the flight began at 4 s: the glow is off and the
    // sparkle loop is running.
    stepSeconds(3.55);
    EXPECT_FALSE(ui->getChildByName("guang")->isVisible());
    ASSERT_EQ(SoundManager::getInstance()->getLoopEffects().size(), 1u);
    EXPECT_EQ(SoundManager::getInstance()->getLoopEffects()[0].name, "lizilingling.mp3");
    stepSeconds(0.9);  // 95 % of the straight 1 s flight from the centre to the HUD button
    Vec2 start(605, 360);
    // The target is converted into the popup's own space, where the core's position is measured.
    // The time is 4.95 s, so 0.95 of the way is done.
    Vec2 expected = start + (ui->convertToNodeSpace(CollectCardView::flightTarget()) - start) * 0.95f;
    EXPECT_NEAR(core->getPositionX(), expected.x, 0.5f);
    EXPECT_NEAR(core->getPositionY(), expected.y, 0.5f);
    EXPECT_NEAR(ui->getChildByName("particle")->getPositionX(), expected.x, 0.5f);
    // At this moment the scale is 0.9 - 0.76 = 0.14.
    EXPECT_NEAR(core->getScale(), 0.9f - 0.8f * 0.95f, 1e-3);  // from the end of a pulse down to 0.1
    EXPECT_NE(core->getRotation(), 0.f);
    EXPECT_EQ(popup->getParent(), scene());
    // Passes the 5 s mark, at which the popup removes itself and ends its loop.
    stepSeconds(0.1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
}

TEST_F(CollectionViewTest, PopupRemovedDuringTheFlightStopsItsSparkleLoop) {
    auto* popup = engine::create<CollectCardView>();
    scene()->addChild(popup);
    popup->addCollectCard(2);
    // Half a second into the flight, while the loop is playing; an earlier removal would have no
    // loop to stop.
    stepSeconds(4.5);
    ASSERT_EQ(SoundManager::getInstance()->getLoopEffects().size(), 1u);
    popup->removeFromParent();
    EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
    // Runs beyond the time the flight would have ended, to show that nothing left over starts the
    // loop again.
    stepSeconds(1);
    EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
}

}  // namespace
