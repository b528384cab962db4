#include "spare/DragonBonesManager.h"

#include "engine/Director.h"
#include "engine/SkeletalAnimation.h"

namespace {
DragonBonesManager* g_manager = nullptr;
// How far the armature's origin sits from the top or bottom edge: half the reference height.
constexpr float kEdgeOffset = kRefScreen.height / 2;
}  // namespace

DragonBonesManager* DragonBonesManager::getInstance() {
    if (!g_manager) {
        g_manager = new DragonBonesManager();
        g_manager->addInitFire();
        // The runtime forgets its data at a director reset: the next manager loads it again.
        static int hook = engine::Director::addResetHook([] {
            delete g_manager;
            g_manager = nullptr;
        });
        (void)hook;
    }
    return g_manager;
}

void DragonBonesManager::addInitFire() {
    auto* factory = engine::SkeletonFactory::getInstance();
    factory->loadSkeletonData("ijuh_4/shui/shui_anim_ske.json", "", 1.0f);
    factory->loadTextureAtlas("ijuh_4/shui/shui_anim_tex.json", "", 1.0f);
}

DragonBonesView* DragonBonesManager::getActionNodeFromDragonBones(std::string name, ALIGNTYPE align, SCALETYPE scale,
                                                                  int times) {
    auto* view = engine::create<DragonBonesView>();
    if (!view) return nullptr;
    view->addDragonBonesAnimate(name, times);
    ReaderManager::place(view, kAlignNone, scale, kRefScreen.width, kRefScreen.height);  // scaled, at the origin
    engine::Size win = engine::Director::getInstance()->getWinSize();
    float sy = view->getScaleY();
    switch (align) {
        case kAlignCentre: view->setPosition(win.width / 2, win.height / 2); break;
        case kAlignTop: view->setPosition(win.width / 2, win.height - kEdgeOffset * sy); break;
        case kAlignBottom: view->setPosition(win.width / 2, kEdgeOffset * sy); break;
        default: break;
    }
    return view;
}
