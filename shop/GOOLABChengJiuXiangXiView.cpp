#include "shop/GOOLABChengJiuXiangXiView.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/GameHelper.h"
#include "framework/LanguageManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABChengJiuView.h"
#include "shop/GOOLABMainButtonView.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"

using namespace engine;

namespace {

constexpr const char* kTag = "chengjiu";
constexpr const char* kFullMark = "full_mark";
// The claim button answers within this distance of its centre.
constexpr float kClaimDiameter = 150;

DataManager* dm() { return DataManager::getInstance(); }

template <typename T>
T valueAt(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[i] : T();
}

template <typename T>
void putAt(std::vector<T>& v, int i, T value) {
    if (static_cast<std::size_t>(i) >= v.size()) v.resize(i + 1, T());
    v[i] = value;
}

void setShown(Node* n, bool on) {
    if (n) n->setVisible(on);
}

}  // namespace

void GOOLABChengJiuXiangXiView::onRun() {
    SoundManager::getInstance()->playEffect("Velloridge/tanchukuang.mp3");
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/y_chengjiu_xiangxi.csb", 2, 3, 1210, 680);
    setUINode(ui);
    addChild(ui);
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { input_on = true; })}));
}

void GOOLABChengJiuXiangXiView::show(int id) {
    if (id < 1 || id > GOOLABChengJiuView::kCount) {
        EERROR(kTag, "no achievement %d", id);
        return;
    }
    Node* ui = getUINode();
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    if (!root) return;
    auto part = [root](const char* name) { return root->getChildByName(name); };

    chengjiu_id = id;
    int c = id - 1;
    bool claimed = valueAt(dm()->getLingquChengjiuDataGOOLAB(), c);
    if (claimed) setShown(part("suo"), false);

    int p = valueAt(dm()->getChengjiuDataGOOLAB(), c);
    int goal = GOOLABChengJiuView::goal(id);
    Node* jdt = part("jdt");
    if (p >= goal) {
        p = goal;
        // One full-bar mark however often the detail is filled.
        if (jdt && !jdt->getChildByName(kFullMark)) {
            Sprite* mark = Sprite::create("y_dianmian/y_djshuzi_7.png");
            mark->setName(kFullMark);
            const Size& s = jdt->getContentSize();
            mark->setPosition(s.width / 2, s.height / 2);
            jdt->addChild(mark);
        }
    }
    if (auto* bar = dynamic_cast<LoadingBar*>(jdt ? jdt->getChildByName("loading") : nullptr))
        bar->setPercent(goal > 0 ? static_cast<float>(p) * 100.0f / static_cast<float>(goal) : 100.0f);

    Node* lingqu = part("lingqu");
    setShown(lingqu, p >= goal);
    if (auto* icon = dynamic_cast<Sprite*>(part("icon")))
        icon->setTexture("y_dianmian/y_ui/y_jiang_" + std::to_string(id) + ".png");
    if (auto* msg = dynamic_cast<Label*>(part("msg")))
        msg->setString(LanguageManager::getInstance()->getInfo("2_" + std::to_string(id)));

    int r = GOOLABChengJiuView::reward(id);
    Node* type1 = part("type1");
    Node* type2 = part("type2");
    Node* type3 = part("type3");
    bool decoration = r < 1;
    setShown(type1, !decoration);
    setShown(type2, decoration);
    setShown(type3, false);
    if (decoration && type2) {
        for (Node* picture : type2->getChildren()) picture->setVisible(picture->getTag() == id);
    } else if (auto* gold = dynamic_cast<Label*>(type1 ? type1->getChildByName("qian") : nullptr)) {
        gold->setString(GameHelper::getInstance()->IntToString(r));
    }
    if (claimed) {
        setShown(type1, false);
        setShown(type2, false);
        setShown(type3, true);
        setShown(lingqu, false);
    }
}

bool GOOLABChengJiuXiangXiView::onTouchBegan(Touch* touch, Event*) {
    if (!input_on) return true;
    Node* ui = getUINode();
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    if (!root) return true;
    RefPtr<GOOLABChengJiuXiangXiView> hold(this);
    Vec2 at = touch->getLocation();
    if (getIsClickNodeCircle(root->getChildByName("lingqu"), at, kClaimDiameter)) claim();
    if (getIsClickNode(root->getChildByName("close"), at)) callback("remove_it");
    return true;
}

void GOOLABChengJiuXiangXiView::claim() {
    int id = chengjiu_id;
    if (id < 1 || id > GOOLABChengJiuView::kCount) return;
    int c = id - 1;
    int r = GOOLABChengJiuView::reward(id);
    auto* list = dynamic_cast<BaseView*>(getParent());
    GOOLABMainButtonView* bar = list ? dynamic_cast<GOOLABMainButtonView*>(list->getParent()) : nullptr;
    if (r >= 1 && !bar) {
        // The gold is paid through the bar: without it the claim would pay nothing.
        EERROR(kTag, "achievement %d: no button bar to pay the reward, nothing claimed", id);
        return;
    }
    DataManager* d = dm();
    lingqu_now = true;
    std::vector<bool> claimed = d->getLingquChengjiuDataGOOLAB();
    putAt(claimed, c, true);
    d->setLingquChengjiuDataGOOLAB(std::move(claimed));
    // A claim counts as reached, so the shop's next settlement does not announce it again.
    std::vector<bool> reached = d->getIsOverChengjiuDataGOOLAB();
    if (!valueAt(reached, c)) {
        putAt(reached, c, true);
        d->setIsOverChengjiuDataGOOLAB(std::move(reached));
        std::vector<int> progress = d->getChengjiuDataGOOLAB();
        putAt(progress, c, GOOLABChengJiuView::goal(id));
        d->setChengjiuDataGOOLAB(std::move(progress));
    }
    show(id);

    if (r < 1) {
        if (int g = GOOLABChengJiuView::unlockedDecoration(id)) {
            std::vector<bool> unlocked = d->getJieSuoPiFu();
            putAt(unlocked, g - 1, true);
            d->setJieSuoPiFu(std::move(unlocked));
        }
    } else {
        list->callback("lingqu");
        bar->addMoney(r);
    }
    if (bar) bar->refresh_red_dots();
    LocalManager::getInstance()->saveLocal();
}

void GOOLABChengJiuXiangXiView::callback(const std::string& message) {
    if (message != "remove_it") return;
    input_on = false;
    SoundManager::getInstance()->playEffect("Velloridge/tanjinkuang.mp3");
    auto* list = dynamic_cast<BaseView*>(getParent());
    if (!list) return;
    list->removeSUINode(this, 1, [this, list] {
        if (lingqu_now) list->callback("close_xiangxi_jiesuo");
    });
}
