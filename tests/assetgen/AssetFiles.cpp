/*
 * Test helpers that read the generated assets back. assetPath joins the build's asset folder with
 * a relative path. readPng decodes through libpng to 8-bit RGBA but records the bit depth and
 * colour type the file itself declares. readWav walks the RIFF chunks to pick out the fmt fields
 * and treats the data as 16-bit samples. Both readers return nullopt rather than throwing on input
 * they cannot read.
 */
#include "assetgen/AssetFiles.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace assetgen_test {

std::string assetPath(const std::string& rel) {
    std::string path = ASSET_DIR;  // appended piece by piece: GCC 12 warns falsely on `+` here
    path += '/';
    path += rel;
    return path;
}

std::optional<Image> readPng(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Image* img = new Image();  // outlives a longjmp out of libpng
    // libpng reports errors by longjmp back to this setjmp, which then returns nonzero. The same
    // branch frees the structs, closes the file and deletes the image.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        delete img;
        return std::nullopt;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    img->width = int(png_get_image_width(png, info));
    img->height = int(png_get_image_height(png, info));
    img->bitDepth = png_get_bit_depth(png, info);
    img->colorType = png_get_color_type(png, info);
    // With these transforms every input arrives as 8-bit RGBA, so each row is width * 4 bytes; for
    // example, an 8-bit RGB row gets a 0xFF alpha byte after each pixel.
    if (img->colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (img->colorType == PNG_COLOR_TYPE_GRAY || img->colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (img->bitDepth == 16) png_set_strip_16(png);
    if (!(img->colorType & PNG_COLOR_MASK_ALPHA)) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    img->rgba.resize(std::size_t(img->width) * img->height * 4);
    for (int y = 0; y < img->height; ++y) png_read_row(png, &img->rgba[std::size_t(y) * img->width * 4], nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    Image out = std::move(*img);
    delete img;
    return out;
}

namespace {
std::uint32_t le32(const char* p) {
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
           std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}
std::uint16_t le16(const char* p) { return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8); }
}  // namespace

std::optional<Wav> readWav(const std::string& path) {
    const std::vector<char> b = readBytes(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    Wav w;
    bool haveFmt = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(&b[at + 4]);
        const char* body = &b[at + 8];
        // A chunk that claims more bytes than remain yields nullopt. The subtraction cannot wrap,
        // because the loop condition keeps at + 8 within the size.
        if (size > b.size() - at - 8) return std::nullopt;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            w.format = le16(body);
            w.channels = le16(body + 2);
            w.sampleRate = int(le32(body + 4));
            w.bitsPerSample = le16(body + 14);
            haveFmt = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // Samples are always read as 16-bit little-endian, whatever bitsPerSample says; an odd
            // data size drops the last byte.
            w.samples.resize(size / 2);
            for (std::size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = std::int16_t(le16(body + 2 * i));
            haveData = true;
        }
        // Chunks are padded to an even length, so an odd size skips one extra byte; for example,
        // size 5 moves on by 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData) return std::nullopt;
    return w;
}

std::vector<char> readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace assetgen_test
