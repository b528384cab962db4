// A fresh engine whose assets are the test fixtures of tests/engine/fixtures.
#pragma once

#include "engine/FileUtils.h"
#include "engine/ImageRegistry.h"
#include "support/EngineTest.h"

// Stepping the engine is left to the base fixture; this class adds just the file lookup and image
// registry, so `images.json` is found under the fixture root.
class FixtureTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* fu = engine::FileUtils::getInstance();
        fu->resetToDefaults();
        fu->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/tests/engine/fixtures");
        engine::ImageRegistry::getInstance()->clear();
        engine::ImageRegistry::getInstance()->loadFile("images.json");
    }
    void TearDown() override {
        // The base tears down first, before the assets it may use are reset.
        EngineTest::TearDown();
        engine::FileUtils::getInstance()->resetToDefaults();
        engine::ImageRegistry::getInstance()->clear();
    }
};
