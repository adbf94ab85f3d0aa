#pragma once
// How the process hands freed memory back to the system. Pictures come and go in large blocks
// (a screen-sized background, sprite sheets, their textures); left to the allocator's own
// rules, their freed space stays with the process after the screen that used it is gone.
namespace kit {

class Memory {
public:
    Memory() = delete;

    // Fixes the size from which blocks get pages of their own (returned to the system when
    // freed). The allocator otherwise raises that size to the largest block freed so far, so
    // after the first screen-sized picture is freed every picture lands in the shared heap.
    // Runs once at start-up by itself; calling it again changes nothing.
    static void tuneAllocator();
    // Returns the free pages of the heap to the system: after a whole screen's pictures were
    // freed, and now and then; not every frame (it walks the heap: 1 to 3 ms in a match).
    static void releaseFreed();
};

}  // namespace kit
