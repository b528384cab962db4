/*
 * Stateless helpers that carry an app record from the manager's list to the screen and a tap back
 * to the Java side. indexPool and drawFromPool choose records, iconSprite, fitTo and setLabel help
 * show them, and openSlotApp with openApp turns the tapped slot's name back into a record. The
 * pool, the lists and the click node belong to the callers. The slides and the wait run as actions
 * on the view passed in.
 */
#include "promo/PromoCommon.h"

#include <cstdlib>
#include <utility>

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "framework/UiLayer.h"
#include "promo/AppLink.h"

using namespace engine;

namespace promo {

namespace {
const char* kLog = "promo";
}  // namespace

// A missing image, an empty one and one the texture rejects all end in the same empty sprite.
Sprite* iconSprite(const APP_TYPE& app) {
    if (app.app_png && !app.app_png->isEmpty()) {
        auto* tex = engine::create<Texture2D>();
        if (tex->initWithImage(*app.app_png, "icon:" + app.app_name)) return Sprite::createWithTexture(tex);
    }
    return Sprite::create();
}

void fitTo(Sprite* sprite, const Size& size) {
    const Size& own = sprite->getContentSize();
    // Guards the divisions below, for instance against the empty sprite from iconSprite.
    if (own.width <= 0 || own.height <= 0) return;
    // The axes scale separately, so proportions may change: a 200 by 100 picture in a 100 by 100
    // box gets 0.5 and 1.
    sprite->setScale(size.width / own.width, size.height / own.height);
}

Sprite* makeSpinner() {
    Sprite* s = Sprite::create("yinsizhengcekuang/video_loading.png");
    s->setName("app_loading");
    s->setScale(0.5f);
    s->runAction(RepeatForever::create(RotateBy::create(8, 360)));
    return s;
}

// The limit counts bytes, so 18 bytes hold 18 ASCII letters but only six three-byte UTF-8
// characters.
std::string cutName(const std::string& name) { return name.size() >= 19 ? name.substr(0, 18) : name; }

void setLabel(Node* parent, const std::string& name, const std::string& text) {
    if (!parent) return;
    if (auto* l = dynamic_cast<Label*>(parent->getChildByName(name))) l->setString(text);
}

int drawFromPool(std::vector<int>& pool) {
    if (pool.empty()) return -1;
    // The empty check above also keeps this modulo from dividing by zero. With the pool {0, 1, 2}
    // and rand() giving 7, j is 1: the value 1 is returned and {0, 2} remains for the next draw.
    std::size_t j = static_cast<std::size_t>(std::rand()) % pool.size();
    int v = pool[j];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(j));
    return v;
}

std::vector<int> indexPool(std::size_t n) {
    std::vector<int> pool;
    for (std::size_t i = 0; i < n; ++i) pool.push_back(static_cast<int>(i));
    return pool;
}

bool promoViewShown(Node* parent) {
    if (parent && (parent->getChildByName("app_view") || parent->getChildByName("tuichu_view") ||
                   parent->getChildByName("cai_view")))
        return true;
    // UiLayer is looked up on the running scene, so a view leaving during a reset creates none.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (Node* c : scene->getChildren())
        if (dynamic_cast<UiLayer*>(c) && c->getChildByName("cai_view")) return true;
    return false;
}

// A null `from` means the point is already in world space; a null `to` leaves the result there.
Vec2 convertBetween(Node* from, Node* to, const Vec2& point) {
    Vec2 world = from ? from->convertToWorldSpace(point) : point;
    return to ? to->convertToNodeSpace(world) : world;
}

void fillOrWait(Node* view, bool ready, int tag, const std::function<void()>& fill, std::function<void()> retry) {
    if (ready) {
        fill();
        return;
    }
    // The delay comes first, so the first retry runs 0.1 s after this call rather than at once.
    auto* poll = RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create(std::move(retry))}));
    poll->setTag(tag);
    view->runAction(poll);
}

void slideInFromLeft(Node* view) {
    // Set before the action starts, because MoveTo travels from the current position. The view
    // comes to rest at (0, 0) of its parent.
    view->setPositionX(-Director::getInstance()->getWinSize().width);
    view->runAction(EaseBackOut(MoveTo::create(0.5f, {0, 0})));
}

void slideOutRight(Node* view, std::function<void()> last) {
    float w = Director::getInstance()->getWinSize().width;
    std::vector<FiniteTimeAction*> steps{EaseBackIn(MoveTo::create(0.5f, {w, 0}))};
    // Placed between the move and the removal, so `last` runs once the view is off to the side but
    // before it is removed.
    if (last) steps.push_back(CallFunc::create(std::move(last)));
    steps.push_back(RemoveSelf::create(true));
    view->runAction(Sequence::create(steps));
}

// The order of `names` decides when two buttons overlap: the earlier name wins.
bool clickFirstNamed(BaseView* view, Node* parent, std::initializer_list<const char*> names, const Vec2& world) {
    if (!parent) return false;
    for (const char* name : names) {
        Node* button = parent->getChildByName(name);
        if (view->getIsClickNode(button, world)) {
            view->setClickNode(button);
            return true;
        }
    }
    return false;
}

// True means only that the node was a slot; the result of openApp is dropped, so the caller stops
// there even if nothing was opened.
bool openSlotApp(Node* click, const char* slotParent, const std::vector<APP_TYPE>& list) {
    if (!click->getParent() || click->getParent()->getName() != slotParent) return false;
    openApp(click->getName(), list);
    return true;
}

// The first record with exactly this name wins when names repeat. Finding it yields true even if
// its package name or link is then refused.
bool openApp(const std::string& slotName, const std::vector<APP_TYPE>& list) {
    for (const APP_TYPE& a : list)
        if (a.app_name == slotName) {
            SDKManager* sdk = SDKManager::getInstance();
            // Only what the Java side can take as a package name or a link gets there.
            const bool download = sdk->downloadsApp(a.is_recommend);
            if (download && !AppLink::isPackageName(a.package))
                EWARN(kLog, "not downloaded: \"%s\" is no package name", printable(a.package, 128).c_str());
            else if (!download && !AppLink::isOpenable(a.app_link))
                EWARN(kLog, "not opened: \"%s\" is no http, https or market link", printable(a.app_link, 128).c_str());
            else
                sdk->onApp(a.app_link, a.package, a.is_recommend);
            return true;
        }
    return false;
}

}  // namespace promo
