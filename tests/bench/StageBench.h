// The stage world of the benchmarks now lives in the one header of the benchmarks' worlds; this
// name stays only until the play benchmark includes that header itself.
#pragma once

#include "bench/BenchGame.h"
