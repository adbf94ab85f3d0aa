/*
 * Builds and caches the frames of one picture. Each frame registers its rectangle and anchor on
 * the kit tile sheet and gets back a tile id. Frames and frame sets are stored under string keys,
 * from atlas names or from geometry, so a repeated request returns the stored object, and
 * frameNames keeps the frames' insertion order. onContext swaps in a rebuilt tile sheet after the
 * pixels are reloaded. destroy tears everything down and sets a flag, after which every call
 * returns nothing.
 */
#include "nyx/system/layer/TileSheetData.h"

#include "kit/Num.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/loaders/TextureAtlasFrame.h"
#include "nyx/util/loaders/TexturePackerData.h"

namespace nyx::system::layer {

using frames::NyxFrame;
using frames::NyxSpriteFrames;

TileSheetData::TileSheetData(std::shared_ptr<kit::BitmapData> Bitmap)
    : bitmap(std::move(Bitmap)), tileSheet(std::make_shared<TileSheetExt>(bitmap)) {}

void TileSheetData::destroyFrameBitmapDatas() {
    // Walks in insertion order through frameNames; keys without a live frame are skipped.
    for (const std::string& key : frameNames) {
        auto it = nyxFrames.find(key);
        if (it != nyxFrames.end() && it->second) it->second->destroyBitmapDatas();
    }
}

std::shared_ptr<NyxFrame> TileSheetData::addTexturePackerFrame(
    const std::shared_ptr<util::loaders::TextureAtlasFrame>& frameData, int32_t, int32_t) {
    if (_destroyed || !frameData) return nullptr;
    const std::string& key = frameData->name;
    // A name seen before returns the stored frame, and the new frame data is then ignored.
    if (auto it = nyxFrames.find(key); it != nyxFrames.end()) return it->second;

    // shared_from_this needs the registry to be owned by a shared_ptr already.
    auto frame = std::make_shared<NyxFrame>(shared_from_this());
    frame->trimmed = frameData->trimmed;
    frame->rotated = frameData->rotated;
    frame->name = key;
    if (frameData->sourceSize) frame->sourceSize->copyFrom(*frameData->sourceSize);
    if (frameData->offset) frame->offset->copyFrom(*frameData->offset);
    // The frame gets its own rectangle object; when the data has none, it is empty.
    frame->frame = std::make_shared<kit::Rectangle>(frameData->frame ? frameData->frame->clone()
                                                                     : kit::Rectangle());
    const double w = frame->frame->width, h = frame->frame->height;
    const double ox = frame->offset->x, oy = frame->offset->y;
    // Rotated frames swap width and height in the centre and add -90 degrees. Example: 40 by 20
    // with offset (2, 3) gives a rotated centre of (12, 23), otherwise (22, 13).
    if (frame->rotated) {
        frame->center->set(h * 0.5 + ox, w * 0.5 + oy);
        frame->additionalAngle = -90;
    } else {
        frame->center->set(w * 0.5 + ox, h * 0.5 + oy);
    }
    // The tile is anchored at the rectangle's middle; the offset affects only center.
    frame->tileID = tileSheet->addTileRectID(frame->frame, std::make_shared<kit::Point>(w * 0.5, h * 0.5));
    nyxFrames[key] = frame;
    frameNames.push_back(key);
    return frame;
}

std::shared_ptr<NyxSpriteFrames> TileSheetData::getTexturePackerFrames(
    const std::shared_ptr<util::loaders::TexturePackerData>& data, int32_t startX, int32_t startY) {
    if (_destroyed || !data) return nullptr;
    // Sets are cached by asset name, so parseData runs only on the first request.
    if (auto it = nyxSpriteFrames.find(data->assetName); it != nyxSpriteFrames.end()) return it->second;
    data->parseData();
    auto set = std::make_shared<NyxSpriteFrames>(data->assetName);
    for (const auto& entry : data->frames) {
        // Null results are skipped; frames already known by name are reused, not registered again.
        if (auto frame = addTexturePackerFrame(entry, startX, startY)) set->addFrame(frame);
    }
    nyxSpriteFrames[data->assetName] = set;
    return set;
}

void TileSheetData::onContext(const std::shared_ptr<kit::BitmapData>& Bitmap) {
    if (_destroyed) return;
    bitmap = Bitmap;
    // The new sheet takes the old one's tile records before replacing it, so the tile ids held by
    // frames stay valid.
    auto sheet = std::make_shared<TileSheetExt>(bitmap);
    sheet->rebuildFromOld(tileSheet);
    tileSheet = sheet;
}

void TileSheetData::destroy() {
    // A second call does nothing.
    if (_destroyed) return;
    _destroyed = true;
    bitmap = nullptr;
    if (tileSheet) tileSheet->destroy();
    tileSheet = nullptr;
    // Frame sets are destroyed before the frames they hold.
    for (auto& [key, set] : nyxSpriteFrames)
        if (set) set->destroy();
    nyxSpriteFrames.clear();
    for (auto& [key, frame] : nyxFrames)
        if (frame) frame->destroy();
    nyxFrames.clear();
    frameNames.clear();
}

int32_t TileSheetData::addTileRect(const std::shared_ptr<kit::Rectangle>& rect,
                                   const std::shared_ptr<kit::Point>& point) {
    // Returns -1 after destroy; otherwise the kit sheet's new tile id.
    if (_destroyed) return -1;
    return tileSheet->addTileRectID(rect, point);
}

bool TileSheetData::containsFrame(const std::string& key) const { return nyxFrames.count(key) != 0; }

std::shared_ptr<NyxFrame> TileSheetData::addSpriteSheetFrame(const std::shared_ptr<kit::Rectangle>& rect,
                                                             const std::shared_ptr<kit::Point>& point) {
    if (_destroyed || !rect || !point) return nullptr;
    // The key joins rectangle and anchor, so the same rectangle with another anchor makes a
    // separate frame and tile.
    const std::string key = getSpriteSheetFrameKey(*rect, *point);
    if (auto it = nyxFrames.find(key); it != nyxFrames.end()) return it->second;

    auto frame = std::make_shared<NyxFrame>(shared_from_this());
    frame->tileID = tileSheet->addTileRectID(rect, point);
    frame->name = key;
    // The caller's rectangle object itself is kept, not copied.
    frame->frame = rect;
    frame->rotated = false;
    frame->trimmed = false;
    // A sheet frame is untrimmed: its source size is its own size and its offset is zero.
    frame->sourceSize->set(rect->width, rect->height);
    frame->offset->set(0, 0);
    // The middle of the rectangle, whatever point anchors the tile.
    frame->center->set(rect->width * 0.5, rect->height * 0.5);
    nyxFrames[key] = frame;
    frameNames.push_back(key);
    return frame;
}

bool TileSheetData::containsSpriteSheetFrames(int32_t frameWidth, int32_t frameHeight, int32_t startX,
                                              int32_t startY, int32_t endX, int32_t endY,
                                              int32_t spacingX, int32_t spacingY, double pointX,
                                              double pointY) const {
    return nyxSpriteFrames.count(getKeyForSpriteSheetFrames(frameWidth, frameHeight, startX, startY, endX,
                                                            endY, spacingX, spacingY, pointX, pointY)) != 0;
}

std::string TileSheetData::getKeyForSpriteSheetFrames(int32_t frameWidth, int32_t frameHeight,
                                                      int32_t startX, int32_t startY, int32_t endX,
                                                      int32_t endY, int32_t spacingX, int32_t spacingY,
                                                      double pointX, double pointY) const {
    return std::to_string(frameWidth) + "_" + std::to_string(frameHeight) + "_" + std::to_string(startX) +
           "_" + std::to_string(startY) + "_" + std::to_string(endX) + "_" + std::to_string(endY) + "_" +
           std::to_string(spacingX) + "_" + std::to_string(spacingY) + "_" + kit::formatFloat(pointX) +
           "_" + kit::formatFloat(pointY);
}

std::string TileSheetData::getSpriteSheetFrameKey(const kit::Rectangle& rect, const kit::Point& point) const {
    return kit::formatFloat(rect.x) + "_" + kit::formatFloat(rect.y) + "_" + kit::formatFloat(rect.width) +
           "_" + kit::formatFloat(rect.height) + "_" + kit::formatFloat(point.x) + "_" +
           kit::formatFloat(point.y);
}

std::shared_ptr<NyxSpriteFrames> TileSheetData::getSpriteSheetFrames(const Region& region,
                                                                     const std::shared_ptr<kit::Point>& point) {
    if (_destroyed) return nullptr;
    // A tile size of 0 makes one frame the size of the whole area.
    const int32_t frameWidth = region.tileWidth != 0 ? region.tileWidth : region.width;
    const int32_t frameHeight = region.tileHeight != 0 ? region.tileHeight : region.height;
    const int32_t endX = kit::wrapAdd(region.startX, region.width);
    const int32_t endY = kit::wrapAdd(region.startY, region.height);
    // The anchor is resolved before keying, so a null point and an explicit middle point give the
    // same key and the same set.
    const double pointX = point ? point->x : frameWidth * 0.5;
    const double pointY = point ? point->y : frameHeight * 0.5;

    const std::string key = getKeyForSpriteSheetFrames(frameWidth, frameHeight, region.startX, region.startY,
                                                       endX, endY, region.spacingX, region.spacingY, pointX,
                                                       pointY);
    if (auto it = nyxSpriteFrames.find(key); it != nyxSpriteFrames.end()) return it->second;

    const int32_t rows = region.get_numRows();
    // Example: start (0, 0), area 64 by 32, tiles 16 by 16 and no spacing give 4 columns and 2
    // rows, eight frames at x 0, 16, 32, 48 and y 0, 16.
    const int32_t cols = region.get_numCols();
    // One point object serves every frame of the set.
    const std::shared_ptr<kit::Point> anchor = point ? point : std::make_shared<kit::Point>(pointX, pointY);

    auto set = std::make_shared<NyxSpriteFrames>(key);
    const double stepX = static_cast<double>(frameWidth) + region.spacingX;
    // Each step is the frame size plus the spacing.
    const double stepY = static_cast<double>(frameHeight) + region.spacingY;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < cols; ++col) {
            auto rect = std::make_shared<kit::Rectangle>(region.startX + col * stepX, region.startY + row * stepY,
                                                         frameWidth, frameHeight);
            // A rectangle and anchor already registered by another set return that set's frame, so
            // sets can share frames.
            if (auto frame = addSpriteSheetFrame(rect, anchor)) set->addFrame(frame);
        }
    }
    nyxSpriteFrames[key] = set;
    return set;
}

std::shared_ptr<NyxFrame> TileSheetData::getFrame(const std::string& key) const {
    auto it = nyxFrames.find(key);
    // Returns null for an unknown key.
    return it == nyxFrames.end() ? nullptr : it->second;
}

}  // namespace nyx::system::layer
