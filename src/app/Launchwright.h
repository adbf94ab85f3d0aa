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
    // Makes the folder of the running program the current one: the assets and the kit's
    // manifest sit beside it. A failure leaves the current folder as it was.
    static void enterProgramFolder();
};

}  // namespace app
