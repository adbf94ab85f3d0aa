/*
 * A figure of the game: its physics box has walking, running and jumping limits, while its look is
 * four separate display objects (body, head, legs, arms) added to the stage and placed in each
 * postUpdate from the box's position times Reg::zoom. Legs and arms play animations cut from two
 * limb sheets, one AnimationManager each, chosen from running, attacking, idling and the win
 * state. updateAggression adds the figure's noise to Reg::aggressionMap on its floor row.
 */
#include "game/Entity.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "animation/AnimationManager.h"
#include "animation/SpriteSheetHandler.h"
#include "game/Reg.h"
#include "game/TwoDArray.h"
#include "kit/ColorTransform.h"
#include "kit/Graphics.h"
#include "kit/Lib.h"
#include "kit/Num.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "nyx/util/NyxColorUtil.h"
#include "nyx/util/NyxPoint.h"
#include "utils/GameRandom.h"

namespace game {

using utils::GameRandom;

namespace {

// One animation: its sheet row, number of pictures and steps per picture.
struct LimbAnimation {
    const char* name;
    int32_t row, count, rate;
};

// A limb sheet's stated size and frames, its animations, the first one selected, and the
// divisors of the figure's width and height that scale its pictures.
struct LimbSheet {
    const char* path;
    int32_t width, height, frameWidth, frameHeight;
    std::span<const LimbAnimation> animations;
    const char* first;
    double perWidth, perHeight;
};

constexpr LimbAnimation LEG_ANIMATIONS[] = {
    {"walk", 0, 9, 3},
    {"run", 6, 9, 1},
    {"jump", 4, 9, 3},
    {"idle", 2, 2, 15},
};
constexpr LimbAnimation ARM_ANIMATIONS[] = {
    {"walk", 0, 9, 3},   {"run", 0, 9, 1},    {"attack1", 9, 10, 3}, {"attack2", 2, 10, 3},
    {"idle1", 10, 5, 3}, {"idle2", 4, 10, 3}, {"idle3", 12, 8, 3},   {"idle4", 6, 2, 15},
};

// The arm rows 9 to 12 lie below the stated height and are cut all the same (the picture
// itself is tall enough).
constexpr LimbSheet LEGS{Entity::LEG_SHEET, 1080, 544, 120, 69, LEG_ANIMATIONS, "idle", 20, 40};
constexpr LimbSheet ARMS{Entity::ARM_SHEET, 1500, 462, 150, 66, ARM_ANIMATIONS, "idle1", 10, 30};

void addToStage(const std::shared_ptr<kit::Sprite>& s);

// A new limb display object on the stage, tinted and scaled for a w x h figure, with a manager
// that draws into the limb's own drawing (and keeps the limb alive with it).
std::shared_ptr<animation::AnimationManager> makeLimb(std::shared_ptr<kit::Sprite>& limb, const LimbSheet& sheet,
                                                      const kit::ColorTransform& tint, int32_t w, int32_t h) {
    // The caller's member holds the limb before the manager loads its sheet, so when loading
    // throws, destroyGraphics still finds the limb and takes it off.
    limb = std::make_shared<kit::Sprite>();
    addToStage(limb);
    auto manager = std::make_shared<animation::AnimationManager>(
        std::shared_ptr<kit::Graphics>(limb, &limb->get_graphics()), sheet.path);
    // With start column 0 and lastRow 0, getSpriteArray stops after count pictures, so the legs'
    // walk is nine 120 x 69 rectangles at y = 0.
    for (const LimbAnimation& a : sheet.animations) {
        manager->addAnimationState(a.name,
                                   animation::SpriteSheetHandler::getSpriteArray(
                                       sheet.width, sheet.height, sheet.frameWidth, sheet.frameHeight, 0, a.row,
                                       a.count, 0),
                                   a.rate);
    }
    manager->setAnimationState(sheet.first);
    limb->get_transform().set_colorTransform(tint);
    // A 10 x 20 figure's legs get 20 / 40 / 3 and 10 / 20 / 3, both about 0.167, before the zoom
    // is multiplied in.
    limb->set_scaleY(h / sheet.perHeight / 3);
    limb->set_scaleX(w / sheet.perWidth / 3);
    return manager;
}

void addToStage(const std::shared_ptr<kit::Sprite>& s) {
    if (auto stage = kit::Lib::stage()) stage->addChild(s);
}

// Off whatever holds it (the stage); nothing when it is not on the display list.
void takeOff(const std::shared_ptr<kit::Sprite>& s) {
    if (!s) return;
    s->get_graphics().clear();
    if (auto* parent = s->get_parent()) parent->removeChild(s);
}

// A colour as the fill colour of a kit drawing (0xRRGGBB).
uint32_t rgb(int32_t argb) { return static_cast<uint32_t>(argb) & 0xFFFFFFu; }

// The spread of each aggression source at distance d. The inverse-distance sources would be
// infinite at d = 0; there they take their value at d = 1, the largest of the spread.
double attackAggression(int32_t d) { return 2.0 / std::max(d, 1); }
// At d = 4 this is 0.125, a quarter of the attack's 0.5 there.
double runAggression(int32_t d) { return 0.5 / std::max(d, 1); }
// Falls in a line from 0.0025 at d = 0 to 0.00005 at d = 49, the last distance spreadAggression
// asks for.
double standingAggression(int32_t d) { return (50 - d) * 0.00005; }

}  // namespace

Entity::Entity() : nyx::NyxSprite(0, 0) {
    health = 100;
    attacking = running = interacting = winState = false;
    attackTimer = 0;
    attackTimerLimit = 9;
    idleTimer = 0;
    idleTimerLimit = 120;
    maxVelocity->set(80, 500);
    acceleration->set_y(1500);
    drag->set_x(maxVelocity->x * 8);
    set_forceComplexRender(false);
    // placeRandom reads Reg::gameWidth and gameHeight, which GameClass::make sets, so figures must
    // be made after it.
    placeRandom();
    generateGraphics();
}

// The look goes with the figure, even one never destroyed or killed.
Entity::~Entity() { destroyGraphics(); }

// Sorts a top edge into one of four floor bands, e.g. y = 150 gives row 1; a null value counts as
// the lowest band.
int32_t Entity::getRow(const nyx::util::Dynamic& Y) {
    if (Y.isNull()) return 3;
    const double top = Y.asFloat();
    if (top <= 115) return 0;
    if (top <= 200) return 1;
    if (top <= 280) return 2;
    return 3;
}

// Picks a spot on a 16-pixel grid. With 720 x 405 and d = 5, the four cases give y = 96, 176, 256
// and 304, one in each band of getRow.
void Entity::placeRandom() {
    const double a = GameRandom::nearest(Reg::gameWidth / 16.0);
    const double b = GameRandom::nearest(Reg::gameHeight / 16.0);
    const double c = GameRandom::nearest(a / 8);
    const double d = GameRandom::nearest((b - 4) / 4);
    set_x((GameRandom::random(kit::toInt(a - 2 * c - 5)) + c + 2) * 16);
    switch (GameRandom::random(4)) {
        case 0: set_y((d + 1) * 16); break;
        case 1: set_y((2 * d + 1) * 16); break;
        case 2: set_y((3 * d + 1) * 16); break;
        default: set_y((4 * d - 1) * 16); break;
    }
}

void Entity::runningCheck() { maxVelocity->set_x(running ? 160 : 80); }

void Entity::jump() {
    // Only from the floor, at half the vertical limit: a limit of 480 gives an upward speed of
    // 240. reset ignores the name and restarts the current leg animation.
    if (!(touching & FLOOR)) return;
    velocity->set_y(-0.5 * maxVelocity->y);
    if (animationManagerLegs) animationManagerLegs->reset("jump");
}

// With a limit of 9, an attack lasts ten calls: nine counts, then the clear.
void Entity::attackDelay() {
    if (!attacking) return;
    if (attackTimer < attackTimerLimit) {
        attackTimer += 1;
    } else {
        attacking = false;
        attackTimer = 0;
    }
}

// Adds 1 at the own column, then amount(d) on both sides; at d = 0 both branches hit the own
// column, which so gets 1 + 2 * amount(0) when x > 0.
void Entity::spreadAggression(int32_t row, int32_t reach, double (*amount)(int32_t d)) {
    TwoDArray& map = *Reg::aggressionMap;
    map.addAt(x, row, 1);
    for (int32_t d = 0; d < reach; ++d) {
        const double v = amount(d);
        if (x + d < Reg::gameWidth) map.addAt(x + d, row, v);
        if (x - d > 0) map.addAt(x - d, row, v);
    }
}

// The sources add up: an attack while running writes both spreads.
void Entity::updateAggression() {
    if (!Reg::aggressionMap) return;
    const int32_t row = getRow(y);
    if (attacking) spreadAggression(row, 120, attackAggression);
    if (running) spreadAggression(row, 80, runAggression);
    if (std::abs(velocity->x) < 1) spreadAggression(row, 50, standingAggression);
}

void Entity::postUpdate() {
    // The winner turns round each time its idle count is full.
    if (winState && idleTimer >= idleTimerLimit) acceleration->set_x(facing == LEFT ? 2 : -2);
    if (acceleration->x < 0) set_facing(LEFT);
    if (acceleration->x > 0) set_facing(RIGHT);
    // A winner stands still: the acceleration set above only turns it, and is cleared here.
    if (winState) {
        running = interacting = attacking = false;
        velocity->set_x(0);
        acceleration->set_x(0);
    }
    // A figure without all four parts (generateGraphics returns early for a dead one) stops after
    // the state changes above.
    if (!body || !head || !legs || !arms) return;

    const bool left = facing == LEFT;
    const double s = left ? -1 : 1;
    const double zoom = Reg::zoom;
    // Facing left, the negative scaleX below draws the body leftwards from its x, so x moves right
    // by w.
    body->set_x((x + (left ? w : 0)) * zoom);
    body->set_y(y * zoom);
    head->set_x((width * 0.5 + x) * zoom);
    head->set_y(body->get_y() - headSize - 10 * zoom);
    legs->set_x(body->get_x() + s * 1.5 * body->get_width());
    legs->set_y(body->get_y() + body->get_height());
    arms->set_x(body->get_x() + s * 3.25 * body->get_width());
    arms->set_y(body->get_y() + (h / 12.0) * zoom);

    const bool onFloor = (touching & FLOOR) != 0;
    const bool moving = std::abs(velocity->x) > 1;
    // Legs change and draw only on the floor; in the air they keep the last picture drawn.
    if (onFloor && animationManagerLegs) {
        animationManagerLegs->setAnimationState(moving ? (running ? "run" : "walk") : "idle");
        animationManagerLegs->draw();
    }
    if (animationManagerArms) {
        // An attack wins over every other state, in the air too, and restarts the idle count.
        if (attacking) {
            animationManagerArms->setAnimationState("attack2");
            idleTimer = 0;
        } else if (onFloor) {
            if (winState) {
                animationManagerArms->setAnimationState("idle1");
                // Every idleTimerLimit floor steps (120) the winner jumps and gets the
                // acceleration that turns it at the next postUpdate.
                if (idleTimer >= idleTimerLimit) {
                    idleTimer = 0;
                    jump();
                    acceleration->set_x(facing == LEFT ? 2 : -2);
                }
                idleTimer += 1;
            } else if (moving) {
                animationManagerArms->setAnimationState(running ? "run" : "walk");
                idleTimer = 0;
            } else {
                // A still figure picks an arm idle just after stopping (the count was reset) and
                // then every idleTimerLimit steps: above 0.75 a name built from random(3) + 2,
                // else idle4.
                if (idleTimer == 0 || idleTimer == idleTimerLimit) {
                    idleTimer = 0;
                    if (GameRandom::random() > 0.75) {
                        animationManagerArms->setAnimationState("idle" + std::to_string(GameRandom::random(3) + 2));
                    } else {
                        animationManagerArms->setAnimationState("idle4");
                    }
                }
                idleTimer += 1;
            }
        }
        animationManagerArms->draw();
    }

    // The limb pictures face the other way from the body drawing.
    body->set_scaleX(std::abs(body->get_scaleX()) * s);
    head->set_scaleX(std::abs(head->get_scaleX()) * s);
    legs->set_scaleX(std::abs(legs->get_scaleX()) * -s);
    arms->set_scaleX(std::abs(arms->get_scaleX()) * -s);
}

// The pointers are kept; takeOff checks null and parent, so repeated calls from the destructor,
// kill, destroy and the catch do no harm.
void Entity::destroyGraphics() {
    takeOff(body);
    takeOff(head);
    takeOff(legs);
    takeOff(arms);
}

void Entity::generateGraphics() {
    if (!alive) return;
    velocity->set_y(maxVelocity->y / -5);
    // Shorter figures get a higher vertical limit: h = 10 gives 600 / 5 + 420 = 540, h = 20 gives
    // 480.
    w = GameRandom::random(10) + 5;
    h = GameRandom::random(20) + 10;
    headSize = kit::toInt(GameRandom::nearest(GameRandom::random(w) / 3.0)) + 2;
    maxVelocity->set_y(600 / (h * 0.5) + 420);
    makeGraphic(w, h, 0x000000FF);

    const int32_t R = GameRandom::random(255);
    const int32_t G = GameRandom::random(255);
    const int32_t B = GameRandom::random(255);
    primaryColour = kit::fromBits(0xFF000000u | static_cast<uint32_t>(R << 16 | G << 8 | B));
    const auto harmony = nyx::util::NyxColorUtil::getAnalogousHarmony(primaryColour, GameRandom::random(50));
    secondaryColour = harmony.color2;
    tertiaryColour = harmony.color3;

    // A failure part way (a missing limb sheet) leaves nothing of the new look on the stage.
    try {
        // The body fills only the upper half of the w x h box; postUpdate hangs the legs below it.
        body = std::make_shared<kit::Sprite>();
        kit::Graphics& bg = body->get_graphics();
        bg.beginFill(rgb(primaryColour));
        bg.drawRect(0, 0, w, h * 0.5);
        bg.endFill();
        addToStage(body);

        head = std::make_shared<kit::Sprite>();
        kit::Graphics& hg = head->get_graphics();
        hg.beginFill(rgb(secondaryColour));
        hg.drawCircle(0, headSize * 0.5, headSize);
        hg.endFill();
        const uint32_t v = static_cast<uint32_t>(kit::toInt(GameRandom::random() * 255));
        hg.beginFill(v << 16 | v << 8 | v);
        // The scribble on the face: a path from the pen's position, no move first.
        int32_t X = 5, Y = 5;
        const int32_t n = GameRandom::random(15) + 15;
        for (int32_t i = 0; i < n - 1; ++i) {
            const int32_t r1 = GameRandom::random(5) + 10, r2 = GameRandom::random(5) + 5,
                          r3 = GameRandom::random(5) + 5;
            // Each bound shrinks with the last point: from X = 5 with r1, r2, r3 = 12, 7, 6 it is
            // 12 + 7 - 6 - 5 = 8.
            const int32_t P = GameRandom::random(kit::toInt(GameRandom::nearest(r1 + r2 - r3 - X)));
            const int32_t r4 = GameRandom::random(5) + 10, r5 = GameRandom::random(5) + 5,
                          r6 = GameRandom::random(5) + 5;
            const int32_t Q = GameRandom::random(kit::toInt(GameRandom::nearest(r4 + r5 - r6 - Y)));
            hg.lineTo(Q, P);
            X = Q;
            Y = P;
        }
        hg.endFill();
        addToStage(head);

        const auto t = static_cast<uint32_t>(tertiaryColour);
        // Multipliers stay 1 and the tertiary colour's channels become offsets: 0xFF336699 adds
        // 51, 102 and 153.
        const kit::ColorTransform tint(1, 1, 1, 1, (t >> 16) & 0xFF, (t >> 8) & 0xFF, t & 0xFF, 0);

        animationManagerLegs = makeLimb(legs, LEGS, tint, w, h);
        animationManagerArms = makeLimb(arms, ARMS, tint, w, h);
    } catch (...) {
        destroyGraphics();
        throw;
    }

    // The zoom comes last, on top of each limb's own scale: a body drawn 10 wide shows 20 wide at
    // zoom 2.
    for (const auto& part : {body, head, legs, arms}) {
        part->set_scaleX(part->get_scaleX() * Reg::zoom);
        part->set_scaleY(part->get_scaleY() * Reg::zoom);
    }
    antialiasing = false;
}

void Entity::kill() {
    destroyGraphics();
    nyx::NyxSprite::kill();
}

void Entity::destroy() {
    destroyGraphics();
    nyx::NyxSprite::destroy();
}

// Makes the figure and its listed fields and methods reachable by name, with NyxSprite as base.
void Entity::registerClass() {
    nyx::util::NyxReflect::define<Entity, nyx::NyxSprite>("Entity")
        .factory<>()
        .field("headSize", &Entity::headSize)
        .field("h", &Entity::h)
        .field("w", &Entity::w)
        .field("tertiaryColour", &Entity::tertiaryColour)
        .field("secondaryColour", &Entity::secondaryColour)
        .field("primaryColour", &Entity::primaryColour)
        .field("idleTimerLimit", &Entity::idleTimerLimit)
        .field("idleTimer", &Entity::idleTimer)
        .field("running", &Entity::running)
        .field("interacting", &Entity::interacting)
        .field("attackTimerLimit", &Entity::attackTimerLimit)
        .field("attackTimer", &Entity::attackTimer)
        .field("attacking", &Entity::attacking)
        .field("attackDmg", &Entity::attackDmg)
        .field("runSpeed", &Entity::runSpeed)
        .field("walkSpeed", &Entity::walkSpeed)
        .field("winState", &Entity::winState)
        .method("getRow", &Entity::getRow)
        .method("placeRandom", &Entity::placeRandom)
        .method("runningCheck", &Entity::runningCheck)
        .method("updateAggression", &Entity::updateAggression)
        .method("attackDelay", &Entity::attackDelay)
        .method("postUpdate", &Entity::postUpdate)
        .method("jump", &Entity::jump)
        .method("destroyGraphics", &Entity::destroyGraphics)
        .method("generateGraphics", &Entity::generateGraphics)
        .done();
}

}  // namespace game
