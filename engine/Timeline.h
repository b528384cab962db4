// Key-frame timelines of layouts.
//
// A timeline has a frame rate, a length in frames, named animations (name -> start and end
// frame) and tracks: the key frames of one node of the layout for position, scale, rotation,
// opacity, visibility and image. Position, scale, rotation and opacity are interpolated
// linearly between key frames; visibility and image hold the value of the last key frame
// reached. Before a track's first key frame its first value holds, after the last one the last.
//
// The timeline is an action run on the layout's root node: tracks find their nodes by their
// child-index path from that root (through scroll views' inner containers) when it starts.
// Frame f shows at f / fps seconds after play began, divided by the time speed. Played once it
// stops on the end frame and stays attached, idle, so it can be played again; looping it wraps
// from the end frame back to the start frame. It stops and dies with its node.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

struct TimelineTrack {
    std::vector<int> path;  // child indices from the root
    struct NumKey {
        float frame;
        float a, b;
    };
    struct BoolKey {
        float frame;
        bool on;
    };
    struct TextKey {
        float frame;
        std::string text;
    };
    std::vector<NumKey> position, scale, rotation, opacity;
    std::vector<BoolKey> visible;
    std::vector<TextKey> image;
    bool empty() const {
        return position.empty() && scale.empty() && rotation.empty() && opacity.empty() && visible.empty() &&
               image.empty();
    }
};

struct TimelineData {
    float fps = 60;
    int length = 0;  // the last frame
    std::map<std::string, std::pair<int, int>> animations;
    std::vector<TimelineTrack> tracks;
};

// Linear interpolation over sorted key frames (first / last value outside them).
void sampleKeys(const std::vector<TimelineTrack::NumKey>& keys, float frame, float& a, float& b);
// The node at a child-index path under root (looking into scroll views), or null.
Node* nodeAtPath(Node* root, const std::vector<int>& path);

class Timeline : public Action {
public:
    Timeline() = default;
    static Timeline* create(std::shared_ptr<const TimelineData> data);
    Timeline* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

    // From `start` to the end of the timeline.
    void gotoFrameAndPlay(int start, bool loop);
    void gotoFrameAndPlay(int start, int end, bool loop);
    // Shows a frame and stops there.
    void gotoFrameAndPause(int frame);
    // Plays a named animation; false (logged) when the name is unknown.
    bool play(const std::string& name, bool loop);
    bool isAnimationInfoExists(const std::string& name) const;
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    // Durations are divided by the speed (2: twice as fast); 0 or less freezes it.
    void setTimeSpeed(float speed) { speed_ = speed; }
    float getTimeSpeed() const { return speed_; }
    float getCurrentFrame() const { return frame_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getDuration() const { return data_ ? data_->length : 0; }
    float getFrameRate() const { return data_ ? data_->fps : 60; }
    // Called every time the end frame is reached (each loop, or once when played once).
    void setLastFrameCallFunc(std::function<void()> fn) { lastFrame_ = std::move(fn); }
    const TimelineData* getData() const { return data_.get(); }
    const std::shared_ptr<const TimelineData>& getSharedData() const { return data_; }

private:
    void bind();
    void apply();

    std::shared_ptr<const TimelineData> data_;
    ActionVector<RefPtr<Node>, 0> nodes_;  // one per track, bound at start (in the action arena)
    bool playing_ = false;
    bool loop_ = false;
    int start_ = 0, end_ = 0;
    float frame_ = 0;
    float speed_ = 1;
    std::function<void()> lastFrame_;
};

}  // namespace engine
