/*
 * Turns a JSON layout into a node tree and a timeline. loadData parses the text, then a Builder
 * walks "root" depth first, making each node, applying the shared properties and collecting key
 * frame tracks addressed by child index path. The timeline section is read after the tree, because
 * its default length comes from those tracks. A value that fails a check throws a Fault, which
 * loadData turns into a failed Result holding a blank node and timeline. createTimeline keeps the
 * timeline data of successful loads by name, so later timelines share it.
 */
#include "engine/Layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/AssetCache.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace engine {
namespace layout {

namespace {
const char* kTag = "layout";
// Bounds the recursion of build. The root is depth 0, so a node at depth 64 is accepted and one at
// 65 is refused.
constexpr int kMaxDepth = 64;
constexpr int kMaxNodes = 20000;
// Upper limit for key frame numbers and the timeline length. It lies below 2^24, so whole frame
// numbers stay exact in a float.
constexpr float kMaxFrame = 1e6f;

using JValue = rapidjson::Value;

// Carries an error message from any depth of the recursion straight to loadData, the one place
// that catches it.
struct Fault {
    std::string msg;
};

// Holds the state of one load. The node count and the tracks accumulate across build calls, so
// each load needs a fresh Builder.
class Builder {
public:
    // Filled by build with tracks, then by readTimeline with speed, length and animations, and
    // finally moved out by loadData.
    TimelineData timeline;

    // Builds one node and, by recursion, its subtree. `where` grows into the location shown in
    // errors: a root named "menu" whose first child is "play" gives "root(menu)/0(play)". `path`
    // holds the child indices from the root down to this node and is empty for the root itself.
    Node* build(const JValue& v, const std::string& where, std::vector<int>& path, int depth) {
        if (depth > kMaxDepth) fail(where, "nodes nested deeper than " + std::to_string(kMaxDepth));
        if (++count_ > kMaxNodes) fail(where, "more than " + std::to_string(kMaxNodes) + " nodes");
        if (!v.IsObject()) fail(where, "a node must be an object");
        std::string kind = str(v, "kind", where, "node");
        std::string name = str(v, "name", where, "");
        std::string here = where + (name.empty() ? "" : "(" + name + ")");
        Node* n = make(kind, v, here);
        n->setName(name);
        applyCommon(n, kind, v, here);
        // Read before the children, so a node's track comes ahead of those of its descendants in
        // the timeline.
        if (v.HasMember("frames")) readFrames(v["frames"], path, here);
        if (v.HasMember("children")) {
            const JValue& kids = v["children"];
            if (!kids.IsArray()) fail(here, "\"children\" must be an array");
            int i = 0;
            for (auto& c : kids.GetArray()) {
                // One path vector is shared by the whole walk, so each push needs its pop. A Fault
                // skips the pop, which does no harm because the load is then abandoned along with
                // the path.
                path.push_back(i);
                Node* child = build(c, here + "/" + std::to_string(i), path, depth + 1);
                path.pop_back();
                // Keep the file's order and z: addChild with the child's own local z.
                n->addChild(child, child->getLocalZOrder());
                ++i;
            }
        }
        return n;
    }

    // Marked noreturn so that functions such as make can end on a call to it without returning a
    // value.
    [[noreturn]] static void fail(const std::string& where, const std::string& msg) {
        throw Fault{where + ": " + msg};
    }

    // Gives the default only when the key is absent; a present value of another type, null
    // included, is an error. The length is passed on, so a NUL inside the text does not cut it
    // short.
    static std::string str(const JValue& v, const char* key, const std::string& where, const std::string& def) {
        auto it = v.FindMember(key);
        if (it == v.MemberEnd()) return def;
        if (!it->value.IsString()) fail(where, std::string("\"") + key + "\" must be a string");
        return std::string(it->value.GetString(), it->value.GetStringLength());
    }

    static float number(const JValue& v, const std::string& where, const char* key) {
        if (!v.IsNumber()) fail(where, std::string("\"") + key + "\" must be a number");
        double d = v.GetDouble();
        // Besides refusing infinities, the limit of 1e7 keeps the casts to int made by callers
        // within range.
        if (!std::isfinite(d) || std::fabs(d) > 1e7) fail(where, std::string("\"") + key + "\" is out of range");
        return static_cast<float>(d);
    }

    static float num(const JValue& v, const char* key, const std::string& where, float def) {
        auto it = v.FindMember(key);
        if (it == v.MemberEnd()) return def;
        return number(it->value, where, key);
    }

    static bool boolean(const JValue& v, const char* key, const std::string& where, bool def) {
        auto it = v.FindMember(key);
        if (it == v.MemberEnd()) return def;
        if (!it->value.IsBool()) fail(where, std::string("\"") + key + "\" must be true or false");
        return it->value.GetBool();
    }

    // Returns false and leaves a and b untouched when the key is absent, so a caller must test the
    // result or set both beforehand. Only "scale" may be a single number: 2 means [2, 2].
    static bool pair(const JValue& v, const char* key, const std::string& where, float& a, float& b) {
        auto it = v.FindMember(key);
        if (it == v.MemberEnd()) return false;
        const JValue& p = it->value;
        if (p.IsNumber() && !std::strcmp(key, "scale")) {
            a = b = number(p, where, key);
            return true;
        }
        if (!p.IsArray() || p.Size() != 2) fail(where, std::string("\"") + key + "\" must be [a, b]");
        a = number(p[0], where, key);
        b = number(p[1], where, key);
        return true;
    }

    // Accepts the same forms as color4; an alpha in the file is still checked, then dropped.
    static Color3B color3(const JValue& v, const char* key, const std::string& where, Color3B def) {
        Color4B c = color4(v, key, where, {def.r, def.g, def.b, 255});
        return {c.r, c.g, c.b};
    }

    static Color4B color4(const JValue& v, const char* key, const std::string& where, Color4B def) {
        auto it = v.FindMember(key);
        if (it == v.MemberEnd()) return def;
        const JValue& c = it->value;
        std::string bad = std::string("\"") + key + "\" must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
        if (c.IsString()) {
            std::string s = c.GetString();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(where, bad);
            // The digits are checked here because std::stoi would throw an exception of its own on
            // bad text, and loadData catches only Fault.
            for (size_t i = 1; i < s.size(); ++i)
                if (!std::isxdigit(static_cast<unsigned char>(s[i]))) fail(where, bad);
            auto byte = [&](size_t i) { return static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
            // "#ff800040" gives 255, 128, 0, 64; without the last two digits alpha is 255.
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : uint8_t(255)};
        }
        if (!c.IsArray() || (c.Size() != 3 && c.Size() != 4)) fail(where, bad);
        // Alpha starts at 255, so a three-number array is opaque.
        uint8_t out[4] = {0, 0, 0, 255};
        for (rapidjson::SizeType i = 0; i < c.Size(); ++i) {
            // The range is checked before rounding so that the result fits a byte: 254.6 becomes
            // 255, while 255.2 is refused.
            if (!c[i].IsNumber() || c[i].GetDouble() < 0 || c[i].GetDouble() > 255) fail(where, bad);
            out[i] = static_cast<uint8_t>(std::lround(c[i].GetDouble()));
        }
        return {out[0], out[1], out[2], out[3]};
    }

    // Creates the node and reads the properties special to its kind; those shared by all kinds
    // follow in applyCommon. Keys that nobody asks for are ignored, but an unknown kind, or an
    // unknown word for a direction or alignment, fails the load.
    Node* make(const std::string& kind, const JValue& v, const std::string& where) {
        if (kind == "node") return Node::create();
        if (kind == "sprite") {
            Sprite* s = Sprite::create();
            std::string image = str(v, "image", where, "");
            if (!image.empty()) s->setTexture(image);
            s->setFlippedX(boolean(v, "flipX", where, false));
            s->setFlippedY(boolean(v, "flipY", where, false));
            return s;
        }
        if (kind == "text" || kind == "bmfont") {
            float size = num(v, "fontSize", where, 24);
            if (size < 0 || size > 1000) fail(where, "\"fontSize\" is out of range");
            std::string text = str(v, "text", where, "");
            std::string font = str(v, "font", where, "");
            // The two factories take the text and the font in opposite order.
            Label* l = kind == "text" ? Label::createWithTTF(text, font, size) : Label::createWithBMFont(font, text, size);
            l->setTextColor(color4(v, "textColor", where, {255, 255, 255, 255}));
            float w = 0, h = 0;
            // Sets the label's dimensions, so the text wraps to this width. When present it takes
            // precedence over "size" in applyCommon for a "text" node.
            if (pair(v, "areaSize", where, w, h)) l->setDimensions(w, h);
            std::string ha = str(v, "hAlign", where, "left"), va = str(v, "vAlign", where, "top");
            if (ha == "left") l->setHorizontalAlignment(TextHAlignment::Left);
            else if (ha == "center") l->setHorizontalAlignment(TextHAlignment::Center);
            else if (ha == "right") l->setHorizontalAlignment(TextHAlignment::Right);
            else fail(where, "\"hAlign\" must be left, center or right");
            if (va == "top") l->setVerticalAlignment(TextVAlignment::Top);
            else if (va == "center") l->setVerticalAlignment(TextVAlignment::Center);
            else if (va == "bottom") l->setVerticalAlignment(TextVAlignment::Bottom);
            else fail(where, "\"vAlign\" must be top, center or bottom");
            return l;
        }
        if (kind == "loadingbar") {
            LoadingBar* b = LoadingBar::create(str(v, "image", where, ""), num(v, "percent", where, 100));
            std::string dir = str(v, "direction", where, "left");
            if (dir == "left") b->setDirection(LoadingBar::Direction::Left);
            else if (dir == "right") b->setDirection(LoadingBar::Direction::Right);
            else fail(where, "\"direction\" must be left or right");
            return b;
        }
        if (kind == "slider") {
            Slider* s = Slider::create(str(v, "bar", where, ""), str(v, "ball", where, ""), str(v, "progress", where, ""));
            // The casts drop any fraction, so 49.9 becomes 49.
            s->setMaxPercent(static_cast<int>(num(v, "maxPercent", where, 100)));
            s->setPercent(static_cast<int>(num(v, "percent", where, 0)));
            return s;
        }
        if (kind == "scrollview") {
            UIScrollView* s = UIScrollView::create();
            std::string dir = str(v, "direction", where, "vertical");
            if (dir == "vertical") s->setDirection(UIScrollView::Direction::Vertical);
            else if (dir == "horizontal") s->setDirection(UIScrollView::Direction::Horizontal);
            else if (dir == "both") s->setDirection(UIScrollView::Direction::Both);
            else if (dir == "none") s->setDirection(UIScrollView::Direction::None);
            else fail(where, "\"direction\" must be vertical, horizontal, both or none");
            s->setScrollBarEnabled(boolean(v, "scrollBar", where, true));
            s->setBounceEnabled(boolean(v, "bounce", where, false));
            return s;
        }
        if (kind == "button") {
            // "image" is the fallback for "normal". It is evaluated as an argument even when
            // "normal" is present, so an "image" that is not a string fails the load either way.
            Button* b = Button::create(str(v, "normal", where, str(v, "image", where, "")), str(v, "pressed", where, ""),
                                       str(v, "disabled", where, ""));
            b->setTitleText(str(v, "title", where, ""));
            b->setEnabled(boolean(v, "enabled", where, true));
            return b;
        }
        if (kind == "menuitem") {
            // A menu item needs a menu to act; the layout gives it its menu as the parent.
            return MenuItemImage::create(str(v, "normal", where, str(v, "image", where, "")), str(v, "pressed", where, ""),
                                         str(v, "disabled", where, ""));
        }
        if (kind == "menu") return Menu::create();
        if (kind == "particle") {
            std::string file = str(v, "file", where, "");
            if (file.empty()) fail(where, "a particle needs \"file\"");
            return ParticleSystem::create(file);
        }
        fail(where, "unknown kind \"" + kind + "\"");
    }

    // Applies the properties every kind shares. It runs after make, so values here replace what
    // the factory set, and before the node is added to its parent.
    void applyCommon(Node* n, const std::string& kind, const JValue& v, const std::string& where) {
        float a = 0, b = 0;
        bool centred = kind != "node" && kind != "scrollview" && kind != "menu";
        // Plain nodes, scroll views and menus are anchored at (0, 0), the other kinds at their
        // centre. An "anchor" in the file replaces this further down.
        n->setAnchorPoint(centred ? Vec2(0.5f, 0.5f) : Vec2(0, 0));
        if (pair(v, "size", where, a, b)) {
            if (a < 0 || b < 0) fail(where, "\"size\" must not be negative");
            // A text label computes its content size from its dimensions on each relayout, so the
            // size goes in as dimensions; a content size set directly would be lost at the next
            // text change.
            if (kind == "text") {
                if (!v.HasMember("areaSize")) static_cast<Label*>(n)->setDimensions(a, b);
            } else {
                n->setContentSize({a, b});
            }
        }
        if (kind == "scrollview") {
            auto* s = static_cast<UIScrollView*>(n);
            // The inner container defaults to the view's own size, so this block must stay after
            // "size" has been applied.
            Size inner = s->getContentSize();
            if (pair(v, "innerSize", where, a, b)) inner = {a, b};
            s->setInnerContainerSize(inner);
            s->jumpToTop();
            s->jumpToLeft();
        }
        if (pair(v, "anchor", where, a, b)) n->setAnchorPoint({a, b});
        if (pair(v, "position", where, a, b)) n->setPosition(a, b);
        if (pair(v, "scale", where, a, b)) {
            n->setScaleX(a);
            n->setScaleY(b);
        }
        if (v.HasMember("rotation")) n->setRotation(num(v, "rotation", where, 0));
        if (pair(v, "skew", where, a, b)) {
            n->setRotationSkewX(a);
            n->setRotationSkewY(b);
        }
        // From here on the setters run even when the key is absent, so the defaults given here
        // replace anything the factory left: visible, opacity 255, white.
        n->setVisible(boolean(v, "visible", where, true));
        float op = num(v, "opacity", where, 255);
        // Checked before the cast, since a value outside 0 to 255 would not fit the byte.
        // Fractions round, so 127.5 becomes 128.
        if (op < 0 || op > 255) fail(where, "\"opacity\" must be 0 to 255");
        n->setOpacity(static_cast<uint8_t>(std::lround(op)));
        n->setColor(color3(v, "color", where, Color3B::white()));
        float z = num(v, "z", where, 0);
        // Must be set before build returns, because the parent passes this value to addChild. The
        // cast cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        n->setLocalZOrder(static_cast<int>(z));
        float tag = num(v, "tag", where, static_cast<float>(Node::kInvalidTag));
        // The tag passes through a float. Values from the file are limited to 1e7, below 2^24, so
        // whole numbers arrive unchanged.
        n->setTag(static_cast<int>(tag));
    }

    // Reads the frame number at the front of a key frame. The caller must already have checked
    // that the key is an array with elements. Fractional frames are allowed.
    static float frameOf(const JValue& key, const std::string& where) {
        float f = number(key[0], where, "frame");
        if (f < 0 || f > kMaxFrame) fail(where, "key frame numbers must be 0 or more");
        return f;
    }

    // Collects the key frames of one node into a track. Each property is optional, and its keys
    // may stand in any order in the file.
    void readFrames(const JValue& v, const std::vector<int>& path, const std::string& where) {
        if (!v.IsObject()) fail(where, "\"frames\" must be an object");
        TimelineTrack tr;
        // A copy, because build goes on changing its path while it walks the tree.
        tr.path = path;
        // Reads one numeric property with `arity` values per key, 1 or 2. An absent property
        // leaves the list as it was.
        auto numKeys = [&](const char* key, int arity, std::vector<TimelineTrack::NumKey>& out) {
            auto it = v.FindMember(key);
            if (it == v.MemberEnd()) return;
            std::string w = where + " frames." + key;
            if (!it->value.IsArray()) fail(w, "must be an array of key frames");
            for (auto& k : it->value.GetArray()) {
                if (!k.IsArray() || k.Size() != static_cast<rapidjson::SizeType>(1 + arity))
                    fail(w, "each key frame must be [frame" + std::string(arity == 2 ? ", a, b]" : ", value]"));
                TimelineTrack::NumKey nk{frameOf(k, w), number(k[1], w, key), 0};
                // A single value is stored in both fields: the opacity key [10, 90] becomes frame
                // 10 with a = 90 and b = 90.
                nk.b = arity == 2 ? number(k[2], w, key) : nk.a;
                out.push_back(nk);
            }
            // readTimeline takes the last element as the latest key, which relies on this order.
            // The sort is stable, so keys on the same frame keep their order from the file.
            std::stable_sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.frame < y.frame; });
        };
        numKeys("position", 2, tr.position);
        numKeys("scale", 2, tr.scale);
        numKeys("rotation", 1, tr.rotation);
        numKeys("skew", 2, tr.rotation);
        numKeys("opacity", 1, tr.opacity);
        // numKeys applies just the general number limit, so the opacity range needs its own check.
        for (auto& k : tr.opacity)
            if (k.a < 0 || k.a > 255) fail(where + " frames.opacity", "must be 0 to 255");
        if (auto it = v.FindMember("visible"); it != v.MemberEnd()) {
            std::string w = where + " frames.visible";
            if (!it->value.IsArray()) fail(w, "must be an array of key frames");
            for (auto& k : it->value.GetArray()) {
                // The size test must come before k[1] is touched, as a shorter array has no such
                // element.
                if (!k.IsArray() || k.Size() != 2 || !k[1].IsBool()) fail(w, "each key frame must be [frame, true|false]");
                tr.visible.push_back({frameOf(k, w), k[1].GetBool()});
            }
            std::stable_sort(tr.visible.begin(), tr.visible.end(), [](auto& x, auto& y) { return x.frame < y.frame; });
        }
        if (auto it = v.FindMember("image"); it != v.MemberEnd()) {
            std::string w = where + " frames.image";
            if (!it->value.IsArray()) fail(w, "must be an array of key frames");
            for (auto& k : it->value.GetArray()) {
                if (!k.IsArray() || k.Size() != 2 || !k[1].IsString()) fail(w, "each key frame must be [frame, \"image\"]");
                // The image name is stored as text; nothing is looked up or loaded at this point,
                // so a wrong name does not fail the load.
                tr.image.push_back({frameOf(k, w), k[1].GetString()});
            }
            std::stable_sort(tr.image.begin(), tr.image.end(), [](auto& x, auto& y) { return x.frame < y.frame; });
        }
        // Nodes whose "frames" yield no keys add no track. The move is the last use of tr.
        if (!tr.empty()) timeline.tracks.push_back(std::move(tr));
    }

    // Reads the speed, length and named animations. It needs the tracks in place, so it runs after
    // build. For a file without a "timeline" section it is not called, and the defaults of
    // TimelineData stand.
    void readTimeline(const JValue& v) {
        const std::string where = "timeline";
        if (!v.IsObject()) fail(where, "must be an object");
        timeline.fps = num(v, "fps", where, 60);
        if (!(timeline.fps > 0 && timeline.fps <= 1000)) fail(where, "\"fps\" must be above 0 and at most 1000");
        // Finds the latest key frame over the tracks. Looking at the last element of each list is
        // enough because readFrames sorted them.
        float last = 0;
        for (auto& t : timeline.tracks) {
            for (auto* keys : {&t.position, &t.scale, &t.rotation, &t.opacity})
                if (!keys->empty()) last = std::max(last, keys->back().frame);
            if (!t.visible.empty()) last = std::max(last, t.visible.back().frame);
            if (!t.image.empty()) last = std::max(last, t.image.back().frame);
        }
        // Without a length the timeline ends on its last key frame.
        float len = num(v, "length", where, std::ceil(last));
        if (len < 0 || len > kMaxFrame) fail(where, "\"length\" must be 0 or more");
        // With a last key at 30.5 and no "length", the default is rounded up to 31 so the key lies
        // inside the timeline. An explicit 30.5 is cut to 30.
        timeline.length = static_cast<int>(len);
        if (auto it = v.FindMember("animations"); it != v.MemberEnd()) {
            if (!it->value.IsObject()) fail(where, "\"animations\" must be an object of name: [start, end]");
            for (auto& m : it->value.GetObject()) {
                std::string name = m.name.GetString();
                if (!m.value.IsArray() || m.value.Size() != 2)
                    fail(where, "animation \"" + name + "\" must be [start, end]");
                float s = number(m.value[0], where, "start"), e = number(m.value[1], where, "end");
                // start may equal end, which gives an animation of a single frame. The end is
                // compared with the length as read, before its fraction is cut.
                if (s < 0 || e < s || e > len)
                    fail(where, "animation \"" + name + "\" must have 0 <= start <= end <= length");
                // If a name occurs twice, the later entry replaces the earlier one.
                timeline.animations[name] = {static_cast<int>(s), static_cast<int>(e)};
            }
        }
    }

private:
    // Nodes counted over the whole tree, the root included. build increments it before comparing,
    // so node 20000 passes and node 20001 fails.
    int count_ = 0;
};

// Logs the error and builds the Result for a failed load. It carries a blank node and a timeline
// without tracks from the file, so a caller that ignores `ok` still has objects to work with.
Result failed(const std::string& what, const std::string& msg) {
    EERROR(kTag, "cannot load layout %s: %s", what.c_str(), msg.c_str());
    Result r;
    r.node = Node::create();
    r.timeline = Timeline::create(std::make_shared<TimelineData>());
    r.ok = false;
    r.error = msg;
    return r;
}
}  // namespace

// Turns "menu.csb" into "menu.layout.json" and returns other names unchanged. The comparison is
// case sensitive, so "menu.CSB" is left alone.
std::string mapLayoutName(const std::string& name) {
    const std::string csb = ".csb";
    if (name.size() >= csb.size() && name.compare(name.size() - csb.size(), csb.size(), csb) == 0)
        return name.substr(0, name.size() - csb.size()) + ".layout.json";
    return name;
}

// Parses and builds a layout from memory; `what` serves only to name it in the log. Null data is
// treated as empty text and ends as a JSON error.
Result loadData(const char* data, size_t len, const std::string& what) {
    rapidjson::Document doc;
    // Iterative parsing keeps deeply nested input from exhausting the call stack before build can
    // apply its depth limit. The stop flag ends parsing after the first complete value, so
    // whatever follows it is ignored.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(data ? data : "", data ? len : 0);
    if (doc.HasParseError())
        return failed(what, std::string("bad JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                                std::to_string(doc.GetErrorOffset()));
    if (!doc.IsObject()) return failed(what, "the file must hold an object");
    auto root = doc.FindMember("root");
    if (root == doc.MemberEnd()) return failed(what, "no \"root\" node");
    Builder b;
    Result r;
    try {
        std::vector<int> path;
        Node* n = b.build(root->value, "root", path, 0);
        // Inside the try block, so a bad timeline fails the whole layout even though its nodes
        // were built.
        if (auto tl = doc.FindMember("timeline"); tl != doc.MemberEnd()) b.readTimeline(tl->value);
        r.node = n;
    } catch (const Fault& f) {
        return failed(what, f.msg);
    }
    // The Builder is finished at this point, so its data is moved into shared ownership rather
    // than copied.
    r.timeline = Timeline::create(std::make_shared<TimelineData>(std::move(b.timeline)));
    r.ok = true;
    return r;
}

// Reads the mapped file and hands its bytes to loadData with their length, so no terminating NUL
// is needed. Errors are logged under the name the caller gave.
Result loadFile(const std::string& name) {
    std::string file = mapLayoutName(name);
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getDataFromFile(file, bytes)) return failed(name, "file " + file + " not found");
    return loadData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), name);
}

// Drops the timeline and the error. After a failed load the caller receives the blank node made by
// failed, so success cannot be told from the return value.
Node* createNode(const std::string& name) { return loadFile(name).node; }
Node* createNodeFromData(const char* data, size_t len) { return loadData(data, len).node; }
Timeline* createTimeline(const std::string& name) {
    // The timeline data of a layout is read once; each timeline made from it shares it.
    auto& kept = AssetCache<std::shared_ptr<const TimelineData>>::shared();
    if (const auto* data = kept.find(name)) return Timeline::create(*data);
    Result r = loadFile(name);
    // Failed loads are not kept, so the next call tries the file again. The first timeline
    // returned shares its data with the entry stored here.
    if (r.ok) kept.put(name, r.timeline->getSharedData());
    return r.timeline;
}

}  // namespace layout
}  // namespace engine
