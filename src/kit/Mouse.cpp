#include "kit/Mouse.h"

#include <SDL.h>

namespace kit {

namespace {
bool cursorVisible = true;
}

void Mouse::show() {
    cursorVisible = true;
    // Before the video subsystem starts SDL keeps no cursor; the state is applied by Lib at start.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void Mouse::hide() {
    cursorVisible = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

bool Mouse::get_visible() { return cursorVisible; }

}  // namespace kit
