#include "shop/GOOLABMainView.h"

#include <climits>
#include <cstdlib>

#include "bridge/RewardVideoManager.h"
#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/Widgets.h"
#include "framework/EffectManager.h"
#include "framework/GameHelper.h"
#include "framework/HeadManager.h"
#include "framework/LanguageManager.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABChengJiuView.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "shop/GOOLABJiangLiView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABRateUsView.h"
#include "shop/GOOLABRenView.h"
#include "shop/GOOLABTiShiView.h"
#include "state/DataManager.h"
#include "state/GOOLABManager.h"
#include "state/LocalManager.h"

using namespace engine;

namespace {

constexpr int kTopZ = INT_MAX;
constexpr const char* kForeground = "y_slime_csb/y_dianmian.csb";

DataManager* dm() { return DataManager::getInstance(); }
int word(int index) { return GOOLABManager::getInstance()->getInt(index); }
// The word of an id in a priced group, 0 for an id outside 0..last (0 is "none" and its word is 0).
int idWord(int base, int id, int last = 6) { return id >= 0 && id <= last ? word(base + id) : 0; }
float windowWidthInLayout() { return Director::getInstance()->getWinSize().width / ScreenScale::fitScale(); }
bool stepShown(int step) { return GOOLABDianZhuYinDaoView::isStepShown(step); }
int made() { return dm()->getHasZhiZuoGOOLAB(); }

template <typename T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : T();
}

template <typename List>
List sized(List v, std::size_t n) {
    if (v.size() < n) v.resize(n);
    return v;
}

Vec2 worldPosition(const Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void setTexture(Node* node, const std::string& file) {
    if (auto* s = dynamic_cast<Sprite*>(node)) s->setTexture(file);
}

void setText(Node* node, const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(node)) l->setString(text);
}

std::string num(int v) { return GameHelper::getInstance()->IntToString(v); }

// Recipe d's colour in slot s.
int recipeColour(int d, int s) { return word(GOOLABManager::DingDanTemplate + 7 * d + s); }

// The first decoration k (1..6) whose running weight sum in level column `col` reaches r; 0 when
// none; lowered to `cap`.
int drawDecoration(int r, int col, int cap) {
    int sum = 0, k = 0;
    for (int i = 1; i <= 6; ++i) {
        sum += word(GOOLABManager::ZhuangShiWeight + 6 * (i - 1) + col);
        if (r <= sum) {
            k = i;
            break;
        }
    }
    return k > cap ? cap : k;
}

// Endless pulse by `by` and back, `half` seconds each way.
void pulse(Node* node, float by, float back, float half) {
    node->runAction(RepeatForever::create(Sequence::create({ScaleBy::create(half, by), ScaleBy::create(half, back)})));
}

}  // namespace

// ---------------------------------------------------------------- creation and static rules

GOOLABMainView* GOOLABMainView::create() { return engine::create<GOOLABMainView>(); }

Node* GOOLABMainView::find(const std::string& path) const {
    Node* ui = getUINode();
    return ui ? findNodeByPath(ui, path) : nullptr;
}

void GOOLABMainView::after(float seconds, std::function<void()> fn) {
    runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))}));
}

int GOOLABMainView::DingDan::lines() const {
    int n = 0;
    for (int c : yanse)
        if (c != 0) ++n;
    return n;
}

GOOLABMainView::DingDan GOOLABMainView::drawDingDan(int made, int level, const std::function<int()>& rnd,
                                                    const std::vector<int>& lineTags) {
    DingDan o;
    const int coin = rnd() % 2;
    auto line = [&](int t, int recipe, int decoration, bool glitter) {
        o.yanse[static_cast<std::size_t>(t - 1)] = recipeColour(recipe, t - 1);
        o.zhuangshi[static_cast<std::size_t>(t - 1)] = decoration;
        o.shan[static_cast<std::size_t>(t - 1)] = glitter;
    };
    if (made <= 0) {
        line(1, 1 + rnd() % 3, 1, false);
    } else if (made == 1) {
        int recipe = rnd() % 2 == 0 ? 3 : 4;
        line(1, recipe, 1 + rnd() % 2, false);
        line(2, recipe, 0, true);
    } else if (made == 2) {
        for (int t = 1; t <= 3; ++t) line(t, 5, 1, true);
        o.hun = true;
    } else {
        const int L = level < 1 ? 1 : (level > 6 ? 6 : level);
        const int m = L < 5 ? L : 5;
        const int shared = drawDecoration(rnd() % 100, L - 1, L + 1);

        const int r = rnd() % 100;
        int s = 0, recipe = 1;
        for (int d = 0; d <= 30; ++d) {
            s = static_cast<int>(GOOLABManager::getInstance()->getFloat(GOOLABManager::DingDanWeight + 5 * d + m - 1) +
                                 static_cast<float>(s));
            if (r < s) {
                recipe = d;
                break;
            }
        }
        if (recipeColour(recipe, 1) != 0) o.hun = rnd() % 100 < word(494 + m);
        int n = 0;
        for (int slot = 0; slot < kDingDanSlots; ++slot)
            if (recipeColour(recipe, slot) != 0) ++n;
        for (int t : lineTags) {
            if (t < 1 || t > n) continue;
            int decoration = o.hun ? shared : drawDecoration(rnd() % 100, m - 1, m + 1);
            bool glitter = o.hun ? coin == 1 : rnd() % 100 < word(499 + m);
            line(t, recipe, decoration, glitter);
        }
    }
    o.hezi = made <= 2 ? (made < 0 ? 1 : made + 1) : rnd() % 6 + 1;
    return o;
}

GOOLABMainView::Score GOOLABMainView::scoreDingDan() {
    DataManager* d = dm();
    const auto target = d->getTargetYanSeGOOLAB();
    const auto targetDeco = d->getTargetZhuangShiGOOLAB();
    const auto targetShan = d->getTargetShanGOOLAB();
    const auto colours = d->getCurrentYanSeGOOLAB();
    const auto decos = d->getCurrentZhuangShiGOOLAB();
    const auto shan = d->getCurrentShanGOOLAB();
    const bool hunMatches = d->getNeedHunGOOLAB() == d->getTargetHunGOOLAB();

    Score sc;
    for (int i = 0; i < kDingDanSlots; ++i)
        if (at(target, i) != 0) ++sc.lines;
    sc.matched.assign(static_cast<std::size_t>(sc.lines), false);
    for (int i = 0; i < sc.lines; ++i) {
        const int c = at(target, i);
        const int want = at(targetDeco, i);
        const bool glitter = at(targetShan, i);
        for (int j = 0; j < kDingDanSlots; ++j) {
            if (at(colours, j) != c) continue;
            if (at(shan, j) != glitter || at(decos, j) != want || !hunMatches) continue;
            sc.price += idWord(GOOLABManager::YanSePrice, c, 7);
            if (glitter) sc.price += word(GOOLABManager::ShanPrice);
            if (want != 0) sc.price += idWord(GOOLABManager::ZhuangShiPrice, want);
            sc.matched[static_cast<std::size_t>(i)] = true;
        }
        if (sc.matched[static_cast<std::size_t>(i)]) ++sc.matchCount;
    }
    sc.price += idWord(GOOLABManager::CaiDaiPrice, d->getCaiDaiGOOLAB()) +
                idWord(GOOLABManager::ZhuangShiPrice, d->getZhuangshiXiaoJianGOOLAB());
    if (d->getHeziCurrentTypeGOOLAB() == d->getHeziTypeGOOLAB()) {
        sc.boxMatched = true;
        sc.price += idWord(GOOLABManager::HeziPrice, d->getHeziTypeGOOLAB());
        ++sc.matchCount;
    }
    return sc;
}

std::array<int, 7> GOOLABMainView::segmentBowls(int count) {
    static const std::array<int, 7> kTable[7] = {
        {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 2, 2}, {1, 1, 2, 2, 3, 3, 3}, {1, 2, 2, 3, 4, 4, 4},
        {1, 2, 2, 3, 4, 5, 5}, {1, 2, 3, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7},
    };
    if (count < 1 || count > 7) return {};
    return kTable[count - 1];
}

const char* GOOLABMainView::heziWord(int shape) {
    static const char* const kWords[6] = {"fang", "san", "xing", "liu", "yuan", "xin"};
    return shape >= 1 && shape <= 6 ? kWords[shape - 1] : kWords[0];
}

int GOOLABMainView::playPrice(int keptPrice) { return static_cast<int>(static_cast<float>(keptPrice) * 1.2f); }

bool GOOLABMainView::levelRises(int made, int level) {
    if (level < 1 || level >= 6) return false;
    int experience = made;
    for (int i = 0; i < level; ++i) experience -= word(GOOLABManager::LevelZhiZuoNeed + i);
    return word(GOOLABManager::LevelZhiZuoNeed + level) == experience;
}

bool GOOLABMainView::coinGuide() { return made() < 3; }

// ---------------------------------------------------------------- building

void GOOLABMainView::onRun() {
    Node* bg = ReaderManager::getNodeFromStudio("y_slime_csb/y_dianmian_bj.csb", kAlignBottom, kScaleCover, kRefScreen);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = ReaderManager::getNodeFromStudio(kForeground, kAlignBottom, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);

    const bool chinese = LanguageManager::getInstance()->getCurrentLanguage() == 1;
    if (!chinese) setTexture(find("root/shipin"), "pic/y_youxxi_6.png");

    after(0.1f, [this] { placeHome(); });

    if (Node* poster = find("root/haibao"))
        if (Node* mark = bg->getChildByName("hb_node"))
            poster->setPosition(poster->getParent()->convertToNodeSpace(worldPosition(mark)));

    GOOLABMainButtonView::addTo(this);

    if (Node* dhk = ui->getChildByName("dhk_root")) {
        dhk->setLocalZOrder(kTopZ);
        for (Node* c : dhk->getChildren()) c->setVisible(false);
    }
    if (dm()->getCurrentGoldGOOLAB() == 0)
        if (Node* old = find("root/chouti/old_jinbi")) old->setVisible(false);

    init_scene();

    for (const char* path : {"hezi", "root/y_youxxi", "root/dingdan"})
        if (Node* n = find(path)) n->setVisible(false);
    if (Node* top = find("root/zhuozi"))
        top->setScale(ScreenManager::getInstance()->getScreenFullScaleX(kRefScreen.width) / ScreenScale::fitScale());
    if (!chinese) setTexture(find("root/dingdan/queren"), "pic/queren_eg.png");
    for (const char* path : {"root/jinbi", "root/chouti/jinbi"})
        if (Node* n = find(path)) n->setOpacity(0);
    for (const char* path : {"root/shipin", "root/tiaoguo"})
        if (Node* n = find(path)) n->setVisible(false);
    // Fades of the card, the offers and the box carry their children along.
    for (const char* path : {"root/dingdan", "root/shipin", "root/y_youxxi", "hezi/hezi", "hezi/hudiejie"})
        if (Node* n = find(path)) n->setCascadeOpacityEnabled(true);

    if (Node* levels = find("root/zhuangshi")) {
        const int level = dm()->getLevelGOOLAB();
        for (Node* c : levels->getChildren()) c->setVisible(c->getTag() <= level);
    }

    applyEntryMode(ScreenManager::getInstance()->currentScene);
}

void GOOLABMainView::placeHome() {
    Node* home = find("home");
    if (!home || !home->getParent()) return;
    SDKManager* sdk = SDKManager::getInstance();
    float y = sdk->getBannerVisible() && sdk->getBannerSuccess() ? static_cast<float>(sdk->getBannerHeight()) : 0;
    Vec2 p(Director::getInstance()->getSafeAreaRect().origin.x, y);
    home->setPosition(home->getParent()->convertToNodeSpace(p));
    const Size& cs = home->getContentSize();
    home->setPosition(home->getPositionX() + 0.65f * cs.width, home->getPositionY() + 0.65f * cs.height);
}

void GOOLABMainView::init_scene() {
    DataManager* d = dm();
    setTexture(find("root/shouyinji"), "y_dianmian/zhuangshi/y_shouyinji" + num(d->getShouYinJiGOOLAB()) + "_1.png");
    setTexture(find("root/chouti"), "y_dianmian/zhuangshi/y_shouyinji" + num(d->getChouTiJiGOOLAB()) + "_2.png");
    setTexture(find("root/zhanshijia"), "y_dianmian/zhuangshi/y_zhantai_" + num(d->getZhanShiJiaGOOLAB()) + ".png");
    setTexture(find("root/haibao"), "y_dianmian/zhuangshi/y_haibao_" + num(d->getHaiBaoGOOLAB()) + ".png");
    setTexture(find("root/zhuozi"), "y_dianmian/zhuangshi/y_zhuozi_" + num(d->getZhuoMianGOOLAB()) + ".png");
    if (Node* bg = getUIBgNode()) setTexture(bg->getChildByName("bj"), "y_beijng/" + num(d->getQiangMianGOOLAB()) + ".png");
}

GOOLABMainButtonView* GOOLABMainView::bar() const { return GOOLABMainButtonView::find(this); }

GOOLABRenView* GOOLABMainView::customer() const {
    Node* holder = find("root/ren");
    return holder ? dynamic_cast<GOOLABRenView*>(holder->getChildByName("ren_view")) : nullptr;
}

void GOOLABMainView::rebuildCustomer() {
    Node* holder = find("root/ren");
    GOOLABRenView* ren = GOOLABRenView::create();
    if (!holder || !ren) return;
    ren->setName("ren_view");
    holder->addChild(ren);
    ren->AddstandAnimWithTag(dm()->getCurrentRenGOOLAB());
}

void GOOLABMainView::customerOut() {
    if (GOOLABRenView* ren = customer()) ren->addOutAnim({});
}

void GOOLABMainView::applyEntryMode(int scene) {
    DataManager* d = dm();
    switch (scene) {
        case 6:
            if (made() >= 1) d->setButtonUseGOOLAB(true);
            after(1.2f, [this] {
                guideStep = 1;
                if (stepShown(1))
                    addComeRen();
                else
                    openGuide(1);
            });
            break;
        case 7: {
            auto tasks = sized(d->getRenwuDataGOOLAB(), 11);
            tasks[6] += 1;
            d->setRenwuDataGOOLAB(tasks);
            refresh_chengjiu();
            LocalManager::getInstance()->saveLocal();
            rebuildCustomer();
            init_dingdan();
            Node* card = find("root/dingdan");
            if (card) card->setVisible(true);
            inputOn = false;
            after(1.0f, [this] {
                if (Node* c = find("root/dingdan")) c->runAction(FadeTo::create(0.5f, 0));
            });
            after(1.5f, [this] { customerOut(); });
            after(4.5f, [this] { addComeRen(); });
            break;
        }
        case 8: {
            d->setDangaoPriceGOOLAB(0);
            inputOn = false;
            init_slime();
            if (Node* box = find("hezi")) box->setVisible(true);
            auto counts = sized(d->getChengjiuDataGOOLAB(), 30);
            if (at(d->getTargetYanSeGOOLAB(), 1) != 0) counts[1] += 1;
            if (d->getNeedHunGOOLAB()) counts[2] += 1;
            if (d->getZhuangshiXiaoJianGOOLAB() >= 2) {
                counts[17] += 1;
                counts[18] += 1;
            }
            d->setChengjiuDataGOOLAB(counts);
            rebuildCustomer();
            init_dingdan();
            if (Node* card = find("root/dingdan")) card->setVisible(true);
            if (GOOLABMainButtonView* b = bar()) b->button_on = false;
            after(1.0f, [this] { slimeMade(); });
            break;
        }
        case 9: {
            price = playPrice(d->getDangaoPriceGOOLAB());
            auto counts = sized(d->getChengjiuDataGOOLAB(), 30);
            auto reached = sized(d->getIsOverChengjiuDataGOOLAB(), 30);
            for (int i : {13, 14}) {
                counts[static_cast<std::size_t>(i)] += 1;
                const int cap = word(50 + i);
                if (counts[static_cast<std::size_t>(i)] >= cap) {
                    counts[static_cast<std::size_t>(i)] = cap;
                    reached[static_cast<std::size_t>(i)] = true;
                }
            }
            d->setChengjiuDataGOOLAB(counts);
            d->setIsOverChengjiuDataGOOLAB(reached);
            LocalManager::getInstance()->saveLocal();
            refresh_chengjiu();
            rebuildCustomer();
            tanshipin();
            break;
        }
        case 10:
            price = d->getDangaoPriceGOOLAB();
            rebuildCustomer();
            tanshipin();
            break;
        default: break;
    }
}

void GOOLABMainView::slimeMade() {
    DataManager* d = dm();
    levelUpPending = false;
    d->setHasZhiZuoGOOLAB(d->getHasZhiZuoGOOLAB() + 1);
    if (!levelRises(d->getHasZhiZuoGOOLAB(), d->getLevelGOOLAB())) {
        zhizuo_wancheng();
        return;
    }
    levelUpPending = true;
    const int level = d->getLevelGOOLAB() + 1;
    d->setLevelGOOLAB(level);
    if (GOOLABMainButtonView* b = bar()) b->level_up();
    d->setNewTiShi(level + 2);
    d->setNewZhuangShiTiShi(level + 1);
    LocalManager::getInstance()->saveLocal();
    showDecorationOfLevel(level);
}

void GOOLABMainView::showDecorationOfLevel(int level) {
    Node* levels = find("root/zhuangshi");
    Node* deco = levels ? levels->getChildByTag(level) : nullptr;
    if (!deco) return;
    deco->setVisible(true);
    deco->setOpacity(0);
    deco->setPositionY(deco->getPositionY() + 50);
    deco->runAction(Sequence::create({FadeTo::create(0.5f, 255), EaseIn(MoveBy::create(1.0f, {0, -50}), 5),
                                      CallFunc::create([deco] { EffectManager::getInstance()->playToFlatToInit(deco, 1, 1); })}));
}

// ---------------------------------------------------------------- guides and hints

void GOOLABMainView::openGuide(int step, std::function<void()> then) {
    GOOLABDianZhuYinDaoView* view = GOOLABDianZhuYinDaoView::create();
    if (!view) return;
    view->setName("dianzhu_yindao_view");
    addSUINode(view, 1);
    view->setLocalZOrder(kTopZ);
    RefPtr<GOOLABDianZhuYinDaoView> keep(view);
    std::vector<FiniteTimeAction*> steps = {DelayTime::create(0.5f), CallFunc::create([this, keep, step] {
                                                if (keep->getParent() == this) keep->talk(step);
                                            })};
    if (then) {
        steps.push_back(DelayTime::create(0.5f));
        steps.push_back(CallFunc::create(std::move(then)));
    }
    runAction(Sequence::create(steps));
}

void GOOLABMainView::guideMoment(int step, std::function<void()> then) {
    guideStep = step;
    if (stepShown(step))
        callback("dianzhu_yindao_talk_end");
    else
        openGuide(step, std::move(then));
}

void GOOLABMainView::addHint(Node* node) {
    if (!node) return;
    auto* hint = engine::create<GOOLABTiShiView>();
    if (!hint) return;
    addChild(hint, kTopZ);
    hint->addTishiNode(node, true, true, 0);
    hint->setName("tishi_node");
}

// ---------------------------------------------------------------- the customer loop

void GOOLABMainView::addComeRen() {
    Node* holder = find("root/ren");
    GOOLABRenView* ren = GOOLABRenView::create();
    if (!holder || !ren) return;
    ren->setName("ren_view");
    ren->setModelWithTag(0);
    holder->addChild(ren);
    if (made() % 2 == 1 && !dm()->gethasRateUs()) GOOLABRateUsView::open();
    ren->addComeAnim([this] { addDingDan(false); });
}

void GOOLABMainView::addDingDan(bool) {
    Node* card = find("root/dingdan");
    Node* style = card ? card->getChildByName("style") : nullptr;
    Node* queren = card ? card->getChildByName("queren") : nullptr;
    if (!card || !style) return;
    card->setOpacity(255);
    if (queren) queren->setVisible(true);
    card->setVisible(true);
    card->setScale(1.3f);
    const auto& kids = card->getChildren();
    for (std::size_t i = kids.size(); i-- > 0;)
        if (i < kids.size() && (kids[i]->getName() == "duihao" || kids[i]->getName() == "cuohao"))
            kids[i]->removeFromParent();

    std::vector<int> tags;
    for (Node* line : style->getChildren()) tags.push_back(line->getTag());
    DataManager* d = dm();
    DingDan o = drawDingDan(made(), d->getLevelGOOLAB(), [] { return std::rand(); }, tags);
    for (Node* line : style->getChildren()) line->setVisible(at(o.yanse, line->getTag() - 1) != 0);
    d->setHeziTypeGOOLAB(o.hezi);
    d->setTargetHunGOOLAB(o.hun);
    d->setTargetYanSeGOOLAB(o.yanse);
    d->setTargetZhuangShiGOOLAB(o.zhuangshi);
    d->setTargetShanGOOLAB(o.shan);
    init_dingdan();

    const float w = windowWidthInLayout();
    card->setPositionX(card->getPositionX() + w);
    card->setVisible(true);
    card->runAction(Sequence::create({EaseOut(MoveBy::create(0.75f, {-w, 0}), 5), CallFunc::create([this] {
                                          if (Node* q = find("root/dingdan/queren")) {
                                              q->setVisible(true);
                                              EffectManager::getInstance()->playBySmallToBig(q, 1, 1);
                                          }
                                          SoundManager::getInstance()->playClickToolDouDou();
                                      }),
                                      DelayTime::create(0.5f), CallFunc::create([this] {
                                          guideMoment(2, [this] { addHint(find("root/dingdan/queren")); });
                                      })}));
    SoundManager::getInstance()->playAddTool();
    inputOn = false;
    if (queren) queren->setVisible(false);
}

void GOOLABMainView::callback(const std::string& message) {
    HeadManager* heads = HeadManager::getInstance();
    if (message == "click_pifu" || message == "click_dengji") {
        if (auto* hint = dynamic_cast<GOOLABTiShiView*>(getChildByName("tishi_node"))) hint->removeIt();
        heads->removeGuideHead();
    }
    if (message == "close_dengji") {
        if (levelUpPending) {
            levelUpPending = false;
            zhizuo_wancheng();
        }
        if (taskGuidePending) {
            taskGuidePending = false;
            step26Sequence();
        }
        if (dm()->getCurrentGoldGOOLAB() >= 200) step28Sequence(false);
    }
    if (message == "click_renwu" && taskGuideArmed) {
        if (Node* guide = getChildByName("dianzhu_yindao_view")) removeSUINode(guide, 1, {});
        taskGuideArmed = false;
        inputOn = true;
        taskViewFromGuide = true;
        if (GOOLABMainButtonView* b = bar()) b->callback("show_renwu");
    }
    if (message == "close_pifu") {
        inputOn = true;
        if (decorationGuidePending) addComeRen();
        decorationGuidePending = false;
    }
    if (message == "close_renwu" && taskViewFromGuide) {
        jiesuan_chengjiu();
        taskViewFromGuide = false;
        taskGuideArmed = false;
        after(4.0f * static_cast<float>(newAchievementCount), [this] { afterTasks(); });
    }
    if (message == "click_queren") {
        if (Node* guide = getChildByName("dianzhu_yindao_view")) removeSUINode(guide, 1, {});
    }
    if (message == "dianzhu_yindao_talk_end") {
        switch (guideStep) {
            case 2: case 3: case 4: case 5: case 8: case 26: case 28:
                if (auto* hint = dynamic_cast<BaseView*>(getChildByName("tishi_node"))) hint->addGrayLayer();
                break;
            default: break;
        }
        switch (guideStep) {
            case 1: addComeRen(); break;
            case 2:
                inputOn = true;
                if (made() == 0) heads->addClickHead(find("root/dingdan/queren"), 8);
                break;
            case 3: {
                if (!nothingMatched) {
                    GOOLABRenView* ren = customer();
                    Node* figure = ren ? ren->getFigure(dm()->getCurrentRenGOOLAB()) : nullptr;
                    heads->addMoveHead(find("hezi"), figure);
                    boxDragEnabled = true;
                }
                if (GOOLABMainButtonView* b = bar()) b->button_on = true;
                break;
            }
            case 4:
                drawerMayOpen = true;
                if (made() <= 2) heads->addGuideHead(find("jinbi_node"), 4);
                break;
            case 5:
                if (coinGuide()) heads->addGuideHead(find("root/jinbi"), 4);
                break;
            case 8: heads->addClickHead(find("root/y_youxxi/icon"), 8); break;
            case 26:
                taskGuideArmed = true;
                if (GOOLABMainButtonView* b = bar()) b->renwu_yindao = true;
                break;
            case 28:
                if (GOOLABMainButtonView* b = bar()) b->pifu_yindao = true;
                inputOn = false;
                break;
            default: break;
        }
    }
}

void GOOLABMainView::barGuide(int step, const char* button, std::function<void(GOOLABMainButtonView*)> then) {
    callback("dianzhu_yindao_talk_end");
    openGuide(step, [this, button, then] {
        GOOLABMainButtonView* b = bar();
        if (b) addHint(b->getButton(button));
        if (then) then(b);
    });
}

void GOOLABMainView::step26Sequence() {
    guideStep = 26;
    if (stepShown(26)) {
        addComeRen();
        return;
    }
    barGuide(26, "renwu");
}

bool GOOLABMainView::step28Sequence(bool checkout) {
    guideStep = 28;
    if (stepShown(28)) return false;
    if (GOOLABMainButtonView* b = bar()) b->clearEvent(true);
    barGuide(28, "pifu", [this, checkout](GOOLABMainButtonView* b) {
        if (checkout) {
            decorationGuidePending = true;
            if (b) b->pifu_yindao = true;
            inputOn = false;
        }
        if (b) b->clearEvent(false);
    });
    return true;
}

void GOOLABMainView::afterTasks() {
    guideStep = 0;
    addComeRen();
    if (dm()->getCurrentGoldGOOLAB() >= 200) step28Sequence(false);
}

// ---------------------------------------------------------------- order card and scoring

void GOOLABMainView::init_dingdan() {
    Node* card = find("root/dingdan");
    if (!card) return;
    DataManager* d = dm();
    if (Node* q = card->getChildByName("queren")) q->setVisible(false);
    setTexture(card->getChildByName("hezi_yangshi"), "y_dianmian/y_yangshi_" + num(d->getHeziTypeGOOLAB()) + ".png");
    const bool hun = d->getTargetHunGOOLAB();
    if (Node* stir = card->getChildByName("jiaoban")) stir->setVisible(hun);
    setTexture(card->getChildByName("di1"), hun ? "y_dianmian/y_di.png" : "y_dianmian/y_di2.png");
    Node* style = card->getChildByName("style");
    if (!style) return;
    const auto colours = d->getTargetYanSeGOOLAB();
    const auto decos = d->getTargetZhuangShiGOOLAB();
    const auto shan = d->getTargetShanGOOLAB();
    for (Node* line : style->getChildren()) {
        const int slot = line->getTag() - 1;
        const int deco = at(decos, slot);
        if (Node* z = line->getChildByName("zhuangshi")) {
            if (deco != 0) setTexture(z, "y_dianmian/y_zhuangshi_" + num(deco) + ".png");
            z->setVisible(deco != 0);
        }
        if (Node* g = line->getChildByName("liangfen")) g->setVisible(at(shan, slot));
        const int colour = at(colours, slot);
        setTexture(line, "y_dianmian/y_yanse_" + num(colour) + ".png");
        line->setVisible(colour != 0);
    }
}

float GOOLABMainView::DingDanPanDuan() {
    const Score sc = scoreDingDan();
    price = sc.price;
    for (int i = 0; i < sc.lines; ++i) {
        const bool ok = sc.matched[static_cast<std::size_t>(i)];
        after(0.5f * static_cast<float>(i), [this, i, ok] { addDingDanFuHao(i + 1, ok); });
    }
    if (sc.boxMatched) after(0.5f * static_cast<float>(sc.lines), [this] { addDingDanFuHao(8, true); });
    if (sc.perfect()) perfect = true;
    if (sc.nothingMatched()) nothingMatched = true;
    return static_cast<float>(sc.lines + 2);
}

void GOOLABMainView::addDingDanFuHao(int line, bool tick) {
    Node* card = find("root/dingdan");
    if (!card) return;
    Node* target = nullptr;
    if (line > 7) {
        target = card->getChildByName("hezi_yangshi");
    } else if (Node* style = card->getChildByName("style")) {
        target = style->getChildByTag(line);
    }
    if (!target) return;
    Sprite* mark = Sprite::create(tick ? "duigou.png" : "cuowu.png");
    mark->setName(tick ? "duihao" : "cuohao");
    card->addChild(mark);
    mark->setPosition(card->convertToNodeSpace(worldPosition(target)));
    mark->setScale(0);
    mark->runAction(ScaleTo::create(0.5f, 1));
    SoundManager::getInstance()->playClickToolDouDou();
    if (!tick) return;
    Node* check = ReaderManager::getActionNodeFromStudio("y_slime_csb/y_check_ok.csb", kAlignNone, kScaleNone, false, kRefScreen);
    target->addChild(check);
    const Size& cs = target->getContentSize();
    check->setPosition(cs.width / 2, cs.height / 2);
    SoundManager::getInstance()->playEffect("Velloridge/jinbi.mp3");
    check->runAction(Sequence::create({DelayTime::create(0.6666667f), RemoveSelf::create()}));
}

// ---------------------------------------------------------------- progress counting

void GOOLABMainView::zhizuo_wancheng() {
    const float s = DingDanPanDuan();
    DataManager* d = dm();
    const int gold = idWord(GOOLABManager::XiaoJianCost, d->getZhuangshiXiaoJianGOOLAB()) +
                     idWord(GOOLABManager::CaiDaiCost, d->getCaiDaiGOOLAB());
    auto tasks = sized(d->getRenwuDataGOOLAB(), 11);
    for (int i : {3, 4, 5}) tasks[static_cast<std::size_t>(i)] += gold;
    d->setRenwuDataGOOLAB(tasks);
    refresh_chengjiu();
    jiesuan_chengjiu();
    if (nothingMatched) inputOn = true;
    const float wait = s * 0.5f + 0.5f + 4.0f * static_cast<float>(newAchievementCount);
    runAction(Sequence::create({DelayTime::create(wait), CallFunc::create([this] { cardExit(); }),
                                DelayTime::create(1.0f), CallFunc::create([this] { nothingMatchedExit(); })}));
}

void GOOLABMainView::cardExit() {
    after(0.75f, [this] {
        inputOn = true;
        guideMoment(3);
    });
    if (Node* card = find("root/dingdan"))
        card->runAction(Spawn::create({FadeTo::create(1.0f, 0), ScaleTo::create(1.0f, 0)}));
}

void GOOLABMainView::nothingMatchedExit() {
    if (!nothingMatched) return;
    if (Node* box = find("hezi")) box->runAction(MoveBy::create(0.75f, {windowWidthInLayout(), 0}));
    SoundManager::getInstance()->playAddTool();
    customerOut();
    runAction(Sequence::create({DelayTime::create(3.0f), CallFunc::create([this] { addComeRen(); }),
                                DelayTime::create(2.0f), CallFunc::create([this] { inputOn = true; })}));
}

void GOOLABMainView::refresh_chengjiu() {
    DataManager* d = dm();
    auto reached = sized(d->getIsOverRenwuDataGOOLAB(), 30);
    auto tasks = sized(d->getRenwuDataGOOLAB(), 11);
    for (int i = 0; i <= 10; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (reached[k]) continue;
        if (i == 1 || i == 2) tasks[k] = made();
        const int goal = word(GOOLABManager::RenWuTarget + i);
        if (tasks[k] < goal) continue;
        reached[k] = true;
        tasks[k] = goal;
        if (GOOLABMainButtonView* b = bar()) b->show_renwu_new(true);
        auto counts = sized(d->getChengjiuDataGOOLAB(), 30);
        if (made() > 2) counts[3] += 1;
        counts[4] += 1;
        d->setChengjiuDataGOOLAB(counts);
    }
    d->setRenwuDataGOOLAB(tasks);
    d->setIsOverRenwuDataGOOLAB(reached);
    LocalManager::getInstance()->saveLocal();
}

void GOOLABMainView::jiesuan_chengjiu() {
    DataManager* d = dm();
    GOOLABChengJiuView::snapshotCounters();  // slimes made, shop level, total gold, owned decorations
    auto reached = sized(d->getIsOverChengjiuDataGOOLAB(), 30);
    auto counts = sized(d->getChengjiuDataGOOLAB(), 30);
    for (int i = 0; i < GOOLABChengJiuView::kCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int id = i + 1;
        const int goal = GOOLABChengJiuView::goal(id);
        if (reached[k] || counts[k] < goal) continue;
        ++newAchievementCount;
        reached[k] = true;
        counts[k] = goal;
        runAction(Sequence::create({DelayTime::create(static_cast<float>(newAchievementCount - 1) * 4.0f),
                                    CallFunc::create([this, id] { GOOLABJiangLiView::addTo(this, id); }),
                                    DelayTime::create(4.0f), CallFunc::create([this] { --newAchievementCount; })}));
    }
    d->setChengjiuDataGOOLAB(counts);
    d->setIsOverChengjiuDataGOOLAB(reached);
    LocalManager::getInstance()->saveLocal();
}

// ---------------------------------------------------------------- checkout

void GOOLABMainView::tuodong_wancheng() {
    if (price < 1) {
        customerOut();
        after(3.0f, [this] { addComeRen(); });
        return;
    }
    coinGuideHand = made() < 3;
    if (perfect) {
        SoundManager::getInstance()->playEffect("Velloridge/nvhaixiao.mp3");
        dm()->setDangaoPriceGOOLAB(price);
        after(1.0f, [this] {
            add_youwan();
            guideStep = 8;
            if (!stepShown(8)) openGuide(8);
        });
        return;
    }
    SoundManager::getInstance()->playEffect("Velloridge/tanqi.mp3");
    inputOn = false;
    tanshipin();
}

void GOOLABMainView::add_youwan() {
    Node* offer = find("root/y_youxxi");
    if (!offer) return;
    offer->setVisible(true);
    offer->setScale(0);
    inputOn = false;
    SoundManager::getInstance()->playClickToolDouDou();
    offer->runAction(Sequence::create({EaseBackOut(ScaleTo::create(0.5f, 1)), CallFunc::create([this, offer] {
                                           inputOn = true;
                                           pulse(offer, 1.1f, 0.9090909f, 0.75f);
                                       })}));
}

void GOOLABMainView::tanshipin() {
    const bool draw = std::rand() % 100 <= 49;
    Node* offer = find("root/shipin");
    Node* skip = find("root/tiaoguo");
    if (!draw || !offer || !skip || !SDKManager::getInstance()->isRewardVideoLoader()) {
        chuqian(false);
        return;
    }
    for (Node* n : {offer, skip}) {
        n->setVisible(true);
        n->setScale(0);
    }
    setText(offer->getChildByName("qian"), num(2 * price));
    offer->runAction(Sequence::create({CallFunc::create([] { SoundManager::getInstance()->playClickToolDouDou(); }),
                                       EaseBackOut(ScaleTo::create(0.35f, 1)),
                                       CallFunc::create([offer] { pulse(offer, 1.05f, 0.952381f, 0.5f); })}));
    skip->runAction(Sequence::create({DelayTime::create(0.35f), CallFunc::create([this] {
                                          inputOn = true;
                                          SoundManager::getInstance()->playClickToolDouDou();
                                      }),
                                      EaseBackOut(ScaleTo::create(0.35f, 1))}));
    coinState = 0;
    drawerMayOpen = false;
}

void GOOLABMainView::chuqian(bool video) {
    // One payment per order: a late or repeated close of the offer's video pays nothing more.
    if (paid_) return;
    paid_ = true;
    videoBonus = video;
    inputOn = false;
    if (Node* coins = find("root/jinbi")) {
        coins->setPositionY(coins->getPositionY() + 100);
        coins->runAction(MoveBy::create(0.75f, {0, -100}));
        coins->runAction(FadeTo::create(0.0125f, 255));
    }
    SoundManager::getInstance()->playEffect("Velloridge/jinbi.mp3");
    after(0.75f, [this] {
        inputOn = true;
        customerOut();
        guideStep = 4;
        if (stepShown(4)) {
            drawerMayOpen = true;
            if (made() <= 2) HeadManager::getInstance()->addGuideHead(find("jinbi_node"), 4);
        } else {
            openGuide(4);
        }
    });
}

void GOOLABMainView::shouyin_state(bool open) {
    HeadManager* heads = HeadManager::getInstance();
    SoundManager* sound = SoundManager::getInstance();
    Node* ui = getUINode();
    auto playDrawer = [ui](const char* name) {
        Timeline* t = layout::createTimeline(kForeground);
        if (!ui || !t) return;
        ui->runAction(t);
        t->play(name, false);
    };
    if (open) {
        heads->removeGuideHead();
        inputOn = false;
        sound->playEffect("Velloridge/shouyin.mp3");
        heads->removeClickHead();
        playDrawer("kai_chouti");
        drawerMayOpen = false;
        after(1.0f, [this] {
            guideStep = 5;
            coinState = 1;
            if (stepShown(5)) {
                inputOn = true;
                if (made() <= 3) HeadManager::getInstance()->addGuideHead(find("root/jinbi"), 4);
            } else {
                openGuide(5, [this] { inputOn = true; });
            }
        });
        return;
    }
    sound->playEffect("Velloridge/shouyin.mp3");
    inputOn = false;
    playDrawer("guan_chouti");
    after(1.0f, [this] {
        HeadManager::getInstance()->removeGuideHead();
        inputOn = true;
        jiesuan(videoBonus);
    });
}

void GOOLABMainView::jiesuan(bool payDouble) {
    if (payDouble) {
        price *= 2;
        inputOn = true;
    }
    addMoney(price);
    SoundManager::getInstance()->playEffect("Velloridge/shouyin.mp3");
    Node* anim = ReaderManager::getActionNodeFromStudio("y_slime_csb/money_add_anim.csb", kAlignNone, kScaleNone, false, kRefScreen);
    setText(findNodeByPath(anim, "root/money"), num(price));
    if (Node* holder = find("jinbi_anim_node")) holder->addChild(anim);
    anim->runAction(Sequence::create({DelayTime::create(1.0f), RemoveSelf::create()}));

    GOOLABMainButtonView* b = bar();
    const bool bookOpen = b && b->getChildByName("pifu_view");
    // The checkout ends at guide step 28 when it opens; the book's closing brings the next customer.
    if (dm()->getCurrentGoldGOOLAB() >= 200 && !bookOpen && step28Sequence(true)) return;
    guideStep = 29;
    if (stepShown(29)) {
        addComeRen();
        return;
    }
    barGuide(29, "dengji", [this](GOOLABMainButtonView* b) {
        taskGuidePending = true;
        if (b) b->dengji_yindao = true;
    });
}

void GOOLABMainView::addMoney(int amount) {
    if (GOOLABMainButtonView* b = bar()) b->addMoney(amount);
    refresh_chengjiu();
}

// ---------------------------------------------------------------- the made slime in its box

void GOOLABMainView::init_slime() {
    Node* group = find("hezi");
    Node* box = group ? group->getChildByName("hezi") : nullptr;
    if (!box) return;
    DataManager* d = dm();
    const int shape = d->getHeziCurrentTypeGOOLAB();
    const std::string w = heziWord(shape);
    const std::string hezi = "y_zhuangshi/hezi/y_" + w;

    setTexture(box, hezi + "_xia.png");
    setTexture(box->getChildByName("hezi_xia"), hezi + "xia.png");
    setTexture(box->getChildByName("hezi_shang"), hezi + "shang.png");

    Node* bow = group->getChildByName("hudiejie");
    if (bow) {
        setTexture(bow->getChildByName("hudiejie"), "y_zhuangshi/zhuangshi/y_hudie_" + num(shape) + ".png");
        if (Node* ribbons = bow->getChildByName("caidai")) {
            for (Node* s : ribbons->getChildren())
                for (Node* r : s->getChildren()) r->setVisible(false);
            if (Node* forShape = ribbons->getChildByTag(shape))
                if (Node* r = forShape->getChildByTag(d->getCaiDaiGOOLAB())) r->setVisible(true);
        }
    }
    const int piece = d->getZhuangshiXiaoJianGOOLAB();
    if (Node* z = box->getChildByName("zhuangshiwu")) {
        if (piece != 0) setTexture(z, hezi + "_shi_" + num(piece) + ".png");
        z->setVisible(piece != 0);
    }

    const bool hun = d->getNeedHunGOOLAB();
    const auto colours = d->getCurrentYanSeGOOLAB();
    const auto shan = d->getCurrentShanGOOLAB();
    const auto decos = d->getCurrentZhuangShiGOOLAB();
    // The coloured bowls in order; the table picks among them, so a gap never shows an empty bowl.
    std::vector<int> bowls;
    for (int j = 0; j < kDingDanSlots; ++j)
        if (at(colours, j) != 0) bowls.push_back(j);
    const auto table = segmentBowls(static_cast<int>(bowls.size()));
    int segColour[kDingDanSlots] = {}, segShan[kDingDanSlots] = {}, segDeco[kDingDanSlots] = {};
    for (int k = 0; k < kDingDanSlots; ++k) {
        if (table[static_cast<std::size_t>(k)] == 0) continue;
        const int j = bowls[static_cast<std::size_t>(table[static_cast<std::size_t>(k)] - 1)];
        segColour[k] = at(colours, j);
        segShan[k] = at(shan, j) ? 1 : 0;
        segDeco[k] = at(decos, j);
    }
    const bool anyGlitter = GameHelper::getInstance()->ishadValueFromVector(shan, true);
    const int deco1 = at(decos, 0);
    auto dressDecoration = [&](Node* z) {
        if (!z) return;
        if (deco1 != 0) setTexture(z, hezi + "_zhuang_" + num(deco1) + ".png");
        z->setVisible(deco1 != 0);
    };

    for (const char* name : {"zhuangtai3", "zhuangtai2", "zhuangtai1"})
        if (Node* n = box->getChildByName(name)) n->setVisible(false);
    Node* mixed = box->getChildByName("zhuangtai4");
    Node* single = box->getChildByName("danse_root");
    if (hun) {
        if (single) single->setVisible(false);
        for (const char* list : {"hunhe1/hunhe", "hunhe2/hunhe"}) {
            Node* pieces = mixed ? findNodeByPath(mixed, list) : nullptr;
            if (!pieces) continue;
            int i = 0;
            for (Node* c : pieces->getChildren()) {
                const std::string& name = c->getName();
                if (name == "hunhe") {
                    const int colour = i < kDingDanSlots ? segColour[i] : 0;
                    if (colour != 0) setTexture(c, hezi + "_" + num(7 * (c->getTag() - 1) + colour) + ".png");
                    c->setVisible(colour != 0);
                } else if (name == "zhuangshi") {
                    dressDecoration(c);
                } else if (name == "liangfen") {
                    c->setVisible(anyGlitter);
                }
                ++i;
            }
        }
        return;
    }
    if (mixed) mixed->setVisible(false);
    if (!single) return;
    if (Node* n = single->getChildByName("shangse")) n->setVisible(false);
    if (Node* n = single->getChildByName("liangfen")) n->setVisible(anyGlitter);
    dressDecoration(single->getChildByName("zhuangshi"));
    Node* segments = single->getChildByName("num1");
    if (!segments) return;
    GameHelper* helper = GameHelper::getInstance();
    for (Node* seg : segments->getChildren()) {
        const std::string& name = seg->getName();
        const int t = seg->getTag();
        if (name.size() != 1 || name[0] < '1' || name[0] > '7' || t < 1 || t > kDingDanSlots) continue;
        const int colour = segColour[t - 1];
        seg->setVisible(colour != 0);
        if (colour == 0) continue;
        const std::string art = "y_zhuangshi/add_tu/" + w + "/y_" + w + num(t) + "_" + num(colour) + ".png";
        setTexture(seg, art);
        const Size& cs = seg->getContentSize();
        Sprite* glitter = Sprite::create(hezi + "_liang.png");
        glitter->setPosition(cs.width / 2, cs.height / 2);
        glitter->setVisible(segShan[t - 1] != 0);
        seg->addChild(glitter);
        helper->resetSpriteShow(glitter, art, hezi + "_liang.png");
        if (segDeco[t - 1] != 0) {
            const std::string decoArt = hezi + "_zhuang_" + num(segDeco[t - 1]) + ".png";
            Sprite* overlay = Sprite::create(decoArt);
            overlay->setPosition(cs.width / 2, cs.height / 2);
            overlay->setOpacity(130);
            seg->addChild(overlay);
            helper->resetSpriteShow(overlay, art, decoArt);
        }
    }
}

// ---------------------------------------------------------------- touches

void GOOLABMainView::shrinkVideoOffer() {
    for (const char* path : {"root/tiaoguo", "root/shipin"})
        if (Node* n = find(path)) {
            n->stopAllActions();
            n->runAction(EaseBackIn(ScaleTo::create(0.35f, 0)));
        }
    SoundManager::getInstance()->playClickToolDouDou();
    inputOn = false;
}

void GOOLABMainView::openVideo() {
    // The video may have gone in the meantime, or fail to start: the customer then pays without
    // the bonus rather than never.
    if (SDKManager::getInstance()->isRewardVideoLoader()) {
        RewardVideoManager* rv = RewardVideoManager::getInstance();
        rv->openMainRewardVideo();
        if (rv->getOpenMain()) return;
    }
    chuqian(false);
}

bool GOOLABMainView::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = touch->getLocation();
    SoundManager* sound = SoundManager::getInstance();
    HeadManager* heads = HeadManager::getInstance();

    if (getIsClickNode(find("home"), p)) {
        sound->playClickTool();
        ScreenManager::getInstance()->changeScene(2, true);
        return false;
    }
    if (!inputOn || taskGuideArmed) return false;

    if (Node* queren = find("root/dingdan/queren"); getIsClickNode(queren, p)) {
        heads->removeClickHead();
        sound->playClickTool();
        inputOn = false;
        clearEvent(true);
        EffectManager::getInstance()->playToFlatToInit(queren, 1, 1);
        after(1.0f, [] { ScreenManager::getInstance()->changeScene(11, true); });
        return true;
    }
    if (Node* box = find("hezi/hezi"); boxDragEnabled && getIsClickNode(box, p)) {
        Node* bow = find("hezi/hudiejie");
        Node* bowCopy = bow ? GameHelper::getInstance()->copyNode(bow, true) : nullptr;
        setDropNode(box);
        onDropBegin(touch, "", false, 0, 0.6f, false);
        Sprite* ghost = getDropingView();
        if (ghost && bowCopy) {
            const Size& cs = box->getContentSize();
            bowCopy->setPosition(cs.width / 2, cs.height / 2 - 10);
            ghost->addChild(bowCopy);
        }
        if (bow) bow->setVisible(false);
        return true;
    }
    if (getIsClickNode(find("root/tiaoguo"), p)) {
        shrinkVideoOffer();
        after(0.5f, [this] {
            inputOn = true;
            chuqian(false);
        });
        // The skip ends this touch: it must not also take the offer under it.
        return false;
    }
    if (getIsClickNode(find("root/shipin"), p)) {
        if (!SDKManager::getInstance()->isRewardVideoLoader()) return false;
        shrinkVideoOffer();
        after(0.5f, [this] { openVideo(); });
        return false;
    }
    Node* skip = find("root/y_youxxi/tiaoguo");
    Node* icon = find("root/y_youxxi/icon");
    if (skip && skip->getOpacity() == 255 && getIsClickNodeCircle(skip, p, 150)) {
        if (made() == 1) return false;
        heads->removeClickHead();
        if (Node* offer = find("root/y_youxxi")) {
            offer->stopAllActions();
            offer->runAction(EaseBackIn(ScaleTo::create(0.5f, 0)));
        }
        skip->setOpacity(254);
        if (icon) icon->setOpacity(254);
        perfect = false;
        tuodong_wancheng();
        return true;
    }
    if (icon && icon->getOpacity() == 255 && getIsClickNodeCircle(icon, p, 150)) {
        sound->playClickTool();
        heads->removeClickHead();
        inputOn = false;
        ScreenManager::getInstance()->changeScene(15, true);
        return true;
    }
    if (getIsClickNode(find("root/chouti"), p)) {
        if (coinState == 0 && drawerMayOpen) shouyin_state(true);
        return false;
    }
    if (Node* coins = find("root/jinbi"); coinState == 1 && getIsClickNode(coins, p)) {
        heads->removeGuideHead();
        if (coinGuide()) heads->addGuideHead(find("root/chouti/jinbi"), 4);
        setDropNode(coins);
        onDropBegin(touch, "", false, 0, 1.2f, false);
        return true;
    }
    return false;
}

void GOOLABMainView::onTouchMoved(Touch* touch, Event*) {
    Node* drop = getDropNode();
    Sprite* ghost = getDropingView();
    if (!drop || !ghost || !ghost->isVisible()) return;
    const Size& gs = ghost->getContentSize();
    const Vec2 probe = touch->getLocation() +
                       Vec2(-0.3f * gs.width * ghost->getScaleX(), 0.3f * gs.height * ghost->getScaleY());
    HeadManager* heads = HeadManager::getInstance();

    if (drop->getName() == "jinbi" && getIsClickNode(find("root/chouti"), probe)) {
        heads->removeGuideHead();
        heads->removeMoveHead();
        ghost->setVisible(false);
        drop->setOpacity(0);
        if (Node* inside = find("root/chouti/jinbi")) {
            const float sx = inside->getScaleX(), sy = inside->getScaleY();
            inside->setScale(1);
            inside->setOpacity(255);
            inside->runAction(ScaleTo::create(1.0f, sx, sy));
        }
        SoundManager::getInstance()->playEffect("Velloridge/jinbi.mp3");
        drawerMayOpen = false;
        shouyin_state(false);
        return;
    }
    if (drop->getName() == "hezi" && getIsClickNodeCircle(find("hezi_node"), probe, 150)) {
        heads->removeMoveHead();
        setDropNode(nullptr);
        ghost->removeFromParent();
        setDropingView(nullptr);
        drop->setPosition(drop->getParent()->convertToNodeSpace(probe));
        drop->setVisible(true);
        Node* bow = find("hezi/hudiejie");
        if (bow) {
            bow->setVisible(true);
            bow->setPosition(drop->getPosition());
        }
        SoundManager::getInstance()->playClickTool();
        for (Node* n : {drop, bow})
            if (n) n->runAction(Spawn::create({ScaleTo::create(1.0f, 0), FadeTo::create(0.5f, 0)}));
        runAction(CallFunc::create([this] { tuodong_wancheng(); }));
        return;
    }
    onDropMove(touch);
}

void GOOLABMainView::onTouchEnded(Touch* touch, Event*) {
    Node* drop = getDropNode();
    if (!drop) return;
    if (drop->getName() == "hezi")
        after(0.3f, [this] {
            if (Node* bow = find("hezi/hudiejie")) bow->setVisible(true);
        });
    onDropEnd(touch);
}
