// The pointer, touch devices and the per-user data folder, through SDL.
#include <SDL.h>

#include "kit/backend/Platform.h"

namespace kit::backend {

void setCursorVisible(bool visible) {
    // Before the video subsystem starts SDL keeps no cursor; Lib applies the state at start.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool hasTouchDevice() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0; }

std::string userDataFolder(const std::string& company, const std::string& application, std::string* error) {
    char* pref = SDL_GetPrefPath(company.c_str(), application.c_str());
    if (!pref) {
        if (error) *error = SDL_GetError();
        return "";
    }
    std::string folder = pref;
    SDL_free(pref);
    return folder;
}

}  // namespace kit::backend
