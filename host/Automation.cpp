/*
 * Plays a text script against the running game. runScript reads the lines, runLine looks up the
 * first word in the command table, and the row's handler acts through the director, the event
 * dispatcher or the host's hooks. Nodes are named by paths that are resolved from the running
 * scene at the moment of use. Game time moves here only through stepFrames, so a tap or key press
 * alone passes no frame, and a script needs a wait to see what follows. The first failed command
 * ends the script.
 */
#include "host/Automation.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"
#include "engine/Utf8.h"
#include "engine/Widgets.h"
#include "framework/HuaDong.h"

namespace host {

using engine::Director;
using engine::Node;
using engine::Vec2;

namespace {

// The seconds of the commands are turned into frames with a factor of 60 written out in several
// places, so this value cannot change alone.
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kDragSeconds = 0.25;
constexpr double kTraceSeconds = 1.0;
constexpr double kWaitLimitSeconds = 30.0;
// The longest stretch of game time one drag, trace or wait-until may take.
constexpr double kMaxSeconds = 3600.0;

// Any run of white space separates words and there is no quoting, so a node whose name holds a
// space cannot be written as a path.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word has to be used up, so "5s" is refused. The finite test refuses "inf", "nan"
    // and numbers too large for a double, such as 1e999.
    return end && *end == '\0' && std::isfinite(out);
}

bool parseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    // Reading in base 10 stops at the first other character, so "12a", "1.5" and "0x10" are
    // refused.
    return end && *end == '\0';
}

bool parseSeconds(const std::string& s, double& out) { return parseNumber(s, out) && out >= 0 && out <= kMaxSeconds; }

std::string framesText(long n) { return std::to_string(n) + (n == 1 ? " frame" : " frames"); }

// A stream prints at most six significant digits and no trailing zeros: 30 becomes "30", where
// std::to_string would give "30.000000".
std::string formatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

struct Step {
    std::string name;
    bool hasTag = false;
    int tag = 0;
};

bool parseStep(const std::string& text, Step& step) {
    // "di#3" asks for name and tag, "#3" for the tag under any name, "di" for the name under any
    // tag. An empty step is refused, and so is "di#", since its tag is empty.
    auto hash = text.find('#');
    step.name = text.substr(0, hash);
    if (hash == std::string::npos) return !step.name.empty();
    long tag = 0;
    if (!parseInt(text.substr(hash + 1), tag)) return false;
    step.hasTag = true;
    step.tag = static_cast<int>(tag);
    return true;
}

bool matches(const Node* n, const Step& s) {
    if (!s.name.empty() && n->getName() != s.name) return false;
    if (s.hasTag && n->getTag() != s.tag) return false;
    return true;
}

// Descendants of `root` matching the step, topmost-drawn first.
std::vector<Node*> matchingDescendants(Node* root, const Step& step) {
    std::vector<Node*> found;
    root->visitInDrawOrder(
        [&](Node* n) {
            if (n != root && matches(n, step)) found.push_back(n);
        },
        true);
    // Reversed because the last node drawn lies on top, and findNodeByPath prefers the first of
    // the list.
    return {found.rbegin(), found.rend()};
}

// The middle of the node's own content area is carried through its transforms, so a scaled or
// turned node, whatever its anchor, is still hit in its middle.
Vec2 centreOf(const Node* n) {
    const auto& s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

engine::EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

// An empty result keeps "not a loading bar" apart from a bar that stands at 0 percent.
std::optional<float> percentOf(const Node* n) {
    if (auto* bar = dynamic_cast<const engine::LoadingBar*>(n)) return bar->getPercent();
    return std::nullopt;
}

// A text of the scene (names and texts may come from a server) as a JSON string: well-formed
// UTF-8 whatever its bytes: ill-formed ones as U+FFFD, NULs dropped.
template <typename W>
void writeText(W& w, const std::string& text) {
    const std::string fixed = engine::utf8::isValid(text) ? text : engine::utf8::repaired(text);
    w.String(fixed.data(), static_cast<rapidjson::SizeType>(fixed.size()));
}

// Calls itself for the children, so the nesting of the output follows the tree. The keys image,
// text and percent are left out where a node has nothing to show for them, and a reader of the
// dump must allow for that.
template <typename W>
void writeNode(W& w, const Node* n) {
    w.StartObject();
    w.Key("kind");
    w.String(n->kindName());
    w.Key("name");
    writeText(w, n->getName());
    w.Key("tag");
    w.Int(n->getTag());
    w.Key("visible");
    w.Bool(n->isVisible());
    w.Key("opacity");
    w.Int(n->getOpacity());
    w.Key("z");
    w.Int(n->getLocalZOrder());
    w.Key("position");
    w.StartArray();
    w.Double(n->getPositionX());
    w.Double(n->getPositionY());
    w.EndArray();
    w.Key("scale");
    w.StartArray();
    w.Double(n->getScaleX());
    w.Double(n->getScaleY());
    w.EndArray();
    // Bounds are in world units, as left, bottom, width and height, while the position and scale
    // written above are relative to the parent.
    engine::Rect bb = n->getWorldBoundingBox();
    w.Key("bounds");
    w.StartArray();
    w.Double(bb.minX());
    w.Double(bb.minY());
    w.Double(bb.size.width);
    w.Double(bb.size.height);
    w.EndArray();
    std::string image = n->getDebugImage(), text = n->getDebugText();
    if (!image.empty()) {
        w.Key("image");
        writeText(w, image);
    }
    if (!text.empty()) {
        w.Key("text");
        writeText(w, text);
    }
    if (auto percent = percentOf(n)) {
        w.Key("percent");
        w.Double(*percent);
    }
    w.Key("children");
    w.StartArray();
    for (const Node* c : n->getChildren()) writeNode(w, c);
    w.EndArray();
    w.EndObject();
}

}  // namespace

// Resolves a path step by step; each step searches all descendants of the node found before it,
// not just its children. The search does not go back: if the node picked for "di" has no "agree"
// below it, "di/agree" fails even when another "di" has one. On failure the result is null and the
// error names the step.
Node* findNodeByPath(const std::string& path, std::string& error) {
    Node* current = Director::getInstance()->getRunningScene();
    if (!current) {
        error = "no running scene";
        return nullptr;
    }
    std::string lastFound = "the scene";
    std::size_t start = 0;
    // The equal sign lets an empty path, or the empty step after a closing slash as in "di/",
    // reach parseStep and be refused there instead of being passed over.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string text = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Step step;
        if (!parseStep(text, step)) {
            error = "bad path step \"" + text + "\" in \"" + path + "\"";
            return nullptr;
        }
        auto found = matchingDescendants(current, step);
        if (found.empty()) {
            error = "\"" + text + "\" not found under " + lastFound + " (path \"" + path + "\")";
            return nullptr;
        }
        // The topmost match stands unless a shown one exists. Returning a hidden node lets the
        // caller tell hidden from absent.
        Node* pick = found.front();
        for (Node* n : found)
            if (n->isShown()) {
                pick = n;
                break;
            }
        current = pick;
        lastFound = "\"" + text + "\"";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return current;
}

// A null root, as when no scene runs yet, gives the JSON value null, so the output is valid JSON
// either way.
std::string dumpScene(const Node* root) {
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 1);
    if (root)
        writeNode(w, root);
    else
        w.Null();
    return std::string(buf.GetString(), buf.GetSize());
}

Automation::Automation(AutomationHooks hooks) : hooks_(std::move(hooks)) {}

// The single place where scripted time advances. The hooks surround each frame, not the whole
// batch, and either may be unset.
void Automation::stepFrames(long n) {
    for (long i = 0; i < n; ++i) {
        if (hooks_.beforeFrame) hooks_.beforeFrame();
        Director::getInstance()->step(kFrame);
        if (hooks_.afterFrame) hooks_.afterFrame();
    }
    frames_ += n;
}

// The limit is real time on a clock that does not jump, unlike the game time of the other waits,
// because a server's answer does not depend on how fast frames are stepped.
bool Automation::waitForNetwork(double seconds, std::string& error) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        engine::HttpClient* client = engine::HttpClient::peekInstance();
        if (!client || client->inFlightCount() == 0) return true;
        double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        // With no time left a request still in flight is a failure, so a limit of 0 seconds only
        // tests whether the network is quiet right now.
        if (left <= 0 || !client->waitForReplies(left)) {
            char text[96];
            std::size_t n = client->inFlightCount();
            std::snprintf(text, sizeof text, "%zu HTTP request%s still unanswered after %g s", n, n == 1 ? "" : "s",
                          seconds);
            error = text;
            return false;
        }
        // The frame gives the game a chance to act on the replies. If it sends new requests in
        // doing so, the next round counts them too, under the same deadline.
        stepFrames(1);
    }
}

bool Automation::pointOf(const std::string& spec, Vec2& p, std::string& error) {
    auto comma = spec.find(',');
    double x = 0, y = 0;
    // Only two proper numbers make a point, as in "605,340". A word with a comma but without two
    // numbers is still tried as a path.
    if (comma != std::string::npos && parseNumber(spec.substr(0, comma), x) && parseNumber(spec.substr(comma + 1), y)) {
        p = Vec2(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
    Node* n = findNodeByPath(spec, error);
    if (!n) return false;
    p = centreOf(n);
    return true;
}

namespace {

CommandResult failure(std::string message) {
    CommandResult r;
    r.ok = false;
    r.error = std::move(message);
    return r;
}

bool isPresence(const std::string& want) { return want == "visible" || want == "hidden" || want == "absent"; }

// Whether the node at `path` is visible, hidden or absent, as `want` says.
CommandResult presence(const std::string& path, const std::string& want) {
    std::string err;
    Node* n = findNodeByPath(path, err);
    // A hidden node is still found, so it fails "absent" and passes "hidden"; a node that is not
    // found passes only "absent".
    if (want == "absent") {
        if (n) return failure("expected " + path + " absent, found it (" + (n->isShown() ? "shown" : "hidden") + ")");
        return CommandResult{};
    }
    if (!n) return failure("expected " + path + " " + want + ": " + err);
    bool shown = n->isShown();
    if (shown != (want == "visible"))
        return failure("expected " + path + " " + want + ", it is " + (shown ? "visible" : "hidden"));
    return CommandResult{};
}

// What `expect PATH WHAT VALUE` reads of a node: the value it shows as text, empty when it shows
// none (`lacking` says so in a failure). VALUE is a word, the rest of the line or a number; a
// number matches within `tolerance`, the others exactly.
struct Reading {
    enum class Value { Word, Line, Number };
    const char* what;
    Value value;
    const char* lacking;
    std::string (*read)(const Node*);
    double tolerance;
};

const Reading kReadings[] = {
    {"image", Reading::Value::Word, "it shows no image", [](const Node* n) { return n->getDebugImage(); }, 0},
    {"text", Reading::Value::Line, "it shows no text", [](const Node* n) { return n->getDebugText(); }, 0},
    {"percent", Reading::Value::Number, "it is not a loading bar",
     [](const Node* n) {
         auto p = percentOf(n);
         return p ? formatNumber(*p) : std::string();
     },
     0.5},
    {"opacity", Reading::Value::Number, "", [](const Node* n) { return std::to_string(n->getOpacity()); }, 0},
};

const Reading* readingOf(const std::string& what) {
    for (const Reading& r : kReadings)
        if (what == r.what) return &r;
    return nullptr;
}

// `expect PATH WHAT VALUE` with VALUE checked to be a number where the reading needs one.
CommandResult expectReading(const Reading& r, const std::string& path, const std::string& want) {
    const bool numeric = r.value == Reading::Value::Number;
    auto shown = [numeric](const std::string& v) { return numeric ? v : "\"" + v + "\""; };
    std::string expected = "expected " + path + " " + r.what + " " + shown(want);
    std::string err;
    Node* n = findNodeByPath(path, err);
    if (!n) return failure(expected + ": " + err);
    std::string got = r.read(n);
    // An empty reading counts as showing nothing, so it is reported with the node's kind and not
    // compared with the wanted value.
    if (got.empty()) return failure(expected + ", " + r.lacking + " (a " + n->kindName() + ")");
    double g = 0, w = 0;
    // Numbers are compared by value, so "50.0" matches 50; words and lines have to agree byte for
    // byte.
    bool same = numeric ? parseNumber(got, g) && parseNumber(want, w) && std::fabs(g - w) <= r.tolerance : got == want;
    if (!same) return failure(expected + ", found " + shown(got));
    return CommandResult{};
}

}  // namespace

// Collects the dots in the order of their tags, from 1 up to the first gap: tags 1, 2 and 4 give
// two points. A guide without a panel gives an empty list, which the trace command turns into a
// failure.
std::vector<Vec2> gestureDots(const HuaDong& guide) {
    std::vector<Vec2> dots;
    if (Node* panel = guide.getDotPanel())
        for (int tag = 1; Node* dot = panel->getChildByTag(tag); ++tag)
            dots.push_back(panel->convertToWorldSpace(dot->getPosition()));
    return dots;
}

// Down at the first point, one move a frame along the segments, up at the last. The moves are
// spread over the path by length, each point is reached by a move of its own, and every segment
// takes at least one frame.
void Automation::drawPath(const std::vector<Vec2>& points, double seconds) {
    // Needs a list that is not empty, or the subtraction wraps round. Both callers pass at least
    // two points: drag checks its count and trace repeats its first dot.
    const std::size_t segments = points.size() - 1;
    // 0.25 seconds make 15 frames; a path with more segments than that takes one frame for each
    // segment and so lasts longer than asked.
    const long frames = std::max(static_cast<long>(segments), std::lround(seconds * 60.0));
    std::vector<double> along(points.size(), 0.0);
    for (std::size_t k = 1; k < points.size(); ++k) along[k] = along[k - 1] + points[k].distance(points[k - 1]);
    events()->touchBegan(0, points.front());
    long done = 0;
    for (std::size_t k = 1; k <= segments; ++k) {
        // When all points coincide the length is 0, and the frames are shared out by segment
        // number to avoid a division by zero.
        double share = along.back() > 0 ? along[k] / along.back() : static_cast<double>(k) / segments;
        // For (0,0), (100,0), (400,0) in 15 frames the first segment has a quarter of the length:
        // 3.75 rounds to 4 frames, and the second gets the other 11. The lower bound gives this
        // segment a frame, the upper one leaves a frame for each segment still to come; the bounds
        // cannot cross because there are at least as many frames as segments.
        long end = std::clamp(std::lround(share * frames), done + 1, frames - static_cast<long>(segments - k));
        const Vec2 from = points[k - 1], to = points[k];
        for (long i = 1; i <= end - done; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(end - done);
            events()->touchMoved(0, from + (to - from) * t);
            // A frame after each move lets the game handle the moves one at a time, as with a real
            // finger.
            stepFrames(1);
        }
        done = end;
    }
    events()->touchEnded(0, points.back());
}

// Steps frames until `holds` passes (printing after how many) or `maxSeconds` of game time pass
// (its failure, with the wait).
CommandResult Automation::waitUntil(const Call& c, double maxSeconds, const std::function<CommandResult()>& holds) {
    const long limit = std::lround(maxSeconds * 60.0);
    // The condition is tested before the first step, so one that already holds passes after 0
    // frames. A limit of 1 second allows 60 steps and 61 tests.
    for (long n = 0;; ++n) {
        CommandResult r = holds();
        if (r.ok) {
            std::string what = c.words[0];
            for (std::size_t i = 1; i < c.words.size(); ++i) what += " " + c.words[i];
            std::cout << what << ": after " << framesText(n) << "\n";
            return r;
        }
        if (n >= limit) {
            // Keeps the message of the last test, so the report says both how long it waited and
            // what was still wrong at the end.
            r.error = "waited " + framesText(limit) + " (" + formatNumber(maxSeconds) + " s): " + r.error;
            return r;
        }
        stepFrames(1);
    }
}

CommandResult Automation::sceneIs(long n) const {
    if (!hooks_.currentScene) return failure("no scene navigator");
    int cur = hooks_.currentScene();
    if (cur != n) return failure("expected scene " + std::to_string(n) + ", found " + std::to_string(cur));
    return CommandResult{};
}

// One row per command: its name, its usage (the message of a bad call) and its handler.
const std::vector<Automation::Command>& Automation::commands() {
    using Call = Automation::Call;
    // In the handlers words[0] is the command itself, so the arguments start at words[1] and argc
    // counts them without the name. Handlers check argc before they read a word.
    static const std::vector<Command> table = {
        {"wait", "wait SECONDS",
         [](Automation& a, const Call& c) {
             double s = 0;
             if (c.argc != 1 || !parseNumber(c.words[1], s) || s < 0) return c.usage();
             // Rounds to the nearest frame: 0.5 seconds step 30 frames, and less than half a
             // frame, such as 0.008, steps none.
             a.stepFrames(std::lround(s * 60.0));
             return CommandResult{};
         }},
        {"wait-net", "wait-net SECONDS",
         [](Automation& a, const Call& c) {
             double s = 0;
             if (c.argc != 1 || !parseNumber(c.words[1], s) || s < 0) return c.usage();
             std::string err;
             if (!a.waitForNetwork(s, err)) return failure(err);
             return CommandResult{};
         }},
        {"tap", "tap PATH", &Automation::touchNode},
        {"press", "press PATH", &Automation::touchNode},
        {"release", "release",
         [](Automation& a, const Call& c) {
             if (c.argc != 0) return c.usage();
             if (!a.pressing_) return failure("release without press");
             // Lifts the finger where it went down, even if the node has moved since. Waits
             // between press and release make a long press.
             events()->touchEnded(0, a.pressedAt_);
             a.pressing_ = false;
             return CommandResult{};
         }},
        {"tap-at", "tap-at X Y",
         [](Automation&, const Call& c) {
             double x = 0, y = 0;
             if (c.argc != 2 || !parseNumber(c.words[1], x) || !parseNumber(c.words[2], y)) return c.usage();
             Vec2 p(static_cast<float>(x), static_cast<float>(y));
             // Down and up follow each other with no frame between them.
             events()->touchBegan(0, p);
             events()->touchEnded(0, p);
             return CommandResult{};
         }},
        {"drag", "drag P1 P2 ... Pn [SECONDS]",
         [](Automation& a, const Call& c) {
             // Past two points, a last word that is a number is the SECONDS.
             std::size_t points = c.argc;
             double secs = kDragSeconds, number = 0;
             // In "drag 100,300 300,500 0.5" the last word is the time. "500,300" in its place
             // would be a third point, as the comma keeps it from being a number. A plain number
             // outside 0 to 3600 is a usage error and is not tried as a path.
             if (c.argc > 2 && parseNumber(c.words[c.argc], number)) {
                 if (!parseSeconds(c.words[c.argc], secs)) return c.usage();
                 --points;
             }
             if (points < 2) return c.usage();
             std::vector<Vec2> path(points);
             std::string err;
             // All points are looked up before the finger goes down, so a path that is not found
             // leaves no touch open, and nodes that move during the drag do not bend it.
             for (std::size_t i = 0; i < points; ++i)
                 if (!a.pointOf(c.words[i + 1], path[i], err)) return failure(err);
             a.drawPath(path, secs);
             return CommandResult{};
         }},
        {"trace", "trace PATH [SECONDS]",
         [](Automation& a, const Call& c) {
             double secs = kTraceSeconds;
             if ((c.argc != 1 && c.argc != 2) || (c.argc == 2 && !parseSeconds(c.words[2], secs))) return c.usage();
             std::string err;
             Node* n = findNodeByPath(c.words[1], err);
             if (!n) return failure(err);
             auto* guide = dynamic_cast<HuaDong*>(n);
             if (!guide) return failure(c.words[1] + " is not a gesture guide (a " + n->kindName() + ")");
             std::vector<Vec2> dots = gestureDots(*guide);
             if (dots.empty()) return failure("gesture guide " + c.words[1] + " has no dots");
             // The first move is on dot 1 too: a guide lights its dots as the finger moves.
             dots.insert(dots.begin(), dots.front());
             a.drawPath(dots, secs);
             return CommandResult{};
         }},
        {"back", "back",
         [](Automation&, const Call& c) {
             if (c.argc != 0) return c.usage();
             events()->keyPressed(engine::KeyCode::Back);
             events()->keyReleased(engine::KeyCode::Back);
             return CommandResult{};
         }},
        {"background", "background",
         [](Automation& a, const Call& c) {
             if (c.argc != 0) return c.usage();
             // A host without this hook makes the command pass without effect, as with foreground;
             // save-button fails in that case.
             if (a.hooks_.background) a.hooks_.background();
             return CommandResult{};
         }},
        {"foreground", "foreground",
         [](Automation& a, const Call& c) {
             if (c.argc != 0) return c.usage();
             if (a.hooks_.foreground) a.hooks_.foreground();
             return CommandResult{};
         }},
        {"save-button", "save-button",
         [](Automation& a, const Call& c) {
             if (c.argc != 0) return c.usage();
             if (!a.hooks_.saveButton) return failure("no HUD");
             a.hooks_.saveButton();
             return CommandResult{};
         }},
        {"java", "java CLASS.METHOD [ARG]",
         [](Automation& a, const Call& c) {
             if (c.argc < 1) return c.usage();
             // Splits at the first dot, so the class is given without a package: "a.b.c" would
             // mean class "a" and method "b.c".
             auto dot = c.words[1].find('.');
             if (dot == std::string::npos) return c.usage();
             std::string arg = c.rest(2);
             if (!a.hooks_.deliverJava) return failure("no Java side");
             std::string err;
             if (!a.hooks_.deliverJava(c.words[1].substr(0, dot), c.words[1].substr(dot + 1), arg, err))
                 return failure(err);
             return CommandResult{};
         }},
        {"dump", "dump [FILE]",
         [](Automation&, const Call& c) {
             if (c.argc > 1) return c.usage();
             std::string json = dumpScene(Director::getInstance()->getRunningScene());
             if (c.argc == 0) {
                 std::cout << json << "\n";
                 return CommandResult{};
             }
             // The error code keeps create_directories from throwing. It is not looked at, because
             // a directory that could not be made shows up when the file fails to open.
             std::error_code ec;
             auto parent = std::filesystem::path(c.words[1]).parent_path();
             if (!parent.empty()) std::filesystem::create_directories(parent, ec);
             std::ofstream out(c.words[1]);
             if (!out) return failure("cannot write " + c.words[1]);
             out << json << "\n";
             return CommandResult{};
         }},
        {"expect", "expect PATH visible|hidden|absent|image NAME|text TEXT|percent N|opacity N",
         [](Automation&, const Call& c) {
             if (c.argc == 2 && isPresence(c.words[2])) return presence(c.words[1], c.words[2]);
             const Reading* r = c.argc >= 3 ? readingOf(c.words[2]) : nullptr;
             // Only text may run over several words: "expect title text Hello world" has four
             // arguments and wants "Hello world". For the other readings an extra word is a usage
             // error.
             if (!r || (c.argc != 3 && r->value != Reading::Value::Line)) return c.usage();
             std::string want = c.rest(3);
             double number = 0;
             if (r->value == Reading::Value::Number && !parseNumber(want, number)) return c.usage();
             return expectReading(*r, c.words[1], want);
         }},
        {"wait-until", "wait-until PATH visible|hidden|absent [MAX_SECONDS]",
         [](Automation& a, const Call& c) {
             double limit = kWaitLimitSeconds;
             if ((c.argc != 2 && c.argc != 3) || !isPresence(c.words[2]) ||
                 (c.argc == 3 && !parseSeconds(c.words[3], limit)))
                 return c.usage();
             // The lambda refers to the call instead of copying it; this holds because waitUntil
             // runs it only before it returns.
             return a.waitUntil(c, limit, [&c] { return presence(c.words[1], c.words[2]); });
         }},
        {"expect-scene", "expect-scene N",
         [](Automation& a, const Call& c) {
             long n = 0;
             if (c.argc != 1 || !parseInt(c.words[1], n)) return c.usage();
             return a.sceneIs(n);
         }},
        {"wait-until-scene", "wait-until-scene N [MAX_SECONDS]",
         [](Automation& a, const Call& c) {
             long n = 0;
             double limit = kWaitLimitSeconds;
             if ((c.argc != 1 && c.argc != 2) || !parseInt(c.words[1], n) ||
                 (c.argc == 2 && !parseSeconds(c.words[2], limit)))
                 return c.usage();
             // Tested ahead of the wait, since sceneIs would otherwise fail on every frame until
             // the limit had passed.
             if (!a.hooks_.currentScene) return failure("no scene navigator");
             return a.waitUntil(c, limit, [&a, n] { return a.sceneIs(n); });
         }},
        {"expect-setting", "expect-setting KEY VALUE",
         [](Automation& a, const Call& c) {
             if (c.argc != 2) return c.usage();
             if (!a.hooks_.settingAsText) return failure("no settings store");
             std::string v = a.hooks_.settingAsText(c.words[1]);
             // Compares texts, not values, so the script has to spell the value just as the hook
             // does. An empty text is reported as "nothing".
             if (v != c.words[2])
                 return failure("expected setting " + c.words[1] + " = " + c.words[2] + ", found " +
                                (v.empty() ? "nothing" : v));
             return CommandResult{};
         }},
        {"expect-java", "expect-java METHOD [COUNT]",
         [](Automation& a, const Call& c) {
             long want = -1;
             if (c.argc < 1 || c.argc > 2 || (c.argc == 2 && !parseInt(c.words[2], want))) return c.usage();
             if (!a.hooks_.javaCallCount) return failure("no Java side");
             int got = a.hooks_.javaCallCount(c.words[1]);
             // A negative want, the default, asks for at least one call. A COUNT of 0 asks for
             // none, so it can prove that something was not called.
             if (want < 0 ? got == 0 : got != want)
                 return failure("expected " + c.words[1] + " called " +
                                (want < 0 ? "at least once" : std::to_string(want) + " times") + ", found " +
                                std::to_string(got));
             return CommandResult{};
         }},
        {"screenshot", "screenshot FILE",
         [](Automation& a, const Call& c) {
             if (c.argc != 1) return c.usage();
             if (!a.hooks_.screenshot) return failure("screenshot needs the window backend, which this build does not have");
             std::string err;
             if (!a.hooks_.screenshot(c.words[1], err)) return failure(err);
             return CommandResult{};
         }},
        {"quit", "quit",
         [](Automation&, const Call& c) {
             if (c.argc != 0) return c.usage();
             CommandResult r;
             // Quitting counts as success: runScript stops reading at this flag and still returns
             // 0.
             r.quit = true;
             return r;
         }},
    };
    return table;
}

namespace {

// One example of each command, for the help.
const char* exampleOf(const std::string& command) {
    static const std::pair<const char*, const char*> kExamples[] = {
        {"wait", "wait 0.5"},
        {"wait-net", "wait-net 5"},
        {"tap", "tap di/agree"},
        {"press", "press kaishi"},
        {"release", "release"},
        {"tap-at", "tap-at 605 340"},
        {"drag", "drag 100,300 300,500 500,300 0.5"},
        {"trace", "trace jiantou_line"},
        {"back", "back"},
        {"background", "background"},
        {"foreground", "foreground"},
        {"save-button", "save-button"},
        {"java", "java ADSplashActivity.onSplashClose"},
        {"dump", "dump out/scene.json"},
        {"expect", "expect kaishi visible"},
        {"wait-until", "wait-until kaishi visible 5"},
        {"expect-scene", "expect-scene 2"},
        {"wait-until-scene", "wait-until-scene 6"},
        {"expect-setting", "expect-setting yinsi_agree true"},
        {"expect-java", "expect-java showSplash 1"},
        {"screenshot", "screenshot out/title.png"},
        {"quit", "quit"},
    };
    // A command without a row above gets an empty example in the help, so a new command needs an
    // entry in both tables.
    for (const auto& [name, example] : kExamples)
        if (command == name) return example;
    return "";
}

}  // namespace

std::string Automation::help() {
    std::string out = "script commands (--script FILE), one a line; '#' starts a comment:\n";
    for (const Command& c : commands()) out += std::string("  ") + c.usage + "\n      e.g. " + exampleOf(c.name) + "\n";
    return out + "PATH: steps NAME, #TAG or NAME#TAG joined by '/', each finding a descendant; a point P is a PATH or X,Y.\n";
}

CommandResult Automation::Call::usage() const { return failure(std::string("usage: ") + command.usage); }

// Returns the text from the given word to the end of the line, with the spacing inside it kept,
// which joining the split words would lose. A word past the last argument gives an empty text.
std::string Automation::Call::rest(std::size_t word) const {
    if (word > argc) return {};
    // Past the words before it: each is found after the one before.
    std::size_t pos = 0;
    // In "expect a text a" a plain search for word 3 would stop at the "a" in position 7; going
    // past the first three words makes the search start at 13 and find the one at 14.
    for (std::size_t i = 0; i < word; ++i) pos = line.find(words[i], pos) + words[i].size();
    std::string text = line.substr(line.find(words[word], pos));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// tap and press: a touch at the node's world centre, released at once (tap) or by `release`.
CommandResult Automation::touchNode(const Call& c) {
    if (c.argc != 1) return c.usage();
    std::string err;
    Node* n = findNodeByPath(c.words[1], err);
    if (!n) return failure(err);
    Vec2 p = centreOf(n);
    // The touch goes to a point, not to the node, so something lying over the node, such as a
    // dialog, may take it instead.
    events()->touchBegan(0, p);
    if (c.words[0] == "tap") {
        events()->touchEnded(0, p);
    } else {
        pressing_ = true;
        // Remembers the point and not the node, which may have been removed by the time of the
        // release.
        pressedAt_ = p;
    }
    return CommandResult{};
}

CommandResult Automation::runLine(const std::string& rawLine) {
    std::string line = rawLine;
    // A script with Windows line ends leaves a carriage return on each line. Splitting into words
    // would drop it, but rest trims only blanks and tabs and would hand it on as part of the text.
    if (auto cr = line.find('\r'); cr != std::string::npos) line.erase(cr);
    auto words = splitWords(line);
    // Only a first word that begins with '#' makes a comment; later in the line '#' starts a tag,
    // as in "tap #3". Blank lines and comments succeed without doing anything.
    if (words.empty() || words[0][0] == '#') return CommandResult{};
    for (const Command& command : commands())
        if (words[0] == command.name) return command.run(*this, Call{command, words, line, words.size() - 1});
    return failure("unknown command \"" + words[0] + "\"");
}

int Automation::runScript(std::istream& in, std::ostream& err) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so the number in a failure is the one an
        // editor shows.
        ++lineNo;
        CommandResult r = runLine(line);
        // Stops at the first failure, as later commands usually build on the state the earlier
        // ones left. The result is 1 then, and 0 after quit or at the end of the input.
        if (!r.ok) {
            err << "script line " << lineNo << ": " << line << "\n  " << r.error << "\n";
            return 1;
        }
        if (r.quit) break;
    }
    return 0;
}

}  // namespace host
