#include "stages/GOOLABZhuangShiView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/ButtonLayer.h"
#include "framework/EffectManager.h"
#include "framework/GameHelper.h"
#include "framework/HeadManager.h"
#include "framework/HuaDong.h"
#include "framework/ParManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "promo/CaiNiXiHuanView.h"
#include "shop/GOOLABJinBiBuZuView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/ShopViewCommon.h"
#include "stages/GOOLABBowlLayers.h"
#include "stages/GOOLABBowlRack.h"
#include "stages/GOOLABOrderCard.h"
#include "state/DataManager.h"
#include "state/GOOLABManager.h"
#include "state/LocalManager.h"

using namespace engine;
using shopview::setPicture;

namespace {

constexpr int kItems = 6;
constexpr int kGuidedOrders = 2;  // slimes made 0 to 2: the guided orders

constexpr float kPanelDelay = 1.0f;
constexpr float kStartDelay = 1.2f;
constexpr float kGuideDelay = 0.61f;     // the dialogue, just after a slide-in
constexpr float kHintDelay = 0.6f;       // the hint alone, when the slide-in ends
constexpr float kBoxHintDelay = 1.0f;    // after the dialogue of step 18 (0.5 s after its talk)
constexpr float kGuideHintDelay = 0.5f;  // after the dialogues of steps 19 and 20

constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideRise = 300;
constexpr float kSlideRate = 4;
constexpr float kSlideSettle = 0.1f;
constexpr float kSlideOutWait = 0.5f;

constexpr float kBoxDropSeconds = 0.75f;
constexpr float kBoxDropRise = 300;
constexpr float kBoxRiseSeconds = 0.5f;
constexpr float kLidSeconds = 0.5f;
constexpr float kLidRise = 200;
constexpr float kRibbonCatalogueDelay = 1.5f;
constexpr float kBowSeconds = 0.75f;
constexpr float kBowRise = 200;
constexpr float kPieceAfterPress = 1.5f;
constexpr float kPieceAfterStir = 1.0f;
constexpr float kNextStirDelay = 1.0f;

constexpr float kPourDiameter = 250;  // the spout pours within 125 of the box
constexpr float kTapSlop = 50;        // horizontal travel that cancels a catalogue tap (reference units)
constexpr float kPourSpeed = 1.5f;    // the pour timelines and their steps
constexpr float kPourHide = 1.4833333f;
constexpr float kGuideScale = 0.9f;
constexpr float kFirstStirScale = 1.2f;
constexpr uint8_t kDecorationOpacity = 130;
constexpr float kPreviewLow = 175.19f;   // one bowl, or after the first pour
constexpr float kPreviewHigh = 247.14f;  // the first pour of several bowls
constexpr float kPulseSeconds = 0.75f;
constexpr float kFadeSeconds = 0.5f;

constexpr const char* kBuySound = "Velloridge/shouyin.mp3";
constexpr const char* kDropSound = "Velloridge/suoliao.mp3";
constexpr const char* kPressSound = "Velloridge/anya.mp3";
constexpr const char* kSettleSound = "Velloridge/hemianxuanzhuanhunhe.mp3";
constexpr const char* kBowSound = "Velloridge/jiaodai.mp3";

constexpr const char* kPriceLayout = "y_slime_csb/y_price_node.csb";
constexpr const char* kMixedPour = "y_slime_csb/y_hunhe_wan_node.csb";
constexpr const char* kBowlPour = "y_slime_csb/y_tiaose_wancheng_wan_node.csb";

// Where the pointing hands sit on their node.
constexpr HEADPOSITION kHandAbove = 4;
constexpr HEADPOSITION kHandAtCentre = 8;

// Gesture guide kinds.
constexpr int kLineGuide = 1;
constexpr int kSwipeGuide = 4;

using Row = std::array<int, kDingDanSlots>;

// Pour p of N fills the segments whose entry is p; rows for N = 1 to 7.
constexpr std::array<Row, kDingDanSlots> kPourSegments = {{
    {1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 2, 2, 2, 2},
    {1, 1, 2, 2, 3, 3, 3},
    {1, 1, 2, 3, 3, 4, 4},
    {1, 2, 3, 3, 4, 4, 5},
    {1, 2, 2, 3, 4, 5, 6},
    {1, 2, 3, 4, 5, 6, 7},
}};

// Where the bowls 1 to N stand in "wan_root"/7 for N bowls, and the scale they get (0: the
// layout's).
const GOOLABBowlRack::Rows kBowlRows = {{
    {1.2f, 1, {{{1, 990, 286.42f}}}},
    {1.0f, 2, {{{1, 1132.8f, 286.42f}, {2, 960, 286.42f}}}},
    {0.8f, 3, {{{1, 990, 286.42f}, {2, 990, 172.42f}, {3, 990, 402.41f}}}},
    {0, 4, {{{1, 1132.8f, 286.42f}, {2, 990, 402.41f}, {3, 990, 286.42f}, {4, 990, 172.42f}}}},
    {0, 5, {{{1, 1132.8f, 286.42f}, {2, 1132.8f, 172.42f}, {3, 990, 286.42f}, {4, 990, 172.42f}, {5, 990, 64.42f}}}},
    {0, 6, {{{1, 1132.8f, 286.42f}, {2, 1132.8f, 172.42f}, {3, 1132.8f, 402.41f}, {4, 990, 402.41f},
             {5, 990, 286.42f}, {6, 990, 172.42f}}}},
    {0, 7, {{{1, 1132.8f, 286.42f}, {2, 1132.8f, 172.42f}, {3, 1132.8f, 402.41f}, {4, 990, 402.41f},
             {5, 990, 286.42f}, {6, 990, 172.42f}, {7, 990, 64.42f}}}},
}};

// The bow's place in its group by box shape 1 to 6.
constexpr std::array<float, kItems> kBowY = {0, 0, 0, 10, 30, 30};

DataManager* dm() { return DataManager::getInstance(); }
int made() { return dm()->getHasZhiZuoGOOLAB(); }
std::string num(int n) { return std::to_string(n); }

template <typename T>
T entry(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? static_cast<T>(list[static_cast<std::size_t>(i)]) : T{};
}

void setShown(Node* node, bool on) {
    if (node) node->setVisible(on);
}

Vec2 worldOf(const Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// A stir state fades out (shrinking and growing back) and hides; or shows and fades in.
void fadeStateOut(Node* state) {
    if (!state) return;
    state->runAction(Sequence::create(
        {Spawn::create({FadeTo::create(kFadeSeconds, 0), Sequence::create({ScaleBy::create(0.25f, 0.9f),
                                                                          ScaleBy::create(0.25f, 1.1111112f)})}),
         Hide::create()}));
}

void fadeStateIn(Node* state) {
    if (!state) return;
    state->setVisible(true);
    state->setOpacity(0);
    state->runAction(FadeTo::create(kFadeSeconds, 255));
}

// A sprite of `picture` at the centre of `segment`, cut to the segment's shape (`mask`); an empty
// picture gives an empty hidden sprite.
void addSegmentOverlay(Node* segment, const std::string& mask, const std::string& picture, bool shown,
                       uint8_t opacity) {
    Sprite* overlay = picture.empty() ? Sprite::create() : Sprite::create(picture);
    const Size& s = segment->getContentSize();
    overlay->setPosition(s.width / 2, s.height / 2);
    overlay->setVisible(shown && !picture.empty());
    overlay->setOpacity(opacity);
    segment->addChild(overlay);
    if (!picture.empty()) GameHelper::getInstance()->resetSpriteShow(overlay, mask, picture);
}

}  // namespace

std::array<int, 7> GOOLABZhuangShiView::pourSegments(int bowls) {
    if (bowls < 1 || bowls > kDingDanSlots) return {};
    return kPourSegments[static_cast<std::size_t>(bowls - 1)];
}

int GOOLABZhuangShiView::price(int group, int tag) {
    if (tag < 1 || tag > kItems) return 0;
    if (group == kGroupPiece) return shopview::balance(GOOLABManager::XiaoJianCost + tag);
    if (group == kGroupRibbon) return shopview::balance(GOOLABManager::CaiDaiCost + tag);
    return 0;
}

GOOLABZhuangShiView* GOOLABZhuangShiView::create() { return engine::create<GOOLABZhuangShiView>(); }

std::string GOOLABZhuangShiView::shapeWord() const { return GOOLABMainView::heziWord(dm()->getHeziCurrentTypeGOOLAB()); }

// ---------------------------------------------------------------- nodes

Node* GOOLABZhuangShiView::catalogue() const { return ui("kuang/ui_scroll"); }

Node* GOOLABZhuangShiView::catalogueGroup(int group) const { return shopview::childByTag(catalogue(), group); }

Node* GOOLABZhuangShiView::catalogueItem(int group, int tag) const {
    return shopview::childByTag(catalogueGroup(group), tag);
}

Node* GOOLABZhuangShiView::bowl(int tag) const { return GOOLABBowlRack::bowl(ui("wan_root"), tag); }

Node* GOOLABZhuangShiView::box() const { return ui("hezi/hezi"); }

Node* GOOLABZhuangShiView::ribbon(int shape, int id) const {
    Node* ribbons = ui("hezi/hudiejie/caidai");
    Node* forShape = ribbons ? ribbons->getChildByTag(shape) : nullptr;
    return forShape ? forShape->getChildByTag(id) : nullptr;
}

// ---------------------------------------------------------------- building

void GOOLABZhuangShiView::buildStage() {
    isMixed = dm()->getNeedHunGOOLAB();
    init_game();
    init_price();
    setShown(ui("hezi/hudiejie/hudiejie"), false);
    if (made() == 0)
        if (auto* scroll = dynamic_cast<UIScrollView*>(catalogue())) scroll->setEnabled(false);
}

void GOOLABZhuangShiView::init_game() {
    if (auto* scroll = dynamic_cast<UIScrollView*>(catalogue())) {
        scroll->setScrollBarEnabled(false);
        scroll->setSwallowTouches(false);
    }
    if (Node* segments = ui("hezi/hezi/danse_root/num1"))
        for (Node* s : segments->getChildren()) s->setVisible(false);
    // The panel, the box and its body fade as a whole.
    for (const char* path : {"kuang", "hezi", "hezi/hezi"})
        if (Node* n = ui(path)) n->setCascadeOpacityEnabled(true);
    setShown(ui("kuang"), false);

    const std::vector<int> colours = dm()->getCurrentYanSeGOOLAB();
    const std::vector<bool> glitter = dm()->getCurrentShanGOOLAB();
    const std::vector<int> decorations = dm()->getCurrentZhuangShiGOOLAB();
    bowlCount = GOOLABBowlLayers::bowlCount(colours);

    Node* root = ui("wan_root");
    Node* holder = GOOLABBowlRack::holder(root);
    GOOLABBowlRack::layOut(holder, kBowlRows, bowlCount);
    if (root)
        for (Node* c : root->getChildren()) c->setVisible(false);
    if (holder) {
        holder->setVisible(true);
        for (Node* b : holder->getChildren()) {
            const int t = b->getTag();
            if (t > bowlCount) {
                b->setVisible(false);
                continue;
            }
            const int d = entry(decorations, t - 1);
            Node* deco = child(b, "wan/zhuangshi");
            if (d != 0) setPicture(deco, GOOLABBowlLayers::decorationPicture(d));
            setShown(deco, d != 0);
            setShown(child(b, "wan/liangfen"), entry(glitter, t - 1));
            setPicture(child(b, "wan/shangse"), "y_tiaose/y_shangse_" + num(entry(colours, t - 1)) + ".png");
        }
    }
    setShown(ui("hezi"), false);

    if (isMixed) {
        setShown(root, false);
        hasGlitter = GameHelper::getInstance()->ishadValueFromVector(glitter, true);
        Node* wan = ui("hunhe_wan/wan");
        setShown(child(wan, "ceng"), false);
        setShown(child(wan, "wancheng"), true);
        setShown(child(wan, "zhuangshi"), false);
        init_end_yanse();
    } else {
        setShown(ui("hunhe_wan"), false);
    }
    init_dingdan();
}

void GOOLABZhuangShiView::init_price() {
    for (int group : {kGroupPiece, kGroupRibbon})
        for (Node* slot : shopview::children(catalogueGroup(group))) {
            const int p = price(group, slot->getTag());
            if (p == 0) continue;
            Node* tag = ReaderManager::getNodeFromStudio(kPriceLayout, kAlignNone, kScaleNone, kRefScreen.width, kRefScreen.height);
            slot->addChild(tag);
            tag->setName("price_node");
            const Size& s = slot->getContentSize();
            tag->setPosition(0.5f * s.width, 0.25f * s.height);
            shopview::setText(child(tag, "icon/jiage"), GameHelper::getInstance()->IntToString(p));
        }
}

void GOOLABZhuangShiView::init_end_yanse() {
    if (Node* layout = getUINode()) GOOLABBowlLayers::paintPackingStage(layout);
}

void GOOLABZhuangShiView::init_dingdan() {
    if (Node* layout = getUINode()) GOOLABOrderCard::draw(layout, GOOLABOrderCard::kPackingOffset);
}

// ---------------------------------------------------------------- the start and the guides

void GOOLABZhuangShiView::scheduleStart() {
    after(kPanelDelay, [] {
        if (auto* panel = engine::create<CaiNiXiHuanView>()) UiLayer::getInstance()->addChild(panel);
    });
    after(kStartDelay, [this] { startStage(); });
}

void GOOLABZhuangShiView::startStage() {
    canTouch = true;
    phase = kStepStarting;
    showZhuangShi(kGroupBox);
    guideStep = kGuideBox;
    offerGuide(kGuideBox, kGuideDelay, kBoxHintDelay, kHintDelay, [this](bool guided) {
        addHintOverlay(ui("dingdan/dingdan/hezi_yangshi"), true, !guided, guided ? 1 : 0);
        addHintOverlay(catalogueItem(kGroupBox, dm()->getHeziTypeGOOLAB()), true, true, 0);
        if (guided)
            if (auto* scroll = dynamic_cast<UIScrollView*>(catalogue())) scroll->setEnabled(false);
    });
}

bool GOOLABZhuangShiView::offerGuide(int step, float guideDelay, float hintDelay, float hintAloneDelay,
                                     std::function<void(bool guided)> hint) {
    if (!guideShown(step)) {
        auto open = [this, step, hintDelay, hint] {
            canTouch = false;
            openGuide(step);
            after(hintDelay, [this, hint] {
                canTouch = true;
                hint(true);
            });
        };
        if (guideDelay > 0)
            after(guideDelay, open);
        else
            open();
        return true;
    }
    if (made() > kGuidedOrders) return false;
    after(hintAloneDelay, [this, hint] {
        canTouch = true;
        hint(false);
    });
    return true;
}

void GOOLABZhuangShiView::offerPieceCatalogue() {
    showZhuangShi(kGroupPiece);
    phase = kStepPieceComing;
    guideStep = kGuidePiece;
    offerGuide(kGuidePiece, kGuideDelay, kGuideHintDelay, kHintDelay,
               [this](bool) { addHintOverlay(catalogueItem(kGroupPiece, 1), true, true, 0); });
}

void GOOLABZhuangShiView::offerRibbonGuide() {
    guideStep = kGuideRibbon;
    if (!offerGuide(kGuideRibbon, 0, kGuideHintDelay, 0,
                    [this](bool) { addHintOverlay(catalogueItem(kGroupRibbon, 1), true, true, 0); }))
        callback("dianzhu_yindao_talk_end");
}

void GOOLABZhuangShiView::onGuideTalkEnd() {
    if (guideStep < kGuideBox || guideStep > kGuideRibbon) return;
    if (GOOLABTiShiView* hint = hintOverlay()) hint->addGrayLayer();
}

void GOOLABZhuangShiView::onLoadingMax() {
    GOOLABStageView::onLoadingMax();
    if (Node* next = ui("pause")) HeadManager::getInstance()->addClickHead(next, kHandAtCentre);
}

// ---------------------------------------------------------------- the catalogue

void GOOLABZhuangShiView::showZhuangShi(int group) {
    canTouch = false;
    Node* kuang = ui("kuang");
    if (!kuang) return;
    kuang->setVisible(true);
    if (auto* scroll = dynamic_cast<UIScrollView*>(catalogue())) scroll->jumpToLeft();
    for (Node* g : shopview::children(catalogue())) g->setVisible(g->getTag() == group);
    kuang->setOpacity(0);
    kuang->setPositionY(kuang->getPositionY() + kSlideRise);
    kuang->runAction(Sequence::create(
        {Spawn::create({EaseIn(MoveBy::create(kSlideSeconds, Vec2(0, -kSlideRise)), kSlideRate),
                        FadeTo::create(kSlideSeconds, 255)}),
         DelayTime::create(kSlideSettle), CallFunc::create([this] {
             canTouch = true;
             phase = kStepChoose;
         })}));
}

void GOOLABZhuangShiView::hideZhuangShi() {
    canTouch = false;
    Node* kuang = ui("kuang");
    if (!kuang) return;
    kuang->setVisible(true);
    const Vec2 rest = kuang->getPosition();
    kuang->runAction(Sequence::create(
        {DelayTime::create(kSlideOutWait),
         Spawn::create({EaseIn(MoveBy::create(kSlideSeconds, Vec2(0, kSlideRise)), kSlideRate),
                        FadeTo::create(kSlideSeconds, 0)}),
         CallFunc::create([this, kuang, rest] {
             kuang->setPosition(rest);
             canTouch = true;
         })}));
}

void GOOLABZhuangShiView::resetZhuangShi(int group) {
    const std::string hezi = "y_zhuangshi/hezi/y_" + shapeWord();
    Node* body = box();
    if (group == kGroupBox) {
        setPicture(body, hezi + "_xia.png");
        setPicture(child(body, "hezi_xia"), hezi + "xia.png");
        setPicture(child(body, "hezi_shang"), hezi + "shang.png");
        if (Node* root = ui("hezi")) {
            const float h = Director::getInstance()->getWinSize().height / ScreenScale::fitScale();
            root->setVisible(false);
            root->setPositionY(root->getPositionY() - h / 2);
            root->setOpacity(0);
            root->runAction(Spawn::create(
                {FadeTo::create(kBoxRiseSeconds, 255), MoveBy::create(kBoxRiseSeconds, Vec2(0, h / 2))}));
        }
        init_hezi_yanse();
    } else if (group == kGroupPiece) {
        const int piece = dm()->getZhuangshiXiaoJianGOOLAB();
        Node* onBox = child(body, "zhuangshiwu");
        setShown(onBox, piece != 0);
        if (piece == 0 || !onBox) return;
        setPicture(onBox, hezi + "_shi_" + num(piece) + ".png");
        ParManager::getInstance()->addHuanZhuangParticle(onBox, false);
    } else if (group == kGroupRibbon) {
        const int r = dm()->getCaiDaiGOOLAB();
        setShown(ribbon(dm()->getHeziCurrentTypeGOOLAB(), r), true);
        for (Node* shape : shopview::children(ui("hezi/hudiejie/caidai")))
            for (Node* each : shape->getChildren())
                for (Node* half : each->getChildren()) half->setVisible(false);
        if (r != 0) setPicture(ui("hezi/hudiejie/hudiejie"), "y_zhuangshi/zhuangshi/y_hudie_" + num(r) + ".png");
    }
}

void GOOLABZhuangShiView::init_hezi_yanse() {
    const std::vector<int> colours = dm()->getCurrentYanSeGOOLAB();
    const std::vector<bool> glitterList = dm()->getCurrentShanGOOLAB();
    const int deco = entry(dm()->getCurrentZhuangShiGOOLAB(), 0);
    const std::array<int, 7> positions = GOOLABMainView::segmentBowls(GOOLABBowlLayers::bowlCount(colours));
    const std::string w = shapeWord();
    const bool glitter = GameHelper::getInstance()->ishadValueFromVector(glitterList, true);

    for (Node* shape : shopview::children(ui("hezi/hudiejie/caidai")))
        for (Node* each : shape->getChildren()) each->setVisible(false);
    Node* body = box();
    if (!body) return;
    for (const char* name : {"zhuangshiwu", "hezi_shang", "zhuangtai4", "zhuangtai3", "zhuangtai2", "zhuangtai1"})
        setShown(child(body, name), false);

    // The box states: their segments' art (none for the fill) and whether their glitter and
    // decoration layers take the shape-free "anya12" art.
    const std::string states = "y_zhuangshi/zhuangshi/y_";
    const std::string mixing = "y_zhuangshi/hezi/y_" + w + "_";
    struct State {
        const char* path;
        std::string segmentArt;
        bool shapeFree;
        bool faded;  // the fill: its glitter and decoration at opacity 0
    };
    const State rows[] = {
        {"zhuangtai1", states + "fang1_", true, false},
        {"zhuangtai2", states + w + "2_", true, false},
        {"zhuangtai3", states + w + "3_", false, false},
        {"zhuangtai4/hunhe1/hunhe", mixing, false, false},
        {"zhuangtai4/hunhe2/hunhe", mixing, false, false},
        {"danse_root", "", false, true},
    };
    for (const State& row : rows) {
        Node* state = child(body, row.path);
        if (!state) continue;
        const std::string art = states + (row.shapeFree ? std::string("anya12") : w);
        Node* shine = state->getChildByName("liangfen");
        setShown(shine, glitter);
        setPicture(shine, art + "_liang.png");
        Node* decoration = state->getChildByName("zhuangshi");
        if (deco != 0) setPicture(decoration, art + "_zhuang_" + num(deco) + ".png");
        setShown(decoration, deco != 0);
        if (decoration) decoration->setOpacity(row.faded ? 0 : kDecorationOpacity);
        if (row.faded && shine) shine->setOpacity(0);
        for (int k = 1; !row.segmentArt.empty() && k <= kDingDanSlots; ++k) {
            const int p = positions[static_cast<std::size_t>(k - 1)];
            if (p == 0) continue;
            const int n = entry(colours, p - 1) + kDingDanSlots * (k - 1);
            setPicture(state->getChildByTag(k), row.segmentArt + num(n) + ".png");
        }
    }
    setShown(child(body, "danse_root/shangse/liangfen"), glitter);
}

// ---------------------------------------------------------------- the gesture guides

void GOOLABZhuangShiView::show_hand() {
    ++showHandCount;
    gestureCount = 0;
    Node* anchor = ui("hezi/hezi/node");
    if (!anchor) return;
    GameHelper* helper = GameHelper::getInstance();
    if (isMixed) {
        helper->createJianTouWithTag(kLineGuide, this, anchor, kGuideScale, "hunhe_model", true);
        return;
    }
    if (HuaDong* guide = helper->createJianTouWithTag(kSwipeGuide, this, anchor, kGuideScale, "daoti_model", true))
        guide->setRotation(showHandCount % 2 == 1 ? 90 : -90);
}

void GOOLABZhuangShiView::nextStir() {
    Node* anchor = ui("hezi/hezi/node");
    if (!anchor) return;
    const bool first = gestureCount == 1;
    if (HuaDong* guide = GameHelper::getInstance()->createJianTouWithTag(
            first ? kSwipeGuide : kLineGuide, this, anchor, first ? kFirstStirScale : kGuideScale, "hunhe_model", true))
        guide->setRotation(first ? 0 : 90);
}

void GOOLABZhuangShiView::armBowGuide() {
    Node* anchors = ui("hezi/hudiejie/node");
    Node* anchor = anchors ? anchors->getChildByTag(dm()->getHeziCurrentTypeGOOLAB()) : nullptr;
    if (anchor) GameHelper::getInstance()->createJianTouWithTag(kLineGuide, this, anchor, kGuideScale, "hudiejie_model", true);
}

// ---------------------------------------------------------------- messages

void GOOLABZhuangShiView::onStageMessage(const std::string& message) {
    if (message == "hudiejie_model") tieBow();
    if (message == "daoti_model") press();
    if (message == "hunhe_model") stir();
}

void GOOLABZhuangShiView::press() {
    SoundManager* sound = SoundManager::getInstance();
    sound->playEffect(kPressSound);
    ++gestureCount;
    sound->playClickToolDouDou();
    if (gestureCount != 1) return;
    phase = kStepPour;

    const int k = dragBowlTag;
    const std::vector<int> colours = dm()->getCurrentYanSeGOOLAB();
    const int bowls = GOOLABBowlLayers::bowlCount(colours);
    const bool glitter = entry(dm()->getCurrentShanGOOLAB(), k - 1);
    const int deco = entry(dm()->getCurrentZhuangShiGOOLAB(), k - 1);
    const std::string s = shapeWord();
    const std::string hezi = "y_zhuangshi/hezi/y_" + s;
    const Row row = pourSegments(bowls);
    if (Node* segments = ui("hezi/hezi/danse_root/num1"))
        for (Node* seg : segments->getChildren()) {
            const std::string& name = seg->getName();
            if (name.size() != 1 || name[0] < '1' || name[0] > '7') continue;
            seg->setTag(row[static_cast<std::size_t>(name[0] - '1')]);
            if (seg->getTag() != pourCount) continue;
            const std::string art = "y_zhuangshi/add_tu/" + s + "/y_" + s + name + "_" + num(entry(colours, k - 1)) + ".png";
            setPicture(seg, art);
            seg->setVisible(true);
            seg->setOpacity(0);
            seg->runAction(FadeTo::create(1.5f, 255));
            addSegmentOverlay(seg, art, hezi + "_liang.png", glitter, 255);
            addSegmentOverlay(seg, art, deco != 0 ? hezi + "_zhuang_" + num(deco) + ".png" : "", true, kDecorationOpacity);
        }

    if (Node* preview = ui("hezi/hezi/danse_root/shangse")) {
        preview->stopAllActions();
        if (bowls == 1) {
            preview->runAction(Sequence::create({ScaleTo::create(0.35f, 1, 0.7f), ScaleTo::create(0.35f, 1.2f, 0.7f),
                                                 Spawn::create({FadeTo::create(0.8f, 0), ScaleTo::create(0.8f, 1.2f)})}));
            sound->playEffect(kPressSound);
            after(0.75f, [] { SoundManager::getInstance()->playEffect(kPressSound); });
        } else {
            Node* root = ui("hezi");
            preview->runAction(Sequence::create(
                {Spawn::create({FadeTo::create(1.5f, 0), Sequence::create({ScaleTo::create(0.75f, 1, 0.7f),
                                                                          ScaleTo::create(0.75f, 1.2f, 0.7f)})}),
                 CallFunc::create([root] {
                     if (root) root->setScale(1);
                 })}));
        }
    }
    setShown(ui("hezi/hezi/danse_root/liangfen"), glitter);
    if (pourCount >= bowlCount) {
        percentTo(33);
        after(kPieceAfterPress, [this] { offerPieceCatalogue(); });
    }
}

void GOOLABZhuangShiView::stir() {
    ++gestureCount;
    SoundManager::getInstance()->playClickToolDouDou();
    Node* body = box();
    if (!body) return;
    if (gestureCount == 1 || gestureCount == 2) {
        const std::string from = "zhuangtai" + num(gestureCount);
        const std::string to = "zhuangtai" + num(gestureCount + 1);
        fadeStateOut(child(body, from));
        fadeStateIn(child(body, to));
        after(kNextStirDelay, [this] { nextStir(); });
        return;
    }
    if (gestureCount != 3) return;
    percentTo(33);
    const int shape = dm()->getHeziCurrentTypeGOOLAB();
    if (Node* pose = child(body, "zhuangtai4/hunhe2")) {
        if (shape == 2 || shape == 4) pose->setVisible(false);
        if (shape == 5) pose->setPositionY(-50);
    }
    fadeStateOut(child(body, "zhuangtai3"));
    fadeStateIn(child(body, "zhuangtai4"));
    after(kPieceAfterStir, [this] { offerPieceCatalogue(); });
}

void GOOLABZhuangShiView::tieBow() {
    ++bowCount;
    const int shape = dm()->getHeziCurrentTypeGOOLAB();
    Node* anchors = ui("hezi/hudiejie/node");
    if (Node* anchor = anchors ? anchors->getChildByTag(shape) : nullptr) {
        anchor->setRotationSkewX(anchor->getRotationSkewX() - 90);
        anchor->setRotationSkewY(anchor->getRotationSkewY() - 90);
    }
    SoundManager::getInstance()->playEffect(kBowSound);
    Node* chosen = ribbon(shape, dm()->getCaiDaiGOOLAB());
    if (bowCount == 1) {
        armBowGuide();
        if (chosen && !chosen->getChildren().empty()) chosen->getChildren().front()->setVisible(true);
        return;
    }
    if (bowCount != 2) return;
    if (chosen)
        for (Node* half : chosen->getChildren()) half->setVisible(true);
    if (Node* bow = ui("hezi/hudiejie/hudiejie")) {
        const float y = shape >= 1 && shape <= kItems ? kBowY[static_cast<std::size_t>(shape - 1)] : 0;
        bow->setVisible(true);
        bow->setPosition(0, y + kBowRise);
        bow->setOpacity(0);
        bow->runAction(Spawn::create({FadeTo::create(kBowSeconds, 255), MoveBy::create(kBowSeconds, Vec2(0, -kBowRise))}));
    }
    percentTo(100);
}

// ---------------------------------------------------------------- touches

bool GOOLABZhuangShiView::onStageTouchBegan(Touch* touch, Event*) {
    if (phase == kStepChoose && touchCatalogue(touch)) return true;
    return touchBowls(touch);
}

bool GOOLABZhuangShiView::touchCatalogue(Touch* touch) {
    const Vec2 p = touch->getLocation();
    Node* scroll = catalogue();
    if (!getIsClickNode(scroll, p)) return false;
    for (Node* group : shopview::children(scroll))
        for (Node* item : group->getChildren())
            if (getIsClickNode(item, p)) {
                SoundManager::getInstance()->playClickTool();
                tapValid = true;
                setClickNode(item);
                touchStartX = p.x;
                return true;
            }
    return false;
}

bool GOOLABZhuangShiView::touchBowls(Touch* touch) {
    const Vec2 p = touch->getLocation();
    if (isMixed) {
        Node* wan = uiOptional("hunhe_wan/wan");
        if (!getIsClickNode(wan, p)) return false;
        if (phase != kStepPour) {
            EffectManager::getInstance()->shakeNode(wan);
            return false;
        }
        startDrag(touch, wan, 0);
        return true;
    }
    Node* holder = GOOLABBowlRack::holder(ui("wan_root"));
    if (!holder) return false;
    for (Node* b : holder->getChildren()) {
        Node* wan = b->getChildByName("wan");
        if (!getIsClickNode(wan, p)) continue;
        const bool poured = std::find(pouredBowls.begin(), pouredBowls.end(), b->getTag()) != pouredBowls.end();
        if (phase != kStepPour || poured) {
            EffectManager::getInstance()->shakeNode(wan);
            return false;
        }
        startDrag(touch, wan, b->getTag());
        return true;
    }
    return false;
}

void GOOLABZhuangShiView::startDrag(Touch* touch, Node* wan, int tag) {
    pouredThisDrag = false;
    HeadManager::getInstance()->removeMoveHead();
    setDropNode(wan);
    onDropBegin(touch, "", false, -45, 1, false);
    dragBowlTag = tag;
    if (tag != 0)
        if (Node* preview = ui("hezi/hezi/danse_root/shangse")) {
            preview->stopAllActions();
            preview->setOpacity(0);
            preview->setVisible(true);
            setShown(ui("hezi/hezi/danse_root"), true);
            setShown(ui("hezi/hezi/danse_root/liangfen"), false);
            preview->runAction(RepeatForever::create(
                Sequence::create({FadeTo::create(kPulseSeconds, 200), FadeTo::create(kPulseSeconds, 100)})));
            preview->setPositionY(bowlCount == 1 || hasPoured ? kPreviewLow : kPreviewHigh);
            dressPreview(tag);
        }
    HeadManager::getInstance()->addGuideHead(ui("hezi"), kHandAbove);
}

void GOOLABZhuangShiView::dressPreview(int tag) {
    Node* preview = ui("hezi/hezi/danse_root/shangse");
    if (!preview) return;
    setPicture(preview, "y_tiaose/y_shangse_" + num(entry(dm()->getCurrentYanSeGOOLAB(), tag - 1)) + ".png");
    const int d = entry(dm()->getCurrentZhuangShiGOOLAB(), tag - 1);
    Node* deco = preview->getChildByName("zhuangshi");
    if (d != 0) setPicture(deco, GOOLABBowlLayers::decorationPicture(d));
    setShown(deco, d != 0);
    setShown(preview->getChildByName("liangfen"), entry(dm()->getCurrentShanGOOLAB(), tag - 1));
}

void GOOLABZhuangShiView::onTouchMoved(Touch* touch, Event*) {
    RefPtr<GOOLABZhuangShiView> hold(this);
    Sprite* ghost = getDropingView();
    if (getDropNode() && ghost && ghost->isVisible()) {
        const Size& s = ghost->getContentSize();
        const Vec2 spout = touch->getLocation() - Vec2(0.8f * s.width * ghost->getScaleX(), 0.3f * s.height * ghost->getScaleY());
        if (getIsClickNodeCircle(ui("hezi"), spout, kPourDiameter)) {
            pour();
            return;
        }
        onDropMove(touch);
    }
    Node* item = getClickNode();
    if (!item) return;
    if (guideStep >= kGuideBox && guideStep <= kGuideRibbon && item->getParent() &&
        item->getParent()->getName() == "ui" && made() >= 1) {
        if (GOOLABTiShiView* hint = hintOverlay()) {
            if (Node* grey = hint->getChildByName("grayLayer")) grey->runAction(FadeTo::create(0.15f, 0));
            hint->removeFromParent();
        }
        HeadManager::getInstance()->removeGuideHead();
    }
    if (std::fabs(touch->getLocation().x - touchStartX) >= kTapSlop * ScreenScale::fitScale())
        tapValid = false;
}

void GOOLABZhuangShiView::onTouchEnded(Touch* touch, Event*) {
    RefPtr<GOOLABZhuangShiView> hold(this);
    // The item under the finger counts for this touch only.
    Node* item = getClickNode();
    setClickNode(nullptr);
    if (item && tapValid && !pick(item)) return;
    if (getDropNode()) dropEnd(touch);
}

bool GOOLABZhuangShiView::pick(Node* item) {
    const int g = item->getParent() ? item->getParent()->getTag() : 0;
    const int t = item->getTag();
    const int n = made();
    if (g == kGroupBox && n <= kGuidedOrders && t != dm()->getHeziTypeGOOLAB()) return false;
    if (g != kGroupBox && n == 0 && t != 1) return false;
    chosenTag = t;
    SoundManager::getInstance()->playClickTool();
    EffectManager::getInstance()->playToFlatToInit(item, item->getScaleX(), item->getScaleY());
    if (g == kGroupRibbon) {
        if (!buy(g, t)) return false;
        dm()->setCaiDaiGOOLAB(t);
        LocalManager::getInstance()->saveLocal();
        after(0, [this] {
            phase = kStepBow;
            armBowGuide();
        });
    }
    if (g == kGroupPiece) {
        if (!buy(g, t)) return false;
        percentTo(66);
        dm()->setZhuangshiXiaoJianGOOLAB(t);
        LocalManager::getInstance()->saveLocal();
        runAction(Sequence::create({DelayTime::create(0), CallFunc::create([this] { dropLid(); }),
                                    DelayTime::create(kRibbonCatalogueDelay),
                                    CallFunc::create([this] { showZhuangShi(kGroupRibbon); }),
                                    DelayTime::create(kGuideDelay), CallFunc::create([this] { offerRibbonGuide(); })}));
    }
    if (g == kGroupBox) {
        removeHintOverlay();
        HeadManager::getInstance()->removeGuideHead();
        dm()->setHeziCurrentTypeGOOLAB(t);
        runAction(Sequence::create({DelayTime::create(0), CallFunc::create([this] { dropBox(); }),
                                    DelayTime::create(kBoxDropSeconds), CallFunc::create([this, n] {
                                        phase = kStepPour;
                                        if (n > kGuidedOrders) return;
                                        dm()->setHasTiShiZhuangShiTuoDongSlime(true);
                                        showMoveHand();
                                    })}));
    }
    resetZhuangShi(g);
    hideZhuangShi();
    return true;
}

bool GOOLABZhuangShiView::buy(int group, int tag) {
    const int cost = price(group, tag);
    if (dm()->getCurrentGoldGOOLAB() < cost) {
        if (auto* dialog = engine::create<GOOLABJinBiBuZuView>()) addSUINode(dialog, 1);
        return false;
    }
    removeHintOverlay();
    HeadManager::getInstance()->removeGuideHead();
    SoundManager::getInstance()->playEffect(kBuySound);
    if (GOOLABMainButtonView* bar = buttonBar()) bar->addMoney(-cost);
    return true;
}

void GOOLABZhuangShiView::dropBox() {
    setShown(ui("hezi"), true);
    Node* body = box();
    if (!body) return;
    body->setVisible(true);
    for (Node* c : body->getChildren()) c->setVisible(false);
    setShown(child(body, "hezi_xia"), true);
    SoundManager::getInstance()->playAddTool();
    body->setOpacity(0);
    body->setPositionY(body->getPositionY() + kBoxDropRise);
    body->runAction(Spawn::create(
        {MoveBy::create(kBoxDropSeconds, Vec2(0, -kBoxDropRise)), FadeTo::create(kBoxDropSeconds, 255)}));
    SoundManager::getInstance()->playEffect(kDropSound);
}

void GOOLABZhuangShiView::dropLid() {
    phase = kStepLid;
    canTouch = false;
    Node* lid = child(box(), "hezi_shang");
    if (!lid) return;
    lid->setVisible(true);
    lid->setOpacity(0);
    lid->setPositionY(lid->getPositionY() + kLidRise);
    lid->runAction(Spawn::create({MoveBy::create(kLidSeconds, Vec2(0, -kLidRise)), FadeTo::create(kLidSeconds, 255)}));
    SoundManager::getInstance()->playEffect(kDropSound);
}

void GOOLABZhuangShiView::showMoveHand() {
    Node* from = isMixed ? ui("hunhe_wan") : bowl(1);
    Node* to = ui("hezi");
    if (from && to) HeadManager::getInstance()->addMoveHead(from, to);
}

void GOOLABZhuangShiView::dropEnd(Touch* touch) {
    if (Node* preview = ui("hezi/hezi/danse_root/shangse")) {
        preview->stopAllActions();
        preview->setVisible(false);
    }
    HeadManager::getInstance()->removeGuideHead();
    if (!hasPoured && made() <= kGuidedOrders) {
        dm()->setHasTiShiZhuangShiTuoDongSlime(true);
        showMoveHand();
    }
    onDropEnd(touch);
}

// ---------------------------------------------------------------- pouring

void GOOLABZhuangShiView::pour() {
    HeadManager* hands = HeadManager::getInstance();
    hands->removeGuideHead();
    hasPoured = true;
    pouredThisDrag = true;
    hands->removeMoveHead();
    phase = kStepPouring;
    RefPtr<Node> wan(getDropNode());
    setDropNode(nullptr);
    if (Sprite* ghost = getDropingView()) {
        ButtonLayer::getInstance()->onDropEndAction();
        ghost->removeFromParent();
    }
    setDropingView(nullptr);
    canTouch = false;
    ++pourCount;
    pouredBowls.push_back(dragBowlTag);
    if (!wan) return;

    wan->setVisible(true);
    Node* bowlNode = wan->getParent();
    Node* target = ui("hezi");
    if (!bowlNode || !bowlNode->getParent() || !target) return;
    bowlNode->setPosition(bowlNode->getParent()->convertToNodeSpace(worldOf(target)));
    ReaderManager::playAnimation(bowlNode, isMixed ? kMixedPour : kBowlPour, "dao_anim", kPourSpeed);
    bowlNode->runAction(Sequence::create({DelayTime::create(kPourHide / kPourSpeed), Hide::create()}));

    SoundManager* sound = SoundManager::getInstance();
    const float v = kPourSpeed;
    Node* deco = wan->getChildByName("zhuangshi");
    auto done = [this] {
        canTouch = true;
        show_hand();
    };
    if (isMixed) {
        Node* state = child(box(), "zhuangtai1");
        if (state) {
            state->setVisible(true);
            state->setOpacity(0);
        }
        sound->playClickToolDouDou();
        if (deco) {
            deco->setPosition(116, 120);
            deco->runAction(Spawn::create(
                {Sequence::create({MoveTo::create(0.48333332f / v, Vec2(130, 256)), MoveTo::create(0.5f / v, Vec2(130, 325)),
                                   MoveTo::create(0.5f / v, Vec2(80, 256))}),
                 Sequence::create({DelayTime::create(0.5f / v), FadeTo::create(0.5f / v, 0)})}));
        }
        if (state)
            state->runAction(Sequence::create({DelayTime::create(0.5f / v), FadeTo::create(1 / v, 255),
                                               CallFunc::create([sound] { sound->playClickToolDouDou(); }),
                                               DelayTime::create(0.5f), CallFunc::create(done)}));
        return;
    }
    if (deco) {
        deco->setPosition(75.5f, 64.5f);
        deco->runAction(Spawn::create(
            {Sequence::create({MoveTo::create(0.48333332f / v, Vec2(76.54f, 154.5f)),
                               MoveTo::create(0.5f / v, Vec2(82.58f, 220.5f)), MoveTo::create(0.5f / v, Vec2(80, 256))}),
             Sequence::create({DelayTime::create(1 / v), FadeTo::create(0.5f / v, 0)})}));
    }
    setShown(ui("hezi/hezi/danse_root"), true);
    setShown(ui("hezi/hezi/danse_root/num1"), true);
    Node* preview = ui("hezi/hezi/danse_root/shangse");
    if (!preview) return;
    preview->stopAllActions();
    dressPreview(dragBowlTag);
    preview->setVisible(true);
    preview->setScale(1);
    preview->setOpacity(0);
    sound->playClickToolDouDou();
    preview->runAction(Sequence::create({DelayTime::create(0.5f / v), FadeTo::create(1 / v, 255), CallFunc::create([sound] {
                                             sound->playEffect(kSettleSound);
                                             sound->playClickToolDouDou();
                                         }),
                                         DelayTime::create(0.5f), CallFunc::create(done)}));
}
