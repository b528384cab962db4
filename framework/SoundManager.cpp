/*
 * Passes sound requests to the engine's audio player under one on/off flag. Effects test the flag
 * before they reach the player, while music is started either way and silenced through its volume,
 * so switching the sound on only has to raise the volume. Looping effects are listed with their
 * player ids, because stopping one by name needs the id. The busy window of timed effects is
 * closed by a hook that the director runs at the end of a frame.
 */
#include "framework/SoundManager.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "state/LocalManager.h"

namespace {
engine::Audio* audio() { return engine::Audio::getInstance(); }
}  // namespace

SoundManager* SoundManager::getInstance() {
    static SoundManager* instance = [] {
        auto* m = new SoundManager();
        // A director reset ends a running busy window and puts it back to its creation values.
        engine::Director::addResetHook([m] {
            // Must come before the assignment, which sets busyHook_ back to 0: the hook would stay
            // registered with nothing left that knows its id.
            m->endBusyWindow();
            *m = SoundManager();
        });
        return m;
    }();
    return instance;
}

void SoundManager::readLocal() { setSoundFlag(LocalManager::getInstance()->getBool(StoredKey::SoundFlag)); }

void SoundManager::writeLocal() { LocalManager::getInstance()->setBool(StoredKey::SoundFlag, getSoundFlag()); }

unsigned SoundManager::playEffect(std::string_view name) {
    if (!getSoundFlag()) return 0;
    return audio()->playEffect(name, false, 1, 0, 1);
}

void SoundManager::stopEffect(int id) {
    if (id != 0 && getSoundFlag()) audio()->stopEffect(static_cast<unsigned>(id));
}

void SoundManager::stopAllLoopEffect() {
    for (const auto& e : loopEffects_) audio()->stopEffect(e.id);
    loopEffects_.clear();
}

void SoundManager::stopAllEffect() {
    stopAllLoopEffect();
    audio()->stopAllEffects();
}

void SoundManager::playBgSound(std::string name) {
    audio()->playBackgroundMusic(name, true);
    if (!getSoundFlag()) audio()->setBackgroundMusicVolume(0);
}

void SoundManager::stopBgSound() { audio()->stopBackgroundMusic(); }

void SoundManager::stopSound() {
    // The flag changes before the save at the end, since writeLocal stores whatever the flag holds
    // at that moment.
    soundFlag_ = false;
    audio()->stopAllEffects();
    loopEffects_.clear();
    audio()->setBackgroundMusicVolume(0);
    LocalManager::getInstance()->writeLocal_Sound();
}

void SoundManager::playSound() {
    soundFlag_ = true;
    audio()->setBackgroundMusicVolume(1);
    LocalManager::getInstance()->writeLocal_Sound();
}

void SoundManager::playLoopEffect(std::string name) {
    if (!getSoundFlag()) return;
    unsigned id = audio()->playEffect(name, true, 1, 0, 1);
    // A second start under the same name adds a second entry with its own id, so it takes two
    // stopLoopEffect calls to silence both.
    loopEffects_.push_back({name, id});
}

void SoundManager::stopLoopEffect(std::string name) {
    for (auto it = loopEffects_.begin(); it != loopEffects_.end(); ++it) {
        if (it->name == name) {
            audio()->stopEffect(it->id);
            loopEffects_.erase(it);
            // Leaves at once, because erase has made the loop's iterator invalid.
            return;
        }
    }
}

unsigned SoundManager::playTimeEffect(std::string name, float seconds) {
    if (timeBusy_) return 0;
    timeBusy_ = true;
    unsigned id = getSoundFlag() ? audio()->playEffect(name, false, 1, 0, 1) : 0;
    auto* director = engine::Director::getInstance();
    busyStart_ = director->getTotalTime();
    busyFrame_ = director->getFrameIndex();
    busySeconds_ = seconds;
    // Like a delay action: first counts in the frame after the one it started in, and ends on
    // the first frame whose time since the start reaches the interval.
    busyHook_ = director->addFrameEndHook([this] {
        auto* d = engine::Director::getInstance();
        // Without this test a window of 0 seconds would close at the end of the very frame that
        // opened it.
        if (d->getFrameIndex() <= busyFrame_) return;
        // The small margin absorbs rounding in the summed frame times: a difference of 0.499995
        // still ends a window of 0.5 seconds, instead of holding it one frame longer.
        if (d->getTotalTime() - busyStart_ + 1e-5 >= busySeconds_) endBusyWindow();
    });
    return id;
}

void SoundManager::endBusyWindow() {
    // A hook id of 0 stands for no hook, so ending a window when none is open removes nothing.
    if (busyHook_) engine::Director::getInstance()->removeFrameEndHook(busyHook_);
    busyHook_ = 0;
    timeBusy_ = false;
}

void SoundManager::stopBgSoundAD() {
    if (getSoundFlag()) audio()->setBackgroundMusicVolume(0);
}

void SoundManager::playBgSoundAD() {
    if (getSoundFlag()) audio()->setBackgroundMusicVolume(1);
}

void SoundManager::playClickTool() {
    if (getSoundFlag()) audio()->playEffect("click_btn.mp3", false, 1, 0, 1);
}

void SoundManager::playClickToolDouDou() {
    if (getSoundFlag()) audio()->playEffect("doudou.mp3", false, 1, 0, 1);
}

void SoundManager::playAddTool() {
    if (getSoundFlag()) audio()->playEffect("daojuchuxian.mp3", false, 1, 0, 1);
}
