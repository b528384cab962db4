// Fixture for game tests: a fresh engine and a fresh game per test.
//
// The engine's reset puts every game singleton back to its creation values (each registers its
// reset with the director once), the settings store opens a file in a temporary folder, the
// asset root is the project's assets/, the Java side is the stand-in in manual mode (callbacks
// only when the test delivers them), the window is 1210 x 680 and rand() is seeded with 1.
// The scene from `scene()` is running but holds none of the game's layers; `launch()` runs the
// real start-up (the delegate's launch) instead. `writeOrder` and `makeSlime` write the two
// sides of a slime into the game state, as the shop and the stages read them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/JavaSide.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace testsupport {

class GameTest : public EngineTest {
protected:
    // The slots of the game state's per-bowl lists.
    static constexpr std::size_t kStateSlots = 7;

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

    // A list of the game state's slots, padded (or cut) to its seven slots.
    template <typename T>
    static std::vector<T> seven(std::vector<T> v) {
        v.resize(kStateSlots, T());
        return v;
    }
    // The order side of the game state: the colours, glitter and decorations of its lines (each
    // padded to seven slots), whether it is mixed, and its box.
    static void writeOrder(const std::vector<int>& colours, const std::vector<bool>& glitter,
                           const std::vector<int>& decos, bool mixed, int box);
    // The made side: the colours, glitter and decorations of the bowls (each padded to seven
    // slots), whether it was mixed, and the box, piece and ribbon picked.
    static void makeSlime(const std::vector<int>& colours, const std::vector<bool>& glitter,
                          const std::vector<int>& decos, bool mixed, int box, int piece = 1, int ribbon = 1);

private:
    std::unique_ptr<TempDir> dir_;
    std::shared_ptr<host::JavaSide> java_;
};

}  // namespace testsupport
