#pragma once
// A positioned object that shows and collides a rectangular grid of tile values: loaded from
// CSV text or an integer array, optionally auto-tiled, drawn as tile records into each
// camera's batch, collided cell by cell, and queried with rays and path searches.
//
// The CSV text: rows end at "\n"; cells are separated by ","; a row of fewer than two cells is
// skipped; the first row read fixes the width (cells beyond it are ignored, missing ones read
// 0); a cell reads like C's strtol in base 10, or base 16 after a leading "0x".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/tile/NyxTile.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/GraphicSource.h"

namespace nyx {
class NyxSprite;
}
namespace nyx::util {
class NyxPoint;
class NyxRect;
}  // namespace nyx::util

namespace nyx::tile {

class NyxTilemapBuffer;

class NyxTilemap : public NyxObject {
public:
    static void registerClass();
    using IntArray = std::vector<int32_t>;
    using PointList = std::vector<std::shared_ptr<util::NyxPoint>>;

    // What loadMap takes: CSV text, an integer array (kept, not copied), or any other value,
    // which loadMap refuses with its error.
    class MapData {
    public:
        MapData(std::string csv) : _csv(std::move(csv)), _isText(true) {}
        MapData(const char* csv) : _csv(csv ? csv : ""), _isText(csv != nullptr), _kind(csv ? "" : "null") {}
        MapData(std::shared_ptr<IntArray> array) : _array(std::move(array)), _kind(_array ? "" : "null") {}
        // Copied into a new array the map then owns.
        MapData(const IntArray& array) : _array(std::make_shared<IntArray>(array)) {}
        // Text is CSV; every other kind of value is refused.
        MapData(const util::Dynamic& value);

        bool isText() const { return _isText; }
        const std::string& get_csv() const { return _csv; }
        const std::shared_ptr<IntArray>& get_array() const { return _array; }
        // How the refused value is named in the error.
        const std::string& get_kind() const { return _kind; }

    private:
        std::string _csv;
        bool _isText = false;
        std::shared_ptr<IntArray> _array;
        std::string _kind;
    };

    // Auto-tiling modes.
    static constexpr int32_t OFF = 0;
    static constexpr int32_t AUTO = 1;
    static constexpr int32_t ALT = 2;

    // Auto-tiling mode of the last load ("auto" is a C++ keyword).
    int32_t auto_ = OFF;
    int32_t widthInTiles = 0;
    int32_t heightInTiles = 0;
    int32_t totalTiles = 0;
    // Factor on each drawn tile's scale: a little over 1 so neighbouring tiles leave no seam.
    double tileScaleHack = 1.01;
    // Applied by the next load: value v becomes customTileRemap[v].
    std::shared_ptr<IntArray> customTileRemap;
    // Write through set_scaleX / set_scaleY.
    double scaleX = 1;
    double scaleY = 1;
    std::shared_ptr<IntArray> _randomIndices;
    std::shared_ptr<std::vector<IntArray>> _randomChoices;
    // Null: NyxRandom::float_.
    std::function<double()> _randomLambda;
    // One per camera index, made by the first draw on that camera.
    std::vector<std::shared_ptr<NyxTilemapBuffer>> _buffers;
    // The cell values, row by row from the top-left cell.
    std::shared_ptr<IntArray> _data;
    int32_t _tileWidth = 0;
    int32_t _tileHeight = 0;
    double _scaledTileWidth = 0;
    double _scaledTileHeight = 0;
    // One tile kind per value, indexed by value.
    std::vector<std::shared_ptr<NyxTile>> _tileObjects;
    // The value that shows the sheet's first frame.
    int32_t _startingIndex = 0;
    std::shared_ptr<util::NyxPoint> _helperPoint;
    // Per cell, the tile-sheet rectangle to draw, -1 for none.
    IntArray _rectIDs;

    // Make it with std::make_shared: the tile kinds refer back to the map.
    NyxTilemap();
    ~NyxTilemap() override = default;

    // Both store the absolute value and resize the map and its camera windows.
    virtual double set_scaleY(double Scale);
    virtual double set_scaleX(double Scale);
    virtual void autoTile(int32_t Index);
    virtual void updateTile(int32_t Index);
    // Appends the path from the cell back to the search's start.
    virtual void walkPath(const IntArray& Data, int32_t Start, PointList& Points);
    // Distances in steps from the start cell (-2 solid, -1 not reached); none when the end
    // cannot be reached.
    virtual std::optional<IntArray> computePathDistance(int32_t StartIndex, int32_t EndIndex,
                                                        bool WideDiagonal);
    // Both null removable points in place.
    virtual void raySimplifyPath(PointList& Points);
    virtual void simplifyPath(PointList& Points);
    virtual void drawTilemap(NyxTilemapBuffer& Buffer, const std::shared_ptr<NyxCamera>& Camera);
    // Drops every camera window; new ones are made at the next draw.
    virtual void updateBuffers();
    // A new sprite showing the cell's tile; the cell then takes NewTile unless it is negative.
    virtual std::shared_ptr<NyxSprite> tileToNyxSprite(int32_t X, int32_t Y, int32_t NewTile = 0);
    virtual void updateFrameData();
    // Where the line enters the first solid cell (relative to the map's origin), or null.
    virtual std::shared_ptr<util::NyxPoint> rayHit(const util::NyxPoint& Start, const util::NyxPoint& End,
                                                   double Resolution = 1.0);
    // True when the line is clear; else Result (when given) receives the entry point.
    virtual bool ray(const util::NyxPoint& Start, const util::NyxPoint& End,
                     const std::shared_ptr<util::NyxPoint>& Result = nullptr, double Resolution = 1.0);
    virtual std::shared_ptr<util::NyxRect> getBounds(std::shared_ptr<util::NyxRect> Bounds = nullptr);
    // Camera null: NyxG::camera.
    virtual void follow(const std::shared_ptr<NyxCamera>& Camera = nullptr, int32_t Border = 0,
                        bool UpdateWorld = true);
    virtual void setTileProperties(int32_t Tile, int32_t AllowCollisions = ANY,
                                   const NyxTile::Callback& Callback = nullptr,
                                   const util::NyxClass* CallbackFilter = nullptr, int32_t Range = 1);
    virtual bool setTileByIndex(int32_t Index, int32_t Tile, bool UpdateGraphics = true);
    // Negative positions are refused with false.
    virtual bool setTile(int32_t X, int32_t Y, int32_t Tile, bool UpdateGraphics = true);
    virtual std::optional<PointList> getTileCoords(int32_t Index, bool Midpoint = true);
    virtual std::optional<IntArray> getTileInstances(int32_t Index);
    // The collision directions of the value's tile kind; NONE for a value without one.
    virtual int32_t getTileCollisions(int32_t Index);
    // 0 outside the data.
    virtual int32_t getTileByIndex(int32_t Index);
    virtual int32_t getTile(int32_t X, int32_t Y);
    // Visits the cells under the object's box; the callback is called as (tile, object), or
    // (object, tile) when FlipCallbackParams is set. Position null: the map's own.
    virtual bool overlapsWithCallback(const std::shared_ptr<NyxObject>& Object,
                                      const ProcessCallback& Callback = nullptr,
                                      bool FlipCallbackParams = false,
                                      const std::shared_ptr<util::NyxPoint>& Position = nullptr);
    // Points from Start to End over non-colliding cells, or none.
    virtual std::optional<PointList> findPath(const util::NyxPoint& Start, const util::NyxPoint& End,
                                              bool Simplify = true, bool RaySimplify = false,
                                              bool WideDiagonal = true);
    virtual void setDirty(bool Dirty = true);
    // The data itself; with Simple a new array of 1 (collides) and 0 per cell.
    virtual std::shared_ptr<IntArray> getData(bool Simple = false);
    // Stored for the next loadMap. Random indices without choices raise an error.
    virtual void setCustomTileMappings(const std::shared_ptr<IntArray>& Mappings,
                                       const std::shared_ptr<IntArray>& RandomIndices = nullptr,
                                       const std::shared_ptr<std::vector<IntArray>>& RandomChoices = nullptr,
                                       const std::function<double()>& RandomLambda = nullptr);
    // Data that is neither text nor an integer array raises an error.
    virtual std::shared_ptr<NyxTilemap> loadMap(const MapData& Data,
                                                const util::loaders::GraphicSource& TileGraphic,
                                                int32_t TileWidth = 0, int32_t TileHeight = 0,
                                                int32_t AutoTile = OFF, int32_t StartingIndex = 0,
                                                int32_t DrawIndex = 1, int32_t CollideIndex = 1);

    void draw() override;
    void destroy() override;
    bool set_forceComplexRender(bool value) override;
    // Whether the cell under the point collides; false off the map.
    bool overlapsPoint(const std::shared_ptr<util::NyxPoint>& point, bool inScreenSpace = false,
                       const std::shared_ptr<NyxCamera>& camera = nullptr) override;
    bool overlapsAt(double X, double Y, const std::shared_ptr<NyxBasic>& ObjectOrGroup,
                    bool InScreenSpace = false, const std::shared_ptr<NyxCamera>& Camera = nullptr) override;
    bool overlaps(const std::shared_ptr<NyxBasic>& ObjectOrGroup, bool InScreenSpace = false,
                  const std::shared_ptr<NyxCamera>& Camera = nullptr) override;

private:
    // The CSV rules above into a new _data, widthInTiles and heightInTiles.
    void parseCsv(const std::string& text);
    // The solid test of rays and paths: collision directions other than 0.
    bool isSolidValue(int32_t value);
    // The walk shared by ray and rayHit: true when a solid cell stops the line, with the
    // entry point in hit (hitFound false when neither edge could be placed).
    bool rayWalk(const util::NyxPoint& Start, const util::NyxPoint& End, double Resolution, bool& hitFound,
                 double& hitX, double& hitY);
    // A group's members (or a single object) against the map, at Position when given.
    bool overlapsTarget(const std::shared_ptr<NyxBasic>& ObjectOrGroup, bool InScreenSpace,
                        const std::shared_ptr<NyxCamera>& Camera, const std::shared_ptr<util::NyxPoint>& Position,
                        double X, double Y);
};

}  // namespace nyx::tile
