#pragma once
// One two-player match: the generated building, the players and the crowd, the fixtures,
// the gibs, the music and the lives display, until one player is out.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "nyx/NyxState.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/group/NyxTypedGroup.h"

namespace nyx {
class NyxObject;
class NyxSprite;
}  // namespace nyx
namespace utils {
class GamepadUtil;
class SoundManager;
}  // namespace utils

namespace game {

class Lever;
class Particle;
class Player;
class Teleporter;
class TrapDoor;

class PlayState : public nyx::NyxState {
public:
    static constexpr int32_t TILE_WIDTH = 16;
    static constexpr int32_t TILE_HEIGHT = 16;
    // Steps the crowd waits before it may attack.
    static constexpr int32_t PEACEFUL_STEPS = 600;
    // Steps the trap door stays open.
    static constexpr int32_t TRAP_STEPS = 100;
    static constexpr int32_t MAX_LIVING_PARTICLES = 1000;
    // The fewest tiles the level's tile set must hold: one per auto-tile shape.
    static constexpr int32_t AUTO_TILES = 16;
    static constexpr const char* LEVEL_FILE = "assets/level.csv";
    static constexpr const char* TILE_SET = "assets/images/woodTileSet.png";

    // `players` then `npcs`; every figure-wide call goes through it.
    std::shared_ptr<nyx::group::NyxGroup> entities;
    // A member's index equals its id.
    std::shared_ptr<nyx::group::NyxTypedGroup<Teleporter>> teleporters;
    std::shared_ptr<nyx::group::NyxGroup> players;
    std::shared_ptr<nyx::group::NyxGroup> npcs;
    std::shared_ptr<nyx::group::NyxTypedGroup<Particle>> particles;
    std::shared_ptr<Player> player1;
    std::shared_ptr<Player> player2;
    // Index 0 at the top.
    std::array<std::shared_ptr<nyx::NyxSprite>, 3> player1LivesMask;
    std::array<std::shared_ptr<nyx::NyxSprite>, 3> player2LivesMask;
    std::shared_ptr<utils::GamepadUtil> gamepadUtilOne;
    std::shared_ptr<utils::GamepadUtil> gamepadUtilTwo;
    std::shared_ptr<Lever> lever;
    std::shared_ptr<TrapDoor> trapdoor;
    // Steps left until the open trap door closes.
    int32_t trapTimer = 0;
    std::shared_ptr<utils::SoundManager> soundManager;
    int32_t framesElapsed = 0;

    PlayState() = default;
    ~PlayState() override = default;

    void create() override;
    void update() override;
    // Releases the pad listeners, the music, the figures' stage pictures and the registry's
    // level and map, then the base destroy.
    void destroy() override;

    // --- level generation ---
    // A random floor row: 7, 12, 17 or 22.
    virtual int32_t getTempY();
    // A random column strictly inside the walls: 8 ... 35.
    virtual int32_t getTempX();
    // 0 when some teleporter's corner lies left of and above the cell's, or within 5 pixels
    // past it (signed tests); else 1.
    virtual int32_t compareToTeleporters(int32_t x, int32_t y);
    virtual void generateLevel();
    // Writes the blank level file; a file that cannot be written is ignored.
    virtual void generateMapCSV();

    // --- play ---
    virtual std::shared_ptr<Teleporter> getTeleporterById(int32_t id);
    virtual void manageLever(const std::shared_ptr<nyx::NyxObject>& lever,
                             const std::shared_ptr<nyx::NyxObject>& entity);
    virtual void manageTeleporters(const std::shared_ptr<nyx::NyxObject>& teleporter,
                                   const std::shared_ptr<nyx::NyxObject>& entity);
    virtual void manageThingies();
    virtual void particleCollide(const std::shared_ptr<nyx::NyxObject>& tile,
                                 const std::shared_ptr<nyx::NyxObject>& particle);
    virtual void makeGibs(double x, double y, bool happy = false);
    virtual void entityToEntity(const std::shared_ptr<nyx::NyxObject>& a, const std::shared_ptr<nyx::NyxObject>& b);

    // The blank map the level tilemap is loaded from: 30 rows of zeros.
    static std::string blankMapCSV();
    // The bytes of the blank level file.
    static std::string blankLevelFile();

    static void registerClass();

private:
    // Steps the match-end sequence: the winner's happy gibs and the return to the title.
    void matchEnd();
    void readKeys();
    void readPads();
    void showLives(const std::shared_ptr<Player>& player, const std::array<std::shared_ptr<nyx::NyxSprite>, 3>& masks);
    // A dead particle made new, or a new member: the group never grows past its peak of living gibs.
    void addParticle(double x, double y, bool happy);
    // Scan position for dead particles, so a burst does not rescan the same members.
    int32_t _particleCursor = 0;
    // What this state put into the registry, so destroy clears only its own.
    std::weak_ptr<void> _ownLevel;
    std::weak_ptr<void> _ownMap;
};

}  // namespace game
