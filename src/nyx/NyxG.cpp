/*
 * Holds the engine's global state as statics of NyxG. staticInit sets the defaults before main.
 * init then binds a game, its size and zoom, the input managers and the save data, and reset
 * restores per-run values such as the random seed, world bounds and caches. The remaining
 * functions mostly forward to the game: state switches and resets only set request fields that the
 * game reads later. The framerate setters recompute the step length and the accumulation cap.
 * overlap and collide build a recycled quad tree over worldBounds for each call.
 */
#include "nyx/NyxG.h"

#include <cstdint>
#include <cstdlib>
#include <random>

#include "kit/Lib.h"
#include "kit/Num.h"
#include "kit/Stage.h"
#include "kit/URLRequest.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxGame.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxState.h"
#include "nyx/input/NyxSwipe.h"
#include "nyx/input/gamepad/NyxGamepadManager.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/input/touch/NyxTouchManager.h"
#include "nyx/system/NyxQuadTree.h"
#include "nyx/system/NyxVersion.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/frontEnds/ConsoleFrontEnd.h"
#include "nyx/system/frontEnds/DebuggerFrontEnd.h"
#include "nyx/system/frontEnds/InputFrontEnd.h"
#include "nyx/system/frontEnds/LogFrontEnd.h"
#include "nyx/system/frontEnds/PluginFrontEnd.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/system/frontEnds/VCRFrontEnd.h"
#include "nyx/system/frontEnds/WatchFrontEnd.h"
#include "nyx/system/scaleModes/RatioScaleMode.h"
#include "nyx/text/nyxText/NyxBitmapFont.h"
#include "nyx/util/NyxCollision.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/NyxRect.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/NyxSave.h"

namespace nyx {

using namespace nyx::system::frontEnds;

bool NyxG::autoPause = true;
bool NyxG::fixedTimestep = true;
double NyxG::timeScale = 1;
int32_t NyxG::worldDivisions = 0;
std::shared_ptr<NyxCamera> NyxG::camera;
std::shared_ptr<system::NyxVersion> NyxG::VERSION;
std::shared_ptr<NyxGame> NyxG::game;
int32_t NyxG::drawFramerate = 0;
double NyxG::elapsed = 0;
int32_t NyxG::width = 0;
int32_t NyxG::height = 0;
bool NyxG::fullscreen = false;
std::shared_ptr<util::NyxRect> NyxG::worldBounds;
std::shared_ptr<util::NyxSave> NyxG::save;
std::shared_ptr<input::mouse::NyxMouse> NyxG::mouse;
std::shared_ptr<input::touch::NyxTouchManager> NyxG::touches;
std::vector<std::shared_ptr<input::NyxSwipe>> NyxG::swipes;
std::shared_ptr<input::keyboard::NyxKeyboard> NyxG::keys;
std::shared_ptr<input::gamepad::NyxGamepadManager> NyxG::gamepads;
std::shared_ptr<InputFrontEnd> NyxG::inputs;
std::shared_ptr<ConsoleFrontEnd> NyxG::console;
std::shared_ptr<LogFrontEnd> NyxG::log;
std::shared_ptr<WatchFrontEnd> NyxG::watch;
std::shared_ptr<DebuggerFrontEnd> NyxG::debugger;
std::shared_ptr<VCRFrontEnd> NyxG::vcr;
std::shared_ptr<BitmapFrontEnd> NyxG::bitmap;
std::shared_ptr<CameraFrontEnd> NyxG::cameras;
std::shared_ptr<PluginFrontEnd> NyxG::plugins;
std::shared_ptr<SoundFrontEnd> NyxG::sound;
std::shared_ptr<system::scaleModes::BaseScaleMode> NyxG::_scaleMode;

// Each call replaces the save, the world bounds, every front end and the scale mode with new
// objects, so objects held from an earlier call are no longer the ones NyxG uses.
void NyxG::staticInit() {
    timeScale = 1;
    autoPause = true;
    fixedTimestep = true;
    VERSION = std::make_shared<system::NyxVersion>(3, 2, 2);
    elapsed = 0;
    fullscreen = false;
    worldBounds = std::make_shared<util::NyxRect>();
    save = std::make_shared<util::NyxSave>();
    swipes.clear();
    inputs = std::make_shared<InputFrontEnd>();
    console = std::make_shared<ConsoleFrontEnd>();
    log = std::make_shared<LogFrontEnd>();
    watch = std::make_shared<WatchFrontEnd>();
    debugger = std::make_shared<DebuggerFrontEnd>();
    vcr = std::make_shared<VCRFrontEnd>();
    bitmap = std::make_shared<BitmapFrontEnd>();
    cameras = std::make_shared<CameraFrontEnd>();
    plugins = std::make_shared<PluginFrontEnd>();
    sound = std::make_shared<SoundFrontEnd>();
    _scaleMode = std::make_shared<system::scaleModes::RatioScaleMode>();
    // The rest starts as before init.
    game = nullptr;
    camera = nullptr;
    mouse = nullptr;
    touches = nullptr;
    keys = nullptr;
    gamepads = nullptr;
    drawFramerate = 0;
    width = 0;
    height = 0;
    worldDivisions = 0;
}

// The engine's statics exist before main, as every user expects them.
static const bool _staticsReady = (NyxG::staticInit(), true);

static int32_t absInt(int32_t v) { return v < 0 ? kit::wrapNeg(v) : v; }

// The game is stored first because the mouse is built from game->_inputContainer. With a null Game
// the mouse gets no container. defaultZoom is set here, so cameras created after this point with
// zoom 0 take the game's zoom.
void NyxG::init(const std::shared_ptr<NyxGame>& Game, int32_t Width, int32_t Height, double Zoom) {
    game = Game;
    width = absInt(Width);
    height = absInt(Height);
    NyxCamera::defaultZoom = Zoom;
    // The scale mode is measured only when a stage exists; without one this step is skipped.
    if (auto stage = get_stage()) _scaleMode->onMeasure(stage->get_stageWidth(), stage->get_stageHeight());
    keys = inputs->add_nyx_input_keyboard_NyxKeyboard(std::make_shared<input::keyboard::NyxKeyboard>());
    mouse = inputs->add_nyx_input_mouse_NyxMouse(
        std::make_shared<input::mouse::NyxMouse>(game ? game->_inputContainer : nullptr));
    touches = inputs->add_nyx_input_touch_NyxTouchManager(std::make_shared<input::touch::NyxTouchManager>());
    gamepads = inputs->add_nyx_input_gamepad_NyxGamepadManager(
        std::make_shared<input::gamepad::NyxGamepadManager>());
    save->bind("nyx");
    sound->loadSavedPrefs();
    system::NyxAssets::init();
}

// The platform's uniform source of doubles in [0, 1), read only to seed the engine's generator.
static double platformRandom() {
    // The generator is seeded once from random_device on the first call and then reused.
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

void NyxG::reset() {
    text::nyxText::NyxBitmapFont::clearStorage();
    // The fraction is scaled to 0 up to 2147483647. For example, 0.5 gives
    // kit::toInt(1073741823.5).
    util::NyxRandom::set_globalSeed(kit::toInt(platformRandom() * 2147483647.0));
    bitmap->clearCache();
    inputs->reset();
    sound->destroy(true);
    timeScale = 1;
    elapsed = 0;
    // The bounds reach 10 pixels past each edge of the game. A 640 by 480 game gives (-10, -10,
    // 660, 500).
    worldBounds->set(-10, -10, width + 20, height + 20);
    // overlap copies this value into the quad tree's divisions on each call.
    worldDivisions = 6;
}

void NyxG::resizeGame(int32_t Width, int32_t Height) { _scaleMode->onMeasure(Width, Height); }

void NyxG::resetGame() {
    if (game) game->_resetGame = true;
}

void NyxG::switchState(const std::shared_ptr<NyxState>& State) {
    // A request without a state would make the next step switch to nothing.
    if (!game || !State) return;
    // Only the request is recorded; the game acts on _requestedState later.
    game->_requestedState = State;
}

// Makes a new instance of the current state's registered class. Nothing happens when there is no
// state or the class is not registered. If the new instance is not a NyxState, the cast gives null
// and switchState ignores it.
void NyxG::resetState() {
    auto current = get_state();
    if (!current) return;
    const util::NyxClass* cls = util::NyxReflect::getClass(current.get());
    if (!cls) return;
    switchState(std::dynamic_pointer_cast<NyxState>(cls->createInstance()));
}

bool NyxG::overlap(const std::shared_ptr<NyxBasic>& ObjectOrGroup1,
                   const std::shared_ptr<NyxBasic>& ObjectOrGroup2, const NotifyCallback& notifyCallback,
                   const ProcessCallback& processCallback) {
    std::shared_ptr<NyxBasic> first = ObjectOrGroup1;
    if (!first) first = get_state();
    if (!first) return false;
    // When both arguments are the same object, the second is passed as null, so the tree is loaded
    // with one group only.
    std::shared_ptr<NyxBasic> second = ObjectOrGroup2 == first ? nullptr : ObjectOrGroup2;
    system::NyxQuadTree::divisions = worldDivisions;
    auto tree = system::NyxQuadTree::recycle(worldBounds->x, worldBounds->y, worldBounds->width,
                                             worldBounds->height);
    bool result = false;
    // The tree is destroyed on both the normal and the exception path, and any exception is
    // rethrown after the cleanup.
    try {
        tree->load(first, second, notifyCallback, processCallback);
        result = tree->execute();
    } catch (...) {
        tree->destroy();
        throw;
    }
    tree->destroy();
    return result;
}

bool NyxG::collide(const std::shared_ptr<NyxBasic>& ObjectOrGroup1,
                   const std::shared_ptr<NyxBasic>& ObjectOrGroup2, const NotifyCallback& notifyCallback) {
    // This is overlap with NyxObject::separate as the process callback.
    return overlap(ObjectOrGroup1, ObjectOrGroup2, notifyCallback, NyxObject::separate);
}

bool NyxG::pixelPerfectOverlap(const std::shared_ptr<NyxSprite>& Sprite1,
                               const std::shared_ptr<NyxSprite>& Sprite2, int32_t AlphaTolerance,
                               const std::shared_ptr<NyxCamera>& Camera) {
    return util::NyxCollision::pixelPerfectCheck(Sprite1, Sprite2, AlphaTolerance, Camera);
}

void NyxG::openURL(const std::string& url, const std::string& target) {
    kit::Lib::getURL(kit::URLRequest(url), target);
}

int32_t NyxG::get_updateFramerate() {
    if (!game || game->_stepMS <= 0) return 0;
    // A 16 ms step gives kit::toInt(62.5).
    return kit::toInt(1000.0 / game->_stepMS);
}

// A negative rate counts as its absolute value. A rate of 0 would divide by zero and one above
// 1000 would make a step of 0 ms, which never ends the fixed-step loop: both are ignored.
static bool validRate(int32_t f) {
    const int64_t magnitude = std::abs(static_cast<int64_t>(f));
    return magnitude > 0 && magnitude <= 1000;
}

// Stands in for an invalid rate while none was set yet: the game always has a step.
static constexpr int32_t FALLBACK_RATE = 60;

int32_t NyxG::set_updateFramerate(int32_t Framerate) {
    if (!game) return Framerate;
    // A valid rate is used as given. An invalid rate is ignored when a step already exists, and
    // becomes 60 when none does. For example, 0 with a 16 ms step returns unchanged. The setter
    // always returns its argument, not the rate it applied.
    const int32_t rate = validRate(Framerate) ? Framerate : game->_stepMS > 0 ? 0 : FALLBACK_RATE;
    if (rate == 0) return Framerate;
    game->_stepMS = kit::toInt(std::abs(1000.0 / rate));
    // The seconds come from the stored whole milliseconds, not from the rate.
    game->_stepSeconds = game->_stepMS / 1000.0;
    // The accumulation cap is never less than one step.
    if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    return Framerate;
}

int32_t NyxG::set_drawFramerate(int32_t Framerate) {
    if (!game) return Framerate;
    const int32_t rate = validRate(Framerate) ? Framerate : drawFramerate > 0 ? 0 : FALLBACK_RATE;
    if (rate == 0) return Framerate;
    drawFramerate = std::abs(rate);
    if (game->get_stage()) game->get_stage()->set_frameRate(drawFramerate);
    // The cap is just under two draw frames: 50 fps gives 2000 / 50 - 1 = 39 ms. If that is below
    // the step, the next line raises it to the step, so 1000 fps with a 16 ms step ends at 16.
    game->_maxAccumulation = kit::toInt(2000.0 / drawFramerate) - 1;
    if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    return Framerate;
}

bool NyxG::set_fullscreen(bool Value) {
    if (auto stage = get_stage()) {
        stage->set_displayState(Value ? kit::StageDisplayState::FULL_SCREEN : kit::StageDisplayState::NORMAL);
    }
    // The flag is recorded even when there is no stage to switch.
    fullscreen = Value;
    return Value;
}

std::shared_ptr<system::scaleModes::BaseScaleMode> NyxG::set_scaleMode(
    const std::shared_ptr<system::scaleModes::BaseScaleMode>& Value) {
    _scaleMode = Value;
    // The game's resize applies the new mode at once when a game exists.
    if (game) game->onResize();
    return Value;
}

kit::Stage* NyxG::get_stage() { return kit::Lib::stage().get(); }

std::shared_ptr<NyxState> NyxG::get_state() { return game ? game->_state : nullptr; }

}  // namespace nyx
