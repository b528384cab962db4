#include "framework/LanguageManager.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "framework/Platform.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "state/LocalManager.h"

using namespace engine;

namespace {
const char* const kFileWords[] = {"zhongwen", "yingyu",  "alaboyu", "putaoyayu", "xibanyayu", "yuenanyu", "yinniyu",
                                  "eyu",      "fayu",    "hanyu",   "riyu",      "taiyu",     "deyu"};
}  // namespace

LanguageManager* LanguageManager::getInstance() {
    static LanguageManager* instance = [] {
        auto* m = new LanguageManager();
        // A director reset puts it back to its creation values.
        engine::Director::addResetHook([m] { *m = LanguageManager(); });
        return m;
    }();
    return instance;
}

std::string LanguageManager::fileWord(int language) {
    if (language < 1 || language > kLanguageCount) return "";
    return kFileWords[language - 1];
}

void LanguageManager::setCurrentLanguage(int language) {
    if (language == 0) {
        // The device's answer comes back here as 1 to 13 (never 0), so this does not recurse.
        Platform::get()->getLanguage();
        return;
    }
    if (language < 0 || language > kLanguageCount) {
        EWARN("language", "unknown language %d, using English", language);
        language = kEnglish;
    }
    currentLanguage_ = language;
    Platform::get()->ChangeLanguage();
    readLanguage();
    LocalManager::getInstance()->writeLocal_Language();
}

void LanguageManager::readLocal() {
    int language = LocalManager::getInstance()->getInt(StoredKey::Language);
    if (language < 0 || language > kLanguageCount) {
        EWARN("local", "stored language %d out of range, asking the device", language);
        language = 0;
    }
    setCurrentLanguage(language);
}

void LanguageManager::writeLocal() { LocalManager::getInstance()->setInt(StoredKey::Language, getCurrentLanguage()); }

void LanguageManager::readLanguage() {
    languageTable_ = plist::readArray("language/language_" + fileWord(currentLanguage_) + ".xml");
}

std::string LanguageManager::getInfo(const std::string& key) const {
    for (const Value& entry : languageTable_) {
        if (entry.getType() != Value::Type::Dictionary) continue;
        const Value& id = entry["id"];
        if (id.isNull() || id.asString() != key) continue;
        return entry["info"].asString();
    }
    return "";
}

// ---- the bubble ----

void LanguagePaoPaoView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("language/language_paopao_heng.csb", kAlignTopRight, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);
    addAction();
}

void LanguagePaoPaoView::addAction() {
    Node* paopao = getUINode()->getChildByName("paopao");
    if (!paopao) return;
    int current = LanguageManager::getInstance()->getCurrentLanguage();
    for (Node* c : paopao->getChildren()) c->setVisible(false);
    if (Node* shown = paopao->getChildByTag(current)) shown->setVisible(true);
}

bool LanguagePaoPaoView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* paopao = getUINode()->getChildByName("paopao");
    if (!paopao) return false;
    for (Node* c : paopao->getChildren()) {
        if (getIsClickNode(c, touch->getLocation())) {
            setClickNode(c);
            return true;
        }
    }
    return false;
}

void LanguagePaoPaoView::onTouchEnded(Touch* touch, Event*) {
    Node* click = getClickNode();
    if (!click || !getIsClickNode(click, touch->getLocation())) return;
    SoundManager::getInstance()->playEffect("doudou.mp3");
    if (auto* picker = engine::create<LanguageView>()) UiLayer::getInstance()->addChild(picker);
}

// ---- the picker ----

void LanguageView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("language/language.csb", kAlignCentre, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);
}

bool LanguageView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Vec2 p = touch->getLocation();
    Node* ui = getUINode();
    if (Node* close = ui->getChildByName("close"); getIsClickNode(close, p)) {
        setClickNode(close);
        return true;
    }
    for (Node* c : ui->getChildren()) {
        if (c->getName() == "language" && getIsClickNode(c, p)) {
            setClickNode(c);
            break;
        }
    }
    return true;
}

void LanguageView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (!click) return;
    setClickNode(nullptr);
    if (click->getName() == "close") {
        removeFromParent();
        return;
    }
    SoundManager::getInstance()->playEffect("doudou.mp3");
    LanguageManager::getInstance()->setCurrentLanguage(click->getTag());
    // Rebuilds the title screen; the UiLayer clearing takes the picker with it.
    ScreenManager::getInstance()->changeScene(kSceneHome, true);
}
