/*
 * Turns pictures and sample lists into PNG and WAV file bytes held in memory. encodePng and
 * encodeIndexedPng repack ARGB pixels or palette entries into libpng's RGBA byte order through
 * rgba, set up a png_image with describe, and hand it to write. encodeWav builds the 44-byte
 * stereo header and appends the samples itself, with no library involved.
 */
#include <png.h>

#include <cstring>
#include <stdexcept>

#include "Resgen.h"

namespace resgen {

namespace {
Bytes write(png_image& image, const void* buffer, int rowStride, const void* colormap) {
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size the PNG needs; the second call fills a
    // buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer, rowStride, colormap))
        throw std::runtime_error(image.message);
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, buffer, rowStride, colormap))
        throw std::runtime_error(image.message);
    // Trims the buffer to the byte count the second call reports.
    out.resize(size);
    return out;
}

png_image describe(int width, int height, png_uint_32 format) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    return image;
}

// Turns 0xAARRGGBB into the bytes R, G, B, A; for example 0xFF00B922 becomes 00 B9 22 FF.
void rgba(uint32_t argb, unsigned char* out) {
    out[0] = (argb >> 16) & 0xFF;
    out[1] = (argb >> 8) & 0xFF;
    out[2] = argb & 0xFF;
    out[3] = (argb >> 24) & 0xFF;
}
}  // namespace

Bytes encodePng(const Picture& picture) {
    std::vector<unsigned char> bytes(picture.pixels.size() * 4);
    for (size_t i = 0; i < picture.pixels.size(); ++i) rgba(picture.pixels[i], &bytes[i * 4]);
    png_image image = describe(picture.width, picture.height, PNG_FORMAT_RGBA);
    // The row stride is in bytes: four per pixel.
    return write(image, bytes.data(), picture.width * 4, nullptr);
}

Bytes encodeIndexedPng(const IndexedPicture& picture) {
    std::vector<unsigned char> colormap(picture.palette.size() * 4);
    for (size_t i = 0; i < picture.palette.size(); ++i) rgba(picture.palette[i], &colormap[i * 4]);
    png_image image = describe(picture.width, picture.height, PNG_FORMAT_RGBA_COLORMAP);
    image.colormap_entries = static_cast<png_uint_32>(picture.palette.size());
    // Each index is one byte, so a row is width bytes, and libpng reads colormap_entries RGBA
    // entries from the colormap.
    return write(image, picture.indices.data(), picture.width, colormap.data());
}

Bytes encodeWav(const std::vector<int16_t>& samples) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    Bytes out;
    auto text = [&](const char* s) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(s[i])); };
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { out.push_back(v & 0xFF); out.push_back(v >> 8); };
    text("RIFF");
    // For example, beepWav's 6912 samples give dataSize 13824 and a RIFF size of 13860.
    u32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);              // PCM
    u16(2);              // channels
    u32(44100);          // frames per second
    // 176400 bytes per second: 44100 frames of two channels at two bytes each.
    u32(44100 * 2 * 2);  // bytes per second
    u16(4);              // bytes per frame
    u16(16);             // bits per sample
    text("data");
    u32(dataSize);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return out;
}

}  // namespace resgen
