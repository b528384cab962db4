// Heap allocations of the benchmark process, counted where they are made: malloc, calloc, realloc
// and the aligned forms are replaced for the whole process (the libraries' own allocations, such as
// pixman's, included; operator new allocates through malloc).
#pragma once

namespace benchsupport {

// Allocations made since the process started.
long mallocCount();

}  // namespace benchsupport
