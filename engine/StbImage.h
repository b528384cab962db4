// Bounds on the memory the image decoder may take while it decodes one picture.
//
// The decoder's every allocation goes through a limit that `AllocationLimit` sets for the
// current thread while it lives (an inner limit never raises an outer one): a request above it
// fails as if memory were short, so a picture whose data expands far beyond what its header
// declares stops decoding instead of taking the machine.
#pragma once

#include <cstddef>

namespace engine::stb {

class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    std::size_t previous_;
};

}  // namespace engine::stb
