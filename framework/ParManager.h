// Places the game's particle effects on EffectLayer (window coordinates, z 0) or under a node,
// usually with a sound. Systems are never removed here: they stay, finished, until the next scene
// change empties EffectLayer. Only the hint marker, the guide sparkle and the circling particle
// are found again later, by name (and tag). Random picks use rand(). A null node is ignored.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Particle.h"

class ParManager {
public:
    static ParManager* getInstance();

    // At a window point / at the node's world position, scaled by the fit scale of 1210 x 680.
    engine::ParticleSystem* addParticle(const char* file, const engine::Vec2& point);
    engine::ParticleSystem* addParticle(const char* file, engine::Node* node);
    // A child of the node at (fx, fy) of its content size, scale 1.
    engine::ParticleSystem* addNodeParticle(const std::string& file, engine::Node* node, float fx, float fy);

    void addChuXianParticle(engine::Node* node);
    void addWanChengXiaoParticle(engine::Node* node, bool sound);
    void addWanChengParticle(engine::Node* node, bool sound);
    void addTongGuanPar(bool sound);
    // The form some stages call; the number has no effect.
    void addTongGuanPar(float unused, bool sound);
    void addHuanZhuangParticle(engine::Node* node, bool burst);
    void addHuanZhuangParticle2(engine::Node* node, bool flying);
    void addHuanRaoParticle(engine::Node* node);
    void addErHuanPar(engine::Node* node);
    void addYanJingPar(engine::Node* node);
    void addXiangLianPar(engine::Node* node, float k);
    // The hint marker carries the node's name and tag; at most one per name-and-tag pair.
    void addEffTiShi(engine::Node* node, float k);
    void removeEffTiShi(engine::Node* node);
    // The guide sparkle "particle_guide"; at most one at a time.
    void addGuideTiShi(engine::Node* node, float k);
    void removeGuideTiShi(engine::Node* node);
    void addBgParticle(int) {}

private:
    ParManager() = default;
};
