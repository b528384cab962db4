/*
 * Reads emitter settings from a property list into a shared, immutable source, then runs each
 * system's emission and particle motion frame by frame. Each system copies the settings out of its
 * source, so its setters leave other systems from the same file untouched. After entering the
 * scene, update does the work in a fixed order: emit, advance the clock, age and move particles,
 * then perhaps remove the node. Node memory and particle buffers of destroyed systems go into
 * small per-thread stores, which operator new and makeRoom draw on first.
 */
#include "engine/Particle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ActionArena.h"
#include "engine/AssetCache.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace engine {

namespace {
const char* kTag = "particle";
// Caps counts read from a file or given to createWithTotalParticles; setTotalParticles itself only
// raises negatives to 0.
constexpr int kMaxParticles = 100000;
constexpr int kReservedParticles = 1024;  // room made at a system's first particle

// A missing key or a non-finite number gives the fallback, so no NaN or infinity from a file
// reaches the simulation.
float num(const ValueMap& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    float v = it->second.asFloat(fallback);
    return std::isfinite(v) ? v : fallback;
}

// The suffix goes after the channel name: "startColor" with "Variance" reads
// "startColorRedVariance" and so on. Fallback 1 makes missing base colours opaque white; fallback
// 0 makes missing variances harmless.
Color4F color(const ValueMap& d, const std::string& prefix, const std::string& suffix, float fallback) {
    return {num(d, (prefix + "Red" + suffix).c_str(), fallback), num(d, (prefix + "Green" + suffix).c_str(), fallback),
            num(d, (prefix + "Blue" + suffix).c_str(), fallback), num(d, (prefix + "Alpha" + suffix).c_str(), fallback)};
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// What finished systems leave for the next ones: their node memory and particle rooms, a few of
// each, per thread. Emptied by a director reset; never used under the address sanitizer.
constexpr std::size_t kSpareRooms = 4;
constexpr std::size_t kSpareNodes = 8;

// Nodes are raw blocks whose destructors have already run; rooms are empty vectors that still own
// their capacity.
struct Spares {
    std::vector<std::vector<ParticleSystem::Particle>> rooms;
    std::vector<void*> nodes;

    // Reserving up front means that storing a spare within the limits never reallocates, which
    // matters because operator delete is noexcept.
    Spares() {
        rooms.reserve(kSpareRooms);
        nodes.reserve(kSpareNodes);
    }
    // The blocks hold no live objects, so they are only deallocated. Both lists keep their own
    // reserved capacity for later spares.
    void drop() {
        rooms.clear();
        for (void* p : nodes) ::operator delete(p);
        nodes.clear();
    }
};

// Kept for the thread's life (not destroyed at its exit, when systems may still be freed).
Spares& spares() {
    thread_local Spares* kept = nullptr;
    // The static makes the hook register once for the whole process; when it runs, it empties the
    // spares of the thread it runs on.
    static const bool hooked = (Director::addResetHook([] { spares().drop(); }), true);
    (void)hooked;
    if (!kept) kept = new Spares;
    return *kept;
}

using SourcePtr = std::shared_ptr<const ParticleSource>;

// A system's source before it has one of its own: no file, no texture, nothing emitted.
const SourcePtr& emptySource() {
    // Never deleted, so systems destroyed late in shutdown can still refer to it.
    static const SourcePtr* empty = new SourcePtr(std::make_shared<ParticleSource>());
    return *empty;
}

struct FloatField {
    const char* key;
    float ParticleSettings::*field;
};
// The emitter fields read as they stand.
const FloatField kFloatFields[] = {
    {"angle", &ParticleSettings::angle_},
    {"angleVariance", &ParticleSettings::angleVar_},
    {"speed", &ParticleSettings::speed_},
    {"speedVariance", &ParticleSettings::speedVar_},
    {"radialAcceleration", &ParticleSettings::radialAccel_},
    {"radialAccelVariance", &ParticleSettings::radialAccelVar_},
    {"tangentialAcceleration", &ParticleSettings::tangentialAccel_},
    {"tangentialAccelVariance", &ParticleSettings::tangentialAccelVar_},
    {"startParticleSize", &ParticleSettings::startSize_},
    {"startParticleSizeVariance", &ParticleSettings::startSizeVar_},
    {"finishParticleSize", &ParticleSettings::endSize_},
    {"finishParticleSizeVariance", &ParticleSettings::endSizeVar_},
    {"rotationStart", &ParticleSettings::startSpin_},
    {"rotationStartVariance", &ParticleSettings::startSpinVar_},
    {"rotationEnd", &ParticleSettings::endSpin_},
    {"rotationEndVariance", &ParticleSettings::endSpinVar_},
};

// Lifespan and particle count must be read before the emission rate, whose default depends on
// both: 200 particles with a 2 second lifespan give 100 per second. A zero lifespan gives a
// default rate of 0 instead of a division by zero.
SourcePtr readSource(const std::string& file, const ValueMap& d) {
    ParticleSettings s;
    s.maxParticles_ = static_cast<int>(std::clamp(num(d, "maxParticles"), 0.0f, static_cast<float>(kMaxParticles)));
    s.duration_ = num(d, "duration");
    s.life_ = std::max(0.0f, num(d, "particleLifespan"));
    s.lifeVar_ = num(d, "particleLifespanVariance");
    s.emissionRate_ = num(d, "emissionRate", s.life_ > 0 ? static_cast<float>(s.maxParticles_) / s.life_ : 0.0f);
    if (s.emissionRate_ < 0) s.emissionRate_ = 0;
    for (const FloatField& f : kFloatFields) s.*f.field = num(d, f.key);
    s.gravity_ = {num(d, "gravityx"), num(d, "gravityy")};
    s.posVar_ = {num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey")};
    s.startColor_ = color(d, "startColor", "", 1);
    s.startColorVar_ = color(d, "startColor", "Variance", 0);
    s.endColor_ = color(d, "finishColor", "", 1);
    s.endColorVar_ = color(d, "finishColor", "Variance", 0);
    auto tex = d.find("textureFileName");
    return std::make_shared<ParticleSource>(ParticleSource{file, tex == d.end() ? "" : tex->second.asString(), s});
}
}  // namespace

// Maps 0 to -1 and RAND_MAX to 1, so a variance of 5 shifts a value by at most 5 either way.
float ParticleSystem::randomMinus1To1() {
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.0f - 1.0f;
}

ParticleSystem::ParticleSystem() : source_(emptySource()) {}

// Saves the particle buffer before the members are destroyed. Buffers above the reserve bound are
// freed normally, so one huge system does not pin its memory. Clearing keeps the capacity and
// upholds the rule that spare rooms hold no particles.
ParticleSystem::~ParticleSystem() {
    std::size_t room = particles_.capacity();
    if (!kKeepFreedMemory || room == 0 || room > static_cast<std::size_t>(kReservedParticles)) return;
    auto& rooms = spares().rooms;
    if (rooms.size() == kSpareRooms) return;
    particles_.clear();
    rooms.push_back(std::move(particles_));
}

// A derived class inherits this operator with a larger size, so only exact-size requests may use a
// spare block. Spares originate from the global operator new, so either path can be released the
// same way.
void* ParticleSystem::operator new(std::size_t size) {
    if (kKeepFreedMemory && size == sizeof(ParticleSystem)) {
        auto& nodes = spares().nodes;
        if (!nodes.empty()) {
            void* p = nodes.back();
            nodes.pop_back();
            return p;
        }
    }
    return ::operator new(size);
}

// The destructor is virtual, so size is that of the real object and larger derived objects bypass
// the store.
void ParticleSystem::operator delete(void* p, std::size_t size) noexcept {
    if (kKeepFreedMemory && p && size == sizeof(ParticleSystem)) {
        auto& nodes = spares().nodes;
        if (nodes.size() < kSpareNodes) {
            nodes.push_back(p);
            return;
        }
    }
    ::operator delete(p);
}

// Call only while particles_ is empty, since a swap would otherwise hand live particles to the
// spares. A limit of 300 asks for 300 and takes the first spare at least that big; a limit of 5000
// asks for 1024 and the vector grows later if needed. maxParticles_ must not be negative, or the
// cast would yield an enormous size.
void ParticleSystem::makeRoom() {
    std::size_t want = static_cast<std::size_t>(std::min(maxParticles_, kReservedParticles));
    if (particles_.capacity() >= want) return;
    if (kKeepFreedMemory) {
        auto& rooms = spares().rooms;
        auto room = std::find_if(rooms.begin(), rooms.end(), [want](const auto& r) { return r.capacity() >= want; });
        if (room != rooms.end()) {
            particles_.swap(*room);  // particles_ is empty; its own smaller room, if any, stays spare
            if (room->capacity() == 0) rooms.erase(room);
            return;
        }
    }
    particles_.reserve(want);
}

// Starts active and endless, but with emission rate 0, so nothing comes out until the caller sets
// a rate.
ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* p = engine::create<ParticleSystem>();
    p->setTotalParticles(std::min(count, kMaxParticles));
    p->duration_ = -1;
    p->active_ = true;
    return p;
}

// Only successful reads enter the cache, so a failed file is tried again on the next call. The
// failed system still reports its file name and stays inactive, hence finished at once.
ParticleSystem* ParticleSystem::create(std::string_view plistFile) {
    auto* p = engine::create<ParticleSystem>();
    auto& kept = AssetCache<SourcePtr>::shared();
    if (const SourcePtr* source = kept.find(plistFile)) {
        p->setSource(*source);
        return p;
    }
    std::string file(plistFile);
    Value v = plist::readFile(file);
    if (v.getType() != Value::Type::Dictionary) {
        if (!v.isNull()) EERROR(kTag, "particle file %s is not a dictionary", file.c_str());
        EERROR(kTag, "particle file %s could not be read; the system stays empty", file.c_str());
        p->source_ = std::make_shared<ParticleSource>(ParticleSource{file, "", {}});
        return p;  // empty and finished
    }
    SourcePtr source = readSource(file, v.asValueMap());
    // Cache first: the move below leaves the local pointer empty.
    kept.put(plistFile, source);
    p->setSource(std::move(source));
    return p;
}

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dict, const std::string& name) {
    auto* p = engine::create<ParticleSystem>();
    p->setSource(readSource(name, dict));
    return p;
}

// Keeps the current file name but builds a separate source, leaving any cached one unchanged.
bool ParticleSystem::initWithDictionary(const ValueMap& d) {
    setSource(readSource(source_->file, d));
    return true;
}

// Settings must be copied and old particles cleared before makeRoom, which reads maxParticles_ and
// needs an empty vector. Even a system of duration 0 becomes active here; its first update stops
// it.
void ParticleSystem::setSource(std::shared_ptr<const ParticleSource> source) {
    source_ = std::move(source);
    static_cast<ParticleSettings&>(*this) = source_->settings;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    // Room for the whole system (up to a bound) with the system, not at its first particle.
    if (duration_ != 0 && emissionRate_ > 0) makeRoom();
    active_ = true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Keeps the current settings, including changes made by setters, and the particle buffer. It does
// not schedule updates: after an auto-remove, entering a scene again does that.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Draws start and end values, then stores per-second changes so update only needs to add them.
// Size 10 to 30 over 2 seconds gives a change of 10 per second. The order of draws determines what
// a given rand() seed produces.
void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    p.startPos = {0, 0};
    p.pos = {posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1()};
    Color4F s{clamp01(startColor_.r + startColorVar_.r * randomMinus1To1()),
              clamp01(startColor_.g + startColorVar_.g * randomMinus1To1()),
              clamp01(startColor_.b + startColorVar_.b * randomMinus1To1()),
              clamp01(startColor_.a + startColorVar_.a * randomMinus1To1())};
    Color4F e{clamp01(endColor_.r + endColorVar_.r * randomMinus1To1()),
              clamp01(endColor_.g + endColorVar_.g * randomMinus1To1()),
              clamp01(endColor_.b + endColorVar_.b * randomMinus1To1()),
              clamp01(endColor_.a + endColorVar_.a * randomMinus1To1())};
    p.color = s;
    // Avoids dividing by zero; a particle with no lifetime is dropped in the ageing loop of the
    // same update.
    float ttl = p.timeToLive > 0 ? p.timeToLive : 1;
    p.deltaColor = {(e.r - s.r) / ttl, (e.g - s.g) / ttl, (e.b - s.b) / ttl, (e.a - s.a) / ttl};
    float startSize = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    p.size = startSize;
    // Exactly -1 means keep the start size; other negative results are raised to 0. This case also
    // skips one random draw.
    if (endSize_ == -1) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - startSize) / ttl;
    }
    float startA = startSpin_ + startSpinVar_ * randomMinus1To1();
    float endA = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rotation = startA;
    p.deltaRotation = (endA - startA) / ttl;
    float a = degreesToRadians(angle_ + angleVar_ * randomMinus1To1());
    // Variance can make the speed negative, which sends the particle the opposite way.
    float speed = speed_ + speedVar_ * randomMinus1To1();
    p.dir = {std::cos(a) * speed, std::sin(a) * speed};
    p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
    // Room for the whole system at its first particle (up to a bound), not grown step by step.
    if (particles_.capacity() == 0) makeRoom();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // A negative duration never ends. The tolerance absorbs rounding in summed frame times: with
    // duration 1, an elapsed 0.999995 counts as reached.
    auto durationReached = [this] { return duration_ >= 0 && elapsed_ + 1e-5f >= duration_; };
    // Checked before emitting, so duration 0 releases nothing even on the first frame.
    if (active_ && durationReached()) stopSystem();
    if (active_ && emissionRate_ > 0) {
        // Despite its name, this is seconds per particle. At 50 per second it is 0.02, so a 0.05
        // second frame emits two and carries 0.01 over.
        float rate = 1.0f / emissionRate_;
        if (static_cast<int>(particles_.size()) < maxParticles_) emitCounter_ += dt;
        while (static_cast<int>(particles_.size()) < maxParticles_ && emitCounter_ >= rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        // A full system banks at most one particle's worth of time, so it does not release a burst
        // when places free up.
        if (static_cast<int>(particles_.size()) >= maxParticles_) emitCounter_ = std::min(emitCounter_, rate);
    }
    if (active_) {
        // The clock advances after emission, so the frame that crosses the duration still emits
        // for its whole dt.
        elapsed_ += dt;
        if (durationReached()) stopSystem();
    }

    // Particles born this frame are aged by the full dt too.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            Vec2 radial;
            // Unit direction away from the emitter's origin. Exactly at the origin it stays zero,
            // avoiding a division by zero, and only gravity acts.
            if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
            // The radial direction turned 90 degrees counterclockwise: (1, 0) becomes (0, 1).
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = gravity_ + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity changes first and the move uses the new velocity; swapping the two lines
            // would alter every path.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
            p.color.r += p.deltaColor.r * dt;
            p.color.g += p.deltaColor.g * dt;
            p.color.b += p.deltaColor.b * dt;
            p.color.a += p.deltaColor.a * dt;
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;
            ++i;
        } else {
            // The last particle fills the gap and i stays put, so the moved one is still processed
            // this frame. Removal is cheap but does not preserve particle order.
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
    // Tested after ageing, so the node leaves in the same frame its last particle dies. A system
    // without a parent is left alone.
    if (isFinished() && autoRemove_ && getParent()) {
        unscheduleUpdate();
        removeFromParent();  // may free this node; nothing below touches it
    }
}

}  // namespace engine
