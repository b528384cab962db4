// Fixture for game tests: a fresh engine and a fresh game per test.
//
// The engine's reset puts every game singleton back to its creation values (each registers its
// reset with the director once), the settings store opens a file in a temporary folder, the
// asset root is the project's assets/, the Java side is the stand-in in manual mode (callbacks
// only when the test delivers them), the window is 1210 x 680 and rand() is seeded with 1.
// The scene from `scene()` is running but holds none of the game's layers; `launch()` runs the
// real start-up (the delegate's launch) instead.
#pragma once

#include <memory>
#include <string>

#include "host/JavaSide.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace testsupport {

class GameTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the application delegate's launch (root scene, layers, consent or logo screen).
    void launch();
    // The same with the player's consent stored first (the launch then heads for the logo screen).
    void launchConsented();
    // Puts the root layers (main, effect and dialog layer, in this order) on the fixture's scene,
    // as the launch does on its own.
    void addRootLayers();
    host::JavaSide& java() { return *java_; }
    const TempDir& dataDir() const { return *dir_; }
    // Reopens the settings store on the same file (as a new run would).
    void reopenStore();

private:
    std::unique_ptr<TempDir> dir_;
    std::shared_ptr<host::JavaSide> java_;
};

}  // namespace testsupport
