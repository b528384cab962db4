// Layout files: node trees with an optional timeline, in the project's JSON layout format
// (documented in assets/README.md).
//
// The game names layouts as the original editor did ("y_slime_csb/loading.csb"); such a name
// maps to our file by one rule: a ".csb" ending becomes ".layout.json" in the same folder.
// Other names are used as they are.
//
// A missing or malformed layout logs one error naming the file and the fault and gives an
// empty node (a valid, unnamed plain node without children) and an empty timeline.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Timeline.h"

namespace engine {
namespace layout {

std::string mapLayoutName(const std::string& name);

struct Result {
    Node* node = nullptr;        // never null; autoreleased
    Timeline* timeline = nullptr;  // never null; autoreleased, not running, not playing
    bool ok = false;
    std::string error;
};

Result loadFile(const std::string& name);
Result loadData(const char* data, size_t len, const std::string& what = "memory");

// Shorthands. A layout's timeline data is read from its file once (engine/AssetCache.h).
Node* createNode(const std::string& name);
Node* createNodeFromData(const char* data, size_t len);
Timeline* createTimeline(const std::string& name);

}  // namespace layout
}  // namespace engine
