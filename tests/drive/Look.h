// What the drivers see of the running game, and the script lines they answer with.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace drive {

// The screen the navigator put into the main layer (null while none).
engine::Node* screen();
// A node of the running scene by script PATH; null when none matches.
engine::Node* at(const std::string& path);
// A descendant of `root` by script PATH (steps joined by '/'); null when none matches.
engine::Node* under(engine::Node* root, const std::string& path);
// Shown (visible with visible ancestors) and not fully transparent.
bool seen(const engine::Node* n);
// The world centre of a node's content.
engine::Vec2 centre(const engine::Node* n);
// The world size of a node's content.
engine::Size worldSize(const engine::Node* n);
// The loading screen is up.
bool loading();
// The navigator's scene.
int scene();

// Where a finger goes so that the centre of a drag ghost (anchored at the finger with the
// offset the game's drop tests use: -0.3 of its width, +0.3 of its height) lies on `target`.
engine::Vec2 fingerFor(engine::Vec2 target, engine::Size ghost);

// Script lines.
std::string tapLine(engine::Vec2 p);
std::string pressLine(const std::string& path);
std::string dragLine(const std::vector<engine::Vec2>& points, double seconds);
std::string waitLine(double seconds);
std::string javaLine(const std::string& callback, const std::string& arg = "");

}  // namespace drive
