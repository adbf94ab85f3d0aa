/*
 * Runs the start-up splash as a timed sequence. create saves and overrides the camera colour,
 * fixed timestep, auto-pause and keyboard, then starts one timer per table row. Each firing calls
 * timerCallback, which draws the next shape in table order and recolours the caption. After the
 * fifth shape, the logo and caption fade with a duration of 3. The end of the logo's fade calls
 * onComplete, which restores the settings, takes both objects off the stage and asks the game for
 * the next state. destroy does the same clean-up when the splash ends early, so restoreSettings
 * and removeFromStage must tolerate a second call.
 */
#include "nyx/system/NyxSplash.h"

#include <utility>

#include "kit/Graphics.h"
#include "kit/Stage.h"
#include "kit/TextFormat.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/system/JingleSound.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/system/NyxSound.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/tweens/DynamicRecord.h"
#include "nyx/tweens/NyxEase.h"
#include "nyx/tweens/NyxTween.h"
#include "nyx/tweens/misc/MultiVarTween.h"
#include "nyx/util/NyxTimer.h"

namespace nyx::system {

namespace {

struct Part {
    // The delay handed to the timer that draws this part.
    double time;
    int32_t color;
    // Logo units around the logo's centre, y downwards; the first point is repeated last.
    std::vector<std::pair<double, double>> points;
};

// Green diamond, then the corners: yellow top-left, red top-right, blue bottom-left, light
// blue bottom-right. The right-hand pieces start one unit right of the middle.
const std::vector<Part>& parts() {
    static const std::vector<Part> table = {
        {0.041, 0x00B922, {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}, {0, -37}}},
        {0.184, 0xFFC132, {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}, {-50, -50}}},
        {0.334, 0xF5274E, {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}, {50, -50}}},
        {0.495, 0x3641FF, {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}, {-50, 50}}},
        {0.636, 0x04CDFB, {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}, {50, 50}}},
    };
    return table;
}

// Row numbers of the table above, in the same order.
enum PartIndex { GREEN, YELLOW, RED, BLUE, LIGHT_BLUE };

}  // namespace

// The fades reach the logo's and the caption's alpha by name.
static void defineFadingClasses() {
    util::NyxReflect::define<SplashSprite>("nyx.system._NyxSplash.SplashSprite")
        .property("alpha", &SplashSprite::readAlpha, &SplashSprite::writeAlpha)
        .done();
    util::NyxReflect::define<SplashText>("nyx.system._NyxSplash.SplashText")
        .property("alpha", &SplashText::readAlpha, &SplashText::writeAlpha)
        .done();
}

void NyxSplash::registerClass() {
    // Registers the splash by name with a factory taking the next state's class, and defines the
    // fading classes alongside it.
    util::NyxReflect::define<NyxSplash, NyxState>("nyx.system.NyxSplash")
        .factory<const util::NyxClass*>()
        .field("_curPart", &NyxSplash::_curPart)
        .method("onComplete", &NyxSplash::onComplete)
        .method("drawGreen", &NyxSplash::drawGreen)
        .method("drawYellow", &NyxSplash::drawYellow)
        .method("drawRed", &NyxSplash::drawRed)
        .method("drawBlue", &NyxSplash::drawBlue)
        .method("drawLightBlue", &NyxSplash::drawLightBlue)
        .done();
    defineFadingClasses();
}

NyxSplash::NyxSplash(const util::NyxClass* NextState) : NyxState(0), _curPart(0), _nextState(NextState) {}

kit::Stage* NyxSplash::stage() const {
    // The stage the game is on; the kit's own stage when the game is not on one.
    if (NyxG::game && NyxG::game->get_stage()) return NyxG::game->get_stage();
    return NyxG::get_stage();
}

void NyxSplash::create() {
    NyxState::create();
    _cachedBgColor = NyxG::cameras->get_bgColor();
    // Opaque black while the splash shows; the old colour is kept for restoreSettings.
    NyxG::cameras->set_bgColor(static_cast<int32_t>(0xFF000000));
    _cachedTimestep = NyxG::fixedTimestep;
    // Fixed timestep, auto-pause and keys stay off until the fade ends, each with its earlier
    // value cached.
    NyxG::fixedTimestep = false;
    _cachedAutoPause = NyxG::autoPause;
    NyxG::autoPause = false;
    if (NyxG::keys) NyxG::keys->enabled = false;
    _holdingSettings = true;

    // A game made without the engine's class list still fades.
    if (!util::NyxReflect::classOf<SplashSprite>() || !util::NyxReflect::classOf<SplashText>()) {
        defineFadingClasses();
    }

    // Cleared so that the lists hold exactly one entry per table row.
    _times.clear();
    _colors.clear();
    // The order matches PartIndex, so _functions[i] draws table row i.
    _functions = {[this] { drawGreen(); }, [this] { drawYellow(); }, [this] { drawRed(); }, [this] { drawBlue(); },
                  [this] { drawLightBlue(); }};
    for (const Part& part : parts()) {
        _times.push_back(part.time);
        _colors.push_back(part.color);
    }

    // A timer that outlives the splash (it is aborted in destroy) must not call into it.
    std::weak_ptr<NyxSplash> self = std::static_pointer_cast<NyxSplash>(shared_from_this());
    // Pooled timers are handed out again once finished: the mark tells ours apart.
    _timerMark = std::static_pointer_cast<util::Reflectable>(tweens::DynamicRecord::make());
    for (double t : _times) {
        // The timer that fires does not pick the shape; each firing draws the row at _curPart.
        auto timer = util::NyxTimer::start(t, [self](const std::shared_ptr<util::NyxTimer>& fired) {
            if (auto splash = self.lock()) splash->timerCallback(fired);
        });
        if (!timer) continue;
        timer->userData = _timerMark;
        _timers.push_back(timer);
    }

    // With no stage the sizes are 0, and the objects are made but not shown.
    kit::Stage* st = stage();
    const int32_t width = st ? st->get_stageWidth() : 0;
    const int32_t height = st ? st->get_stageHeight() : 0;

    _sprite = std::make_shared<SplashSprite>();
    if (st) st->addChild(_sprite);
    // A raw pointer into the sprite's graphics; destroy drops it together with _sprite.
    _gfx = &_sprite->get_graphics();

    _text = std::make_shared<SplashText>();
    _text->set_selectable(false);
    _text->set_embedFonts(true);
    kit::TextFormat format(NyxAssets::FONT_DEFAULT, 16, 0xFFFFFF);
    format.align = "center";
    _text->set_defaultTextFormat(format);
    _text->set_text("Corvalith");
    if (st) st->addChild(_text);

    onResize(width, height);

    // A null result from the front-end means no jingle; the splash runs on without it.
    if (auto sound = NyxG::sound->load(EmbeddedSound::of<JingleSound>())) sound->play();
}

void NyxSplash::drawPart(int32_t index) {
    if (!_gfx) return;
    const Part& part = parts()[static_cast<size_t>(index)];
    _gfx->beginFill(static_cast<uint32_t>(part.color), 1);
    // Moving to the first point and drawing a line to each next one closes the outline, since the
    // table repeats the first point last.
    _gfx->moveTo(part.points[0].first, part.points[0].second);
    for (size_t i = 1; i < part.points.size(); ++i) _gfx->lineTo(part.points[i].first, part.points[i].second);
    _gfx->endFill();
}

void NyxSplash::drawGreen() { drawPart(GREEN); }
void NyxSplash::drawYellow() { drawPart(YELLOW); }
void NyxSplash::drawRed() { drawPart(RED); }
void NyxSplash::drawBlue() { drawPart(BLUE); }
void NyxSplash::drawLightBlue() { drawPart(LIGHT_BLUE); }

void NyxSplash::timerCallback(const std::shared_ptr<util::NyxTimer>&) {
    // Nothing left to draw once destroyed.
    if (_curPart < 0 || static_cast<size_t>(_curPart) >= _functions.size() || !_text) return;
    _functions[static_cast<size_t>(_curPart)]();
    const bool hasColor = static_cast<size_t>(_curPart) < _colors.size();
    // The caption takes the colour of the shape just drawn, or 0 when there is no colour for it.
    _text->set_textColor(static_cast<uint32_t>(hasColor ? _colors[static_cast<size_t>(_curPart)] : 0));
    _text->set_text("Corvalith");
    _curPart++;
    // 5 is the number of table rows: the fades start only after the last shape.
    if (_curPart != 5) return;

    std::weak_ptr<NyxSplash> self = std::static_pointer_cast<NyxSplash>(shared_from_this());
    auto logoOptions = tweens::DynamicRecord::make({{"ease", tweens::NyxEase::value(tweens::NyxEase::quadOut)}});
    // Only the logo fade carries the complete callback, so onComplete runs once. The weak pointer
    // keeps a late callback from reaching a destroyed splash.
    logoOptions->set("complete", tweens::NyxTween::completeValue([self](const std::shared_ptr<tweens::NyxTween>& t) {
                         if (auto splash = self.lock()) splash->onComplete(t);
                     }));
    auto fadeOut = [] { return tweens::DynamicRecord::make({{"alpha", 0.0}}); };
    _fades.push_back(tweens::NyxTween::multiVar(_sprite, fadeOut(), 3, logoOptions));
    _fades.push_back(tweens::NyxTween::multiVar(
        _text, fadeOut(), 3,
        tweens::DynamicRecord::make({{"ease", tweens::NyxEase::value(tweens::NyxEase::quadOut)}})));
}

void NyxSplash::onResize(int32_t Width, int32_t Height) {
    if (!_sprite || !_text) return;
    const double gx = NyxG::game ? NyxG::game->get_scaleX() : 1;
    const double gy = NyxG::game ? NyxG::game->get_scaleY() : 1;
    _sprite->set_x(Width * 0.5);
    // Example: an 800×600 stage at scale 2 puts the logo at (400, 260) and the caption at y 420.
    _sprite->set_y(Height * 0.5 - 20 * gy);
    // The field is scaled by gx afterwards, so dividing here makes it span the stage: 800 / 2
    // gives 400, shown as 800. With a scale of 0 the width is used as it is.
    _text->set_width(gx != 0 ? Width / gx : Width);
    _text->set_x(0);
    _text->set_y(_sprite->get_y() + 80 * gy);
    _sprite->set_scaleX(gx);
    _text->set_scaleX(gx);
    _sprite->set_scaleY(gy);
    _text->set_scaleY(gy);
}

void NyxSplash::restoreSettings() {
    // The flag makes this run once, whether it is called from onComplete, from destroy or from
    // both.
    if (!_holdingSettings) return;
    _holdingSettings = false;
    NyxG::cameras->set_bgColor(_cachedBgColor);
    NyxG::fixedTimestep = _cachedTimestep;
    NyxG::autoPause = _cachedAutoPause;
    if (NyxG::keys) NyxG::keys->enabled = true;
}

void NyxSplash::removeFromStage() {
    for (const std::shared_ptr<kit::DisplayObject>& shown : {std::shared_ptr<kit::DisplayObject>(_sprite),
                                                            std::shared_ptr<kit::DisplayObject>(_text)}) {
        // Only objects still on a parent are removed, so a second call does nothing.
        if (shown && shown->get_parent()) shown->get_parent()->removeChild(shown);
    }
}

void NyxSplash::onComplete(const std::shared_ptr<tweens::NyxTween>&) {
    restoreSettings();
    removeFromStage();
    if (NyxG::game) {
        std::shared_ptr<NyxState> next;
        // A missing class, or an instance that is not a state, falls back to a plain NyxState.
        if (_nextState) next = std::dynamic_pointer_cast<NyxState>(_nextState->createInstance());
        NyxG::game->_requestedState = next ? next : std::make_shared<NyxState>();
        NyxG::game->_gameJustStarted = true;
    }
}

void NyxSplash::destroy() {
    // Destroyed before the fade ended: nothing of the splash may stay behind.
    for (const auto& timer : _timers) {
        // Pooled timers may already serve another owner, so only unfinished timers still carrying
        // this splash's mark are aborted.
        if (timer && !timer->finished && timer->userData == _timerMark) timer->abort();
    }
    for (const auto& fade : _fades) {
        if (fade) fade->cancel();
    }
    _timers.clear();
    _fades.clear();
    _timerMark = util::Dynamic();
    restoreSettings();
    removeFromStage();
    _functions.clear();
    _colors.clear();
    _times.clear();
    // _gfx points into _sprite's graphics, so both are dropped together.
    _text = nullptr;
    _gfx = nullptr;
    _sprite = nullptr;
    _nextState = nullptr;
    NyxState::destroy();
}

}  // namespace nyx::system
