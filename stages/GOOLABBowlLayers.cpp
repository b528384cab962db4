/*
 * Turns a bowl count and the colour lists into pictures on the layout's nodes. The table lookups
 * yield colour positions or layer tags, the picture functions build file names from the numbers,
 * and the paint functions put those pictures on the nodes below the UI node. The two stage entry
 * points read DataManager on each call and keep nothing here, so calling them again after a change
 * of state repaints the slime.
 */
#include "stages/GOOLABBowlLayers.h"

#include "engine/Log.h"
#include "framework/GameHelper.h"
#include "shop/ShopViewCommon.h"
#include "stages/GOOLABStageView.h"
#include "state/DataManager.h"

using namespace engine;
using shopview::setPicture;

namespace {

using Row = std::array<int, GOOLABBowlLayers::kLayers>;

// The layer spread, rows for N = 2 to 7.
constexpr std::array<Row, 6> kSpread = {{
    {1, 1, 1, 2, 2, 2, 2},
    {1, 1, 2, 2, 3, 3, 3},
    {1, 2, 2, 3, 3, 4, 4},
    {1, 2, 3, 4, 4, 5, 5},
    {1, 1, 2, 3, 4, 5, 6},
    {1, 2, 3, 4, 5, 6, 7},
}};

// The pour layer table, rows for N = 1 to 7 (0 ends a row).
constexpr std::array<Row, 7> kPours = {{
    {1, 0, 0, 0, 0, 0, 0},
    {1, 7, 0, 0, 0, 0, 0},
    {1, 4, 7, 0, 0, 0, 0},
    {1, 3, 5, 7, 0, 0, 0},
    {1, 2, 3, 5, 7, 0, 0},
    {1, 2, 3, 4, 5, 7, 0},
    {1, 2, 3, 4, 5, 6, 7},
}};

std::string num(int n) { return std::to_string(n); }

Node* find(Node* parent, const std::string& path) { return GOOLABStageView::child(parent, path); }

// A null parent gives null without a log, so one failed lookup further up does not add an error
// for every tag below it.
Node* childByTag(Node* parent, int tag) {
    if (!parent) return nullptr;
    Node* c = parent->getChildByTag(tag);
    if (!c) EERROR("stage", "layout node %s has no child tagged %d", parent->getName().c_str(), tag);
    return c;
}

}  // namespace

// The table starts at two bowls, hence the offset: 3 bowls read kSpread[1], {1, 1, 2, 2, 3, 3, 3}.
std::array<int, GOOLABBowlLayers::kLayers> GOOLABBowlLayers::spreadPositions(int bowls) {
    if (bowls < 2 || bowls > kLayers) return {};
    return kSpread[static_cast<std::size_t>(bowls - 2)];
}

// Positions count from 1, which leaves 0 free for "no colour". Colours {5, 9, 4} with 3 bowls give
// {5, 5, 9, 9, 4, 4, 4}; a bowl count without a row gives zeros only.
std::array<int, GOOLABBowlLayers::kLayers> GOOLABBowlLayers::spreadColours(const std::vector<int>& colours, int bowls) {
    Row s{};
    const Row positions = spreadPositions(bowls);
    for (std::size_t k = 0; k < s.size(); ++k) {
        const int p = positions[k];
        if (p >= 1 && p <= static_cast<int>(colours.size())) s[k] = colours[static_cast<std::size_t>(p - 1)];
    }
    return s;
}

// Row N holds exactly N tags before its zeros, so copying the first N entries lets no 0 into the
// result.
std::vector<int> GOOLABBowlLayers::pourLayers(int bowls) {
    if (bowls < 1 || bowls > kLayers) return {};
    const Row& row = kPours[static_cast<std::size_t>(bowls - 1)];
    return std::vector<int>(row.begin(), row.begin() + bowls);
}

// The second of 3 pours reads {1, 4, 7} and fills layer 4.
int GOOLABBowlLayers::pourLayer(int bowls, int pour) {
    const std::vector<int> row = pourLayers(bowls);
    return pour >= 1 && pour <= static_cast<int>(row.size()) ? row[static_cast<std::size_t>(pour - 1)] : 0;
}

int GOOLABBowlLayers::bowlCount(const std::vector<int>& colours) {
    int n = 0;
    for (int c : colours) n += c != 0;
    return n;
}

std::string GOOLABBowlLayers::basePicture(int colour) { return "y_hunhe/y_di_" + num(colour) + ".png"; }

std::string GOOLABBowlLayers::topPicture(int colour) { return "y_hunhe/y_shang_" + num(colour) + ".png"; }

std::string GOOLABBowlLayers::stripePicture(int stripe, int colour) {
    return "y_hunhe/y_" + num(stripe) + "_" + num(colour) + ".png";
}

std::string GOOLABBowlLayers::decorationPicture(int deco) { return "y_hunhe/y_zhuang_" + num(deco) + ".png"; }

std::string GOOLABBowlLayers::piecePicture(int piece, int colour) {
    return "y_hunhe/shou/y_" + num(piece) + "_" + num(colour) + ".png";
}

std::string GOOLABBowlLayers::layerPicture(int layer, int colour) {
    return layer == kLayers ? topPicture(colour) : basePicture(colour);
}

void GOOLABBowlLayers::paintPourLayer(Node* ui, int layer, int colour) {
    setPicture(childByTag(find(ui, "hunhe_wan/wan/ceng"), layer), layerPicture(layer, colour));
}

void GOOLABBowlLayers::paintFinished(Node* ui, const std::array<int, kLayers>& s) {
    Node* ceng = find(ui, "hunhe_wan/wan/wancheng/ceng");
    if (!ceng) return;
    const int base = s[kLayers - 1];
    for (int t = 1; t <= kLayers; ++t) {
        Node* layer = childByTag(ceng, t);
        if (!layer) continue;
        setPicture(layer, layerPicture(t, base));
        // The stripe colours do not depend on t, so all layers show the same six. A layer without
        // the stripe node still has its body picture by now.
        Node* stripes = find(layer, "xuanzuan_node");
        for (int k = 1; stripes && k <= kStripes; ++k)
            setPicture(childByTag(stripes, k), stripePicture(k, s[static_cast<std::size_t>(k - 1)]));
    }
}

void GOOLABBowlLayers::paintPieces(Node* ui, int s1) {
    setPicture(find(ui, "hunhe_wan/shou/duan1"), piecePicture(1, s1));
    // The tag becomes part of the file name, so children of "xia" with tags outside 1 to 7 keep
    // the picture they have.
    if (Node* lower = find(ui, "hunhe_wan/shou/xia"))
        for (Node* piece : lower->getChildren())
            if (piece->getTag() >= 1 && piece->getTag() <= kLayers) setPicture(piece, piecePicture(piece->getTag(), s1));
}

void GOOLABBowlLayers::paintGlitterAndDecoration(Node* ui, bool glitter, int deco) {
    Node* ceng = find(ui, "hunhe_wan/wan/wancheng/ceng");
    if (!ceng) return;
    for (const char* path : {"liangfen", "shangcheng/liangfen"})
        if (Node* g = find(ceng, path)) g->setVisible(glitter);
    for (const char* path : {"zhuangshi", "shangcheng/zhuangshi"}) {
        Node* d = find(ceng, path);
        // For 0 only the visibility changes, so no file name is built from the number 0.
        if (deco != 0) setPicture(d, decorationPicture(deco));
        if (d) d->setVisible(deco != 0);
    }
}

// With the order {2, 5, 3} and three bowls poured, whatever their colours, the result is {2, 2, 5,
// 5, 3, 3, 3}.
std::array<int, GOOLABBowlLayers::kLayers> GOOLABBowlLayers::finishedColours() {
    DataManager* d = DataManager::getInstance();
    return spreadColours(d->getTargetYanSeGOOLAB(), bowlCount(d->getCurrentYanSeGOOLAB()));
}

void GOOLABBowlLayers::paintMixingStage(Node* ui) {
    const auto s = finishedColours();
    paintFinished(ui, s);
    paintPieces(ui, s[0]);
}

void GOOLABBowlLayers::paintPackingStage(Node* ui) {
    DataManager* d = DataManager::getInstance();
    paintFinished(ui, finishedColours());
    // The mixing stage writes the one decoration of a mixed slime to every slot, so the first
    // entry stands for all; an empty list counts as no decoration.
    const std::vector<int> decorations = d->getCurrentZhuangShiGOOLAB();
    const bool glitter = GameHelper::getInstance()->ishadValueFromVector(d->getCurrentShanGOOLAB(), true);
    paintGlitterAndDecoration(ui, glitter, decorations.empty() ? 0 : decorations.front());
}
