#pragma once
// A clean engine with a 720 x 405 game at zoom 1, no spare batches and the draw-call
// counter at 0; pictures of one colour cut into one tile; records written as sprites do.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/system/layer/DrawStackItem.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/TileSheetExt.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyxtest {

// Helpers of the camera tests.
namespace drawing {

// A size x size picture of one colour whose tile 0 is the whole picture, centred.
inline std::shared_ptr<nyx::util::loaders::CachedGraphics> picture(uint32_t argb = 0xFFFF0000u, int size = 4) {
    auto bitmap = std::make_shared<kit::BitmapData>(size, size, true, argb);
    auto graphics = std::make_shared<nyx::util::loaders::CachedGraphics>("picture", bitmap);
    graphics->get_tilesheet()->addTileRect(std::make_shared<kit::Rectangle>(0, 0, size, size),
                                           std::make_shared<kit::Point>(size * 0.5, size * 0.5));
    return graphics;
}

// The view-wide fills on a camera's canvas, in order, as colour (0xRRGGBB) and opacity: vector
// fills, and opaque fills drawn as one untransformed tile of a one-pixel picture stretched over
// the whole view (width x height).
inline std::vector<std::pair<uint32_t, double>> viewFills(const nyx::NyxCamera& camera) {
    std::vector<std::pair<uint32_t, double>> out;
    using Op = kit::Graphics::Command::Op;
    for (const auto& c : camera.canvas->get_graphics().commands()) {
        if (c.op == Op::BEGIN_FILL) out.emplace_back(c.color, c.alpha);
        const bool onePixel = c.op == Op::TILES && c.bitmap && c.bitmap->get_width() == 1 &&
                              c.bitmap->get_height() == 1 && c.data.size() == 7;
        if (onePixel && c.data[0] == 0 && c.data[1] == 0 && c.data[3] == camera.width && c.data[4] == 0 &&
            c.data[5] == 0 && c.data[6] == camera.height) {
            const auto argb = static_cast<uint32_t>(c.bitmap->getPixel32(0, 0));
            out.emplace_back(argb & 0xFFFFFFu, (argb >> 24) / 255.0);
        }
    }
    return out;
}

// Appends one record the way every writer does.
inline void record(nyx::system::layer::DrawStackItem& item, std::initializer_list<double> values) {
    const auto needed = static_cast<std::size_t>(item.position) + values.size();
    if (item.drawData.size() < needed) item.drawData.resize(needed);
    for (double v : values) item.drawData[static_cast<std::size_t>(item.position++)] = v;
}

// An unscaled, untinted, opaque record of tile 0 at (x, y).
inline void plain(nyx::NyxCamera& camera, const std::shared_ptr<nyx::util::loaders::CachedGraphics>& g,
                  double x = 0, double y = 0, int32_t blend = 0, bool smooth = false) {
    record(*camera.getDrawStackItem(g, false, blend, smooth), {x, y, 0, 1, 0, 0, 1, 1});
}
inline void tinted(nyx::NyxCamera& camera, const std::shared_ptr<nyx::util::loaders::CachedGraphics>& g,
                   double x = 0, double y = 0, int32_t blend = 0) {
    record(*camera.getDrawStackItem(g, true, blend, false), {x, y, 0, 1, 0, 0, 1, 0.5, 0.25, 1, 1});
}

// The tile drawings the kit received on the camera's canvas, in order.
inline std::vector<const kit::Graphics::Command*> tileCalls(const nyx::NyxCamera& camera) {
    std::vector<const kit::Graphics::Command*> calls;
    for (const auto& c : camera.canvas->get_graphics().commands())
        if (c.op == kit::Graphics::Command::Op::TILES) calls.push_back(&c);
    return calls;
}

// The batches of the camera's draw stack, head first.
inline std::vector<nyx::system::layer::DrawStackItem*> stack(const nyx::NyxCamera& camera) {
    std::vector<nyx::system::layer::DrawStackItem*> items;
    for (auto* item = camera._headOfDrawStack.get(); item; item = item->next.get()) items.push_back(item);
    return items;
}

}  // namespace drawing

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _savedZoom = nyx::NyxCamera::defaultZoom;
        nyx::NyxG::staticInit();
        nyx::NyxG::width = 720;
        nyx::NyxG::height = 405;
        nyx::NyxG::elapsed = 0.016;
        nyx::NyxCamera::defaultZoom = 1;
        nyx::NyxCamera::_storageHead = nullptr;
        nyx::system::layer::TileSheetExt::_DRAWCALLS = 0;
    }
    void TearDown() override {
        nyx::NyxG::staticInit();
        nyx::NyxCamera::_storageHead = nullptr;
        nyx::NyxCamera::defaultZoom = _savedZoom;
        nyx::system::layer::TileSheetExt::_DRAWCALLS = 0;
    }

private:
    double _savedZoom = 0;
};

}  // namespace nyxtest
