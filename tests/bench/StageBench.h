// The stage benchmarks' world: a running scene with the root layers, the game's assets, the game
// state loaded from a fresh settings store, sound off and the navigator on the stage's scene.
#pragma once

#include <string>

#include "app/Layers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "state/LocalManager.h"
#include "support/TempDir.h"

struct StageBench {
    testsupport::TempDir dir;

    explicit StageBench(CURRENTSCENE scene) {
        engine::setLogToStderr(false);
        engine::Director::reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetToDefaults();
        files->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
        for (const char* p : {"common", "sound", "particle"}) files->addSearchPath(p);
        engine::SettingsStore::setDefaultPath(dir.file("bench.sqlite"));
        LocalManager::getInstance()->loadLocal();
        SoundManager::getInstance()->setSoundFlag(false);
        engine::Scene* root = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(root);
        root->addChild(MainLayer::getInstance());
        root->addChild(EffectLayer::getInstance());
        root->addChild(UiLayer::getInstance());
        ScreenManager::getInstance()->currentScene = scene;
    }
    ~StageBench() {
        engine::SettingsStore::destroyInstance();
        engine::FileUtils::getInstance()->resetToDefaults();
        engine::Director::reset();
    }
};
