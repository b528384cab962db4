// Feeds arbitrary bytes to the property-list reader.
#include <cstddef>
#include <cstdint>

#include "engine/Log.h"
#include "engine/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A function-local static is initialised once per process, so logging to stderr is turned off
    // on the first input only.
    static bool once = [] {
        engine::setLogToStderr(false);
        return true;
    }();
    (void)once;
    engine::Value v = engine::plist::parse(reinterpret_cast<const char*>(data), size, "fuzz");
    (void)v.asString();
    // Log lines would otherwise pile up across inputs.
    engine::clearLogLines();
    return 0;
}
