/*
 * Loads the portrait layout, aligned to the bottom, as the view's UI node.
 */
#include "bridge/YinSiZhengCeShuPingView.h"

#include "framework/ReaderManager.h"

using namespace engine;

void YinSiZhengCeShuPingView::loadLayout() {
    setUINode(ReaderManager::getNodeFromStudio("yinsizhengce/yinsizhengce_shuping.csb", kAlignBottom, kScaleFit, kRefPortrait));
}
