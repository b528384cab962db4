#include "promo/AppView.h"

#include "engine/Action.h"
#include "engine/Director.h"

using namespace engine;

AppView* AppView::create() { return engine::create<AppView>(); }

void AppView::closeView() {
    if (auto* l = getModalListener()) l->setEnabled(false);
    float w = Director::getInstance()->getWinSize().width;
    runAction(Sequence::create({DelayTime::create(0.3f), EaseBackIn(MoveTo::create(0.5f, {-w, 0})),
                                RemoveSelf::create(true)}));
}
