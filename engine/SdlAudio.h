// The SDL2_mixer backend of the audio player (see Audio.h): the desktop window installs it.
//
// Music and effects play from the files that exist (resolved through FileUtils). The results the
// player reports stay those of the audio service: every non-empty name can be played, and a file
// that is missing or cannot be decoded plays as silence (a one-shot silent effect ends on the next
// `pump`). Pitch is not supported by the mixer and is ignored; pan and gain are applied.
#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (logged) when there is none.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    bool canPlay(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    bool playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAll() override;
    void resumeAll() override;

    // Reports the effects that finished by themselves to the audio player. Main thread, once a frame.
    void pump();

    struct Impl;

private:
    SdlAudioBackend();
    std::unique_ptr<Impl> d_;
};

}  // namespace engine
