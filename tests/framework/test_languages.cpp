/*
 * Sets languages through the manager and checks the result in four places: the current number, the
 * loaded text table, the calls recorded on the Java side and the "language" entry of the settings
 * store. Number 0 means "ask the device", while 1 to 13 pick a table directly. Most cases drive
 * the manager alone with a scripted device answer. Two go through a launch, to show when the
 * device is asked and how a tap on the picker reaches the title screen.
 */
#include <gtest/gtest.h>

#include "bridge/SDKManager.h"
#include "engine/JavaBridge.h"
#include "engine/SettingsStore.h"
#include "framework/LanguageManager.h"
#include "framework/LanguagePaoPaoView.h"
#include "framework/LanguageView.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "framework/UiLayer.h"
#include "host/JavaSide.h"
#include "support/GameTest.h"
#include "support/TextAnswerJava.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {


LanguageManager* lm() { return LanguageManager::getInstance(); }
// The default of -1 lies outside languages 1 to 13, so a test can tell "nothing stored" from a
// real choice.
int storedLanguage() { return SettingsStore::getInstance()->getIntegerForKey("language", -1); }

}  // namespace

class LanguageTest : public testsupport::GameTest {};

TEST_F(LanguageTest, DeviceAnswersOutsideTheGamesLanguagesSelectEnglishWithoutRecursing) {
    auto device = std::make_shared<testsupport::TextAnswerJava>("getLanguage", "2");
    JavaBridge::getInstance()->setBackend(device);
    struct Case {
        const char* answer;
        int language;
    };
    // A leading run of digits counts, so "7x" gives 7, but a first character that is not a digit
    // (" 5", "+5", "-3") gives 2. So do 0, 14, the empty answer and a number too long for an int.
    const Case cases[] = {{"2", 2},  {"1", 1},  {"13", 13}, {"7x", 7}, {"0", 2},  {"14", 2},  {"-3", 2},
                          {"abc", 2}, {"", 2}, {"99999999999999999999", 2}, {" 5", 2}, {"+5", 2}};
    for (const auto& c : cases) {
        // Starting from language 1 makes a fallback to 2 visible as a change. The calls are
        // cleared afterwards, so this step's own ChangeLanguage_cn is not counted below.
        lm()->setCurrentLanguage(1);
        device->clearCalls();
        device->answer = c.answer;
        lm()->setCurrentLanguage(0);
        EXPECT_EQ(lm()->getCurrentLanguage(), c.language) << c.answer;
        EXPECT_EQ(storedLanguage(), c.language) << c.answer;
        // One call per case shows that an unusable answer falls back to 2 without asking the
        // device again.
        EXPECT_EQ(device->callCount("getLanguage"), 1) << c.answer;
        EXPECT_EQ(device->callCount(c.language == 1 ? "ChangeLanguage_cn" : "ChangeLanguage_en"), 1) << c.answer;
        EXPECT_FALSE(lm()->getLanguageTable().empty()) << c.answer;
    }
}

TEST_F(LanguageTest, FreshStartAsksTheDeviceAndAStoredLanguageDoesNot) {
    launch();
    EXPECT_EQ(java().callCount("getLanguage"), 1);
    EXPECT_EQ(lm()->getCurrentLanguage(), 2);
    EXPECT_EQ(java().callCount("ChangeLanguage_en"), 1);
    EXPECT_EQ(lm()->getInfo("4_3"), "Done");
    stepFrames(1);
    EXPECT_EQ(storedLanguage(), 2);

    SettingsStore::getInstance()->setIntegerForKey("language", 1);
    stepFrames(1);
    // The reset and the reopened store come before the second launch, so the language 1 it starts
    // with has to be read back from the settings. Clearing the calls keeps the first launch's
    // getLanguage out of the count of 0.
    engine::Director::reset();
    reopenStore();
    java().clearCalls();
    launch();
    EXPECT_EQ(java().callCount("getLanguage"), 0);
    EXPECT_EQ(java().callCount("ChangeLanguage_cn"), 1);
    EXPECT_EQ(lm()->getCurrentLanguage(), 1);
    EXPECT_EQ(lm()->getInfo("4_3"), "完成");
}

TEST_F(LanguageTest, MissingDeviceMethodLeavesTheLanguageAndLoadsNoTable) {
    java().setMissing("getLanguage");
    lm()->setCurrentLanguage(0);
    // With no answer at all there is no fallback to 2: the language stays at its starting value 1,
    // no table is loaded and nothing is written to the store.
    EXPECT_EQ(lm()->getCurrentLanguage(), 1);
    EXPECT_TRUE(lm()->getLanguageTable().empty());
    EXPECT_EQ(lm()->getInfo("4_3"), "");
    EXPECT_EQ(storedLanguage(), -1);
}

TEST_F(LanguageTest, EveryLanguageHasATableWithEveryKeyTheGameLooksUp) {
    std::vector<std::string> keys;
    for (int i = 1; i <= 30; ++i) keys.push_back("1_" + std::to_string(i));
    for (int i = 1; i <= 20; ++i) keys.push_back("2_" + std::to_string(i));
    for (int i = 1; i <= 11; ++i) keys.push_back("3_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) keys.push_back("4_" + std::to_string(i));
    keys.push_back("language_name");
    // These steps of the "1_" group still count towards the 67 entries (30 + 20 + 11 + 5 + 1) each
    // table must have, but their text may be empty.
    const std::vector<int> unusedGuideSteps = {6, 7, 14, 21, 30};
    for (int n = 1; n <= 13; ++n) {
        lm()->setCurrentLanguage(n);
        ASSERT_EQ(lm()->getLanguageTable().size(), keys.size()) << LanguageManager::fileWord(n);
        for (const auto& k : keys) {
            bool unused = false;
            for (int s : unusedGuideSteps) unused |= k == "1_" + std::to_string(s);
            if (!unused) {
                EXPECT_NE(lm()->getInfo(k), "") << LanguageManager::fileWord(n) << " " << k;
            }
        }
    }
    EXPECT_EQ(lm()->getInfo("no such key"), "");
}

TEST_F(LanguageTest, EveryLanguageNumberLoadsTheFileOfItsOwnWord) {
    // Number, file word and the table's "language_name" entry, which differs in every file.
    struct Row {
        int number;
        const char* fileWord;
        const char* name;
    };
    const Row rows[] = {
        {1, "zhongwen", "中文"},        {2, "yingyu", "English"},     {3, "alaboyu", "العربية"},
        {4, "putaoyayu", "Português"},  {5, "xibanyayu", "Español"},  {6, "yuenanyu", "Tiếng Việt"},
        {7, "yinniyu", "Bahasa Indonesia"}, {8, "eyu", "Русский"},    {9, "fayu", "Français"},
        {10, "hanyu", "한국어"},         {11, "riyu", "日本語"},        {12, "taiyu", "ไทย"},
        {13, "deyu", "Deutsch"},
    };
    // Ties the list to the manager's own count, so a language added there fails here until it gets
    // a row.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(LanguageManager::kLanguageCount));
    for (const auto& r : rows) {
        EXPECT_EQ(LanguageManager::fileWord(r.number), r.fileWord) << r.number;
        lm()->setCurrentLanguage(r.number);
        EXPECT_EQ(lm()->getInfo("language_name"), r.name) << r.number;
    }
    EXPECT_EQ(LanguageManager::fileWord(0), "");
    EXPECT_EQ(LanguageManager::fileWord(14), "");
}

TEST_F(LanguageTest, LookupTakesTheFirstMatchingIdAndSkipsEntriesWithoutOne) {
    lm()->setCurrentLanguage(2);
    // The cast lets the test write into the live table. Entries go in at the front, where a lookup
    // meets them before the loaded ones.
    auto& table = const_cast<ValueVector&>(lm()->getLanguageTable());
    ValueMap noId{{"info", Value("skipped")}};
    ValueMap first{{"id", Value("k")}, {"info", Value("first")}};
    ValueMap second{{"id", Value("k")}, {"info", Value("second")}};
    ValueMap noInfo{{"id", Value("bare")}};
    table.insert(table.begin(), {Value("not a dictionary"), Value(noId), Value(first), Value(second), Value(noInfo)});
    EXPECT_EQ(lm()->getInfo("k"), "first");
    EXPECT_EQ(lm()->getInfo("bare"), "");
    // An entry without an id does not count as having an empty one, so the empty key does not
    // return "skipped".
    EXPECT_EQ(lm()->getInfo(""), "");
}

TEST_F(LanguageTest, PickingALanguageSwitchesStoresAndRebuildsTheTitleScreen) {
    launchConsented();
    ScreenManager::getInstance()->changeScene(2, false);
    stepFrames(1);
    auto* bubble = engine::create<LanguagePaoPaoView>();
    MainLayer::getInstance()->getUINode()->addChild(bubble);
    stepFrames(1);
    Node* paopao = bubble->getUINode()->getChildByName("paopao");
    // Exactly one child of the bubble may show, the one whose tag is the current language, 2 at
    // this point.
    int shown = 0;
    for (Node* c : paopao->getChildren()) shown += c->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(paopao->getChildByTag(2)->isVisible());

    // Tapping the bubble puts the picker on UiLayer, so it is searched for there and not under the
    // bubble.
    testsupport::tapNode(paopao->getChildByTag(2));
    LanguageView* picker = nullptr;
    for (Node* c : UiLayer::getInstance()->getChildren())
        if (auto* v = dynamic_cast<LanguageView*>(c)) picker = v;
    ASSERT_NE(picker, nullptr);
    stepFrames(1);
    Node* chinese = nullptr;
    for (Node* c : picker->getUINode()->getChildren())
        if (c->getName() == "language" && c->getTag() == 1) chinese = c;
    ASSERT_NE(chinese, nullptr);
    testsupport::tapNode(chinese);
    EXPECT_EQ(lm()->getCurrentLanguage(), 1);
    EXPECT_EQ(lm()->getInfo("4_5"), "解锁");
    // The language and its table change with the tap itself. The rebuilt title and the removal of
    // the picker are checked after these three seconds.
    stepSeconds(3);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 2);
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u);
    stepFrames(1);
    EXPECT_EQ(storedLanguage(), 1);
}
