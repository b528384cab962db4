// PNG files of transparent black built in memory, for decoder limits: the header declares one
// size, the image data holds `rawBytes` bytes of zero rows (a correct picture when that is
// height * (1 + width * 4)).
#pragma once

#include <cstddef>
#include <string>

namespace testsupport {

std::string zeroPng(int width, int height, std::size_t rawBytes);
std::string zeroPng(int width, int height);

}  // namespace testsupport
