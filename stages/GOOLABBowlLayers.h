// The colour layers of the mixing bowl, shared by the mixing and packing stages.
//
// Two fixed tables decide the colours of a mixed slime of N bowls (2 to 7):
// - the pour layer table: the layer tag (1 to 7) that the n-th of N pours fills;
// - the layer spread: seven positions into the slime's colour list; entries 1 to 6 colour the
//   six swirl stripes, entry 7 the base and top layers. Any other N gives colour 0 everywhere.
// The finished slime is painted from the order's colours (`TargetYanSe`, read by position, slot 1
// first) over the number of bowls poured; only the pours show the colours the player poured.
//
// Nodes under the stage's UI node (the layout contract; painting moves, scales and reorders
// nothing): "hunhe_wan"/"wan"/"ceng"/tag 1..7 (the plain layers the pours fill; layer 7 the top
// picture, 1 to 6 the base picture, each with a "liangfen" glitter child), "hunhe_wan"/"wan"/
// "wancheng" (the finished slime) with "ceng"/tag 1..7, each holding "xuanzuan_node"/tag 1..6 (the
// stripes), "ceng"/"liangfen", "ceng"/"zhuangshi", "ceng"/"shangcheng"/"liangfen" and
// "ceng"/"shangcheng"/"zhuangshi"; and "hunhe_wan"/"shou" with "duan1" and "xia"/tag j (the
// pulled slime pieces of the mixing stage). A missing node is a logged error.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Node.h"

class GOOLABBowlLayers {
public:
    static constexpr int kLayers = 7;
    static constexpr int kStripes = 6;

    // The layer spread of N: positions 1..N into the colour list for stripes 1 to 6 and the base
    // (entry 7); all zero for N outside 2 to 7.
    static std::array<int, kLayers> spreadPositions(int bowls);
    // S1..S7: the colour ids at the spread's positions of `colours` (0 where a position is 0 or
    // outside the list).
    static std::array<int, kLayers> spreadColours(const std::vector<int>& colours, int bowls);
    // The layer tags the pours 1..N of N fill, in pour order (empty for N outside 1 to 7; one
    // pour fills layer 1).
    static std::vector<int> pourLayers(int bowls);
    // The layer the n-th (1-based) of N pours fills; 0 outside the table.
    static int pourLayer(int bowls, int pour);
    // The number of bowls of a colour list: its non-zero entries.
    static int bowlCount(const std::vector<int>& colours);

    // The art.
    static std::string basePicture(int colour);               // "y_hunhe/y_di_<c>.png"
    static std::string topPicture(int colour);                // "y_hunhe/y_shang_<c>.png"
    static std::string stripePicture(int stripe, int colour); // "y_hunhe/y_<k>_<c>.png"
    static std::string decorationPicture(int deco);           // "y_hunhe/y_zhuang_<d>.png"
    static std::string piecePicture(int piece, int colour);   // "y_hunhe/shou/y_<j>_<c>.png"
    // The picture a pour gives plain layer `layer` for a bowl of `colour` (top for 7, else base).
    static std::string layerPicture(int layer, int colour);

    // Gives plain layer `layer` of the bowl the picture of a pour of `colour`.
    static void paintPourLayer(engine::Node* ui, int layer, int colour);
    // The finished slime "wancheng": base and top layers in S7, the six stripes of every layer in
    // S1..S6.
    static void paintFinished(engine::Node* ui, const std::array<int, kLayers>& s);
    // The mixing stage's "shou" pieces in colour s1: "duan1" and every "xia" child tagged up to 7.
    static void paintPieces(engine::Node* ui, int s1);
    // The packing stage: both glitter nodes of "wancheng" shown exactly when `glitter`, both
    // decoration nodes given the picture of `deco` (hidden for 0, no decoration).
    static void paintGlitterAndDecoration(engine::Node* ui, bool glitter, int deco);

    // S1..S7 of the finished slime: N = the bowls of `CurrentYanSe`, the spread from the order's
    // `TargetYanSe`.
    static std::array<int, kLayers> finishedColours();
    // What each stage's `init_end_yanse()` does from the game state.
    // Mixing stage: the finished slime and the "shou" pieces.
    static void paintMixingStage(engine::Node* ui);
    // Packing stage: the finished slime, and its glitter (any `CurrentShan` entry set) and
    // decoration (the first `CurrentZhuangShi` entry).
    static void paintPackingStage(engine::Node* ui);

private:
    GOOLABBowlLayers() = delete;
};
