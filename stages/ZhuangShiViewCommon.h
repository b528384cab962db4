// Small helpers the packing stage's source files share.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "state/DataManager.h"

namespace zhuangshiview {

constexpr int kGuidedOrders = 2;  // slimes made 0 to 2: the guided orders
constexpr float kGuideDelay = 0.61f;     // the dialogue, just after a slide-in

inline DataManager* dm() { return DataManager::getInstance(); }
inline int made() { return dm()->getHasZhiZuoGOOLAB(); }
inline std::string num(int n) { return std::to_string(n); }

template <typename T>
T entry(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? static_cast<T>(list[static_cast<std::size_t>(i)]) : T{};
}

inline void setShown(engine::Node* node, bool on) {
    if (node) node->setVisible(on);
}

}  // namespace zhuangshiview
