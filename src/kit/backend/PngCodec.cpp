// PNG decoding and encoding of BitmapData through libpng's simplified API.
#include <png.h>

#include <cstring>

#include "kit/AtomicFile.h"
#include "kit/BitmapData.h"

namespace kit {

namespace {

// Same ceiling as the constructor: a picture beyond it is refused before decoding.
constexpr uint64_t MAX_PNG_PIXELS = uint64_t{1} << 26;

// error may be null when the caller wants no message.
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Decodes to straight ARGB; false and a message on any failure.
bool decode(std::span<const unsigned char> bytes, int& width, int& height,
            std::vector<uint32_t>& pixels, std::string* error) {
    // Empty input is refused before libpng is asked to read it.
    if (bytes.empty()) {
        setError(error, "PNG: no data");
        return false;
    }
    // The simplified API needs a zeroed png_image with its version set before the first call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Only the header is read here, so the size can be checked before any pixel memory is
    // allocated.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        setError(error, std::string("PNG: ") + image.message);
        png_image_free(&image);
        return false;
    }
    // The product is taken in 64 bits so two large 32-bit sizes cannot wrap. The limit is 2^26 =
    // 67,108,864 pixels: 8192 x 8192 passes exactly, 8193 x 8192 is refused.
    if (image.width == 0 || image.height == 0 ||
        uint64_t{image.width} * image.height > MAX_PNG_PIXELS) {
        setError(error, "PNG: unsupported size " + std::to_string(image.width) + " x " +
                            std::to_string(image.height));
        png_image_free(&image);
        return false;
    }
    // 8-bit output from the simplified reader is straight (not premultiplied) alpha.
    image.format = PNG_FORMAT_RGBA;
    // The buffer is sized after the format is set, so it holds width x height x 4 bytes.
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows are packed back to back; the null background leaves alpha as
    // stored.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        setError(error, std::string("PNG: ") + image.message);
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<std::size_t>(width) * height);
    // Each RGBA quadruple is repacked as 0xAARRGGBB: the bytes 12 34 56 78 become 0x78123456.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = &rgba[i * 4];
        pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    png_image_free(&image);
    return true;
}

}  // namespace

// decode writes only into locals, so on failure this bitmap keeps its old pixels and size.
bool BitmapData::loadPNG(std::span<const unsigned char> bytes, std::string* error) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    if (!decode(bytes, w, h, pixels, error)) return false;
    replacePixels(w, h, std::move(pixels));
    return true;
}

// The bitmap starts at 0 x 0 and takes its size and pixels from the decoded image. On failure the
// caller gets null and the message.
std::shared_ptr<BitmapData> BitmapData::fromPNG(std::span<const unsigned char> bytes, std::string* error) {
    auto bitmap = std::make_shared<BitmapData>(0, 0, true, 0);
    if (!bitmap->loadPNG(bytes, error)) return nullptr;
    return bitmap;
}

// A read failure passes readWholeFile's own message through; a decode failure is prefixed with the
// path.
std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path, std::string* error) {
    const auto bytes = readWholeFile(path, error);
    if (!bytes) return nullptr;
    std::string why;
    auto bitmap = fromPNG(*bytes, &why);
    if (!bitmap) setError(error, path + ": " + why);
    return bitmap;
}

// Returns an empty vector both for a 0-wide or 0-high bitmap and when libpng fails to encode.
std::vector<unsigned char> BitmapData::encodePNG() const {
    if (_width == 0 || _height == 0) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    // An opaque bitmap is written without an alpha channel.
    image.format = _transparent ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A transparent bitmap is written as 4 bytes per pixel, an opaque one as 3, with its alpha
    // byte dropped.
    const int channels = _transparent ? 4 : 3;
    std::vector<unsigned char> raw(_pixels.size() * channels);
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        const uint32_t p = _pixels[i];
        unsigned char* o = &raw[i * channels];
        o[0] = static_cast<unsigned char>(p >> 16);
        o[1] = static_cast<unsigned char>(p >> 8);
        o[2] = static_cast<unsigned char>(p);
        if (channels == 4) o[3] = static_cast<unsigned char>(p >> 24);
    }
    // This first pass, with a null buffer, only reports in size how many bytes the PNG needs.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, raw.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<unsigned char> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, raw.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // The second pass stores the size it actually wrote, which the vector is trimmed to.
    out.resize(size);
    png_image_free(&image);
    return out;
}

// Any empty encoding is refused here; otherwise the bytes go to writeFileAtomically, whose result
// and message are returned.
bool BitmapData::savePNG(const std::string& path, std::string* error) const {
    const auto bytes = encodePNG();
    if (bytes.empty()) {
        setError(error, "PNG: nothing to write (empty bitmap)");
        return false;
    }
    return writeFileAtomically(path, bytes, error);
}

}  // namespace kit
