// Particle systems read from property-list files (gravity mode).
//
// Emitter fields read from the file (missing ones are 0): "duration" (-1: forever),
// "maxParticles", "emissionRate" (default maxParticles / particleLifespan),
// "particleLifespan"(+"Variance"), "angle"(+"Variance"), "speed"(+"Variance"), "gravityx",
// "gravityy", "sourcePositionVariancex"/"y", "startParticleSize"(+"Variance"),
// "finishParticleSize"(+"Variance"; -1: keep the start size), "startColorRed"/"Green"/"Blue"/
// "Alpha" and their "Variance" forms, the same for "finishColor", "rotationStart"/"End"
// (+"Variance"), "radialAcceleration", "tangentialAcceleration" (+"Variance"),
// "textureFileName".
//
// Each frame (per-frame update while running): while the system is active and not full it
// emits at its rate; the emission stops for good once the elapsed time reaches the duration
// (so duration 0 emits nothing). Living particles age, move and change; dead ones go. A
// system that stopped and has no particles left is finished, and removes itself from its
// parent when auto-remove is on. Random draws use rand().
//
// A missing or malformed file logs an error and gives a valid, empty, finished system.
//
// A burst makes a system and drops it a moment later: the memory of finished systems and their
// particle rooms is kept (a few of each, per thread, until `Director::reset()`) for the next ones.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Node.h"
#include "engine/Value.h"

namespace engine {

// The emitter fields of a particle system.
struct ParticleSettings {
    float duration_ = 0;
    int maxParticles_ = 0;
    float emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_, posVar_;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
};

// A particle file (or dictionary) as read: its name, its texture and its emitter fields. Systems
// made from one file share it; a file is read once (engine/AssetCache.h).
struct ParticleSource {
    std::string file;
    std::string textureFile;
    ParticleSettings settings;
};

class ParticleSystem : public Node, private ParticleSettings {
public:
    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };

    ParticleSystem();
    ~ParticleSystem() override;
    static ParticleSystem* create(std::string_view plistFile);
    static ParticleSystem* createWithDictionary(const ValueMap& dict, const std::string& name = "");
    static ParticleSystem* createWithTotalParticles(int count);
    const char* kindName() const override { return "particle"; }

    bool initWithDictionary(const ValueMap& dict);
    const std::string& getFileName() const { return source_->file; }
    const std::string& getTextureFile() const { return source_->textureFile; }

    void onEnter() override;
    void update(float dt) override;

    // Stops emitting; particles already out live on.
    void stopSystem();
    // Starts again from the beginning (elapsed 0, no particles).
    void resetSystem();
    bool isActive() const { return active_; }
    // Not emitting any more and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    float getElapsed() const { return elapsed_; }

    // Emitter fields.
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    int getTotalParticles() const { return maxParticles_; }
    void setTotalParticles(int n) { maxParticles_ = n < 0 ? 0 : n; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float r) { emissionRate_ = r < 0 ? 0 : r; }
    float getLife() const { return life_; }
    void setLife(float l) { life_ = l; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getAngle() const { return angle_; }
    void setAngle(float a) { angle_ = a; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float v) { angleVar_ = v; }
    float getSpeed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getPosVar() const { return posVar_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    float getStartSize() const { return startSize_; }
    void setStartSize(float s) { startSize_ = s; }
    float getStartSizeVar() const { return startSizeVar_; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float s) { endSize_ = s; }
    float getEndSizeVar() const { return endSizeVar_; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }

    // A value in [-1, 1] from rand().
    static float randomMinus1To1();

    // The node's memory comes from the spares of finished systems when there is one.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

private:
    void addParticle();
    // Room for the whole system (up to a bound), a spare room when one is big enough.
    void makeRoom();

    void setSource(std::shared_ptr<const ParticleSource> source);

    std::shared_ptr<const ParticleSource> source_;  // never null
    std::vector<Particle> particles_;
    bool active_ = false;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

};

}  // namespace engine
