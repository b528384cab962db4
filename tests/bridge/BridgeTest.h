// Game fixture with the start-up run and consent given: the logo screen is current.
#pragma once

#include <string>

#include "bridge/SDKManager.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/SettingsStore.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "support/GameTest.h"

class BridgeTest : public testsupport::GameTest {
protected:
    // Launches with consent stored, so the logo screen (scene 1) is built.
    void launchAgreed() {
        launchConsented();
        testsupport::stepFrames(1);
    }
    // A scene change without the loading screen, then one frame.
    void go(int scene) {
        ScreenManager::getInstance()->changeScene(scene, false);
        testsupport::stepFrames(1);
    }
    // A native callback from the Java side, delivered in the next frame.
    void deliver(const std::string& cls, const std::string& method, const std::string& arg = "") {
        java().deliver(cls, method, arg);
        testsupport::stepFrames(1);
    }
    static engine::Node* screen() { return MainLayer::getInstance()->getUINode(); }
    static float lift() { return MainLayer::getInstance()->getPositionY(); }
    static bool bannerSpritesShown() {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        return s->getChildByName("banner_bg")->isVisible() && s->getChildByName("__ads")->isVisible();
    }
    static SDKManager* sdk() { return SDKManager::getInstance(); }
};
