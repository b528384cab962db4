/*
 * Connects the lower folders to classes they don't include, by handing them functions to call
 * later. Screens and views are passed as makers, so an object is built when its maker is called,
 * not at registration. State sections, scene-change hooks and video receivers are small lambdas
 * that look up their singleton at the time of the call. This has to run before the stored state is
 * read and before the first scene change, as both go through what is set here.
 */
#include "app/GameRegistry.h"

#include <utility>

#include "bridge/KeFuBtnView.h"
#include "bridge/KeFuView.h"
#include "bridge/RewardVideoManager.h"
#include "bridge/SDKManager.h"
#include "bridge/YinSiZhengCeHengPingView.h"
#include "engine/Ref.h"
#include "framework/ButtonLayer.h"
#include "framework/GameHelper.h"
#include "framework/HomeView.h"
#include "framework/LanguageManager.h"
#include "framework/LogoView.h"
#include "framework/MainLayer.h"
#include "framework/Platform.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "framework/TrophyManager.h"
#include "framework/TrophyOpenView.h"
#include "framework/TrophyView.h"
#include "promo/AppManager.h"
#include "promo/MoreGamesBtnView.h"
#include "promo/MoreGamesView.h"
#include "promo/TuiChuView.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABPiFuView.h"
#include "spare/CollectionManager.h"
#include "spare/DailyManager.h"
#include "spare/DrawManager.h"
#include "spare/ListIconView.h"
#include "spare/MapManager.h"
#include "spare/MapView.h"
#include "spare/PrintScreenView.h"
#include "stages/GOOLABHunHeView.h"
#include "stages/GOOLABTiaoSeView.h"
#include "stages/GOOLABYouWanView.h"
#include "stages/GOOLABZhiZuoView.h"
#include "stages/GOOLABZhuangShiView.h"
#include "state/LocalManager.h"

namespace {

// Each instantiation is a plain function returning the base type, so different screen classes fit
// in one table; screen<MapView>, for one, builds a MapView.
template <typename T>
engine::Node* screen() {
    return engine::create<T>();
}

// The same for callers that need a BaseView; T must derive from it or the instantiation doesn't
// compile.
template <typename T>
BaseView* view() {
    return engine::create<T>();
}

// The navigator's screens by scene number.
struct Screen {
    CURRENTSCENE scene;
    ScreenManager::ScreenMaker make;
};

// Several scene numbers may share a class: the five shop scenes all build GOOLABMainView and two
// scenes build GOOLABZhiZuoView. The maker gets no scene number, so such a view has to learn
// elsewhere which scene it serves.
const Screen kScreens[] = {
    {kSceneLogo, screen<LogoView>},
    {kSceneHome, screen<HomeView>},
    {kSceneMap, screen<MapView>},
    {kSceneTrophy, screen<TrophyView>},
    {kSceneZhiZuo, screen<GOOLABZhiZuoView>},
    {kSceneShop, screen<GOOLABMainView>},
    {kSceneShopQuXiao, screen<GOOLABMainView>},
    {kSceneShopZhuangShi, screen<GOOLABMainView>},
    {kSceneShopYouWan, screen<GOOLABMainView>},
    {kSceneShopYouWanQuXiao, screen<GOOLABMainView>},
    {kSceneZhiZuoDingDan, screen<GOOLABZhiZuoView>},
    {kSceneTiaoSe, screen<GOOLABTiaoSeView>},
    {kSceneHunHe, screen<GOOLABHunHeView>},
    {kSceneZhuangShi, screen<GOOLABZhuangShiView>},
    {kSceneYouWan, screen<GOOLABYouWanView>},
};

// The managers' sections of the stored state, and who reads and writes each.
template <typename M>
void section(LocalManager::Section s) {
    // The lambdas capture nothing and call getInstance when run, so registering a section doesn't
    // itself create or read the manager.
    LocalManager::getInstance()->setSection(
        s, [] { M::getInstance()->readLocal(); }, [] { M::getInstance()->writeLocal(); });
}

}  // namespace

void registerGame() {
    // The Java side's callbacks, and the bridge as the framework's platform.
    registerNativeCallbacks();
    Platform::set(SDKManager::getInstance());

    // The navigator's screens and the pieces above it that a scene change involves.
    for (const Screen& s : kScreens) ScreenManager::setScreen(s.scene, s.make);
    // The hooks are matched by position, so their order must follow the members of the structure
    // that setHooks takes.
    ScreenManager::setHooks({
        [] { return TrophyManager::getInstance()->getIsNewOpenTrophy(); },
        [] { ButtonLayer::getInstance()->setNextVisible(false, true); },
        [] {
            ButtonLayer::getInstance()->changeScene();
            ButtonLayer::getInstance()->setNextColor(engine::Color3B::white());
        },
    });
    TrophyManager::setPopup(screen<TrophyOpenView>);

    // The managers' parts of the stored state, in readLocal's order.
    section<LanguageManager>(LocalManager::Section::Language);
    section<MapManager>(LocalManager::Section::Map);
    section<CollectionManager>(LocalManager::Section::Collect);
    section<TrophyManager>(LocalManager::Section::Trophy);
    section<DailyManager>(LocalManager::Section::Daily);
    section<SoundManager>(LocalManager::Section::Sound);

    // What framework screens show but folders above build or hold.
    HomeView::setSidePanels({view<MoreGamesView>, view<KeFuBtnView>, view<YinSiZhengCeHengPingView>});
    ButtonLayer::setMakers({view<MoreGamesBtnView>, view<PrintScreenView>});
    MainLayer::setBackKeyHandler(TuiChuView::onBackKey);
    // The first of the pair is the initial picture and the second the drawn one; swapping them
    // would still compile if both have the same type.
    GameHelper::setPaintedPictures([](const std::string& file) {
        DrawManager* draw = DrawManager::getInstance();
        return std::make_pair(draw->getInitImageIcon(file), draw->getDrawImageIcon(file));
    });

    // The views and the promotion that the bridge reaches.
    RewardVideoManager::setReceivers({
        [](engine::Node* book) {
            // The cast gives null for a null node or another class, and the false returned then
            // tells onRewardVideoClose to go on to its next case.
            auto* pifu = dynamic_cast<GOOLABPiFuView*>(book);
            if (pifu) pifu->jiesuo();
            return pifu != nullptr;
        },
        [](engine::Node* screen, bool completed) {
            // Called for videos closed early as well, with completed false; true means that the
            // shop took the result, whatever it was.
            auto* shop = dynamic_cast<GOOLABMainView*>(screen);
            if (shop) shop->chuqian(completed);
            return shop != nullptr;
        },
        [](const engine::Node* node, std::string& name, int& tag) {
            // On false, name and tag stay untouched and lockKey falls back to the node's own name
            // and tag. On true, both must have been filled in.
            auto* icon = dynamic_cast<const ListIconView*>(node);
            if (!icon) return false;
            name = icon->getLockName();
            tag = icon->getIconTag();
            return true;
        },
    });
    SDKManager::setPromotion({
        [] { return AppManager::getInstance()->getSelfFlag(); },
        [] {
            AppManager* apps = AppManager::getInstance();
            apps->addXinAppHttp();
            apps->addHuoBaoAppHttp();
            apps->addTuiChuAppHttp();
        },
    });
}
