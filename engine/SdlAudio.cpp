/*
 * Plays music and sound effects through SDL_mixer, with one music stream and a fixed set of effect
 * channels. channelId maps each channel to the effect id playing on it, 0 meaning none. When a
 * channel ends, the mixer's callback moves its id to finished under the mutex; pump later collects
 * those ids and reports them to Audio on the caller's thread. Effects that could not be played go
 * through silent instead, so their end is reported too. Loaded effects stay cached until the
 * backend is destroyed.
 */
#include "engine/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Libraries.h"
#include "engine/Log.h"

namespace engine {

namespace {
const char* kTag = "audio";
constexpr int kChannels = 32;
// The libraries of an open backend (it opens only with both).
const libs::Sdl& sdl() { return *libs::sdl(); }
const libs::Mixer& mix() { return *libs::mixer(); }
}  // namespace

struct SdlAudioBackend::Impl {
    std::map<std::string, Mix_Chunk*> chunks;  // null: missing or undecodable
    Mix_Music* music = nullptr;
    std::mutex mutex;                       // guards what the mixer's thread touches
    std::vector<unsigned> channelId = std::vector<unsigned>(kChannels, 0);
    std::vector<unsigned> finished;
    std::vector<unsigned> silent;           // one-shot effects that had nothing to play

    // The mixer's callback takes no user pointer, so it finds the backend through this static; it
    // serves one open backend at a time.
    static Impl* current;
    // May run on the mixer's thread, or inside Mix_HaltChannel on the calling one. It only notes
    // the id and leaves the reporting to pump.
    static void onChannelFinished(int channel) {
        Impl* d = current;
        if (!d || channel < 0 || channel >= kChannels) return;
        std::lock_guard<std::mutex> lock(d->mutex);
        if (unsigned id = d->channelId[static_cast<size_t>(channel)]) {
            d->channelId[static_cast<size_t>(channel)] = 0;
            d->finished.push_back(id);
        }
    }

    static std::string pathOf(const std::string& file) {
        FileUtils* fu = FileUtils::getInstance();
        return fu->isFileExist(file) ? fu->fullPathForFilename(file) : std::string();
    }

    // A failed load is cached as null, so the file is tried and warned about once. The final 1
    // makes the mixer close the file source.
    Mix_Chunk* chunk(const std::string& file) {
        auto it = chunks.find(file);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = nullptr;
        std::string path = pathOf(file);
        if (!path.empty() && !(c = mix().Mix_LoadWAV_RW(sdl().SDL_RWFromFile(path.c_str(), "rb"), 1)))
            EWARN(kTag, "cannot decode %s: %s", file.c_str(), sdl().SDL_GetError());
        chunks[file] = c;
        return c;
    }
};

SdlAudioBackend::Impl* SdlAudioBackend::Impl::current = nullptr;

SdlAudioBackend::SdlAudioBackend() : d_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (!libs::sdl() || !libs::mixer()) return nullptr;
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        EWARN(kTag, "no audio: %s", sdl().SDL_GetError());
        return nullptr;
    }
    // A decoder that is not available does not keep the backend from opening; files needing it
    // fail when they are loaded.
    mix().Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        EWARN(kTag, "no audio device: %s", sdl().SDL_GetError());
        mix().Mix_Quit();
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix().Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    // Set before the callback is registered, which depends on it.
    Impl::current = b->d_.get();
    mix().Mix_ChannelFinished(&Impl::onChannelFinished);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The callback is removed first, so halting the channels reports nothing. Playback stops
    // before music and chunks are freed, and they are freed before the device closes.
    mix().Mix_ChannelFinished(nullptr);
    mix().Mix_HaltChannel(-1);
    mix().Mix_HaltMusic();
    Impl::current = nullptr;
    if (d_->music) mix().Mix_FreeMusic(d_->music);
    for (auto& c : d_->chunks)
        if (c.second) mix().Mix_FreeChunk(c.second);
    mix().Mix_CloseAudio();
    mix().Mix_Quit();
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Accepts any non-empty name without looking for the file; a missing one is later played as
// silence.
bool SdlAudioBackend::canPlay(const std::string& file) { return !file.empty(); }

void SdlAudioBackend::playMusic(const std::string& file, bool loop) {
    stopMusic();
    std::string path = Impl::pathOf(file);
    if (path.empty()) return;  // silence
    d_->music = mix().Mix_LoadMUS(path.c_str());
    if (!d_->music) {
        EWARN(kTag, "cannot decode %s: %s", file.c_str(), sdl().SDL_GetError());
        return;
    }
    // Here 1 means play once, whereas the loop argument for effect channels counts extra plays and
    // uses 0 for that.
    mix().Mix_PlayMusic(d_->music, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic() {
    mix().Mix_HaltMusic();
    if (d_->music) mix().Mix_FreeMusic(d_->music);
    d_->music = nullptr;
}

void SdlAudioBackend::setMusicVolume(float v) {
    // The mixer takes whole steps up to MIX_MAX_VOLUME, 128, so 0.5 becomes 64.
    mix().Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float /*pitch*/, float pan,
                                 float gain) {
    Mix_Chunk* c = d_->chunk(file);
    int channel = c ? mix().Mix_PlayChannelTimed(-1, c, loop ? -1 : 0, -1) : -1;
    if (channel < 0 || channel >= kChannels) {
        if (channel >= kChannels) mix().Mix_HaltChannel(channel);
        // No sound or no free channel still counts as success. A one-shot is queued so that pump
        // reports its end; a loop has no end to report.
        if (!loop) d_->silent.push_back(id);
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(d_->mutex);
        d_->channelId[static_cast<size_t>(channel)] = id;
    }
    mix().Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: at 0.5 the left gets 128 and the right stays at 255.
    mix().Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
    return true;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int channel = -1;
    {
        std::lock_guard<std::mutex> lock(d_->mutex);
        for (int ch = 0; ch < kChannels; ++ch)
            if (d_->channelId[static_cast<size_t>(ch)] == id) {
                // Clearing the id first keeps the callback from reporting a stopped effect as
                // finished. The halt waits until the lock is released, because the callback takes
                // the same mutex and may run inside that call.
                d_->channelId[static_cast<size_t>(ch)] = 0;
                channel = ch;
            }
    }
    if (channel >= 0) mix().Mix_HaltChannel(channel);
    d_->silent.erase(std::remove(d_->silent.begin(), d_->silent.end(), id), d_->silent.end());
}

void SdlAudioBackend::pauseAll() { mix().Mix_Pause(-1); }
void SdlAudioBackend::resumeAll() { mix().Mix_Resume(-1); }

void SdlAudioBackend::pump() {
    std::vector<unsigned> done;
    {
        std::lock_guard<std::mutex> lock(d_->mutex);
        // Swapping keeps the lock short and leaves it free during effectEnded, which may start or
        // stop effects. Silent effects added meanwhile wait for the next pump.
        done.swap(d_->finished);
    }
    done.insert(done.end(), d_->silent.begin(), d_->silent.end());
    d_->silent.clear();
    for (unsigned id : done) Audio::getInstance()->effectEnded(id);
}

}  // namespace engine
