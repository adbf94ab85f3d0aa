#include "app/AssetCheck.h"

#include <array>
#include <cstring>

#include "kit/Assets.h"
#include "kit/AtomicFile.h"
#include "kit/Error.h"

namespace app {

namespace {

bool endsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Whether the bytes start as the file's kind must: a truncated or foreign file is caught
// here, its details are left to the decoder.
bool looksRight(const std::string& id, const std::vector<unsigned char>& bytes) {
    static constexpr std::array<unsigned char, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (endsWith(id, ".png")) return bytes.size() >= png.size() && std::memcmp(bytes.data(), png.data(), png.size()) == 0;
    if (endsWith(id, ".wav"))
        return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
               std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
    return true;
}

}  // namespace

const std::vector<std::string>& AssetCheck::required() {
    static const std::vector<std::string> ids = {
        "assets/images/woodTileSet.png",        "assets/images/background.png",
        "assets/images/heart.png",              "assets/images/heart_mask.png",
        "assets/images/titleCard.png",          "assets/images/instructions1.png",
        "assets/images/instructions2.png",      "assets/images/instructions3.png",
        "assets/images/instructions4.png",      "assets/images/doorObjThingy.png",
        "assets/images/StairObjThingy.png",     "assets/images/ElevatorObjThingy.png",
        "assets/images/TrapDoorObjThingy.png",  "assets/images/LeverObjThingy.png",
        "assets/images/legAnimationsHD.png",    "assets/images/armAnimationsHD.png",
        "assets/music/door.wav",                "assets/music/f1.wav",
        "assets/music/f2.wav",                  "assets/music/f3.wav",
        "assets/music/f4.wav",                  "assets/music/f5.wav",
        "assets/music/f6.wav",                  "assets/music/f7.wav",
        "assets/music/f8.wav",
    };
    return ids;
}

std::optional<std::string> AssetCheck::findFault(const std::vector<std::string>& ids) {
    if (!ids.empty() && kit::Assets::list().empty())
        return "The asset manifest \"manifest\" is missing or lists no assets";
    for (const std::string& id : ids) {
        if (!kit::Assets::exists(id)) return "The asset \"" + id + "\" is not listed in the manifest";
        const auto path = kit::Assets::getPath(id);
        if (!path) return "The asset \"" + id + "\" leads outside the asset folder";
        std::string error;
        const auto bytes = kit::readWholeFile(*path, &error);
        if (!bytes) return "The asset \"" + id + "\" cannot be read: " + error;
        if (!looksRight(id, *bytes)) return "The asset \"" + id + "\" is damaged: " + *path + " is no " +
                                            (endsWith(id, ".png") ? "PNG picture" : "WAV sound");
    }
    return std::nullopt;
}

void AssetCheck::verify() {
    if (auto fault = findFault()) throw kit::Error(*fault + ". Reinstall the game.");
}

}  // namespace app
