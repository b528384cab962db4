/*
 * Drives the level map on a scene with stepped time and simulated touches, and checks where the
 * character stands, what is played and which room is stored. Each test opens its map through the
 * fixture, which stores the last room first, lets the entry animation run out unless told not to,
 * and clears the recorded sounds. A tap on a path step or on its marker stores the choice and
 * sends the character there at 0.5 s per step. The time steps within a test add up, so changing
 * one shifts the later checks.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Particle.h"
#include "framework/EffectLayer.h"
#include "spare/MapManager.h"
#include "spare/MapView.h"
#include "state/DataManager.h"
#include "tests/spare/SpareTest.h"

using namespace engine;
using sparetest::at;
using testsupport::effectCalls;
using sparetest::tagged;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

class MapViewTest : public testsupport::GameTest {
protected:
    // A built map on the scene, past its 2.7 s of pop-in.
    MapView* open(int lastRoom = 1, bool settle = true) {
        // Has to come before the map is built: this stored room becomes the start room and decides
        // which step the character is placed on.
        DataManager::getInstance()->setLastRoomGOOLAB(lastRoom);
        MapView* v = MapView::create();
        scene()->addChild(v);
        // The effect layer is a singleton and several tests open more than one map, so it joins
        // the scene only while it has no parent.
        if (!EffectLayer::getInstance()->getParent()) scene()->addChild(EffectLayer::getInstance());
        if (settle) stepSeconds(2.8);
        // Drops the sounds made so far, so counts in a test start from zero. With settle false the
        // pop-in sounds come later and are still counted.
        Audio::getInstance()->clearCalls();
        return v;
    }
    static Node* shu(MapView* v) { return at(v->getUINode(), {"shu"}); }
    static Node* ren(MapView* v) { return at(v->getUINode(), {"shu", "ren"}); }
    static Node* step(MapView* v, int tag) { return tagged(shu(v), "step", tag); }
    // Markers carry the same name and tags as the path steps but hang under "gk" instead of "shu",
    // so step 4 can be removed while marker 4 stays.
    static Node* marker(MapView* v, int tag) { return tagged(at(v->getUINode(), {"gk"}), "step", tag); }
    // Where the character stands on a path step.
    static Vec2 standPoint(MapView* v, int tag) {
        Node* s = step(v, tag);
        // Half the step's height above its position. The character's own anchor then decides how
        // far it floats over this point.
        return s->getPosition() + Vec2(0, s->getContentSize().height / 2);
    }
    static int celebrations() {
        int n = 0;
        // Looks at direct children of the effect layer and counts a particle system only if it was
        // loaded from the celebration file. Other effects on the layer do not disturb the result.
        for (Node* c : EffectLayer::getInstance()->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(c))
                n += p->getFileName() == "particle/guanka/particle_guanka.plist";
        return n;
    }
    static void expectAt(Node* n, const Vec2& p) {
        EXPECT_NEAR(n->getPositionX(), p.x, 0.01f);
        EXPECT_NEAR(n->getPositionY(), p.y, 0.01f);
    }
};

TEST_F(MapViewTest, BuildingPopsThePathInAndLocksTouchesMeanwhile) {
    MapView* v = open(3, false);
    Node* r = ren(v);
    // An anchor below zero puts the position point under the character's lower edge, so it hovers
    // a tenth of its height above the step.
    EXPECT_EQ(r->getAnchorPoint(), Vec2(0.5f, -0.1f));
    expectAt(r, standPoint(v, 3));
    EXPECT_EQ(v->getStartRoom(), 3);
    EXPECT_EQ(step(v, 2)->getScale(), 0.f);
    EXPECT_EQ(marker(v, 2)->getScale(), 0.f);
    EXPECT_EQ(at(shu(v), {"node"})->getScale(), 1.f);  // decorations are left alone

    stepSeconds(1.0);
    tap(worldCentre(step(v, 5)));  // the listener is off from 0.2 s to 2.7 s
    EXPECT_EQ(DataManager::getInstance()->getLastRoomGOOLAB(), 3);
    stepSeconds(0.35);  // step 2 starts growing at 1.4 s, with the tool sound
    EXPECT_EQ(step(v, 2)->getScale(), 0.f);
    // Now 1.45 s in. The two samples, at 1.35 s and 1.45 s, enclose the start at 1.4 s.
    stepSeconds(0.1);
    EXPECT_GT(step(v, 2)->getScale(), 0.f);
    EXPECT_GT(marker(v, 2)->getScale(), 0.f);
    stepSeconds(1.5);
    for (int tag = 1; tag <= 7; ++tag) {
        EXPECT_EQ(step(v, tag)->getScale(), 1.f) << tag;
        EXPECT_EQ(marker(v, tag)->getScale(), 1.f) << tag;
    }
    EXPECT_EQ(effectCalls("daojuchuxian.mp3"), 8);  // seven steps and the character
    // The same tap that was ignored at 1.0 s is accepted now, at 2.95 s, which shows that the lock
    // had stopped it and not the spot.
    tap(worldCentre(step(v, 5)));
    EXPECT_EQ(DataManager::getInstance()->getLastRoomGOOLAB(), 5);
}

TEST_F(MapViewTest, OverlaysBlinkAndPulseForever) {
    MapView* v = open(1, false);
    Node* lu3 = at(v->getUINode(), {"lu3"});
    Node* lu2 = at(v->getUINode(), {"lu2"});
    stepSeconds(0.25);
    EXPECT_FALSE(lu3->isVisible());
    EXPECT_LT(lu2->getOpacity(), 255);
    // At 0.75 s, half of a 1.5 s fade cycle, the opacity is at its lowest, 150. The blink is
    // sampled at 0.25, 0.75 and 1.25 s, away from its changes.
    stepSeconds(0.5);
    EXPECT_TRUE(lu3->isVisible());
    EXPECT_EQ(lu2->getOpacity(), 150);
    stepSeconds(0.5);
    EXPECT_FALSE(lu3->isVisible());
    stepSeconds(0.25);
    EXPECT_EQ(lu2->getOpacity(), 255);
}

TEST_F(MapViewTest, ChoosingAStepAheadWalksThereStepByStep) {
    MapView* v = open(1);
    Node* r = ren(v);
    tap(worldCentre(step(v, 4)));
    EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), 4);
    EXPECT_EQ(DataManager::getInstance()->getLastRoomGOOLAB(), 4);
    EXPECT_EQ(DataManager::getInstance()->getFirstMapGOOLAB(), 0);
    EXPECT_EQ(v->getTargetRoom(), 4);
    EXPECT_FLOAT_EQ(v->getPulseTime(), 1.5f);
    EXPECT_EQ(effectCalls("click_btn.mp3"), 1);
    // Three legs of 0.5 s: steps 2, 3 and 4 are reached at 0.5, 1.0 and 1.5 s after the tap.
    for (int tag = 2; tag <= 4; ++tag) {
        stepSeconds(0.5);
        expectAt(r, standPoint(v, tag));
    }
    // The celebration waits 0.5 s after arrival: nothing at 1.95 s, sound and particles at 2.0 s.
    stepSeconds(0.45);
    EXPECT_EQ(effectCalls("wancheng.mp3"), 0);
    EXPECT_EQ(celebrations(), 0);
    stepSeconds(0.05);
    EXPECT_EQ(effectCalls("wancheng.mp3"), 1);
    EXPECT_EQ(celebrations(), 1);
    stepSeconds(0.25);  // bouncing on the chosen step
    // Height of a jump of 30 units that lasts 1 s, a quarter of the way through: 30 * 4 * 0.25 *
    // 0.75 = 22.5 above the standing point.
    EXPECT_NEAR(r->getPositionY(), standPoint(v, 4).y + 30 * 4 * 0.25f * 0.75f, 0.5f);
    EXPECT_FLOAT_EQ(r->getPositionX(), standPoint(v, 4).x);
}

TEST_F(MapViewTest, ChoosingTheCurrentOrAnEarlierStep) {
    struct Case {
        int from, to;
        int framesToCelebration;
    };
    // The same step: no walk, celebration after 0.5 s; a step behind: at once.
    for (Case c : {Case{3, 3, 30}, Case{5, 3, 1}}) {
        SCOPED_TRACE(c.from);
        MapView* v = open(c.from);
        tap(worldCentre(step(v, c.to)));
        stepFrames(c.framesToCelebration - 1);
        EXPECT_EQ(effectCalls("wancheng.mp3"), 0);
        stepFrames(1);
        EXPECT_EQ(effectCalls("wancheng.mp3"), 1);
        // Steps the rest of the walk. From 5 to 3 that is 2 * 0.5 = 1.0 s, less the one frame
        // already stepped.
        stepSeconds(std::abs(c.from - c.to) * 0.5 - c.framesToCelebration / 60.0);
        // Only x is compared, because the bounce on the chosen step keeps changing y.
        EXPECT_FLOAT_EQ(ren(v)->getPositionX(), standPoint(v, c.to).x);
        // Taken off the scene so that the next case's tap meets a single map.
        v->removeFromParent();
    }
}

TEST_F(MapViewTest, AMarkerWalksAlongThePathAndOneChoiceIsAll) {
    MapView* v = open(2);
    testsupport::TouchesBelow below;
    tap(worldCentre(marker(v, 3)));
    EXPECT_FALSE(v->getCanTouch());
    stepSeconds(0.5);
    expectAt(ren(v), standPoint(v, 3));
    tap(worldCentre(step(v, 6)));  // not taken
    // The count covers both taps: the one on the marker was claimed by the map, while the one
    // after the choice fell through to the listener below.
    EXPECT_EQ(below.count, 1);
    EXPECT_EQ(DataManager::getInstance()->getLastRoomGOOLAB(), 3);
}

TEST_F(MapViewTest, ATouchEndingOffTheStepChoosesNothing) {
    MapView* v = open(1);
    press(worldCentre(step(v, 2)));
    releaseTouch({5, 5});
    EXPECT_TRUE(v->getCanTouch());
    // The press alone records the step. The choice is made on release, so the stored room stays 1
    // although the clicked node is still set.
    EXPECT_EQ(v->getClickNode(), step(v, 2));
    EXPECT_EQ(DataManager::getInstance()->getLastRoomGOOLAB(), 1);
}

TEST_F(MapViewTest, AMissingStepStopsTheWalkWhereTheCharacterStands) {
    MapView* v = open(2);
    // Leaves a gap in the path from 2 to 6: the leg to step 3 can be walked, the next one has no
    // target.
    step(v, 4)->removeFromParent();
    tap(worldCentre(marker(v, 6)));
    stepSeconds(0.5);
    expectAt(ren(v), standPoint(v, 3));
    stepSeconds(2);
    EXPECT_FLOAT_EQ(ren(v)->getPositionX(), standPoint(v, 3).x);
    EXPECT_EQ(ren(v)->getNumberOfRunningActions(), 1u);  // bouncing there
    EXPECT_EQ(effectCalls("wancheng.mp3"), 1);

    // A last room beyond the path: the character keeps its place in the layout.
    MapView* far = open(12, false);
    EXPECT_EQ(ren(far)->getPosition(), Vec2(130, 210));
}

TEST_F(MapViewTest, IdlePulseRunsOnceUpdatesAreOn) {
    MapView* v = open(1);
    // The 2.8 s spent settling add nothing to the pulse time, since it advances only with updates
    // on. Hence 1.95 after 1.95 s.
    v->scheduleUpdate();
    stepSeconds(1.95);
    EXPECT_NEAR(v->getPulseTime(), 1.95f, 1e-4);
    // The reset to zero is due at about 2 s. Up to six frames are allowed because summed frame
    // times may land a frame early or late.
    for (int frame = 0; frame < 6 && v->getPulseTime() > 0; ++frame) stepFrames(1);
    EXPECT_EQ(v->getPulseTime(), 0.f);
    int pulsing = 0;
    stepSeconds(0.3);
    for (int tag = 1; tag <= 7; ++tag) pulsing += marker(v, tag)->getScale() > 1.05f;
    // Exactly one of the seven markers swells, and the test leaves open which. It is back to
    // normal size 0.6 s after the reset.
    EXPECT_EQ(pulsing, 1);
    stepSeconds(0.3);
    for (int tag = 1; tag <= 7; ++tag) EXPECT_NEAR(marker(v, tag)->getScale(), 1.f, 1e-5) << tag;
}

TEST_F(MapViewTest, EnterMapBringsInTheSelectedCharactersGroup) {
    for (int who : {1, 2}) {
        SCOPED_TRACE(who);
        DataManager::getInstance()->setSelectRenGOOLAB(who);
        MapView* v = open(4);
        tap(worldCentre(step(v, 4)));
        // Removes the click sound of the choice, so that what follows is counted from enterMap on.
        Audio::getInstance()->clearCalls();
        v->enterMap();
        Node* group = at(v->getUINode(), {who == 1 ? "gou" : "mao"});
        Node* other = at(v->getUINode(), {who == 1 ? "mao" : "gou"});
        EXPECT_EQ(ren(v)->getAnchorPoint(), Vec2(0.5f, -0.3f));
        for (Node* c : group->getChildren()) EXPECT_TRUE(c->isVisible());
        for (Node* c : other->getChildren()) EXPECT_FALSE(c->isVisible());
        stepSeconds(0.45);  // the third member appears after 0.4 s
        EXPECT_EQ(effectCalls("chuxian.mp3"), 3);
        // 1.55 s after enterMap touches are still off; at 1.65 s they are on again.
        stepSeconds(1.1);
        EXPECT_FALSE(v->getCanTouch());
        stepSeconds(0.1);
        EXPECT_TRUE(v->getCanTouch());
        for (Node* c : group->getChildren()) EXPECT_EQ(c->getScale(), 1.f);
        // Hides everything directly under "shu", the character as well as the steps.
        v->InitMap();
        for (Node* c : shu(v)->getChildren()) EXPECT_FALSE(c->isVisible());
        v->removeFromParent();
    }
}

}  // namespace
