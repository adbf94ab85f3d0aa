// Process entry: registers the embedded resources and the classes reached by name, then
// starts the program. An escaping error shows a message box captioned "Error" and the
// process exits non-zero.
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
