// Bitmap-font descriptions (AngelCode XML): any text gives a font or the engine's error, and
// the font measures its own letters without overflowing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/text/nyxText/NyxBitmapFont.h"
#include "nyx/util/NyxReflect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    static const auto page = [] {
        nyx::NyxG::staticInit();
        nyx::NyxG::bitmap = std::make_shared<nyx::system::frontEnds::BitmapFrontEnd>();
        return std::make_shared<kit::BitmapData>(64, 16, true, 0xFFFFFFFFu);
    }();
    auto font = std::make_shared<nyx::text::nyxText::NyxBitmapFont>();
    try {
        font->loadAngelCode(page, fuzz::text(data, size));
        (void)font->get_numLetters();
        // More letter spacing never makes the font's own letters narrower.
        const std::string letters = font->_glyphString.value_or("");
        int32_t narrowest = INT32_MIN;
        for (const int32_t spacing : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
            const int32_t width = font->getTextWidth(letters, spacing);
            if (width < narrowest) std::abort();
            narrowest = width;
        }
    } catch (const nyx::util::NyxError&) {
    } catch (const kit::Error&) {
    }
    font->dispose();
    return 0;
}
