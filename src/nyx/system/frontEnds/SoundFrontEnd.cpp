#include "nyx/system/frontEnds/SoundFrontEnd.h"

#include "kit/Value.h"
#include "nyx/NyxG.h"
#include "nyx/util/NyxSave.h"

namespace nyx::system::frontEnds {

void SoundFrontEnd::loadSavedPrefs() {
    volume = 0.5;
    muted = false;
    if (!NyxG::save || !NyxG::save->data) return;
    if (const kit::Value* v = NyxG::save->data->get("volume")) volume = v->asNumber(0.5);
    if (const kit::Value* m = NyxG::save->data->get("mute")) muted = m->asBool(false);
}

}  // namespace nyx::system::frontEnds
