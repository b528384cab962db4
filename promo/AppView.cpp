#include "promo/AppView.h"

#include <algorithm>
#include <cmath>

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/ReaderManager.h"
#include "framework/SUIView.h"
#include "promo/PromoCommon.h"

using namespace engine;

AppView* AppView::create() { return engine::create<AppView>(); }

AppView* AppView::open() {
    Scene* scene = Director::getInstance()->getRunningScene();
    AppView* apps = scene ? create() : nullptr;
    if (apps) scene->addChild(apps);
    return apps;
}

Node* AppView::gundong() const { return getUINode() ? getUINode()->getChildByName("gundong") : nullptr; }
Node* AppView::xinNode() const { return gundong() ? gundong()->getChildByName("xin") : nullptr; }
Node* AppView::gengDuoNode() const { return gundong() ? gundong()->getChildByName("gengduo") : nullptr; }

void AppView::onRun() {
    Size win = Director::getInstance()->getWinSize();
    Node* bg = ReaderManager::getNodeFromStudio("apps/apps_bj_heng.csb", kAlignCentre, kScaleCover, kRefPanel);
    Node* ui = ReaderManager::getNodeFromStudio("apps/apps_heng.csb", kAlignTop, kScaleFit, kRefPanel);
    closeLayer = ReaderManager::getNodeFromStudio("apps/apps_heng_close.csb", kAlignTopLeft, kScaleFit, kRefPanel);
    setUIBgNode(bg);
    setUINode(ui);
    addChild(bg);

    scroll_ = ScrollView::create(win);
    scroll_->setDirection(ScrollView::Direction::Vertical);
    scroll_->setBounceable(false);
    scroll_->setSwallowTouches(false);
    // The view feeds the scroll view its touches itself.
    scroll_->setTouchEnabled(false);
    scroll_->setName("scroll_view");
    scroll_->setAnchorPoint({0, 0});
    scroll_->setPosition(convertToNodeSpace({0, 0}));
    addChild(scroll_);
    scroll_->getContainer()->addChild(ui);
    scroll_->setContentOffset(scroll_->minContainerOffset(), false);

    addChild(closeLayer);
    closeLayer->setPositionX(closeLayer->getPositionX() +
                             std::trunc(Director::getInstance()->getSafeAreaRect().origin.x));

    for (Node* c : ui->getChildren())
        if (c->getName() == "close") c->setVisible(false);
    if (Node* xin = xinNode())
        for (Node* c : xin->getChildren()) c->setVisible(false);

    Sprite* spin = promo::makeSpinner();
    spin->setOpacity(155);
    spinner_ = spin;
    ui->addChild(spin);
    if (Node* xin = xinNode(); xin && !xin->getChildren().empty()) {
        Node* slot = xin->getChildren().front();
        if (Node* kuang = slot->getChildByName("kuang"))
            spin->setPosition(promo::convertBetween(slot, ui, kuang->getPosition()));
    }

    auto start = [this] {
        AppManager* m = AppManager::getInstance();
        promo::fillOrWait(this, m->IsXin && m->IsHuoBao, kPollTag, [this] { getHttp(); }, [this] { getHttp(); });
    };
    if (AppManager::getInstance()->getisFirst()) {
        spin->setVisible(false);
        runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this, start] {
                                        spinner_->setVisible(true);
                                        start();
                                    })}));
    } else {
        start();
    }

    promo::slideInFromLeft(this);
}

void AppView::getHttp() {
    AppManager* m = AppManager::getInstance();
    Size win = Director::getInstance()->getWinSize();
    Node* ui = getUINode();
    Node* end = ui->getChildByName("end");
    Node* xin = xinNode();
    Node* gengduo = gengDuoNode();
    if (needLayout && m->IsHuoBao && end && xin && gengduo) {
        needLayout = false;
        int n = static_cast<int>(m->HuoBaoApps.size());
        gengDuoRows = n / 6 + (n % 6 ? 1 : 0);
        end->setPositionY(gengduo->getPositionY() + xin->getScaleX() * -kRowStep * static_cast<float>(gengDuoRows));
        if (end->getPositionY() < 0) canScroll = true;
        Vec2 inView = convertToNodeSpace(end->getParent()->convertToWorldSpace(end->getPosition()));
        // Content shorter than the window keeps the window's height, so the layout does not move.
        float height = std::max(win.height, win.height - inView.y + 20);
        scroll_->getContainer()->setContentSize({win.width, height});
        ui->setPositionY(ui->getPositionY() + (height - win.height));
        scroll_->setContentOffset(scroll_->minContainerOffset(), false);
    }
    if (!xinDone && m->IsXin && m->IsHuoBao) {
        stopActionByTag(kPollTag);
        addXin();
    }
}

void AppView::addXin() {
    AppManager* m = AppManager::getInstance();
    Node* xin = xinNode();
    int n = xin ? static_cast<int>(xin->getChildrenCount()) : 0;
    int i = xinCount;
    if (i < n && i < static_cast<int>(m->XinApps.size())) {
        ++xinCount;
        addIcon(xin->getChildren()[static_cast<std::size_t>(i)], m->XinApps[static_cast<std::size_t>(i)], true);
        return;
    }
    xinDone = true;
    float delay = m->getisFirst() ? 0.0f : 0.33f;
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this] { addGengDuo(); })}));
}

void AppView::addGengDuo() {
    gengDuoRow = 0;
    addGengDuoCeng(0);
}

void AppView::addGengDuoCeng(int row) {
    if (row >= gengDuoRows) return;
    Node* gengduo = gengDuoNode();
    if (!gengduo) return;
    Node* copy = ReaderManager::getNodeFromStudio("apps/apps_1ceng_heng.csb", kAlignNone, kScaleNone, kRefScreen);
    gengduo->addChild(copy);
    Node* slots = copy->getChildByName("gengduo");
    float sy = slots ? slots->getScaleY() : 1;
    if (slots)
        for (Node* c : slots->getChildren()) c->setVisible(false);
    copy->setTag(row);
    copy->setPosition(0, sy * -kRowStep * static_cast<float>(row));
    gengDuoCol = 0;
    addGengDuoIcon();
}

void AppView::addGengDuoIcon() {
    AppManager* m = AppManager::getInstance();
    Node* gengduo = gengDuoNode();
    Node* copy = gengduo ? gengduo->getChildByTag(gengDuoRow) : nullptr;
    Node* slots = copy ? copy->getChildByName("gengduo") : nullptr;
    int c = gengDuoCol;
    int k = gengDuoRow * 6 + c;
    if (slots && c < static_cast<int>(slots->getChildrenCount()) && k < static_cast<int>(m->HuoBaoApps.size())) {
        ++gengDuoCol;
        addIcon(slots->getChildren()[static_cast<std::size_t>(c)], m->HuoBaoApps[static_cast<std::size_t>(k)], true);
        return;
    }
    runAction(Sequence::create({DelayTime::create(0.08f), CallFunc::create([this] {
                                    ++gengDuoRow;
                                    addGengDuoCeng(gengDuoRow);
                                })}));
}

void AppView::addIcon(Node* slot, const APP_TYPE& app, bool firstTry) {
    if (!slot) return;
    AppManager* m = AppManager::getInstance();
    Node* name = slot->getChildByName("name");
    Node* kuang = slot->getChildByName("kuang");
    slot->setColor(Color3B::white());
    promo::setLabel(slot, "name", app.app_name);
    slot->setName(app.app_name);
    bool first = m->getisFirst();

    if (app.app_png) {
        Sprite* icon = promo::iconSprite(app);
        if (kuang) {
            Size box = kuang->getContentSize();
            icon->setPosition(box.width / 2, box.height / 2);
            promo::fitTo(icon, box);
            kuang->addChild(icon, -1);
        } else {
            slot->addChild(icon, -1);
        }
        slot->setVisible(true);
        spinner_->setVisible(false);
        if (first || !firstTry) {
            icon->setOpacity(0);
            icon->runAction(FadeTo::create(0.5f, 255));
            if (name) {
                name->setOpacity(0);
                name->runAction(FadeTo::create(0.5f, 255));
            }
        }
        int position = xinDone ? gengDuoRow * 6 + gengDuoCol - 1 : xinCount - 1;
        bool badge = false;
        if (!xinDone) {
            const int* row = newBadgeTable[std::clamp(m->NewBadgeRow, 0, 5)];
            badge = std::find(row, row + 4, position) != row + 4;
        } else {
            badge = std::find(m->Bottom_New, m->Bottom_New + 6, position) != m->Bottom_New + 6;
        }
        if (badge) {
            Sprite* mark = Sprite::create("apps/more_new.png");
            mark->setName("more_new");
            Size s = slot->getContentSize();
            mark->setPosition(0.95f * s.width, 0.95f * s.height);
            slot->addChild(mark);
        }
        auto next = [this] {
            if (xinDone) addGengDuoIcon();
            else addXin();
        };
        if (first) runAction(Sequence::create({DelayTime::create(0.01f), CallFunc::create(next)}));
        else next();
        return;
    }

    spinner_->setVisible(true);
    if (kuang) spinner_->setPosition(promo::convertBetween(slot, spinner_->getParent(), kuang->getPosition()));
    // The retry reads the record again: its icon arrives in the manager's list, not in this copy.
    bool hot = xinDone;
    int index = hot ? gengDuoRow * 6 + gengDuoCol - 1 : xinCount - 1;
    if (hot) m->addPngHttp3(index);
    else m->addPngHttp(index);
    runAction(Sequence::create({DelayTime::create(0.01f), CallFunc::create([this, slot, hot, index] {
                                    AppManager* mm = AppManager::getInstance();
                                    const auto& list = hot ? mm->HuoBaoApps : mm->XinApps;
                                    if (index >= 0 && index < static_cast<int>(list.size()))
                                        addIcon(slot, list[static_cast<std::size_t>(index)], false);
                                })}));
}

// ---- scene ----

void AppView::onEnter() {
    Node* parent = getParent();
    bool over = parent && (parent->getChildByName("app_view") || parent->getChildByName("tuichu_view"));
    priority_ = over ? -11 : -9;
    setName("app_view");
    SDKManager::getInstance()->hideBanner();
    SUIView::onEnter();
}

void AppView::onExit() {
    AppManager::getInstance()->setisFirst(false);
    setName("removed_app_view");
    if (!promo::promoViewShown(getParent())) SDKManager::getInstance()->showBanner();
    SUIView::onExit();
}

// ---- touches ----

bool AppView::onTouchBegan(Touch* touch, Event* event) {
    if (!touchEnabled) return false;
    Node* close = closeLayer ? closeLayer->getChildByName("close") : nullptr;
    if (getIsClickNode(close, touch->getLocation())) {
        setClickNode(close);
        return true;
    }
    scroll_->onTouchBegan(touch, event);
    setClickNode(this);
    touchBegin = touch->getLocation();
    return true;
}

void AppView::onTouchMoved(Touch* touch, Event* event) {
    if (getClickNode() == this && canScroll) scroll_->onTouchMoved(touch, event);
}

void AppView::onTouchEnded(Touch* touch, Event* event) {
    Node* click = getClickNode();
    if (click == this) {
        scroll_->onTouchEnded(touch, event);
        Vec2 p = touch->getLocation();
        if (std::fabs(p.x - touchBegin.x) <= 20 && std::fabs(p.y - touchBegin.y) <= 20) {
            AppManager* m = AppManager::getInstance();
            auto open = [&](Node* slots, const std::vector<APP_TYPE>& list) {
                if (!slots) return false;
                for (Node* slot : slots->getChildren())
                    if (getIsClickNode(slot, p) && promo::openApp(slot->getName(), list)) return true;
                return false;
            };
            if (open(xinNode(), m->XinApps)) return;
            if (Node* gengduo = gengDuoNode())
                for (Node* row : gengduo->getChildren())
                    if (open(row->getChildByName("gengduo"), m->HuoBaoApps)) return;
        }
    }
    if (click && click->getName() == "close") close(true, click);
}

void AppView::closeView() { close(false, nullptr); }

void AppView::close(bool withButton, Node* button) {
    if (withButton && button) {
        float sx = button->getScaleX(), sy = button->getScaleY();
        button->stopAllActions();
        button->runAction(Sequence::create({ScaleTo::create(0.1f, 1.1f * sx, 0.7f * sy),
                                            ScaleTo::create(0.1f, 0.9f * sx, 1.1f * sy), ScaleTo::create(0.1f, sx, sy)}));
    }
    if (!touchEnabled) return;  // already closing
    touchEnabled = false;
    float w = Director::getInstance()->getWinSize().width;
    runAction(Sequence::create({DelayTime::create(0.3f), EaseBackIn(MoveTo::create(0.5f, {-w, 0})),
                                RemoveSelf::create(true)}));
}
