#include "host/Automation.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace host {

using engine::Director;
using engine::Node;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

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
    return end && *end == '\0' && std::isfinite(out);
}

bool parseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}

struct Step {
    std::string name;
    bool hasTag = false;
    int tag = 0;
};

bool parseStep(const std::string& text, Step& step) {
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
    return {found.rbegin(), found.rend()};
}

Vec2 centreOf(const Node* n) {
    const auto& s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

engine::EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

template <typename W>
void writeNode(W& w, const Node* n) {
    w.StartObject();
    w.Key("kind");
    w.String(n->kindName());
    w.Key("name");
    w.String(n->getName().c_str());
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
        w.String(image.c_str());
    }
    if (!text.empty()) {
        w.Key("text");
        w.String(text.c_str());
    }
    w.Key("children");
    w.StartArray();
    for (const Node* c : n->getChildren()) writeNode(w, c);
    w.EndArray();
    w.EndObject();
}

}  // namespace

Node* findNodeByPath(const std::string& path, std::string& error) {
    Node* current = Director::getInstance()->getRunningScene();
    if (!current) {
        error = "no running scene";
        return nullptr;
    }
    std::string lastFound = "the scene";
    std::size_t start = 0;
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

void Automation::stepFrames(long n) {
    for (long i = 0; i < n; ++i) {
        if (hooks_.beforeFrame) hooks_.beforeFrame();
        Director::getInstance()->step(kFrame);
        if (hooks_.afterFrame) hooks_.afterFrame();
    }
    frames_ += n;
}

bool Automation::pointOf(const std::string& spec, Vec2& p, std::string& error) {
    auto comma = spec.find(',');
    double x = 0, y = 0;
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

}  // namespace

// One row per command: its name, its usage (the message of a bad call) and its handler.
const std::vector<Automation::Command>& Automation::commands() {
    using Call = Automation::Call;
    static const std::vector<Command> table = {
        {"wait", "wait SECONDS",
         [](Automation& a, const Call& c) {
             double s = 0;
             if (c.argc != 1 || !parseNumber(c.words[1], s) || s < 0) return c.usage();
             a.stepFrames(std::lround(s * 60.0));
             return CommandResult{};
         }},
        {"tap", "tap PATH", &Automation::touchNode},
        {"press", "press PATH", &Automation::touchNode},
        {"release", "release",
         [](Automation& a, const Call& c) {
             if (c.argc != 0) return c.usage();
             if (!a.pressing_) return failure("release without press");
             events()->touchEnded(0, a.pressedAt_);
             a.pressing_ = false;
             return CommandResult{};
         }},
        {"tap-at", "tap-at X Y",
         [](Automation&, const Call& c) {
             double x = 0, y = 0;
             if (c.argc != 2 || !parseNumber(c.words[1], x) || !parseNumber(c.words[2], y)) return c.usage();
             Vec2 p(static_cast<float>(x), static_cast<float>(y));
             events()->touchBegan(0, p);
             events()->touchEnded(0, p);
             return CommandResult{};
         }},
        {"drag", "drag FROM TO [SECONDS]",
         [](Automation& a, const Call& c) {
             if (c.argc != 2 && c.argc != 3) return c.usage();
             double secs = 0.25;
             if (c.argc == 3 && (!parseNumber(c.words[3], secs) || secs < 0)) return c.usage();
             Vec2 from, to;
             std::string err;
             if (!a.pointOf(c.words[1], from, err) || !a.pointOf(c.words[2], to, err)) return failure(err);
             long frames = std::max(1L, std::lround(secs * 60.0));
             events()->touchBegan(0, from);
             for (long i = 1; i <= frames; ++i) {
                 float t = static_cast<float>(i) / static_cast<float>(frames);
                 events()->touchMoved(0, from + (to - from) * t);
                 a.stepFrames(1);
             }
             events()->touchEnded(0, to);
             return CommandResult{};
         }},
        {"back", "back",
         [](Automation&, const Call&) {
             events()->keyPressed(engine::KeyCode::Back);
             events()->keyReleased(engine::KeyCode::Back);
             return CommandResult{};
         }},
        {"background", "background",
         [](Automation& a, const Call&) {
             if (a.hooks_.background) a.hooks_.background();
             return CommandResult{};
         }},
        {"foreground", "foreground",
         [](Automation& a, const Call&) {
             if (a.hooks_.foreground) a.hooks_.foreground();
             return CommandResult{};
         }},
        {"java", "java CLASS.METHOD [ARG]",
         [](Automation& a, const Call& c) {
             if (c.argc < 1) return c.usage();
             auto dot = c.words[1].find('.');
             if (dot == std::string::npos) return c.usage();
             std::string arg;
             if (c.argc >= 2) {
                 auto pos = c.line.find(c.words[2], c.line.find(c.words[1]) + c.words[1].size());
                 arg = c.line.substr(pos);
                 while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t')) arg.pop_back();
             }
             if (!a.hooks_.deliverJava) return failure("no Java side");
             std::string err;
             if (!a.hooks_.deliverJava(c.words[1].substr(0, dot), c.words[1].substr(dot + 1), arg, err))
                 return failure(err);
             return CommandResult{};
         }},
        {"dump", "dump [FILE]",
         [](Automation&, const Call& c) {
             std::string json = dumpScene(Director::getInstance()->getRunningScene());
             if (c.argc == 0) {
                 std::cout << json << "\n";
                 return CommandResult{};
             }
             std::ofstream out(c.words[1]);
             if (!out) return failure("cannot write " + c.words[1]);
             out << json << "\n";
             return CommandResult{};
         }},
        {"expect", "expect PATH visible|hidden|absent",
         [](Automation&, const Call& c) {
             if (c.argc != 2) return c.usage();
             std::string err;
             Node* n = findNodeByPath(c.words[1], err);
             const std::string& want = c.words[2];
             if (want == "absent") {
                 if (n)
                     return failure("expected " + c.words[1] + " absent, found it (" +
                                    (n->isShown() ? "shown" : "hidden") + ")");
                 return CommandResult{};
             }
             if (want != "visible" && want != "hidden") return c.usage();
             if (!n) return failure("expected " + c.words[1] + " " + want + ": " + err);
             bool shown = n->isShown();
             if (shown != (want == "visible"))
                 return failure("expected " + c.words[1] + " " + want + ", it is " + (shown ? "visible" : "hidden"));
             return CommandResult{};
         }},
        {"expect-scene", "expect-scene N",
         [](Automation& a, const Call& c) {
             long n = 0;
             if (c.argc != 1 || !parseInt(c.words[1], n)) return c.usage();
             if (!a.hooks_.currentScene) return failure("no scene navigator");
             int cur = a.hooks_.currentScene();
             if (cur != n) return failure("expected scene " + c.words[1] + ", found " + std::to_string(cur));
             return CommandResult{};
         }},
        {"expect-setting", "expect-setting KEY VALUE",
         [](Automation& a, const Call& c) {
             if (c.argc != 2) return c.usage();
             if (!a.hooks_.settingAsText) return failure("no settings store");
             std::string v = a.hooks_.settingAsText(c.words[1]);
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
         [](Automation&, const Call&) {
             CommandResult r;
             r.quit = true;
             return r;
         }},
    };
    return table;
}

CommandResult Automation::Call::usage() const { return failure(std::string("usage: ") + command.usage); }

// tap and press: a touch at the node's world centre, released at once (tap) or by `release`.
CommandResult Automation::touchNode(const Call& c) {
    if (c.argc != 1) return c.usage();
    std::string err;
    Node* n = findNodeByPath(c.words[1], err);
    if (!n) return failure(err);
    Vec2 p = centreOf(n);
    events()->touchBegan(0, p);
    if (c.words[0] == "tap") {
        events()->touchEnded(0, p);
    } else {
        pressing_ = true;
        pressedAt_ = p;
    }
    return CommandResult{};
}

CommandResult Automation::runLine(const std::string& rawLine) {
    std::string line = rawLine;
    if (auto cr = line.find('\r'); cr != std::string::npos) line.erase(cr);
    auto words = splitWords(line);
    if (words.empty() || words[0][0] == '#') return CommandResult{};
    for (const Command& command : commands())
        if (words[0] == command.name) return command.run(*this, Call{command, words, line, words.size() - 1});
    return failure("unknown command \"" + words[0] + "\"");
}

int Automation::runScript(std::istream& in, std::ostream& err) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        CommandResult r = runLine(line);
        if (!r.ok) {
            err << "script line " << lineNo << ": " << line << "\n  " << r.error << "\n";
            return 1;
        }
        if (r.quit) break;
    }
    return 0;
}

}  // namespace host
