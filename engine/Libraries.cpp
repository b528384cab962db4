/*
 * Resolves the functions of SDL2, its font and mixer add-ons and libcurl at run time. Each
 * accessor gives loadOnce a lambda that turns the header's function list into name and slot pairs,
 * which bind looks up one by one. The outcome is kept, so later calls cost no lookup.
 */
#include "engine/Libraries.h"

#include <dlfcn.h>

#include <cstring>
#include <initializer_list>

#include "engine/Log.h"

namespace engine::libs {

namespace {

struct Entry {
    const char* name;
    void* slot;  // a function pointer of the table
};

// Opens `file` and fills every slot; false (logged) when the library or a function is missing.
bool bind(const char* file, std::initializer_list<Entry> entries) {
    // The handle stays open because the stored pointers are valid only while the library is
    // loaded.
    void* handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        EERROR("libs", "cannot load %s: %s", file, dlerror());
        return false;
    }
    for (const Entry& e : entries) {
        void* fn = dlsym(handle, e.name);
        if (!fn) {
            EERROR("libs", "%s has no %s", file, e.name);
            return false;
        }
        // Copying the bytes avoids a cast between object and function pointers.
        std::memcpy(e.slot, &fn, sizeof fn);
    }
    return true;
}

#define SLIME_LIBRARY_ENTRY(name) Entry{#name, &table.name},

template <typename Table, typename Fill>
const Table* loadOnce(Fill fill) {
    // Each Table type has its own pair of statics, initialised once even when threads race; a
    // failed load is not retried.
    static Table table;
    static const bool ok = fill(table);
    return ok ? &table : nullptr;
}

}  // namespace

const Sdl* sdl() {
    return loadOnce<Sdl>([](Sdl& table) { return bind("libSDL2-2.0.so.0", {SLIME_SDL_FUNCTIONS(SLIME_LIBRARY_ENTRY)}); });
}

const Ttf* ttf() {
    return loadOnce<Ttf>([](Ttf& table) {
        // Without SDL the add-on is not even opened.
        return sdl() && bind("libSDL2_ttf-2.0.so.0", {SLIME_TTF_FUNCTIONS(SLIME_LIBRARY_ENTRY)});
    });
}

const Mixer* mixer() {
    return loadOnce<Mixer>([](Mixer& table) {
        return sdl() && bind("libSDL2_mixer-2.0.so.0", {SLIME_MIXER_FUNCTIONS(SLIME_LIBRARY_ENTRY)});
    });
}

const Curl* curl() {
    return loadOnce<Curl>([](Curl& table) { return bind("libcurl.so.4", {SLIME_CURL_FUNCTIONS(SLIME_LIBRARY_ENTRY)}); });
}

}  // namespace engine::libs
