// Limb animation: playback positions, selection and rewinding, cutting sheets into frames,
// and the manager drawing one picture of its sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationManager.h"
#include "animation/AnimationState.h"
#include "animation/SpriteSheetHandler.h"
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Render.h"
#include "kit/ScratchDir.h"
#include "kit/Sprite.h"
#include "nyx/util/NyxReflect.h"

using animation::AnimationManager;
using animation::AnimationState;
using animation::SpriteSheetHandler;

namespace {

std::vector<int> play(AnimationState& s, int calls) {
    std::vector<int> out;
    for (int i = 0; i < calls; ++i) out.push_back(s.getCurrentFrame());
    return out;
}

struct PlaybackCase {
    const char* name;
    std::vector<int32_t> frames;
    int rate;
    std::vector<int> want;
};

TEST(AnimationStateTest, PlaybackFromAFreshState) {
    const PlaybackCase cases[] = {
        // The first picture shows rate - 1 calls, every later one rate calls.
        {"rate 2", {7, 8}, 2, {7, 8, 8, 7, 7, 8}},
        {"rate 3", {4, 5, 6}, 3, {4, 4, 5, 5, 5, 6, 6, 6, 4}},
        // Rate 1 skips the first picture until the animation loops.
        {"rate 1", {1, 2, 3}, 1, {2, 3, 1, 2}},
        {"one picture", {9}, 15, {9, 9, 9}},
        {"no pictures", {}, 1, {0, 0}},
    };
    for (const auto& c : cases) {
        AnimationState s(c.frames, c.rate);
        EXPECT_EQ(play(s, static_cast<int>(c.want.size())), c.want) << c.name;
    }
}

TEST(AnimationStateTest, SetCurrentFrameRestartsTheCount) {
    AnimationState s({10, 11, 12}, 2);
    s.getCurrentFrame();
    s.setCurrentFrame(1);
    EXPECT_EQ(s.frameCounter, 0);
    EXPECT_EQ(play(s, 4), (std::vector<int>{11, 12, 12, 10}));
    // An index past the list answers 0 until the count wraps it.
    s.setCurrentFrame(5);
    EXPECT_EQ(s.getCurrentFrame(), 0);
    EXPECT_EQ(s.getCurrentFrame(), 10);
}

struct CutCase {
    const char* name;
    int sheetW, sheetH, frameW, frameH, col, row, count;
    double lastRow;
    std::vector<kit::Rectangle> want;
};

std::vector<kit::Rectangle> rowOf(int n, int firstCol, double y, double w, double h) {
    std::vector<kit::Rectangle> out;
    for (int i = 0; i < n; ++i) out.emplace_back((firstCol + i) * w, y, w, h);
    return out;
}

TEST(SpriteSheetHandlerTest, CutsFramesByRowAndCount) {
    const CutCase cases[] = {
        {"legs run", 1080, 544, 120, 69, 0, 6, 9, 0, rowOf(9, 0, 414, 120, 69)},
        {"legs idle", 1080, 544, 120, 69, 0, 2, 2, 0, rowOf(2, 0, 138, 120, 69)},
        // Rows below the stated sheet height are cut all the same.
        {"arms idle1", 1500, 462, 150, 66, 0, 10, 5, 0, rowOf(5, 0, 660, 150, 66)},
        {"arms attack2", 1500, 462, 150, 66, 0, 2, 10, 0, rowOf(10, 0, 132, 150, 66)},
        {"two of nine", 1080, 544, 120, 69, 0, 0, 2, 0, rowOf(2, 0, 0, 120, 69)},
        {"none", 1080, 544, 120, 69, 0, 0, 0, 0, {}},
        // Later rows from column 0, count frames per row, until a row at lastRow is complete.
        {"rows up to lastRow", 40, 40, 10, 10, 0, 0, 2, 2,
         {{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 10, 10, 10}, {10, 10, 10, 10}, {0, 20, 10, 10}, {10, 20, 10, 10}}},
        // A count beyond the row continues on the next row; the sheet's frame count bounds the cut.
        {"count past the row", 20, 20, 10, 10, 0, 0, 3, 0,
         {{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 10, 10, 10}, {10, 10, 10, 10}}},
        {"start column", 40, 10, 10, 10, 1, 0, 3, 0, {{10, 0, 10, 10}, {20, 0, 10, 10}}},
        {"zero frame height", 40, 10, 10, 0, 0, 0, 3, 0, {}},
    };
    for (const auto& c : cases) {
        const auto got = SpriteSheetHandler::getSpriteArray(c.sheetW, c.sheetH, c.frameW, c.frameH, c.col, c.row,
                                                            c.count, c.lastRow);
        ASSERT_EQ(got.size(), c.want.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(got[i].equals(c.want[i])) << c.name << " rectangle " << i;
        }
    }
}

TEST(SpriteSheetHandlerTest, SheetNotAWholeNumberOfFramesIsACastError) {
    for (int frameWidth : {7, 0}) {
        try {
            SpriteSheetHandler::getSpriteArray(1080, 544, frameWidth, 69, 0, 0, 9, 0);
            ADD_FAILURE() << "frame width " << frameWidth;
        } catch (const nyx::util::NyxError& e) {
            EXPECT_STREQ(e.what(), "Invalid Cast");
        }
    }
}

// A 6 x 4 sheet of 3 x 2 frames, each frame one colour, listed in a scratch manifest.
class AnimationManagerTest : public ::testing::Test {
protected:
    static constexpr uint32_t COLOURS[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

    void SetUp() override {
        kit::BitmapData sheet(6, 4, true, 0);
        for (int f = 0; f < 4; ++f)
            sheet.fillRect(kit::Rectangle((f % 2) * 3, (f / 2) * 2, 3, 2), COLOURS[f]);
        std::filesystem::create_directories(dir.path / "assets/images");
        ASSERT_TRUE(sheet.savePNG(dir.file("assets/images/sheet.png")));
        dir.write("manifest", "assets/images/sheet.png\nassets/images/missing.png\n");
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(kit::Assets::init(dir.file("manifest")));
        ::testing::internal::GetCapturedStderr();
        limb = std::make_shared<kit::Sprite>();
        manager = std::make_unique<AnimationManager>(graphicsOf(limb), "assets/images/sheet.png");
    }
    void TearDown() override {
        ::testing::internal::CaptureStderr();
        kit::Assets::init();
        ::testing::internal::GetCapturedStderr();
    }
    static std::shared_ptr<kit::Graphics> graphicsOf(const std::shared_ptr<kit::Sprite>& s) {
        return std::shared_ptr<kit::Graphics>(s, &s->get_graphics());
    }
    std::vector<kit::Rectangle> row(int r, int count) const {
        return SpriteSheetHandler::getSpriteArray(6, 4, 3, 2, 0, r, count, 0);
    }
    // The limb's drawing rendered into a frame-sized picture.
    std::shared_ptr<kit::BitmapData> rendered() const {
        auto out = std::make_shared<kit::BitmapData>(3, 2, true, 0);
        kit::renderToBitmap(*limb, *out);
        return out;
    }
    void expectFilled(const kit::BitmapData& b, uint32_t colour, const std::string& what) const {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(b.getPixel32(x, y), colour) << what << " at " << x << ", " << y;
    }

    ScratchDir dir;
    std::shared_ptr<kit::Sprite> limb;
    std::unique_ptr<AnimationManager> manager;
};

TEST_F(AnimationManagerTest, TileIdsCountOnAcrossAnimations) {
    manager->addAnimationState("top", row(0, 2), 1);
    manager->addAnimationState("bottom", row(1, 2), 1);
    EXPECT_EQ(manager->animationStates.at("top")->frames, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(manager->animationStates.at("bottom")->frames, (std::vector<int32_t>{2, 3}));
    // A second registration under a name replaces it; its tiles stay in the sheet.
    manager->addAnimationState("top", row(0, 1), 4);
    EXPECT_EQ(manager->animationStates.at("top")->frames, (std::vector<int32_t>{4}));
    EXPECT_EQ(manager->animationStates.at("top")->frameRate, 4);
    EXPECT_EQ(manager->addedTiles, 5);
    EXPECT_EQ(manager->tileSheet->get_numTiles(), 5);
}

TEST_F(AnimationManagerTest, DrawShowsTheCurrentPictureSmoothed) {
    manager->addAnimationState("top", row(0, 2), 2);
    manager->addAnimationState("bottom", row(1, 2), 1);
    manager->setAnimationState("top");
    manager->draw();  // first picture, first of its rate - 1 calls
    expectFilled(*rendered(), COLOURS[0], "top, step 1");
    manager->draw();
    expectFilled(*rendered(), COLOURS[1], "top, step 2");
    // One tile command, smoothed, replaces the drawing each time.
    ASSERT_EQ(limb->get_graphics().commands().size(), 1u);
    const auto& cmd = limb->get_graphics().commands()[0];
    EXPECT_EQ(cmd.op, kit::Graphics::Command::Op::TILES);
    EXPECT_TRUE(cmd.smooth);
    EXPECT_EQ(cmd.flags, 0);
    EXPECT_EQ(cmd.data, (std::vector<double>{0, 0, 1}));
    manager->setAnimationState("bottom");
    manager->draw();  // rate 1 skips the first picture
    expectFilled(*rendered(), COLOURS[3], "bottom");
}

TEST_F(AnimationManagerTest, SelectionKeepsOrRewinds) {
    manager->addAnimationState("a", row(0, 2), 3);
    manager->addAnimationState("b", row(1, 2), 3);
    manager->setAnimationState("a");
    manager->draw();
    manager->draw();
    const auto a = manager->currentState;
    EXPECT_EQ(a->frameCounter, 2);
    // The current name again leaves its position alone.
    manager->setAnimationState("a");
    EXPECT_EQ(a->frameCounter, 2);
    EXPECT_EQ(a->currentFrame, 0);
    // Leaving rewinds to index 1, not 0: A -> B -> A resumes at the second picture.
    manager->setAnimationState("b");
    EXPECT_EQ(a->currentFrame, 1);
    EXPECT_EQ(a->frameCounter, 0);
    manager->setAnimationState("a");
    EXPECT_EQ(manager->currentState, a);
    EXPECT_EQ(a->currentFrame, 1);
    // reset restarts the current one at its first picture.
    manager->draw();
    manager->reset("b");
    EXPECT_EQ(a->currentFrame, 0);
    EXPECT_EQ(a->frameCounter, 0);
}

TEST_F(AnimationManagerTest, NothingSelectedDrawsNothing) {
    manager->addAnimationState("a", row(0, 2), 1);
    manager->draw();
    manager->reset("a");
    manager->drawNoLoop(5);
    EXPECT_TRUE(limb->get_graphics().commands().empty());
    // An unknown name leaves no current animation (and rewinds the one left).
    manager->setAnimationState("a");
    const auto a = manager->currentState;
    manager->setAnimationState("nothing");
    EXPECT_EQ(manager->currentState, nullptr);
    EXPECT_EQ(a->currentFrame, 1);
    manager->draw();
    EXPECT_TRUE(limb->get_graphics().commands().empty());
}

TEST_F(AnimationManagerTest, DrawNoLoopAdvancesTwiceUpToTheLastFrame) {
    manager->addAnimationState("a", SpriteSheetHandler::getSpriteArray(6, 4, 3, 2, 0, 0, 2, 1), 1);
    ASSERT_EQ(manager->animationStates.at("a")->frames, (std::vector<int32_t>{0, 1, 2, 3}));
    manager->setAnimationState("a");
    manager->drawNoLoop(1);  // asks 1, draws 2
    expectFilled(*rendered(), COLOURS[2], "first call");
    EXPECT_EQ(manager->currentState->currentFrame, 2);
    limb->get_graphics().clear();
    manager->drawNoLoop(1);  // asks 3: past the last frame, nothing drawn
    EXPECT_TRUE(limb->get_graphics().commands().empty());
}

TEST_F(AnimationManagerTest, MissingPictureIsAnErrorNamingTheFile) {
    for (const char* path : {"assets/images/missing.png", "assets/images/unlisted.png"}) {
        ::testing::internal::CaptureStderr();
        try {
            AnimationManager m(graphicsOf(limb), path);
            ADD_FAILURE() << path;
        } catch (const nyx::util::NyxError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        ::testing::internal::GetCapturedStderr();
    }
}

TEST_F(AnimationManagerTest, FramesBeyondThePictureAreAnErrorNamingTheFile) {
    // Row 2 of 3 x 2 frames lies below the 4-pixel-tall picture.
    try {
        manager->addAnimationState("low", row(2, 2), 1);
        ADD_FAILURE();
    } catch (const nyx::util::NyxError& e) {
        EXPECT_NE(std::string(e.what()).find("assets/images/sheet.png"), std::string::npos) << e.what();
    }
    EXPECT_EQ(manager->addedTiles, 0);
    EXPECT_EQ(manager->tileSheet->get_numTiles(), 0);
    EXPECT_TRUE(manager->animationStates.empty());
}

}  // namespace
