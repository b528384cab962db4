/*
 * Plays music and effects through the shared audio player and checks the calls it records, its
 * list of playing effects and the music state. The first tests run without a backend, where the
 * player itself tracks what plays. Later ones attach a fake backend that logs what reaches it and
 * can turn effects down, so the recorded calls can be set against the forwarded ones. The player
 * outlives each test, so state is cleared by a Director reset before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Director.h"

using engine::Audio;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::reset(); }
    void TearDown() override {
        // Runs after the locals of the test body are gone. A test whose fake logs into a local
        // vector must therefore leave nothing playing or take the backend off itself.
        a->setBackend(nullptr);
        engine::Director::reset();
    }
    // Fetched once per test and still used after a reset in the middle of one, so a reset has to
    // clear the player in place and not replace it.
    Audio* a = Audio::getInstance();
};

// Reduces the recorded calls to their operation names, so a whole sequence can be compared in one
// check.
std::vector<std::string> ops(const Audio* a) {
    std::vector<std::string> out;
    for (auto& c : a->calls()) out.emplace_back(c.op);
    return out;
}

// A backend that reports what reaches it and can refuse effects.
struct FakeBackend : engine::AudioBackend {
    // Not owned: the vector must live as long as the backend may be called.
    std::vector<std::string>* log;
    bool refuseEffects = false;
    explicit FakeBackend(std::vector<std::string>* l) : log(l) {}
    // The player asks this before playing, so a refused name leaves no line in the log.
    bool canPlay(const std::string& f) override { return f != "missing.mp3"; }
    void playMusic(const std::string& f, bool loop) override { log->push_back("music " + f + (loop ? " loop" : "")); }
    void stopMusic() override { log->push_back("stop music"); }
    // The cast cuts off the fraction, so 0.5 is logged as "volume 50".
    void setMusicVolume(float v) override { log->push_back("volume " + std::to_string(static_cast<int>(v * 100))); }
    // Logs before it answers, so a refused effect still leaves a line with the id it was offered.
    bool playEffect(unsigned id, const std::string& f, bool, float, float, float) override {
        log->push_back("effect " + std::to_string(id) + " " + f);
        return !refuseEffects;
    }
    void stopEffect(unsigned id) override { log->push_back("stop " + std::to_string(id)); }
    void pauseAll() override { log->push_back("pause"); }
    void resumeAll() override { log->push_back("resume"); }
};

}  // namespace

TEST_F(AudioTest, MusicStateAndVolume) {
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    EXPECT_EQ(a->getBackgroundMusicVolume(), 1.0f);
    a->playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    EXPECT_TRUE(a->isBackgroundMusicLooping());
    EXPECT_EQ(a->currentMusic(), "sound/bg.mp3");

    // Volumes are held to 0..1: -2 becomes 0 and 3 becomes 1. NaN has to become 0, and it stands
    // last so that 0 is the volume left for the check after the music stops.
    struct { float in, out; } volumes[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {-2, 0}, {3, 1},
                                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto v : volumes) {
        a->setBackgroundMusicVolume(v.in);
        EXPECT_EQ(a->getBackgroundMusicVolume(), v.out) << v.in;
        // The recorder holds the limited volume, not the one passed in.
        EXPECT_EQ(a->calls().back().value, v.out);
    }
    a->stopBackgroundMusic();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    EXPECT_EQ(a->currentMusic(), "");
    EXPECT_EQ(a->getBackgroundMusicVolume(), 0.0f);  // the volume stays with the player

    a->setUnplayable("broken.mp3");
    // A good track runs first, to show that a failing one still ends it. The failed call is
    // recorded all the same, with its file name.
    a->playBackgroundMusic("sound/bg.mp3", false);
    a->playBackgroundMusic("broken.mp3", true);
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    EXPECT_EQ(a->currentMusic(), "");
    EXPECT_EQ(a->calls().back().op, "playMusic");
    EXPECT_EQ(a->calls().back().file, "broken.mp3");
}

TEST_F(AudioTest, EffectsGetIdsAndTheRecorderKeepsThem) {
    unsigned pour = a->playEffect("Velloridge/daoshui.mp3", true);
    unsigned click = a->playEffect("click_btn.mp3", false, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(pour, 0u);
    EXPECT_NE(click, 0u);
    EXPECT_NE(pour, click);
    // Refers into the recorded list, so it is read before another call is made and the list can
    // grow.
    const auto& c = a->calls().back();
    EXPECT_EQ(c.op, "playEffect");
    EXPECT_EQ(c.id, click);
    EXPECT_EQ(c.pitch, 1.5f);
    EXPECT_EQ(c.pan, -0.5f);
    EXPECT_EQ(c.value, 0.25f);

    ASSERT_EQ(a->playingEffects().size(), 2u);
    EXPECT_EQ(a->playingEffects()[0].file, "Velloridge/daoshui.mp3");
    EXPECT_TRUE(a->playingEffects()[0].loop);
    EXPECT_FALSE(a->playingEffects()[1].loop);

    a->pauseAllEffects();
    for (auto& e : a->playingEffects()) EXPECT_TRUE(e.paused);
    a->resumeAllEffects();
    for (auto& e : a->playingEffects()) EXPECT_FALSE(e.paused);

    // Only the first stop changes the list, but all three show up in the recorded operations
    // below.
    a->stopEffect(pour);
    a->stopEffect(pour);  // already stopped: recorded, nothing else
    a->stopEffect(0);
    ASSERT_EQ(a->playingEffects().size(), 1u);
    EXPECT_EQ(a->playingEffects()[0].id, click);
    // An end reported from outside takes the effect off the list without being recorded: the
    // operations below have no entry for it.
    a->effectEnded(click);
    EXPECT_TRUE(a->playingEffects().empty());

    a->playEffect("a.mp3", true);
    a->playEffect("b.mp3", true);
    a->stopAllEffects();
    EXPECT_TRUE(a->playingEffects().empty());
    EXPECT_EQ(ops(a), (std::vector<std::string>{"playEffect", "playEffect", "pauseAllEffects", "resumeAllEffects",
                                                "stopEffect", "stopEffect", "stopEffect", "playEffect", "playEffect",
                                                "stopAllEffects"}));
}

TEST_F(AudioTest, AnEffectThatCannotPlayGivesIdZero) {
    a->setUnplayable("broken.mp3");
    EXPECT_EQ(a->playEffect("broken.mp3"), 0u);
    EXPECT_EQ(a->playEffect(""), 0u);
    EXPECT_TRUE(a->playingEffects().empty());
    // Failed plays are recorded too, with id 0.
    ASSERT_EQ(a->calls().size(), 2u);
    EXPECT_EQ(a->calls()[0].file, "broken.mp3");
    EXPECT_EQ(a->calls()[0].id, 0u);
    a->setUnplayable("broken.mp3", false);
    EXPECT_NE(a->playEffect("broken.mp3"), 0u);
}

TEST_F(AudioTest, ResetForgetsEverything) {
    a->playBackgroundMusic("sound/bg.mp3", true);
    a->setBackgroundMusicVolume(0);
    a->playEffect("x.mp3", true);
    a->setUnplayable("y.mp3");
    engine::Director::reset();
    EXPECT_TRUE(a->calls().empty());
    EXPECT_TRUE(a->playingEffects().empty());
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    EXPECT_EQ(a->getBackgroundMusicVolume(), 1.0f);
    // A real id here shows that the unplayable mark went with the reset.
    EXPECT_NE(a->playEffect("y.mp3"), 0u);
}

TEST_F(AudioTest, ABackendGetsEveryCallAndCanRefuse) {
    std::vector<std::string> log;
    // Set before the backend exists, so attaching has to hand over the current state: first the
    // volume, then the looping music.
    a->setBackgroundMusicVolume(0.5f);
    a->playBackgroundMusic("sound/bg.mp3", true);
    auto backend = std::make_unique<FakeBackend>(&log);
    // Ownership moves to the player in the next line; this pointer is valid only while the backend
    // stays attached.
    FakeBackend* fake = backend.get();
    a->setBackend(std::move(backend));
    EXPECT_EQ(log, (std::vector<std::string>{"volume 50", "music sound/bg.mp3 loop"}));
    log.clear();

    unsigned id = a->playEffect("click_btn.mp3");
    EXPECT_EQ(a->playEffect("missing.mp3"), 0u);  // the backend cannot play it
    fake->refuseEffects = true;
    // Here the refusal comes from playEffect itself, after an id was drawn. The effect is not
    // listed, but its id is used up.
    EXPECT_EQ(a->playEffect("other.mp3"), 0u);
    EXPECT_EQ(a->playingEffects().size(), 1u);
    a->pauseAllEffects();
    a->resumeAllEffects();
    a->stopEffect(id);
    a->playBackgroundMusic("sound/other.mp3", false);
    a->stopBackgroundMusic();
    std::string e1 = "effect " + std::to_string(id) + " click_btn.mp3";
    // If the first id is 1, "other.mp3" gets 2, so "missing.mp3" took none. Starting new music
    // over a running track sends a stop first, hence "stop music" twice.
    EXPECT_EQ(log, (std::vector<std::string>{e1, "effect " + std::to_string(id + 1) + " other.mp3", "pause",
                                             "resume", "stop " + std::to_string(id), "stop music",
                                             "music sound/other.mp3", "stop music"}));
    // Two before the backend, then three effects, pause, resume, one stop, music on and music off.
    // The play of "missing.mp3" counts although the fake never got it.
    EXPECT_EQ(a->calls().size(), 10u);  // with the two made before the backend came
}

// Calls and effects keep the file name as it was played, whatever becomes of the caller's string,
// also across a reset; a name given as part of a longer text is the name alone.
TEST_F(AudioTest, CallsAndEffectsKeepTheNamesPlayed) {
    std::string name = "Velloridge/a-name-longer-than-a-short-string.mp3";
    a->playEffect(name, true);
    a->playBackgroundMusic(name, false);
    // Overwrites the text and then lets its memory go, so a player that kept only a view of it
    // would show here.
    name.assign(name.size(), 'x');
    name.clear();
    name.shrink_to_fit();
    std::string_view text = "click_btn.mp3 and more";
    // The view ends after 13 characters with no terminator behind it; reading it as a C string
    // would take in " and more".
    a->playEffect(text.substr(0, 13));
    a->setUnplayable(std::string("broken.mp3"));
    EXPECT_EQ(a->playEffect(std::string_view("broken.mp3.old").substr(0, 10)), 0u);

    ASSERT_EQ(a->calls().size(), 4u);
    EXPECT_EQ(a->calls()[0].file, "Velloridge/a-name-longer-than-a-short-string.mp3");
    EXPECT_EQ(a->calls()[1].op, "playMusic");
    EXPECT_EQ(a->calls()[1].file, "Velloridge/a-name-longer-than-a-short-string.mp3");
    EXPECT_EQ(a->currentMusic(), "Velloridge/a-name-longer-than-a-short-string.mp3");
    EXPECT_EQ(a->calls()[2].file, "click_btn.mp3");
    EXPECT_EQ(a->calls()[3].file, "broken.mp3");
    ASSERT_EQ(a->playingEffects().size(), 2u);
    EXPECT_EQ(a->playingEffects()[0].file, "Velloridge/a-name-longer-than-a-short-string.mp3");
    EXPECT_EQ(a->playingEffects()[1].file, "click_btn.mp3");

    engine::Director::reset();
    a->playEffect(std::string("click_btn.mp3"));
    ASSERT_EQ(a->calls().size(), 1u);
    EXPECT_EQ(a->calls()[0].file, "click_btn.mp3");
    EXPECT_EQ(a->playingEffects().at(0).file, "click_btn.mp3");
}

// The recorder cannot hear an effect end: past 10000 listed effects the older half of the one-shot
// ones counts as ended, and the looping ones and the newer ones stay listed in order.
TEST_F(AudioTest, TheRecorderEndsTheOlderHalfOfItsOneShotEffectsBeyondItsBound) {
    constexpr unsigned kBound = 10000;
    unsigned loop = a->playEffect("loop.mp3", true);
    std::vector<unsigned> ids;
    // Starts at 1 because the looping effect takes the first place: 1 + 9999 makes 10000.
    for (unsigned i = 1; i < kBound; ++i) ids.push_back(a->playEffect("once.mp3"));
    ASSERT_EQ(a->playingEffects().size(), kBound);  // at the bound, none ended yet
    unsigned next = a->playEffect("once.mp3");
    // A reference, so the size check after the stop below sees the changed list.
    const auto& fx = a->playingEffects();
    // 10000 - 5000 + 1 = 5001: the loop, the 4999 one-shots from ids[5000] on, and the new one.
    ASSERT_EQ(fx.size(), kBound - kBound / 2 + 1);
    EXPECT_EQ(fx.front().id, loop);
    EXPECT_EQ(fx[1].id, ids[kBound / 2]);  // the first one-shot not ended
    EXPECT_EQ(fx.back().id, next);
    a->stopEffect(ids.back());
    EXPECT_EQ(fx.size(), kBound - kBound / 2);

    // With a backend, which reports ends itself, nothing is ended for it.
    std::vector<std::string> log;
    a->setBackend(std::make_unique<FakeBackend>(&log));
    for (unsigned i = 0; i <= kBound; ++i) a->playEffect("once.mp3");
    // Exactly the 10001 effects played since the backend came: the 5000 listed before it are no
    // longer counted.
    EXPECT_EQ(a->playingEffects().size(), kBound + 1);
    a->setBackend(nullptr);  // stops them while the log is still there
}
