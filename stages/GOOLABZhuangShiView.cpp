/*
 * Takes an order's finished bowls into a box and decorates it. A catalogue panel slides in by
 * group: boxes first, pieces once the box is filled, then ribbons. The choices live in the data
 * manager, and resetZhuangShi redraws the box from them, so a choice has to be stored before that
 * call. Gesture guides drive the hand work: show_hand and armBowGuide arm a guide, its message
 * comes back through onStageMessage, and the stroke counters decide which step press, stir or
 * tieBow performs. isMixed selects the path: a mixed order is stirred in three strokes, any other
 * is poured bowl by bowl.
 */
#include "stages/GOOLABZhuangShiView.h"

#include <functional>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/GameHelper.h"
#include "framework/HeadManager.h"
#include "framework/HuaDong.h"
#include "framework/ParManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "promo/CaiNiXiHuanView.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/ShopViewCommon.h"
#include "stages/GOOLABBowlLayers.h"
#include "stages/GOOLABBowlRack.h"
#include "stages/GOOLABOrderCard.h"
#include "stages/ZhuangShiViewCommon.h"
#include "state/DataManager.h"
#include "state/GOOLABManager.h"

using namespace engine;
using namespace zhuangshiview;
using shopview::setPicture;

namespace {

// Highest tag that price() accepts, and also the number of box shapes that kBowY covers.
constexpr int kItems = 6;

// Both delays count from scheduleStart, so the extra panel is added 0.2 s before the box catalogue
// starts to slide in.
constexpr float kPanelDelay = 1.0f;
constexpr float kStartDelay = 1.2f;
constexpr float kHintDelay = 0.6f;       // the hint alone, when the slide-in ends
constexpr float kBoxHintDelay = 1.0f;    // after the dialogue of step 18 (0.5 s after its talk)
constexpr float kGuideHintDelay = 0.5f;  // after the dialogues of steps 19 and 20

// Slide-in takes 0.5 s plus 0.1 s to settle, so touch returns after 0.6 s, which is why kHintDelay
// is 0.6. Slide-out waits 0.5 s first and takes 1.0 s in all.
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideRise = 300;
constexpr float kSlideRate = 4;
constexpr float kSlideSettle = 0.1f;
constexpr float kSlideOutWait = 0.5f;

// kPieceAfterPress equals the 1.5 s fade of a pour in press(), so the piece catalogue does not
// cover a fill still appearing. kNextStirDelay exceeds the 0.5 s state fade for the same reason.
// Change the durations together.
constexpr float kBoxRiseSeconds = 0.5f;
constexpr float kBowSeconds = 0.75f;
constexpr float kBowRise = 200;
constexpr float kPieceAfterPress = 1.5f;
constexpr float kPieceAfterStir = 1.0f;
constexpr float kNextStirDelay = 1.0f;

constexpr float kGuideScale = 0.9f;
constexpr float kFirstStirScale = 1.2f;
constexpr uint8_t kDecorationOpacity = 130;
constexpr float kFadeSeconds = 0.5f;

constexpr const char* kPressSound = "Velloridge/anya.mp3";
constexpr const char* kBowSound = "Velloridge/jiaodai.mp3";

constexpr const char* kPriceLayout = "y_slime_csb/y_price_node.csb";

// Where the pointing hands sit on their node.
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

// A stir state fades out (shrinking and growing back) and hides; or shows and fades in.
void fadeStateOut(Node* state) {
    if (!state) return;
    // The two scalings multiply to 1 (0.9 x 1.1111112), so the state ends at the scale it had.
    // They take 0.25 s each, together as long as the fade; Hide comes last so the fade stays
    // visible.
    state->runAction(Sequence::create(
        {Spawn::create({FadeTo::create(kFadeSeconds, 0), Sequence::create({ScaleBy::create(0.25f, 0.9f),
                                                                          ScaleBy::create(0.25f, 1.1111112f)})}),
         Hide::create()}));
}

void fadeStateIn(Node* state) {
    if (!state) return;
    state->setVisible(true);
    // FadeTo starts from the current opacity, so without this reset a state that is already opaque
    // would pop in at full strength.
    state->setOpacity(0);
    state->runAction(FadeTo::create(kFadeSeconds, 255));
}

// A sprite of `picture` at the centre of `segment`, cut to the segment's shape (`mask`); an empty
// picture gives an empty hidden sprite.
void addSegmentOverlay(Node* segment, const std::string& mask, const std::string& picture, bool shown,
                       uint8_t opacity) {
    Sprite* overlay = picture.empty() ? Sprite::create() : Sprite::create(picture);
    // The overlay is a child of the segment, so its position is in the segment's own space: half
    // the content size is the centre wherever the segment stands.
    const Size& s = segment->getContentSize();
    overlay->setPosition(s.width / 2, s.height / 2);
    overlay->setVisible(shown && !picture.empty());
    overlay->setOpacity(opacity);
    segment->addChild(overlay);
    if (!picture.empty()) GameHelper::getInstance()->resetSpriteShow(overlay, mask, picture);
}

}  // namespace

// Entry i belongs to segment i + 1. Three bowls give {1, 1, 2, 2, 3, 3, 3}, so the second pour
// fills segments 3 and 4. A count outside 1 to 7 gives zeros, which match no pour counted from 1.
std::array<int, 7> GOOLABZhuangShiView::pourSegments(int bowls) {
    if (bowls < 1 || bowls > kDingDanSlots) return {};
    return kPourSegments[static_cast<std::size_t>(bowls - 1)];
}

// Prices are looked up at the group's base plus the tag, so piece 3 reads XiaoJianCost + 3. Zero
// stands for "no price": it is returned for tags outside 1 to 6 and for other groups such as the
// boxes, and init_price then adds no price tag.
int GOOLABZhuangShiView::price(int group, int tag) {
    if (tag < 1 || tag > kItems) return 0;
    if (group == kGroupPiece) return shopview::balance(GOOLABManager::XiaoJianCost + tag);
    if (group == kGroupRibbon) return shopview::balance(GOOLABManager::CaiDaiCost + tag);
    return 0;
}

GOOLABZhuangShiView* GOOLABZhuangShiView::create() { return engine::create<GOOLABZhuangShiView>(); }

// Read from the data manager at each call, so file names built with it follow the box shape chosen
// last.
std::string GOOLABZhuangShiView::shapeWord() const { return GOOLABMainView::heziWord(dm()->getHeziCurrentTypeGOOLAB()); }

// ---------------------------------------------------------------- nodes

Node* GOOLABZhuangShiView::catalogue() const { return ui("kuang/ui_scroll"); }

Node* GOOLABZhuangShiView::catalogueGroup(int group) const { return shopview::childByTag(catalogue(), group); }

Node* GOOLABZhuangShiView::catalogueItem(int group, int tag) const {
    return shopview::childByTag(catalogueGroup(group), tag);
}

Node* GOOLABZhuangShiView::bowl(int tag) const { return GOOLABBowlRack::bowl(ui("wan_root"), tag); }

Node* GOOLABZhuangShiView::box() const { return ui("hezi/hezi"); }

// Ribbons are tagged on two levels, box shape first and ribbon id below it. The result is null
// when either level has no such tag, for example id 0 when no child carries it.
Node* GOOLABZhuangShiView::ribbon(int shape, int id) const {
    Node* ribbons = ui("hezi/hudiejie/caidai");
    Node* forShape = ribbons ? ribbons->getChildByTag(shape) : nullptr;
    return forShape ? forShape->getChildByTag(id) : nullptr;
}

// ---------------------------------------------------------------- building

void GOOLABZhuangShiView::buildStage() {
    // Must come before init_game, which branches on it to show either the rack of bowls or the
    // single mixed bowl.
    isMixed = dm()->getNeedHunGOOLAB();
    init_game();
    init_price();
    setShown(ui("hezi/hudiejie/hudiejie"), false);
    // Before the first order is made the catalogue cannot be scrolled.
    if (made() == 0)
        if (auto* scroll = dynamic_cast<UIScrollView*>(catalogue())) scroll->setEnabled(false);
}

void GOOLABZhuangShiView::init_game() {
    if (auto* scroll = dynamic_cast<UIScrollView*>(catalogue())) {
        scroll->setScrollBarEnabled(false);
        // Touches on the catalogue also go on to other listeners, so the stage can follow a finger
        // that starts on an item.
        scroll->setSwallowTouches(false);
    }
    // The fill segments start hidden; press() reveals those of the current pour.
    if (Node* segments = ui("hezi/hezi/danse_root/num1"))
        for (Node* s : segments->getChildren()) s->setVisible(false);
    // The panel, the box and its body fade as a whole.
    for (const char* path : {"kuang", "hezi", "hezi/hezi"})
        if (Node* n = ui(path)) n->setCascadeOpacityEnabled(true);
    setShown(ui("kuang"), false);

    // The three lists run in parallel: index t - 1 describes the bowl tagged t. The bowl count
    // comes from the colours alone.
    const std::vector<int> colours = dm()->getCurrentYanSeGOOLAB();
    const std::vector<bool> glitter = dm()->getCurrentShanGOOLAB();
    const std::vector<int> decorations = dm()->getCurrentZhuangShiGOOLAB();
    bowlCount = GOOLABBowlLayers::bowlCount(colours);

    Node* root = ui("wan_root");
    Node* holder = GOOLABBowlRack::holder(root);
    GOOLABBowlRack::layOut(holder, kBowlRows, bowlCount);
    // The order matters: every child of the root is hidden first, then the holder for this order
    // is shown again. Swapped, the holder would be hidden too.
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
            // Decoration 0 means none. The picture is then left alone and the node hidden, so no
            // file name is built for number 0.
            const int d = entry(decorations, t - 1);
            Node* deco = child(b, "wan/zhuangshi");
            if (d != 0) setPicture(deco, GOOLABBowlLayers::decorationPicture(d));
            setShown(deco, d != 0);
            setShown(child(b, "wan/liangfen"), entry(glitter, t - 1));
            setPicture(child(b, "wan/shangse"), "y_tiaose/y_shangse_" + num(entry(colours, t - 1)) + ".png");
        }
    }
    setShown(ui("hezi"), false);

    // A mixed order hides the whole rack and shows one finished bowl, painted by init_end_yanse.
    // The rack was still laid out above, and bowlCount is set on both paths.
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

// Adds a new child to each priced slot whenever it runs, so call it once per build or the tags
// stack up. A tag sits in the middle of the slot's width at a quarter of its height: in a slot of
// 200 x 160 that is (100, 40).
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
    // This phase holds until the slide-in ends; the callback in showZhuangShi then sets
    // kStepChoose.
    phase = kStepStarting;
    showZhuangShi(kGroupBox);
    guideStep = kGuideBox;
    offerGuide(kGuideBox, kGuideDelay, kBoxHintDelay, kHintDelay, [this](bool guided) {
        addHintOverlay(ui("dingdan/dingdan/hezi_yangshi"), true, !guided, guided ? 1 : 0);
        // The hint goes to the item tagged getHeziTypeGOOLAB(), whereas the box art follows
        // getHeziCurrentTypeGOOLAB(). The two values are separate, so do not swap them.
        addHintOverlay(catalogueItem(kGroupBox, dm()->getHeziTypeGOOLAB()), true, true, 0);
        if (guided)
            if (auto* scroll = dynamic_cast<UIScrollView*>(catalogue())) scroll->setEnabled(false);
    });
}

// Has three outcomes. If the guide was not shown yet, it opens after guideDelay (at once for 0)
// and hint(true) runs hintDelay later. If it was shown and made() is at most kGuidedOrders, just
// hint(false) runs after hintAloneDelay. Otherwise nothing is scheduled and false is returned, so
// a caller that waits for the hint must go on by itself.
bool GOOLABZhuangShiView::offerGuide(int step, float guideDelay, float hintDelay, float hintAloneDelay,
                                     std::function<void(bool guided)> hint) {
    if (!guideShown(step)) {
        // The lambda runs after this function may have returned, so it copies the step, the delay
        // and the hint instead of referring to the parameters.
        auto open = [this, step, hintDelay, hint] {
            // Touch stays off from the opening of the dialogue until the hint is about to appear.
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
    // Set after showZhuangShi has started the slide, whose end callback replaces it with
    // kStepChoose. The result of offerGuide can be ignored here because the catalogue becomes
    // usable through that callback in any case.
    phase = kStepPieceComing;
    guideStep = kGuidePiece;
    offerGuide(kGuidePiece, kGuideDelay, kGuideHintDelay, kHintDelay,
               [this](bool) { addHintOverlay(catalogueItem(kGroupPiece, 1), true, true, 0); });
}

void GOOLABZhuangShiView::offerRibbonGuide() {
    guideStep = kGuideRibbon;
    // With a guideDelay of 0 the dialogue opens within this call. When neither guide nor hint is
    // due, the message is sent directly so that the stage does not wait for a dialogue.
    if (!offerGuide(kGuideRibbon, 0, kGuideHintDelay, 0,
                    [this](bool) { addHintOverlay(catalogueItem(kGroupRibbon, 1), true, true, 0); }))
        callback("dianzhu_yindao_talk_end");
}

void GOOLABZhuangShiView::onGuideTalkEnd() {
    // The comparison relies on the box, piece and ribbon steps being consecutive numbers. The
    // overlay can be null if the talk ends before the hint was added.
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
    // The panel is lifted by 300 and the move brings it down by the same 300, so it ends where it
    // stood. This depends on the panel being at its rest position when the call is made.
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
    // The rest position is kept because the slide leaves the panel 300 higher. From y = 400 it
    // ends at 700 and is put back to 400; otherwise the next showZhuangShi would bring it to rest
    // at 700. Let the slide-out finish before showing the panel again.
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
        // The file names differ just by an underscore: the body takes "_xia.png", while its child
        // "hezi_xia" takes "xia.png" straight after the shape word.
        setPicture(body, hezi + "_xia.png");
        setPicture(child(body, "hezi_xia"), hezi + "xia.png");
        setPicture(child(body, "hezi_shang"), hezi + "shang.png");
        if (Node* root = ui("hezi")) {
            // The window height converted to layout units. With a height of 1280 and a fit scale
            // of 2 this is 640, so the box starts 320 below its place and rises by 320.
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
        // Piece 0 means no piece: the node is hidden, and neither a picture nor particles are set.
        setShown(onBox, piece != 0);
        if (piece == 0 || !onBox) return;
        setPicture(onBox, hezi + "_shi_" + num(piece) + ".png");
        ParManager::getInstance()->addHuanZhuangParticle(onBox, false);
    } else if (group == kGroupRibbon) {
        const int r = dm()->getCaiDaiGOOLAB();
        setShown(ribbon(dm()->getHeziCurrentTypeGOOLAB(), r), true);
        // The chosen ribbon node is shown but its halves are hidden, since tieBow reveals them
        // stroke by stroke. The bow gets its picture now and stays hidden until the second stroke.
        for (Node* shape : shopview::children(ui("hezi/hudiejie/caidai")))
            for (Node* each : shape->getChildren())
                for (Node* half : each->getChildren()) half->setVisible(false);
        if (r != 0) setPicture(ui("hezi/hudiejie/hudiejie"), "y_zhuangshi/zhuangshi/y_hudie_" + num(r) + ".png");
    }
}

void GOOLABZhuangShiView::init_hezi_yanse() {
    const std::vector<int> colours = dm()->getCurrentYanSeGOOLAB();
    const std::vector<bool> glitterList = dm()->getCurrentShanGOOLAB();
    // The box states share one look: the decoration is that of the first bowl, and a single
    // glitter flag is taken from the whole list. Colours, by contrast, are set per segment.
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
    // The last row has no segment art, so the segment loop below skips it; its segments are filled
    // by press(). Its glitter and decoration start at opacity 0.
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
            // Pictures are numbered in blocks of seven, one block per segment: colour 3 gives
            // picture 3 on segment 1 and picture 10 (3 + 7) on segment 2. Segments with no bowl
            // were skipped above.
            const int n = entry(colours, p - 1) + kDingDanSlots * (k - 1);
            setPicture(state->getChildByTag(k), row.segmentArt + num(n) + ".png");
        }
    }
    setShown(child(body, "danse_root/shangse/liangfen"), glitter);
}

// ---------------------------------------------------------------- the gesture guides

void GOOLABZhuangShiView::show_hand() {
    // gestureCount restarts with each arming, so press() and stir() count strokes from 1.
    // showHandCount goes on counting and alternates the swipe guide: 90 degrees on odd armings,
    // -90 on even ones.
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
    // Runs from the timer in stir(), so gestureCount is the number of strokes already made. After
    // stroke 1 comes a larger unrotated swipe guide, after stroke 2 a line guide turned by 90
    // degrees.
    const bool first = gestureCount == 1;
    if (HuaDong* guide = GameHelper::getInstance()->createJianTouWithTag(
            first ? kSwipeGuide : kLineGuide, this, anchor, first ? kFirstStirScale : kGuideScale, "hunhe_model", true))
        guide->setRotation(first ? 0 : 90);
}

void GOOLABZhuangShiView::armBowGuide() {
    Node* anchors = ui("hezi/hudiejie/node");
    // The anchor depends on the box shape. Without one for the shape no guide is armed, and so no
    // stroke message comes from it.
    Node* anchor = anchors ? anchors->getChildByTag(dm()->getHeziCurrentTypeGOOLAB()) : nullptr;
    if (anchor) GameHelper::getInstance()->createJianTouWithTag(kLineGuide, this, anchor, kGuideScale, "hudiejie_model", true);
}

// ---------------------------------------------------------------- messages

void GOOLABZhuangShiView::onStageMessage(const std::string& message) {
    // These strings must equal the names given to createJianTouWithTag, which tie a guide to its
    // handler.
    if (message == "hudiejie_model") tieBow();
    if (message == "daoti_model") press();
    if (message == "hunhe_model") stir();
}

void GOOLABZhuangShiView::press() {
    SoundManager* sound = SoundManager::getInstance();
    sound->playEffect(kPressSound);
    ++gestureCount;
    sound->playClickToolDouDou();
    // Further strokes on the same bowl just make sounds. The pour is done by the first one, so it
    // cannot be applied twice until show_hand resets the count.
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
            // Segments are recognised by a one-character name "1" to "7"; other children are
            // passed over.
            const std::string& name = seg->getName();
            if (name.size() != 1 || name[0] < '1' || name[0] > '7') continue;
            // The tag is overwritten with the pour number, which is why the segment number is
            // taken from the name. With three bowls, segments "3" and "4" get tag 2 and are filled
            // when pourCount is 2; the others keep their present look.
            seg->setTag(row[static_cast<std::size_t>(name[0] - '1')]);
            if (seg->getTag() != pourCount) continue;
            // The segment's own picture also serves as the mask for the glitter and decoration
            // laid over it.
            const std::string art = "y_zhuangshi/add_tu/" + s + "/y_" + s + name + "_" + num(entry(colours, k - 1)) + ".png";
            setPicture(seg, art);
            seg->setVisible(true);
            seg->setOpacity(0);
            seg->runAction(FadeTo::create(1.5f, 255));
            addSegmentOverlay(seg, art, hezi + "_liang.png", glitter, 255);
            addSegmentOverlay(seg, art, deco != 0 ? hezi + "_zhuang_" + num(deco) + ".png" : "", true, kDecorationOpacity);
        }

    if (Node* preview = ui("hezi/hezi/danse_root/shangse")) {
        // Actions left on the preview would compete with the new ones for its scale and opacity.
        preview->stopAllActions();
        // Both branches last 1.5 s, like the fade-in of the segments: 0.35 + 0.35 + 0.8 for a
        // single bowl, 0.75 + 0.75 for several. The preview thus disappears as the fill becomes
        // opaque.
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
    // Earlier pours end here without progress; with three bowls, the third one moves the bar and
    // brings the piece catalogue.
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
    // Strokes 1 and 2 cross-fade state 1 into 2 and state 2 into 3, then arm the next guide.
    // Stroke 3 leads to state 4 and the piece catalogue; later strokes change nothing in the box.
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
    // Adjusted before state 4 fades in, so the change is not seen: shapes 2 and 4 go without the
    // second pose, and shape 5 has it moved to y = -50.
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
        // Changing both skews by the same amount is a plain rotation, here a quarter turn. It has
        // to precede armBowGuide, which uses the same anchor for the second stroke.
        anchor->setRotationSkewX(anchor->getRotationSkewX() - 90);
        anchor->setRotationSkewY(anchor->getRotationSkewY() - 90);
    }
    SoundManager::getInstance()->playEffect(kBowSound);
    Node* chosen = ribbon(shape, dm()->getCaiDaiGOOLAB());
    // The first stroke shows one ribbon half and arms the guide again; the second shows all halves
    // and drops the bow. Unlike gestureCount, bowCount is not reset by show_hand.
    if (bowCount == 1) {
        armBowGuide();
        if (chosen && !chosen->getChildren().empty()) chosen->getChildren().front()->setVisible(true);
        return;
    }
    if (bowCount != 2) return;
    if (chosen)
        for (Node* half : chosen->getChildren()) half->setVisible(true);
    if (Node* bow = ui("hezi/hudiejie/hudiejie")) {
        // The bow's resting height depends on the shape, with 0 for a shape outside 1 to 6. For
        // shape 5 it is 30, so the bow starts at 230 and falls by 200.
        const float y = shape >= 1 && shape <= kItems ? kBowY[static_cast<std::size_t>(shape - 1)] : 0;
        bow->setVisible(true);
        bow->setPosition(0, y + kBowRise);
        bow->setOpacity(0);
        bow->runAction(Spawn::create({FadeTo::create(kBowSeconds, 255), MoveBy::create(kBowSeconds, Vec2(0, -kBowRise))}));
    }
    // Called as the bow starts to fall, so the progress runs alongside the 0.75 s drop.
    percentTo(100);
}
