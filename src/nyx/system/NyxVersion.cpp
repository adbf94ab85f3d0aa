/*
 * Holds a version's numbers and turns them into display text.
 */
#include "nyx/system/NyxVersion.h"

namespace nyx::system {

NyxVersion::NyxVersion(int32_t Major, int32_t Minor, int32_t Patch, std::string PatchVersion)
    : patchVersion(std::move(PatchVersion)), patch(Patch), minor(Minor), major(Major) {}

std::string NyxVersion::toString() const {
    std::string s = "Corvalith " + std::to_string(major) + "." + std::to_string(minor) + "." +
                    std::to_string(patch);
    // Example: 1, 2, 3 with "rc" gives the engine name, then 1.2.3-rc; an empty patch version adds
    // no dash.
    if (!patchVersion.empty()) s += "-" + patchVersion;
    return s;
}

}  // namespace nyx::system
