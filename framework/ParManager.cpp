/*
 * Places particle effects for the game's events and plays the sounds that go with them. Most
 * effects go through placeAt onto EffectLayer at a window position worked out once, so they stay
 * where they started if the node moves later. addNodeParticle and addHuanRaoParticle attach the
 * system to the node instead, so it moves along. Hints that must be taken away again are found by
 * name, or by name and tag, among the children of EffectLayer.
 */
#include "framework/ParManager.h"

#include <cstdlib>
#include <string_view>

#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/EffectLayer.h"
#include "framework/ScreenScale.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {

// A node's position is given in its parent's space, so the parent does the conversion; a node
// without a parent is taken to be in window coordinates already.
Vec2 worldOf(Node* node, const Vec2& local) {
    Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(local) : local;
}


void sound(const char* file) { SoundManager::getInstance()->playEffect(file); }

// A system on EffectLayer at a window point with an explicit scale.
ParticleSystem* placeAt(std::string_view file, const Vec2& point, float scale) {
    ParticleSystem* p = ParticleSystem::create(file);
    p->setPosition(point);
    p->setScale(scale);
    EffectLayer::getInstance()->addChild(p, 0);
    return p;
}

}  // namespace

ParManager* ParManager::getInstance() {
    static ParManager* instance = new ParManager();
    return instance;
}

ParticleSystem* ParManager::addParticle(const char* file, const Vec2& point) {
    return placeAt(file ? file : "", point, ScreenScale::fitScale());
}

ParticleSystem* ParManager::addParticle(const char* file, Node* node) {
    if (!node) return nullptr;
    return addParticle(file, node->getWorldPosition());
}

// fx and fy are fractions of the node's box: 0.5 and 0.5 on a 200 x 100 node give (100, 50). As a
// child, the system also takes on the node's own scale, so no fit scale is set.
ParticleSystem* ParManager::addNodeParticle(const std::string& file, Node* node, float fx, float fy) {
    if (!node) return nullptr;
    ParticleSystem* p = ParticleSystem::create(file);
    const Size& s = node->getContentSize();
    p->setPosition(fx * s.width, fy * s.height);
    node->addChild(p, 0);
    return p;
}

void ParManager::addChuXianParticle(Node* node) {
    if (!node) return;
    addParticle("particle/chuxian/xiaoxing.plist", node);
    sound("chuxian.mp3");
}

void ParManager::addWanChengXiaoParticle(Node* node, bool withSound) {
    if (!node) return;
    // Results 0 and 1 both pick the second file, so it comes up about twice as often as the third.
    int r = std::rand() % 3;
    addParticle(r == 2 ? "wancheng/xiaoxiangmu3_texture.plist" : "wancheng/xiaoxiangmu2_texture.plist", node);
    if (withSound) sound("xiaochenggong.mp3");
}

void ParManager::addWanChengParticle(Node* node, bool withSound) { addWanChengXiaoParticle(node, withSound); }

void ParManager::addTongGuanPar(bool withSound) {
    Size win = Director::getInstance()->getWinSize();
    addParticle("wancheng/dachenggong3_texture.plist", Vec2(win.width / 2, 0));
    addParticle("wancheng/jieshu_texture.plist", Vec2(win.width / 2, win.height / 2));
    if (withSound) sound("zhizuowancheng.mp3");
}

void ParManager::addTongGuanPar(float, bool withSound) { addTongGuanPar(withSound); }

void ParManager::addHuanZhuangParticle(Node* node, bool burst) {
    if (!node) return;
    if (!burst) {
        addParticle("wancheng/xiaoxiangmu_texture.plist", node);
        sound("huanzhuang.mp3");
        return;
    }
    // One number is drawn for both parts, so they belong to the same set: 2 gives "particle_hz2_1"
    // and "particle_hz2_2".
    int n = std::rand() % 3 + 1;
    for (int part = 1; part <= 2; ++part) {
        std::string file = "huanzhuang/particle_hz" + std::to_string(n) + "_" + std::to_string(part) + ".plist";
        ParticleSystem* p = addParticle(file.c_str(), node);
        // Multiplies the fit scale that addParticle has already set; setting 1.3 outright would
        // lose the adjustment to the screen.
        p->setScale(p->getScale() * 1.3f);
    }
    sound("huanyifu.mp3");
}

void ParManager::addHuanZhuangParticle2(Node* node, bool flying) {
    if (!node) return;
    auto file = [] { return "particle/huanzhuang/particle_huanzhuang" + std::to_string(std::rand() % 3 + 1) + ".plist"; };
    const Size& s = node->getContentSize();
    // Node-space point of a fraction of the node's box, in window coordinates.
    auto at = [&](float fx, float fy) { return node->convertToWorldSpace(Vec2(fx * s.width, fy * s.height)); };
    if (!flying) {
        placeAt(file(), node->getWorldPosition(), 1);
    } else {
        // Path points in sevenths of the node's box, climbing from 1/7 to 6/7 of its height while
        // swinging from side to side.
        static const float kA[6][2] = {{6, 1}, {1, 2}, {5, 3}, {2, 4}, {5, 5}, {2, 6}};
        for (int side = 0; side < 2; ++side) {
            ParticleSystem* p = placeAt(file(), side == 0 ? at(0, 0) : at(1, 0), 1);
            std::vector<Vec2> path;
            for (const auto& k : kA) {
                // The second system flies the mirror image: the first point, 6, gives x = 6/7 on
                // the left system's path and 1/7 on the right one's.
                float fx = side == 0 ? k[0] / 7 : (7 - k[0]) / 7;
                path.push_back(at(fx, k[1] / 7));
            }
            // The spline runs through the points in 2 s. They were converted to window coordinates
            // beforehand, so the flight does not follow a moving node.
            p->runAction(CardinalSplineTo::create(2, path, 0));
        }
    }
    sound("huanzhuang.mp3");
}

void ParManager::addHuanRaoParticle(Node* node) {
    if (!node) return;
    ParticleSystem* p = ParticleSystem::create("particle/huanrao/particle_huanrao.plist");
    p->setName("huanrao_par");
    p->setPosition(0, 0);
    node->addChild(p);
    // The system circles the node's box anticlockwise, one side a second and 4 s a round, ending
    // at (0, 0), where the next round starts.
    float w = node->getContentSize().width, h = node->getContentSize().height;
    p->runAction(RepeatForever::create(Sequence::create({MoveTo::create(1, {w, 0}), MoveTo::create(1, {w, h}),
                                                         MoveTo::create(1, {0, h}), MoveTo::create(1, {0, 0})})));
}

void ParManager::addErHuanPar(Node* node) {
    if (!node) return;
    std::string file = "particle/wancheng/particle_xiaoxm" + std::to_string(std::rand() % 3 + 1) + ".plist";
    // The offsets are added in the parent's space, before the conversion. A node 200 wide gets one
    // system 90 units to each side of its position, both from the same randomly chosen file.
    Vec2 p = node->getPosition();
    float w = node->getContentSize().width;
    placeAt(file, worldOf(node, p + Vec2(-0.45f * w, 0)), 0.8f);
    placeAt(file, worldOf(node, p + Vec2(0.45f * w, 0)), 0.8f);
    sound("huanzhuang.mp3");
}

void ParManager::addYanJingPar(Node* node) {
    if (!node) return;
    Vec2 p = node->getPosition();
    float w = node->getContentSize().width, h = node->getContentSize().height;
    // For a 200 x 100 node the two systems sit 50 units left and right of its position and 11
    // below it.
    placeAt("wancheng/xiaoxiangmu_texture.plist", worldOf(node, p + Vec2(-0.25f * w, -0.11f * h)), 1);
    placeAt("wancheng/xiaoxiangmu_texture.plist", worldOf(node, p + Vec2(0.25f * w, -0.11f * h)), 1);
    sound("huanzhuang.mp3");
}

void ParManager::addXiangLianPar(Node* node, float k) {
    if (!node) return;
    placeAt("particle/huazhuang/particle_xl.plist", node->getWorldPosition(), ScreenScale::fitScale() * k);
    sound("huanzhuang.mp3");
}

void ParManager::addEffTiShi(Node* node, float k) {
    if (!node) return;
    // Name and tag together identify a node's hint, so asking twice for the same node adds no
    // second one. Nodes that share both also share one hint.
    for (Node* c : EffectLayer::getInstance()->getChildren())
        if (c->getName() == node->getName() && c->getTag() == node->getTag()) return;
    ParticleSystem* p = placeAt("particle/particle_q.plist", node->getWorldPosition(), ScreenScale::fitScale() * k);
    p->setName(node->getName());
    p->setTag(node->getTag());
}

// The node must still have the name and tag it had when the hint was added, or the hint is not
// found.
void ParManager::removeEffTiShi(Node* node) {
    if (!node) return;
    EffectLayer* layer = EffectLayer::getInstance();
    const auto& kids = layer->getChildren();
    // Runs backwards because each removal shifts the children behind it in this live list; going
    // forwards would skip the one that moves up. The size is tested again in case a removal
    // shortens the list by more than one.
    for (std::size_t i = kids.size(); i-- > 0;)
        if (i < kids.size() && kids[i]->getName() == node->getName() && kids[i]->getTag() == node->getTag())
            kids[i]->removeFromParent();
}

void ParManager::addGuideTiShi(Node* node, float k) {
    if (!node) return;
    // Removing the previous guide hint first means that a new one replaces it, whichever node it
    // was for.
    EffectLayer::getInstance()->removeChildByName("particle_guide", true);
    ParticleSystem* p = placeAt("particle/particle_guide.plist", node->getWorldPosition(), ScreenScale::fitScale() * k);
    p->setName("particle_guide");
}

// The node is ignored, because the guide hint is found by its fixed name alone.
void ParManager::removeGuideTiShi(Node*) { EffectLayer::getInstance()->removeChildByName("particle_guide", true); }
