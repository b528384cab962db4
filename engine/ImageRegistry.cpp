#include "engine/ImageRegistry.h"

#include <algorithm>
#include <cctype>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
const char* kTag = "images";
const Size kDefaultSize{100, 100};

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Matches the pattern's pieces (a literal character, or a placeholder "{...}" standing for a
// non-empty run of word characters; a '{' without a closing brace is literal, as is all after it)
// against the name without recursion: `reach[k]` tells whether the pieces so far can match the
// name's first k characters. Time is pattern length x name length, whatever the pattern.
bool matchPieces(const std::string& p, const std::string& s) {
    // Most names already differ in the literal text before the first placeholder.
    const size_t brace = p.find('{');
    if (brace == std::string::npos) return p == s;
    if (s.compare(0, brace, p, 0, brace) != 0) return false;
    const size_t n = s.size();
    std::vector<char> reach(n + 1, 0), next(n + 1, 0);
    reach[0] = 1;
    bool braces = true;
    for (size_t pi = 0; pi < p.size(); ++pi) {
        size_t close = braces && p[pi] == '{' ? p.find('}', pi) : std::string::npos;
        if (p[pi] == '{' && close == std::string::npos) braces = false;
        bool any = false;
        next[0] = 0;
        for (size_t k = 1; k <= n; ++k) {
            if (close != std::string::npos)
                next[k] = isWordChar(s[k - 1]) && (reach[k - 1] || next[k - 1]);
            else
                next[k] = reach[k - 1] && p[pi] == s[k - 1];
            any = any || next[k];
        }
        if (!any) return false;
        reach.swap(next);
        if (close != std::string::npos) pi = close;
    }
    return reach[n] != 0;
}

bool parseColor(const rapidjson::Value& v, Color4B& out) {
    if (!v.IsString()) return false;
    std::string s = v.GetString();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : uint8_t(255)};
    return true;
}

bool parseInfo(const rapidjson::Value& v, ImageInfo& out, std::string& err) {
    if (!v.IsObject()) {
        err = "entry is not an object";
        return false;
    }
    auto sz = v.FindMember("size");
    if (sz == v.MemberEnd() || !sz->value.IsArray() || sz->value.Size() != 2 || !sz->value[0].IsNumber() ||
        !sz->value[1].IsNumber() || sz->value[0].GetDouble() <= 0 || sz->value[1].GetDouble() <= 0 ||
        sz->value[0].GetDouble() > 16384 || sz->value[1].GetDouble() > 16384) {
        err = "\"size\" must be [width, height] with positive numbers";
        return false;
    }
    out.size = {static_cast<float>(sz->value[0].GetDouble()), static_cast<float>(sz->value[1].GetDouble())};
    auto col = v.FindMember("color");
    if (col != v.MemberEnd() && !parseColor(col->value, out.color)) {
        err = "\"color\" must be \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    out.known = true;
    return true;
}
}  // namespace

ImageRegistry* ImageRegistry::getInstance() {
    static ImageRegistry* instance = new ImageRegistry();
    return instance;
}

ImageRegistry::ImageRegistry() { clear(); }

void ImageRegistry::clear() {
    exact_.clear();
    patterns_.clear();
    defaultInfo_ = ImageInfo{};
    defaultInfo_.size = kDefaultSize;
    loaded_ = false;
    warned_.clear();
}

bool ImageRegistry::matchPattern(const std::string& pattern, const std::string& name) {
    return matchPieces(pattern, name);
}

bool ImageRegistry::loadFile(const std::string& name) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getDataFromFile(name, bytes)) {
        clear();
        loaded_ = true;
        EERROR(kTag, "image registry not found: %s", name.c_str());
        return false;
    }
    return loadFromString(std::string(bytes.begin(), bytes.end()), name);
}

bool ImageRegistry::loadFromString(const std::string& json, const std::string& what) {
    clear();
    loaded_ = true;
    if (parse(json, what, false)) return true;
    clear();
    loaded_ = true;
    return false;
}

bool ImageRegistry::appendFile(const std::string& name) {
    loaded_ = true;
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getDataFromFile(name, bytes)) {
        EERROR(kTag, "image registry not found: %s", name.c_str());
        return false;
    }
    size_t exact = exact_.size(), patterns = patterns_.size();
    if (parse(std::string(bytes.begin(), bytes.end()), name, true)) return true;
    exact_.resize(exact);
    patterns_.resize(patterns);
    return false;
}

bool ImageRegistry::loadShipped() {
    bool ok = loadFile("images.json");
    for (auto& fragment : FileUtils::getInstance()->listFiles("images", ".json")) ok = appendFile(fragment) && ok;
    return ok;
}

bool ImageRegistry::parse(const std::string& json, const std::string& what, bool append) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    auto bad = [&](const std::string& msg) {
        EERROR(kTag, "malformed image registry %s: %s", what.c_str(), msg.c_str());
        return false;
    };
    if (doc.HasParseError())
        return bad(std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                   std::to_string(doc.GetErrorOffset()));
    if (!doc.IsObject()) return bad("the root is not an object");
    std::string err;
    auto def = doc.FindMember("default");
    if (def != doc.MemberEnd() && !append) {
        if (!parseInfo(def->value, defaultInfo_, err)) return bad("default: " + err);
        defaultInfo_.known = false;
    }
    auto images = doc.FindMember("images");
    if (images != doc.MemberEnd()) {
        if (!images->value.IsObject()) return bad("\"images\" is not an object");
        for (auto& m : images->value.GetObject()) {
            Entry e{m.name.GetString(), {}};
            if (!parseInfo(m.value, e.info, err)) return bad(e.key + ": " + err);
            auto same = [&](const Entry& x) { return x.key == e.key; };
            if (append && std::any_of(exact_.begin(), exact_.end(), same)) {
                EWARN(kTag, "image %s is listed again in %s; the first entry stays", e.key.c_str(), what.c_str());
                continue;
            }
            exact_.push_back(std::move(e));
        }
    }
    auto pats = doc.FindMember("patterns");
    if (pats != doc.MemberEnd()) {
        if (!pats->value.IsArray()) return bad("\"patterns\" is not an array");
        for (auto& p : pats->value.GetArray()) {
            if (!p.IsObject() || !p.HasMember("pattern") || !p["pattern"].IsString())
                return bad("every pattern entry needs a \"pattern\" string");
            Entry e{p["pattern"].GetString(), {}};
            if (!parseInfo(p, e.info, err)) return bad(e.key + ": " + err);
            patterns_.push_back(std::move(e));
        }
    }
    return true;
}

bool ImageRegistry::findOne(const std::string& name, ImageInfo& out) const {
    for (auto& e : exact_)
        if (e.key == name) {
            out = e.info;
            return true;
        }
    for (auto& e : patterns_)
        if (matchPattern(e.key, name)) {
            out = e.info;
            return true;
        }
    return false;
}

ImageInfo ImageRegistry::find(const std::string& rawName) const {
    std::string name;
    if (!FileUtils::normalizeRelativeName(rawName, name)) name = rawName;
    ImageInfo out;
    if (findOne(name, out)) return out;
    for (auto& sp : FileUtils::getInstance()->getSearchPaths()) {
        if (findOne(sp + "/" + name, out)) return out;
        std::string prefix = sp + "/";
        if (name.compare(0, prefix.size(), prefix) == 0 && findOne(name.substr(prefix.size()), out)) return out;
    }
    return defaultInfo_;
}

ImageInfo ImageRegistry::lookup(const std::string& name) {
    if (!loaded_) loadShipped();
    ImageInfo info = find(name);
    if (!info.known && warned_.insert(name).second)
        EWARN(kTag, "image %s is neither on disk nor in the image registry; using %g x %g", name.c_str(),
              info.size.width, info.size.height);
    return info;
}

}  // namespace engine
