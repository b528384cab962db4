/*
 * Builds the more-games button and keeps it moving through repeating actions that run on the
 * button and its sparkle. addAction works on the layout that onRun has stored with setUINode, so
 * that call has to come first. The isHudButton hook decides whether the button stays as it is or
 * gets the cross-promotion node and a delayed entrance. A touch that begins on the button opens
 * the app list when it ends.
 */
#include "promo/MoreGamesView.h"

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "framework/ReaderManager.h"
#include "promo/AddMoreView.h"
#include "promo/AppView.h"

using namespace engine;

namespace {
// The icon counter shared by every more-games button; a director reset starts it at 1 again.
int& iconCounterRef() {
    static int counter = 1;
    // A function-local static is initialised once, so the reset hook is registered a single time
    // however often the counter is read.
    static const int hook = Director::addResetHook([] { counter = 1; });
    (void)hook;
    return counter;
}

std::string iconFile(int n) { return "moregames/" + std::to_string(n) + ".png"; }
}  // namespace

int MoreGamesView::iconCounter() { return iconCounterRef(); }

void MoreGamesView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("moregames/moregames.csb", kAlignBottomLeft, kScaleFullY, kRefPanel);
    setUINode(ui);
    addChild(ui);
    addAction();
}

void MoreGamesView::addAction() {
    auto* button = dynamic_cast<Sprite*>(getUINode()->getChildByName("moregames"));
    if (!button) return;
    button->setTexture("moregames/mainbtn_more_zh.png");
    Size size = button->getContentSize();

    // The seven pictures are looked up once and kept by the cycle, which only swaps them.
    std::vector<RefPtr<Texture2D>> icons;
    // Picture n sits at index n - 1, which the cycle below relies on.
    for (int n = 1; n <= 7; ++n) icons.emplace_back(TextureCache::getInstance()->getTexture(iconFile(n)));
    Sprite* icon = Sprite::createWithTexture(icons.front().get());
    icon->setName("icon");
    icon->setPosition(size.width / 2, size.height / 2);
    // The cycle finds the icon again through this tag.
    icon->setTag(0);
    icon->setScale(1.85f);
    button->addChild(icon, -1);

    // The counter steps before the picture is set: from 1 the first tick, after 0.75 s, shows
    // picture 2, and from 7 it wraps to 1. Since the counter is shared, two running buttons both
    // advance it, and each then skips pictures. The lambda holds its own references to the
    // textures, so they outlive this method.
    button->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.75f), CallFunc::create([button, icons] {
             int& n = iconCounterRef();
             n = n >= 7 ? 1 : n + 1;
             if (auto* s = dynamic_cast<Sprite*>(button->getChildByTag(0))) s->setTexture(icons[n - 1].get());
         })})));

    ParticleSystem* sparkle = ParticleSystem::create("moregames/anniu_gen.plist");
    sparkle->setPosition(0, 0);
    button->addChild(sparkle);
    float w = size.width, h = size.height;
    // One lap along the button's edges takes 4 s and ends at the corner where it began, so the
    // repeat has no jump.
    sparkle->runAction(RepeatForever::create(Sequence::create({MoveTo::create(1, {w, 0}), MoveTo::create(1, {w, h}),
                                                               MoveTo::create(1, {0, h}), MoveTo::create(1, {0, 0})})));

    // The HUD form ends here: it stays visible and in place, without the entrance below.
    if (isHudButton()) return;
    auto* more = engine::create<AddMoreView>();
    if (more) {
        more->setPosition(size.width / 2, size.height / 2);
        more->setName("addMoreView");
        button->addChild(more, -10);
    }
    button->setVisible(false);
    button->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([button, more] {
                                            // The resting position p is read before the button is
                                            // moved, as it is the target of the slide. With the
                                            // parent at the world origin, p.x = 100, a width of
                                            // 200 and scale 1, the button starts at x = -300 and
                                            // takes 0.5 s to reach 100.
                                            button->setVisible(true);
                                            Vec2 p = button->getPosition();
                                            float worldX = button->getParent()->convertToWorldSpace(p).x;
                                            button->setPositionX(-worldX - button->getContentSize().width * button->getScaleX());
                                            button->runAction(MoveTo::create(0.5f, p));
                                            if (more) more->play_anim();
                                        })}));
}

bool MoreGamesView::onTouchBegan(Touch* touch, Event*) {
    Node* button = getUINode()->getChildByName("moregames");
    if (!getIsClickNode(button, touch->getLocation())) return false;
    setClickNode(button);
    return true;
}

// The end position is not checked: lifting the finger away from the button still opens the view.
void MoreGamesView::onTouchEnded(Touch*, Event*) {
    setClickNode(nullptr);
    AppView::open();
}
