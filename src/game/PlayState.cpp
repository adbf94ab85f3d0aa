/*
 * Runs a match. create builds the tile level and the aggression map and publishes both through
 * Reg. It also creates two players, the crowd, teleporters, music, particles and heart displays.
 * Each update clears horizontal pushes, then reads the keyboard and pads and the crowd's
 * decisions. After that come the engine update, the level collisions, postUpdate, combat overlaps
 * and the aggression bookkeeping, in that order. When a player dies, matchEnd celebrates the
 * winner until a return key goes back to the menu. destroy clears the Reg pointers only while they
 * still refer to this match's objects.
 */
#include "game/PlayState.h"

#include <cstdlib>

#include "game/Lever.h"
#include "game/MenuState.h"
#include "game/NPC.h"
#include "game/Particle.h"
#include "game/Player.h"
#include "game/Reg.h"
#include "game/Teleporter.h"
#include "game/TrapDoor.h"
#include "game/TwoDArray.h"
#include "kit/Num.h"
#include "kit/Timer.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/input/keyboard/NyxKey.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/layer/Region.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"
#include "utils/GameRandom.h"
#include "utils/GamepadUtil.h"
#include "utils/PadButtons.h"
#include "utils/SoundManager.h"

namespace game {

using nyx::NyxG;
using nyx::input::keyboard::NyxKey;
using utils::GameRandom;
using utils::PadButtons;

namespace {

// The map has one row per storey.
constexpr int32_t AGGRESSION_ROWS = 4;
constexpr int32_t RECOLOUR_STEPS = 60;
constexpr double WALK_FACTOR = 4;
constexpr double RUN_FACTOR = 8;
constexpr double PAD_DEAD_ZONE = 0.5;
// Damage lands only on the step when the attacker's attackTimer equals 3. Over one attack, an
// overlapping target is therefore hit once.
constexpr int32_t HIT_STEP = 3;
constexpr int32_t HEART_COLUMN = 10;
// The right column of hearts sits 85 pixels from the right edge; the hearts go down in steps of 75
// pixels.
constexpr int32_t HEART_MARGIN = 85;
constexpr int32_t HEART_SPACING = 75;
constexpr double FULL_HEALTH = 100;

// Left (-1) or right (+1) at walking or running speed.
void steer(Player& p, int32_t direction) {
    const double k = p.running ? RUN_FACTOR : WALK_FACTOR;
    // For example, a walking player with maxVelocity.x = 100 gets a push of ±400.
    p.acceleration->set_x(direction * p.maxVelocity->x * k);
}

// With no keyboard, every key reads as not pressed.
bool keyIs(const char* name, int32_t status) { return NyxG::keys && NyxG::keys->checkKeyStatus({name}, status); }

std::shared_ptr<nyx::NyxSprite> heartSprite(double x, double y, const char* picture) {
    return std::make_shared<nyx::NyxSprite>(x, y, picture);
}

}  // namespace

void PlayState::create() {
    teleporters = std::make_shared<nyx::group::NyxTypedGroup<Teleporter>>();
    generateMapCSV();

    Reg::aggressionMap = std::make_shared<TwoDArray>(Reg::gameWidth, AGGRESSION_ROWS);
    _ownMap = Reg::aggressionMap;

    Reg::_level = std::make_shared<nyx::tile::NyxTilemap>();
    _ownLevel = Reg::_level;
    Reg::_level->loadMap(blankMapCSV(), TILE_SET, TILE_WIDTH, TILE_HEIGHT, nyx::tile::NyxTilemap::AUTO);
    // Auto-tiling shows one of 16 shapes per solid cell: a smaller sheet cannot draw the level.
    if (!Reg::_level->region || Reg::_level->region->get_numTiles() < AUTO_TILES) {
        throw nyx::util::NyxError(std::string("The tile set \"") + TILE_SET + "\" must hold at least 16 tiles of 16 x 16 pixels.");
    }

    auto background = std::make_shared<nyx::NyxSprite>(-600, -400, "assets/images/background.png");
    if (Reg::zoom > 0) {
        // The zoom guard keeps the scale away from division by zero.
        background->scale->set_x(background->scale->x / Reg::zoom);
        background->scale->set_y(background->scale->y / Reg::zoom);
    }
    add(background);
    add(Reg::_level);

    generateLevel();

    player1 = std::make_shared<Player>();
    player2 = std::make_shared<Player>();

    NyxG::cameras->set_bgColor(kit::fromBits(0xFF000000u));
    if (NyxG::mouse) NyxG::mouse->set_visible(true);

    gamepadUtilOne = std::make_shared<utils::GamepadUtil>(0);
    gamepadUtilTwo = std::make_shared<utils::GamepadUtil>(1);

    players = std::make_shared<nyx::group::NyxGroup>();
    players->add(player1);
    players->add(player2);

    npcs = std::make_shared<nyx::group::NyxGroup>();
    for (int32_t i = 0; i < Reg::npcCount; i++) {
        // Draws above 0.25 make cowards and the rest make aggressors; no civilians are created.
        npcs->add(std::make_shared<NPC>(GameRandom::random() > 0.25 ? NpcType::COWARD : NpcType::AGGRESSOR));
    }

    entities = std::make_shared<nyx::group::NyxGroup>();
    // entities nests both groups, so collisions, overlaps and callAll reach players and the crowd
    // in one call.
    entities->add(players);
    entities->add(npcs);
    add(teleporters);
    add(entities);

    soundManager = std::make_shared<utils::SoundManager>();
    soundManager->addSound("door", "assets/music/door.wav");
    std::vector<std::string> clips;
    for (int32_t i = 1; i <= 8; i++) clips.push_back("assets/music/f" + std::to_string(i) + ".wav");
    soundManager->addSong("songOne", clips);
    soundManager->playSong("songOne");

    particles = std::make_shared<nyx::group::NyxTypedGroup<Particle>>();
    add(particles);

    const auto& map = *Reg::aggressionMap;
    for (int32_t y = 0; y < map.height; y++) {
        // One visual sprite per map cell is added, so the map can be shown when viewAggression is
        // set.
        for (int32_t x = 0; x < map.width; x++) add(map.vis[static_cast<size_t>(map.idx(x, y))]);
    }

    // Both players have three hearts at y 0, 75 and 150, at x 10 on the left and the right-edge
    // column on the right. A mask over each heart tracks that life.
    const double columns[2] = {HEART_COLUMN, static_cast<double>(Reg::gameWidth - HEART_MARGIN)};
    for (const double x : columns) {
        for (int32_t i = 0; i < 3; i++) add(heartSprite(x, i * HEART_SPACING, "assets/images/heart.png"));
    }
    for (int32_t i = 0; i < 3; i++) {
        player1LivesMask[i] = heartSprite(columns[0], i * HEART_SPACING, "assets/images/heart_mask.png");
        add(player1LivesMask[i]);
    }
    for (int32_t i = 0; i < 3; i++) {
        player2LivesMask[i] = heartSprite(columns[1], i * HEART_SPACING, "assets/images/heart_mask.png");
        add(player2LivesMask[i]);
    }

    nyx::NyxState::create();
}

void PlayState::readKeys() {
    Player& p1 = *player1;
    Player& p2 = *player2;
    // If A and D are both held, D's push is set last and wins.
    if (keyIs("A", NyxKey::PRESSED)) steer(p1, -1);
    if (keyIs("D", NyxKey::PRESSED)) steer(p1, 1);
    if (keyIs("W", NyxKey::JUST_PRESSED)) p1.jump();
    if (keyIs("S", NyxKey::JUST_PRESSED)) p1.attacking = true;
    if (keyIs("Q", NyxKey::JUST_PRESSED)) p1.interacting = true;
    // Running is a request for this step only; update clears it after the combat overlap.
    if (keyIs("E", NyxKey::PRESSED)) p1.running = true;
    if (keyIs("J", NyxKey::PRESSED)) steer(p2, -1);
    if (keyIs("L", NyxKey::PRESSED)) steer(p2, 1);
    if (keyIs("I", NyxKey::JUST_PRESSED)) p2.jump();
    if (keyIs("K", NyxKey::PRESSED)) p2.attacking = true;
    if (keyIs("U", NyxKey::JUST_PRESSED)) p2.interacting = true;
    if (keyIs("O", NyxKey::PRESSED)) p2.running = true;
}

void PlayState::readPads() {
    const auto drive = [](utils::GamepadUtil& pad, int32_t controller, Player& p) {
        // A pad drives its player only when its controller id matches.
        if (pad.getControllerId() != controller) return;
        if (pad.getAxis() < -PAD_DEAD_ZONE) steer(p, -1);
        if (pad.getAxis() > PAD_DEAD_ZONE) steer(p, 1);
        const auto& held = pad.getPressedbuttons();
        // These are held buttons, so jump is asked for every step while A is down; it only acts on
        // a floor.
        if (held.count(PadButtons::A)) p.jump();
        if (held.count(PadButtons::B)) p.attacking = true;
        if (held.count(PadButtons::X)) p.interacting = true;
        if (held.count(PadButtons::L1) || held.count(PadButtons::R1)) p.running = true;
    };
    drive(*gamepadUtilOne, 0, *player1);
    drive(*gamepadUtilTwo, 1, *player2);
}

void PlayState::update() {
    framesElapsed++;
    const auto clearAcceleration = [](const std::shared_ptr<nyx::group::NyxGroup>& group) {
        // Pushes are zeroed every step, so steering lasts only while its input is held.
        for (int32_t i = 0; group && i < group->length; i++) {
            if (auto o = std::dynamic_pointer_cast<nyx::NyxObject>((*group->get_members())[static_cast<size_t>(i)])) {
                o->acceleration->set_x(0);
            }
        }
    };
    clearAcceleration(players);
    clearAcceleration(npcs);

    const auto playing = [this] { return player1->alive && player2->alive; };
    if (playing()) {
        readKeys();
        readPads();
        // The pads are cleared once read, so the next step sees only new input.
        gamepadUtilOne->clear();
        gamepadUtilTwo->clear();
        npcs->callAll("moveAlongPath");
        npcs->callAll("tryInteract");
        npcs->callAll("tryJump");
        // The crowd cannot attack during the first PEACEFUL_STEPS steps.
        if (framesElapsed > PEACEFUL_STEPS) npcs->callAll("tryAttack");
        entities->callAll("runningCheck");
    }

    // The engine update moves the figures with the pushes set above.
    nyx::NyxState::update();

    if (playing()) {
        manageThingies();
        // Interact requests last one step and are cleared only after the teleporters and the lever
        // have seen them.
        entities->setAll("interacting", false);
    }

    NyxG::collide(Reg::_level, entities);
    NyxG::collide(Reg::_level, particles,
                  [this](const std::shared_ptr<nyx::NyxObject>& tile, const std::shared_ptr<nyx::NyxObject>& particle) {
                      particleCollide(tile, particle);
                  });

    // postUpdate runs after the collisions, so fading and bounce loss act on each step's final
    // contact.
    particles->callAll("postUpdate");
    entities->callAll("postUpdate");

    if (playing()) {
        NyxG::overlap(entities, entities,
                      [this](const std::shared_ptr<nyx::NyxObject>& a, const std::shared_ptr<nyx::NyxObject>& b) {
                          entityToEntity(a, b);
                      });
        // attackDelay runs after the overlap, so entityToEntity sees attackTimer before it moves
        // on.
        entities->setAll("running", false);
        entities->callAll("attackDelay");
        // The map decays first, then each figure adds this step's activity, and only then does the
        // crowd react to it.
        if (Reg::aggressionMap) Reg::aggressionMap->reduceAggression();
        entities->callAll("updateAggression");
        npcs->callAll("updateLocalAggression");
        // Recolouring the cells happens every 60 steps, not every step.
        if (Reg::viewAggression && framesElapsed % RECOLOUR_STEPS == 0 && Reg::aggressionMap) {
            Reg::aggressionMap->colourSprites();
        }
    } else {
        // Once a player is dead, matchEnd runs every step.
        matchEnd();
    }

    showLives(player1, player1LivesMask);
    showLives(player2, player2LivesMask);
}

void PlayState::matchEnd() {
    entities->setAll("winState", true);
    const auto& winner = player1->alive ? player1 : player2;
    // Each step adds a happy burst at the winner.
    makeGibs(winner->x, winner->y, true);
    const bool back = (NyxG::keys && NyxG::keys->checkKeyStatus({"SPACE", "ENTER"}, NyxKey::JUST_PRESSED)) ||
                      gamepadUtilOne->getLastbuttonUp() == PadButtons::START;
    if (!back) return;
    // The looks come off the stage before the figures are killed.
    entities->callAll("destroyGraphics");
    entities->kill();
    // A player killed with spare lives builds a new look at once: take that off the stage too.
    entities->callAll("destroyGraphics");
    trapdoor->kill();
    lever->kill();
    teleporters->kill();
    if (soundManager && soundManager->yourTimer) soundManager->yourTimer->stop();
    kill();
    NyxG::switchState(std::make_shared<MenuState>());
}

void PlayState::showLives(const std::shared_ptr<Player>& player,
                          const std::array<std::shared_ptr<nyx::NyxSprite>, 3>& masks) {
    const int32_t lives = player->lives;
    // The mask of the current life shows the health fraction. With lives 1 and health 50, masks[1]
    // gets alpha 0.5.
    if (lives >= 0 && lives < 3 && masks[static_cast<size_t>(lives)]) {
        masks[static_cast<size_t>(lives)]->set_alpha(player->health / FULL_HEALTH);
    }
    // Masks above the current life are hidden. With 0 lives, masks 1 and 2 are hidden and mask 0
    // follows health.
    if (lives < 2) masks[2]->set_alpha(0);
    if (lives < 1) masks[1]->set_alpha(0);
}

std::shared_ptr<Teleporter> PlayState::getTeleporterById(int32_t id) {
    // This is a linear search that returns the first teleporter with the id, or null.
    for (int32_t i = 0; teleporters && i < teleporters->length; i++) {
        const auto t = teleporters->member(i);
        if (t && t->isId(id)) return t;
    }
    return nullptr;
}

void PlayState::manageThingies() {
    NyxG::overlap(teleporters, entities,
                  [this](const std::shared_ptr<nyx::NyxObject>& t, const std::shared_ptr<nyx::NyxObject>& e) {
                      manageTeleporters(t, e);
                  });
    NyxG::overlap(lever, entities,
                  [this](const std::shared_ptr<nyx::NyxObject>& l, const std::shared_ptr<nyx::NyxObject>& e) {
                      manageLever(l, e);
                  });
    NyxG::collide(trapdoor, entities);
    // The door is made immovable again after each collide.
    trapdoor->set_immovable(true);
    // TRAP_STEPS steps after the lever is pulled, the door slides back 2 tiles left and 1 pixel
    // up, which reverses the opening move.
    if (trapTimer > 0) {
        trapTimer--;
    } else if (trapTimer == 0 && trapdoor->isActive) {
        trapdoor->set_x(trapdoor->x - 2 * TILE_WIDTH);
        trapdoor->set_y(trapdoor->y - 1);
        trapdoor->isActive = false;
    }
}

void PlayState::manageLever(const std::shared_ptr<nyx::NyxObject>&, const std::shared_ptr<nyx::NyxObject>& entity) {
    const auto figure = std::dynamic_pointer_cast<Entity>(entity);
    // The door opens only when it exists, is closed and an overlapping figure asks to interact.
    if (!figure || !trapdoor || !trapdoor->exists || !figure->interacting || trapdoor->isActive) return;
    // The request is used up here. Teleporters are checked first, so a figure on a teleporter
    // jumps away instead of also pulling the lever.
    figure->interacting = false;
    // Opening slides the door 2 tiles right and 1 pixel down.
    trapdoor->set_x(trapdoor->x + 2 * TILE_WIDTH);
    trapdoor->set_y(trapdoor->y + 1);
    trapdoor->isActive = true;
    trapTimer = TRAP_STEPS;
}

void PlayState::manageTeleporters(const std::shared_ptr<nyx::NyxObject>& teleporter,
                                  const std::shared_ptr<nyx::NyxObject>& entity) {
    const auto from = std::dynamic_pointer_cast<Teleporter>(teleporter);
    const auto figure = std::dynamic_pointer_cast<Entity>(entity);
    if (!from || !figure) return;
    const auto to = getTeleporterById(from->relatedId);
    // A teleporter whose relatedId matches none does nothing.
    if (!to || !figure->interacting) return;
    figure->interacting = false;
    // The figure lands at the horizontal centre of the target teleporter, level with its top.
    figure->set_x(to->x + to->width * 0.5);
    figure->set_y(to->y);
    // The door sound plays on about one teleport in ten.
    if (GameRandom::random() < 0.1 && soundManager) soundManager->playSound("door");
}

void PlayState::particleCollide(const std::shared_ptr<nyx::NyxObject>&, const std::shared_ptr<nyx::NyxObject>& object) {
    // Each tile contact has a 1% chance of letting the particle fall through the level for 8
    // steps; postUpdate counts them down.
    if (GameRandom::random() >= 0.01) return;
    if (const auto particle = std::dynamic_pointer_cast<Particle>(object)) {
        particle->allowCollisions = nyx::NyxObject::NONE;
        particle->timer = 8;
    }
}

void PlayState::addParticle(double x, double y, bool happy) {
    // The search starts at a cursor that circles over the group and reuses the first dead slot.
    // For example, with n = 10 and the cursor at 8, it checks 8, 9, 0, 1 and on. The group grows
    // only when every member is alive.
    const auto& members = particles->get_members();
    const int32_t n = particles->length;
    for (int32_t k = 0; members && k < n; k++) {
        const int32_t i = (_particleCursor + k) % n;
        const auto& member = (*members)[static_cast<size_t>(i)];
        if (member && !member->exists) {
            _particleCursor = (i + 1) % n;
            std::static_pointer_cast<Particle>(member)->reuse(x, y, happy);
            return;
        }
    }
    particles->add(std::make_shared<Particle>(x, y, happy));
}

void PlayState::makeGibs(double x, double y, bool happy) {
    addParticle(x, y, happy);
    // Extra particles come only on fast frames under 0.018 s and below the living cap. Each
    // recursion then continues with a draw above 0.6.
    if (NyxG::elapsed < 0.018 && particles->countLiving() < MAX_LIVING_PARTICLES) {
        addParticle(x, y, happy);
        addParticle(x, y, happy);
        if (GameRandom::random() > 0.6) makeGibs(x, y, happy);
    }
}

void PlayState::entityToEntity(const std::shared_ptr<nyx::NyxObject>& objectA,
                               const std::shared_ptr<nyx::NyxObject>& objectB) {
    const auto a = std::dynamic_pointer_cast<Entity>(objectA);
    const auto b = std::dynamic_pointer_cast<Entity>(objectB);
    if (!a || !b) return;
    const auto hit = [this](Entity& target, const Entity& attacker) {
        // Only an attacker in its attack at step HIT_STEP deals damage.
        if (!attacker.attacking || attacker.attackTimer != HIT_STEP) return;
        makeGibs(target.x, target.y);
        target.health -= attacker.attackDmg;
        // A killing blow adds two more bursts before the kill.
        if (target.health <= 0) {
            makeGibs(target.x, target.y);
            makeGibs(target.x, target.y);
            target.kill();
        }
    };
    // Both orders are checked, so two figures can hit each other in the same step.
    hit(*a, *b);
    hit(*b, *a);
}

void PlayState::destroy() {
    if (gamepadUtilOne) gamepadUtilOne->destroy();
    if (gamepadUtilTwo) gamepadUtilTwo->destroy();
    if (soundManager) soundManager->destroy();
    // Looks may still be on the stage if the state ends without matchEnd; destroyGraphics may be
    // called again.
    if (entities && entities->get_members()) entities->callAll("destroyGraphics");
    // A newer match may already have published its own level or map; those are left in place.
    if (Reg::_level && Reg::_level == _ownLevel.lock()) Reg::_level = nullptr;
    if (Reg::aggressionMap && Reg::aggressionMap == _ownMap.lock()) Reg::aggressionMap = nullptr;
    nyx::NyxState::destroy();
}

void PlayState::registerClass() {
    nyx::util::NyxReflect::define<PlayState, nyx::NyxState>("PlayState").factory<>().done();
}

}  // namespace game
