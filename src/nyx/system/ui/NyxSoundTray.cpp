/*
 * Builds the tray hidden and parked above the top edge. show() optionally beeps, moves it to y 0,
 * lights one bar per tenth of volume and starts a one-second timer; update() runs the timer down,
 * then slides the tray up. save() runs once the tray is fully above the edge, or from savePending
 * when it leaves the stage still active. It hides the tray, writes mute and volume into
 * NyxG::save, flushes, and reports only the first failed flush on standard error.
 */
#include "nyx/system/ui/NyxSoundTray.h"

#include <cmath>
#include <iostream>
#include <string>

#include "kit/BitmapData.h"
#include "kit/Event.h"
#include "kit/Lib.h"
#include "kit/Stage.h"
#include "kit/TextField.h"
#include "kit/TextFormat.h"
#include "kit/Value.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/system/BeepSound.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/util/NyxSave.h"

namespace nyx::system::ui {

void NyxSoundTray::registerClass() {
    util::NyxReflect::define<NyxSoundTray>("nyx.system.ui.NyxSoundTray").factory<>().done();
}

NyxSoundTray::NyxSoundTray() {
    set_visible(false);
    set_scaleX(_defaultScale);
    set_scaleY(_defaultScale);

    // An 80x30 panel of half-transparent black; its size also sets the text field's.
    auto panel = std::make_shared<kit::Bitmap>(std::make_shared<kit::BitmapData>(_width, 30, true, 0x7F000000));
    screenCenter();
    addChild(panel);

    auto text = std::make_shared<kit::TextField>();
    text->set_width(panel->get_width());
    text->set_height(panel->get_height());
    text->set_multiline(true);
    text->set_wordWrap(true);
    text->set_selectable(false);
    kit::TextFormat format(NyxAssets::FONT_DEFAULT, 8, 0xFFFFFF);
    format.align = "center";
    text->set_defaultTextFormat(format);
    addChild(text);
    text->set_text("VOLUME");
    text->set_y(16);

    _bars.clear();
    // Bar i is 4 wide and i tall at x=10+6(i-1), top at 14-(i-1), so every bottom is at 15 and the
    // bars rise left to right; bar 10 is at x=64, y=5.
    for (int i = 1; i <= 10; i++) {
        auto bar = std::make_shared<kit::Bitmap>(std::make_shared<kit::BitmapData>(4, i, false, 0xFFFFFFFF));
        bar->set_x(10 + 6 * (i - 1));
        bar->set_y(14 - (i - 1));
        addChild(bar);
        _bars.push_back(bar);
    }

    // Parked one tray height above the top edge, where update() treats it as gone.
    set_y(-get_height());
    set_visible(false);

    // The settings of the last second would be lost with the program otherwise.
    addEventListener(kit::Event::REMOVED_FROM_STAGE, [this](kit::Event&) { savePending(); });
}

void NyxSoundTray::screenCenter() {
    // Without a game there is no scale to cancel yet; the game calls this again on resize.
    if (!NyxG::game) return;
    const auto& game = *NyxG::game;
    set_scaleX(_defaultScale / game.get_scaleX());
    set_scaleY(_defaultScale / game.get_scaleY());
    kit::Stage* stage = game.get_stage();
    if (!stage) stage = kit::Lib::stage().get();
    const double stageWidth = stage ? stage->get_stageWidth() : 0;
    // Centres in stage pixels, then converts to the game's coordinates: stage width 800, game at x
    // 0 with scale 1, gives (800-160)/2 = 320.
    set_x(((stageWidth - _width * _defaultScale) * 0.5 - game.get_x()) / game.get_scaleX());
}

void NyxSoundTray::show(bool Silent) {
    if (!Silent && NyxG::sound) {
        if (auto beep = NyxG::sound->load(EmbeddedSound::of<BeepSound>())) beep->play();
    }
    _timer = 1;
    set_y(0);
    set_visible(true);
    active = true;

    int n = 0;
    if (NyxG::sound) {
        // Volume rounded to tenths: 0.74 gives floor(7.9)=7 lit bars; muted lights none.
        n = static_cast<int>(std::floor(NyxG::sound->volume * 10 + 0.5));
        if (NyxG::sound->muted) n = 0;
    }
    for (int k = 0; k < static_cast<int>(_bars.size()); k++) _bars[k]->set_alpha(k < n ? 1 : 0.5);
}

void NyxSoundTray::update(double MS) {
    if (_timer > 0) {
        _timer -= MS / 1000;
        return;
    }
    if (get_y() <= -get_height()) return;
    // Slides two logical screen heights per second; save() runs only on the frame the tray first
    // gets fully above the edge.
    set_y(get_y() - (MS / 1000) * NyxG::height * 2);
    if (get_y() > -get_height()) return;
    save();
}

void NyxSoundTray::savePending() {
    if (active) save();
}

void NyxSoundTray::save() {
    set_visible(false);
    active = false;
    // An unbound slot has no data: nothing is saved and its flush reports false.
    if (NyxG::save && NyxG::save->data && NyxG::sound) {
        (*NyxG::save->data)["mute"] = NyxG::sound->muted;
        (*NyxG::save->data)["volume"] = NyxG::sound->volume;
    }
    // A successful flush ends here; a missing slot or a failed flush falls through to the one-time
    // report.
    if (NyxG::save && NyxG::save->flush()) return;
    // The old file stays as it was; the player hears once why the change will not last.
    if (_saveFailureReported) return;
    _saveFailureReported = true;
    const std::string why = NyxG::save ? NyxG::save->lastError() : "there is no save slot";
    std::cerr << "The sound settings (volume and mute) could not be saved: " << why << std::endl;
}

}  // namespace nyx::system::ui
