/*
 * Shows a yes/no panel on the shared UI layer and stores a yes. open attaches the view, onRun
 * builds it and lets a timer turn input on, and the first button tapped turns input off and leads
 * to close. inputOn_ is not set again after that, so one panel acts on one button tap at most.
 */
#include "shop/GOOLABRateUsView.h"

#include "framework/UiLayer.h"
#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "framework/EffectManager.h"
#include "framework/LanguageManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

constexpr ADD_UI_TYPE kPop = 3;
constexpr const char* kSpin = "dakai_xuanzhuan.mp3";

// The Chinese art of the panel (language 1).
struct Art {
    const char* node;
    const char* image;
};
constexpr Art kChineseArt[] = {
    {"wenzi", "rateus_res/nrz.png"}, {"yes", "rateus_res/wxh.png"}, {"no", "rateus_res/buz.png"}, {"bt", "rateus_res/pfz.png"}};

}  // namespace

GOOLABRateUsView* GOOLABRateUsView::open() {
    auto* view = engine::create<GOOLABRateUsView>();
    if (view) UiLayer::getInstance()->addSUINode(view, kPop);
    return view;
}

void GOOLABRateUsView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/slime_rateus_view.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    SoundManager::getInstance()->playEffect(kSpin);
    Node* root = ui->getChildByName("root");
    // Other languages keep the layout's own pictures, and a name that is absent or not a Sprite is
    // skipped.
    if (root && LanguageManager::getInstance()->getCurrentLanguage() == 1)
        for (const Art& a : kChineseArt)
            if (auto* s = dynamic_cast<Sprite*>(root->getChildByName(a.node))) s->setTexture(a.image);
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { inputOn_ = true; })}));
}

bool GOOLABRateUsView::onTouchBegan(Touch* touch, Event*) {
    if (!inputOn_) return false;
    Node* ui = getUINode();
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    Node* yes = root ? root->getChildByName("yes") : nullptr;
    Node* no = root ? root->getChildByName("no") : nullptr;
    // "yes" is tested first and wins if both hit areas contain the point.
    Node* tapped = getIsClickNode(yes, touch->getLocation())  ? yes
                   : getIsClickNode(no, touch->getLocation()) ? no
                                                              : nullptr;
    if (!tapped) return true;
    SoundManager::getInstance()->playClickTool();
    EffectManager::getInstance()->playToFlatToInit(tapped, 1, 1);
    // Off before the answer is handled, so a second tap during the pop-out can neither record a
    // rating nor close again.
    inputOn_ = false;
    if (tapped == yes) {
        DataManager::getInstance()->sethasRateUs(true);
        SettingsStore::getInstance()->setBoolForKey("hasRateUs", true);
        SDKManager::getInstance()->onCommon();
    }
    close();
    return true;
}

void GOOLABRateUsView::close() {
    // Keeps the view alive to the end of this function, even if the removal drops the parent's
    // reference to it.
    RefPtr<GOOLABRateUsView> hold(this);
    if (auto* parent = dynamic_cast<BaseView*>(getParent())) parent->removeSUINode(this, kPop, nullptr);
    SoundManager::getInstance()->playEffect(kSpin);
}
