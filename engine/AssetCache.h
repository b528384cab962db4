// Data parsed from asset files, kept by asset name so that a file is read and parsed once.
//
// Only names of the asset root are kept (not absolute names: files of the writable folder may
// change while the game runs). Everything is dropped when the asset root or the search paths
// change and when the engine is reset. What a failed read gives is not kept, so a missing or
// malformed file is reported every time it is asked for. Lookups take the name as it is
// given and make no copy of it. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace engine {

template <typename T>
class AssetCache {
public:
    // The one cache of T, dropped by Director::reset().
    static AssetCache& shared() {
        static AssetCache* cache = Director::resetting(new AssetCache(), [] { return AssetCache(); });
        return *cache;
    }

    // The kept value of `name`, or null.
    const T* find(std::string_view name) {
        dropIfStale();
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }

    // Keeps `value` for `name`; an absolute name is not kept.
    void put(std::string_view name, T value) {
        dropIfStale();
        if (name.empty() || name.front() == '/') return;
        entries_.insert_or_assign(std::string(name), std::move(value));
    }

private:
    void dropIfStale() {
        unsigned g = FileUtils::getInstance()->getGeneration();
        if (g == generation_) return;
        entries_.clear();
        generation_ = g;
    }

    std::map<std::string, T, std::less<>> entries_;
    unsigned generation_ = FileUtils::getInstance()->getGeneration();
};

}  // namespace engine
