#pragma once
// Reaching a display: starting SDL's video only where the program can be seen, hearing of the
// window being destroyed by another program, and what the display says of a GPU.
#include "kit/internal/KitOnly.h"

#include <SDL.h>

#include <string>

namespace kit {

// Starts SDL's video; "" on success, else why no window can be opened. When no display answers
// SDL falls back to its headless drivers, where the program would run unseen: those are used
// only when named (as the tests name them). onWindowGone is called when the watched window
// turns out to have been destroyed from outside.
std::string startVideo(void (*onWindowGone)() = nullptr);
// Whether a message box or window can be shown: false on the headless drivers and once no
// display could be reached.
bool hasDisplay();
// Errors naming this window mean it is gone (and are not fatal).
void watchWindow(SDL_Window* window);
// After the window is destroyed and, where the kit started it, SDL's video quit.
void unwatchWindow();
bool windowGone();

// SDL's software renderer for the window, its pixels shown straight from memory: SDL would
// show them through an OpenGL texture, a second CPU-side fill of the whole window on most
// machines (and headless a GPU context it cannot show). A setting from the environment still
// wins.
SDL_Renderer* softwareRenderer(SDL_Window* window);

// What the display server says of a GPU before any OpenGL is loaded.
enum class GpuSign { UNKNOWN, NONE, PRESENT };
GpuSign displayGpu(SDL_Window* window);
// Whether the renderer's OpenGL is carried out on the CPU (Mesa's llvmpipe and the like, as
// under Xvfb or on a machine without a GPU driver).
bool openGlOnCpu(SDL_Renderer* renderer);

}  // namespace kit
