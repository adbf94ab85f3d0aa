/*
 * Builds a frame's stand-alone bitmaps on request. getBitmap copies the frame's rectangle out of
 * the tile sheet's picture into a bitmap of the untrimmed size, placed at offset and turned
 * upright when rotated. The mirrored getters draw that bitmap flipped into new bitmaps. Each
 * bitmap is cached in its field until destroyBitmapDatas disposes of it. The sheet is held weakly,
 * so a bitmap can be built only while the sheet is alive, and all frames share POINT and MATRIX as
 * scratch.
 */
#include "nyx/system/layer/frames/NyxFrame.h"

#include <algorithm>

#include "kit/Num.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/util/NyxAngle.h"

namespace nyx::system::layer::frames {

kit::Point NyxFrame::POINT;
kit::Matrix NyxFrame::MATRIX;

namespace {
// A side of a frame bitmap: the integer part, never negative.
int side(double v) { return std::max(0, kit::toInt(v)); }
}  // namespace

NyxFrame::NyxFrame(const std::shared_ptr<TileSheetData>& tileSheet)
    : _tileSheet(tileSheet),
      center(std::make_shared<util::NyxPoint>()),
      offset(std::make_shared<util::NyxPoint>()),
      sourceSize(std::make_shared<util::NyxPoint>()) {}

void NyxFrame::destroyBitmapDatas() {
    // Disposes of all four cached bitmaps and drops them, so the next getter builds afresh.
    for (auto* b : {&_bitmapData, &_hReversedBitmapData, &_vReversedBitmapData, &_hvReversedBitmapData}) {
        if (*b) (*b)->dispose();
        *b = nullptr;
    }
}

void NyxFrame::destroy() {
    name.clear();
    frame = nullptr;
    sourceSize = nullptr;
    offset = nullptr;
    center = nullptr;
    _tileSheet.reset();
    // After this every getter returns null, because getBitmap needs the sheet, frame, sourceSize
    // and offset, all cleared here, and no cached bitmap is left.
    destroyBitmapDatas();
}

std::shared_ptr<kit::BitmapData> NyxFrame::getBitmap() {
    if (_bitmapData) return _bitmapData;
    auto sheet = _tileSheet.lock();
    if (!sheet || !frame || !sourceSize || !offset) return nullptr;
    const auto& picture = sheet->bitmap;

    _bitmapData = std::make_shared<kit::BitmapData>(side(sourceSize->x), side(sourceSize->y), true, 0);
    // The stored rectangle holds the picture turned, so it is first copied to a scratch bitmap of
    // the rectangle's size and then drawn back through a matrix.
    if (rotated) {
        auto turned = std::make_shared<kit::BitmapData>(side(frame->width), side(frame->height), true, 0);
        POINT.setTo(0, 0);
        turned->copyPixels(picture, *frame, POINT, nullptr, nullptr, true);
        MATRIX.identity();
        // Moves the rectangle's centre to the origin, turns it by -90 degrees, then shifts it to
        // offset. Example: a 10 by 20 rectangle spans x -5..5 and y -10..10, becomes x -10..10 and
        // y -5..5 after the turn, and the shift by (10, 5) puts its corner at offset.
        MATRIX.translate(-0.5 * frame->width, -0.5 * frame->height);
        MATRIX.rotate(-90 * util::NyxAngle::TO_RAD);
        MATRIX.translate(0.5 * frame->height + offset->x, 0.5 * frame->width + offset->y);
        _bitmapData->draw(turned, &MATRIX);
        turned->dispose();
    } else {
        // Unturned content is copied straight in at offset; the rest of the untrimmed bitmap keeps
        // its fill of 0.
        POINT.setTo(offset->x, offset->y);
        _bitmapData->copyPixels(picture, *frame, POINT, nullptr, nullptr, true);
    }
    return _bitmapData;
}

std::shared_ptr<kit::BitmapData> NyxFrame::_mirrored(double scaleX, double scaleY) {
    auto plain = getBitmap();
    if (!plain || !sourceSize) return nullptr;
    const int w = side(sourceSize->x), h = side(sourceSize->y);
    MATRIX.identity();
    MATRIX.scale(scaleX, scaleY);
    // A negative scale flips the picture into negative coordinates, so it is shifted back by the
    // full side. Example: width 32 with scaleX -1 maps x 0..32 to -32..0, and +32 brings it back
    // to 0..32.
    MATRIX.translate(scaleX < 0 ? w : 0, scaleY < 0 ? h : 0);
    auto out = std::make_shared<kit::BitmapData>(w, h, true, 0);
    out->draw(plain, &MATRIX);
    return out;
}

std::shared_ptr<kit::BitmapData> NyxFrame::getHReversedBitmap() {
    // Built once from getBitmap and then cached until destroyBitmapDatas.
    if (!_hReversedBitmapData) _hReversedBitmapData = _mirrored(-1, 1);
    return _hReversedBitmapData;
}

std::shared_ptr<kit::BitmapData> NyxFrame::getVReversedBitmap() {
    if (!_vReversedBitmapData) _vReversedBitmapData = _mirrored(1, -1);
    return _vReversedBitmapData;
}

std::shared_ptr<kit::BitmapData> NyxFrame::getHVReversedBitmap() {
    if (!_hvReversedBitmapData) _hvReversedBitmapData = _mirrored(-1, -1);
    return _hvReversedBitmapData;
}

}  // namespace nyx::system::layer::frames
