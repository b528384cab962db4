/*
 * Reads the running game's node tree for the drivers and formats the script lines they answer
 * with. Lookups start from the main layer, the running scene or a given node, and the geometry
 * helpers turn what was found into world coordinates. Those points then go into the tap and drag
 * lines, whose numbers share one short format.
 */
#include "drive/Look.h"

#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Node.h"
#include "framework/EffectLayer.h"
#include "framework/LoadingView.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "host/Automation.h"

namespace drive {

using engine::Node;
using engine::Vec2;

Node* screen() { return MainLayer::getInstance()->getUINode(); }

Node* at(const std::string& path) {
    std::string error;
    return host::findNodeByPath(path, error);
}

// Goes down one direct child per step and stops at the first name that has no match, so a null
// root gives null too.
Node* under(Node* root, const std::string& path) {
    Node* n = root;
    std::size_t start = 0;
    while (n && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        n = n->getChildByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return n;
}

bool seen(const Node* n) { return n && n->isShown() && n->getOpacity() > 0; }

// Needs a node, where seen() accepts null.
Vec2 centre(const Node* n) {
    const auto& s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

// Measured between two opposite corners; the absolute values keep the size positive when a node is
// mirrored.
engine::Size worldSize(const Node* n) {
    const auto& s = n->getContentSize();
    Vec2 a = n->convertToWorldSpace(Vec2(0, 0)), b = n->convertToWorldSpace(Vec2(s.width, s.height));
    return engine::Size(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool loading() {
    for (Node* c : EffectLayer::getInstance()->getChildren())
        if (dynamic_cast<LoadingView*>(c)) return true;
    return false;
}

int scene() { return ScreenManager::getInstance()->currentScene; }

// For a ghost of 100 by 50 and target (200, 300) the finger goes to (230, 285).
Vec2 fingerFor(Vec2 target, engine::Size ghost) {
    return Vec2(target.x + 0.3f * ghost.width, target.y - 0.3f * ghost.height);
}

namespace {

// Rounds to two decimals, so 2.50 becomes "2.5" and 0.004 becomes "0". The point stops the
// stripping of zeros, which keeps 100.00 from shrinking to "1".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string point(Vec2 p) { return number(p.x) + "," + number(p.y); }

}  // namespace

std::string tapLine(Vec2 p) { return "tap-at " + number(p.x) + " " + number(p.y); }
std::string pressLine(const std::string& path) { return "press " + path; }

// Needs at least one point. From (0,0) to (10,4) in 0.5 s gives "drag 0,0 5,2 10,4 0.5".
std::string dragLine(const std::vector<Vec2>& points, double seconds) {
    std::string line = "drag";
    for (Vec2 p : points) line += " " + point(p);
    if (points.size() > 2) return line + " " + number(seconds);
    // Two points take SECONDS only past two points: add the middle one.
    Vec2 mid = (points.front() + points.back()) * 0.5f;
    return "drag " + point(points.front()) + " " + point(mid) + " " + point(points.back()) + " " + number(seconds);
}

std::string waitLine(double seconds) { return "wait " + number(seconds); }

std::string javaLine(const std::string& callback, const std::string& arg) {
    return "java " + callback + (arg.empty() ? "" : " " + arg);
}

}  // namespace drive

