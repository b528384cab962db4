/*
 * Carries snapshots and dress-up choices between DataManager and the named nodes of the layout.
 * capture draws a node into a render texture, parks it in the view and records it in a slot; the
 * show methods later take it from the slot and fit it into a frame, so they have an effect once
 * the slot is filled. The dress-up methods turn a stored number into a file name with art and put
 * it on a piece found by at. Where a group of figures is supported it is dressed first, and the
 * single figure "ren" is the fallback. at, setArt and show accept null, so lookups can be chained
 * without tests.
 */
#include "spare/SaveFaceView.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "framework/ParManager.h"
#include "framework/ScreenManager.h"
#include "spare/func.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

DataManager* dm() { return DataManager::getInstance(); }
ParManager* par() { return ParManager::getInstance(); }

// ---- snapshot slots ----

struct Slot {
    // A slot is a getter and setter pair; the texture itself stays in DataManager. This lets
    // capture and emptySlot work on whichever slot they are given.
    DataManager::TextureHandle (DataManager::*get)() const;
    void (DataManager::*set)(DataManager::TextureHandle);
};
const Slot kSlotBY{&DataManager::getSaveFaceBYGOOLAB, &DataManager::setSaveFaceBYGOOLAB};
const Slot kSlotYD{&DataManager::getSaveFaceYDGOOLAB, &DataManager::setSaveFaceYDGOOLAB};
const Slot kSlotMM{&DataManager::getSaveFaceMMGOOLAB, &DataManager::setSaveFaceMMGOOLAB};

RenderTexture* texture(const Slot& s) { return (dm()->*s.get)(); }

// Drops the slot's reference and empties it.
void emptySlot(const Slot& s) {
    // The slot is cleared before the release, so DataManager is not left pointing at a texture
    // that the release may free. The release pays back the retain in capture; other code that
    // fills a slot must retain its texture too.
    if (RenderTexture* t = texture(s)) {
        (dm()->*s.set)(nullptr);
        t->release();
    }
}

void detach(Node* n) {
    // The parent's reference ends here, so the caller must rely on another one, as the slot's does
    // for snapshots. Passing false keeps the node's actions.
    if (n->getParent()) n->removeFromParentAndCleanup(false);
}

// ---- nodes ----

Node* at(Node* root, std::initializer_list<const char*> path) {
    // Once a name is not found, root stays null for the rest of the path, so a gap at any depth
    // gives null.
    for (const char* name : path) root = root ? root->getChildByName(name) : nullptr;
    return root;
}

void show(Node* n, bool on) {
    if (n) n->setVisible(on);
}

// Sets the picture of a sprite piece; other nodes are left alone. Returns the piece.
Node* setArt(Node* piece, const std::string& file) {
    // The cast of a null piece gives null, so a missing piece comes back as null.
    if (auto* s = dynamic_cast<Sprite*>(piece)) s->setTexture(file);
    return piece;
}

// The number is not padded: "rp_5/rp_ma/rp_liuhai" with 3 gives "rp_5/rp_ma/rp_liuhai3.png".
std::string art(const std::string& prefix, int n) { return prefix + std::to_string(n) + ".png"; }

// The folder word of a figure of the group: the name "0" stands for "nv".
std::string folderOf(const Node* figure) { return figure->getName() == "0" ? "nv" : figure->getName(); }

// The node centred in a frame and scaled to its size (per axis) against `content`.
void fitInto(Node* n, Node* frame, const Size& content) {
    // The axes are scaled separately, so proportions may change: content 400 by 800 in a frame 200
    // by 200 gets 0.5 and 0.25. A zero width or height leaves that axis as it was instead of
    // dividing by zero.
    const Size& f = frame->getContentSize();
    n->setPosition(f.width * 0.5f, f.height * 0.5f);
    if (content.width > 0) n->setScaleX(f.width / content.width);
    if (content.height > 0) n->setScaleY(f.height / content.height);
}

// Shows a texture in a frame: the frame's children go, the texture is fitted into it.
void showIn(RenderTexture* t, Node* frame) {
    if (!frame) return;
    // The texture must already be detached. It may have been shown in this same frame before, and
    // clearing the frame would then remove it with the other children.
    frame->removeAllChildren();
    frame->addChild(t);
    fitInto(t, frame, t->getContentSize());
}

}  // namespace

// ---- snapshots ----

namespace {

void capture(SaveFaceView* view, const Slot& slot, std::initializer_list<const char*> path) {
    Node* source = at(view->getUINode(), path);
    // A texture already shown in a frame stays there, since the frame holds its own reference. One
    // waiting in the view is removed before the slot lets go, so the slot's reference keeps it
    // valid during the removal.
    if (RenderTexture* old = texture(slot)) {
        // A superseded texture still waiting in the view has no use any more.
        if (old->getParent() == view) old->removeFromParent();
        emptySlot(slot);
    }
    // Tested after the slot was emptied: when the node is missing, the slot ends up empty rather
    // than keeping an outdated picture.
    if (!source) return;
    Size win = Director::getInstance()->getWinSize();
    RenderTexture* t = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    (dm()->*slot.set)(t);
    // This is the slot's own reference. It keeps the texture alive while it changes parents and
    // after this view is gone, until emptySlot releases it.
    t->retain();
    t->begin();
    t->visitNode(source);
    t->end();
    // A position is relative to the parent, so the parent converts it. World (320, 480) in a
    // window of 640 by 960 gives the anchor (0.5, 0.5); placing the sprite then places the
    // captured node's own position, not the window's middle.
    Vec2 world = source->getParent() ? source->getParent()->convertToWorldSpace(source->getPosition()) : source->getPosition();
    t->getSprite()->setAnchorPoint({world.x / win.width, world.y / win.height});
    const Size& s = source->getContentSize();
    // The size recorded is that of the node on screen, not of the window-sized texture: 200 by 100
    // at screen scale 1.5 gives 300 by 150. fitInto divides by it, so the node fills the frame and
    // not the whole window picture.
    t->setContentSize({s.width * ScreenManager::getScreenNodeScaleX(source), s.height * ScreenManager::getScreenNodeScaleY(source)});
    view->addChild(t);
    t->setPosition(-win.width, -win.height);
}

}  // namespace

void SaveFaceView::onSaveFaceBYGOOLAB() { capture(this, kSlotBY, {"di", "maan"}); }
void SaveFaceView::onSaveFaceYDGOOLAB() { capture(this, kSlotYD, {"ren", "face"}); }
// Fills the same slot as onSaveFaceYDGOOLAB, so the later of the two captures replaces the earlier
// one.
void SaveFaceView::onSaveFaceMoreGOOLAB() { capture(this, kSlotYD, {"ren", "face"}); }
// After this addSaveFaceMMGOOLAB does nothing until the slot is filled again.
void SaveFaceView::onSaveFaceMMGOOLAB() { emptySlot(kSlotMM); }

void SaveFaceView::addSaveFaceBYGOOLAB() {
    RenderTexture* t = texture(kSlotBY);
    if (!t) return;
    // The snapshot itself is moved, not copied, and the slot stays filled, so showing it again is
    // possible.
    detach(t);
    showIn(t, at(getUINode(), {"ren", "maan"}));
}

void SaveFaceView::addSaveFaceYDGOOLAB() {
    if (Node* group = at(getUINode(), {"nv_duo"})) {
        // One texture cannot be in several faces: each pass takes it out of the face before, which
        // was cleared when the texture went in and so stays empty. addSaveFaceMoreGOOLAB makes
        // copies instead.
        for (Node* figure : group->getChildren()) {
            RenderTexture* t = texture(kSlotYD);
            if (!t) continue;
            detach(t);
            showIn(t, figure->getChildByName("face"));
        }
        return;
    }
    if (RenderTexture* t = texture(kSlotYD)) {
        detach(t);
        showIn(t, at(getUINode(), {"ren", "face"}));
    }
}

void SaveFaceView::addSaveFaceMoreGOOLAB() {
    RenderTexture* t = texture(kSlotYD);
    if (!t) return;
    Node* group = at(getUINode(), {"nv_duo"});
    if (!group) {
        detach(t);
        showIn(t, at(getUINode(), {"ren", "face"}));
        return;
    }
    // In the group the snapshot stays where it is; the copies share its texture, so nothing is
    // drawn again.
    Sprite* picture = t->getSprite();
    for (Node* figure : group->getChildren()) {
        Node* face = figure->getChildByName("face");
        if (!face) continue;
        // A copy of the picture, the same way up as the snapshot's own sprite.
        Sprite* copy = Sprite::createWithTexture(picture->getTexture());
        copy->setFlippedY(picture->isFlippedY());
        // The anchor carries the place of the captured node. With a centred anchor the face would
        // sit off the middle of its frame unless it was captured in the middle of the window.
        copy->setAnchorPoint(picture->getAnchorPoint());
        copy->setVisible(t->isVisible());
        copy->setOpacity(t->getOpacity());
        face->removeAllChildren();
        face->addChild(copy);
        copy->setName("save_face");
        // Fitted against the snapshot's recorded size, not the copy's own. For a face frame 200
        // wide, a node recorded at 300 gives 0.667, while a 640 wide window picture would give
        // 0.3125 and a face too small.
        fitInto(copy, face, t->getContentSize());
    }
}

void SaveFaceView::addSaveFaceMMGOOLAB() {
    RenderTexture* t = texture(kSlotMM);
    if (!t) return;
    detach(t);
    showIn(t, at(getUINode(), {"ren", "mm_face"}));
}

// ---- dress-up ----

namespace {

int chosenCharacter() { return dm()->getSelectRenGOOLAB(); }

// The figures of the group "nv_duo"; empty without a group.
std::vector<Node*> figures(Node* ui) {
    // Returned by value, so callers loop over their own list of pointers; the nodes are not
    // retained by it.
    Node* group = at(ui, {"nv_duo"});
    return group ? group->getChildren() : std::vector<Node*>{};
}

// The make-up art folder of the chosen character: "ikl_nv_huazhuang/nv" + R + "/".
std::string makeUpFolder() { return "ikl_nv_huazhuang/nv" + std::to_string(chosenCharacter()) + "/"; }

// The same art on the named piece of every figure of the group, with the group's effect; false
// when there is no group.
bool dressFigures(Node* ui, const char* piece, const std::string& file, bool effect) {
    auto group = figures(ui);
    for (Node* f : group) {
        Node* p = setArt(f->getChildByName(piece), file);
        if (effect) par()->addXiangLianPar(p, 1.5f);
    }
    // Tells whether the group has figures, not whether a piece was found. Callers return on true,
    // so the single figure is dressed when the group is missing or empty.
    return !group.empty();
}

// The endless flap of a wing, replacing an earlier one.
void flap(Node* wing) {
    // Without this stop a second call would leave two endless scalings working against each other
    // on the same wing. The tag singles out the flap, so other actions on the wing go on. One beat
    // narrows the wing to half its width and back in 2 s.
    wing->stopActionByTag(SaveFaceView::kWingFlapTag);
    Action* a = RepeatForever::create(Sequence::create({ScaleTo::create(1, 0.5f, 1), ScaleTo::create(1, 1, 1)}));
    a->setTag(SaveFaceView::kWingFlapTag);
    wing->runAction(a);
}

void addWingParticles(Node* wing) {
    for (const char* file : {"Velloridge/particle_cb1.plist", "Velloridge/particle_cb2.plist", "Velloridge/particle_cb3.plist"})
        par()->addNodeParticle(file, wing, 0.5f, 0.5f);
}

}  // namespace

void SaveFaceView::addHuaZhuangTouFaGOOLAB(bool effect) {
    // 0 stands for the default hair: the chosen fringe and back hair are hidden and the two
    // "toufa_moren" pieces shown. Any other number swaps this round, so the two sets are not seen
    // together.
    int n = dm()->getZhuangBanTouFaGOOLAB();
    Node* ren = at(getUINode(), {"ren"});
    Node* fringe = setArt(at(ren, {"toufa"}), art("rp_5/rp_ma/rp_liuhai", n));
    show(fringe, n != 0);
    show(at(ren, {"toufa_moren1"}), n == 0);
    show(at(ren, {"toufa_moren2"}), n == 0);
    show(setArt(at(ren, {"toufahou"}), art("rp_5/rp_ma/rp_toufa", n)), n != 0);
    if (effect) par()->addXiangLianPar(fringe, 1.5f);
}

void SaveFaceView::addHuaZhuangErHuanGOOLAB(bool effect) {
    // Character 2 with choice 4 gives "rfv_5/st/mingxing/rfv_erhuan4.png". The number is the one
    // addZhuangBanErHuanGOOLAB reads, so both methods show the same choice with different art.
    std::string folder = chosenCharacter() == 1 ? "rfv_5/st/gongzhu/" : "rfv_5/st/mingxing/";
    Node* piece = setArt(at(getUINode(), {"ren", "erhuan"}), art(folder + "rfv_erhuan", dm()->getZhuangBanErHuanGOOLAB()));
    if (effect) par()->addErHuanPar(piece);
}

void SaveFaceView::addHuaZhuangXiangLianGOOLAB(bool effect) {
    std::string folder = chosenCharacter() == 1 ? "rfv_5/st/gongzhu/" : "rfv_5/st/mingxing/";
    Node* piece =
        setArt(at(getUINode(), {"ren", "xianglian"}), art(folder + "rfv_xianglian", dm()->getZhuangBanXiangLianGOOLAB()));
    if (effect) par()->addXiangLianPar(piece, 1);
}

void SaveFaceView::addHuaZhuangTongKongGOOLAB(bool effect) {
    // This piece sits in the "face" directly under "ren", the node that the snapshots capture; the
    // make-up methods below go through "cs_node" and "nv" to another "face".
    Node* piece = setArt(at(getUINode(), {"ren", "face", "tongkong"}),
                         art("rp_5/rp_huazhuang/rp_tongkong", dm()->getHuaZhuangTongKongGOOLAB()));
    if (effect) par()->addWanChengXiaoParticle(piece, true);
}

void SaveFaceView::addHuaZhuangSaiHongGOOLAB(bool effect) {
    // Character 2 with choice 5 gives "ikl_nv_huazhuang/nv2/ikl_saihong5.png".
    Node* piece = setArt(at(getUINode(), {"ren", "cs_node", "nv", "face", "saihong"}),
                         art(makeUpFolder() + "ikl_saihong", dm()->getHuaZhuangSaiHongGOOLAB()));
    if (effect) par()->addYanJingPar(piece);
}

void SaveFaceView::addHuaZhuangYanYingGOOLAB(bool effect) {
    Node* piece = setArt(at(getUINode(), {"ren", "cs_node", "nv", "face", "yanying"}),
                         art(makeUpFolder() + "ikl_yanying", dm()->getHuaZhuangYanYingGOOLAB()));
    if (effect) par()->addYanJingPar(piece);
}

void SaveFaceView::addHuaZhuangJieMaoGOOLAB(bool effect) {
    int n = dm()->getHuaZhuangJieMaoGOOLAB();
    // Choice 0 has a file of its own, "ikl_jiemaomr.png", in the same folder, so the piece gets
    // default art and is not hidden.
    std::string file = n != 0 ? art(makeUpFolder() + "ikl_jiemao", n) : makeUpFolder() + "ikl_jiemaomr.png";
    Node* piece = setArt(at(getUINode(), {"ren", "cs_node", "nv", "face", "jiemao"}), file);
    if (effect) par()->addYanJingPar(piece);
}

void SaveFaceView::addHuaZhuangKouHongGOOLAB(bool effect) {
    // The file name changes from character 3 on: with choice 2, character 3 gets
    // "ikl_nv_huazhuang/nv3/ikl_zuiba2.png" and character 1
    // "ikl_nv_huazhuang/nv1/ikl_kouhong2.png".
    std::string kind = chosenCharacter() >= 3 ? "ikl_zuiba" : "ikl_kouhong";
    Node* piece = setArt(at(getUINode(), {"ren", "cs_node", "nv", "face", "kouhong"}),
                         art(makeUpFolder() + kind, dm()->getHuaZhuangKouHongGOOLAB()));
    if (effect) par()->addHuanZhuangParticle(piece, false);
}

// Both forms read the same number and dress the same pieces, so a change to the hair rule applies
// to both.
void SaveFaceView::addZhuangBanTouFaGOOLAB(bool effect) { addHuaZhuangTouFaGOOLAB(effect); }

void SaveFaceView::addZhuangBanErHuanGOOLAB(bool effect) {
    int n = dm()->getZhuangBanErHuanGOOLAB();
    // dressFigures has already played the group's effect, so returning here skips nothing for the
    // group.
    if (dressFigures(getUINode(), "erhuan", art("ijuh_3/nv/ijuh_erhuan", n), effect)) return;
    Node* piece = setArt(at(getUINode(), {"ren", "erhuan"}), art("edr_mao1/2/st/edr_erhuan", n));
    if (effect) par()->addHuanZhuangParticle(piece, false);
}

void SaveFaceView::addZhuangBanXiangLianGOOLAB(bool effect) {
    int n = dm()->getZhuangBanXiangLianGOOLAB();
    if (dressFigures(getUINode(), "xianglian", art("ijuh_3/nv/ijuh_xianglian", n), effect)) return;
    Node* piece = setArt(at(getUINode(), {"ren", "xianglian"}), art("rp_5/rp_ma/rp_xiangquan", n));
    // The single figure gets two effects here, while a figure of the group gets one from
    // dressFigures.
    if (effect) {
        par()->addXiangLianPar(piece, 1);
        par()->addWanChengXiaoParticle(piece, true);
    }
}

void SaveFaceView::addZhuangBanTouShiGOOLAB(bool effect) {
    int n = dm()->getZhuangBanTouShiGOOLAB();
    // Done ahead of the group test, so it takes place on either route; a layout without "ren" is
    // not affected.
    show(at(getUINode(), {"ren", "humujing1"}), false);
    if (dressFigures(getUINode(), "toushi", art("ijuh_3/nv/ijuh_toushi", n), effect)) return;
    Node* piece = setArt(at(getUINode(), {"ren", "toushi"}), art("ujm_1/1/ujm_maozi", n));
    if (effect) par()->addHuanZhuangParticle(piece, false);
}

void SaveFaceView::addZhuangBanShouNaGOOLAB(bool effect) {
    Node* ren = at(getUINode(), {"ren"});
    show(at(ren, {"yifu1"}), false);
    show(at(ren, {"chaoren_st"}), false);
    // "st" has to be shown again because it is swapped with "chaoren_st", which the line above
    // hides.
    show(at(ren, {"st"}), true);
    Node* piece = setArt(at(ren, {"shouna"}), art("ujm_1/1/ujm_shoutao", dm()->getZhuangBanShouNaGOOLAB()));
    if (effect) par()->addWanChengXiaoParticle(piece, true);
}

void SaveFaceView::addZhuangBanLianYiGOOLAB(bool effect) {
    int n = dm()->getZhuangBanLianYiGOOLAB();
    auto group = figures(getUINode());
    for (Node* f : group) {
        std::string folder = "ijuh_3/" + folderOf(f) + "/";
        // For the figure named "0", choice 3 gives "ijuh_3/nv/ijuh_yifu3.png" and choice 0
        // "ijuh_3/nv/ijuh_yifumoren.png". A figure with another name uses that name as its folder.
        Node* piece = setArt(f->getChildByName("yifu"), n != 0 ? art(folder + "ijuh_yifu", n) : folder + "ijuh_yifumoren.png");
        setArt(f->getChildByName("yifuhou"), art(folder + "ijuh_yifuh", n));
        if (effect) par()->addXiangLianPar(piece, 1.5f);
    }
    if (!group.empty()) return;
    Node* ren = at(getUINode(), {"ren"});
    Node* piece = setArt(at(ren, {"shangyi"}), art("rp_5/rp_ma/rp_yifu", n));
    // The front art is the same for every character; the back piece depends on whether character 1
    // is chosen.
    std::string back = chosenCharacter() == 1 ? "edr_gou1/2/st/edr_yifuh" : "edr_mao1/2/st/edr_yifuh";
    setArt(at(ren, {"yifuhou"}), art(back, n));
    if (effect) par()->addHuanZhuangParticle(piece, true);
}

void SaveFaceView::addZhuangBanShangYiGOOLAB(bool effect) {
    int n = dm()->getZhuangBanShangYiGOOLAB();
    Node* ren = at(getUINode(), {"ren"});
    // The outfit methods hide different numbered "yifu" pieces: 2 and 5 here, 4 for "xiayi", 3 for
    // "xie" and 1 for "shouna". Changing one part therefore leaves the pieces covering the others
    // alone.
    show(at(ren, {"yifu2"}), false);
    show(at(ren, {"yifu5"}), false);
    Node* piece = setArt(at(ren, {"shangyi"}), art("ujm_1/1/ujm_shangyi", n));
    setArt(at(ren, {"shangyihou"}), art(chosenCharacter() == 1 ? "rfv_6/gongzhu/ijuh_shangyi" : "ujm_1/1/ijuh_shangyi", n));
    if (effect) par()->addHuanZhuangParticle(piece, true);
}

void SaveFaceView::addZhuangBanXiaYiGOOLAB(bool effect) {
    int n = dm()->getZhuangBanXiaYiGOOLAB();
    Node* ren = at(getUINode(), {"ren"});
    show(at(ren, {"yifu4"}), false);
    Node* piece = setArt(at(ren, {"xiayi"}), art("ujm_1/1/ujm_xiayi", n));
    setArt(at(ren, {"xiayihou"}), art(chosenCharacter() == 1 ? "rfv_6/gongzhu/rfv_xiayih" : "rfv_6/mingxing/rfv_xiayih", n));
    if (effect) par()->addHuanZhuangParticle(piece, true);
}

void SaveFaceView::addZhuangBanXieGOOLAB(bool effect) {
    int n = dm()->getZhuangBanXieGOOLAB();
    show(at(getUINode(), {"ren", "yifu3"}), false);
    auto group = figures(getUINode());
    for (Node* f : group) {
        // Figure "0" differs in folder and file name: choice 2 gives "rfv_6/nv/ijuh_xiezi2.png"
        // for it, but "rfv_6/1/ijuh_xie2.png" for a figure named "1".
        bool first = f->getName() == "0";
        std::string folder = "rfv_6/" + folderOf(f) + "/";
        Node* piece = setArt(f->getChildByName("xie"), art(folder + (first ? "ijuh_xiezi" : "ijuh_xie"), n));
        setArt(f->getChildByName("xiehou"), art(folder + (first ? "ijuh_xiezih" : "ijuh_xieh"), n));
        if (effect) par()->addXiangLianPar(piece, 1.5f);
    }
    if (!group.empty()) return;
    Node* ren = at(getUINode(), {"ren"});
    Node* piece = setArt(at(ren, {"xie"}), art("ujm_1/1/ujm_xiezi", n));
    setArt(at(ren, {"xiehou"}), art("rfv_6/nv/ijuh_xiezih", n));
    if (effect) par()->addHuanZhuangParticle(piece, false);
}

void SaveFaceView::addZhuangBanChiBangGOOLAB(bool effect) {
    int n = dm()->getZhuangBanChiBangGOOLAB();
    std::string file = art("ijuh_3/nv/ijuh_chibang", n);
    auto group = figures(getUINode());
    for (Node* f : group) {
        Node* wing = setArt(f->getChildByName("chibang"), file);
        if (wing) wing->removeAllChildren();
        if (n != 0) {
            // An earlier float must end first, or two endless movements would pull at the same
            // figure. This stops the figure's other actions as well.
            f->stopAllActions();
            // MoveBy is relative and MoveTo absolute: after the first round the figure swings
            // between (0, 30) and (0, 0), wherever it began.
            f->runAction(RepeatForever::create(Sequence::create({MoveBy::create(1, {0, -30}), MoveTo::create(1, {0, 30})})));
            if (wing) {
                addWingParticles(wing);
                flap(wing);
            }
        }
        if (effect) par()->addHuanZhuangParticle(wing, true);
    }
    if (!group.empty()) return;
    Node* figure = at(getUINode(), {"ren"});
    Node* wing = setArt(at(figure, {"chibang"}), file);
    if (wing) wing->removeAllChildren();
    if (n != 0) {
        if (figure) {
            figure->stopAllActions();
            // Both ends are absolute, so a repeated call joins the same track between 900 and 930
            // and the figure does not drift.
            figure->runAction(
                RepeatForever::create(Sequence::create({MoveTo::create(1, {340, 900}), MoveTo::create(1, {340, 930})})));
        }
        if (wing) {
            addWingParticles(wing);
            flap(wing);
        }
    } else {
        if (wing) {
            // Stopping the flap can leave the wing at any width between 0.5 and 1, so the scale is
            // set back by hand.
            wing->stopAllActions();
            wing->setScale(1, 1);
        }
        if (figure) {
            figure->stopAllActions();
            // The float may have been stopped anywhere up to 930, so the figure glides back to its
            // resting place and does not jump.
            figure->runAction(MoveTo::create(0.25f, {340, 900}));
        }
    }
    if (effect) par()->addHuanZhuangParticle(wing, true);
}

void SaveFaceView::addZhuangBanWeiBaGOOLAB(bool effect) {
    int n = dm()->getZhuangBanWeiBaGOOLAB();
    Node* ren = at(getUINode(), {"ren"});
    Node* tail = setArt(at(ren, {"weiba"}), art("rp_5/rp_ma/rp_weiba", n));
    // The default tail stands in for choice 0, by the same rule as the default hair.
    show(tail, n != 0);
    show(at(ren, {"weiba_moren"}), n == 0);
    if (effect) par()->addHuanZhuangParticle2(tail, true);
}

void SaveFaceView::addZhuangBanWeiZhuangGOOLAB(bool effect) {
    Node* piece = setArt(at(getUINode(), {"ren", "weizhuang"}),
                         art("rp_5/rp_ma/rp_weibazhuang", dm()->getZhuangBanWeiZhuangGOOLAB()));
    if (effect) par()->addXiangLianPar(piece, 1);
}

void SaveFaceView::addZhuangShiYanSeGOOLAB(bool) {}

void SaveFaceView::addZhuangShiHuaWenGOOLAB(bool effect) {
    Node* piece =
        setArt(at(getUINode(), {"di", "maan", "huawen"}), art("rp_6/rp_maan/rp_ruanbu", dm()->getZhuangShiHuaWenGOOLAB()));
    if (effect) par()->addHuanZhuangParticle(piece, false);
}

void SaveFaceView::addZhuangShiBaoShiGOOLAB(bool effect) {
    Node* piece =
        setArt(at(getUINode(), {"di", "maan", "baoshi"}), art("rp_6/rp_maan/rp_baoshi", dm()->getZhuangShiBaoShiGOOLAB()));
    if (effect) par()->addHuanZhuangParticle(piece, false);
}

void SaveFaceView::addZhuangShiZhuangShiGOOLAB(bool effect) {
    Node* base = at(getUINode(), {"di", "maan"});
    if (!base) return;
    // Removed before the number is read, so choice 0 leaves the base without a decoration and a
    // new piece does not join an old one of the same name.
    if (Node* old = base->getChildByName("zhuangshi")) old->removeFromParent();
    int n = dm()->getZhuangShiZhuangShiGOOLAB();
    if (n == 0) return;
    // The rings of the pieces already there close.
    for (Node* c : base->getChildren())
        if (auto* ring = dynamic_cast<func*>(c->getChildByName("func_node")); ring && ring->isOpen) ring->end_anim();
    // Made after the rings were closed, so the loop above cannot close the ring this piece is
    // about to get.
    Sprite* piece = Sprite::create(art("rp_6/rp_maan/rp_zhuangshi", n));
    // The name is how the next call finds this piece to remove it.
    base->addChild(piece, 1, std::string("zhuangshi"));
    piece->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
    if (func* ring = engine::create<func>()) {  // opens as it is made
        piece->addChild(ring);
        ring->setPosition(piece->getContentSize().width / 2, piece->getContentSize().height / 2);
        // The closing loop looks a ring up by this name; without it the ring would stay open when
        // other pieces are handled.
        ring->setName("func_node");
    }
    if (effect) par()->addHuanZhuangParticle(base->getChildByName("zhuangshi"), false);
}
