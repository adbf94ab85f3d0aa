// The generated building: shell, trap door and lever, elevators, stairs, doors, blocks, holes.
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "game/Lever.h"
#include "game/PlayState.h"
#include "game/Reg.h"
#include "game/Teleporter.h"
#include "game/TrapDoor.h"
#include "kit/AtomicFile.h"
#include "kit/Num.h"
#include "nyx/tile/NyxTilemap.h"
#include "utils/GameRandom.h"

namespace game {

using utils::GameRandom;

namespace {

int32_t nearestInt(double v) { return kit::toInt(GameRandom::nearest(v)); }

// The grid of the screen in tiles, from the logical screen size.
struct Grid {
    int32_t W;   // columns of the screen
    int32_t H;   // rows of the screen
    int32_t m;   // side margin in columns
    int32_t R;   // first column right of the building
    int32_t fs;  // storey height in rows

    Grid()
        : W(nearestInt(Reg::gameWidth / static_cast<double>(PlayState::TILE_WIDTH))),
          H(nearestInt(Reg::gameHeight / static_cast<double>(PlayState::TILE_HEIGHT))),
          m(nearestInt(W * 0.125)),
          R(W - m),
          fs(nearestInt((H - 4) * 0.25)) {}
};

constexpr const char* BLANK_CELL = "0, ";
constexpr int32_t BLANK_MAP_COLUMNS = 45;
constexpr int32_t BLANK_MAP_ROWS = 30;
// Teleporters closer than this in x and y share a spot.
constexpr double SPOT = 75;
constexpr double DOOR_GAP = 50;
constexpr int32_t DOOR_TRIES = 100000;
constexpr int32_t DOOR_PARTNER_TRIES = 200000;
constexpr int32_t ELEVATOR_RISE = 56;
constexpr int32_t LEVER_RISE = 38;

}  // namespace

std::string PlayState::blankMapCSV() {
    std::string text;
    for (int32_t row = 0; row < BLANK_MAP_ROWS - 1; row++) {
        for (int32_t c = 0; c < BLANK_MAP_COLUMNS; c++) text += BLANK_CELL;
        text += "\n";
    }
    for (int32_t c = 0; c < BLANK_MAP_COLUMNS; c++) text += c == 0 ? "0" : ", 0";
    return text;
}

std::string PlayState::blankLevelFile() {
    const Grid g;
    std::string text;
    for (int32_t row = 0; row < g.H; row++) {
        for (int32_t c = 0; c < g.W; c++) text += BLANK_CELL;
        text += "\n";
    }
    return text;
}

void PlayState::generateMapCSV() {
    const std::string text = blankLevelFile();
    // Nothing reads the file back: a failed write leaves the match as it is.
    kit::writeFileAtomically(LEVEL_FILE, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

int32_t PlayState::getTempY() {
    const Grid g;
    return g.fs * (GameRandom::random(4) + 1) + 2;
}

int32_t PlayState::getTempX() {
    const Grid g;
    return GameRandom::random(g.W - 2 * g.m - 5) + g.m + 2;
}

int32_t PlayState::compareToTeleporters(int32_t x, int32_t y) {
    if (!teleporters) return 1;
    for (int32_t i = 0; i < teleporters->length; i++) {
        const auto t = teleporters->member(i);
        if (t && t->x - TILE_WIDTH * x < 5 && t->y - TILE_HEIGHT * y < 5) return 0;
    }
    return 1;
}

void PlayState::generateLevel() {
    const auto level = Reg::_level;
    if (!level) return;
    if (!teleporters) teleporters = std::make_shared<nyx::group::NyxTypedGroup<Teleporter>>();
    const Grid g;
    const auto anyTeleporter = [this](const auto& near) {
        for (int32_t i = 0; i < teleporters->length; i++) {
            const auto t = teleporters->member(i);
            if (t && near(*t)) return true;
        }
        return false;
    };
    const auto addTeleporter = [this](double x, double y, ThingyType type, const char* path, int32_t id,
                                      int32_t relatedId) {
        teleporters->add(std::make_shared<Teleporter>(x, y, type, path, id, relatedId));
    };

    // Shell: walls two tiles thick, ceiling, floors and base.
    int32_t c = -3;
    for (int32_t y = 0; y < g.H; y++) {
        for (int32_t x = g.m; x < g.R; x++) {
            if (c == g.fs - 1 || y == 0 || y == 1 || y == g.H - 2 || y == g.H - 1) {
                level->setTile(x, y, 1);
            } else if (x == g.m || x == g.m + 1 || x == g.R - 2 || x == g.R - 1) {
                level->setTile(x, y, 1);
            } else {
                level->setTile(x, y, 0);
            }
        }
        c++;
        if (c == g.fs) c = 0;
    }

    // Trap door over a two-tile hole.
    const int32_t tx = getTempX();
    const int32_t ty = getTempY();
    level->setTile(tx, ty, 0);
    level->setTile(tx + 1, ty, 0);
    trapdoor = std::make_shared<TrapDoor>(tx * TILE_WIDTH, ty * TILE_HEIGHT, "assets/images/TrapDoorObjThingy.png");
    // Fixed from the start: a figure's push in the first collision would leave the door the
    // push's velocity, and with no drag it would glide out of its hole for the rest of the match.
    trapdoor->set_immovable(true);
    add(trapdoor);

    // Lever, on a floor of its own choosing.
    const int32_t lx = getTempX();
    const int32_t ly = getTempY();
    lever = std::make_shared<Lever>(lx * TILE_WIDTH, ly * TILE_HEIGHT - LEVER_RISE, "assets/images/LeverObjThingy.png");
    add(lever);

    // Elevators: one shaft, one per floor, a ring from each to the next.
    const double ex = getTempX() * TILE_WIDTH;
    const int32_t n = GameRandom::random(3) + 2;
    for (int32_t i = 0; i < n; i++) {
        double ey = 0;
        do {
            ey = getTempY() * TILE_HEIGHT - ELEVATOR_RISE;
        } while (anyTeleporter([ey](const Teleporter& t) { return std::abs(t.y - ey) < SPOT; }));
        const int32_t relatedId = i == n - 1 ? 0 : teleporters->length + 1;
        addTeleporter(ex, ey, ThingyType::ELEVATOR, "assets/elevator.png", i, relatedId);
    }

    // Two pairs of stairs, each leading to another floor.
    for (int32_t pair = 0; pair < 2; pair++) {
        double sx = 0, sy = 0;
        do {
            sy = (getTempY() - 3) * TILE_HEIGHT;
            sx = getTempX() * TILE_WIDTH;
        } while (anyTeleporter([&](const Teleporter& t) {
            return std::abs(t.x - sx) < SPOT && std::abs(sy - t.y) < SPOT;
        }));
        const int32_t k = teleporters->length;
        addTeleporter(sx, sy, ThingyType::STAIRS, "assets/stairs.png", k, k + 1);
        double sy2 = 0;
        do {
            sy2 = (getTempY() - 3) * TILE_HEIGHT;
        } while (std::abs(sy2 - sy) < SPOT);
        double sx2 = 0;
        do {
            sx2 = getTempX() * TILE_WIDTH;
        } while (anyTeleporter([&](const Teleporter& t) {
            return std::abs(t.x - sx2) < SPOT && std::abs(t.y - sy2) < SPOT;
        }));
        addTeleporter(sx2, sy2, ThingyType::STAIRS, "assets/stairs.png", k + 1, k);
    }

    // One or two pairs of doors across a storey; after enough tries a drawing is taken as it is.
    const int32_t doorPairs = GameRandom::random(2) + 1;
    for (int32_t pair = 0; pair < doorPairs; pair++) {
        int32_t attempts = 0;
        double dx = 0, dy = 0;
        for (;;) {
            dy = (getTempY() - 3) * TILE_HEIGHT;
            dx = getTempX() * TILE_WIDTH;
            const bool rejected = anyTeleporter([&](const Teleporter& t) {
                return std::abs(t.x - dx) < SPOT && std::abs(dy - t.y) < SPOT;
            });
            if (attempts >= DOOR_TRIES) break;
            attempts++;
            if (!rejected) break;
        }
        const int32_t k = teleporters->length;
        addTeleporter(dx, dy, ThingyType::DOOR, "assets/door.png", k, k + 1);
        double dx2 = 0;
        for (;;) {
            dx2 = getTempX() * TILE_WIDTH;
            const bool rejected = anyTeleporter([&](const Teleporter& t) {
                return std::abs(t.x - dx2) < DOOR_GAP && std::abs(t.y - dy) < SPOT;
            });
            if (attempts >= DOOR_PARTNER_TRIES) break;
            attempts++;
            if (!rejected) break;
        }
        addTeleporter(dx2, dy, ThingyType::DOOR, "assets/door.png", k + 1, k);
    }

    // Blocks standing on the floors.
    std::vector<int32_t> blocks;
    const int32_t floorBlocks = GameRandom::random(50) + 5;
    for (int32_t i = 0; i < floorBlocks; i++) {
        const int32_t x = getTempX();
        const int32_t y = getTempY() - 1;
        blocks.push_back(x);
        level->setTile(x, y, compareToTeleporters(x, y));
    }
    const auto isBlockColumn = [&blocks](int32_t x) {
        for (const int32_t b : blocks)
            if (b == x) return true;
        return false;
    };

    // Blocks hanging under the ceilings, never in a floor block's column; when the floor
    // blocks took every column there is no place for them.
    bool freeColumn = false;
    for (int32_t x = g.m + 2; x < g.W - g.m - 3 && !freeColumn; x++) freeColumn = !isBlockColumn(x);
    const int32_t ceilingBlocks = GameRandom::random(50) + 5;
    for (int32_t i = 0; i < ceilingBlocks; i++) {
        int32_t y = getTempY() + 1 - g.fs;
        if (y < g.fs) y -= 1;
        if (!freeColumn) continue;
        int32_t x = 0;
        do {
            x = getTempX();
        } while (isBlockColumn(x));
        level->setTile(x, y, compareToTeleporters(x, y));
    }

    // Holes: one in each of the upper three floors, the rest anywhere.
    const int32_t holes = GameRandom::random(3) + 3;
    for (int32_t i = 0; i < holes; i++) {
        const int32_t x = getTempX();
        const int32_t y = i < 3 ? (i + 1) * g.fs + 2 : getTempY();
        level->setTile(x, y, 0);
    }
}

}  // namespace game
