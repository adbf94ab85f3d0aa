#pragma once
// The "Error" page: a fatal error's caption and message in the program's own window, for
// systems where SDL has no message box to show.
#include "kit/internal/KitOnly.h"

#include <SDL.h>

#include <string>

namespace kit {

class Renderer;

// Shows the page in the given window through its renderer, or in a window opened for it when
// there is none, until the window is closed or destroyed or a key pressed.
void showErrorPage(const std::string& caption, const std::string& message, SDL_Window* window,
                   SDL_Renderer* sdlRenderer, Renderer* renderer);

}  // namespace kit
