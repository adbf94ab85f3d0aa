#pragma once
// The window of a tilemap that one camera can show: how many columns and rows of cells a
// draw visits (one more than fit the camera in each direction, at most the map's size).
#include <cstdint>
#include <memory>

namespace nyx {
class NyxCamera;
}

namespace nyx::tile {

class NyxTilemapBuffer {
public:
    // World offset of the window's first cell from the map's origin, set by each draw.
    double x = 0;
    double y = 0;
    // Window size in pixels.
    double width = 0;
    double height = 0;
    bool dirty = false;
    int32_t rows = 0;
    int32_t columns = 0;
    bool forceComplexRender = false;

    // Camera null: NyxG::camera.
    NyxTilemapBuffer(double TileWidth, double TileHeight, int32_t WidthInTiles, int32_t HeightInTiles,
                     const std::shared_ptr<NyxCamera>& Camera = nullptr, double ScaleX = 1.0,
                     double ScaleY = 1.0);
    virtual ~NyxTilemapBuffer() = default;

    // The camera's zoom plays no part.
    virtual void updateRows(double TileHeight, int32_t HeightInTiles, double ScaleY = 1.0,
                            const std::shared_ptr<NyxCamera>& Camera = nullptr);
    virtual void updateColumns(double TileWidth, int32_t WidthInTiles, double ScaleX = 1.0,
                               const std::shared_ptr<NyxCamera>& Camera = nullptr);
    virtual void destroy() {}
};

}  // namespace nyx::tile
