/*
 * Records the last requested cursor visibility in a file-local flag and passes each show or hide
 * request to the backend.
 */
#include "kit/Mouse.h"

#include "kit/backend/Platform.h"

namespace kit {

namespace {
bool cursorVisible = true;
}

void Mouse::show() {
    cursorVisible = true;
    backend::setCursorVisible(true);
}

void Mouse::hide() {
    cursorVisible = false;
    backend::setCursorVisible(false);
}

bool Mouse::get_visible() { return cursorVisible; }

}  // namespace kit
