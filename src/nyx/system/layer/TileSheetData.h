#pragma once
// Per cached picture: its kit tile sheet and every frame and frame set cut from it, keyed by
// geometry text (or atlas names), so all sprites showing the picture share them.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/system/layer/Region.h"
#include "nyx/system/layer/TileSheetExt.h"

namespace nyx::util::loaders {
class TexturePackerData;
class TextureAtlasFrame;
}  // namespace nyx::util::loaders

namespace nyx::system::layer {

namespace frames {
class NyxFrame;
class NyxSpriteFrames;
}  // namespace frames

class TileSheetData : public interfaces::INyxDestroyable,
                      public std::enable_shared_from_this<TileSheetData> {
public:
    std::shared_ptr<kit::BitmapData> bitmap;
    std::vector<std::string> frameNames;
    std::unordered_map<std::string, std::shared_ptr<frames::NyxFrame>> nyxFrames;
    std::unordered_map<std::string, std::shared_ptr<frames::NyxSpriteFrames>> nyxSpriteFrames;
    std::shared_ptr<TileSheetExt> tileSheet;

    // Make it with std::make_shared: frames keep a weak reference back to it.
    explicit TileSheetData(std::shared_ptr<kit::BitmapData> bitmap);
    ~TileSheetData() override = default;

    // Every lookup and addition of a destroyed registry answers with nothing (null, -1, false).
    virtual void destroyFrameBitmapDatas();
    // The offsets are accepted and have no effect on the frames.
    virtual std::shared_ptr<frames::NyxFrame> addTexturePackerFrame(
        const std::shared_ptr<util::loaders::TextureAtlasFrame>& frameData, int32_t startX = 0,
        int32_t startY = 0);
    virtual std::shared_ptr<frames::NyxSpriteFrames> getTexturePackerFrames(
        const std::shared_ptr<util::loaders::TexturePackerData>& data, int32_t startX = 0,
        int32_t startY = 0);
    // The pixels were reloaded into a new bitmap: rebuild the kit sheet with the same ids.
    virtual void onContext(const std::shared_ptr<kit::BitmapData>& bitmap);
    void destroy() override;
    virtual int32_t addTileRect(const std::shared_ptr<kit::Rectangle>& rect,
                                const std::shared_ptr<kit::Point>& point = nullptr);
    virtual bool containsFrame(const std::string& key) const;
    virtual std::shared_ptr<frames::NyxFrame> addSpriteSheetFrame(
        const std::shared_ptr<kit::Rectangle>& rect, const std::shared_ptr<kit::Point>& point);
    virtual bool containsSpriteSheetFrames(int32_t frameWidth, int32_t frameHeight, int32_t startX,
                                           int32_t startY, int32_t endX, int32_t endY,
                                           int32_t spacingX, int32_t spacingY, double pointX,
                                           double pointY) const;
    virtual std::string getKeyForSpriteSheetFrames(int32_t frameWidth, int32_t frameHeight,
                                                   int32_t startX, int32_t startY, int32_t endX,
                                                   int32_t endY, int32_t spacingX, int32_t spacingY,
                                                   double pointX, double pointY) const;
    virtual std::string getSpriteSheetFrameKey(const kit::Rectangle& rect, const kit::Point& point) const;
    // The frames of a regular grid, row-major; the same geometry gives the same set.
    // Without a point each frame is anchored at its middle.
    virtual std::shared_ptr<frames::NyxSpriteFrames> getSpriteSheetFrames(
        const Region& region, const std::shared_ptr<kit::Point>& point = nullptr);
    virtual std::shared_ptr<frames::NyxFrame> getFrame(const std::string& key) const;

    bool get_destroyed() const { return _destroyed; }

private:
    bool _destroyed = false;
};

}  // namespace nyx::system::layer
