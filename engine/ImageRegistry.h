// Sizes of the game's images that are not on disk.
//
// The registry (JSON: "images.json" in the asset root, then each "images/*.json" in name order;
// format in assets/README.md) gives
// each image a size and a placeholder colour, by exact name or by pattern. In a pattern,
// "{x}" (any word between braces) matches a non-empty run of letters, digits and '_';
// every other character matches itself, and the whole name must match. Exact names win,
// then the first matching pattern in file order. A name is also tried with each search path
// put in front ("hui.png" -> "common/hui.png") and taken off ("common/hui.png" -> "hui.png").
// A name found nowhere logs one warning (once per name) and gets the default size.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

struct ImageInfo {
    Size size;
    Color4B color{255, 0, 255, 255};
    bool known = false;  // false: the default entry
};

class ImageRegistry {
public:
    static ImageRegistry* getInstance();

    // Replaces the entries with those of a registry file (asset name) or JSON text.
    // False (logged) when missing or malformed; the registry is then left empty.
    bool loadFile(const std::string& name);
    bool loadFromString(const std::string& json, const std::string& what = "memory");
    // Adds the entries of a further registry file after those loaded so far (a name listed twice
    // keeps its first entry; a fragment's "default" is ignored). False (logged) when missing or
    // malformed; the entries loaded before stay.
    bool appendFile(const std::string& name);
    // "images.json" followed by every fragment "images/*.json" in name order.
    bool loadShipped();
    // Loads the shipped registry on first lookup unless something was loaded before.
    ImageInfo lookup(const std::string& name);
    // Lookup without the warning for unknown names.
    ImageInfo find(const std::string& name) const;
    void clear();

    // Whether a pattern matches a name (exposed for tests).
    static bool matchPattern(const std::string& pattern, const std::string& name);

    Size getDefaultSize() const { return defaultInfo_.size; }

private:
    ImageRegistry();
    bool findOne(const std::string& name, ImageInfo& out) const;
    bool parse(const std::string& json, const std::string& what, bool append);

    struct Entry {
        std::string key;
        ImageInfo info;
    };
    std::vector<Entry> exact_;
    std::vector<Entry> patterns_;
    ImageInfo defaultInfo_;
    bool loaded_ = false;
    std::set<std::string> warned_;
};

}  // namespace engine
