/*
 * Builds levels with PlayState and checks the tile map and objects they produce. Each level test
 * goes through generate, which in this order puts a fresh blank tilemap in the shared Reg::_level,
 * gives the new state an empty teleporter group, seeds GameRandom and runs generateLevel. That
 * order matters: generation writes into Reg::_level, compareToTeleporters walks the group, and the
 * seed makes the layout repeatable. RecordingPlayState logs every cell handed to
 * compareToTeleporters. CyclingPlayState also takes over getTempX, so the drawn columns can be
 * made to cover the building.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "game/Lever.h"
#include "game/PlayState.h"
#include "game/Teleporter.h"
#include "game/TrapDoor.h"
#include "nyx/tile/NyxTilemap.h"

namespace {

using game::PlayState;
using game::Teleporter;
using game::ThingyType;

// Rows of the four floors that the holes are cut in; the blocks sit one row above each (6, 11, 16,
// 21).
constexpr int FLOOR_ROWS[] = {7, 12, 17, 22};

// A play state that records where blocks are drawn (floor blocks stand on rows 6, 11, 16 and
// 21; ceiling blocks hang on rows 2, 8, 13 and 18).
class RecordingPlayState : public PlayState {
public:
    // Each cell passed to compareToTeleporters, in call order, whether or not a block ends up
    // there.
    std::vector<std::pair<int32_t, int32_t>> blockCells;
    // Calls through to the base version, so recording leaves the level and its random draws
    // unchanged.
    int32_t compareToTeleporters(int32_t x, int32_t y) override {
        blockCells.emplace_back(x, y);
        return PlayState::compareToTeleporters(x, y);
    }
};

// Draws its columns in turn (8, 9, ... 35, 8, ...), so enough floor blocks take every column.
class CyclingPlayState : public RecordingPlayState {
public:
    // Offset of the next column, cycling 0 … 27; the first call gives column 8, the 28th gives 35
    // and the 29th gives 8 again.
    int32_t next = 0;
    // Counts calls so that a generation loop that never finds a column fails with an exception
    // instead of hanging the run.
    int64_t calls = 0;
    int32_t getTempX() override {
        if (++calls > 10'000'000) throw std::runtime_error("column drawing does not end");
        const int32_t x = 8 + next;
        next = (next + 1) % 28;
        return x;
    }
};

class LevelTest : public gametest::KitFixture {
protected:
    // Every test builds from a new blank map, so tiles from an earlier level cannot leak in; the
    // same seed then gives the same level.
    template <class State = PlayState>
    std::shared_ptr<State> generate(uint64_t seed) {
        game::Reg::_level = std::make_shared<nyx::tile::NyxTilemap>();
        game::Reg::_level->loadMap(PlayState::blankMapCSV(), PlayState::TILE_SET, 16, 16, nyx::tile::NyxTilemap::AUTO);
        auto state = std::make_shared<State>();
        state->teleporters = std::make_shared<nyx::group::NyxTypedGroup<Teleporter>>();
        utils::GameRandom::seed(seed);
        state->generateLevel();
        return state;
    }
    // Any non-zero tile counts as solid.
    static bool solid(int x, int y) { return game::Reg::_level->getTile(x, y) != 0; }
    static bool isFloorRow(int y) {
        for (const int f : FLOOR_ROWS)
            if (f == y) return true;
        return false;
    }
};

// Worked size: 29 lines of 45 "0, " plus a newline is 29 × 136 = 3944 bytes, and the last line has
// 45 zeros and 44 ", " separators, 133 bytes, so 4077 in all. Loaded with AUTO, the text still
// gives a 46 × 30 map of zeros.
TEST_F(LevelTest, BlankMapIsFortySixByThirtyZeros) {
    const std::string csv = PlayState::blankMapCSV();
    std::string firstLine;
    for (int i = 0; i < 45; i++) firstLine += "0, ";
    EXPECT_EQ(csv.substr(0, firstLine.size() + 1), firstLine + "\n");
    EXPECT_EQ(csv.back(), '0');
    EXPECT_EQ(csv.size(), 29 * (135 + 1) + 45 + 44 * 2);

    nyx::tile::NyxTilemap map;
    auto shared = std::make_shared<nyx::tile::NyxTilemap>();
    shared->loadMap(csv, PlayState::TILE_SET, 16, 16, nyx::tile::NyxTilemap::AUTO);
    EXPECT_EQ(shared->widthInTiles, 46);
    EXPECT_EQ(shared->heightInTiles, 30);
    for (const int v : *shared->getData()) ASSERT_EQ(v, 0);
}

// Removing the file first ensures the bytes read come from this call. Worked size: 25 lines of 136
// bytes each is 3400.
TEST_F(LevelTest, LevelFileIsTwentyFiveLinesOfFortyFiveBlankCells) {
    PlayState state;
    std::filesystem::remove(PlayState::LEVEL_FILE);
    state.generateMapCSV();
    std::ifstream in(PlayState::LEVEL_FILE, std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string line;
    for (int i = 0; i < 45; i++) line += "0, ";
    std::string expected;
    for (int i = 0; i < 25; i++) expected += line + "\n";
    EXPECT_EQ(bytes.str().size(), 3400u);
    EXPECT_EQ(bytes.str(), expected);
}

// Runs from an empty temporary directory, so the level file's folder is missing. Writing must then
// fail quietly and create nothing, and the working directory is restored afterwards.
TEST_F(LevelTest, UnwritableLevelFileIsIgnored) {
    const auto before = std::filesystem::current_path();
    const auto dir = std::filesystem::path(::testing::TempDir()) / "level-nowhere";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);  // no assets folder here
    PlayState state;
    EXPECT_NO_THROW(state.generateMapCSV());
    EXPECT_FALSE(std::filesystem::exists(dir / "assets"));
    std::filesystem::current_path(before);
}

// 2000 draws make it all but certain that every value turns up. Rows must be exactly the floor
// rows, and columns exactly the 28 values 8 … 35.
TEST_F(LevelTest, RandomRowsAndColumnsStayInTheirRanges) {
    PlayState state;
    std::set<int> rows, columns;
    for (int i = 0; i < 2000; i++) {
        rows.insert(state.getTempY());
        columns.insert(state.getTempX());
    }
    EXPECT_EQ(rows, (std::set<int>{7, 12, 17, 22}));
    EXPECT_EQ(columns.size(), 28u);
    EXPECT_EQ(*columns.begin(), 8);
    EXPECT_EQ(*columns.rbegin(), 35);
}

struct CompareCase {
    double tx, ty;
    int x, y;
    int expected;
};

// A cell (x, y) has its corner at (16x, 16y). A teleporter suppresses the block (result 0) when
// both differences, teleporter minus corner, are below 5, with negative differences counting as
// below. Example: teleporter (100, 200) and cell (6, 12) give 4 and 8; 8 is not below 5, so the
// result is 1.
TEST_F(LevelTest, CompareToTeleportersIsASignedTest) {
    const CompareCase cases[] = {
        {100, 200, 6, 13, 0},   // 4 and -8 pixels past the cell's corner
        {100, 200, 6, 12, 1},   // 8 pixels below the cell's corner
        {100, 200, 5, 13, 1},   // 20 pixels right of it
        {100, 200, 30, 20, 0},  // far right and below: still suppressed
        {101, 0, 6, 0, 1},      // exactly 5 pixels: not less than 5
        {100.5, 4.9, 6, 0, 0},
    };
    for (const auto& c : cases) {
        PlayState state;
        state.teleporters = std::make_shared<nyx::group::NyxTypedGroup<Teleporter>>();
        state.teleporters->add(std::make_shared<Teleporter>(c.tx, c.ty, ThingyType::DOOR, "", 0, 1));
        EXPECT_EQ(state.compareToTeleporters(c.x, c.y), c.expected) << c.tx << "," << c.ty << " cell " << c.x << "," << c.y;
    }
    // With no teleporters nothing suppresses, so the result is 1. Below, (0, 0) against cell (10,
    // 10) gives −160 and −160, so that one teleporter alone yields 0.
    PlayState empty;
    empty.teleporters = std::make_shared<nyx::group::NyxTypedGroup<Teleporter>>();
    EXPECT_EQ(empty.compareToTeleporters(10, 10), 1);
    // Any one teleporter suppresses the block.
    empty.teleporters->add(std::make_shared<Teleporter>(1000, 1000, ThingyType::DOOR, "", 0, 1));
    empty.teleporters->add(std::make_shared<Teleporter>(0, 0, ThingyType::DOOR, "", 1, 0));
    EXPECT_EQ(empty.compareToTeleporters(10, 10), 0);
}

// Over 60 seeds: the building fills columns 6 … 38 and rows 0 … 24, with two-tile walls, ceiling
// and base. Each floor has at most seven gaps, every floor but the lowest has at least one, and
// all four together have three to seven.
TEST_F(LevelTest, ShellHolesAndBlocksOverManySeeds) {
    for (uint64_t seed = 1; seed <= 60; seed++) {
        SCOPED_TRACE(seed);
        auto state = generate<RecordingPlayState>(seed);
        // Outside the building nothing is touched.
        for (int y = 0; y < 30; y++) {
            for (int x = 0; x < 46; x++) {
                if (x < 6 || x > 38 || y > 24) { ASSERT_FALSE(solid(x, y)) << x << "," << y; }
            }
        }
        // Walls, ceiling and base are whole.
        for (int y = 0; y < 25; y++) {
            for (const int x : {6, 7, 37, 38}) ASSERT_TRUE(solid(x, y)) << x << "," << y;
        }
        for (const int y : {0, 1, 23, 24}) {
            for (int x = 6; x <= 38; x++) ASSERT_TRUE(solid(x, y)) << x << "," << y;
        }
        // Floors: gaps only inside the walls; the upper three floors have at least one.
        int trapHoles = 0;
        for (const int y : FLOOR_ROWS) {
            int gaps = 0;
            for (int x = 8; x <= 36; x++) gaps += solid(x, y) ? 0 : 1;
            EXPECT_LE(gaps, 2 + 5);
            if (y != 22) { EXPECT_GE(gaps, 1); }
            trapHoles += gaps;
        }
        EXPECT_GE(trapHoles, 3);
        EXPECT_LE(trapHoles, 2 + 5);
        // The trap door covers its two-tile hole.
        const auto& door = *state->trapdoor;
        // The door's tile column and row come from its pixel position; the door must sit exactly
        // on a tile edge with both cells of its hole empty.
        const int tx = static_cast<int>(door.x) / 16, ty = static_cast<int>(door.y) / 16;
        EXPECT_EQ(door.x, tx * 16);
        EXPECT_TRUE(isFloorRow(ty));
        EXPECT_GE(tx, 8);
        EXPECT_LE(tx, 35);
        EXPECT_FALSE(solid(tx, ty));
        EXPECT_FALSE(solid(tx + 1, ty));
        EXPECT_EQ(door.imgPath, "assets/images/TrapDoorObjThingy.png");
        // The lever stands 38 pixels above a floor.
        const auto& lever = *state->lever;
        EXPECT_EQ(std::fmod(lever.x, 16), 0);
        EXPECT_GE(lever.x, 8 * 16);
        EXPECT_LE(lever.x, 35 * 16);
        EXPECT_TRUE(isFloorRow(static_cast<int>(lever.y + 38) / 16));
        EXPECT_EQ(std::fmod(lever.y + 38, 16), 0);
        // The state holds the trap door, then the lever.
        ASSERT_EQ(state->length, 2);
        EXPECT_EQ(state->get_members()->at(0), state->trapdoor);
        EXPECT_EQ(state->get_members()->at(1), state->lever);
        // Storey rows hold only blocks: on rows 2, 6, 8, 11, 13, 16, 18 and 21, columns 8 ... 35.
        for (int y = 2; y < 22; y++) {
            if (isFloorRow(y)) continue;
            for (int x = 8; x <= 36; x++) {
                if (!solid(x, y)) continue;
                EXPECT_TRUE(x <= 35 && std::set<int>({2, 6, 8, 11, 13, 16, 18, 21}).count(y)) << x << "," << y;
            }
        }
        // Ceiling blocks never share a floor block's column.
        std::set<int> floorColumns;
        int floorBlocks = 0, ceilingBlocks = 0;
        for (const auto& [x, y] : state->blockCells) {
            if (y == 6 || y == 11 || y == 16 || y == 21) {
                floorColumns.insert(x);
                floorBlocks++;
            }
        }
        for (const auto& [x, y] : state->blockCells) {
            if (y == 6 || y == 11 || y == 16 || y == 21) continue;
            ceilingBlocks++;
            EXPECT_TRUE(std::set<int>({2, 8, 13, 18}).count(y)) << y;
            EXPECT_FALSE(floorColumns.count(x)) << x;
        }
        EXPECT_GE(floorBlocks, 5);
        EXPECT_LE(floorBlocks, 54);
        // Ceiling counts are only bounded when some column is left free; if floor blocks take all
        // 28 there is nowhere for a ceiling block to go.
        if (floorColumns.size() < 28) {
            EXPECT_GE(ceilingBlocks, 5);
            EXPECT_LE(ceilingBlocks, 54);
        }
        // Every drawn block took the value compareToTeleporters gives (the map is built by now).
        for (const auto& [x, y] : state->blockCells) {
            if (!solid(x, y)) continue;
            EXPECT_EQ(state->PlayState::compareToTeleporters(x, y), 1) << x << "," << y;
        }
    }
}

// Over 80 seeds, ids equal group positions and a lookup one past the end finds nothing. The group
// runs elevators first, then two stair pairs, then door pairs.
TEST_F(LevelTest, TeleportersFormRingsAndPairsWithIdsEqualToTheirIndex) {
    std::set<int> elevatorCounts, doorPairCounts;
    for (uint64_t seed = 1; seed <= 80; seed++) {
        SCOPED_TRACE(seed);
        const auto state = generate(seed);
        const auto& group = *state->teleporters;
        std::vector<std::shared_ptr<Teleporter>> all;
        for (int i = 0; i < group.length; i++) all.push_back(group.member(i));
        for (int i = 0; i < static_cast<int>(all.size()); i++) {
            ASSERT_NE(all[i], nullptr);
            EXPECT_EQ(all[i]->id, i);
            EXPECT_TRUE(all[i]->isActive);
            EXPECT_EQ(state->getTeleporterById(i), all[i]);
        }
        EXPECT_EQ(state->getTeleporterById(static_cast<int>(all.size())), nullptr);

        // Elevators first: one shaft, one per floor, each leading to the next, the last to the first.
        int n = 0;
        while (n < static_cast<int>(all.size()) && all[n]->type == ThingyType::ELEVATOR) n++;
        elevatorCounts.insert(n);
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 4);
        // Elevators share one x and form a ring: with three, 0 leads to 1, 1 to 2, and 2 back to
        // 0. Each one's y plus 56 lands on a floor row, and any two are at least 75 pixels apart
        // vertically.
        for (int i = 0; i < n; i++) {
            const auto& e = *all[i];
            EXPECT_EQ(e.x, all[0]->x);
            EXPECT_GE(e.x, 8 * 16);
            EXPECT_LE(e.x, 35 * 16);
            EXPECT_EQ(e.relatedId, i == n - 1 ? 0 : i + 1);
            EXPECT_EQ(e.imgPath, "assets/elevator.png");
            EXPECT_TRUE(isFloorRow(static_cast<int>(e.y + 56) / 16));
            for (int j = 0; j < i; j++) EXPECT_GE(std::abs(all[j]->y - e.y), 75);
        }
        // Partners k and k + 1 lead to each other.
        const auto expectPair = [&all](int k, ThingyType type, const char* path) {
            ASSERT_LT(k + 1, static_cast<int>(all.size()));
            for (const int i : {k, k + 1}) {
                EXPECT_EQ(all[i]->type, type);
                EXPECT_EQ(all[i]->imgPath, path);
            }
            EXPECT_EQ(all[k]->relatedId, k + 1);
            EXPECT_EQ(all[k + 1]->relatedId, k);
        };
        // Two stair pairs, each across two floors.
        ASSERT_GE(static_cast<int>(all.size()), n + 4);
        // Each stair pair links floors at least 75 pixels apart, with y plus 48 exactly on a
        // floor's top. Neither stair may lie within 75 pixels in both x and y of any earlier
        // teleporter.
        for (int k = n; k < n + 4; k += 2) {
            expectPair(k, ThingyType::STAIRS, "assets/stairs.png");
            const auto& a = *all[k];
            const auto& b = *all[k + 1];
            EXPECT_GE(std::abs(a.y - b.y), 75);
            for (const auto* s : {&a, &b}) {
                EXPECT_TRUE(isFloorRow(static_cast<int>(s->y + 48) / 16));
                EXPECT_EQ(std::fmod(s->y + 48, 16), 0);
            }
            // Neither shares a spot with an earlier teleporter.
            for (int j = 0; j < k; j++) {
                EXPECT_FALSE(std::abs(all[j]->x - a.x) < 75 && std::abs(all[j]->y - a.y) < 75) << j;
            }
            for (int j = 0; j <= k; j++) {
                EXPECT_FALSE(std::abs(all[j]->x - b.x) < 75 && std::abs(all[j]->y - b.y) < 75) << j;
            }
        }
        // One or two door pairs, each across one storey.
        const int doors = static_cast<int>(all.size()) - n - 4;
        ASSERT_TRUE(doors == 2 || doors == 4) << doors;
        doorPairCounts.insert(doors / 2);
        // Door partners stand on the same floor, at least 50 pixels apart.
        for (int k = n + 4; k < static_cast<int>(all.size()); k += 2) {
            expectPair(k, ThingyType::DOOR, "assets/door.png");
            const auto& a = *all[k];
            const auto& b = *all[k + 1];
            EXPECT_EQ(a.y, b.y);
            EXPECT_TRUE(isFloorRow(static_cast<int>(a.y + 48) / 16));
            EXPECT_GE(std::abs(a.x - b.x), 50);
        }
    }
    // Across the seeds, every elevator count from 2 to 4 and both door-pair counts must turn up,
    // so each branch of the generator is reached.
    EXPECT_EQ(elevatorCounts, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(doorPairCounts, (std::set<int>{1, 2}));
}

// The same seed must rebuild identical tiles, and seed 43 must give a different map from seed 42.
TEST_F(LevelTest, SameSeedBuildsTheSameLevel) {
    generate(42);
    const auto first = *game::Reg::_level->getData();
    generate(42);
    EXPECT_EQ(*game::Reg::_level->getData(), first);
    generate(43);
    EXPECT_NE(*game::Reg::_level->getData(), first);
}

// Cycling columns lets floor blocks cover all 28 columns for some seeds. Generation must still end
// then, with every ceiling block skipped and the holes still cut. fullCover > 0 checks that the
// full-cover case actually happened.
TEST_F(LevelTest, GenerationEndsWhenFloorBlocksTakeEveryColumn) {
    int fullCover = 0;
    for (uint64_t seed = 1; seed <= 30; seed++) {
        SCOPED_TRACE(seed);
        const auto state = generate<CyclingPlayState>(seed);
        std::set<int> floorColumns;
        int ceilingBlocks = 0;
        for (const auto& [x, y] : state->blockCells) {
            if (y == 6 || y == 11 || y == 16 || y == 21) floorColumns.insert(x);
            else ceilingBlocks++;
        }
        if (floorColumns.size() == 28) {
            fullCover++;
            EXPECT_EQ(ceilingBlocks, 0);  // no admissible column: every ceiling block is skipped
        } else {
            EXPECT_GE(ceilingBlocks, 5);
        }
        // The holes still come after the skipped blocks.
        for (const int y : {7, 12, 17}) {
            int gaps = 0;
            for (int x = 8; x <= 36; x++) gaps += solid(x, y) ? 0 : 1;
            EXPECT_GE(gaps, 1) << y;
        }
    }
    EXPECT_GT(fullCover, 0);
}

}  // namespace
