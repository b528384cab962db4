/*
 * Checks SoundManager against the calls and playing effects that the engine's Audio records. The
 * sound flag, the list of loop effects and the single timed-effect window are the state the tests
 * probe, both with the sound on and off. Time advances only through step(), counted in frames of
 * 1/60 s, and the music is followed by its volume as well as by whether it runs.
 */
#include <gtest/gtest.h>

#include "tests/state/StateTestFixture.h"

namespace {
engine::Audio* audio() { return engine::Audio::getInstance(); }
SoundManager* sound() { return SoundManager::getInstance(); }

// Counts the logged calls since the last clearCalls(); each comparison adds 0 or 1.
int countCalls(const std::string& op) {
    int n = 0;
    for (const auto& c : audio()->calls()) n += c.op == op;
    return n;
}
}  // namespace

class SoundManagerTest : public StateTest {
protected:
    // The default passed to the getter is the opposite of the expected value, so a missing key
    // cannot pass as a match. A failed ASSERT here leaves this helper only, not the test that
    // called it.
    void expectSoundFlagStored(bool on) {
        ASSERT_TRUE(store()->hasKey("sound_flag"));
        EXPECT_EQ(store()->getBoolForKey("sound_flag", !on), on);
    }
};

TEST_F(SoundManagerTest, SoundOnPlaysEffectsOnceAtUnitSettings) {
    unsigned id = sound()->playEffect("click_btn.mp3");
    ASSERT_NE(id, 0u);
    const auto& call = audio()->calls().back();
    EXPECT_EQ(call.op, "playEffect");
    EXPECT_EQ(call.file, "click_btn.mp3");
    EXPECT_FALSE(call.loop);
    EXPECT_EQ(call.value, 1.f);
    sound()->playClickTool();
    sound()->playClickToolDouDou();
    sound()->playAddTool();
    std::vector<std::string> files;
    for (const auto& e : audio()->playingEffects()) files.emplace_back(e.file);
    // The click tool plays the same file as the first call, so click_btn.mp3 is listed twice; the
    // list keeps the order of playing.
    EXPECT_EQ(files, (std::vector<std::string>{"click_btn.mp3", "click_btn.mp3", "doudou.mp3", "daojuchuxian.mp3"}));
}

TEST_F(SoundManagerTest, SoundOffSilencesEffectsLoopsAndMusic) {
    sound()->setSoundFlag(false);
    audio()->clearCalls();
    EXPECT_EQ(sound()->playEffect("click_btn.mp3"), 0u);
    sound()->playLoopEffect("Velloridge/daoshui.mp3");
    sound()->playClickTool();
    sound()->playClickToolDouDou();
    sound()->playAddTool();
    EXPECT_TRUE(sound()->getLoopEffects().empty());
    EXPECT_EQ(countCalls("playEffect"), 0);
    EXPECT_TRUE(audio()->playingEffects().empty());

    // Music is started even with the sound off, but at volume 0, and neither of the AD calls below
    // may raise it.
    sound()->playBgSound("sound/bg.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->currentMusic(), "sound/bg.mp3");
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.f);
    sound()->playBgSoundAD();
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.f);
    sound()->stopBgSoundAD();
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.f);
}

TEST_F(SoundManagerTest, AdsMuteAndRestoreMusicWhileSoundIsOn) {
    sound()->playBgSound("sound/bg.mp3");
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 1.f);
    // For the music, the AD pair changes the volume: stopBgSoundAD() sets it to 0 and
    // playBgSoundAD() brings it back to 1. stopBgSound() is what ends playback.
    sound()->stopBgSoundAD();
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.f);
    sound()->playBgSoundAD();
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 1.f);
    sound()->stopBgSound();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, SwitchingOffAndOnStoresTheFlagAndKeepsMusicRunning) {
    sound()->playBgSound("sound/bg.mp3");
    sound()->playLoopEffect("Velloridge/daoshui.mp3");
    sound()->playEffect("click_btn.mp3");
    sound()->stopSound();
    EXPECT_FALSE(sound()->getSoundFlag());
    EXPECT_TRUE(sound()->getLoopEffects().empty());
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.f);
    // The default is true, so false can only come from a stored value.
    EXPECT_FALSE(store()->getBoolForKey("sound_flag", true));

    sound()->playSound();
    EXPECT_TRUE(sound()->getSoundFlag());
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 1.f);
    EXPECT_TRUE(audio()->playingEffects().empty());  // the loop is not restarted
    step();
    restart();
    expectSoundFlagStored(true);
}

TEST_F(SoundManagerTest, LoopEffectsAreStoppedByNameFirstRecordFirst) {
    sound()->playLoopEffect("a.mp3");
    sound()->playLoopEffect("b.mp3");
    sound()->playLoopEffect("a.mp3");
    // A copy taken before any stop, so the ids can still be compared once records are gone.
    auto loops = sound()->getLoopEffects();
    ASSERT_EQ(loops.size(), 3u);
    EXPECT_TRUE(audio()->playingEffects()[0].loop);

    // The records are a, b, a. Stopping "a" removes index 0 only, which leaves b at 0 and the
    // second a, with its own id, at 1.
    sound()->stopLoopEffect("a.mp3");
    ASSERT_EQ(sound()->getLoopEffects().size(), 2u);
    EXPECT_EQ(sound()->getLoopEffects()[0].name, "b.mp3");
    EXPECT_EQ(sound()->getLoopEffects()[1].id, loops[2].id);
    EXPECT_EQ(audio()->playingEffects().size(), 2u);

    sound()->stopLoopEffect("missing.mp3");
    EXPECT_EQ(sound()->getLoopEffects().size(), 2u);
    sound()->setSoundFlag(false);
    sound()->stopLoopEffect("a.mp3");  // runs with the sound off too
    ASSERT_EQ(sound()->getLoopEffects().size(), 1u);
    EXPECT_EQ(sound()->getLoopEffects()[0].name, "b.mp3");
}

TEST_F(SoundManagerTest, UnplayableLoopKeepsIdZero) {
    audio()->setUnplayable("broken.mp3");
    sound()->playLoopEffect("broken.mp3");
    ASSERT_EQ(sound()->getLoopEffects().size(), 1u);
    // The record is kept although nothing plays, so a later stop by name still finds and removes
    // it.
    EXPECT_EQ(sound()->getLoopEffects()[0].id, 0u);
    sound()->stopLoopEffect("broken.mp3");
    EXPECT_TRUE(sound()->getLoopEffects().empty());
}

TEST_F(SoundManagerTest, StopEffectIgnoresIdZeroAndTheSwitchedOffSound) {
    unsigned id = sound()->playEffect("x.mp3");
    audio()->clearCalls();
    // 0 is what playEffect() returns when nothing was played, so passing it on must not reach the
    // engine.
    sound()->stopEffect(0);
    EXPECT_EQ(countCalls("stopEffect"), 0);
    // Clearing the flag does not itself stop the effect, unlike stopSound(). The stop request is
    // dropped while the flag is off, and the same id works once it is on again.
    sound()->setSoundFlag(false);
    sound()->stopEffect(static_cast<int>(id));
    EXPECT_EQ(countCalls("stopEffect"), 0);
    sound()->setSoundFlag(true);
    sound()->stopEffect(static_cast<int>(id));
    EXPECT_EQ(countCalls("stopEffect"), 1);
    EXPECT_TRUE(audio()->playingEffects().empty());
}

TEST_F(SoundManagerTest, SceneChangeCleanupStopsEffectsButLeavesMusicAndBusyWindow) {
    sound()->playBgSound("sound/bg.mp3");
    sound()->playLoopEffect("loop.mp3");
    sound()->playTimeEffect("unuse.mp3", 2);
    sound()->stopAllEffect();
    EXPECT_TRUE(sound()->getLoopEffects().empty());
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // The window depends on time, not on the effect: stopping the sound does not end its 2
    // seconds.
    EXPECT_TRUE(sound()->isTimeEffectBusy());
}

TEST_F(SoundManagerTest, TimedEffectHasOneBusyWindowForAllNames) {
    EXPECT_NE(sound()->playTimeEffect("first.mp3", 2), 0u);
    step(60);  // 1 s
    EXPECT_EQ(sound()->playTimeEffect("second.mp3", 1), 0u);
    // A refused call leaves the window as it is; the 0.1 s asked for here neither shortens nor
    // restarts the 2 s that began with the first call.
    EXPECT_EQ(sound()->playTimeEffect("first.mp3", 0.1f), 0u);
    // 60 + 59 = 119 frames are just short of 2 s, so the window must still be open; frame 120
    // closes it.
    step(59);  // 1.98 s
    EXPECT_TRUE(sound()->isTimeEffectBusy());
    EXPECT_EQ(sound()->playTimeEffect("second.mp3", 1), 0u);
    step(1);  // 2 s
    EXPECT_FALSE(sound()->isTimeEffectBusy());
    unsigned id = sound()->playTimeEffect("second.mp3", 0.3f);
    EXPECT_NE(id, 0u);
    int played = 0;
    for (const auto& c : audio()->calls()) played += c.op == "playEffect";
    // Five calls were made, but the three refused ones did not reach the engine.
    EXPECT_EQ(played, 2);
    step(18);  // 0.3 s
    EXPECT_FALSE(sound()->isTimeEffectBusy());
}

TEST_F(SoundManagerTest, TimedEffectWindowRunsWithTheSoundOff) {
    sound()->setSoundFlag(false);
    // The 0 means that nothing was played, yet the window opens all the same, so the return value
    // does not tell whether it is running.
    EXPECT_EQ(sound()->playTimeEffect("a.mp3", 0.5f), 0u);
    EXPECT_TRUE(sound()->isTimeEffectBusy());
    sound()->setSoundFlag(true);
    EXPECT_EQ(sound()->playTimeEffect("a.mp3", 0.5f), 0u);  // dropped: the window runs
    step(30);
    EXPECT_FALSE(sound()->isTimeEffectBusy());
    EXPECT_NE(sound()->playTimeEffect("a.mp3", 0.5f), 0u);
}

TEST_F(SoundManagerTest, TimedEffectWithZeroSecondsEndsOnTheNextFrame) {
    EXPECT_NE(sound()->playTimeEffect("a.mp3", 0), 0u);
    // Even a window of zero seconds blocks a second call within the same frame.
    EXPECT_EQ(sound()->playTimeEffect("a.mp3", 0), 0u);
    step();
    EXPECT_FALSE(sound()->isTimeEffectBusy());
}
