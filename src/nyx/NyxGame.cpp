/*
 * Runs the game loop on top of the kit stage. make() builds the game, and init() registers it with
 * NyxG, sets both rates and waits for ADDED_TO_STAGE. create() then sets up the stage and the
 * overlays and hooks the focus, frame and resize events. Each ENTER_FRAME measures the time since
 * the last frame, runs zero or more steps and then draws once. A step applies a pending reset and
 * then update(), which first swaps in any requested state; switchState() clears the caches and
 * destroys the old state before creating the new one.
 */
#include "nyx/NyxGame.h"

#include "kit/Event.h"
#include "kit/FocusEvent.h"
#include "kit/Lib.h"
#include "kit/Memory.h"
#include "kit/Num.h"
#include "kit/Stage.h"
#include "nyx/NyxG.h"
#include "nyx/NyxState.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/system/NyxSplash.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/frontEnds/InputFrontEnd.h"
#include "nyx/system/frontEnds/PluginFrontEnd.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/system/frontEnds/VCRFrontEnd.h"
#include "nyx/system/layer/TileSheetExt.h"
#include "nyx/system/scaleModes/BaseScaleMode.h"
#include "nyx/system/ui/NyxFocusLostScreen.h"
#include "nyx/system/ui/NyxSoundTray.h"
#include "nyx/text/nyxText/NyxBitmapFont.h"

namespace nyx {

using system::ui::NyxFocusLostScreen;
using system::ui::NyxSoundTray;

std::shared_ptr<NyxGame> NyxGame::make(int32_t GameSizeX, int32_t GameSizeY,
                                       const util::NyxClass* InitialState, double Zoom,
                                       int32_t UpdateFramerate, int32_t DrawFramerate, bool SkipSplash,
                                       bool StartFullscreen) {
    // init() calls shared_from_this(), so the game must already be owned by a shared_ptr before
    // init runs.
    auto game = std::make_shared<NyxGame>();
    game->init(GameSizeX, GameSizeY, InitialState, Zoom, UpdateFramerate, DrawFramerate, SkipSplash,
               StartFullscreen);
    return game;
}

void NyxGame::init(int32_t GameSizeX, int32_t GameSizeY, const util::NyxClass* InitialState, double Zoom,
                   int32_t UpdateFramerate, int32_t DrawFramerate, bool SkipSplash, bool StartFullscreen) {
    _resetGame = false;
    _skipSplash = false;
    _onFocusFiredOnce = false;
    _lostFocus = false;
    _gameJustStarted = false;
    _customFocusLostScreen = util::NyxReflect::classOf<NyxFocusLostScreen>();
    _customSoundTray = util::NyxReflect::classOf<NyxSoundTray>();
    _total = 0;
    ticks = 0;
    focusLostFramerate = 10;
    _startFullscreen = StartFullscreen;
    _inputContainer = std::make_shared<kit::Sprite>();
    // NyxG::init comes first because the rate setters that follow fill in this object's step
    // fields.
    NyxG::init(std::static_pointer_cast<NyxGame>(shared_from_this()), GameSizeX, GameSizeY, Zoom);
    NyxG::set_updateFramerate(UpdateFramerate);
    NyxG::set_drawFramerate(DrawFramerate);
    // The accumulator starts at one full step, and the loop needs strictly more than a step. With
    // a 16 ms step, a first frame of 1 ms gives 17 > 16, so one step runs at once.
    _accumulator = _stepMS;
    _skipSplash = SkipSplash;
    _initialState = InitialState ? InitialState : util::NyxReflect::classOf<NyxState>();
    // The handle is kept so that create() can unregister itself; all real set-up waits until the
    // sprite is on a stage.
    _createListener = addEventListener(kit::Event::ADDED_TO_STAGE, [this](kit::Event& e) { create(&e); });
}

// An instance of a class value, or the engine's own class when the value cannot make one.
template <class T>
static std::shared_ptr<T> instanceOf(const util::NyxClass* cls) {
    std::shared_ptr<T> made;
    if (cls) made = std::dynamic_pointer_cast<T>(cls->createInstance());
    // A class whose instance is not a T also falls back to a default T.
    return made ? made : std::make_shared<T>();
}

void NyxGame::create(kit::Event*) {
    kit::Stage* stage = get_stage();
    // With no stage yet, the listener stays registered, so a later ADDED_TO_STAGE retries.
    if (!stage) return;
    removeEventListener(kit::Event::ADDED_TO_STAGE, _createListener);
    // The first frame's elapsed time counts from here, not from timer zero.
    _total = kit::Lib::getTimer();
    NyxG::set_fullscreen(_startFullscreen);
    stage->set_scaleMode(kit::StageScaleMode::NO_SCALE);
    stage->set_align(kit::StageAlign::TOP_LEFT);
    stage->set_frameRate(NyxG::drawFramerate);
    addChild(_inputContainer);
    soundTray = instanceOf<NyxSoundTray>(_customSoundTray);
    addChild(soundTray);
    _focusLostScreen = instanceOf<NyxFocusLostScreen>(_customFocusLostScreen);
    addChild(_focusLostScreen);
    stage->addEventListener(kit::FocusEvent::FOCUS_OUT, [this](kit::Event& e) { onFocusLost(&e); });
    stage->addEventListener(kit::FocusEvent::FOCUS_IN, [this](kit::Event& e) { onFocus(&e); });
    // resetGame() requests the splash or the initial state, and switchState() makes it current
    // before any frame runs.
    resetGame();
    switchState();
    // The frame listener is added last, so no frame can run before a state exists.
    stage->addEventListener(kit::Event::ENTER_FRAME, [this](kit::Event& e) { onEnterFrame(&e); });
    stage->addEventListener(kit::Event::RESIZE, [this](kit::Event& e) { onResize(&e); });
}

void NyxGame::onEnterFrame(kit::Event*) {
    ticks = kit::Lib::getTimer();
    _elapsedMS = kit::wrapSub(ticks, _total);
    _total = ticks;
    if (--_releaseMemoryIn <= 0) {
        kit::Memory::releaseFreed();
        _releaseMemoryIn = RELEASE_MEMORY_PERIOD;
    }
    // The sound tray is updated before the pause check, so it keeps animating while the focus-lost
    // pause holds.
    if (soundTray && soundTray->active) soundTray->update(_elapsedMS);
    if (_lostFocus && NyxG::autoPause) return;
    // While the VCR is paused, a pending state switch still falls through so it takes effect;
    // otherwise the frame ends here.
    if (NyxG::vcr->paused) {
        if (NyxG::vcr->stepRequested) {
            NyxG::vcr->stepRequested = false;
            // A requested step runs once, however little time the frame measured: left to
            // the accumulator, a short frame would clear the request and run none.
            step();
            draw();
            return;
        } else if (_state == _requestedState) {
            return;
        }
    }
    if (NyxG::fixedTimestep) {
        _accumulator = kit::wrapAdd(_accumulator, _elapsedMS);
        // Capping the backlog stops a long stall from causing a burst of catch-up steps.
        if (_accumulator > _maxAccumulation) _accumulator = _maxAccumulation;
        // The step is at least 1 ms (the rate setters see to it), so this loop ends.
        while (_stepMS > 0 && _accumulator > _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        // With a variable step, there is exactly one step per frame, and update() turns the
        // measured milliseconds into elapsed.
        step();
    }
    // The draw happens once per frame even when the accumulator ran no step.
    draw();
}

void NyxGame::step() {
    // A requested reset is applied before update(), so the state it requests is switched in during
    // this same step.
    if (_resetGame) {
        resetGame();
        _resetGame = false;
    }
    update();
}

void NyxGame::resetGame() {
    // Only the first reset shows the splash and then sets _skipSplash; only the direct path marks
    // the game as just started, so gameStart() waits for the real initial state.
    if (_skipSplash) {
        _requestedState = instanceOf<NyxState>(_initialState);
        _gameJustStarted = true;
    } else {
        _requestedState = std::make_shared<system::NyxSplash>(_initialState);
        _skipSplash = true;
    }
    NyxG::reset();
}

void NyxGame::update() {
    // The switch comes first, so the new state's first update already sees this step's time and
    // input.
    if (_state != _requestedState) switchState();
    // The value is in seconds and scaled by timeScale. For example, a 20 ms frame with timeScale
    // 0.5 gives 0.01.
    NyxG::elapsed = (NyxG::fixedTimestep ? _stepSeconds : _elapsedMS / 1000.0) * NyxG::timeScale;
    updateInput();
    NyxG::sound->update();
    NyxG::plugins->update();
    if (_state) _state->tryUpdate();
    NyxG::cameras->update();
    // Swipes are cleared after the state has updated, so each swipe is visible to exactly one
    // update.
    NyxG::swipes = {};
}

void NyxGame::updateInput() {
    NyxG::inputs->update();
}

void NyxGame::draw() {
    // The draw-call counter restarts every frame.
    system::layer::TileSheetExt::_DRAWCALLS = 0;
    // The cameras are locked around all drawing, and plugins draw before the state.
    NyxG::cameras->lock();
    NyxG::plugins->draw();
    if (_state) _state->draw();
    NyxG::cameras->render();
    NyxG::cameras->unlock();
}

void NyxGame::switchState() {
    // Font storage, bitmap cache, cameras, input, sound and plugins are all cleared before the old
    // state is destroyed.
    text::nyxText::NyxBitmapFont::clearStorage();
    NyxG::bitmap->clearCache();
    NyxG::cameras->reset();
    NyxG::inputs->reset();
    NyxG::sound->destroy();
    NyxG::plugins->onStateSwitch();
    if (_state) _state->destroy();
    // The renderer's copies and textures of the finished state's pictures go too, also of those
    // the kit's asset cache keeps.
    kit::Memory::dropDerivedGraphics();
    // From here on, update() sees _state equal to _requestedState and stops switching.
    _state = _requestedState;
    if (_state) _state->create();
    if (_gameJustStarted) gameStart();
    _releaseMemoryIn = RELEASE_MEMORY_AFTER_SWITCH;
}

void NyxGame::gameStart() {
    if (NyxG::mouse) NyxG::mouse->onGameStart();
    _gameJustStarted = false;
}

void NyxGame::onResize(kit::Event*) {
    kit::Stage* stage = get_stage();
    // If this sprite is not on a stage, NyxG's stage is used instead.
    if (!stage) stage = NyxG::get_stage();
    if (!stage) return;
    const int32_t width = stage->get_stageWidth();
    const int32_t height = stage->get_stageHeight();
    NyxG::bitmap->onContext();
    NyxG::_scaleMode->onMeasure(width, height);
    // A resize can come before the first state exists.
    if (_state) _state->onResize(width, height);
    NyxG::plugins->onResize(width, height);
    if (_focusLostScreen) _focusLostScreen->draw();
    if (soundTray) soundTray->screenCenter();
    // The input container takes the inverse of the game's scale to cancel it: a scaleX of 2 gives
    // 0.5. A zero scale is skipped to avoid dividing by zero.
    if (get_scaleX() != 0) _inputContainer->set_scaleX(1 / get_scaleX());
    if (get_scaleY() != 0) _inputContainer->set_scaleY(1 / get_scaleY());
}

void NyxGame::onFocusLost(kit::Event*) {
    _lostFocus = true;
    // Without auto-pause, only the state hears of the focus loss, and frames keep running at the
    // normal rate.
    if (!NyxG::autoPause) {
        if (_state) _state->onFocusLost();
        return;
    }
    if (_focusLostScreen) _focusLostScreen->set_visible(true);
    // While paused, the stage runs at the low focus-lost rate (10 by default); onFocus() restores
    // drawFramerate.
    if (auto stage = get_stage()) stage->set_frameRate(focusLostFramerate);
    NyxG::sound->onFocusLost();
    NyxG::inputs->onFocusLost();
}

void NyxGame::onFocus(kit::Event*) {
    // The window's first focus-in after start is only a notice; but after a focus-out it is
    // the real return of the focus, or the game would stay paused while it has the focus.
    if (!_onFocusFiredOnce) {
        _onFocusFiredOnce = true;
        if (!_lostFocus) return;
    }
    _lostFocus = false;
    if (!NyxG::autoPause) {
        if (_state) _state->onFocus();
        return;
    }
    if (_focusLostScreen) _focusLostScreen->set_visible(false);
    if (auto stage = get_stage()) stage->set_frameRate(NyxG::drawFramerate);
    NyxG::sound->onFocus();
    NyxG::inputs->onFocus();
}

}  // namespace nyx
