/*
 * Tracks replay pause. pause shows the kit cursor and resume hides it, unless the mouse uses the
 * system cursor, and repeated calls change nothing.
 */
#include "nyx/system/frontEnds/VCRFrontEnd.h"

#include "kit/Mouse.h"
#include "nyx/NyxG.h"
#include "nyx/input/mouse/NyxMouse.h"

namespace nyx::system::frontEnds {

static bool usesSystemCursor() { return NyxG::mouse && NyxG::mouse->useSystemCursor; }

void VCRFrontEnd::pause() {
    if (paused) return;
    if (!usesSystemCursor()) kit::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (!usesSystemCursor()) kit::Mouse::hide();
    paused = false;
}

}  // namespace nyx::system::frontEnds
