/*
 * Plays a timed celebration that ends by itself, with no tap needed. The popup only dims the
 * screen and holds the touches, while the badge on the EffectLayer carries the action sequence
 * that also closes the popup. The popup has to be a child of the shop before chengjiu runs,
 * because the button bar is looked up through its parent.
 */
#include "shop/GOOLABJiangLiView.h"

#include <string>

#include "framework/EffectLayer.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABMainButtonView.h"

using namespace engine;

namespace {

void sound(const char* file) { SoundManager::getInstance()->playEffect(file); }

}  // namespace

GOOLABJiangLiView* GOOLABJiangLiView::addTo(Node* shop, int id) {
    auto* view = engine::create<GOOLABJiangLiView>();
    if (view && shop) {
        shop->addChild(view);
        view->chengjiu(id);
    }
    return view;
}

void GOOLABJiangLiView::onRun() {
    addGrayLayer();
    sound("Velloridge/tanchukuang.mp3");
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/jiangli_view.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
}

bool GOOLABJiangLiView::onTouchBegan(Touch*, Event*) { return true; }

void GOOLABJiangLiView::chengjiu(int id) {
    Size win = Director::getInstance()->getWinSize();
    EffectLayer* effects = EffectLayer::getInstance();

    Sprite* badge = Sprite::create("y_dianmian/y_ui/y_cj_" + std::to_string(id) + ".png");
    effects->addChild(badge);
    Sprite* glow = Sprite::create("y_dianmian/add/guang.png");
    glow->setScale(0.5f);
    const Size& bs = badge->getContentSize();
    glow->setPosition(bs.width / 2, bs.height / 2);
    // Depth -1 draws the glow behind the badge; as its child it follows the badge's growth and
    // flight.
    badge->addChild(glow, -1);
    glow->runAction(RepeatForever::create(RotateBy::create(12, 360)));

    ParManager* par = ParManager::getInstance();
    for (float fx : {0.5f, 0.25f, 0.75f}) par->addParticle("Velloridge/caidai.plist", Vec2(win.width * fx, 0));
    par->addParticle("Velloridge/1.plist", Vec2(win.width * 0.5f, 0));

    sound("Velloridge/za.mp3");
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([] { sound("Velloridge/renrenhappy.mp3"); })}));

    Vec2 centre = effects->convertToNodeSpace(Vec2(win.width / 2, win.height / 2));
    badge->setPosition(centre);
    badge->setScale(0);

    // The flight ends on the bar's achievements button (in the middle when there is none).
    Vec2 target = centre;
    GOOLABMainButtonView* bar = GOOLABMainButtonView::find(getParent());
    Node* button = bar ? bar->getButton("chengjiu") : nullptr;
    // A button's position is given in its parent's space, so it goes through world space into the
    // layer's space, where the badge moves.
    if (button && button->getParent())
        target = effects->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));

    // Keeps the popup alive until the closure runs, even if the shop drops it earlier; without a
    // parent the red dot and the removal are then skipped.
    RefPtr<GOOLABJiangLiView> self(this);
    // The steps add up to 1.5 + 2 + 0.5 + 0.25 = 4.25 seconds. The CallFunc before the last fade
    // takes no time, so glow and badge fade out together.
    badge->runAction(Sequence::create({
        EaseBackOut(ScaleTo::create(1.5f, 2)),
        DelayTime::create(2),
        Spawn::create({MoveTo::create(0.5f, target), ScaleTo::create(0.5f, 0.5f)}),
        CallFunc::create([glow] { glow->runAction(FadeTo::create(0.25f, 0)); }),
        FadeTo::create(0.25f, 0),
        CallFunc::create([self, badge] {
            auto* shop = dynamic_cast<BaseView*>(self->getParent());
            if (GOOLABMainButtonView* b = GOOLABMainButtonView::find(shop)) b->show_chengjiu_new(true);
            if (shop) shop->removeSUINode(self.get(), 1, nullptr);
            badge->removeFromParent();  // last: this closure goes with it; the glow too
        }),
    }));
    sound("Velloridge/yanhua.mp3");
}
