/*
 * Drives the screenshot dialog from the HUD's save button to its closing, with game time stepped
 * by hand. Opening makes the PrintScreenManager singleton take a capture into a render texture,
 * which the view shows under its "png" node. Saving asks the Java side for a path, writes the file
 * there, marks the capture as saved and calls Java 0.3 s later. The manager and the layers are
 * reached through getInstance(), so the fixture has to attach the layers to the scene before a
 * dialog opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "framework/ButtonLayer.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "spare/PrintScreenManager.h"
#include "spare/PrintScreenView.h"
#include "tests/spare/SpareTest.h"

using namespace engine;
using testsupport::effectCalls;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

// The current screen: a full-window picture; records the messages it gets.
class Screen : public testsupport::RecordingView {
public:
    void onRun() override {
        picture = Sprite::create("ditu/ditu_bj.png");  // 1210 x 680, #c5e1a5
        picture->setPosition(605, 340);
        addChild(picture);
    }
    Sprite* picture = nullptr;
};

// Returns at most n bytes. gcount() trims the buffer to what was really read, so a short file
// gives fewer bytes and a missing one an empty vector, which the callers' checks then report.
std::vector<uint8_t> head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b(n);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(n));
    b.resize(static_cast<size_t>(in.gcount()));
    return b;
}

// Reads up to 16 MiB (1 << 24 bytes). The result of the decoding is not looked at here, so callers
// check the size or a pixel of the returned image.
Image decode(const std::string& path) {
    std::vector<uint8_t> bytes = head(path, 1 << 24);
    Image image;
    image.initWithImageData(bytes.data(), bytes.size(), path);
    return image;
}

class PrintScreenTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (Node* layer : std::initializer_list<Node*>{MainLayer::getInstance(), EffectLayer::getInstance(), UiLayer::getInstance()})
            scene()->addChild(layer);
        screen = engine::create<Screen>();
        MainLayer::getInstance()->addUINode(screen);
        picturePath = dataDir().file("shot.png");
        java().setPicturePath(picturePath);
    }
    // The HUD's save button opens the dialog.
    PrintScreenView* open() {
        ButtonLayer::getInstance()->onSave();
        // The dialog is expected to be the newest child of UiLayer; with anything else on top the
        // cast gives null. Clearing the recorded calls afterwards lets the tests count Java calls
        // from zero, without those made while opening.
        auto* v = dynamic_cast<PrintScreenView*>(UiLayer::getInstance()->getChildren().back());
        java().clearCalls();
        return v;
    }
    Node* button(PrintScreenView* v, const char* name) { return v->getUINode()->getChildByName(name); }
    // Rows count from the top of the picture while node positions count from the bottom, hence the
    // "680 - y" in the callers.
    static Color4B pixel(int x, int y) { return PrintScreenManager::getInstance()->getCapture()->newImage().getPixel(x, y); }
    std::vector<double> callTimes(const std::string& method) {
        std::vector<double> t;
        for (const auto& c : java().calls())
            if (c.method == method) t.push_back(c.gameTime);
        return t;
    }
    // Seeds rand() so that the closing draws r.
    static void drawCloseStyle(int r) {
        // Tries seeds until the first draw modulo 2 is r, then seeds again with the same value
        // because the trial used that draw up. It works only if the closing makes the next call to
        // rand(), so nothing in between may draw.
        for (unsigned seed = 1;; ++seed) {
            std::srand(seed);
            if (std::rand() % 2 == r) {
                std::srand(seed);
                return;
            }
        }
    }

    Screen* screen = nullptr;
    std::string picturePath;
};

TEST_F(PrintScreenTest, OpeningCapturesWhatWasShownWithoutTheDialogOrTheHands) {
    Sprite* dialog = Sprite::create("daily/daily_close.png");  // 70 x 70, #e53935
    dialog->setPosition(100, 100);
    UiLayer::getInstance()->addChild(dialog);
    Sprite* hand = Sprite::create("daily/daily_flag.png");  // 60 x 60, #43a047
    hand->setPosition(1000, 600);
    EffectLayer::getInstance()->addChild(hand);

    PrintScreenView* v = open();
    EXPECT_EQ(effectCalls("printscreen/xiangji.mp3"), 2);  // the flash and the dialog
    EXPECT_EQ(pixel(5, 5), Color4B(0xc5, 0xe1, 0xa5, 255));              // the screen
    // The sprite covers 65 to 135 on both axes. The point is x = 70 and row 550, which is 130 from
    // the bottom, so it lies just inside the upper left corner.
    EXPECT_EQ(pixel(100 - 30, 680 - 100 - 30), Color4B(0xe5, 0x39, 0x35, 255));  // a dialog below
    // x = 975 and row 55, or 625 from the bottom, lie inside the 60 x 60 sprite around (1000,
    // 600). The screen's colour there shows that EffectLayer was left out of the capture.
    EXPECT_EQ(pixel(1000 - 25, 680 - 600 - 25), Color4B(0xc5, 0xe1, 0xa5, 255));  // no hand
    EXPECT_EQ(pixel(605, 680 - 40), Color4B(0xc5, 0xe1, 0xa5, 255));    // no dialog of its own

    RenderTexture* picture = PrintScreenManager::getInstance()->getCapture();
    Node* png = button(v, "png");
    EXPECT_EQ(picture->getParent(), png);
    EXPECT_EQ(picture->getPosition(), Vec2(300, 210));
    // The window-sized picture is fitted to 600 x 420 on each axis separately, about 0.496 by
    // 0.618, and (300, 210) is the middle of that area.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 600.f / 1210);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 420.f / 680);
    // The stretched layout: its buttons keep their proportions; "email" hidden, "photo" centred.
    float ux = v->getUINode()->getScaleX(), uy = v->getUINode()->getScaleY();
    ASSERT_GT(ux, uy);
    // On screen the button's width is scaled by ux * (uy / ux) = uy, the same as its height, so it
    // is not distorted by the stretched parent.
    EXPECT_FLOAT_EQ(button(v, "close")->getScaleX(), uy / ux);
    EXPECT_EQ(button(v, "close")->getScaleY(), 1.f);
    EXPECT_FALSE(button(v, "email")->isVisible());
    EXPECT_EQ(button(v, "photo")->getPositionX(), 340.f);

    // EffectLayer is still visible 0.15 s after the opening and hidden by 0.25 s, so the hiding is
    // delayed and not part of the capture itself.
    stepSeconds(0.15);
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
    stepSeconds(0.1);
    EXPECT_FALSE(EffectLayer::getInstance()->isVisible());
    testsupport::TouchesBelow below;
    // A tap on the dialog's lower edge must not reach the touch counter underneath.
    tap({600, 20});
    EXPECT_EQ(below.count, 0);
}

TEST_F(PrintScreenTest, PhotoWritesTheFileOncePerCaptureAndCallsJavaEachTime) {
    PrintScreenView* v = open();
    double t0 = Director::getInstance()->getTotalTime();
    press(worldCentre(button(v, "photo")));
    releaseTouch({5, 5});  // released elsewhere: still saves
    // 26 bytes reach just far enough: signature 8, chunk length 4, chunk type 4, width 4, height 4
    // and bit depth 1 put the colour type at offset 25.
    auto png = head(picturePath, 26);
    ASSERT_EQ(png.size(), 26u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 4), (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(png[25], 6);  // RGBA
    Image saved = decode(picturePath);
    EXPECT_EQ(saved.getWidth(), 1210);
    EXPECT_EQ(saved.getPixel(5, 5), Color4B(0xc5, 0xe1, 0xa5, 255));
    EXPECT_TRUE(PrintScreenManager::getInstance()->isSaved());
    // 18 frames make up the 0.3 s delay, so the call must be absent after 17 and present after one
    // more.
    stepFrames(17);
    EXPECT_EQ(java().callCount("savePrintScreen"), 0);
    stepFrames(1);
    ASSERT_EQ(callTimes("savePrintScreen").size(), 1u);
    EXPECT_NEAR(callTimes("savePrintScreen")[0] - t0, 0.3, 1e-4);

    // With the file deleted, a second save shows whether it is written again. The capture already
    // counts as saved, so the path is not asked for again and no file appears, yet Java is still
    // called.
    std::filesystem::remove(picturePath);
    stepSeconds(0.5);
    tap(worldCentre(button(v, "photo")));
    stepSeconds(0.3);
    EXPECT_FALSE(std::filesystem::exists(picturePath));
    EXPECT_EQ(java().callCount("savePrintScreen"), 2);
    EXPECT_EQ(java().callCount("getSDPictures"), 1);
}

TEST_F(PrintScreenTest, ReopeningTakesAFreshCaptureIntoTheSameTexture) {
    open();
    RenderTexture* first = PrintScreenManager::getInstance()->getCapture();
    PrintScreenManager::getInstance()->savePrintScreen();
    ASSERT_TRUE(std::filesystem::exists(picturePath));
    UiLayer::getInstance()->removeAllChildren();
    std::filesystem::remove(picturePath);

    screen->picture->setTexture("daily/daily_bg.png");  // 920 x 480, #fff3e0
    PrintScreenView* again = open();
    EXPECT_EQ(PrintScreenManager::getInstance()->getCapture(), first);
    EXPECT_FALSE(PrintScreenManager::getInstance()->isSaved());
    // The new 920 x 480 picture is centred on (605, 340) and so covers heights 100 to 580. Row 540
    // is height 140, inside it, and the changed colour proves that the reused texture was drawn
    // again.
    EXPECT_EQ(pixel(605, 340 + 200), Color4B(0xff, 0xf3, 0xe0, 255));
    tap(worldCentre(button(again, "photo")));
    EXPECT_TRUE(std::filesystem::exists(picturePath));
}

TEST_F(PrintScreenTest, TheEndingOfTheJavaPathChoosesTheFormat) {
    java().setPicturePath(dataDir().file("shot.jpg"));
    open();
    PrintScreenManager::getInstance()->savePrintScreen();
    auto jpg = head(dataDir().file("shot.jpg"), 3);
    // These three bytes open a JPEG file. The decoded height below shows that the whole picture
    // was written and not just a header.
    EXPECT_EQ(jpg, (std::vector<uint8_t>{0xff, 0xd8, 0xff}));
    EXPECT_EQ(decode(dataDir().file("shot.jpg")).getHeight(), 680);
}

TEST_F(PrintScreenTest, AFileThatCannotBeWrittenCallsNothingAndIsTriedAgain) {
    open();
    auto* m = PrintScreenManager::getInstance();
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    std::vector<Case> cases = {
        {"no Java method", [this] { java().setMissing("getSDPictures"); }},
        {"empty path", [this] { java().setPicturePath(""); }},
        {"missing folder", [this] { java().setPicturePath(dataDir().file("no/such/folder/shot.png")); }},
        {"other ending", [this] { java().setPicturePath(dataDir().file("shot.bmp")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        m->savePrintScreen();
        // Longer than the 0.3 s delay, so a Java call wrongly scheduled by the failed save would
        // have shown up by now.
        stepSeconds(0.5);
        EXPECT_FALSE(m->isSaved());
        EXPECT_EQ(java().callCount("savePrintScreen"), 0);
        // Puts the working set-up back, so that one case cannot make the next one fail.
        java().setMissing("getSDPictures", false);
        java().setPicturePath(picturePath);
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir().file("shot.bmp")));
    // The same capture can still be saved, because none of the failures marked it as saved.
    m->savePrintScreen();
    stepSeconds(0.3);
    EXPECT_TRUE(std::filesystem::exists(picturePath));
    EXPECT_EQ(java().callCount("savePrintScreen"), 1);
}

TEST_F(PrintScreenTest, TheJavaCallUsesTheModeAtItsTime) {
    open();
    auto* m = PrintScreenManager::getInstance();
    m->sendEmailPrintScreen();
    stepSeconds(0.3);
    EXPECT_EQ(java().callCount("sendEmailPrintScreen"), 1);
    // The email call falls due at 0.3 s and the save call at 0.4 s. Both read the mode only then
    // and find "save", so the email count stays at 1 and the save count reaches 2.
    m->sendEmailPrintScreen();
    stepSeconds(0.1);
    m->savePrintScreen();  // within 0.3 s: both calls use the later mode
    stepSeconds(0.5);
    EXPECT_EQ(java().callCount("sendEmailPrintScreen"), 1);
    EXPECT_EQ(java().callCount("savePrintScreen"), 2);
    // Calls Java at once, without the delay, so no time is stepped before the check.
    m->savePrintScreening();
    EXPECT_EQ(java().callCount("savePrintScreen"), 3);
}

TEST_F(PrintScreenTest, ClosingSpinsAwayOnceAndTellsTheScreen) {
    drawCloseStyle(1);
    // The reference keeps the view alive after it leaves UiLayer, so its parent can still be
    // checked.
    RefPtr<PrintScreenView> v(open());
    tap(worldCentre(button(v.get(), "close")));
    stepSeconds(0.2);
    tap(worldCentre(button(v.get(), "close")));  // turned: ignored
    stepSeconds(1.1);
    EXPECT_EQ(v->getParent(), UiLayer::getInstance());
    EXPECT_EQ(effectCalls("daojuchuxian.mp3"), 1);
    stepSeconds(0.1);
    EXPECT_EQ(v->getParent(), nullptr);
    EXPECT_EQ(screen->messages, std::vector<std::string>{"game_system_jietu"});
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
}

TEST_F(PrintScreenTest, ClosingWithoutTheSpinCanBeTappedTwiceYetEndsOnce) {
    drawCloseStyle(0);
    RefPtr<PrintScreenView> v(open());
    tap(worldCentre(button(v.get(), "close")));
    stepFrames(1);
    // The second tap makes a draw of its own, so the seed has to be set again to get the same
    // style.
    drawCloseStyle(0);
    tap(worldCentre(button(v.get(), "close")));
    // Each tap has started a closing action. The first to finish removes the view, and the screen
    // must still get one message, not two.
    EXPECT_EQ(v->getChildByName("__bg")->getNumberOfRunningActions(), 2u);
    stepSeconds(1.0);
    EXPECT_EQ(v->getParent(), nullptr);
    stepSeconds(0.5);
    EXPECT_EQ(screen->messages, std::vector<std::string>{"game_system_jietu"});
    EXPECT_EQ(effectCalls("daojuchuxian.mp3"), 2);
}

}  // namespace
