/*
 * Covers the window with a background and, on top of it, a loading animation scaled to fit. It
 * swallows touches from onEnter on, until onClear fades it out.
 */
#include "framework/LoadingView.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/ReaderManager.h"

using namespace engine;

LoadingView* LoadingView::create() { return engine::create<LoadingView>(); }

bool LoadingView::init() {
    setContentSize(Director::getInstance()->getWinSize());
    addChild(ReaderManager::getActionNodeFromStudio("y_slime_csb/loading_bj.csb", kAlignCentre, kScaleCover, true, kRefScreen));
    addChild(ReaderManager::getActionNodeFromStudio("y_slime_csb/loading.csb", kAlignCentre, kScaleFit, true, kRefScreen));
    return true;
}

void LoadingView::onEnter() {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    NodeGrid::onEnter();
}

// The removal waits the same 1.5 s as the tile fade; a shorter delay would cut the fade off. Until
// then the view stays in place and goes on taking touches.
void LoadingView::onClear() {
    runAction(Spawn::create({TilesFadeOut::create(1.5f, 8, 8),
                             Sequence::create({DelayTime::create(1.5f), RemoveSelf::create(true)})}));
}
