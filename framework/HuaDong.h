// The trace-the-dots guide that teaches a gesture. Its layout (one per tag, "game_ui/csb/
// jiantou_*.csb") has a dot panel "bg" whose children are the dots, tagged 1, 2, 3 ... in the
// order they must be traced. The player drags through them in order; each lit dot plays a sound
// and sends "game_huadong_ing" to the parent view; when the finger lifts with every dot lit the
// guide sends its completion message (default "game_huadong_over") and fades away. Lifting
// earlier dims every dot and starts again from dot 1.
//
// Dot states by opacity: 1 dim (still hit-testable), 255 lit, 80..200 the first dot pulsing, 254 a
// lit dot being dimmed again. Built by GameHelper::createJianTouWithTag; the parent must be a
// BaseView.
#pragma once

#include <functional>

#include <string>

#include "framework/BaseView.h"

class HuaDong : public BaseView {
public:
    static HuaDong* create();
    ~HuaDong() override = default;
    void onRun() override {}

    // Loads the layout of tag 1 to 6 (line, circle, left, right, gou, s), scaled by the fit scale;
    // "bg" fades in over 0.5 s; then `reset`. False (logged, nothing loaded) for another tag or a
    // layout without "bg".
    bool initWithtag(int tag);
    // Replaces the completion message; an empty text is ignored.
    void setShuoMing(const std::string& message);
    const std::string& getShuoMing() const { return shuoMing_; }
    void setTouchAnywhere(bool on) { touchAnywhere_ = on; }
    bool getTouchAnywhere() const { return touchAnywhere_; }
    // Every dot dim, dot 1 pulsing, tracing from dot 1; the listener is switched on 0.25 s later.
    void reset();
    // Driving by the parent: lights the next dot within 50 units (sends "game_huadong_ing");
    // with no dot left, sends the completion message once, fades out and returns true.
    bool touchMove(const engine::Vec2& point);
    // The same by the touch's location, hit-testing the dot's box; lighting sends no message.
    bool touchMove(engine::Touch* touch);
    // Stops tracing and fades the panel out (0.3 s); with `removeNow` the guide also goes at once.
    void removeAndClean(bool removeNow);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int getNextDot() const { return nextDot_; }
    bool isActive() const { return isActive_; }
    bool isDone() const { return isDone_; }
    engine::Node* getDotPanel() const;
    const char* kindName() const override { return "HuaDong"; }

    // The layout file of a tag, "" outside 1 to 6.
    static std::string layoutForTag(int tag);

private:
    void tell(const std::string& message);
    void light(engine::Node* dot, bool withMessage);
    // Lights the next dot when `hits` it; with every dot lit, completes once. True on completion.
    bool advance(const std::function<bool(engine::Node*)>& hits, bool byCircle);
    void finish();

    bool isActive_ = true;
    bool isDone_ = false;
    int nextDot_ = 0;
    bool touchAnywhere_ = true;
    std::string shuoMing_ = "game_huadong_over";
};
