// A fresh engine (whose reset puts the game singletons back to their creation values), the game's
// registrations (the managers' sections of the stored state among them) and a settings store on
// a temporary file per test.
#pragma once

#include <gtest/gtest.h>

#include "app/GameRegistry.h"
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
        engine::clearLogLines();
        registerGame();
    }

    void TearDown() override {
        engine::SettingsStore::destroyInstance();
        engine::Director::reset();
    }

    // Commits what is pending, closes the store and forgets all in-memory state, as a restart.
    void restart() {
        engine::SettingsStore::destroyInstance();
        engine::Director::reset();
    }

    static engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }
    static DataManager* dm() { return DataManager::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1 / 60.f);
    }

    testsupport::TempDir dir;
};
