#pragma once
// How the process hands freed memory back to the system. Pictures come and go in large blocks
// (a screen-sized background, sprite sheets, their textures); left to the allocator's own
// rules, their freed space stays with the process after the screen that used it is gone. What
// the renderers derive from pictures is dropped here too, when a screen ends.
#include <cstddef>
#include <cstdint>

namespace kit {

class Memory {
public:
    Memory() = delete;

    // What the renderers keep derived from pictures to draw them: `textures`, the pictures with
    // a texture or a map of their opaque pixels (`texturePixels`, the textures' own; the maps'
    // bytes), and recoloured copies of the parts drawn with colour offsets, with how often a
    // copy was found or had to be made.
    struct DerivedGraphics {
        std::size_t textures = 0;
        std::size_t texturePixels = 0;
        std::size_t opaqueMapBytes = 0;
        std::size_t recoloured = 0;
        std::size_t recolouredPixels = 0;
        uint64_t recolouredFound = 0, recolouredMade = 0;
    };

    // Fixes the size from which blocks get pages of their own (returned to the system when
    // freed). The allocator otherwise raises that size to the largest block freed so far, so
    // after the first screen-sized picture is freed every picture lands in the shared heap.
    // Runs once at start-up by itself; calling it again changes nothing.
    static void tuneAllocator();
    // Returns the free pages of the heap to the system: after a whole screen's pictures were
    // freed, and now and then; not every frame (it walks the heap: 1 to 3 ms in a match).
    static void releaseFreed();
    // Sums over the renderers alive.
    static DerivedGraphics derivedGraphics();
    // Drops everything the renderers derived, for a screen whose pictures were just let go:
    // copies of pictures that live on (in the asset cache) would otherwise stay with what they
    // were drawn for. What is drawn next is derived again.
    static void dropDerivedGraphics();
};

}  // namespace kit
