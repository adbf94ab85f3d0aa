#pragma once
// The game object: a kit sprite on the stage that owns the current state and turns the
// kit's frame, resize and focus events into fixed-length engine steps and one draw per frame.
#include <cstdint>
#include <memory>

#include "kit/EventDispatcher.h"
#include "kit/Sprite.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system::ui {
class NyxFocusLostScreen;
class NyxSoundTray;
}  // namespace nyx::system::ui

namespace nyx {

class NyxState;

class NyxGame : public kit::Sprite {
public:
    bool _resetGame = false;
    std::shared_ptr<NyxState> _requestedState;
    bool _startFullscreen = false;
    bool _skipSplash = false;
    const util::NyxClass* _customFocusLostScreen = nullptr;
    const util::NyxClass* _customSoundTray = nullptr;
    std::shared_ptr<kit::Sprite> _inputContainer;
    std::shared_ptr<system::ui::NyxFocusLostScreen> _focusLostScreen;
    bool _onFocusFiredOnce = false;
    bool _lostFocus = false;
    // Step length, its length in seconds and the accumulator cap: written only by NyxG's
    // frame-rate setters.
    int32_t _maxAccumulation = 0;
    double _stepSeconds = 0;
    int32_t _stepMS = 0;
    int32_t _elapsedMS = 0;
    int32_t _accumulator = 0;
    int32_t _total = 0;
    std::shared_ptr<NyxState> _state;
    const util::NyxClass* _initialState = nullptr;
    bool _gameJustStarted = false;
    // Frames until the heap's free pages next go back to the system: two after a state switch
    // (the renderer lets go of the old state's pictures once a frame has drawn), and every ten
    // seconds (pictures of a running screen come and go, and their space is scattered).
    static constexpr int32_t RELEASE_MEMORY_AFTER_SWITCH = 2;
    static constexpr int32_t RELEASE_MEMORY_PERIOD = 600;
    int32_t _releaseMemoryIn = RELEASE_MEMORY_PERIOD;
    int32_t ticks = 0;
    std::shared_ptr<system::ui::NyxSoundTray> soundTray;
    int32_t focusLostFramerate = 10;

    // Call init() right after construction (through make()): the engine's set-up needs the
    // game object's own handle.
    NyxGame() = default;
    ~NyxGame() override = default;

    // Makes a game and initialises it; with no initial state, NyxState.
    static std::shared_ptr<NyxGame> make(int32_t GameSizeX = 640, int32_t GameSizeY = 480,
                                         const util::NyxClass* InitialState = nullptr, double Zoom = 1,
                                         int32_t UpdateFramerate = 60, int32_t DrawFramerate = 60,
                                         bool SkipSplash = false, bool StartFullscreen = false);
    // The constructor's work: NyxG set-up, rates, and the "addedToStage" listener.
    virtual void init(int32_t GameSizeX = 640, int32_t GameSizeY = 480,
                      const util::NyxClass* InitialState = nullptr, double Zoom = 1,
                      int32_t UpdateFramerate = 60, int32_t DrawFramerate = 60, bool SkipSplash = false,
                      bool StartFullscreen = false);

    virtual void draw();
    virtual void updateInput();
    virtual void update();
    virtual void step();
    virtual void gameStart();
    virtual void switchState();
    virtual void resetGame();
    virtual void onEnterFrame(kit::Event* event = nullptr);
    virtual void onResize(kit::Event* event = nullptr);
    virtual void onFocusLost(kit::Event* event = nullptr);
    virtual void onFocus(kit::Event* event = nullptr);
    virtual void create(kit::Event* event = nullptr);

private:
    kit::ListenerId _createListener = 0;
};

}  // namespace nyx
