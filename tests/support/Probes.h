// What tests read back from the engine's stand-in services: the sound effects asked for and
// played, the warnings and errors logged, and pictures written for the code under test to load.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace testsupport {

// How many times the effect `file` was asked for ("playEffect" calls the audio engine kept).
int effectCalls(const std::string& file);
// How many of those played (the audio engine gave them an effect id).
int effectsPlayed(const std::string& file);
// The files of every effect asked for, in order.
std::vector<std::string> effectCallFiles();

// Fails the test once for every warning or error logged since the log was last cleared.
void expectNothingLogged();
// How many lines logged since the log was last cleared hold `part`.
int logLinesWith(const std::string& part);

// A picture written into the writable folder; its absolute path is a valid asset name. Rows are
// given from the top, one colour per pixel, `w` per row, the colours repeating.
std::string writePicture(const std::string& name, int w, int h, const std::vector<engine::Color4B>& px);

}  // namespace testsupport
