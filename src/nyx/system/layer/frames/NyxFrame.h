#pragma once
// One frame of a picture: its rectangle and tile id in the picture's tile sheet, its place in
// the untrimmed picture, and stand-alone bitmaps of it built on request for pixel work.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/BitmapData.h"
#include "kit/Matrix.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::system::layer {
class TileSheetData;
}

namespace nyx::system::layer::frames {

class NyxFrame {
public:
    // Scratch objects shared while frames build their bitmaps.
    static kit::Point POINT;
    static kit::Matrix MATRIX;

    // Weak: the registry owns its frames.
    std::weak_ptr<TileSheetData> _tileSheet;
    std::shared_ptr<kit::BitmapData> _hvReversedBitmapData;
    std::shared_ptr<kit::BitmapData> _vReversedBitmapData;
    std::shared_ptr<kit::BitmapData> _hReversedBitmapData;
    std::shared_ptr<kit::BitmapData> _bitmapData;
    // Where the tile's centre lies in the untrimmed picture.
    std::shared_ptr<util::NyxPoint> center;
    // Position of the stored content inside the untrimmed picture.
    std::shared_ptr<util::NyxPoint> offset;
    // Size of the untrimmed picture (x = width, y = height).
    std::shared_ptr<util::NyxPoint> sourceSize;
    double additionalAngle = 0;
    int32_t tileID = -1;
    bool trimmed = false;
    // The rectangle holds the picture turned by a quarter turn.
    bool rotated = false;
    std::shared_ptr<kit::Rectangle> frame;
    std::string name;

    explicit NyxFrame(const std::shared_ptr<TileSheetData>& tileSheet);
    virtual ~NyxFrame() = default;

    virtual void destroyBitmapDatas();
    virtual void destroy();
    // Null for a destroyed frame or one whose picture is gone.
    virtual std::shared_ptr<kit::BitmapData> getHVReversedBitmap();
    virtual std::shared_ptr<kit::BitmapData> getVReversedBitmap();
    virtual std::shared_ptr<kit::BitmapData> getHReversedBitmap();
    // The frame as a bitmap of the untrimmed size, upright; built once.
    virtual std::shared_ptr<kit::BitmapData> getBitmap();

private:
    std::shared_ptr<kit::BitmapData> _mirrored(double scaleX, double scaleY);
};

}  // namespace nyx::system::layer::frames
