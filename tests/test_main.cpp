#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Launchwright.h"
#include "kit/Resources.h"

int main(int argc, char** argv) {
    // Tests never need a display or a sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    nyxRegisterEmbeddedResources();
    app::Launchwright::registerClasses();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
