// A whole play: the shop offers play for a perfect slime, the player plays three modes, and the
// shop, entered again as scene 9, asks 1.2 times the kept price.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "shop/GOOLABMainView.h"
#include "tests/stages/test_play.h"

using namespace engine;
using stagetest::PlayTest;
using testsupport::stepSeconds;
using testsupport::worldCentre;

namespace {

class PlayFlowTest : public PlayTest {
protected:
    static GOOLABMainView* shop() { return dynamic_cast<GOOLABMainView*>(MainLayer::getInstance()->getUINode()); }
    // Back from packing with a perfect one-colour slime, handed over to the customer.
    GOOLABMainView* perfectSlimeHandedOver() {
        showAllSteps();
        dm()->setIsOverChengjiuDataGOOLAB(std::vector<bool>(30, true));
        dm()->setIsOverRenwuDataGOOLAB(std::vector<bool>(30, true));
        dm()->setHasZhiZuoGOOLAB(3);
        dm()->setLevelGOOLAB(6);
        writeOrder({2}, {}, {1}, false, 1);
        makeSlime({2}, {}, {1}, false, 1);
        GOOLABMainView* s = dynamic_cast<GOOLABMainView*>(enter(kSceneShopZhuangShi));
        stepSeconds(3.8);  // counted, the card gone, the box on the counter
        // The box's ghost (anchored at (0.8, 0.2), scale 0.6) dropped with its centre on the customer.
        Node* box = s->find("hezi/hezi");
        const Size size = box->getContentSize();
        const Vec2 finger = worldCentre(s->find("hezi_node")) - Vec2(-0.3f * size.width * 0.6f, 0.3f * size.height * 0.6f);
        testsupport::press(worldCentre(box));
        stepSeconds(0.55);
        testsupport::moveTouch(finger);
        testsupport::stepFrames(1);
        testsupport::releaseTouch(finger);
        stepSeconds(1.6);  // the customer laughs; the play offer pops in
        return s;
    }
};

}  // namespace

TEST_F(PlayFlowTest, APerfectSlimeIsPlayedWithAndPaidOnePointTwoTimesItsPrice) {
    GOOLABMainView* s = perfectSlimeHandedOver();
    ASSERT_TRUE(s->perfect);
    const int kept = dm()->getDangaoPriceGOOLAB();
    ASSERT_GT(kept, 0);
    clearLogLines();
    testsupport::tap(worldCentre(s->find("root/y_youxxi/icon")));
    ASSERT_EQ(screens()->currentScene, kSceneYouWan);
    stepSeconds(2.4);  // the loading screen builds the play stage
    stage_ = dynamic_cast<GOOLABYouWanView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(stage_, nullptr);
    stepSeconds(4.0);  // the loading screen has gone and the icons are open
    ASSERT_TRUE(stage_->canTouch);
    playMode(GOOLABYouWanView::kPullSideways);
    playMode(GOOLABYouWanView::kTwist);
    playMode(GOOLABYouWanView::kInflate);
    ASSERT_FLOAT_EQ(stage_->getUINode()->getChildByName("next")->getScale(), 1);
    testsupport::tap(worldCentre(stage_->getUINode()->getChildByName("next")));
    stepSeconds(2.5);
    ASSERT_EQ(screens()->currentScene, kSceneShopYouWan);
    testsupport::expectNothingLogged();
    stepSeconds(2.4);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->price, GOOLABMainView::playPrice(kept));
    EXPECT_EQ(shop()->price, static_cast<int>(static_cast<float>(kept) * 1.2f));
    // The three modes' tasks counted.
    const auto tasks = dm()->getRenwuDataGOOLAB();
    for (int task : {7, 9, 10}) EXPECT_GE(tasks.at(static_cast<std::size_t>(task)), 1) << task;
    EXPECT_EQ(tasks.at(8), 0);
}
