#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>

#include "kit/BitmapData.h"
#include "kit/Memory.h"

namespace {

// A large picture gets pages of its own, returned when it is freed, also after a larger block
// was freed (which would otherwise raise the allocator's own threshold to that block's size).
TEST(MemoryTest, LargePictureHasPagesOfItsOwnAfterALargerBlockWasFreed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory and has its own allocator";
#endif
    kit::Memory::tuneAllocator();
    void* (*volatile allocate)(std::size_t) = std::malloc;
    void* block = allocate(24 << 20);
    ASSERT_NE(block, nullptr);
    static_cast<volatile char*>(block)[0] = 1;
    std::free(block);

    const std::size_t before = mallinfo2().hblkhd;
    auto picture = std::make_shared<kit::BitmapData>(1024, 1024, true, 0);
    EXPECT_GE(mallinfo2().hblkhd, before + (4u << 20));
    picture.reset();
    EXPECT_EQ(mallinfo2().hblkhd, before);
}

}  // namespace
