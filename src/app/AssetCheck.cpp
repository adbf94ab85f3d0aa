#include "app/AssetCheck.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <future>

#include "kit/Assets.h"
#include "kit/AtomicFile.h"
#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "kit/Sound.h"

namespace app {

namespace {

bool endsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

constexpr std::array<unsigned char, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// What is wrong with a picture's bytes, or "" when it decodes. The size in its header is read
// first: a replaced picture far beyond any the game draws (the largest is the 1920 x 1280
// background) is refused before the decoder allocates its pixels.
std::string pictureFault(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 24 || std::memcmp(bytes.data(), PNG_SIGNATURE.data(), PNG_SIGNATURE.size()) != 0)
        return "is no PNG picture";
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return "has no PNG header";
    const uint64_t width = bigEndian(bytes.data() + 16);
    const uint64_t height = bigEndian(bytes.data() + 20);
    if (width > AssetCheck::MAX_PICTURE_SIDE || height > AssetCheck::MAX_PICTURE_SIDE ||
        width * height > AssetCheck::MAX_PICTURE_PIXELS) {
        return "is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, far larger than any picture of the game";
    }
    std::string why;
    if (!kit::BitmapData::fromPNG(bytes, &why)) return "cannot be decoded (" + why + ")";
    return "";
}

// What is wrong with a sound's bytes, or "" when it decodes. The game's clips are small, so
// decoding each once here is cheap, and a clip the decoder refuses (truncated, an unknown
// format, or far more samples than its size allows) stops the start instead of playing silence.
std::string soundFault(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return "is no WAV sound";
    kit::Sound sound;
    sound.loadCompressedDataFromByteArray(bytes, bytes.size());
    if (!sound.get_loadError().empty()) return "cannot be decoded (" + sound.get_loadError() + ")";
    return "";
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
        const std::string fault = endsWith(id, ".png")   ? pictureFault(*bytes)
                                  : endsWith(id, ".wav") ? soundFault(*bytes)
                                                         : "";
        if (!fault.empty()) return "The asset \"" + id + "\" is damaged: " + *path + " " + fault;
    }
    return std::nullopt;
}

namespace {

std::future<std::optional<std::string>>& pending() {
    static std::future<std::optional<std::string>> check;
    return check;
}

}  // namespace

void AssetCheck::start() {
    if (!pending().valid()) pending() = std::async(std::launch::async, [] { return findFault(); });
}

void AssetCheck::abandon() {
    if (pending().valid()) pending().wait();
    pending() = {};
}

void AssetCheck::verify() {
    const std::optional<std::string> fault = pending().valid() ? pending().get() : findFault();
    if (fault) throw kit::Error(*fault + ". Reinstall the game.");
}

}  // namespace app
