/*
 * Turns JSON files into named records of armatures and atlases, and makes display nodes from them.
 * Both loaders take one path: `readObject` yields a parsed document, small readers pull out the
 * fields and clear a shared `ok` flag on a wrong type, and the finished record enters the
 * factory's list if `ok` survived. `buildArmatureDisplay` searches the skeleton list, so the data
 * must be loaded before a display is asked for. A display gets its own copy of the names and size,
 * so later loads do not change it.
 */
#include "engine/SkeletalAnimation.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
const char* kLog = "skeleton";
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Reads and parses a JSON object file; false (logged) when it is missing, too big or malformed.
bool readObject(const std::string& file, rapidjson::Document& doc) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getDataFromFile(file, bytes)) {
        EERROR(kLog, "%s: file not found", file.c_str());
        return false;
    }
    // The limit itself is allowed: a file of 1048576 bytes passes, one of 1048577 is refused.
    if (bytes.size() > kMaxFileBytes) {
        EERROR(kLog, "%s: larger than %zu bytes", file.c_str(), kMaxFileBytes);
        return false;
    }
    // The iterative flag keeps deeply nested input from using up the call stack, and the stop flag
    // ends parsing after the root value, so trailing text is ignored. The length is passed because
    // the buffer has no terminating zero. Strings are copied into `doc`, which may therefore
    // outlive `bytes`.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(
        reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (doc.HasParseError()) {
        EERROR(kLog, "%s: bad JSON: %s at offset %zu", file.c_str(), rapidjson::GetParseError_En(doc.GetParseError()),
               doc.GetErrorOffset());
        return false;
    }
    // The loaders look up members on the root, and RapidJSON's `FindMember` requires an object.
    if (!doc.IsObject()) {
        EERROR(kLog, "%s: the file must hold an object", file.c_str());
        return false;
    }
    return true;
}

// Null stands for an absent key. The pointer leads into the document, so it must not be used after
// the document is gone.
const rapidjson::Value* member(const rapidjson::Value& v, const char* key) {
    auto it = v.FindMember(key);
    return it == v.MemberEnd() ? nullptr : &it->value;
}

// A non-empty string member, or "" (with `ok` false when present but no string).
std::string text(const rapidjson::Value& v, const char* key, bool& ok) {
    const rapidjson::Value* m = member(v, key);
    if (!m) return "";
    // `ok` is cleared on a wrong type and never set back to true, so a caller can chain several
    // reads and test it once.
    if (!m->IsString()) ok = false;
    return m->IsString() ? m->GetString() : "";
}

// A size [w, h] of non-negative numbers; (0, 0) when absent.
Size size(const rapidjson::Value* m, bool& ok) {
    if (!m) return {};
    // Type and length are tested before the elements are indexed, and both elements are known to
    // be numbers before their values are read.
    if (!m->IsArray() || m->Size() != 2 || !(*m)[0].IsNumber() || !(*m)[1].IsNumber() || (*m)[0].GetDouble() < 0 ||
        (*m)[1].GetDouble() < 0) {
        ok = false;
        return {};
    }
    return {static_cast<float>((*m)[0].GetDouble()), static_cast<float>((*m)[1].GetDouble())};
}

// An absent key gives 0 and leaves `ok` alone; a negative or non-numeric value gives 0 and clears
// it.
float number(const rapidjson::Value& v, const char* key, bool& ok) {
    const rapidjson::Value* m = member(v, key);
    if (!m) return 0;
    if (!m->IsNumber() || m->GetDouble() < 0) {
        ok = false;
        return 0;
    }
    return static_cast<float>(m->GetDouble());
}

// Keeps at most one entry per name. A replacement takes the old entry's position, so the search
// order of `buildArmatureDisplay` stays that of the first loads.
template <typename T>
void putNamed(std::vector<T>& list, T item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& x) { return x.name == item.name; });
    if (it != list.end())
        *it = std::move(item);
    else
        list.push_back(std::move(item));
}
}  // namespace

// ---- ArmatureDisplay ----

ArmatureDisplay* ArmatureDisplay::create(const std::string& armature, const Size& size, std::vector<std::string> animations) {
    auto* d = engine::create<ArmatureDisplay>();
    d->armature_ = armature;
    d->animations_ = std::move(animations);
    d->setContentSize(size);
    d->setAnchorPoint({0.5f, 0.5f});
    return d;
}

// The name is checked before either field is written, so a refused call leaves the previous
// animation and count in place.
bool ArmatureDisplay::play(const std::string& animation, int times) {
    if (std::find(animations_.begin(), animations_.end(), animation) == animations_.end()) {
        EWARN(kLog, "armature %s has no animation %s", armature_.c_str(), animation.c_str());
        return false;
    }
    playing_ = animation;
    times_ = times;
    return true;
}

// ---- SkeletonFactory ----

SkeletonFactory* SkeletonFactory::getInstance() {
    static SkeletonFactory* instance = Director::resetting(new SkeletonFactory(), [] { return SkeletonFactory(); });
    return instance;
}

// Everything is gathered in the local `data`, so a file that turns out bad halfway leaves the
// factory untouched.
bool SkeletonFactory::loadSkeletonData(const std::string& file, const std::string& name, float scale) {
    rapidjson::Document doc;
    if (!readObject(file, doc)) return false;
    bool ok = true;
    Data data;
    data.name = name.empty() ? text(doc, "name", ok) : name;
    const rapidjson::Value* list = member(doc, "armature");
    if (!list || !list->IsArray()) ok = false;
    // `ok` is tested first because `list` may be null, and then `ok` is already false.
    for (rapidjson::SizeType i = 0; ok && i < list->Size(); ++i) {
        const rapidjson::Value& a = (*list)[i];
        if (!a.IsObject()) {
            ok = false;
            break;
        }
        Armature arm;
        arm.name = text(a, "name", ok);
        Size s = size(member(a, "size"), ok);
        // The scale is applied once, at load: a size of [200, 100] with scale 0.5 is stored as 100
        // x 50.
        arm.size = {s.width * scale, s.height * scale};
        const rapidjson::Value* anims = member(a, "animation");
        if (anims && !anims->IsArray()) ok = false;
        for (rapidjson::SizeType k = 0; ok && anims && k < anims->Size(); ++k) {
            if (!(*anims)[k].IsObject()) {
                ok = false;
                break;
            }
            std::string animation = text((*anims)[k], "name", ok);
            // An animation without a name is skipped, while a name that is not a string refuses
            // the whole file.
            if (!animation.empty()) arm.animations.push_back(animation);
        }
        if (arm.name.empty()) ok = false;
        data.armatures.push_back(std::move(arm));
    }
    if (!ok) {
        EERROR(kLog, "%s: not skeleton data (\"armature\": a list of named armatures with named animations)", file.c_str());
        return false;
    }
    putNamed(data_, std::move(data));
    // A file loaded twice is listed twice, even though its data replaces the earlier entry.
    loaded_.push_back(file);
    return true;
}

bool SkeletonFactory::loadTextureAtlas(const std::string& file, const std::string& name, float scale) {
    rapidjson::Document doc;
    if (!readObject(file, doc)) return false;
    bool ok = true;
    Atlas atlas;
    // The file's own "name" is read only when the caller gives none, so a wrong type there does no
    // harm otherwise.
    atlas.name = name.empty() ? text(doc, "name", ok) : name;
    atlas.image = text(doc, "imagePath", ok);
    atlas.size = {number(doc, "width", ok) * scale, number(doc, "height", ok) * scale};
    if (!ok || atlas.image.empty()) {
        EERROR(kLog, "%s: not a texture atlas (\"imagePath\" and optional \"width\" and \"height\")", file.c_str());
        return false;
    }
    putNamed(atlases_, std::move(atlas));
    loaded_.push_back(file);
    return true;
}

bool SkeletonFactory::hasTextureAtlas(const std::string& name) const {
    return std::any_of(atlases_.begin(), atlases_.end(), [&](const Atlas& a) { return a.name == name; });
}

// The first match in list order wins. With an empty `data` all loaded sets are searched, so an
// armature name found in two of them gives the one from the earlier entry.
ArmatureDisplay* SkeletonFactory::buildArmatureDisplay(const std::string& armature, const std::string& data,
                                                       const std::string&, const std::string&) {
    for (const Data& d : data_) {
        if (!data.empty() && d.name != data) continue;
        for (const Armature& a : d.armatures)
            if (a.name == armature) return ArmatureDisplay::create(a.name, a.size, a.animations);
    }
    EWARN(kLog, "no armature %s loaded", armature.c_str());
    return nullptr;
}

}  // namespace engine
