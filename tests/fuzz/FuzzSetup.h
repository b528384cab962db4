// Set-up the fuzz targets share, run once per process.
#pragma once

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fuzz {

// No log on standard error, and an asset root that does not exist (nothing read from disk).
inline bool quietWithoutAssets() {
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance()->setAssetRoot("/nonexistent-fuzz-assets");
    return true;
}

}  // namespace fuzz
