// PNG pictures: decoding never crashes, and a decoded picture survives encoding and decoding.
#include <cstdlib>

#include "FuzzSupport.h"
#include "kit/BitmapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    std::string error;
    auto bitmap = kit::BitmapData::fromPNG(std::span<const unsigned char>(data, size), &error);
    if (!bitmap) {
        if (error.empty()) std::abort();  // every refusal says why
        return 0;
    }
    const int w = bitmap->get_width(), h = bitmap->get_height();
    if (w <= 0 || h <= 0) std::abort();
    // Small pictures only: the round trip of large ones costs the fuzzer its speed.
    if (static_cast<long>(w) * h <= 4096) {
        auto again = kit::BitmapData::fromPNG(bitmap->encodePNG());
        if (!again || again->get_width() != w || again->get_height() != h) std::abort();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t a = bitmap->getPixel32(x, y), b = again->getPixel32(x, y);
                // Fully transparent pixels may lose their colour.
                if (a != b && ((a >> 24) != 0 || (b >> 24) != 0)) std::abort();
            }
    }
    return 0;
}
