// The simple audio player: background music and sound effects.
//
// Every call goes to a backend. The default backend is the recorder, which plays nothing and
// keeps every call and the resulting state for tests; the desktop window installs a real one.
//
// The player keeps the state itself, whatever the backend: the current music with its loop flag
// and volume, and the effects started and not yet stopped. The recorder cannot tell when a sound
// ends, so music plays and an effect stays listed until it is stopped (except that beyond 10000
// listed, the older half of the one-shot effects counts as ended, so that a long run does not grow
// without end); a real backend reports the end of a one-shot effect through `effectEnded`.
// `Director::reset()` forgets all state and calls (the installed backend stays). Main thread only.
//
// Recorded ops: "playMusic", "stopMusic", "setMusicVolume", "playEffect", "stopEffect",
// "stopAllEffects", "pauseAllEffects", "resumeAllEffects". Only the newest calls are kept
// (older ones are dropped in halves beyond 10000) so a long run does not grow without end.
//
// File names are kept once each, so that playing a sound makes no copy of its name: a call or an
// effect refers to the kept name, which lives at least until the next `Director::reset()`.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioCall {
    std::string_view op;    // "playMusic", "stopMusic", "setMusicVolume", "playEffect", "stopEffect", ...
    std::string_view file;  // file name where the call has one (a kept name)
    bool loop = false;
    float value = 0;   // the volume of "setMusicVolume", the gain of "playEffect"
    unsigned id = 0;   // effect id where the call has one ("playEffect": 0 when it did not play)
    float pitch = 1;   // "playEffect" only
    float pan = 0;     // "playEffect" only
};

struct PlayingEffect {
    unsigned id;
    std::string_view file;  // a kept name
    bool loop;
    bool paused;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool canPlay(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    // Returns whether the effect started.
    virtual bool playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

class Audio {
public:
    static Audio* getInstance();

    // Replaces the current music; a file that cannot be played leaves no music playing.
    void playBackgroundMusic(std::string_view file, bool loop);
    void stopBackgroundMusic();
    // 0 to 1 (clamped; 1 at start). The volume outlasts the music it was set for.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    bool isBackgroundMusicPlaying() const;
    // The file of the playing music; empty when none plays.
    const std::string& currentMusic() const;
    bool isBackgroundMusicLooping() const;

    // Returns an effect id, 0 when the file cannot be played.
    unsigned playEffect(std::string_view file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Effects started and not yet stopped (or ended), in start order.
    const std::vector<PlayingEffect>& playingEffects() const;
    // A backend reports that a one-shot effect finished by itself.
    void effectEnded(unsigned id);

    // Recorded calls (always kept, whatever the backend).
    const std::vector<AudioCall>& calls() const;
    void clearCalls();
    // Forgets all state, calls and unplayable files (tests); the backend stops what it plays.
    void resetState();

    // Installs a backend (null: the silent recorder only). The new backend takes over the music
    // volume and the playing music; effects already started stay with the old one (stopped).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Files the recorder refuses to play (tests of the "cannot be played" path); any other
    // non-empty name plays.
    void setUnplayable(std::string_view file, bool unplayable = true);

    ~Audio();

private:
    Audio();
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
