#include "nyx/NyxClasses.h"

namespace nyx {

void registerEngineClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    // Parents before children: each class's registerClass() names its registered base.
}

}  // namespace nyx
