// The decoration book in the shop's button bar, with its purchase, video and unlock dialogs.
#include "bridge/RewardVideoManager.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/LanguageManager.h"
#include "shop/GOOLABJieSuoTiShiView.h"
#include "shop/GOOLABPiFuView.h"
#include "shop/GOOLABQueRenGouMaiView.h"
#include "shop/GOOLABQueRenShiPinView.h"
#include "shop/ShopViewCommon.h"
#include "tests/shop/test_shopviews.h"

using namespace engine;
using namespace shopviewstest;
using testsupport::drag;
using testsupport::effectCallFiles;
using testsupport::stepFrames;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

// Drives the decoration book with taps and frame steps, then checks the pictures shown, the values
// in DataManager and what a restart loads back. BookTest opens the book on the button bar of a
// real shop; LooseBookTest puts it under a plain host, or under nothing. Tests name items by
// category 1 to 5 and item 1 to 4, while the owned and unlocked flags share one flat index, 4 *
// (category - 1) + item - 1. A dialog's entrance, its exit and a page turn take 30 frames each, so
// a test sets its state first, opens the book, and waits before it taps.
DataManager* dm() { return DataManager::getInstance(); }

class BookTest : public ShopViewsTest {
protected:
    void SetUp() override {
        ShopViewsTest::SetUp();
        bar = enterShop();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use bar
        // without a null check.
        ASSERT_NE(bar, nullptr);
    }
    // The book the way the bar opens it, armed.
    GOOLABPiFuView* openBook() {
        GOOLABPiFuView* book = GOOLABPiFuView::create();
        bar->addSUINode(book, 1);
        halfSecond();
        return book;
    }
    // Finds a category by its tag on the scroll view, whatever spread is open, so hidden
    // categories can be inspected too.
    static Node* category(GOOLABPiFuView* book, int c) {
        return shopview::childByTag(at(book->getUINode(), "root/scroll_view"), c);
    }
    static Node* item(GOOLABPiFuView* book, int c, int i) { return shopview::childByTag(category(book, c), i); }
    static Node* arrow(GOOLABPiFuView* book, const char* name) { return at(book->getUINode(), std::string("root/") + name); }
    // Looks only at the book's direct children and returns the first dialog of type T. Null means
    // that no such dialog is open, which several tests rely on after a close.
    template <typename T>
    static T* dialogOf(GOOLABPiFuView* book) {
        for (Node* c : book->getChildren())
            if (auto* d = dynamic_cast<T*>(c)) return d;
        return nullptr;
    }
    // Taps a node and lets its dialog pop in and arm.
    static void tapAndSettle(Node* node) {
        tap(worldCentre(node));
        // A dialog arms 30 frames after the tap that opens it, and a closing one is gone after 30
        // as well; one frame more covers both.
        stepFrames(31);
    }
    // A null node or one that is not a sprite gives a text no file name can equal, so a comparison
    // fails cleanly instead of crashing.
    static std::string picture(Node* node) {
        auto* s = dynamic_cast<Sprite*>(node);
        return s ? s->getFileName() : "<no sprite>";
    }
    std::string shopPicture(const std::string& path) { return picture(shop()->find(path)); }
    // Clears the purse, then pays in through the bar, so the bar's label and the total of gold
    // earned move along with the current gold. Setting the current gold alone would leave those
    // two behind.
    void setGold(int gold) {
        dm()->setCurrentGoldGOOLAB(0);
        bar->addMoney(gold);
    }

    GOOLABMainButtonView* bar = nullptr;
};

}  // namespace

TEST_F(BookTest, AFreshGameShowsEachItemsWayOfBeingObtained) {
    GOOLABPiFuView* book = openBook();
    EXPECT_EQ(book->getName(), "pifu_view");
    for (int c = 1; c <= 5; ++c) {
        // Only the first spread, categories 1 and 2, lies in front at the start; z -1 keeps the
        // other three behind the page.
        EXPECT_EQ(category(book, c)->getLocalZOrder(), c <= 2 ? 0 : -1) << c;
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(testing::Message() << "category " << c << ", item " << i);
            Node* it = item(book, c, i);
            // Each category starts with item 1 in use, item 2 for sale, item 3 offered for a video
            // and item 4 under a grey cover. The marks exclude each other, so exactly one of the
            // four shows per item.
            EXPECT_EQ(it->getChildByName("use")->isVisible(), i == 1);
            EXPECT_FALSE(it->getChildByName("buy")->isVisible());
            EXPECT_EQ(it->getChildByName("jiage")->isVisible(), i == 2);
            if (i == 2) {
                EXPECT_EQ(textOf(at(it, "jiage/qian")), "200");
            }
            Node* video = it->getChildByName("shipin");
            // The video mark is a child of the third item alone. On the others it is missing
            // rather than hidden, hence the null test before its picture and position are read.
            EXPECT_EQ(video != nullptr, i == 3);
            if (video) {
                EXPECT_EQ(picture(video), "y_dianmian/y_ui/sp.png");
                EXPECT_EQ(video->getPosition(), Vec2(62.43f, 21.89f));
            }
            // The cover has to be the last child to lie over the item's other parts. On items
            // without one the last child has a different picture or is no sprite, and the
            // comparison gives false.
            bool covered = picture(it->getChildren().back()) == "y_dianmian/add/huisedi.png";
            EXPECT_EQ(covered, i == 4);
        }
    }
    EXPECT_EQ(arrow(book, "left")->getColor(), Color3B::gray());
    EXPECT_EQ(arrow(book, "right")->getColor(), Color3B::white());
    // On the first spread the grey left arrow must do nothing: the page stays 1 and does not wrap
    // or drop to 0.
    tap(worldCentre(arrow(book, "left")));
    EXPECT_EQ(book->getCurrentPage(), 1);
}

TEST_F(BookTest, TranslatedLanguagesGetTheirOwnMarks) {
    LanguageManager::getInstance()->setCurrentLanguage(2);
    GOOLABPiFuView* book = openBook();
    EXPECT_EQ(picture(item(book, 1, 1)->getChildByName("use")), "pic/y_yihsiyong.png");
    // This mark is still hidden, since nothing has been bought, and its category is not on the
    // open spread. Its art must be swapped when the book is built, not when the mark first
    // appears.
    EXPECT_EQ(picture(item(book, 3, 2)->getChildByName("buy")), "pic/y_yigoumai.png");
    EXPECT_EQ(picture(item(book, 2, 3)->getChildByName("shipin")), "pic/sp.png");
}

TEST_F(BookTest, PagesTurnOneAtATimeAndShowTheirSpreads) {
    GOOLABPiFuView* book = openBook();
    Node* root = at(book->getUINode(), "root");
    // The categories in front (z not -1) and shown, by spread.
    auto front = [&] {
        std::vector<int> out;
        for (int c = 1; c <= 5; ++c)
            if (category(book, c)->getLocalZOrder() != -1 && category(book, c)->isVisible()) out.push_back(c);
        return out;
    };
    // Makes one turn and checks both of its ends. The leaf is a single extra child of root for 30
    // frames, and the arrow's opacity is 254 until the frame that removes the leaf. Two started
    // turns would show up as a second sound or a second leaf.
    auto turn = [&](const char* name) {
        Audio::getInstance()->resetState();
        std::size_t before = root->getChildrenCount();
        tap(worldCentre(arrow(book, name)));
        tap(worldCentre(arrow(book, name)));  // a second tap during the turn is ignored
        EXPECT_EQ(effectCallFiles(), std::vector<std::string>{"Velloridge/fanshu.mp3"});
        EXPECT_EQ(root->getChildrenCount(), before + 1);  // the leaf
        stepFrames(29);
        EXPECT_EQ(arrow(book, "left")->getOpacity(), 254);
        stepFrames(1);
        EXPECT_EQ(root->getChildrenCount(), before);
        EXPECT_EQ(arrow(book, "left")->getOpacity(), 255);
    };
    turn("right");
    EXPECT_EQ(book->getCurrentPage(), 2);
    EXPECT_EQ(front(), (std::vector<int>{3, 4}));
    // A spread puts its left category at x 0 and its right one at x 304, wherever the category lay
    // before it came to the front.
    EXPECT_EQ(category(book, 3)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(category(book, 4)->getPosition(), Vec2(304, 0));
    EXPECT_EQ(arrow(book, "left")->getColor(), Color3B::white());

    turn("right");
    EXPECT_EQ(book->getCurrentPage(), 3);
    EXPECT_EQ(front(), (std::vector<int>{5}));
    EXPECT_EQ(arrow(book, "right")->getColor(), Color3B::gray());
    // The last spread is the other limit: a tap on the grey right arrow leaves the page at 3.
    tap(worldCentre(arrow(book, "right")));
    EXPECT_EQ(book->getCurrentPage(), 3);
    // The empty right half: the hidden category 4 takes no tap.
    tap(worldCentre(item(book, 4, 2)));
    stepFrames(31);
    EXPECT_EQ(book->getChildrenCount(), 2u);  // the grey layer and the layout: no dialog

    turn("left");
    EXPECT_EQ(front(), (std::vector<int>{3, 4}));
    turn("left");
    EXPECT_EQ(book->getCurrentPage(), 1);
    EXPECT_EQ(front(), (std::vector<int>{1, 2}));
    // Turning back must also restore the x of the right page, or category 2 would lie over
    // category 1.
    EXPECT_EQ(category(book, 2)->getPosition(), Vec2(304, 0));
    EXPECT_EQ(arrow(book, "left")->getColor(), Color3B::gray());
    // Spread 1 again: its items answer.
    tapAndSettle(item(book, 2, 2));
    EXPECT_NE(dialogOf<GOOLABQueRenGouMaiView>(book), nullptr);
}

TEST_F(BookTest, TheForwardTurnShowsTheRightPageAtOnceAndTheLeftOneWhenTheLeafLands) {
    GOOLABPiFuView* book = openBook();
    tap(worldCentre(arrow(book, "right")));
    // The leaf lifts off the right side, so the new right page 4 has to be in front from the first
    // frame. On the left, old category 1 stays visible and 3 stays behind until the leaf covers
    // that side at frame 30.
    EXPECT_EQ(category(book, 4)->getLocalZOrder(), 1);
    EXPECT_EQ(category(book, 3)->getLocalZOrder(), -1);
    EXPECT_EQ(category(book, 1)->getLocalZOrder(), 0);
    stepFrames(30);
    EXPECT_EQ(category(book, 3)->getLocalZOrder(), 1);
    EXPECT_EQ(category(book, 1)->getLocalZOrder(), -1);
}

TEST_F(BookTest, ADragBegunOnAnItemOpensNothing) {
    GOOLABPiFuView* book = openBook();
    Vec2 from = worldCentre(item(book, 1, 2));
    // The two distances lie on either side of the limit: 130 cancels the tap, 100 does not. They
    // depend on the width of the test window. The cancelled drag comes first because the other one
    // leaves a dialog open.
    drag(from, from + Vec2(130, 0));
    stepFrames(31);
    EXPECT_EQ(dialogOf<GOOLABQueRenGouMaiView>(book), nullptr);
    drag(from, from + Vec2(100, 0));  // within a tenth of the window: still a tap
    stepFrames(31);
    EXPECT_NE(dialogOf<GOOLABQueRenGouMaiView>(book), nullptr);
}

TEST_F(BookTest, UsingAnOwnedItemReskinsTheShopAtOnceAndIsKept) {
    struct Case {
        int category, item;
        std::vector<std::pair<std::string, std::string>> pictures;  // shop node, picture
    };
    const Case cases[] = {
        {1, 3, {{"root/shouyinji", "y_dianmian/zhuangshi/y_shouyinji3_1.png"},
                {"root/chouti", "y_dianmian/zhuangshi/y_shouyinji3_2.png"}}},
        {2, 2, {{"root/zhanshijia", "y_dianmian/zhuangshi/y_zhantai_2.png"}}},
        {3, 4, {{"root/haibao", "y_dianmian/zhuangshi/y_haibao_4.png"}}},
        {4, 2, {{"bj", "y_beijng/2.png"}}},
        {5, 3, {{"root/zhuozi", "y_dianmian/zhuangshi/y_zhuozi_3.png"}}},
    };
    auto owned = dm()->getHadBuyPiFu();
    // Turns category and item into the flat index: (1, 3) gives 2, (2, 2) gives 5, (3, 4) gives
    // 11, (4, 2) gives 13 and (5, 3) gives 18.
    for (const Case& c : cases) owned[static_cast<std::size_t>(4 * (c.category - 1) + c.item - 1)] = true;
    dm()->setHadBuyPiFu(owned);
    auto unlocked = dm()->getJieSuoPiFu();
    // Fourth items carry an unlock flag besides the owned one, at the same flat index: 4 * (3 - 1)
    // + 4 - 1 = 11.
    unlocked[11] = true;  // the poster's fourth item
    dm()->setJieSuoPiFu(unlocked);

    GOOLABPiFuView* book = openBook();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        // The cases must stay in rising category order. The page turns once before category 3 and
        // once before category 5, and categories 2 and 4 rely on the spread that the case before
        // them opened.
        if (c.category == 3) {
            tap(worldCentre(arrow(book, "right")));
            stepFrames(30);
        } else if (c.category == 5) {
            tap(worldCentre(arrow(book, "right")));
            stepFrames(30);
        }
        Node* it = item(book, c.category, c.item);
        EXPECT_FALSE(it->getChildByName("use")->isVisible());
        // One tap on an owned item puts it to use without a dialog, so the marks and the shop are
        // checked with no frames stepped in between.
        tap(worldCentre(it));
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(item(book, c.category, i)->getChildByName("use")->isVisible(), i == c.item) << i;
        for (const auto& [node, file] : c.pictures) {
            // The node bj hangs in the shop's background node, not in the layout that find() is
            // used for with the other pictures.
            Node* n = node == "bj" ? shop()->getUIBgNode()->getChildByName("bj") : shop()->find(node);
            EXPECT_EQ(picture(n), file) << node;
        }
    }
    // The choices are stored as flat numbers counted from 1, one per category, so each is the
    // owned index plus 1: index 2 is stored as 3, index 18 as 19.
    EXPECT_EQ(dm()->getUsePiFu(), (std::vector<int>{3, 6, 12, 14, 19}));
    restart();
    EXPECT_EQ(dm()->getUsePiFu(), (std::vector<int>{3, 6, 12, 14, 19}));
    // These values hold the item number within its category, 1 to 4. Category 1 sets two of them,
    // ShouYinJi and ChouTiJi, so five choices give six numbers.
    EXPECT_EQ(dm()->getShouYinJiGOOLAB(), 3);
    EXPECT_EQ(dm()->getChouTiJiGOOLAB(), 3);
    EXPECT_EQ(dm()->getZhanShiJiaGOOLAB(), 2);
    EXPECT_EQ(dm()->getHaiBaoGOOLAB(), 4);
    EXPECT_EQ(dm()->getQiangMianGOOLAB(), 2);
    EXPECT_EQ(dm()->getZhuoMianGOOLAB(), 3);
    // The shop built afresh looks the same.
    ScreenManager::getInstance()->changeScene(6, false);
    stepFrames(1);
    EXPECT_EQ(shopPicture("root/shouyinji"), "y_dianmian/zhuangshi/y_shouyinji3_1.png");
    EXPECT_EQ(picture(shop()->getUIBgNode()->getChildByName("bj")), "y_beijng/2.png");
}

TEST_F(BookTest, GoldExactlyEqualToThePriceBuysTheItemWhichIsKept) {
    // The price is 200, so this is the lowest amount that may buy; 199 is tried in a test of its
    // own.
    setGold(200);
    GOOLABPiFuView* book = openBook();
    Node* it = item(book, 2, 2);
    tap(worldCentre(it));
    auto* dialog = dialogOf<GOOLABQueRenGouMaiView>(book);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(at(dialog->getUINode(), "root/qian")), "200");
    // The dialog opens over the book, which has a grey layer already, and adds none of its own.
    EXPECT_EQ(dialog->getChildByName("grayLayer"), nullptr);
    stepFrames(29);
    Node* buy = at(dialog->getUINode(), "root/goumai");
    tap(worldCentre(buy));  // not armed yet
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 200);
    stepFrames(1);
    tap(worldCentre(buy));
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 0);
    EXPECT_EQ(textOf(bar->getButton("jinbi")->getChildByName("qian")), "0");
    EXPECT_TRUE(dm()->getHadBuyPiFu()[5]);
    EXPECT_EQ(dm()->getTotalGoldGOOLAB(), 200);  // spending adds nothing to the gold earned
    // Gold and ownership change at the tap, but the item's marks wait for the dialog's exit: after
    // 29 frames the bought mark is still hidden, at frame 30 it shows and the dialog is gone.
    stepFrames(29);
    EXPECT_FALSE(it->getChildByName("buy")->isVisible());
    stepFrames(1);
    EXPECT_EQ(dialogOf<GOOLABQueRenGouMaiView>(book), nullptr);
    EXPECT_TRUE(it->getChildByName("buy")->isVisible());
    EXPECT_FALSE(it->getChildByName("jiage")->isVisible());
    EXPECT_FALSE(it->getChildByName("use")->isVisible());  // owned, not in use
    // Buying does not put the item to use: category 2 still has flat number 5, its first item.
    EXPECT_EQ(dm()->getUsePiFu()[1], 5);
    restart();
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 0);
    EXPECT_TRUE(dm()->getHadBuyPiFu()[5]);
}

TEST_F(BookTest, APurchaseIsStoredInItsOwnFrame) {
    setGold(250);
    // Stores the 250 first. If the purchase were not saved, the restart would bring back 250 and
    // an unowned item, not the 50 expected below.
    LocalManager::getInstance()->saveLocal();
    GOOLABPiFuView* book = openBook();
    tapAndSettle(item(book, 2, 2));
    auto* dialog = dialogOf<GOOLABQueRenGouMaiView>(book);
    ASSERT_NE(dialog, nullptr);
    tap(worldCentre(at(dialog->getUINode(), "root/goumai")));
    ASSERT_EQ(dm()->getCurrentGoldGOOLAB(), 50);
    stepFrames(1);  // the frame's commit; the book's own save is 0.5 s away
    restart();
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 50);
    EXPECT_TRUE(dm()->getHadBuyPiFu()[5]);
}

TEST_F(BookTest, TooLittleGoldBuysNothing) {
    setGold(199);
    GOOLABPiFuView* book = openBook();
    tapAndSettle(item(book, 1, 2));
    auto* dialog = dialogOf<GOOLABQueRenGouMaiView>(book);
    tap(worldCentre(at(dialog->getUINode(), "root/goumai")));
    // Twice the length of an exit, so a dialog that had begun to close would be gone by the check
    // on its parent.
    stepFrames(60);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 199);
    EXPECT_FALSE(dm()->getHadBuyPiFu()[1]);
    EXPECT_EQ(dialog->getParent(), book);
}

TEST_F(BookTest, TheVideoItemIsGrantedOnlyAfterACompletedVideo) {
    GOOLABPiFuView* book = openBook();
    Node* it = item(book, 1, 3);
    tapAndSettle(it);
    auto* dialog = dialogOf<GOOLABQueRenShiPinView>(book);
    ASSERT_NE(dialog, nullptr);
    Node* watch = at(dialog->getUINode(), "root/guankan");
    tap(worldCentre(watch));  // no video ready: the dialog stays
    stepFrames(60);
    EXPECT_EQ(dialog->getParent(), book);
    EXPECT_EQ(java().callCount("showRewardVideo"), 0);

    // Despite its name this message grants nothing. It makes a video available, after which the
    // same tap starts one; the item is owned only after onRewardVideoCloseComplete.
    java().deliver("ADRewardVideoManager", "onRewardVideoSuccess");
    stepFrames(1);
    tap(worldCentre(watch));
    EXPECT_EQ(java().callCount("showRewardVideo"), 1);
    EXPECT_NE(UiLayer::getInstance()->getChildByName("video_loading"), nullptr);
    EXPECT_FALSE(dialog->getCanTouch());
    stepFrames(30);
    // The dialog is gone before the video ends, so the book has to remember which item was asked
    // for until the result arrives.
    EXPECT_EQ(dialogOf<GOOLABQueRenShiPinView>(book), nullptr);
    java().deliver("ADRewardVideoManager", "onRewardVideoClose");  // closed early
    stepFrames(1);
    EXPECT_FALSE(dm()->getHadBuyPiFu()[2]);
    EXPECT_NE(it->getChildByName("shipin"), nullptr);
    EXPECT_TRUE(it->getChildByName("shipin")->isVisible());

    // An early close leaves the offer standing: the same item opens the dialog again, and the
    // second video runs to its end.
    tapAndSettle(it);
    java().deliver("ADRewardVideoManager", "onRewardVideoSuccess");
    stepFrames(1);
    tap(worldCentre(at(dialogOf<GOOLABQueRenShiPinView>(book)->getUINode(), "root/guankan")));
    java().deliver("ADRewardVideoManager", "onRewardVideoCloseComplete");
    stepFrames(1);
    EXPECT_TRUE(dm()->getHadBuyPiFu()[2]);
    EXPECT_FALSE(it->getChildByName("shipin")->isVisible());
    EXPECT_TRUE(it->getChildByName("buy")->isVisible());
    restart();
    EXPECT_TRUE(dm()->getHadBuyPiFu()[2]);
}

TEST_F(BookTest, TheFourthItemNamesItsAchievementUntilItIsClaimed) {
    GOOLABPiFuView* book = openBook();
    tapAndSettle(item(book, 1, 4));
    auto* hint = dialogOf<GOOLABJieSuoTiShiView>(book);
    ASSERT_NE(hint, nullptr);
    // The picture number follows the category: 6 for category 1 here and 10 for category 5 further
    // down, which is the category plus 5 in both.
    EXPECT_EQ(picture(at(hint->getUINode(), "root/icon")), "y_dianmian/y_ui/y_cj_6.png");
    EXPECT_EQ(textOf(at(hint->getUINode(), "root/huode")), LanguageManager::getInstance()->getInfo("4_1"));
    EXPECT_EQ(textOf(at(hint->getUINode(), "root/jiesuo")), LanguageManager::getInstance()->getInfo("4_2"));
    // A locked item is not selected, and 0 means no selection, so closing the hint leaves nothing
    // that could be bought.
    EXPECT_EQ(book->getSelectedItem(), 0);
    tapAndSettle(at(hint->getUINode(), "root/close"));
    EXPECT_EQ(dialogOf<GOOLABJieSuoTiShiView>(book), nullptr);

    // Two turns, to spreads 2 and 3, because category 5 lies on the last one.
    for (int c : {2, 3}) {
        tap(worldCentre(arrow(book, "right")));
        stepFrames(30);
        (void)c;
    }
    tapAndSettle(item(book, 5, 4));
    EXPECT_EQ(picture(at(dialogOf<GOOLABJieSuoTiShiView>(book)->getUINode(), "root/icon")), "y_dianmian/y_ui/y_cj_10.png");

    // Claimed: the next book sells it for 400.
    auto unlocked = dm()->getJieSuoPiFu();
    // Index 3 is category 1, item 4: 4 * (1 - 1) + 4 - 1.
    unlocked[3] = true;
    dm()->setJieSuoPiFu(unlocked);
    // The first book stays open below. Both are added at z 1, and the following taps have to reach
    // the later one.
    GOOLABPiFuView* next = openBook();
    Node* it = item(next, 1, 4);
    EXPECT_TRUE(it->getChildByName("jiage")->isVisible());
    EXPECT_EQ(textOf(at(it, "jiage/qian")), "400");
    tapAndSettle(it);
    auto* dialog = dialogOf<GOOLABQueRenGouMaiView>(next);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getPrice(), 400);
    EXPECT_EQ(next->getSelectedItem(), 4);
}

// ---- outside the shop ----

class LooseBookTest : public ShopViewsTest {};

TEST_F(LooseBookTest, ABookOutsideTheShopKeepsTheChoiceButReskinsNothing) {
    RecordingHost* host = addHost();
    GOOLABPiFuView* book = GOOLABPiFuView::create();
    host->addSUINode(book, 1);
    stepFrames(30);
    tap(worldCentre(shopview::childByTag(shopview::childByTag(at(book->getUINode(), "root/scroll_view"), 1), 1)));
    EXPECT_EQ(dm()->getUsePiFu()[0], 1);
    EXPECT_EQ(dm()->getShouYinJiGOOLAB(), 1);

    // An item outside 1 to 4, or a category outside 1 to 5, changes nothing and asks for no art.
    dm()->setUsePiFu({2, 5, 9, 13, 17});
    // Category and item must be checked separately. As a flat number counted from 1, (2, 0) would
    // give 4 and (1, 5) would give 5, both valid numbers that belong to the neighbouring category.
    // A request for art that does not exist would be logged and fail the fixture's TearDown.
    for (auto [c, i] : {std::pair{2, 0}, std::pair{1, 5}, std::pair{6, 1}, std::pair{0, 2}}) book->huanPiFu(c, i);
    for (int value : {dm()->getShouYinJiGOOLAB(), dm()->getChouTiJiGOOLAB(), dm()->getZhanShiJiaGOOLAB(),
                      dm()->getHaiBaoGOOLAB(), dm()->getQiangMianGOOLAB(), dm()->getZhuoMianGOOLAB()})
        EXPECT_EQ(value, 1);
    restart();
    // The 2 was set directly above and not by a tap, so it survives the restart only if huanPiFu
    // saves even when it rejects its arguments.
    EXPECT_EQ(dm()->getUsePiFu()[0], 2);  // saved all the same
}

TEST_F(LooseBookTest, APurchaseOutsideTheButtonBarSellsNothing) {
    // More than the price of 200, so only the missing button bar can stop this purchase.
    dm()->setCurrentGoldGOOLAB(500);
    RecordingHost* host = addHost();
    GOOLABPiFuView* book = GOOLABPiFuView::create();
    host->addSUINode(book, 1);
    stepFrames(30);
    tap(worldCentre(shopview::childByTag(shopview::childByTag(at(book->getUINode(), "root/scroll_view"), 1), 2)));
    stepFrames(30);
    GOOLABQueRenGouMaiView* dialog = nullptr;
    for (Node* c : book->getChildren())
        if (auto* d = dynamic_cast<GOOLABQueRenGouMaiView*>(c)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    tap(worldCentre(at(dialog->getUINode(), "root/goumai")));
    stepFrames(60);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 500);
    EXPECT_FALSE(dm()->getHadBuyPiFu()[1]);
    EXPECT_EQ(dialog->getParent(), book);
}

TEST_F(LooseBookTest, NothingSelectedGrantsNothing) {
    GOOLABPiFuView* book = GOOLABPiFuView::create();
    auto before = dm()->getHadBuyPiFu();
    // The book has no parent and no selected item here. The empty message is what a purchase or
    // video dialog sends when it is closed without a result, so it must grant nothing either.
    book->jiesuo();
    book->callback("buy");
    book->callback("");
    EXPECT_EQ(dm()->getHadBuyPiFu(), before);
}
