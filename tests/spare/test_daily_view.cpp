/*
 * Checks the daily view: which days carry a mark, how the newest mark appears and how the close
 * button reacts. open() sets the unlock flags in DailyManager before it builds the view, and the
 * helpers then turn the seven cards into short strings, one character a day, so a whole row is
 * compared at once.
 */
#include <gtest/gtest.h>

#include "spare/DailyManager.h"
#include "spare/DailyView.h"
#include "tests/spare/SpareTest.h"

using namespace engine;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

class DailyViewTest : public testsupport::GameTest {
protected:
    DailyView* open(std::initializer_list<int> unlocked) {
        for (int id : unlocked) DailyManager::getInstance()->getDailyList()[static_cast<size_t>(id - 1)].open = true;
        auto* v = engine::create<DailyView>();
        scene()->addChild(v);
        return v;
    }
    static Node* panel(DailyView* v) { return v->getUINode()->getChildByName("daily"); }
    static Node* tagged(DailyView* v, const char* name, int tag) { return sparetest::tagged(panel(v), name, tag); }
    // Which face each card shows ('d' day, 't' today) and which marks are shown.
    static std::string faces(DailyView* v) {
        // A card that shows both faces or neither gives '?', so a wrong mix fails the comparison
        // instead of passing as a day.
        std::string s;
        for (int id = 1; id <= 7; ++id) {
            Node* card = tagged(v, "daily", id);
            bool day = card->getChildByName("day")->isVisible(), today = card->getChildByName("today")->isVisible();
            s += day && !today ? 'd' : today && !day ? 't' : '?';
        }
        return s;
    }
    static std::string marks(DailyView* v) {
        std::string s;
        for (int id = 1; id <= 7; ++id) s += tagged(v, "flag", id)->isVisible() ? 'x' : '.';
        return s;
    }
};

TEST_F(DailyViewTest, UnlockedDaysAreMarkedAndTheNewestPopsIn) {
    DailyView* v = open({1, 2, 3});
    // With days 1 to 3 unlocked, the third character is the 't': the newest unlocked day is today.
    EXPECT_EQ(faces(v), "ddtdddd");
    EXPECT_EQ(marks(v), "xxx....");
    Node* newest = tagged(v, "flag", 3);
    EXPECT_EQ(newest->getScale(), 0.f);
    EXPECT_EQ(newest->getOpacity(), 0);
    EXPECT_EQ(tagged(v, "flag", 2)->getScale(), 1.f);
    // The new mark waits: at 0.45 s it is still at scale 0, at 0.65 s about halfway and at 0.85 s
    // complete.
    stepSeconds(0.45);
    EXPECT_EQ(newest->getScale(), 0.f);
    stepSeconds(0.2);
    EXPECT_GT(newest->getScale(), 0.3f);
    EXPECT_LT(newest->getScale(), 0.7f);
    stepSeconds(0.2);
    EXPECT_EQ(newest->getScale(), 1.f);
    EXPECT_EQ(newest->getOpacity(), 255);
    ASSERT_NE(v->getChildByName("grayLayer"), nullptr);
}

TEST_F(DailyViewTest, NoUnlockedDayShowsNoMark) {
    DailyView* v = open({});
    EXPECT_EQ(faces(v), "ddddddd");
    EXPECT_EQ(marks(v), ".......");
}

TEST_F(DailyViewTest, ATouchThatBeganOnCloseClosesWhereverItEnds) {
    testsupport::TouchesBelow below;
    // The reference keeps the view alive after it has closed, so its parent can still be read.
    RefPtr<DailyView> v(open({1}));
    tap({20, 20});  // elsewhere: taken, nothing happens
    EXPECT_EQ(below.count, 0);
    EXPECT_EQ(v->getParent(), scene());
    // The press decides: the release far from the button still closes the view.
    press(worldCentre(panel(v.get())->getChildByName("close")));
    releaseTouch({20, 20});
    EXPECT_EQ(v->getParent(), nullptr);
}

}  // namespace
