// Small helpers the shop screen's source files share: the game state, balance words, bounded
// list access and tolerant node setters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/GameHelper.h"
#include "framework/ScreenScale.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "state/DataManager.h"
#include "state/GOOLABManager.h"

namespace mainview {

constexpr const char* kForeground = "y_slime_csb/y_dianmian.csb";
// The gold from which guide step 28 (the decoration book) opens.
constexpr int kBookGuideGold = 200;

inline DataManager* dm() { return DataManager::getInstance(); }
inline int word(int index) { return GOOLABManager::getInstance()->getInt(index); }
// The word of an id in a priced group, 0 for an id outside 0..last (0 is "none" and its word is 0).
inline int idWord(int base, int id, int last = 6) { return id >= 0 && id <= last ? word(base + id) : 0; }
inline float windowWidthInLayout() {
    return engine::Director::getInstance()->getWinSize().width / ScreenScale::fitScale();
}
inline bool stepShown(int step) { return GOOLABDianZhuYinDaoView::isStepShown(step); }
inline int made() { return dm()->getHasZhiZuoGOOLAB(); }

template <typename T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : T();
}

template <typename List>
List sized(List v, std::size_t n) {
    if (v.size() < n) v.resize(n);
    return v;
}

inline void setTexture(engine::Node* node, const std::string& file) {
    if (auto* s = dynamic_cast<engine::Sprite*>(node)) s->setTexture(file);
}

inline std::string num(int v) { return GameHelper::getInstance()->IntToString(v); }

}  // namespace mainview
