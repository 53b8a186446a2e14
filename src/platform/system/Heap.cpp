/*
 * Fixes glibc's mapping threshold, which also turns off its automatic adjustment.
 */
#include "platform/system/Heap.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepHeapLean() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kHeapMappedBytes);
#endif
}

}  // namespace engine
