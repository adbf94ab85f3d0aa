#pragma once
// The engine's start-up splash: on black, the logo is built from five shapes in time with the
// jingle, the name "Corvalith" beneath it takes the colour of the latest shape, both fade out,
// and the game's first state follows. Logo and caption are kit objects on the stage, above
// everything; the state's own group stays empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/Sprite.h"
#include "kit/TextField.h"
#include "nyx/NyxState.h"
#include "nyx/util/NyxReflect.h"

namespace kit {
class Graphics;
class Stage;
}  // namespace kit
namespace nyx::tweens {
class NyxTween;
}
namespace nyx::util {
class NyxTimer;
}

namespace nyx::system {

// The logo and the caption, reachable by name so that their alpha can be tweened.
template <class Shown>
class Fading : public Shown, public util::Reflectable {
public:
    double readAlpha() const { return Shown::get_alpha(); }
    double writeAlpha(double value) {
        Shown::set_alpha(value);
        return value;
    }
};
using SplashSprite = Fading<kit::Sprite>;
using SplashText = Fading<kit::TextField>;

class NyxSplash : public NyxState {
public:
    bool _cachedAutoPause = false;
    bool _cachedTimestep = false;
    int32_t _cachedBgColor = 0;
    int32_t _curPart = 0;
    std::vector<std::function<void()>> _functions;
    std::vector<int32_t> _colors;
    std::vector<double> _times;
    std::shared_ptr<SplashText> _text;
    kit::Graphics* _gfx = nullptr;
    std::shared_ptr<SplashSprite> _sprite;
    const util::NyxClass* _nextState = nullptr;

    static void registerClass();

    explicit NyxSplash(const util::NyxClass* NextState = nullptr);
    ~NyxSplash() override = default;

    // Also undoes what create changed when the fade has not ended yet.
    void destroy() override;
    void onResize(int32_t Width, int32_t Height) override;
    void create() override;
    virtual void onComplete(const std::shared_ptr<tweens::NyxTween>& Tween);
    virtual void drawLightBlue();
    virtual void drawBlue();
    virtual void drawRed();
    virtual void drawYellow();
    virtual void drawGreen();
    virtual void timerCallback(const std::shared_ptr<util::NyxTimer>& Timer);

private:
    // Between create and the end of the fade the splash holds the settings it changed.
    bool _holdingSettings = false;
    std::vector<std::shared_ptr<util::NyxTimer>> _timers;
    util::Dynamic _timerMark;
    std::vector<std::shared_ptr<tweens::NyxTween>> _fades;

    void drawPart(int32_t index);
    void restoreSettings();
    void removeFromStage();
    kit::Stage* stage() const;
};

}  // namespace nyx::system
