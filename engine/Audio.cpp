/*
 * Keeps the player's own picture of what is sounding (one music track, a list of effects, the
 * volume) and passes changes on to a backend when one is installed. Playback requests are also
 * logged as calls, an effect's only after the attempt so that the entry can carry the resulting
 * id. File names go through a kept set first, because logged calls and listed effects hold only
 * views of them. Without a backend the state still changes and nothing sounds.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Director.h"

namespace engine {

namespace {
constexpr std::size_t kMaxCalls = 10000;
// Effects the recorder lists at most before it takes the older half of the one-shot ones as ended.
constexpr std::size_t kMaxRecordedEffects = 10000;
// The kept file names outlast a reset (a program plays a fixed set of files), up to this many.
constexpr std::size_t kMaxKeptNames = 1024;
}

// Effects and calls hold views into `names`, so a name may be dropped only once both lists are
// empty; `music` is a copy of its own.
struct Audio::State {
    std::unique_ptr<AudioBackend> backend;
    // Every file name played, kept once: calls and effects refer to these (set nodes stay put).
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> unplayable;
    std::string music;
    bool musicPlaying = false;
    bool musicLoop = false;
    float volume = 1;
    std::vector<PlayingEffect> effects;
    unsigned nextId = 1;
    std::vector<AudioCall> calls;

    void record(AudioCall c) {
        // Dropping half at once keeps the costly shift rare: at 10000 entries the oldest 5000 go,
        // and the log then grows from 5001 again.
        if (calls.size() >= kMaxCalls) calls.erase(calls.begin(), calls.begin() + kMaxCalls / 2);
        calls.push_back(std::move(c));
    }
    // Looks up by view and builds a string only for a name not seen before. The returned reference
    // outlives the caller's buffer.
    const std::string& name(std::string_view file) {
        auto it = names.find(file);
        if (it == names.end()) it = names.emplace(file).first;
        return *it;
    }
    // The refusal list is checked first, so it also overrules an installed backend. An empty name
    // never plays.
    bool canPlay(const std::string& file) const {
        if (file.empty() || unplayable.find(file) != unplayable.end()) return false;
        return !backend || backend->canPlay(file);
    }
    // The recorder never hears of an effect's end: beyond kMaxRecordedEffects, the older half of
    // the one-shot effects ends (looping ones play on), keeping the order of the rest.
    void endOldRecordedEffects() {
        // With a backend the list is left alone, since ends are reported through `effectEnded`.
        if (backend || effects.size() < kMaxRecordedEffects) return;
        // Compacts in place, with `r` reading and `w` writing. With 10000 effects of which the
        // first 100 loop, those 100 stay, the next 5000 one-shots go and the last 4900 move down,
        // leaving 5000. If there are fewer one-shots than `toEnd`, just the looping effects
        // remain.
        std::size_t toEnd = effects.size() / 2, w = 0;
        for (std::size_t r = 0; r < effects.size(); ++r) {
            if (toEnd > 0 && !effects[r].loop) {
                --toEnd;
                continue;
            }
            effects[w++] = effects[r];
        }
        effects.resize(w);
    }
    unsigned takeId() {
        // Ids are never 0 and never one still in use, also after wrapping round.
        for (;;) {
            unsigned id = nextId++;
            // After the largest unsigned value the counter wraps to 0 and is moved to 1. If a
            // looping effect still holds id 1, the loop goes on and hands out 2.
            if (nextId == 0) nextId = 1;
            bool used = std::any_of(effects.begin(), effects.end(), [id](const PlayingEffect& e) { return e.id == id; });
            if (id != 0 && !used) return id;
        }
    }
    void stopEverything() {
        if (backend) {
            for (auto& e : effects) backend->stopEffect(e.id);
            if (musicPlaying) backend->stopMusic();
        }
        effects.clear();
        music.clear();
        musicPlaying = false;
        musicLoop = false;
    }
};

Audio* Audio::getInstance() {
    static Audio* instance = [] {
        auto* a = new Audio();
        // The hook resets the object in place instead of replacing it, which is how the installed
        // backend survives.
        Director::addResetHook([a] { a->resetState(); });
        return a;
    }();
    return instance;
}

Audio::Audio() : s_(new State) {}
Audio::~Audio() = default;

void Audio::playBackgroundMusic(std::string_view fileName, bool loop) {
    // Taken before anything changes: the argument may be a view of `currentMusic()`, whose string
    // is cleared or reassigned below.
    const std::string& file = s_->name(fileName);
    AudioCall c;
    c.op = "playMusic";
    c.file = file;
    c.loop = loop;
    s_->record(c);
    // The old track stops before the new file is checked, so a refused file ends in silence, and
    // asking for the playing file again restarts it.
    if (s_->musicPlaying && s_->backend) s_->backend->stopMusic();
    if (!s_->canPlay(file)) {
        s_->music.clear();
        s_->musicPlaying = false;
        s_->musicLoop = false;
        return;
    }
    s_->music = file;
    s_->musicPlaying = true;
    s_->musicLoop = loop;
    if (s_->backend) s_->backend->playMusic(file, loop);
}

void Audio::stopBackgroundMusic() {
    AudioCall c;
    c.op = "stopMusic";
    s_->record(c);
    // The call is logged even when no music plays, but the backend hears of it only if there is
    // something to stop.
    if (s_->musicPlaying && s_->backend) s_->backend->stopMusic();
    s_->music.clear();
    s_->musicPlaying = false;
    s_->musicLoop = false;
}

void Audio::setBackgroundMusicVolume(float volume) {
    // The negated test catches NaN because every comparison with NaN is false. The log and the
    // backend get the clamped value: 1.7 becomes 1, -0.5 becomes 0.
    if (!(volume >= 0)) volume = 0;  // also NaN
    volume = std::min(volume, 1.0f);
    AudioCall c;
    c.op = "setMusicVolume";
    c.value = volume;
    s_->record(c);
    s_->volume = volume;
    if (s_->backend) s_->backend->setMusicVolume(volume);
}

float Audio::getBackgroundMusicVolume() const { return s_->volume; }
bool Audio::isBackgroundMusicPlaying() const { return s_->musicPlaying; }
const std::string& Audio::currentMusic() const { return s_->music; }
bool Audio::isBackgroundMusicLooping() const { return s_->musicLoop; }

unsigned Audio::playEffect(std::string_view fileName, bool loop, float pitch, float pan, float gain) {
    const std::string& file = s_->name(fileName);
    AudioCall c;
    c.op = "playEffect";
    c.file = file;
    c.loop = loop;
    c.value = gain;
    c.pitch = pitch;
    c.pan = pan;
    unsigned id = 0;
    if (s_->canPlay(file)) {
        id = s_->takeId();
        // The backend can still refuse after `canPlay` agreed. The id then becomes 0, nothing is
        // listed, and the call is logged with id 0.
        if (s_->backend && !s_->backend->playEffect(id, file, loop, pitch, pan, gain)) id = 0;
        if (id) {
            // Trimming comes before the push, so the effect just started is never among those
            // ended.
            s_->endOldRecordedEffects();
            s_->effects.push_back({id, file, loop, false});
        }
    }
    c.id = id;
    s_->record(std::move(c));
    return id;
}

void Audio::stopEffect(unsigned id) {
    AudioCall c;
    c.op = "stopEffect";
    c.id = id;
    s_->record(c);
    auto& fx = s_->effects;
    auto it = std::find_if(fx.begin(), fx.end(), [id](const PlayingEffect& e) { return e.id == id; });
    if (it == fx.end()) return;
    // An unknown or already ended id has returned by now, so the backend is asked to stop listed
    // effects only.
    fx.erase(it);
    if (s_->backend) s_->backend->stopEffect(id);
}

void Audio::stopAllEffects() {
    AudioCall c;
    c.op = "stopAllEffects";
    s_->record(c);
    if (s_->backend)
        for (auto& e : s_->effects) s_->backend->stopEffect(e.id);
    s_->effects.clear();
}

void Audio::pauseAllEffects() {
    AudioCall c;
    c.op = "pauseAllEffects";
    s_->record(c);
    // Marks the effects listed now; one started later is listed as not paused.
    for (auto& e : s_->effects) e.paused = true;
    if (s_->backend) s_->backend->pauseAll();
}

void Audio::resumeAllEffects() {
    AudioCall c;
    c.op = "resumeAllEffects";
    s_->record(c);
    for (auto& e : s_->effects) e.paused = false;
    if (s_->backend) s_->backend->resumeAll();
}

const std::vector<PlayingEffect>& Audio::playingEffects() const { return s_->effects; }

void Audio::effectEnded(unsigned id) {
    auto& fx = s_->effects;
    fx.erase(std::remove_if(fx.begin(), fx.end(), [id](const PlayingEffect& e) { return e.id == id; }),
             fx.end());
}

const std::vector<AudioCall>& Audio::calls() const { return s_->calls; }
void Audio::clearCalls() { s_->calls.clear(); }

void Audio::resetState() {
    s_->stopEverything();
    s_->unplayable.clear();
    s_->calls.clear();
    // Safe for the views only because effects and calls were emptied above.
    if (s_->names.size() > kMaxKeptNames) s_->names.clear();
    s_->volume = 1;
    // Numbering restarts, so the first effect after a reset gets id 1 again.
    s_->nextId = 1;
    if (s_->backend) s_->backend->setMusicVolume(1);
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (s_->backend) {
        for (auto& e : s_->effects) s_->backend->stopEffect(e.id);
        if (s_->musicPlaying) s_->backend->stopMusic();
    }
    // Effects are forgotten while the music fields stay, as the new backend needs them below. With
    // a null backend the music still counts as playing.
    s_->effects.clear();
    s_->backend = std::move(backend);
    if (!s_->backend) return;
    // Volume goes first so that the music does not start at the backend's own level.
    s_->backend->setMusicVolume(s_->volume);
    if (s_->musicPlaying) s_->backend->playMusic(s_->music, s_->musicLoop);
}

void Audio::setUnplayable(std::string_view file, bool unplayable) {
    auto it = s_->unplayable.find(file);
    if (unplayable && it == s_->unplayable.end())
        s_->unplayable.emplace(file);
    else if (!unplayable && it != s_->unplayable.end())
        s_->unplayable.erase(it);
}

}  // namespace engine
