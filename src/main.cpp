// Process entry: registers the embedded resources and the classes reached by name, then
// starts the program. An escaping error is shown captioned "Error" (a message box, else the
// game's own window) and the process exits non-zero.
#include "app/Launchwright.h"
#include "kit/Lib.h"
#include "kit/Resources.h"
#include "nyx/system/debug/LogStyle.h"

int main() {
    return kit::Lib::runMain([] {
        nyxRegisterEmbeddedResources();
        app::Launchwright::registerClasses();
        nyx::system::debug::LogStyle::staticInit();
        app::Launchwright::main();
    });
}
