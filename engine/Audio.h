// The simple audio player: background music and sound effects.
//
// Every call goes to a backend. The default backend is the recorder, which plays nothing and
// keeps every call and the resulting state for tests; the desktop window installs a real one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioCall {
    std::string op;    // "playMusic", "stopMusic", "setMusicVolume", "playEffect", "stopEffect", ...
    std::string file;  // file name where the call has one
    bool loop = false;
    float value = 0;   // volume, pitch or gain where the call has one
    unsigned id = 0;   // effect id where the call has one
};

struct PlayingEffect {
    unsigned id;
    std::string file;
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

    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    bool isBackgroundMusicPlaying() const;
    const std::string& currentMusic() const;

    // Returns an effect id, 0 when the file cannot be played.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    const std::vector<PlayingEffect>& playingEffects() const;

    // Recorded calls (always kept, whatever the backend).
    const std::vector<AudioCall>& calls() const;
    void clearCalls();
    // Forgets all state and calls (tests).
    void resetState();

    // Installs a backend (null: the silent recorder only).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Files the recorder refuses to play (tests of the "cannot be played" path); any other
    // non-empty name plays.
    void setUnplayable(const std::string& file, bool unplayable = true);

private:
    Audio();
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
