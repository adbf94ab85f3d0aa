#pragma once
// The system cursor.

namespace kit {

class Mouse {
public:
    static void show();
    static void hide();
    // Whether the system cursor is shown (as last asked; true at start).
    static bool get_visible();
};

}  // namespace kit
