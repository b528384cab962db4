/*
 * Filters the call list of the audio singleton and the engine's log lines on each query, keeping
 * no state here, so the counts cover whatever those two still hold. The picture writer builds an
 * image in memory and saves it under the writable path.
 */
#include "support/Probes.h"

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace testsupport {

namespace {
// A call with id 0 was asked for but did not play, so only `playedOnly` leaves it out.
int countEffects(const std::string& file, bool playedOnly) {
    int n = 0;
    for (const auto& c : engine::Audio::getInstance()->calls())
        n += c.op == "playEffect" && c.file == file && (!playedOnly || c.id != 0);
    return n;
}
}  // namespace

int effectCalls(const std::string& file) { return countEffects(file, false); }

int effectsPlayed(const std::string& file) { return countEffects(file, true); }

std::vector<std::string> effectCallFiles() {
    std::vector<std::string> out;
    for (const auto& c : engine::Audio::getInstance()->calls())
        if (c.op == "playEffect") out.emplace_back(c.file);
    return out;
}

void expectNothingLogged() {
    for (const engine::LogLine& l : engine::logLines())
        if (l.level == engine::LogLevel::Warn || l.level == engine::LogLevel::Error)
            ADD_FAILURE() << "logged [" << l.tag << "] " << l.text;
}

int logLinesWith(const std::string& part) {
    int n = 0;
    // A line adds one however often it holds `part`.
    for (const engine::LogLine& l : engine::logLines()) n += l.text.find(part) != std::string::npos;
    return n;
}

std::string writePicture(const std::string& name, int w, int h, const std::vector<engine::Color4B>& px) {
    engine::Image img;
    img.initWithRawData(nullptr, w, h);
    // With w = 3, i = 4 lands on x 1, y 1. `px` must not be empty, as its size is the divisor.
    for (int i = 0; i < w * h; ++i) img.setPixel(i % w, i / w, px[static_cast<std::size_t>(i) % px.size()]);
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    EXPECT_TRUE(img.saveToFile(path));
    return path;
}

}  // namespace testsupport
