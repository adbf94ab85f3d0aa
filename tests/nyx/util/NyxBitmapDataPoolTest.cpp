/*
 * Exercises NyxBitmapDataPool, a static pool of bitmaps kept in a list linked both ways from _head
 * (newest) to _tail (oldest), with a length count and a maxLength cap. put adds at the head and
 * disposes from the tail once the cap is reached. get takes the newest pooled bitmap that fits the
 * request and unlinks it, or builds a new one when none fits. The pool is static, so each test
 * clears it and restores the cap of 8 before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "nyx/util/NyxBitmapDataPool.h"

namespace {

using nyx::util::NyxBitmapDataPool;

class NyxBitmapDataPoolTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        NyxBitmapDataPool::clear();
        // 8 is the cap the tests count on: nine puts keep eight.
        NyxBitmapDataPool::set_maxLength(8);
    }
    static std::shared_ptr<kit::BitmapData> make(int w, int h, bool transparent = true) {
        return std::make_shared<kit::BitmapData>(w, h, transparent, 0xFF102030);
    }
    // The pool from newest to oldest, checking the links both ways.
    static std::vector<kit::BitmapData*> contents() {
        std::vector<kit::BitmapData*> out;
        // Links run strong forward and weak backward (prev is locked). The walk checks each
        // back-link, then that _tail is the last node and that length equals the node count.
        std::shared_ptr<NyxBitmapDataPool::Node> prev;
        for (auto n = NyxBitmapDataPool::_head; n; n = n->next) {
            EXPECT_EQ(n->prev.lock(), prev);
            out.push_back(n->bmd.get());
            prev = n;
        }
        EXPECT_EQ(NyxBitmapDataPool::_tail, prev);
        EXPECT_EQ(static_cast<int>(out.size()), NyxBitmapDataPool::length);
        return out;
    }
};

TEST_F(NyxBitmapDataPoolTest, EmptyPoolMakesANewWhiteBitmap) {
    // With an empty pool, get builds a new bitmap that is transparent and filled white by default;
    // a given fill colour is used instead.
    auto b = NyxBitmapDataPool::get(10, 10);
    EXPECT_EQ(b->get_width(), 10);
    EXPECT_EQ(b->get_height(), 10);
    EXPECT_TRUE(b->get_transparent());
    EXPECT_EQ(b->getPixel32(9, 9), 0xFFFFFFFFu);
    EXPECT_EQ(NyxBitmapDataPool::get(2, 2, false, 0xFF00FF00u)->getPixel32(1, 1), 0xFF00FF00u);
}

TEST_F(NyxBitmapDataPoolTest, MatchingBySizeTransparencyAndExactness) {
    auto big = make(32, 32);
    NyxBitmapDataPool::put(big);
    // A pooled 32 x 32 bitmap is refused when transparency differs, when an exact size is asked
    // for, or when the request is wider than 32. Each refusal returns a new bitmap and leaves the
    // pooled one in place (length 1).
    EXPECT_NE(NyxBitmapDataPool::get(16, 16, false), big) << "transparency must match";
    EXPECT_NE(NyxBitmapDataPool::get(16, 16, true, std::nullopt, true), big) << "not exactly 16 x 16";
    EXPECT_NE(NyxBitmapDataPool::get(33, 8), big);
    EXPECT_EQ(NyxBitmapDataPool::length, 1);
    EXPECT_EQ(NyxBitmapDataPool::get(16, 16), big);
    EXPECT_EQ(NyxBitmapDataPool::length, 0);
    EXPECT_TRUE(contents().empty());
    EXPECT_EQ(big->getPixel32(0, 0), 0xFF102030u) << "no fill colour keeps the pixels";
}

TEST_F(NyxBitmapDataPoolTest, FillColourClearsOnlyTheAskedArea) {
    auto big = make(32, 32);
    NyxBitmapDataPool::put(big);
    // Fill colour 0 clears only the requested 16 x 16 corner: (15, 15) is cleared, while (16, 15)
    // and (15, 16) keep the old pixel.
    auto got = NyxBitmapDataPool::get(16, 16, true, 0u);
    ASSERT_EQ(got, big);
    EXPECT_EQ(got->getPixel32(15, 15), 0u);
    EXPECT_EQ(got->getPixel32(16, 15), 0xFF102030u);
    EXPECT_EQ(got->getPixel32(15, 16), 0xFF102030u);
}

TEST_F(NyxBitmapDataPoolTest, NewestMatchWinsAndTheListStaysLinked) {
    auto a = make(8, 8), b = make(8, 8), c = make(8, 8);
    NyxBitmapDataPool::put(a);
    NyxBitmapDataPool::put(b);
    NyxBitmapDataPool::put(c);
    EXPECT_EQ(contents(), (std::vector<kit::BitmapData*>{c.get(), b.get(), a.get()}));
    // The search starts at the head, so c, the newest 8 x 8, comes back first.
    EXPECT_EQ(NyxBitmapDataPool::get(8, 8), c);
    EXPECT_EQ(contents(), (std::vector<kit::BitmapData*>{b.get(), a.get()}));
    auto d = make(4, 4, false);
    NyxBitmapDataPool::put(d);
    // Taking from the middle and from the tail.
    EXPECT_EQ(NyxBitmapDataPool::get(8, 8), b);
    EXPECT_EQ(contents(), (std::vector<kit::BitmapData*>{d.get(), a.get()}));
    EXPECT_EQ(NyxBitmapDataPool::get(8, 8), a);
    EXPECT_EQ(contents(), (std::vector<kit::BitmapData*>{d.get()}));
}

TEST_F(NyxBitmapDataPoolTest, FullPoolDisposesTheOldest) {
    std::vector<std::shared_ptr<kit::BitmapData>> all;
    // Nine puts against a cap of 8: the ninth put disposes all[0], the oldest, and all[1] becomes
    // the tail.
    for (int i = 0; i < 9; ++i) {
        all.push_back(make(1 + i, 1));
        NyxBitmapDataPool::put(all.back());
    }
    EXPECT_EQ(NyxBitmapDataPool::length, 8);
    EXPECT_TRUE(all[0]->isDisposed());
    for (int i = 1; i < 9; ++i) EXPECT_FALSE(all[static_cast<size_t>(i)]->isDisposed()) << i;
    EXPECT_EQ(NyxBitmapDataPool::_tail->bmd, all[1]);
    EXPECT_EQ(contents().size(), 8u);
}

TEST_F(NyxBitmapDataPoolTest, LimitOfOneKeepsTheNewest) {
    // With one slot, putting b disposes a first, leaving a single node that is both head and tail.
    NyxBitmapDataPool::set_maxLength(1);
    auto a = make(2, 2), b = make(2, 2);
    NyxBitmapDataPool::put(a);
    NyxBitmapDataPool::put(b);
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(contents(), (std::vector<kit::BitmapData*>{b.get()}));
    EXPECT_EQ(NyxBitmapDataPool::_head, NyxBitmapDataPool::_tail);
}

TEST_F(NyxBitmapDataPoolTest, LoweringTheLimitDisposesTheOldest) {
    std::vector<std::shared_ptr<kit::BitmapData>> all;
    for (int i = 0; i < 5; ++i) {
        all.push_back(make(2, 2));
        NyxBitmapDataPool::put(all.back());
    }
    // Lowering the cap from five entries to 2 disposes the three oldest at once; the setter
    // returns the new cap.
    EXPECT_EQ(NyxBitmapDataPool::set_maxLength(2), 2);
    EXPECT_EQ(NyxBitmapDataPool::maxLength, 2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(all[static_cast<size_t>(i)]->isDisposed()) << i;
    EXPECT_EQ(contents(), (std::vector<kit::BitmapData*>{all[4].get(), all[3].get()}));
    EXPECT_EQ(NyxBitmapDataPool::_tail->bmd, all[3]);
    NyxBitmapDataPool::set_maxLength(8);
    EXPECT_EQ(NyxBitmapDataPool::length, 2) << "raising disposes nothing";
    // A limit below 1 counts as 1, so put always has room.
    NyxBitmapDataPool::set_maxLength(0);
    EXPECT_EQ(NyxBitmapDataPool::maxLength, 1);
    NyxBitmapDataPool::put(make(1, 1));
    EXPECT_EQ(NyxBitmapDataPool::length, 1);
}

TEST_F(NyxBitmapDataPoolTest, ClearDisposesEverything) {
    auto a = make(2, 2), b = make(3, 3);
    NyxBitmapDataPool::put(a);
    NyxBitmapDataPool::put(b);
    // A null put is ignored, so the length stays 2.
    NyxBitmapDataPool::put(nullptr);
    EXPECT_EQ(NyxBitmapDataPool::length, 2);
    NyxBitmapDataPool::clear();
    EXPECT_TRUE(a->isDisposed());
    EXPECT_TRUE(b->isDisposed());
    EXPECT_EQ(NyxBitmapDataPool::length, 0);
    EXPECT_EQ(NyxBitmapDataPool::_head, nullptr);
    EXPECT_EQ(NyxBitmapDataPool::_tail, nullptr);
}

}  // namespace
