// The one way the game plays sound: music and effects through the engine's audio player,
// all obeying the player's sound switch (stored under "sound_flag" by LocalManager).
//
// Sound off: effects play nothing and answer 0, looping effects are not recorded, music keeps
// running at volume 0. The rate-limited `playTimeEffect` keeps one busy window for all names,
// measured in game time (the director's frame steps) and running whether the sound is on or not.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LOOPEFFECT {
    std::string name;  // the file name as passed in
    unsigned id = 0;   // the audio player's effect id (0 when the file could not play)
};

class SoundManager {
public:
    // The singleton: no looping effects, not busy, sound on.
    static SoundManager* getInstance();

    virtual bool getSoundFlag() const { return soundFlag_; }
    // Only stores the flag (neither mutes nor saves).
    virtual void setSoundFlag(bool on) { soundFlag_ = on; }
    // Its section of the stored state: the sound switch read (on when none is stored) / stored.
    void readLocal();
    void writeLocal();

    // Plays the file once when the sound is on; returns the effect id, 0 when nothing played.
    unsigned playEffect(std::string_view name);
    // Stops that effect when id is not 0 and the sound is on.
    void stopEffect(int id);
    // Stops every recorded looping effect in start order and empties the list.
    void stopAllLoopEffect();
    // stopAllLoopEffect, then every effect of the player.
    void stopAllEffect();
    // Starts the file as looping music; at volume 0 when the sound is off.
    void playBgSound(std::string name);
    // Stops the music.
    void stopBgSound();
    // Sound off: flag false, all effects stopped, loops forgotten, music volume 0, flag stored.
    void stopSound();
    // Sound on: flag true, music volume 1, flag stored. Dropped loops are not restarted.
    void playSound();
    // Plays the file as a looping effect and records it, when the sound is on.
    void playLoopEffect(std::string name);
    // Stops and forgets the first recorded loop of that name (on or off); later ones stay.
    void stopLoopEffect(std::string name);
    // Plays the file once unless a busy window runs; opens a window of `seconds` game time in
    // which every further call (any name) is dropped. Returns the effect id or 0.
    unsigned playTimeEffect(std::string name, float seconds);
    // Around ads: music volume 0 / 1, only while the sound is on.
    void stopBgSoundAD();
    void playBgSoundAD();
    // The common interface sounds, when the sound is on.
    void playClickTool();
    void playClickToolDouDou();
    void playAddTool();

    const std::vector<LOOPEFFECT>& getLoopEffects() const { return loopEffects_; }
    bool isTimeEffectBusy() const { return timeBusy_; }

private:
    SoundManager() = default;
    void endBusyWindow();

    std::vector<LOOPEFFECT> loopEffects_;
    bool timeBusy_ = false;
    bool soundFlag_ = true;
    // The busy window: started at this game time and frame; cleared by a frame-end hook.
    double busyStart_ = 0;
    unsigned long long busyFrame_ = 0;
    float busySeconds_ = 0;
    int busyHook_ = 0;
};
