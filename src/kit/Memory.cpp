#include "kit/Memory.h"

#include <malloc.h>

#include "kit/backend/Platform.h"

namespace kit {

namespace {

// Blocks from this size on are mapped on their own: a 512 x 64 picture and up. Smaller ones
// (tiles, glyphs, recoloured frames) stay in the heap, where they are cheap to make every frame.
constexpr int OWN_PAGES_FROM = 128 * 1024;

}  // namespace

void Memory::tuneAllocator() {
    static const bool done = [] {
#ifdef M_MMAP_THRESHOLD
        mallopt(M_MMAP_THRESHOLD, OWN_PAGES_FROM);
#endif
        return true;
    }();
    (void)done;
}

void Memory::releaseFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

Memory::DerivedGraphics Memory::derivedGraphics() { return backend::derivedGraphics(); }

void Memory::dropDerivedGraphics() { backend::dropDerivedGraphics(); }

namespace {
// Before main: the first pictures are decoded during start-up.
const bool tunedAtStart = (Memory::tuneAllocator(), true);
}  // namespace

}  // namespace kit
