// Batching of tile records per camera, the spare list of batches and the hand-over to the kit.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "kit/Tilesheet.h"

using nyx::NyxCamera;
using nyx::system::layer::DrawStackItem;
using nyx::system::layer::TileSheetExt;

namespace nyxtest {
namespace {

using namespace drawing;

class DrawStackTest : public CameraFixture {};

// A fresh batch has no picture, no records, default modes and no link to a next batch.
TEST_F(DrawStackTest, NewBatchHasItsDefaults) {
    DrawStackItem item;
    EXPECT_FALSE(item.antialiasing);
    EXPECT_FALSE(item.initialized);
    EXPECT_EQ(item.blending, 0);
    EXPECT_FALSE(item.colored);
    EXPECT_EQ(item.next, nullptr);
    EXPECT_EQ(item.position, 0);
    EXPECT_TRUE(item.drawData.empty());
    EXPECT_EQ(item.graphics, nullptr);
}

TEST_F(DrawStackTest, ResetKeepsModesLinkAndRecords) {
    DrawStackItem item;
    item.graphics = picture();
    item.antialiasing = true;
    item.initialized = true;
    item.colored = true;
    item.blending = kit::Tilesheet::TILE_BLEND_ADD;
    item.next = std::make_shared<DrawStackItem>();
    // An 8-value plain record: x, y, tile index, the four matrix entries a, b, c, d, then alpha.
    record(item, {1, 2, 3, 4, 5, 6, 7, 8});
    // Reset clears the picture, smoothing, initialized and position, but keeps colored, blending,
    // the link and the record values. Writing then restarts at position 0 over the kept array.
    item.reset();
    EXPECT_EQ(item.graphics, nullptr);
    EXPECT_FALSE(item.antialiasing);
    EXPECT_FALSE(item.initialized);
    EXPECT_EQ(item.position, 0);
    EXPECT_TRUE(item.colored);
    EXPECT_EQ(item.blending, kit::Tilesheet::TILE_BLEND_ADD);
    EXPECT_NE(item.next, nullptr);
    EXPECT_EQ(item.drawData, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Dispose, unlike reset, also drops the link and empties the record array.
    item.dispose();
    EXPECT_EQ(item.graphics, nullptr);
    EXPECT_EQ(item.next, nullptr);
    EXPECT_TRUE(item.drawData.empty());
}

TEST_F(DrawStackTest, PicturesABAMakeThreeBatchesDrawnInOrder) {
    NyxCamera camera;
    auto a = picture(0xFFFF0000u);
    auto b = picture(0xFF0000FFu);
    // A new record is compared only with the current batch. Going back to picture a after b
    // therefore opens a third batch instead of adding to the first.
    plain(camera, a, 1);
    plain(camera, b, 2);
    plain(camera, a, 3);
    const auto items = stack(camera);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->graphics, a);
    EXPECT_EQ(items[1]->graphics, b);
    EXPECT_EQ(items[2]->graphics, a);
    EXPECT_EQ(camera._currentStackItem, items[2]);

    camera.render();
    const auto calls = tileCalls(camera);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]->bitmap, a->bitmap);
    EXPECT_EQ(calls[1]->bitmap, b->bitmap);
    EXPECT_EQ(calls[2]->bitmap, a->bitmap);
    // The first value of each call's data is the x of its first record, here 1, 2 and 3, so the
    // calls keep the order of recording.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[static_cast<std::size_t>(i)]->data[0], i + 1);
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 3);
}

TEST_F(DrawStackTest, MatchingRecordsShareOneBatchAndOneCall) {
    NyxCamera camera;
    auto a = picture();
    plain(camera, a, 1);
    plain(camera, a, 2);
    ASSERT_EQ(stack(camera).size(), 1u);
    // Two plain records of 8 values each put the write position at 16.
    EXPECT_EQ(camera._headOfDrawStack->position, 16);
    camera.render();
    ASSERT_EQ(tileCalls(camera).size(), 1u);
    // The whole batch goes out as one call carrying both records' 16 values.
    EXPECT_EQ(tileCalls(camera)[0]->data.size(), 16u);
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 1);
}

// Each argument alone starts a new batch; equal keys of different entries do too.
struct SplitCase {
    const char* name;
    bool colored;
    int32_t blend;
    bool smooth;
    bool otherPicture;
};

class BatchSplitTest : public DrawStackTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(BatchSplitTest, DifferentArgumentStartsNewBatch) {
    const SplitCase& c = GetParam();
    NyxCamera camera;
    auto a = picture();
    auto twin = picture();  // same key "picture", another entry
    auto first = camera.getDrawStackItem(a, false, 0, false);
    // The first batch takes (a, plain, no blend, unsmoothed). The second call changes exactly one
    // of those, so it must link a new batch after the first and make it current, set up with the
    // new arguments.
    auto second = camera.getDrawStackItem(c.otherPicture ? twin : a, c.colored, c.blend, c.smooth);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->next.get(), second);
    EXPECT_EQ(camera._currentStackItem, second);
    EXPECT_TRUE(second->initialized);
    EXPECT_EQ(second->colored, c.colored);
    EXPECT_EQ(second->blending, c.blend);
    EXPECT_EQ(second->antialiasing, c.smooth);
}

INSTANTIATE_TEST_SUITE_P(Arguments, BatchSplitTest,
                         ::testing::Values(SplitCase{"colored", true, 0, false, false},
                                           SplitCase{"blend", false, kit::Tilesheet::TILE_BLEND_SCREEN, false, false},
                                           SplitCase{"smoothing", false, 0, true, false},
                                           SplitCase{"picture", false, 0, false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct FlagsCase {
    bool colored;
    int32_t blend;
    // The flags that the single tile call is expected to carry.
    int expected;
};

class RenderFlagsTest : public DrawStackTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(RenderFlagsTest, FlagsAreTransformAlphaBlendAndTint) {
    const FlagsCase& c = GetParam();
    NyxCamera camera;
    auto a = picture();
    if (c.colored) {
        tinted(camera, a, 0, 0, c.blend);
    } else {
        plain(camera, a, 0, 0, c.blend);
    }
    camera.render();
    const auto calls = tileCalls(camera);
    ASSERT_EQ(calls.size(), 1u);
    // Plain batches carry 0x18 and tinted ones 0x1C, so tint adds 0x4. The blend value is ORed on
    // top, e.g. 0x10000 | 0x1C = 0x1001C.
    EXPECT_EQ(calls[0]->flags, c.expected);
    // A tinted record holds 11 values (red, green and blue added), a plain one 8.
    EXPECT_EQ(calls[0]->data.size(), c.colored ? 11u : 8u);
}

INSTANTIATE_TEST_SUITE_P(Batches, RenderFlagsTest,
                         ::testing::Values(FlagsCase{false, 0, 24}, FlagsCase{true, 0, 28},
                                           FlagsCase{false, 0x20000, 0x20018}, FlagsCase{true, 0x10000, 0x1001C},
                                           FlagsCase{false, 0x40000, 0x40018}));

TEST_F(DrawStackTest, TintedRecordBetweenPlainOnesMakesThreeBatches) {
    NyxCamera camera;
    auto a = picture();
    plain(camera, a);
    // A change in tint alone splits the batches, even though the picture is the same all along.
    tinted(camera, a);
    plain(camera, a);
    camera.render();
    const auto calls = tileCalls(camera);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]->flags, 24);
    EXPECT_EQ(calls[1]->flags, 28);
    EXPECT_EQ(calls[2]->flags, 24);
}

// The call is smoothed when either the camera or the batch asks for it: the unsmoothed batch
// follows the camera, while the smoothed one is always smoothed.
TEST_F(DrawStackTest, SmoothingIsTheCamerasOrTheBatchs) {
    for (bool cameraSmooth : {false, true}) {
        NyxCamera camera;
        camera.set_antialiasing(cameraSmooth);
        auto a = picture();
        plain(camera, a, 0, 0, 0, false);
        plain(camera, a, 0, 0, 0, true);
        camera.render();
        const auto calls = tileCalls(camera);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0]->smooth, cameraSmooth);
        EXPECT_TRUE(calls[1]->smooth);
    }
}

TEST_F(DrawStackTest, FrameWithoutRecordsMakesNoCall) {
    NyxCamera camera;
    camera.render();
    // A batch that was handed out but got no records has position 0 and produces no call, just
    // like a frame with no batches.
    camera.getDrawStackItem(picture(), false, 0);  // handed out, nothing written
    camera.render();
    EXPECT_TRUE(tileCalls(camera).empty());
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 0);
}

TEST_F(DrawStackTest, BatchOfNullOrDestroyedPictureIsSkipped) {
    NyxCamera camera;
    auto gone = picture(0xFF00FF00u);
    auto live = picture(0xFF0000FFu);
    plain(camera, nullptr, 1);
    plain(camera, gone, 2);
    plain(camera, live, 3);
    // The picture is destroyed after its record was made, so the check happens at render. The
    // null-picture batch is skipped as well, and the draw-call counter counts only the call
    // actually made.
    gone->destroy();
    camera.render();
    const auto calls = tileCalls(camera);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->bitmap, live->bitmap);
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 1);
}

TEST_F(DrawStackTest, BatchOfDestroyedTileSheetIsSkipped) {
    NyxCamera camera;
    auto a = picture();
    plain(camera, a);
    // A picture whose tile sheet is destroyed is also skipped at render, though the picture itself
    // still exists.
    a->get_tilesheet()->destroy();
    camera.render();
    EXPECT_TRUE(tileCalls(camera).empty());
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 0);
}

TEST_F(DrawStackTest, ShorterFrameHandsOnlyItsOwnRecords) {
    for (bool colored : {false, true}) {
        NyxCamera camera;
        auto a = picture();
        auto record = [&] { colored ? tinted(camera, a) : plain(camera, a); };
        // The first frame fills the head batch with 5 records: 40 values, or 55 tinted.
        for (int i = 0; i < 5; ++i) record();
        camera.render();
        camera.clearDrawStack();
        // The canvas graphics are cleared between the frames, so only the second render's call is
        // expected afterwards.
        camera.canvas->get_graphics().clear();
        for (int i = 0; i < 2; ++i) record();
        // After the 2-record frame, both the batch and the call hold only 2 x 8 = 16 (or 2 x 11 =
        // 22) values, none left over from the longer frame.
        EXPECT_EQ(camera._headOfDrawStack->drawData.size(), colored ? 22u : 16u);
        camera.render();
        const auto calls = tileCalls(camera);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]->data.size(), colored ? 22u : 16u);
    }
}

TEST_F(DrawStackTest, FirstBatchAfterClearIsTheHeadWhateverItsArguments) {
    NyxCamera camera;
    auto head = camera._headOfDrawStack;
    plain(camera, picture());
    plain(camera, picture());
    // Clearing releases every batch but the head and makes the head current again, empty and
    // unlinked.
    camera.clearDrawStack();
    EXPECT_EQ(camera._currentStackItem, head.get());
    EXPECT_EQ(head->next, nullptr);
    EXPECT_EQ(head->position, 0);
    auto b = picture();
    // Arguments that differ from the head's earlier ones do not open a new batch. The first
    // request after a clear takes the head as it is and sets it up.
    auto item = camera.getDrawStackItem(b, true, kit::Tilesheet::TILE_BLEND_MULTIPLY, true);
    EXPECT_EQ(item, head.get());
    EXPECT_EQ(item->graphics, b);
    EXPECT_TRUE(item->colored);
    EXPECT_EQ(item->blending, kit::Tilesheet::TILE_BLEND_MULTIPLY);
    EXPECT_TRUE(item->antialiasing);
    EXPECT_TRUE(item->initialized);
}

TEST_F(DrawStackTest, ReleasedBatchesAreReusedLastReleasedFirst) {
    NyxCamera one;
    NyxCamera two;
    plain(one, picture());
    plain(one, picture());
    plain(one, picture());
    // items[0] is the camera's head and stays with it. Only items[1] and items[2] are released to
    // the shared spare list, and each is pushed on top, so the last released is taken first.
    const auto items = stack(one);
    ASSERT_EQ(items.size(), 3u);
    one.clearDrawStack();
    // The spare list is the two released batches, the later one on top.
    ASSERT_EQ(NyxCamera::_storageHead.get(), items[2]);
    EXPECT_EQ(NyxCamera::_storageHead->next.get(), items[1]);
    EXPECT_EQ(items[2]->graphics, nullptr);

    plain(two, picture());
    plain(two, picture());
    plain(two, picture());
    const auto taken = stack(two);
    ASSERT_EQ(taken.size(), 3u);
    // Camera two uses its own head first, then takes items[2] from the top of the spare list and
    // items[1] after it. The last batch taken ends the stack and leaves the spare list empty.
    EXPECT_EQ(taken[1], items[2]);
    EXPECT_EQ(taken[2], items[1]);
    EXPECT_EQ(taken[2]->next, nullptr);
    EXPECT_EQ(NyxCamera::_storageHead, nullptr);
}

TEST_F(DrawStackTest, SteadyFramesReuseTheSameBatchesAndStorage) {
    NyxCamera camera;
    auto a = picture();
    auto b = picture();
    auto frame = [&] {
        camera.clearDrawStack();
        // Ten alternating records, b first, make ten batches per frame, nine of them taken from
        // the spare list.
        for (int i = 0; i < 10; ++i) plain(camera, i % 2 ? a : b, i);
    };
    frame();
    std::vector<DrawStackItem*> items = stack(camera);
    std::vector<const double*> storage;
    for (auto* item : items) storage.push_back(item->drawData.data());
    frame();
    const auto again = stack(camera);
    ASSERT_EQ(again.size(), items.size());
    // The spare list hands the same batches back, in a different order; each keeps its array.
    for (auto* item : again) {
        EXPECT_NE(std::find(items.begin(), items.end(), item), items.end());
        const auto at = std::find(items.begin(), items.end(), item) - items.begin();
        EXPECT_EQ(item->drawData.data(), storage[static_cast<std::size_t>(at)]);
    }
}

TEST_F(DrawStackTest, DestroyReturnsBatchesAndMayRunTwice) {
    auto camera = std::make_shared<NyxCamera>();
    plain(*camera, picture());
    plain(*camera, picture());
    auto second = stack(*camera)[1];
    // Destroy releases the non-head batch to the spare list; the head is not added there, and the
    // camera then hands out no batches at all.
    camera->destroy();
    EXPECT_EQ(NyxCamera::_storageHead.get(), second);
    EXPECT_EQ(camera->_headOfDrawStack, nullptr);
    EXPECT_EQ(camera->_currentStackItem, nullptr);
    EXPECT_EQ(camera->getDrawStackItem(picture(), false, 0), nullptr);
    EXPECT_EQ(camera->canvas, nullptr);
    EXPECT_EQ(camera->flashSprite, nullptr);
    EXPECT_FALSE(camera->exists);
    // A second destroy adds nothing to the spare list, which still holds only `second`.
    camera->destroy();
    EXPECT_EQ(NyxCamera::_storageHead.get(), second);
    EXPECT_EQ(NyxCamera::_storageHead->next, nullptr);
}

}  // namespace
}  // namespace nyxtest
