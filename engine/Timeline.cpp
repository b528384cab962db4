/*
 * Plays key-frame data on the nodes of a layout. Starting on a target resolves the tracks' paths
 * to nodes once; after that step() advances the frame, loops or stops at the end frame, and
 * apply() samples the tracks there and writes the values to the nodes. The goto calls may come
 * before the start: they set the state, and the values show once a target is bound. Entry i of
 * nodes_ belongs to track i, and apply() relies on that.
 */
#include "engine/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace engine {

namespace {
// Frames are summed in floats, so 29.9995 must already count as having reached frame 30.
constexpr float kFrameEpsilon = 1e-3f;

// Keys must be sorted by frame, since the scan stops at the first later one. Null comes back only
// for an empty list.
template <typename K>
const K* lastReached(const std::vector<K>& keys, float frame) {
    if (keys.empty()) return nullptr;
    const K* hit = &keys.front();
    for (const K& k : keys) {
        if (k.frame <= frame + kFrameEpsilon)
            hit = &k;
        else
            break;
    }
    return hit;
}
}  // namespace

// An empty list leaves a and b as the caller set them. With a=10 at frame 0 and a=50 at frame 20,
// frame 5 gives t=0.25 and a=20.
void sampleKeys(const std::vector<TimelineTrack::NumKey>& keys, float frame, float& a, float& b) {
    if (keys.empty()) return;
    if (frame <= keys.front().frame) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& k0 = keys[i - 1];
        const auto& k1 = keys[i];
        if (frame < k1.frame) {
            float span = k1.frame - k0.frame;
            float t = span > 0 ? (frame - k0.frame) / span : 1.0f;
            a = k0.a + (k1.a - k0.a) * t;
            b = k0.b + (k1.b - k0.b) * t;
            return;
        }
    }
    a = keys.back().a;
    b = keys.back().b;
}

// An empty path gives root itself; an index out of range gives null.
Node* nodeAtPath(Node* root, const std::vector<int>& path) {
    Node* n = root;
    for (int i : path) {
        if (!n) return nullptr;
        const std::vector<Node*>* kids = &n->getChildren();
        if (auto* sv = dynamic_cast<UIScrollView*>(n)) kids = &sv->getChildren();
        if (i < 0 || static_cast<size_t>(i) >= kids->size()) return nullptr;
        n = (*kids)[static_cast<size_t>(i)];
    }
    return n;
}

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    auto* t = engine::create<Timeline>();
    // Null data becomes an empty timeline, so the other methods can read data_ unchecked.
    t->data_ = data ? std::move(data) : std::make_shared<TimelineData>();
    t->end_ = t->data_->length;
    return t;
}

// The copy shares the key frames but binds no nodes, and it begins at the start frame, not at the
// current one.
Timeline* Timeline::clone() const {
    Timeline* t = create(data_);
    t->speed_ = speed_;
    t->start_ = start_;
    t->end_ = end_;
    t->loop_ = loop_;
    t->playing_ = playing_;
    t->frame_ = static_cast<float>(start_);
    t->lastFrame_ = lastFrame_;
    return t;
}

void Timeline::bind() {
    nodes_.clear();
    if (!target_) return;
    nodes_.reserve(data_->tracks.size());
    // Paths that lead nowhere still add a null entry, which keeps the indices in step with the
    // tracks.
    for (const auto& tr : data_->tracks) nodes_.emplace_back(nodeAtPath(target_, tr.path));
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bind();
    apply();
}

void Timeline::stop() {
    nodes_.clear();
    Action::stop();
}

void Timeline::gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, data_->length, loop); }

void Timeline::gotoFrameAndPlay(int start, int end, bool loop) {
    start_ = std::clamp(start, 0, std::max(0, data_->length));
    // An end before the start is raised to it: 50 to 20 plays as 50 to 50.
    end_ = std::clamp(end, start_, std::max(start_, data_->length));
    loop_ = loop;
    frame_ = static_cast<float>(start_);
    playing_ = true;
    apply();
}

// The play range stays as it was, so resume() runs on from here to the old end frame.
void Timeline::gotoFrameAndPause(int frame) {
    frame_ = static_cast<float>(std::clamp(frame, 0, std::max(0, data_->length)));
    playing_ = false;
    apply();
}

bool Timeline::isAnimationInfoExists(const std::string& name) const { return data_->animations.count(name) > 0; }

bool Timeline::play(const std::string& name, bool loop) {
    auto it = data_->animations.find(name);
    if (it == data_->animations.end()) {
        EERROR("timeline", "no animation named \"%s\"", name.c_str());
        return false;
    }
    gotoFrameAndPlay(it->second.first, it->second.second, loop);
    return true;
}

void Timeline::step(float dt) {
    if (!playing_ || speed_ <= 0 || data_->fps <= 0) return;
    RefPtr<Timeline> keep(this);  // the last-frame callback may remove the node
    frame_ += dt * data_->fps * speed_;
    if (frame_ + kFrameEpsilon >= static_cast<float>(end_)) {
        if (loop_ && end_ > start_) {
            float span = static_cast<float>(end_ - start_);
            // Carries the overshoot into the next round: with range 10 to 40, frame 42.5 becomes
            // 12.5.
            float over = std::fmod(std::max(0.0f, frame_ - static_cast<float>(end_)), span);
            if (over < kFrameEpsilon) over = 0;
            frame_ = static_cast<float>(start_) + over;
            // Show the end frame's values when landing on it exactly.
            if (over == 0) {
                // Only the display uses the end frame; the next step counts on from the start
                // frame.
                float keepFrame = frame_;
                frame_ = static_cast<float>(end_);
                apply();
                frame_ = keepFrame;
            } else {
                apply();
            }
        } else {
            frame_ = static_cast<float>(end_);
            // Cleared before the callback runs, so the callback can start playing again.
            playing_ = false;
            apply();
        }
        if (lastFrame_) {
            // Calling a copy lets the callback replace lastFrame_ while it runs.
            auto fn = lastFrame_;
            RefPtr<Node> holdTarget(target_);  // the callback may remove it and still use it
            fn();
        }
        return;
    }
    apply();
}

void Timeline::apply() {
    if (!target_ || nodes_.size() != data_->tracks.size()) return;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node* n = nodes_[i].get();
        if (!n) continue;
        const TimelineTrack& tr = data_->tracks[i];
        float a = 0, b = 0;
        if (!tr.position.empty()) {
            a = n->getPositionX();
            b = n->getPositionY();
            sampleKeys(tr.position, frame_, a, b);
            n->setPosition(a, b);
        }
        if (!tr.scale.empty()) {
            sampleKeys(tr.scale, frame_, a, b);
            n->setScaleX(a);
            n->setScaleY(b);
        }
        if (!tr.rotation.empty()) {
            sampleKeys(tr.rotation, frame_, a, b);
            n->setRotationSkewX(a);
            n->setRotationSkewY(b);
        }
        if (!tr.opacity.empty()) {
            sampleKeys(tr.opacity, frame_, a, b);
            n->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 255.0f))));
        }
        if (auto* k = lastReached(tr.visible, frame_)) n->setVisible(k->on);
        if (auto* k = lastReached(tr.image, frame_)) {
            if (auto* s = dynamic_cast<Sprite*>(n)) {
                // Compared first because this runs on each step and the image rarely changes.
                if (s->getFileName() != k->text) s->setTexture(k->text);
            } else if (auto* bar = dynamic_cast<LoadingBar*>(n)) {
                if (bar->getTextureFile() != k->text) bar->loadTexture(k->text);
            } else if (auto* btn = dynamic_cast<Button*>(n)) {
                if (btn->getNormalFile() != k->text) btn->loadTextureNormal(k->text);
            }
        }
    }
}

}  // namespace engine
