#include "drive/Player.h"

#include <algorithm>
#include <cmath>

#include "bridge/SDKManager.h"
#include "drive/Look.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/HuaDong.h"
#include "framework/UiLayer.h"
#include "host/Automation.h"
#include "host/JavaSide.h"
#include "shop/GOOLABChengJiuView.h"
#include "shop/GOOLABChengJiuXiangXiView.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "shop/GOOLABGiveUpView.h"
#include "shop/GOOLABJiangLiView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABPopupView.h"
#include "shop/GOOLABRateUsView.h"
#include "shop/GOOLABRenWuView.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "stages/GOOLABHunHeView.h"
#include "stages/GOOLABStageView.h"
#include "stages/GOOLABTiaoSeView.h"
#include "stages/GOOLABYouWanView.h"
#include "stages/GOOLABZhiZuoView.h"
#include "stages/GOOLABZhuangShiView.h"
#include "state/DataManager.h"

namespace drive {

using engine::Node;
using engine::Vec2;

namespace {

DataManager* dm() { return DataManager::getInstance(); }

// Every node under `root` (itself included) in drawing order, topmost last.
template <typename F>
void eachNode(Node* root, F&& f) {
    if (root) root->visitInDrawOrder([&](Node* n) { f(n); }, true);
}

// The topmost shown node of type T under `root`.
template <typename T>
T* topmost(Node* root) {
    T* found = nullptr;
    eachNode(root, [&](Node* n) {
        if (auto* t = dynamic_cast<T*>(n); t && t->isShown()) found = t;
    });
    return found;
}

Node* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

std::vector<std::string> one(std::string line) { return {std::move(line)}; }
std::vector<std::string> idle(double seconds = 0.25) { return one(waitLine(seconds)); }

// A circle of `points` points around `c`, starting and ending at its top.
std::vector<Vec2> circle(Vec2 c, float r, int turns, int points) {
    std::vector<Vec2> path;
    for (int i = 0; i <= turns * points; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
        path.push_back(Vec2(c.x + r * std::sin(a), c.y + r * std::cos(a)));
    }
    return path;
}

// The size of a picture (a drag ghost drawn from it).
engine::Size pictureSize(const std::string& file) {
    engine::Sprite* s = engine::Sprite::create(file);
    return s ? s->getContentSize() : engine::Size(0, 0);
}

// A drag from `from` to the finger point, ending with a short rest there.
std::vector<std::string> dragTo(Vec2 from, Vec2 to, double seconds = 1.0) {
    return {dragLine({from, from + (to - from) * 0.5f, to, to}, seconds), waitLine(0.4)};
}

// The progress bar of a stage is full.
bool barFull(GOOLABStageView* s) {
    GOOLABTotalLoadingView* bar = s->progressBar();
    return bar && bar->getLoadingBar() && bar->getLoadingBar()->getPercent() >= 100;
}

// An item of a scrolling list, brought into view: a tap when its centre lies inside the list's
// box, else a drag across the list towards it.
std::vector<std::string> tapInList(Node* list, Node* item) {
    const engine::Rect box = list->getWorldBoundingBox();
    const Vec2 c = centre(item);
    if (box.containsPoint(c)) return {tapLine(c), waitLine(0.3)};
    const Vec2 mid(box.midX(), box.midY());
    const float dx = c.x > box.maxX() ? -box.size.width * 0.4f : (c.x < box.minX() ? box.size.width * 0.4f : 0);
    const float dy = c.y > box.maxY() ? -box.size.height * 0.4f : (c.y < box.minY() ? box.size.height * 0.4f : 0);
    return {dragLine({mid, mid + Vec2(dx, dy) * 0.5f, mid + Vec2(dx, dy)}, 0.5), waitLine(0.8)};
}

int entryOf(const std::vector<int>& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0; }
bool flagOf(const std::vector<bool>& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) && v[static_cast<std::size_t>(i)]; }

}  // namespace

Player::Player(host::JavaSide& java, unsigned seed, Policy policy) : java_(java), rng_(seed), policy_(policy) {}

bool Player::chance(double p) {
    if (p >= 1) return true;
    if (p <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

bool Player::firstSight(Sighting& last, const Node* node) {
    const bool first = last.node != node || last.move != moves_ - 1;
    last = Sighting{node, moves_};
    return first;
}

std::vector<std::string> Player::move() {
    ++moves_;
    Lines lines = decide();
    // Every move lets game time pass: a callback or a tap is answered in the frames after it.
    const std::string& last = lines.back();
    if (last.rfind("wait", 0) != 0 && last.rfind("drag", 0) != 0) lines.push_back(waitLine(0.1));
    return lines;
}

std::vector<std::string> Player::decide() {
    if (Lines l = javaSide(); !l.empty()) return l;
    if (holding_) {
        // Only the making stage holds a press; anywhere else the press just ends.
        if (!dynamic_cast<GOOLABZhiZuoView*>(screen())) {
            holding_ = false;
            return one("release");
        }
        return making();
    }
    if (loading()) return idle(0.5);
    if (Lines l = modal(); !l.empty()) return l;
    Node* s = screen();
    if (!s) {
        // The consent screen sits in the main layer before the navigator's first change.
        if (Node* agree = at("di/agree"); seen(agree)) return one(tapLine(centre(agree)));
        return idle(0.5);
    }
    if (Lines l = guide(s); !l.empty()) return l;
    if (Lines l = giveUpDialog(s); !l.empty()) return l;
    const std::string kind = s->kindName();
    if (kind == "YinSiView") {
        if (Node* agree = at("di/agree"); seen(agree)) return one(tapLine(centre(agree)));
        return idle(0.5);
    }
    if (kind == "LogoView") return idle(0.5);
    if (kind == "HomeView") {
        Node* start = at("kaishi");
        // Once the bar is full the button pops in from scale 0.
        if (start && start->isShown() && start->getOpacity() == 255 && start->getScaleX() >= 0.9f)
            return {tapLine(centre(start)), waitLine(1.6)};
        return idle(0.5);
    }
    if (auto* shopView = dynamic_cast<GOOLABMainView*>(s)) return shop(shopView);
    if (kind == "GOOLABZhiZuoView") return making();
    if (kind == "GOOLABTiaoSeView") return colouring();
    if (kind == "GOOLABHunHeView") return mixing();
    if (kind == "GOOLABZhuangShiView") return packing();
    if (kind == "GOOLABYouWanView") return play();
    return idle(0.5);
}

// The Java side's part: the splash closes when asked for, a rewarded video is ready from the
// title screen on, and a video that was asked for closes (to its end or early).
std::vector<std::string> Player::javaSide() {
    if (java_.callCount("showSplash") > splashesClosed_ && scene() == 1) {
        ++splashesClosed_;
        return one(javaLine("ADSplashActivity.onSplashClose"));
    }
    if (java_.callCount("showRewardVideo") > videosClosed_) {
        ++videosClosed_;
        const bool complete = chance(policy_.videoCompleteChance);
        return {waitLine(0.5),
                javaLine(complete ? "ADRewardVideoManager.onRewardVideoCloseComplete" : "ADRewardVideoManager.onRewardVideoClose"),
                javaLine("ADRewardVideoManager.onRewardVideoSuccess")};
    }
    if (scene() >= 2 && !SDKManager::getInstance()->isRewardVideoLoader())
        return one(javaLine("ADRewardVideoManager.onRewardVideoSuccess"));
    return {};
}

// Dialogs that take every touch, topmost first.
std::vector<std::string> Player::modal() {
    Node* sceneRoot = runningScene();
    if (!sceneRoot) return {};
    if (Node* exit = sceneRoot->getChildByName("tuichu_view")) {
        // It slides in first.
        if (firstSight(exitSeen_, exit)) return idle(0.8);
        if (Node* close = at("tuichu_view/close"); close && close->isShown()) return {tapLine(centre(close)), waitLine(0.8)};
        return idle(0.3);
    }
    // The more-apps view closes with the back key.
    if (sceneRoot->getChildByName("app_view")) return one("back");
    if (UiLayer::getInstance()->getChildByName("video_loading")) return idle(0.3);
    if (auto* rate = topmost<GOOLABRateUsView>(UiLayer::getInstance())) {
        if (!rate->isInputOn()) return idle(0.3);
        Node* no = under(rate->getUINode(), "root/no");
        if (seen(no)) return one(tapLine(centre(no)));
        return idle(0.3);
    }
    if (topmost<GOOLABJiangLiView>(screen())) return idle(0.5);
    return {};
}

// The shop owner's guide on `host`: a complete text is tapped to close its box.
std::vector<std::string> Player::guide(Node* host) {
    Node* view = host->getChildByName("dianzhu_yindao_view");
    if (!view || !view->isShown()) return {};
    Node* text = nullptr;
    eachNode(view, [&](Node* n) {
        if (n->getName() == "text" && n->isShown() && n->getOpacity() == 255) text = n;
    });
    if (text) return one(tapLine(centre(text)));
    return {};
}

// The shop's own dialogs: the task list, the achievements with their details, the level view,
// the decoration book and what it opened; claims first, then the close.
std::vector<std::string> Player::shopDialogs(GOOLABMainView* shopView) {
    auto* popup = topmost<GOOLABPopupView>(shopView);
    if (!popup) return {};
    Node* root = under(popup->getUINode(), "root");
    auto* tasks = dynamic_cast<GOOLABRenWuView*>(popup);
    if (tasks && tasks->getQiangzhi()) {
        // Opened by the tasks guide: the first task's claim, then the close (it takes taps from
        // 0.5 s on).
        if (firstSight(forcedListSeen_, popup)) return idle(0.6);
        Node* list = under(root, "scroll_view");
        Node* first = nullptr;
        eachNode(list, [&](Node* n) {
            if (!first && n->getTag() == 1 && n->getParent() && under(n, "hezi/lingqu")) first = under(n, "hezi/lingqu");
        });
        if (first && first->isVisible()) {
            ++tally_.tasksClaimed;
            return {tapLine(centre(first)), waitLine(0.5)};
        }
        if (Node* close = under(root, "close"); seen(close)) return {tapLine(centre(close)), waitLine(0.5)};
        return idle(0.3);
    }
    if (!popup->getCanTouch()) return idle(0.3);
    if (tasks) {
        Node* list = under(root, "scroll_view");
        const engine::Rect box = list ? list->getWorldBoundingBox() : engine::Rect();
        Node* claim = nullptr;
        eachNode(list, [&](Node* n) {
            if (!claim && n->getName() == "lingqu" && n->isShown()) claim = n;
        });
        if (claim) {
            if (box.containsPoint(centre(claim))) ++tally_.tasksClaimed;
            return tapInList(list, claim);
        }
    }
    if (dynamic_cast<GOOLABChengJiuXiangXiView*>(popup)) {
        Node* claim = under(root, "lingqu");
        if (seen(claim) && claim->getOpacity() == 255) {
            ++tally_.achievementsClaimed;
            return {tapLine(centre(claim)), waitLine(0.6)};
        }
    }
    if (dynamic_cast<GOOLABChengJiuView*>(popup)) {
        Node* list = under(root, "scroll_view");
        Node* fresh = nullptr;
        eachNode(list, [&](Node* n) {
            if (!fresh && n->getName() == "new" && n->isShown() && n->getParent()) fresh = n->getParent();
        });
        if (fresh) return tapInList(list, fresh);
    }
    if (dynamic_cast<GOOLABGiveUpView*>(popup)) return {};
    if (Node* close = under(root, "close"); close && close->isShown()) return {tapLine(centre(close)), waitLine(0.3)};
    return idle(0.3);
}

std::vector<std::string> Player::shop(GOOLABMainView* s) {
    if (Lines l = shopDialogs(s); !l.empty()) return l;
    GOOLABMainButtonView* bar = GOOLABMainButtonView::find(s);

    // A hint overlay: its copy takes the tap itself (confirm, tasks), or the real button beneath.
    if (auto* hint = dynamic_cast<GOOLABTiShiView*>(s->getChildByName("tishi_node")); hint && hint->isShown()) {
        Node* copy = nullptr;
        for (const char* name : {"queren", "renwu", "pifu", "dengji"})
            if (Node* c = under(hint->getUINode(), std::string("root/") + name); c && c->isShown()) copy = c;
        if (copy && copy->getOpacity() > 0) {
            if (copy->getName() == "queren") ++tally_.ordersConfirmed;
            return {tapLine(centre(copy)), waitLine(0.5)};
        }
    }
    if (s->getChildByName("dianzhu_yindao_view")) return idle(0.25);

    // The order card.
    Node* queren = s->find("root/dingdan/queren");
    if (s->inputOn && !s->taskGuideArmed && seen(queren) && seen(s->find("root/dingdan"))) {
        wrongThisOrder_ = chance(policy_.wrongChance);
        ++tally_.ordersConfirmed;
        return {tapLine(centre(queren)), waitLine(1.2)};
    }
    // The boxed slime to the customer: the ghost's centre onto "hezi_node".
    Node* box = s->find("hezi/hezi");
    if (s->inputOn && s->boxDragEnabled && seen(box)) {
        Node* target = s->find("hezi_node");
        const engine::Size size = box->getContentSize();
        const Vec2 finger = fingerFor(centre(target), engine::Size(size.width * 0.6f, size.height * 0.6f));
        const Vec2 from = centre(box);
        ++tally_.slimesHandedOver;
        return {dragLine({from, from + (finger - from) * 0.5f, finger, finger}, 1.0), waitLine(1.2)};
    }
    // The play offer.
    Node* icon = s->find("root/y_youxxi/icon");
    Node* skip = s->find("root/y_youxxi/tiaoguo");
    if (s->inputOn && seen(s->find("root/y_youxxi")) && icon && icon->getOpacity() == 255) {
        const bool mustPlay = dm()->getHasZhiZuoGOOLAB() == 1;
        if (mustPlay || chance(policy_.playChance)) {
            ++tally_.plays;
            return {tapLine(centre(icon)), waitLine(1.0)};
        }
        if (skip) return {tapLine(centre(skip)), waitLine(1.0)};
    }
    // The video offer.
    Node* offer = s->find("root/shipin");
    Node* offerSkip = s->find("root/tiaoguo");
    if (s->inputOn && seen(offer) && offer->getScaleX() > 0.9f && offerSkip && offerSkip->getScaleX() > 0.9f) {
        if (chance(policy_.videoChance) && SDKManager::getInstance()->isRewardVideoLoader()) {
            ++tally_.videosTaken;
            return {tapLine(centre(offer)), waitLine(0.7)};
        }
        return {tapLine(centre(offerSkip)), waitLine(0.7)};
    }
    // The till: open the drawer, then drag the coins in (the ghost's centre into the drawer).
    Node* coins = s->find("root/jinbi");
    Node* drawer = s->find("root/chouti");
    if (s->inputOn && s->drawerMayOpen && s->coinState == 0 && seen(coins) && seen(drawer))
        return {tapLine(centre(drawer)), waitLine(1.1)};
    if (s->inputOn && s->coinState == 1 && coins && coins->getOpacity() == 255 && seen(drawer)) {
        const engine::Size size = coins->getContentSize();
        const Vec2 finger = fingerFor(centre(drawer), engine::Size(size.width * 1.2f, size.height * 1.2f));
        const Vec2 from = centre(coins);
        return {dragLine({from, from + (finger - from) * 0.5f, finger}, 0.8), waitLine(1.2)};
    }
    // Rewards waiting behind a red dot.
    if (policy_.claimRewards && bar && bar->button_on && dm()->getButtonUseGOOLAB() && !bar->renwu_yindao &&
        !bar->pifu_yindao && !s->taskGuideArmed) {
        for (const char* button : {"renwu", "chengjiu"}) {
            Node* b = bar->getButton(button);
            if (seen(b) && seen(b->getChildByName("wancheng"))) return {tapLine(centre(b)), waitLine(0.7)};
        }
    }
    return idle(0.25);
}

// The next button of a stage, when it shows.
std::vector<std::string> Player::nextButton() {
    auto* stage = dynamic_cast<GOOLABStageView*>(screen());
    Node* next = stage ? stage->uiOptional("pause") : nullptr;
    if (seen(next)) return {tapLine(centre(next)), waitLine(1.0)};
    return {};
}

std::vector<std::string> Player::making() {
    auto* s = dynamic_cast<GOOLABZhiZuoView*>(screen());
    if (!s) return idle();
    if (holding_) {
        // Guide 27 holds the first water pour: its box is closed while the finger stays down.
        if (Lines l = guide(s); !l.empty()) return l;
        if (s->guidePending) return idle(0.25);
        if (s->level >= 44 || s->getChildByName("dianzhu_yindao_view")) {
            holding_ = false;
            return {"release", waitLine(0.6)};
        }
        return one(waitLine(std::max(1, 44 - s->level) / 40.0));
    }
    if (Lines l = nextButton(); !l.empty()) return l;
    if (!s->canTouch) return idle(0.25);
    struct Tool {
        const char* container;
        const char* pose;
    };
    static const Tool kTools[] = {{"shui/shuibei", "shui/shuibei_2"},
                                  {"jiaoshui/jiaoshui", "jiaoshui/jiaoshui_2"},
                                  {"beng/pengsha", "beng/pengsha_2"}};
    // A snapped container: press its pose and hold.
    for (const Tool& t : kTools) {
        Node* container = s->ui(t.container);
        Node* pose = s->ui(t.pose);
        if (container && pose && container->isShown() && container->getOpacity() == 0 && pose->isShown()) {
            holding_ = true;
            return {pressLine(std::string(t.pose).substr(std::string(t.pose).find('/') + 1)), waitLine(0.8)};
        }
    }
    // The spoon in the bowl: stir.
    Node* spoon = s->ui("wan/shaozi");
    if (seen(spoon) && s->liquid >= 2 && s->level >= s->window().min && s->level <= s->window().max &&
        s->stirProgress < GOOLABZhiZuoView::kStirDone) {
        const Vec2 c = centre(s->ui("wan"));
        std::vector<Vec2> path = circle(c, 40, 3, 24);
        path.insert(path.begin(), centre(spoon));
        return {dragLine(path, 2.8), waitLine(1.0)};
    }
    // A container waiting at the side: drag it until its ghost's centre reaches its pose.
    for (const Tool& t : kTools) {
        Node* container = s->ui(t.container);
        Node* pose = s->ui(t.pose);
        if (seen(container) && container->getOpacity() == 255 && pose && !pose->isShown() && container->getNumberOfRunningActions() == 0 &&
            container->getParent()->getNumberOfRunningActions() == 0) {
            const Vec2 finger = fingerFor(centre(pose), worldSize(container));
            const Vec2 from = centre(container);
            return {dragLine({from, from + (finger - from) * 0.5f, finger}, 1.0), waitLine(0.4)};
        }
    }
    return idle(0.25);
}

// The gesture guide "jiantou_line" on the stage, once it takes a trace (faded in, listening).
HuaDong* Player::gestureGuide(Node* stage) {
    HuaDong* found = nullptr;
    eachNode(stage, [&](Node* n) {
        auto* g = dynamic_cast<HuaDong*>(n);
        if (!g || !g->isShown() || g->isDone() || !g->getTouchListener() || !g->getTouchListener()->isEnabled()) return;
        Node* panel = g->getDotPanel();
        if (panel && panel->getOpacity() == 255) found = g;
    });
    return found;
}

std::vector<std::string> Player::trace(HuaDong* guide) {
    std::vector<Vec2> dots = host::gestureDots(*guide);
    if (dots.empty()) return idle();
    // The first move is on dot 1 too: a guide lights its dots as the finger moves.
    dots.insert(dots.begin(), dots.front());
    if (dots.size() == 2) dots.push_back(dots.back());
    return {dragLine(dots, 1.0), waitLine(0.5)};
}


std::vector<std::string> Player::colouring() {
    auto* s = dynamic_cast<GOOLABTiaoSeView*>(screen());
    if (!s) return idle();
    if (Lines l = nextButton(); !l.empty()) return l;
    // Guide 13 (the second slime) points at reset, which starts the stage again.
    if (auto* hint = dynamic_cast<GOOLABTiShiView*>(s->getChildByName("tishi_node")); hint && hint->isShown())
        if (Node* copy = under(hint->getUINode(), "root/reset"); seen(copy) && !s->getChildByName("dianzhu_yindao_view"))
            return {tapLine(centre(copy)), waitLine(1.0)};
    if (!s->canTouch || s->getDropingView()) return idle(0.25);
    if (HuaDong* g = gestureGuide(s)) return trace(g);
    const int made = dm()->getHasZhiZuoGOOLAB();
    const auto order = dm()->getTargetYanSeGOOLAB();
    const auto glitter = dm()->getTargetShanGOOLAB();
    const int n = s->bowlCount;
    auto layer = [s](int t, const char* path) { return GOOLABStageView::child(s->bowl(t), path); };
    auto wanCentre = [&](int t) { return centre(layer(t, "wan")); };
    if (s->touchMode == GOOLABTiaoSeView::kTouchFree) {
        // The clear base into every bowl (its ghost pours from its centre).
        Node* base = s->uiOptional("zhihao");
        for (int t = 1; t <= n; ++t) {
            Node* slime = layer(t, "wan/slime");
            if (slime && !slime->isVisible() && seen(base)) {
                const engine::Size g = pictureSize("y_tiaose/y_wuse.png");
                return dragTo(centre(base), wanCentre(t) + Vec2(0.3f * g.width, -0.3f * g.height));
            }
        }
        // One pot into every bowl (a pot's ghost pours from its bottom-left corner).
        for (int t = 1; t <= n; ++t) {
            Node* sesu = layer(t, "wan/sesu");
            if (!sesu || sesu->isVisible()) continue;
            int c = entryOf(order, t - 1);
            if (made <= 2) {
                c = 0;
                for (int k = 0; k < 3 && !c; ++k)
                    if (s->orderColourFree[static_cast<std::size_t>(k)] && entryOf(order, k)) c = entryOf(order, k);
            }
            const bool wrong = made > 2 && wrongThisOrder_ && t == 1;
            Node* pot = wrong ? nullptr : s->uiOptional("yanse/yanliao" + std::to_string(c));
            if (!pot || !pot->isShown()) {
                // The wrong colour, or a pot not on the shelf: another shown one.
                const int ordered = c;
                pot = nullptr;
                if (made > 2)
                    for (int k = 1; k <= 7 && !pot; ++k)
                        if (Node* p = s->uiOptional("yanse/yanliao" + std::to_string(k)); p && p->isShown() && (!wrong || k != ordered))
                            pot = p;
                if (!pot) return idle(0.3);
            }
            // A pot just used comes back to the shelf first.
            if (pot->getOpacity() != 255) return idle(0.3);
            const engine::Size g = pictureSize(GOOLABTiaoSeView::potGhostPicture(pot->getTag()));
            return dragTo(centre(pot), wanCentre(t) + Vec2(0.8f * g.width, 0.2f * g.height));
        }
    }
    // Glitter where the order wants it, once the tray shows.
    Node* bottle = s->uiOptional("liangfen/liangfen");
    if (s->touchMode != GOOLABTiaoSeView::kTouchStirOnly && seen(bottle) && bottle->getOpacity() == 255 && !s->stirStarted) {
        for (int t = 1; t <= n; ++t) {
            Node* sparkle = layer(t, "wan/liangfen");
            const bool wanted = made == 1 ? t == s->glitterBowl : flagOf(glitter, t - 1);
            if (wanted && sparkle && !sparkle->isVisible()) return dragTo(centre(bottle), wanCentre(t));
        }
    }
    Node* stir = s->uiOptional("hunhe_btn");
    if (!s->stirStarted && seen(stir) && s->touchMode != GOOLABTiaoSeView::kTouchGlitterOnly) return {tapLine(centre(stir)), waitLine(1.0)};
    return idle(0.25);
}

std::vector<std::string> Player::mixing() {
    auto* s = dynamic_cast<GOOLABHunHeView*>(screen());
    if (!s) return idle();
    if (barFull(s))
        if (Lines l = nextButton(); !l.empty()) return l;
    if (!s->canTouch || s->getDropingView()) return idle(0.25);
    if (HuaDong* g = gestureGuide(s)) return trace(g);
    const int made = dm()->getHasZhiZuoGOOLAB();
    const auto decos = dm()->getTargetZhuangShiGOOLAB();
    auto contains = [](const std::vector<int>& v, int t) { return std::find(v.begin(), v.end(), t) != v.end(); };
    auto wanOf = [s](int t) { return GOOLABStageView::child(s->bowl(t), "wan"); };
    if (s->bowlPhase == GOOLABHunHeView::kDrawerDown) {
        Node* scroll = s->uiOptional("kuang/ui_scroll");
        Node* list = scroll ? engine::findChildByName(scroll, "ui") : nullptr;
        int d = s->isMixed ? entryOf(decos, 0) : entryOf(decos, s->currentBowl - 1);
        // An order line without a decoration gets one all the same (the drawer gives one).
        if (d == 0) d = 1;
        Node* item = list ? list->getChildByTag(d) : nullptr;
        if (!item && list)
            for (Node* c : list->getChildren())
                if (c->getTag() != GOOLABHunHeView::kLockedTag) item = c;
        if (item && seen(s->uiOptional("kuang"))) return tapInList(scroll, item);
        return idle(0.3);
    }
    if (s->isMixed && s->bowlPhase == GOOLABHunHeView::kTakeBowl) {
        for (int t = 1; t <= s->bowlCount; ++t) {
            Node* wan = wanOf(t);
            if (contains(s->takenBowls, t) || !seen(wan)) continue;
            if (made == 0 && t != 1) continue;
            const engine::Size g = wan->getContentSize();
            return dragTo(centre(wan), centre(s->uiOptional("hunhe_wan")) + Vec2(0.8f * g.width, 0.3f * g.height));
        }
    }
    if (!s->isMixed && s->bowlPhase == GOOLABHunHeView::kTakeBowl) {
        for (int t = 1; t <= s->bowlCount; ++t) {
            if (contains(s->takenBowls, t) || !seen(wanOf(t))) continue;
            if (made == 1 && t != GOOLABHunHeView::requiredBowl()) continue;
            if (made == 0 && t != 1) continue;
            if (entryOf(decos, t - 1) == 0) continue;
            return dragTo(centre(wanOf(t)), centre(s->uiOptional("wan_pos")));
        }
    }
    if (!s->isMixed && s->bowlPhase == GOOLABHunHeView::kPutBack && seen(wanOf(s->currentBowl)))
        return dragTo(centre(wanOf(s->currentBowl)), centre(s->uiOptional("wan_init_pos")));
    return idle(0.25);
}

std::vector<std::string> Player::packing() {
    auto* s = dynamic_cast<GOOLABZhuangShiView*>(screen());
    if (!s) return idle();
    if (Node* panel = UiLayer::getInstance()->getChildByName("cai_view")) {
        // It slides in first.
        if (firstSight(panelSeen_, panel)) return idle(0.8);
        Node* close = under(static_cast<BaseView*>(panel)->getUINode(), "bg/btn_close");
        if (seen(close)) return {tapLine(centre(close)), waitLine(0.6)};
        return idle(0.3);
    }
    if (Lines l = nextButton(); !l.empty()) return l;
    if (!s->canTouch || s->getDropingView()) return idle(0.25);
    if (HuaDong* g = gestureGuide(s)) return trace(g);
    const int made = dm()->getHasZhiZuoGOOLAB();
    if (s->phase == GOOLABZhuangShiView::kStepChoose) {
        Node* scroll = s->catalogue();
        int group = 0;
        for (int g : {GOOLABZhuangShiView::kGroupBox, GOOLABZhuangShiView::kGroupPiece, GOOLABZhuangShiView::kGroupRibbon})
            if (Node* n = s->catalogueGroup(g); n && n->isShown()) group = g;
        if (!group || !scroll) return idle(0.3);
        int tag = 1;
        if (group == GOOLABZhuangShiView::kGroupBox) {
            tag = dm()->getHeziTypeGOOLAB();
        } else if (made > 0) {
            // A paid piece or ribbon now and then, when the gold allows.
            const int paid = chance(0.3) ? 2 + static_cast<int>(rng_() % 2) : 1;
            if (GOOLABZhuangShiView::price(group, paid) <= dm()->getCurrentGoldGOOLAB()) tag = paid;
        }
        Node* item = s->catalogueItem(group, tag);
        if (item) return tapInList(scroll, item);
        return idle(0.3);
    }
    if (s->phase == GOOLABZhuangShiView::kStepPour) {
        Node* target = s->uiOptional("hezi");
        std::vector<Node*> bowls;
        if (s->isMixed) {
            bowls.push_back(s->uiOptional("hunhe_wan/wan"));
        } else {
            for (int t = 1; t <= 7; ++t)
                if (Node* b = s->bowl(t); b && std::find(s->pouredBowls.begin(), s->pouredBowls.end(), t) == s->pouredBowls.end())
                    bowls.push_back(b->getChildByName("wan"));
        }
        for (Node* wan : bowls) {
            if (!seen(wan) || !target) continue;
            const engine::Size g = wan->getContentSize();
            return dragTo(centre(wan), centre(target) + Vec2(0.8f * g.width, 0.3f * g.height));
        }
    }
    return idle(0.25);
}

// The pause or cancel-order dialog over a stage: go on, or (now and then) give the order up.
std::vector<std::string> Player::giveUpDialog(Node* stage) {
    auto* dialog = topmost<GOOLABGiveUpView>(stage);
    if (!dialog) return {};
    if (!dialog->getCanTouch()) return idle(0.3);
    const bool giveUp = chance(policy_.giveUpChance);
    // The pause dialog's give-up button is "fangqi", the cancel-order dialog's "quxiao".
    static const char* const kGiveUp[] = {"root/fangqi", "root/quxiao"};
    static const char* const kGoOn[] = {"root/close"};
    for (const char* button : giveUp ? std::vector<const char*>(std::begin(kGiveUp), std::end(kGiveUp))
                                     : std::vector<const char*>(std::begin(kGoOn), std::end(kGoOn)))
        if (Node* b = under(dialog->getUINode(), button); seen(b)) return {tapLine(centre(b)), waitLine(0.6)};
    return idle(0.3);
}

std::vector<std::string> Player::play() {
    auto* s = dynamic_cast<GOOLABYouWanView*>(screen());
    if (!s) return idle();
    Node* next = s->uiOptional("next");
    if (seen(next) && next->getScaleX() > 0.99f) return {tapLine(centre(next)), waitLine(3.0)};
    if (!s->canTouch) return idle(0.25);
    // Guide 25 waits for a pause and a continue.
    if (s->pauseGuideWait) {
        if (Node* pause = s->uiOptional("pause"); seen(pause)) return {tapLine(centre(pause)), waitLine(0.8)};
        return idle(0.3);
    }
    if (s->currentMode == 0) {
        if (s->modesDone >= GOOLABYouWanView::kModesPlayed) return idle(0.3);
        std::vector<int> free;
        for (int t = 1; t <= GOOLABYouWanView::kModes; ++t)
            if (!s->modeUsed[static_cast<std::size_t>(t - 1)] && seen(s->modeIcon(t)) && s->modeIcon(t)->getOpacity() == 255)
                free.push_back(t);
        if (free.empty()) return idle(0.3);
        const int t = free[rng_() % free.size()];
        return {tapLine(centre(s->modeIcon(t))), waitLine(0.6)};
    }
    if (s->currentMode == GOOLABYouWanView::kInflate) {
        if (s->pumpState != GOOLABYouWanView::kPumpArmed) return idle(0.25);
        Node* top = s->uiOptional("top");
        Node* bottom = s->uiOptional("bottom");
        if (!top || !bottom) return idle();
        return {dragLine({centre(top), centre(top), centre(bottom)}, 0.3), waitLine(0.6)};
    }
    if (HuaDong* g = gestureGuide(s)) return trace(g);
    return idle(0.25);
}

}  // namespace drive
