// A fresh engine, a settings store on a temporary file and fresh state singletons per test.
#pragma once

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/LanguageManager.h"
#include "framework/SoundManager.h"
#include "framework/TrophyManager.h"
#include "spare/CollectionManager.h"
#include "spare/DailyManager.h"
#include "spare/MapManager.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"
#include "support/TempDir.h"

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::reset();
        engine::SettingsStore::setDefaultPath(dir.file("settings.db"));
        resetSingletons();
        engine::clearLogLines();
    }

    void TearDown() override {
        engine::SettingsStore::destroyInstance();
        resetSingletons();
        engine::Director::reset();
    }

    static void resetSingletons() {
        DataManager::resetForTests();
        SoundManager::resetForTests();
        LanguageManager::resetForTests();
        TrophyManager::resetForTests();
        MapManager::resetForTests();
        CollectionManager::resetForTests();
        DailyManager::resetForTests();
    }

    // Commits what is pending, closes the store and forgets all in-memory state, as a restart.
    void restart() {
        engine::SettingsStore::destroyInstance();
        resetSingletons();
    }

    static engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }
    static DataManager* dm() { return DataManager::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1 / 60.f);
    }

    testsupport::TempDir dir;
};
