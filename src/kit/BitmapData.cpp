/*
 * Holds a bitmap as one ARGB word per pixel, row by row, and implements pixel access, rectangle
 * fills and copies, channel copies, transformed drawing and recolouring on it. Rectangles are
 * turned into integer spans with toInt and clipped to the bitmap, so out-of-range parts are
 * trimmed rather than refused. On an opaque bitmap, writes force the alpha byte back to 0xFF. When
 * source and target are the same object a snapshot is read, so overlapping copies see the original
 * pixels. Methods that change pixels call markChanged after the change.
 */
#include "kit/BitmapData.h"

#include <algorithm>
#include <cmath>

#include "kit/internal/Blend.h"
#include "kit/Error.h"
#include "kit/Num.h"
#include "kit/Render.h"

namespace kit {

namespace {

// 256 MiB of pixels; larger requests are refused rather than risking an allocation failure.
constexpr int64_t MAX_PIXELS = int64_t{1} << 26;

// Sets the alpha byte to 0xFF; used on writes into an opaque bitmap.
uint32_t opaque(uint32_t argb) { return argb | 0xFF000000u; }

// The integer copy area of sourceRect at destPoint, clipped to both bitmaps.
struct CopyArea {
    // sx, sy are in source pixels, dx, dy in destination pixels; w by h applies to both.
    int sx, sy, dx, dy, w, h;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Trims one axis. A negative source start moves the destination by the same amount and shortens
// the length, and likewise for a negative destination start; the length is then capped by what is
// left in both bitmaps. s = -3, d = 5, len = 10 with sizes 8 and 20: s becomes 0, d 8, len 7, then
// min(7, 8, 12) = 7.
void clipAxis(int64_t& s, int64_t& d, int64_t& len, int64_t srcSize, int64_t dstSize) {
    if (s < 0) { d -= s; len += s; s = 0; }
    if (d < 0) { s -= d; len += d; d = 0; }
    len = std::min({len, srcSize - s, dstSize - d});
}

CopyArea copyArea(int srcW, int srcH, int dstW, int dstH, const Rectangle& r, const Point& p) {
    int64_t sx = toInt(r.x), sy = toInt(r.y), w = toInt(r.width), h = toInt(r.height);
    int64_t dx = toInt(p.x), dy = toInt(p.y);
    clipAxis(sx, dx, w, srcW, dstW);
    clipAxis(sy, dy, h, srcH, dstH);
    // A fully clipped area collapses to zeros, so callers need only test empty.
    if (w <= 0 || h <= 0) return {0, 0, 0, 0, 0, 0};
    return {static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(dx),
            static_cast<int>(dy), static_cast<int>(w),   static_cast<int>(h)};
}

// Bit position of a channel within an ARGB word; -1 for any other value, which makes copyChannel
// return early.
int channelShift(uint32_t channel) {
    switch (channel) {
        case BitmapDataChannel::RED: return 16;
        case BitmapDataChannel::GREEN: return 8;
        case BitmapDataChannel::BLUE: return 0;
        case BitmapDataChannel::ALPHA: return 24;
        default: return -1;
    }
}

// The pixels to read from source; a snapshot when source is the target itself, so reading
// stays correct while overlapping pixels are written.
const uint32_t* readablePixels(const BitmapData& source, const BitmapData& target,
                               std::vector<uint32_t>& snapshot) {
    // Different bitmaps are read in place; only a bitmap reading from itself pays for a full copy.
    if (&source != &target) return source.data();
    snapshot.assign(source.data(), source.data() + std::size_t(source.stride()) * source.get_height());
    return snapshot.data();
}

// Channels are scaled by alpha in 0..1, so a fully transparent pixel adds nothing to the colour
// sums.
void premultiply(uint32_t p, double& a, double& r, double& g, double& b) {
    a = (p >> 24) / 255.0;
    r = ((p >> 16) & 0xFF) * a;
    g = ((p >> 8) & 0xFF) * a;
    b = (p & 0xFF) * a;
}

// Bilinear sample at source coordinates (u, v), edges repeated, mixed with premultiplied
// weights so transparent pixels lend no colour.
uint32_t sampleSmooth(const uint32_t* px, int w, int h, double u, double v) {
    // Pixel centres lie at half coordinates, so 0.5 is taken off before flooring: u = 2.75 gives
    // fx 2.25, columns 2 and 3, and weight 0.25 on column 3. Neighbours past an edge are clamped
    // to it.
    const double fx = u - 0.5, fy = v - 0.5;
    const double flx = std::floor(fx), fly = std::floor(fy);
    const double tx = fx - flx, ty = fy - fly;
    const int x0 = std::clamp(toInt(flx), 0, w - 1), x1 = std::clamp(toInt(flx) + 1, 0, w - 1);
    const int y0 = std::clamp(toInt(fly), 0, h - 1), y1 = std::clamp(toInt(fly) + 1, 0, h - 1);
    const uint32_t s[4] = {px[y0 * w + x0], px[y0 * w + x1], px[y1 * w + x0], px[y1 * w + x1]};
    const double wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    double A = 0, R = 0, G = 0, B = 0;
    for (int i = 0; i < 4; ++i) {
        double a, r, g, b;
        premultiply(s[i], a, r, g, b);
        A += a * wt[i];
        R += r * wt[i];
        G += g * wt[i];
        B += b * wt[i];
    }
    // No coverage at all gives transparent black and avoids dividing by zero.
    if (A <= 0) return 0;
    auto byte = [](double c) { return static_cast<uint32_t>(std::clamp(std::lround(c), 0L, 255L)); };
    // Colours are divided by the summed alpha to undo the premultiplication; lround and the clamp
    // keep each channel in 0..255.
    return byte(A * 255) << 24 | byte(R / A) << 16 | byte(G / A) << 8 | byte(B / A);
}

}  // namespace

// Negative sizes and more than MAX_PIXELS pixels throw; the product is taken in 64 bits so it
// cannot overflow before the test. A 0 x 0 bitmap is allowed.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : _transparent(transparent) {
    if (width < 0 || height < 0 || int64_t{width} * height > MAX_PIXELS)
        throw Error("Invalid BitmapData size " + std::to_string(width) + " x " + std::to_string(height));
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * height, transparent ? fillColor : opaque(fillColor));
}

// Expects pixels to hold width * height values. It also clears the disposed state, so a disposed
// bitmap can be filled again.
void BitmapData::replacePixels(int width, int height, std::vector<uint32_t> pixels) {
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    if (!_transparent)
        for (auto& p : _pixels) p = opaque(p);
    _disposed = false;
    markChanged();
}

// x1 is derived from x0 plus the width before clamping, so a rectangle starting left of the bitmap
// still covers its visible part: x = -5 with width 10 gives x0 0 and x1 5.
BitmapData::Span BitmapData::clip(const Rectangle& r) const {
    const int64_t x0 = toInt(r.x), y0 = toInt(r.y);
    const int64_t x1 = x0 + toInt(r.width), y1 = y0 + toInt(r.height);
    auto cl = [](int64_t v, int hi) { return static_cast<int>(std::clamp<int64_t>(v, 0, hi)); };
    return {cl(x0, _width), cl(y0, _height), cl(x1, _width), cl(y1, _height)};
}

// Keeps the pixel's current alpha and replaces only the colour bits; an outside position returns
// without marking a change.
void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (!inside(x, y)) return;
    uint32_t& p = _pixels[static_cast<std::size_t>(y) * _width + x];
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFF);
    markChanged();
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (!inside(x, y)) return;
    _pixels[static_cast<std::size_t>(y) * _width + x] = _transparent ? argb : opaque(argb);
    markChanged();
}

// Bytes come out in A, R, G, B order per pixel, row by row over the clipped span; a rectangle
// wholly outside gives an empty vector.
std::vector<unsigned char> BitmapData::getPixels(const Rectangle& rect) const {
    const Span s = clip(rect);
    std::vector<unsigned char> out;
    if (s.empty()) return out;
    out.reserve(static_cast<std::size_t>(s.x1 - s.x0) * (s.y1 - s.y0) * 4);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            const uint32_t p = _pixels[static_cast<std::size_t>(y) * _width + x];
            out.push_back(static_cast<unsigned char>(p >> 24));
            out.push_back(static_cast<unsigned char>(p >> 16));
            out.push_back(static_cast<unsigned char>(p >> 8));
            out.push_back(static_cast<unsigned char>(p));
        }
    return out;
}

// Reads the A, R, G, B order getPixels writes, over the clipped rectangle, so the bytes must be
// laid out for the clipped size, not the requested one.
void BitmapData::setPixels(const Rectangle& rect, std::span<const unsigned char> bytes) {
    const Span s = clip(rect);
    if (s.empty()) return;
    std::size_t i = 0;
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            // Running out of bytes throws after some pixels are already written; those stay, and
            // markChanged runs first so the change is still recorded.
            if (i + 4 > bytes.size()) {
                markChanged();
                throw Error("setPixels: the bytes end before the rectangle does");
            }
            const uint32_t p = uint32_t{bytes[i]} << 24 | uint32_t{bytes[i + 1]} << 16 |
                               uint32_t{bytes[i + 2]} << 8 | bytes[i + 3];
            _pixels[static_cast<std::size_t>(y) * _width + x] = _transparent ? p : opaque(p);
            i += 4;
        }
    markChanged();
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t color) {
    const Span s = clip(rect);
    if (s.empty()) return;
    if (!_transparent) color = opaque(color);
    for (int y = s.y0; y < s.y1; ++y) {
        uint32_t* row = _pixels.data() + static_cast<std::size_t>(y) * _width;
        std::fill(row + s.x0, row + s.x1, color);
    }
    markChanged();
}

void BitmapData::copyPixels(const std::shared_ptr<BitmapData>& source, const Rectangle& sourceRect,
                            const Point& destPoint, const std::shared_ptr<BitmapData>& alphaBitmapData,
                            const Point* alphaPoint, bool mergeAlpha) {
    // A null source is ignored.
    if (!source) return;
    const CopyArea a = copyArea(source->_width, source->_height, _width, _height, sourceRect, destPoint);
    if (a.empty()) return;
    std::vector<uint32_t> snapshot;
    // Read through readablePixels, so copying a bitmap onto itself with overlapping rectangles
    // reads the original pixels.
    const uint32_t* src = readablePixels(*source, *this, snapshot);
    // The alpha bitmap's pixel for the source's top-left corner of sourceRect is alphaPoint.
    const int64_t alphaDx = (alphaPoint ? toInt(alphaPoint->x) : 0) - int64_t{toInt(sourceRect.x)};
    // Source pixel (sx, sy) reads its mask at (sx + alphaDx, sy + alphaDy): sourceRect.x 10 with
    // alphaPoint.x 0 gives alphaDx -10, so source column 10 uses mask column 0.
    const int64_t alphaDy = (alphaPoint ? toInt(alphaPoint->y) : 0) - int64_t{toInt(sourceRect.y)};
    for (int j = 0; j < a.h; ++j) {
        const int sy = a.sy + j;
        for (int i = 0; i < a.w; ++i) {
            const int sx = a.sx + i;
            uint32_t p = src[static_cast<std::size_t>(sy) * source->_width + sx];
            if (alphaBitmapData) {
                const int64_t ax = sx + alphaDx, ay = sy + alphaDy;
                // No alpha there: the destination pixel is left alone.
                if (ax < 0 || ay < 0 || ax >= alphaBitmapData->_width || ay >= alphaBitmapData->_height)
                    continue;
                const uint32_t am = alphaBitmapData->getPixel32(static_cast<int>(ax), static_cast<int>(ay)) >> 24;
                // Scales the source alpha by the mask alpha with rounding: alpha 200 and mask 128
                // give (25600 + 127) / 255 = 100.
                p = (p & 0xFFFFFF) | (((p >> 24) * am + 127) / 255) << 24;
            }
            uint32_t& d = _pixels[static_cast<std::size_t>(a.dy + j) * _width + a.dx + i];
            // mergeAlpha composites over the destination pixel; without it the source replaces the
            // destination, alpha included.
            if (mergeAlpha) p = blendOver(d, p);
            d = _transparent ? p : opaque(p);
        }
    }
    markChanged();
}

void BitmapData::copyChannel(const std::shared_ptr<BitmapData>& source, const Rectangle& sourceRect,
                             const Point& destPoint, uint32_t sourceChannel, uint32_t destChannel) {
    const int from = channelShift(sourceChannel);
    const int to = channelShift(destChannel);
    // An unknown channel returns without change.
    if (!source || from < 0 || to < 0) return;
    // Writing into the alpha of an opaque bitmap is skipped, so its alpha stays 0xFF.
    if (to == 24 && !_transparent) return;
    const CopyArea a = copyArea(source->_width, source->_height, _width, _height, sourceRect, destPoint);
    if (a.empty()) return;
    std::vector<uint32_t> snapshot;
    const uint32_t* src = readablePixels(*source, *this, snapshot);
    // The mask clears the destination byte, and the source byte is shifted into it: RED to BLUE
    // has from 16, to 0 and mask 0xFFFFFF00.
    const uint32_t mask = ~(0xFFu << to);
    for (int j = 0; j < a.h; ++j)
        for (int i = 0; i < a.w; ++i) {
            const uint32_t v = (src[static_cast<std::size_t>(a.sy + j) * source->_width + a.sx + i] >> from) & 0xFF;
            uint32_t& d = _pixels[static_cast<std::size_t>(a.dy + j) * _width + a.dx + i];
            d = (d & mask) | v << to;
        }
    markChanged();
}

void BitmapData::draw(const std::shared_ptr<BitmapData>& source, const Matrix* matrix,
                      const ColorTransform* colorTransform, BlendMode blendMode,
                      const Rectangle* clipRect, bool smoothing) {
    // An empty source or target leaves nothing to draw.
    if (!source || source->_width == 0 || source->_height == 0 || _pixels.empty()) return;
    const Matrix m = matrix ? *matrix : Matrix();
    Matrix inv = m;
    // A zero determinant would make inversion fail; such a matrix squashes the source to a line or
    // point, so nothing is drawn.
    if (m.a * m.d - m.b * m.c == 0) return;
    inv.invert();
    const int sw = source->_width, sh = source->_height;
    std::vector<uint32_t> snapshot;
    const uint32_t* src = readablePixels(*source, *this, snapshot);

    // Destination pixels whose centres may fall inside the transformed source.
    const Point corners[4] = {m.transformPoint({0, 0}), m.transformPoint({double(sw), 0}),
                              m.transformPoint({0, double(sh)}), m.transformPoint({double(sw), double(sh)})};
    // The area to visit is the bounding box of the four transformed corners, widened to whole
    // pixels, then clipped to the bitmap and to clipRect.
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    Span area = clip(Rectangle(std::floor(minX), std::floor(minY), std::ceil(maxX) - std::floor(minX),
                               std::ceil(maxY) - std::floor(minY)));
    if (clipRect) {
        const Span c = clip(*clipRect);
        area = {std::max(area.x0, c.x0), std::max(area.y0, c.y0), std::min(area.x1, c.x1),
                std::min(area.y1, c.y1)};
    }
    if (area.empty()) return;
    const bool recolour = colorTransform && !colorTransform->isIdentity();

    // Inverse mapping: each destination pixel centre is taken back into source space, so each
    // destination pixel gets at most one sample and no holes appear under scaling or rotation.
    // Centres that land outside the source are skipped, which trims the corners of a rotated box.
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) {
            const Point s = inv.transformPoint({x + 0.5, y + 0.5});
            if (!(s.x >= 0 && s.y >= 0 && s.x < sw && s.y < sh)) continue;
            // Without smoothing the pixel containing the point is taken.
            uint32_t p = smoothing ? sampleSmooth(src, sw, sh, s.x, s.y)
                                   : src[static_cast<std::size_t>(toInt(s.y)) * sw + toInt(s.x)];
            if (recolour) p = colorTransform->transformPixel(p);
            uint32_t& d = _pixels[static_cast<std::size_t>(y) * _width + x];
            // blendPixel combines the current pixel and the sample by blendMode.
            p = blendPixel(d, p, blendMode);
            d = _transparent ? p : opaque(p);
        }
    markChanged();
}

void BitmapData::draw(const std::shared_ptr<DisplayObject>& source, const Matrix* matrix,
                      const ColorTransform* colorTransform, BlendMode blendMode,
                      const Rectangle* clipRect, bool smoothing) {
    // Rendering is left to renderToBitmap; this method only handles the empty cases and marks the
    // change.
    if (!source || _pixels.empty()) return;
    renderToBitmap(*source, *this, matrix, colorTransform, blendMode, clipRect, smoothing);
    markChanged();
}

// Applies ct to each pixel of the clipped rectangle; on an opaque bitmap the alpha is forced back
// to 0xFF afterwards.
void BitmapData::colorTransform(const Rectangle& rect, const ColorTransform& ct) {
    const Span s = clip(rect);
    if (s.empty()) return;
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            uint32_t& p = _pixels[static_cast<std::size_t>(y) * _width + x];
            p = ct.transformPixel(p);
            if (!_transparent) p = opaque(p);
        }
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // Built empty, then filled through replacePixels, which takes a copy of the pixels and size,
    // keeps the transparency, and leaves the clone not disposed even if this bitmap is.
    auto copy = std::make_shared<BitmapData>(0, 0, _transparent, 0);
    copy->replacePixels(_width, _height, _pixels);
    return copy;
}

// Releases the pixel memory and makes the size 0 x 0, so later clipped operations find empty
// spans; replacePixels can make the bitmap usable again.
void BitmapData::dispose() {
    _pixels.clear();
    _pixels.shrink_to_fit();
    _width = 0;
    _height = 0;
    _disposed = true;
    markChanged();
}

}  // namespace kit
