#pragma once
// The engine's version record.
#include <cstdint>
#include <string>

namespace nyx::system {

class NyxVersion {
public:
    std::string patchVersion;
    int32_t patch;
    int32_t minor;
    int32_t major;

    NyxVersion(int32_t Major, int32_t Minor, int32_t Patch, std::string PatchVersion = "");
    virtual ~NyxVersion() = default;

    // "Corvalith major.minor.patch", with "-patchVersion" when there is one.
    virtual std::string toString() const;
};

}  // namespace nyx::system
