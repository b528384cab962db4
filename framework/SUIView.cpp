/*
 * Ties the modal listener's life to the view's time in the scene.
 */
#include "framework/SUIView.h"

void SUIView::onEnter() {
    addFixedListener(modalPriority());
    Node::onEnter();
}

void SUIView::onExit() {
    removeFixedListener();
    Node::onExit();
}
