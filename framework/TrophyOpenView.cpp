/*
 * Celebrates a newly opened trophy, then leads on to the trophy room by itself after four seconds.
 * The manager's new id picks which cup of the layout is shown; the cup's own animation reveals the
 * glow once it has grown to full size.
 */
#include "framework/TrophyOpenView.h"

#include "engine/Action.h"
#include "engine/Particle.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "framework/TrophyManager.h"

using namespace engine;

namespace {
const char* kTrophy = "jiangbei";
}  // namespace

void TrophyOpenView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("6_open.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    onJiangBei();
    // Comes after onJiangBei, which still reads the id: with 0 already set, the cups tagged 1 to 9
    // would all be hidden. Clearing it keeps the next check from opening the popup again.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    if (Node* glow = ui->getChildByName("guang")) {
        glow->setVisible(false);
        // The glow turns from the start though it is hidden until the cup has grown. The reset to
        // 0 gives each two-second round the same starting angle.
        glow->runAction(RepeatForever::create(Sequence::create(
            {RotateTo::create(1, 180), RotateTo::create(1, 360), CallFunc::create([glow] { glow->setRotation(0); })})));
    }
    runAction(Sequence::create({DelayTime::create(4), CallFunc::create([this] {
                                    // The scene change may drop the popup from its parent; this
                                    // reference keeps the object alive until removeFromParent has
                                    // returned.
                                    RefPtr<Node> keep(this);
                                    ScreenManager::getInstance()->changeScene(kSceneTrophy, false);
                                    removeFromParent();
                                })}));
    SoundManager::getInstance()->playEffect("hecai.mp3");
}

void TrophyOpenView::onJiangBei() {
    Node* ui = getUINode();
    int fresh = TrophyManager::getInstance()->getNewOpenTrophy();
    for (Node* c : ui->getChildren()) {
        if (c->getName() != kTrophy) continue;
        if (c->getTag() != fresh) {
            c->setVisible(false);
            continue;
        }
        c->setVisible(true);
        SoundManager::getInstance()->playEffect("lingling.mp3");
        ParticleSystem* p = ParticleSystem::create("particle/wancheng/particle_xingxing.plist");
        p->setPosition(c->getPosition());
        ui->addChild(p);
        c->setScale(0);
        // The cup grows from 0 to 1 in half a second, overshooting slightly because of the back
        // easing, and then pulses between 1.2 and 0.8 without end.
        c->runAction(Sequence::create({EaseBackOut(ScaleTo::create(0.5f, 1)), CallFunc::create([ui, c] {
                                           if (Node* glow = ui->getChildByName("guang")) glow->setVisible(true);
                                           c->runAction(RepeatForever::create(Sequence::create(
                                               {EaseBackOut(ScaleTo::create(0.5f, 1.2f)),
                                                EaseBackOut(ScaleTo::create(0.5f, 0.8f))})));
                                       })}));
    }
}
