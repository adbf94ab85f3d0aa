#pragma once
// The engine's built-in assets: the default font, the logo drawing, picture loading from
// the kit's asset library, and the base of the picture classes read from embedded PNGs.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "kit/BitmapData.h"
#include "nyx/util/NyxReflect.h"

namespace kit {
class Graphics;
}

namespace nyx::system {

class NyxAssets {
public:
    NyxAssets() = delete;

    // Family name of the built-in font (the embedded FontDefault).
    static std::string FONT_DEFAULT;
    static std::string FONT_DEBUGGER;

    // Registers the built-in font (the blob named FontDefault::resourceName) with the kit, so
    // text asking for FONT_DEFAULT is drawn with it.
    static void init();
    // The logo, 100 x 100 units from (0, 0): five filled polygons.
    static void drawLogo(kit::Graphics& graphics);
    // A picture from the kit's asset library, not kept in the kit's cache; null when missing.
    static std::shared_ptr<kit::BitmapData> getBitmapData(const std::string& id);
    static void cacheSounds() {}
};

// The built-in font: its TrueType bytes, embedded.
class FontDefault {
public:
    static constexpr const char* resourceName = "KIT_font_nyx_system__NyxAssets_FontDefault";
    // Empty when the resource is not registered.
    static std::span<const unsigned char> get_bytes();
};

// Base of the picture classes: a kit bitmap made with the given arguments whose content is
// then replaced by the embedded PNG of that name, which decides the final size. A missing or
// broken resource leaves the bitmap as made and reports it on stderr.
class EmbeddedBitmapData : public kit::BitmapData, public util::Reflectable {
public:
    EmbeddedBitmapData(const std::string& resourceName, int width, int height,
                       bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~EmbeddedBitmapData() override;
};

}  // namespace nyx::system
