#pragma once
// Start-up: fixes the package identity and asks the kit for the window.
namespace app {

class Launchwright {
public:
    Launchwright() = delete;

    // The package identifier handed to the kit.
    static constexpr const char* PACKAGE = "com.corvalith.wrenfield";

    // Registers the classes the program reaches by name.
    static void registerClasses();
    static void main();
    static void onWindowReady();
};

}  // namespace app
