// What must hold however the game is played, checked after every frame and, for the settings
// file, whenever asked:
// - gold (current and total, in the game and in the file) is never negative;
// - a customer is paid at most once: a payment (the checkout's money animation) needs a slime
//   brought back from packing (scene 8) since the last payment;
// - the navigator's scene is one it knows (logo, title, the making stage, the shop's entries,
//   the stages) and, within 6 s of game time in the foreground after it was asked for, the main
//   layer holds that scene's screen;
// - the settings file can be read as a settings file.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace drive {

class Invariants {
public:
    explicit Invariants(std::string settingsFile) : file_(std::move(settingsFile)) {}

    void afterFrame();
    void checkFile();

    bool broken() const { return !failure_.empty(); }
    // The first broken invariant.
    const std::string& failure() const { return failure_; }
    int payments() const { return payments_; }
    // Scenes seen, by number.
    const std::vector<int>& scenesSeen() const { return scenes_; }

private:
    void fail(const std::string& what);

    std::string file_;
    std::string failure_;
    int payments_ = 0;
    bool slimeBack_ = false;
    int lastScene_ = -1;
    long framesWrong_ = 0;
    std::vector<const engine::Node*> moneyShown_;
    std::vector<int> scenes_;
};

}  // namespace drive
