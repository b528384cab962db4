// Layout placement, the navigator's music, the logo and title screens and the HUD layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/SettingsStore.h"
#include "engine/Timeline.h"
#include "engine/Widgets.h"
#include "framework/ButtonLayer.h"
#include "framework/EffectLayer.h"
#include "framework/HomeView.h"
#include "framework/LanguageManager.h"
#include "framework/LoadingView.h"
#include "framework/LogoView.h"
#include "framework/MainLayer.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "support/GameTest.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {

class ScreensTest : public testsupport::GameTest {
protected:
    void startGame() {
        launchConsented();
    }
    Node* current() { return MainLayer::getInstance()->getUINode(); }
    // Valid as a test's first loading change. A later one waits behind the loading screen, so the
    // result would not yet be the new title. The cast gives null when another screen is up, which
    // callers check.
    HomeView* openTitle() {
        ScreenManager::getInstance()->changeScene(2, true);  // the run's first loading change: at once
        return dynamic_cast<HomeView*>(current());
    }
    bool loadingUp() {
        for (Node* c : EffectLayer::getInstance()->getChildren())
            if (dynamic_cast<LoadingView*>(c)) return true;
        return false;
    }
    // Lists the music calls in order as "op:file", or the bare op when there is no file. Sound
    // effects are left out, so a comparison sees nothing but starts and stops.
    std::vector<std::string> musicOps() {
        std::vector<std::string> ops;
        for (const auto& c : Audio::getInstance()->calls())
            if (c.op == "playMusic" || c.op == "stopMusic") ops.push_back(std::string(c.op) + (c.file.empty() ? "" : ":" + std::string(c.file)));
        return ops;
    }
};

}  // namespace

TEST_F(ScreensTest, LayoutAlignmentsAndScalesOnAWideWindow) {
    director()->setWinSize({2400, 1080});
    ScreenManager* sm = ScreenManager::getInstance();
    // Fit is about 1.59 and shows the whole layout; cover is about 1.98 and fills the window,
    // letting the layout run over its height.
    const float fit = 1080.0f / 680, cover = 2400.0f / 1210;
    EXPECT_FLOAT_EQ(sm->getScreenSmallScale(1210, 680), fit);
    EXPECT_FLOAT_EQ(sm->getScreenBigScale(1210, 680), cover);
    EXPECT_FLOAT_EQ(sm->getScreenFullScaleX(1210), cover);
    EXPECT_FLOAT_EQ(sm->getScreenFullScaleY(680), fit);

    // For a 1024-wide layout the height is still the tighter side, as 2400 / 1024 is about 2.34,
    // so this equals fit.
    const float fit1024 = std::min(2400.0f / 1024, fit);
    // Scale modes 3 and 6 fit, 2 and 5 cover, 4 stretches x and y separately and 1 leaves the size
    // alone. For the right-hand alignments the left edge goes at 2400 - 1210 * 1.588, about 478,
    // and align 6 takes half of that, about 239. The 1024-wide layout lands near 774. With fit
    // scaling the height is used up exactly, so the vertical offsets come out as 0.
    struct Case {
        int align, scale;
        float w, h;
        Vec2 anchor, position;
        float sx, sy;
    } cases[] = {
        {10, 3, 1210, 680, {0.5f, 0}, {1200, 0}, fit, fit},
        {2, 2, 1210, 680, {0.5f, 0.5f}, {1200, 540}, cover, cover},
        {3, 3, 1210, 680, {0, 0}, {0, 0}, fit, fit},
        {4, 3, 1210, 680, {0, 0}, {0, 1080 - 680 * fit}, fit, fit},
        {5, 3, 1210, 680, {0, 0}, {0, (1080 - 680 * fit) * 0.5f}, fit, fit},
        {6, 3, 1210, 680, {0, 0}, {(2400 - 1210 * fit) * 0.5f, 1080 - 680 * fit}, fit, fit},
        {7, 3, 1210, 680, {0, 0}, {2400 - 1210 * fit, 0}, fit, fit},
        {8, 3, 1024, 680, {0, 0}, {2400 - 1024 * fit1024, 1080 - 680 * fit1024}, fit1024, fit1024},
        {9, 3, 1210, 680, {0, 0}, {2400 - 1210 * fit, (1080 - 680 * fit) * 0.5f}, fit, fit},
        {1, 4, 1210, 680, {0, 0}, {0, 0}, cover, fit},
        {1, 5, 1210, 680, {0, 0}, {0, 0}, cover, cover},
        {1, 6, 1210, 680, {0, 0}, {0, 0}, fit, fit},
        {1, 1, 1210, 680, {0, 0}, {0, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("align " + std::to_string(c.align) + " scale " + std::to_string(c.scale));
        Node* n = ReaderManager::getNodeFromStudio("y_slime_csb/y_kaichang_bj.csb", c.align, c.scale, c.w, c.h);
        EXPECT_FLOAT_EQ(n->getAnchorPoint().x, c.anchor.x);
        EXPECT_FLOAT_EQ(n->getAnchorPoint().y, c.anchor.y);
        EXPECT_NEAR(n->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(n->getPositionY(), c.position.y, 1e-3);
        EXPECT_FLOAT_EQ(n->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(n->getScaleY(), c.sy);
    }
}

TEST_F(ScreensTest, TimelineLayoutsRunTheirTimelineUnderTag1101) {
    Node* n = ReaderManager::getActionNodeFromStudio("y_slime_csb/loading.csb", 2, 3, true, 1210, 680);
    // The tag is how a running layout timeline is found again later. The fourth argument, true, is
    // what makes it loop.
    ASSERT_NE(n->getActionByTag(1101), nullptr);
    EXPECT_TRUE(dynamic_cast<Timeline*>(n->getActionByTag(1101))->isLooping());
}

TEST_F(ScreensTest, ANamedAnimationPlaysOnceOnANodeAndATaggedOneReplacesItsForerunner) {
    const std::string layout = "y_slime_csb/shu.csb";  // jinlai 0-30, play 40-100, chuqu 110-140
    Node* n = ReaderManager::getNodeFromStudio(layout, 2, 3, 1210, 680);
    scene()->addChild(n);
    Timeline* plain = ReaderManager::playAnimation(n, layout, "play", 2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getStartFrame(), 40);
    EXPECT_EQ(plain->getEndFrame(), 100);
    EXPECT_FALSE(plain->isLooping());
    EXPECT_EQ(plain->getTimeSpeed(), 2);
    // No tag was passed, so this animation cannot be found by tag, and the tagged calls below
    // leave it attached.
    EXPECT_EQ(plain->getTag(), Action::kInvalidTag);
    stepSeconds(0.5);  // 60 frames at twice the speed: at its end, still attached
    EXPECT_EQ(plain->getCurrentFrame(), 100);

    Timeline* first = ReaderManager::playAnimation(n, layout, "jinlai", 1, 7);
    Timeline* second = ReaderManager::playAnimation(n, layout, "chuqu", 1, 7);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both calls used tag 7, so the second stopped the first before starting. From here on the
    // first pointer is not read again beyond the null check above.
    EXPECT_EQ(n->getActionByTag(7), second);
    EXPECT_EQ(second->getTag(), 7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);  // the untagged one and the second

    // An unknown name is logged and runs nothing; a tagged call has stopped the one before.
    clearLogLines();
    // The old animation is stopped before the name is looked up. A wrong name with a tag therefore
    // leaves the node with nothing under that tag, and the untagged animation is the one action
    // left.
    EXPECT_EQ(ReaderManager::playAnimation(n, layout, "nothing", 1, 7), nullptr);
    EXPECT_TRUE(logContains("no animation named \"nothing\""));
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(ReaderManager::playAnimation(nullptr, layout, "play"), nullptr);
}

TEST_F(ScreensTest, MusicOfTheScreenBuilds) {
    startGame();
    EXPECT_TRUE(musicOps().empty());  // the logo screen plays nothing
    Audio::getInstance()->clearCalls();
    openTitle();
    EXPECT_EQ(musicOps(), (std::vector<std::string>{"playMusic:sound/bg.mp3"}));  // first title: no stop
    EXPECT_EQ(java().callCount("onAllInit"), 1);

    Audio::getInstance()->clearCalls();
    ScreenManager::getInstance()->changeScene(2, true);
    EXPECT_TRUE(loadingUp());  // the second title of the run goes through the loading screen
    // Long enough for the loading screen to finish. The music is stopped and started again even
    // though the file is the same, while onAllInit stays at one call for the run.
    stepSeconds(2.3);
    EXPECT_EQ(musicOps(), (std::vector<std::string>{"stopMusic", "playMusic:sound/bg.mp3"}));
    EXPECT_EQ(java().callCount("onAllInit"), 1);

    Audio::getInstance()->clearCalls();
    // This number ends with no screen on MainLayer, yet the music is restarted just as for a
    // title.
    ScreenManager::getInstance()->changeScene(16, false);
    EXPECT_EQ(musicOps(), (std::vector<std::string>{"stopMusic", "playMusic:sound/bg.mp3"}));
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 0u);
}

TEST_F(ScreensTest, LogoAsksForTheSplashAfterOneSecond) {
    startGame();
    ASSERT_NE(dynamic_cast<LogoView*>(current()), nullptr);
    // 59 frames and then one more make 60, one second of game time, so the pair pins the exact
    // frame on which the splash is asked for.
    stepFrames(59);
    EXPECT_EQ(java().callCount("showSplash"), 0);
    stepFrames(1);
    EXPECT_EQ(java().callCount("showSplash"), 1);
}

TEST_F(ScreensTest, TitleBarFillsThenTheStartButtonOpensTheShop) {
    startGame();
    // Set before the title opens, because the bar's picture is checked straight after the title is
    // built.
    LanguageManager::getInstance()->setCurrentLanguage(1);
    HomeView* home = openTitle();
    ASSERT_NE(home, nullptr);
    LoadingBar* bar = home->getBar();
    Node* start = home->getStartButton();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(bar->getTextureFile(), "y_kaichang/y_biaoti_1.png");  // language 1 keeps the layout's
    ASSERT_NE(home->getChildByName("fcm"), nullptr);
    EXPECT_EQ(static_cast<Sprite*>(home->getChildByName("fcm"))->getFileName(), "fcm.png");
    EXPECT_FALSE(start->isVisible());
    // Opacity is 254 while the bar fills and 255 once it is full. That keeps the two states apart
    // from visibility, which the test changes by hand further down.
    EXPECT_EQ(start->getOpacity(), 254);

    stepSeconds(1.0);
    EXPECT_GT(bar->getPercent(), 0);
    EXPECT_LT(bar->getPercent(), 100);
    // While the bar fills, the sparkle sits at the edge of the percent just set; on a bar skewed
    // on x it turns with it and runs along its height.
    Node* sparkle = home->getUINode()->getChildByName("node_par");
    ASSERT_NE(sparkle, nullptr);
    const Size barSize = bar->getContentSize();
    // The bar's position is its centre, hence the 0.5: at 25 percent the sparkle is a quarter of
    // the width to the left of it, and at 100 percent half the width to the right.
    EXPECT_NEAR(sparkle->getPositionX(), bar->getPositionX() + barSize.width * (bar->getPercent() / 100 - 0.5f), 1e-3);
    EXPECT_FLOAT_EQ(sparkle->getPositionY(), bar->getPositionY());
    bar->setRotationSkewX(90);
    // The bar goes on filling during this frame, so the expected position is worked out from the
    // percent read afterwards. On the turned bar the sparkle moves down as the percent rises.
    stepFrames(1);
    EXPECT_FLOAT_EQ(sparkle->getRotation(), 90);
    EXPECT_FLOAT_EQ(sparkle->getPositionX(), bar->getPositionX());
    EXPECT_NEAR(sparkle->getPositionY(), bar->getPositionY() - barSize.height * (bar->getPercent() / 100 - 0.5f), 1e-3);
    // Both are put back so that the check at 100 percent measures along the width again.
    bar->setRotationSkewX(0);
    sparkle->setRotation(0);
    // A tap on the start button's place before the bar is full does nothing.
    start->setVisible(true);
    testsupport::tapNode(start);
    stepSeconds(2);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 2);

    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(start->getOpacity(), 255);
    EXPECT_NEAR(sparkle->getPositionX(), bar->getPositionX() + bar->getContentSize().width * 0.5f, 1e-3);
    Node* ren = home->getUINode()->getChildByName("ren2");
    EXPECT_TRUE(ren->isVisible());

    stepSeconds(1.0);  // the start button has popped in and pulses
    testsupport::tapNode(start);
    // The listener is switched off with the tap itself, so a second tap during the wait cannot
    // start the change twice.
    EXPECT_FALSE(home->getTouchListener()->isEnabled());
    // 89 frames and one more make 90, or 1.5 seconds between the tap and the change. The scene
    // number is already 6 while the loading screen still covers the window.
    stepFrames(89);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 2);
    stepFrames(1);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 6);
    EXPECT_TRUE(loadingUp());
}

TEST_F(ScreensTest, TheNoticeBadgeNeverStartsTheGame) {
    startGame();
    HomeView* home = openTitle();
    ASSERT_NE(home, nullptr);
    // By now the bar is full and the button takes taps. Without this wait the game would not start
    // in any case, and the test would prove nothing about the badge.
    stepSeconds(4);
    Node* badge = home->getChildByName("fcm");
    Node* start = home->getStartButton();
    // The badge is a child of the title, so the button's centre on screen has to be converted into
    // the title's own space first.
    badge->setPosition(home->convertToNodeSpace(testsupport::worldCentre(start)));  // overlapping
    testsupport::tapNode(start);
    EXPECT_EQ(java().callCount("ShowZfcmJiSuan"), 1);
    // Longer than the 1.5 seconds a start tap needs to change the scene, so a start that slipped
    // through would show.
    stepSeconds(2);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 2);
}

TEST_F(ScreensTest, OtherLanguagesUseTheSecondBarAndEnglishBadge) {
    startGame();
    LanguageManager::getInstance()->setCurrentLanguage(2);
    HomeView* home = openTitle();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getBar()->getTextureFile(), "y_kaichang/y_biaoti_2.png");
    EXPECT_EQ(static_cast<Sprite*>(home->getChildByName("fcm"))->getFileName(), "fcm_en.png");
}

TEST_F(ScreensTest, MissingTitleNodesAreLoggedNotFatal) {
    startGame();
    // The folder is swapped after the launch, so the title is the screen that gets built without
    // its layout.
    FileUtils::getInstance()->setAssetRoot(dataDir().file("empty"));
    HomeView* home = openTitle();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(logContains("no node \"kaishi\""));
    // The title's timers and its touch handling run for a while with the nodes absent. Getting
    // through them without a crash is the check here.
    stepSeconds(3);
    testsupport::tap({605, 200});
    stepFrames(2);
}

TEST_F(ScreensTest, TheHudIsHiddenAfterEveryChangeAndSlidesWithDrags) {
    startGame();
    openTitle();
    ButtonLayer* hud = ButtonLayer::getInstance();
    // The layer as a whole is hidden, while its items keep their own visibility. That is why the
    // next item can report visible here.
    EXPECT_FALSE(hud->isVisible());
    EXPECT_TRUE(hud->getNextItem()->isVisible());
    EXPECT_FALSE(hud->getMapItem()->isVisible());
    EXPECT_FALSE(hud->getLastItem()->isVisible());
    EXPECT_EQ(hud->getNextColor(), Color3B::white());
    stepSeconds(0.5);
    EXPECT_TRUE(hud->getSetOnItem()->isVisible());
    EXPECT_FALSE(hud->getSetOffItem()->isVisible());

    // No HUD button reacts to taps: the settings item's place stays with the screen.
    testsupport::tapNode(hud->getSetOnItem());
    stepSeconds(0.5);
    EXPECT_FALSE(hud->getSetOffItem()->isVisible());

    float k = ScreenManager::getInstance()->getScreenSmallScale(1210, 680);
    Vec2 home = hud->getMainMenuHome();
    hud->onDropStartAction();
    stepSeconds(0.3);
    // A drag pushes the two menus apart, the main one to the left and the next one to the right,
    // by 200 layout units times the fit scale. The end of the drag brings them back to their
    // starting places.
    EXPECT_NEAR(hud->getMainMenu()->getPositionX(), home.x - 200 * k, 1e-3);
    EXPECT_NEAR(hud->getNextMenu()->getPositionX(), 200 * k, 1e-3);
    hud->onDropEndAction();
    stepSeconds(0.3);
    EXPECT_NEAR(hud->getMainMenu()->getPositionX(), home.x, 1e-3);
    EXPECT_NEAR(hud->getNextMenu()->getPositionX(), 0, 1e-3);
}

TEST_F(ScreensTest, HudNextItemSparkleAndGreyState) {
    startGame();
    openTitle();
    ButtonLayer* hud = ButtonLayer::getInstance();
    // Counts by file name, so other particles on the layer do not change the result.
    auto sparkles = [] {
        int n = 0;
        for (Node* c : EffectLayer::getInstance()->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(c)) n += p->getFileName() == "particle/chuxian/xiaoxing.plist";
        return n;
    };
    hud->setNextVisible(true, true);
    EXPECT_TRUE(hud->getNextItem()->isVisible());
    EXPECT_EQ(sparkles(), 1);
    hud->setNextVisible(true, true);  // already visible: one more sparkle
    EXPECT_EQ(sparkles(), 2);
    // Hiding the item adds no sparkle, even though the second argument is still true.
    hud->setNextVisible(false, true);
    EXPECT_FALSE(hud->getNextItem()->isVisible());
    EXPECT_EQ(sparkles(), 2);

    hud->setNextColor(Color3B::gray());
    // Grey works as a lock: the same call leaves scene 2 alone while the item is grey and moves on
    // to scene 3 once it is white.
    hud->onNext();
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 2);
    hud->setNextColor(Color3B::white());
    hud->onNext();
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 3);
}

TEST_F(ScreensTest, HudFansOutAndFolds) {
    startGame();
    openTitle();
    ButtonLayer* hud = ButtonLayer::getInstance();
    stepSeconds(0.5);
    hud->onSetOn();
    stepSeconds(0.5);
    EXPECT_FALSE(hud->getSetOnItem()->isVisible());
    EXPECT_TRUE(hud->getSetOffItem()->isVisible());
    EXPECT_TRUE(hud->getHomeItem()->isVisible());
    // One step of the fan is the item's width plus a gap of 10, both scaled. The home item stops
    // one step away from the settings item, turned back upright.
    float dx = (hud->getSetOnItem()->getContentSize().width + 10) * hud->getSetOnItem()->getScaleX();
    EXPECT_NEAR(hud->getHomeItem()->getPositionX(), dx, 1e-3);
    EXPECT_FLOAT_EQ(hud->getHomeItem()->getRotation(), 0);
    hud->onSetOff(false);
    stepSeconds(0.5);
    EXPECT_TRUE(hud->getSetOnItem()->isVisible());
    EXPECT_FALSE(hud->getSetOffItem()->isVisible());
    EXPECT_FALSE(hud->getHomeItem()->isVisible());
    // The spacer still stands one step out after folding, while the home item is hidden.
    EXPECT_NEAR(hud->getSpacerItem()->getPositionX(), dx, 1e-3);

    // The name is the action, not the state before it: this call turns the sound flag off and
    // shows the "off" item in place of the "on" item, and onMusicOn swaps them back.
    hud->onMusicOff();
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_TRUE(hud->getMusicOffItem()->isVisible());
    EXPECT_FALSE(hud->getMusicOnItem()->isVisible());
    hud->onMusicOn();
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_TRUE(hud->getMusicOnItem()->isVisible());
}
