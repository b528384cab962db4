#include "framework/SUIView.h"

#include "engine/Director.h"

using namespace engine;

void SUIView::onEnter() {
    modalListener_ = makeListener();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(modalListener_.get(), modalPriority());
    Node::onEnter();
}

void SUIView::onExit() {
    if (modalListener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(modalListener_.get());
        modalListener_.reset();
    }
    Node::onExit();
}
