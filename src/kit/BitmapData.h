#pragma once
// A picture held on the CPU as straight (not premultiplied) 32-bit ARGB pixels, alpha in
// the top byte. Renderers make textures from it and refresh them only when version() changed.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/BlendMode.h"
#include "kit/ColorTransform.h"
#include "kit/Matrix.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"

namespace kit {

class DisplayObject;

// Channel bits for copyChannel.
struct BitmapDataChannel {
    static constexpr uint32_t RED = 1;
    static constexpr uint32_t GREEN = 2;
    static constexpr uint32_t BLUE = 4;
    static constexpr uint32_t ALPHA = 8;
};

class BitmapData {
public:
    // A bitmap that is not transparent keeps every pixel's alpha at 0xFF.
    // Width or height 0 give an empty bitmap; a negative or too large size raises kit::Error.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    virtual ~BitmapData() = default;
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Decodes a PNG (RGBA, grey, palette with transparency, 16-bit: all become straight ARGB).
    // Broken bytes give nullptr and a message in *error.
    static std::shared_ptr<BitmapData> fromPNG(std::span<const unsigned char> bytes,
                                               std::string* error = nullptr);
    static std::shared_ptr<BitmapData> fromFile(const std::string& path, std::string* error = nullptr);
    // Replaces this bitmap's size and pixels by a decoded PNG; on failure nothing changes.
    bool loadPNG(std::span<const unsigned char> bytes, std::string* error = nullptr);
    // PNG bytes of the whole bitmap (empty for a disposed or empty bitmap).
    std::vector<unsigned char> encodePNG() const;
    // Writes the PNG through a temporary file; false (and *error) on failure.
    bool savePNG(const std::string& path, std::string* error = nullptr) const;

    int get_width() const { return _width; }
    int get_height() const { return _height; }
    Rectangle get_rect() const { return Rectangle(0, 0, _width, _height); }
    bool get_transparent() const { return _transparent; }

    // Reads outside the bitmap give 0; writes outside do nothing.
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    uint32_t getPixel32(int x, int y) const {
        return inside(x, y) ? _pixels[static_cast<std::size_t>(y) * _width + x] : 0;
    }
    // Sets the RGB bits and keeps the pixel's alpha.
    void setPixel(int x, int y, uint32_t rgb);
    void setPixel32(int x, int y, uint32_t argb);

    // The pixels of rect (clipped to the bitmap), row by row, 4 bytes each: A, R, G, B.
    std::vector<unsigned char> getPixels(const Rectangle& rect) const;
    // Writes A, R, G, B bytes row by row into rect (clipped); raises kit::Error when the bytes
    // end before the rectangle does (the pixels before that point are written).
    void setPixels(const Rectangle& rect, std::span<const unsigned char> bytes);

    void fillRect(const Rectangle& rect, uint32_t color);
    // Copies sourceRect of source to destPoint, clipped on both sides. With an alpha bitmap,
    // its alpha (read from alphaPoint on) multiplies the source alpha. With mergeAlpha the
    // source is drawn "over" the destination; without, the pixels are replaced.
    void copyPixels(const std::shared_ptr<BitmapData>& source, const Rectangle& sourceRect,
                    const Point& destPoint, const std::shared_ptr<BitmapData>& alphaBitmapData = nullptr,
                    const Point* alphaPoint = nullptr, bool mergeAlpha = false);
    // Copies one channel (BitmapDataChannel) of source into one channel of this bitmap.
    void copyChannel(const std::shared_ptr<BitmapData>& source, const Rectangle& sourceRect,
                     const Point& destPoint, uint32_t sourceChannel, uint32_t destChannel);
    // Draws source through matrix (nullptr: identity) and colour transform, blended, limited to
    // clipRect; without smoothing every target pixel takes its nearest source pixel.
    void draw(const std::shared_ptr<BitmapData>& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::NORMAL,
              const Rectangle* clipRect = nullptr, bool smoothing = false);
    // Renders a display object (and its children) into this bitmap.
    void draw(const std::shared_ptr<DisplayObject>& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::NORMAL,
              const Rectangle* clipRect = nullptr, bool smoothing = false);
    void colorTransform(const Rectangle& rect, const ColorTransform& ct);

    // A new plain bitmap with the same size, transparency and pixels.
    std::shared_ptr<BitmapData> clone() const;
    // Frees the pixels; afterwards the size is 0 x 0 and every operation is a safe no-op.
    void dispose();
    bool isDisposed() const { return _disposed; }
    // Marks the pixels as uploaded. The CPU copy is kept: textures are rebuilt from it.
    void dumpBits() { _dumped = true; }
    bool isDumped() const { return _dumped; }
    void lock() { ++_lockCount; }
    void unlock(const Rectangle* /*changeRect*/ = nullptr) {
        if (_lockCount > 0) --_lockCount;
    }
    bool isLocked() const { return _lockCount > 0; }

    // Grows on every pixel change.
    uint64_t version() const { return _version; }
    // Read access for renderers: stride() pixels per row, straight ARGB.
    const uint32_t* data() const { return _pixels.data(); }
    int stride() const { return _width; }
    // Write access for renderers that draw into the bitmap; counts as a change.
    uint32_t* writableData() {
        markChanged();
        return _pixels.data();
    }
    void markChanged() { ++_version; }

protected:
    // Replaces size and pixels (used by decoding and by bitmaps built from resources).
    void replacePixels(int width, int height, std::vector<uint32_t> pixels);

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    // The integer pixel rectangle of r, clipped to the bitmap: x0, y0 inclusive, x1, y1 exclusive.
    struct Span { int x0, y0, x1, y1; bool empty() const { return x0 >= x1 || y0 >= y1; } };
    Span clip(const Rectangle& r) const;

    int _width = 0;
    int _height = 0;
    bool _transparent = true;
    bool _disposed = false;
    bool _dumped = false;
    int _lockCount = 0;
    uint64_t _version = 0;
    std::vector<uint32_t> _pixels;
};

}  // namespace kit
