// Loads layout files and places them against a reference size.
//
// SCALETYPE (scale set against the reference w x h, window W x H): 2 cover (uniform big scale),
// 3 fit (uniform small scale), 4 stretch (x and y full scales), 5 uniform x scale, 6 uniform
// y scale; anything else leaves the scale.
// ALIGNTYPE (sx, sy the node's scales after scaling; sw = sx * w, sh = sy * h; the position is
// first set to (0, 0)): 2 anchor (0.5, 0.5) at the window centre; 3 anchor (0, 0) at (0, 0);
// 4 (0, H - sh); 5 (0, (H - sh) / 2); 6 ((W - sw) / 2, H - sh); 7 (W - sw, 0); 8 (W - sw, H - sh);
// 9 (W - sw, (H - sh) / 2); 10 anchor (0.5, 0) at (W / 2, 0); anything else (0, 0).
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/ScreenScale.h"

using ALIGNTYPE = int;
constexpr ALIGNTYPE kAlignNone = 1;  // at (0, 0), anchor unchanged: the caller places it
constexpr ALIGNTYPE kAlignCentre = 2;
constexpr ALIGNTYPE kAlignBottomLeft = 3;
constexpr ALIGNTYPE kAlignTopLeft = 4;
constexpr ALIGNTYPE kAlignLeft = 5;  // left middle
constexpr ALIGNTYPE kAlignTop = 6;   // top centre
constexpr ALIGNTYPE kAlignBottomRight = 7;
constexpr ALIGNTYPE kAlignTopRight = 8;
constexpr ALIGNTYPE kAlignRight = 9;    // right middle
constexpr ALIGNTYPE kAlignBottom = 10;  // bottom centre

using SCALETYPE = int;
constexpr SCALETYPE kScaleNone = 1;
constexpr SCALETYPE kScaleCover = 2;
constexpr SCALETYPE kScaleFit = 3;
constexpr SCALETYPE kScaleStretch = 4;
constexpr SCALETYPE kScaleFullX = 5;
constexpr SCALETYPE kScaleFullY = 6;

namespace engine {
class Timeline;
}

class ReaderManager {
public:
    ReaderManager() = delete;
    // The layout at `path`, scaled and placed; unparented (deferred release owns it). A layout
    // that cannot be loaded gives an empty node (and a logged error), never null.
    static engine::Node* getNodeFromStudio(const std::string& path, ALIGNTYPE align, SCALETYPE scale, float w, float h);
    static engine::Node* getNodeFromStudio(const std::string& path, ALIGNTYPE align, SCALETYPE scale,
                                           const engine::Size& ref) {
        return getNodeFromStudio(path, align, scale, ref.width, ref.height);
    }
    static engine::Node* getNodeFromStudio(const std::vector<uint8_t>& data, ALIGNTYPE align, SCALETYPE scale, float w,
                                           float h);
    // The same, and the node runs the layout's timeline (action tag 1101) from frame 0,
    // repeating when `loop`.
    static engine::Node* getActionNodeFromStudio(const std::string& path, ALIGNTYPE align, SCALETYPE scale, bool loop,
                                                 float w, float h);
    static engine::Node* getActionNodeFromStudio(const std::string& path, ALIGNTYPE align, SCALETYPE scale, bool loop,
                                                 const engine::Size& ref) {
        return getActionNodeFromStudio(path, align, scale, loop, ref.width, ref.height);
    }
    // The layout's timeline set to play from frame 0, not yet run by any node; null when none.
    static engine::Timeline* getActionFromStudio(const std::string& path, bool loop);
    // No action tag: `playAnimation` stops nothing first.
    static constexpr int kUntagged = -1;
    // Plays the animation `name` of the layout's timeline once on `node`, `speed` times as fast.
    // With a tag, the node's earlier runs with that tag stop first and this run carries it. The
    // timeline run, or null: no node, or no animation of that name (logged), and nothing runs.
    static engine::Timeline* playAnimation(engine::Node* node, const std::string& path, const std::string& name,
                                           float speed = 1, int tag = kUntagged);
    // Sets the scale and the place of a loaded node (the steps after loading).
    static void place(engine::Node* node, ALIGNTYPE align, SCALETYPE scale, float w, float h);
};
