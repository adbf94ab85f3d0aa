/*
 * Loads tile maps from CSV text or integer arrays, turns cell values into sheet frames to draw,
 * and tests objects and groups against cells. loadMap is the entry point: it fills the data and
 * applies auto-tiling, the custom remap and random choices in that order. It then builds one
 * shared NyxTile per value and the cached frame id of every cell. Collision moves that shared kind
 * onto each cell it tests. Drawing keeps one buffer per camera index and appends one record per
 * visible cell to the camera's draw stack item.
 */
#include "nyx/tile/NyxTilemap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "kit/Num.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxSprite.h"
#include "nyx/group/NyxTypedGroup.h"
#include "nyx/system/NyxCollisionType.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/layer/DrawStackItem.h"
#include "nyx/system/layer/Region.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/tile/GraphicAuto.h"
#include "nyx/tile/GraphicAutoAlt.h"
#include "nyx/tile/NyxTilemapBuffer.h"
#include "nyx/util/NyxParse.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/NyxRect.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/loaders/TextureRegion.h"

namespace nyx::tile {

using system::NyxCollisionType;
using util::NyxPoint;

void NyxTilemap::registerClass() {
    util::NyxReflect::define<NyxTilemap, NyxObject>("nyx.tile.NyxTilemap")
        .factory<>()
        .field("widthInTiles", &NyxTilemap::widthInTiles)
        .field("heightInTiles", &NyxTilemap::heightInTiles)
        .field("totalTiles", &NyxTilemap::totalTiles)
        .property("scaleX", &NyxTilemap::scaleX, &NyxTilemap::set_scaleX)
        .property("scaleY", &NyxTilemap::scaleY, &NyxTilemap::set_scaleY)
        .done();
}

namespace {

// A "0x" or "0X" prefix selects base 16 for the rest of the cell; anything else is read in base
// 10.
int32_t parseCell(const std::string& cell) {
    if (cell.size() >= 2 && cell[0] == '0' && (cell[1] == 'x' || cell[1] == 'X'))
        return util::ParsedInteger::read(cell.substr(2), 16).clamped();
    return util::ParsedInteger::read(cell, 10).clamped();
}

// Names the type of data that is not CSV text, for the error that loadMap throws on an unusable
// format.
std::string describe(const util::Dynamic& value) {
    using T = util::Dynamic::Type;
    switch (value.type()) {
        case T::Null: return "null";
        case T::Bool: return "Bool";
        case T::Int: return "Int";
        case T::Float: return "Float";
        case T::String: return "String";
        case T::Function: return "Function";
        case T::Class: return "Class<" + value.asClass()->get_name() + ">";
        case T::Object: {
            const std::string name = util::NyxReflect::getClassName(value.asObject().get());
            return name.empty() ? "Object" : name;
        }
    }
    return "unknown";
}

// A sprite group stands for the group in its member named "group".
std::shared_ptr<NyxBasic> resolveSpriteGroup(const std::shared_ptr<NyxBasic>& target) {
    if (target && target->collisionType == NyxCollisionType::SPRITEGROUP) {
        return util::NyxReflect::getProperty(target, "group").as<NyxBasic>();
    }
    return target;
}

// Cell tests need position and size, so a target that is not a NyxObject throws instead of being
// skipped.
std::shared_ptr<NyxObject> asObject(const std::shared_ptr<NyxBasic>& target) {
    auto object = std::dynamic_pointer_cast<NyxObject>(target);
    if (!object) throw util::NyxError("Invalid Cast");
    return object;
}

}  // namespace

// Only a string is kept, as CSV text; for any other value just its type name is recorded.
NyxTilemap::MapData::MapData(const util::Dynamic& value) {
    if (value.type() == util::Dynamic::Type::String) {
        _csv = value.asString();
        _isText = true;
    } else {
        _kind = describe(value);
    }
}

NyxTilemap::NyxTilemap() : NyxObject(0, 0, 0, 0) {
    collisionType = NyxCollisionType::TILEMAP;
    immovable = true;
    moves = false;
    _helperPoint = std::make_shared<NyxPoint>();
}

// --- data ---

// The most cells a CSV map may have (a 2048 x 2048 map): beyond, loading fails clearly
// instead of asking for gigabytes.
constexpr int64_t MAX_CSV_CELLS = int64_t{1} << 22;

// Rows are split on newlines and cells on commas, and a row with fewer than two cells is skipped.
// The first kept row fixes the column count. Longer rows lose their extra cells, and shorter rows
// are padded with 0. The result is built locally, so a throw leaves the earlier data untouched.
void NyxTilemap::parseCsv(const std::string& text) {
    auto data = std::make_shared<IntArray>();
    int32_t columns = -1;
    int32_t rows = 0;
    for (const std::string& row : util::splitText(text, '\n')) {
        const auto cells = util::splitText(row, ',');
        if (cells.size() < 2) continue;
        if (columns < 0) {
            // Capping at MAX_CSV_CELLS + 1 keeps the int32 cast in range while still making the
            // size check below throw.
            columns = static_cast<int32_t>(std::min<size_t>(cells.size(), MAX_CSV_CELLS + 1));
        }
        // Every row is padded to the first one's width: bound the cells a short text can ask for.
        if (static_cast<int64_t>(rows + 1) * columns > MAX_CSV_CELLS) {
            // The check runs before the row is pushed. With 2048 columns, row 2048 still fits, but
            // row 2049 would need 2049 * 2048 cells and throws.
            throw util::NyxError("Tilemap CSV is too large: more than " + std::to_string(MAX_CSV_CELLS) +
                                 " cells (" + std::to_string(columns) + " columns)");
        }
        for (int32_t c = 0; c < columns; c++) {
            data->push_back(static_cast<size_t>(c) < cells.size() ? parseCell(cells[static_cast<size_t>(c)]) : 0);
        }
        rows++;
    }
    _data = std::move(data);
    // Text with no usable row leaves columns at -1, which becomes a width of 0.
    widthInTiles = std::max(columns, 0);
    heightInTiles = rows;
}

std::shared_ptr<NyxTilemap> NyxTilemap::loadMap(const MapData& Data,
                                                const util::loaders::GraphicSource& TileGraphic,
                                                int32_t TileWidth, int32_t TileHeight, int32_t AutoTile,
                                                int32_t StartingIndex, int32_t DrawIndex, int32_t CollideIndex) {
    // auto_, _startingIndex and the custom mappings must be set before the data is processed,
    // because every pass below reads them.
    auto_ = AutoTile;
    _startingIndex = StartingIndex <= 0 ? 0 : StartingIndex;

    if (Data.isText()) {
        parseCsv(Data.get_csv());
    } else if (Data.get_array()) {
        _data = Data.get_array();
    } else {
        throw util::NyxError("Unexpected MapData format '" + Data.get_kind() +
                             "' passed into loadMap. Map data must be CSV string or Array<Int>.");
    }
    IntArray& data = *_data;
    // totalTiles is the length of the data, which for array input need not equal widthInTiles *
    // heightInTiles.
    totalTiles = static_cast<int32_t>(data.size());

    // Auto-tiling forces value 1 as the first drawn and colliding kind. Cells are rewritten in
    // place in index order: zero cells stay 0, and any other cell becomes its neighbour sum plus
    // one (1..16). A later cell therefore sees an earlier negative neighbour as filled.
    if (auto_ > OFF) {
        _startingIndex = 1;
        DrawIndex = 1;
        CollideIndex = 1;
        for (int32_t i = 0; i < totalTiles; i++) autoTile(i);
    }

    // The remap runs after auto-tiling. Negative values become 0, values inside the table are
    // replaced, and values past its end stay as they are.
    if (customTileRemap) {
        const auto& remap = *customTileRemap;
        for (auto& v : data) {
            if (v < 0) v = 0;
            else if (static_cast<size_t>(v) < remap.size()) v = remap[static_cast<size_t>(v)];
        }
    }

    // A cell equal to indices[k] gets an entry of choice list k, picked by scaling one random
    // number by the list's length. For example, choices {5,6,7} and r = 0.4 give 1.2, so the cell
    // becomes 6. A missing list or a pick past the end gives 0. With duplicate indices the last
    // match wins, and each match draws a number.
    if (_randomIndices) {
        const auto& indices = *_randomIndices;
        for (auto& v : data) {
            const int32_t old = v;
            for (size_t k = 0; k < indices.size(); k++) {
                if (old != indices[k]) continue;
                const double r = _randomLambda ? _randomLambda() : util::NyxRandom::float_();
                const IntArray* choices =
                    _randomChoices && k < _randomChoices->size() ? &(*_randomChoices)[k] : nullptr;
                const int32_t pick = choices ? kit::toInt(static_cast<double>(choices->size()) * r) : -1;
                v = choices && pick >= 0 && static_cast<size_t>(pick) < choices->size()
                        ? (*choices)[static_cast<size_t>(pick)]
                        : 0;
            }
        }
    }

    set_cachedGraphics(NyxG::bitmap ? NyxG::bitmap->add(TileGraphic) : nullptr);
    const auto picture = cachedGraphics ? cachedGraphics->bitmap : nullptr;
    const int32_t pictureWidth = picture ? picture->get_width() : 0;
    const int32_t pictureHeight = picture ? picture->get_height() : 0;

    // A missing tile width defaults to the picture's height, so a strip is cut into square tiles.
    // For example, a 128 x 8 strip gives 8 x 8 tiles.
    _tileWidth = TileWidth <= 0 ? pictureHeight : TileWidth;
    _tileHeight = TileHeight <= 0 ? _tileWidth : TileHeight;

    const auto& textureRegion = TileGraphic.get_textureRegion();
    if (TileGraphic.get_kind() != util::loaders::GraphicSource::Kind::TEXTURE_REGION || !textureRegion ||
        !textureRegion->region) {
        // Only the largest whole-tile part of the picture is used. A 130 x 20 picture with 8 x 8
        // tiles yields a 128 x 16 region.
        const int32_t w = _tileWidth > 0 ? (pictureWidth / _tileWidth) * _tileWidth : 0;
        const int32_t h = _tileHeight > 0 ? (pictureHeight / _tileHeight) * _tileHeight : 0;
        region = std::make_shared<system::layer::Region>(0, 0, _tileWidth, _tileHeight, 0, 0, w, h);
    } else {
        // For a texture region, tile sizes already set on the region override the requested ones,
        // and unset ones take the requested sizes.
        region = textureRegion->region->clone();
        if (region->tileWidth <= 0) region->tileWidth = _tileWidth;
        else _tileWidth = region->tileWidth;
        if (region->tileHeight <= 0) region->tileHeight = _tileHeight;
        else _tileHeight = region->tileHeight;
    }

    // Kinds of an earlier load are dropped; destroying them breaks any callback cycles.
    for (auto& kind : _tileObjects)
        if (kind) kind->destroy();
    _tileObjects.clear();
    const auto self = std::static_pointer_cast<NyxTilemap>(shared_from_this());
    // There is one kind per frame of the region, plus _startingIndex kinds below it. Value v later
    // draws frame v - _startingIndex.
    const int32_t numKinds = std::max(region->get_numTiles(), 0) + _startingIndex;
    _tileObjects.reserve(static_cast<size_t>(numKinds));
    for (int32_t v = 0; v < numKinds; v++) {
        // Each kind shares this map, is visible only from DrawIndex up, and collides with the
        // map's own allowCollisions only from CollideIndex up. Below that, its collisions are
        // NONE.
        _tileObjects.push_back(std::make_shared<NyxTile>(self, v, _tileWidth, _tileHeight, v >= DrawIndex,
                                                         v >= CollideIndex ? allowCollisions : NONE));
    }

    // The map's size follows the scaled tiles. Width is tied to the column count, not to the data
    // length.
    _scaledTileWidth = _tileWidth * scaleX;
    _scaledTileHeight = _tileHeight * scaleY;
    width = _scaledTileWidth * widthInTiles;
    height = heightInTiles * _scaledTileHeight;

    updateFrameData();
    return self;
}

// These mappings take effect only at the next loadMap. The members are assigned before the check,
// so they remain set even when it throws.
void NyxTilemap::setCustomTileMappings(const std::shared_ptr<IntArray>& Mappings,
                                       const std::shared_ptr<IntArray>& RandomIndices,
                                       const std::shared_ptr<std::vector<IntArray>>& RandomChoices,
                                       const std::function<double()>& RandomLambda) {
    customTileRemap = Mappings;
    _randomIndices = RandomIndices;
    _randomChoices = RandomChoices;
    _randomLambda = RandomLambda;
    if (_randomIndices && (!_randomChoices || _randomChoices->empty())) {
        throw util::NyxError(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
            "documentation of 'setCustomTileMappings' function.");
    }
}

// Sets bit 1 for the cell above, 2 for the right, 4 for below and 8 for the left when that
// neighbour is positive, and a map edge counts as filled. Example: a top-left cell with a filled
// right neighbour and an empty cell below sums 1 + 2 + 8 = 11 and stores 12. That value then draws
// frame 11 once _startingIndex is 1.
void NyxTilemap::autoTile(int32_t Index) {
    if (!_data || Index < 0 || Index >= static_cast<int32_t>(_data->size())) return;
    IntArray& data = *_data;
    // Arrays whose length is no whole number of rows read 0 past their end.
    const auto at = [&](int32_t i) { return i >= 0 && static_cast<size_t>(i) < data.size() ? data[static_cast<size_t>(i)] : 0; };
    if (at(Index) == 0) return;
    const int32_t W = widthInTiles;
    // Without a width no cell has neighbours to look at.
    if (W <= 0) return;
    const int32_t column = Index % W;

    int32_t sum = 0;
    if (Index - W < 0 || at(Index - W) > 0) sum += 1;
    if (column >= W - 1 || at(Index + 1) > 0) sum += 2;
    if (Index + W >= totalTiles || at(Index + W) > 0) sum += 4;
    if (column <= 0 || at(Index - 1) > 0) sum += 8;

    // In ALT mode a fully surrounded cell looks at its diagonals. An empty lower-left, upper-left,
    // upper-right or lower-right neighbour sets the sum to 1, 2, 4 or 8. These checks run in that
    // order, so with several empty diagonals the last one wins.
    if (auto_ == ALT && sum == 15) {
        if (column > 0 && Index + W < totalTiles && at(Index + W - 1) <= 0) sum = 1;
        if (column > 0 && Index - W >= 0 && at(Index - W - 1) <= 0) sum = 2;
        if (column < W - 1 && Index - W >= 0 && at(Index - W + 1) <= 0) sum = 4;
        if (column < W - 1 && Index + W < totalTiles && at(Index + W + 1) <= 0) sum = 8;
    }
    data[static_cast<size_t>(Index)] = sum + 1;
}

// Caches the sheet frame id for one cell. An invisible kind, an unknown value or a missing frame
// stores -1, which drawTilemap skips. Before updateFrameData has sized _rectIDs, this does
// nothing.
void NyxTilemap::updateTile(int32_t Index) {
    if (Index < 0 || static_cast<size_t>(Index) >= _rectIDs.size()) return;
    const int32_t v = getTileByIndex(Index);
    int32_t id = -1;
    if (v >= 0 && static_cast<size_t>(v) < _tileObjects.size() && _tileObjects[static_cast<size_t>(v)] &&
        _tileObjects[static_cast<size_t>(v)]->visible && framesData) {
        const auto frame = framesData->getByIndex(v - _startingIndex);
        if (frame) id = frame->tileID;
    }
    _rectIDs[static_cast<size_t>(Index)] = id;
}

void NyxTilemap::updateFrameData() {
    if (!cachedGraphics || _tileWidth <= 0 || _tileHeight <= 0 || !region) return;
    const auto sheet = cachedGraphics->get_tilesheet();
    if (!sheet) return;
    // Anchored at each tile's top-left corner.
    framesData = sheet->getSpriteSheetFrames(*region, std::make_shared<kit::Point>(0, 0));
    _rectIDs.assign(static_cast<size_t>(std::max(totalTiles, 0)), -1);
    for (int32_t i = 0; i < totalTiles; i++) updateTile(i);
}

// Returns 0 both for an empty cell and for any index the data lacks, so callers cannot tell the
// two apart.
int32_t NyxTilemap::getTileByIndex(int32_t Index) {
    if (!_data || Index < 0 || static_cast<size_t>(Index) >= _data->size()) return 0;
    return (*_data)[static_cast<size_t>(Index)];
}

int32_t NyxTilemap::getTile(int32_t X, int32_t Y) {
    if (X < 0 || Y < 0 || X >= widthInTiles || Y >= heightInTiles) return 0;
    return getTileByIndex(Y * widthInTiles + X);
}

// The argument is a tile value (a kind), not a cell index; a value with no kind reports NONE.
int32_t NyxTilemap::getTileCollisions(int32_t Index) {
    if (Index < 0 || static_cast<size_t>(Index) >= _tileObjects.size() || !_tileObjects[static_cast<size_t>(Index)])
        return NONE;
    return _tileObjects[static_cast<size_t>(Index)]->allowCollisions;
}

// The value is stored even when graphics are not updated, and false is returned only for an index
// outside the data. With auto-tiling on, the 3 x 3 block around the cell is re-summed. The stored
// value is therefore replaced by its sum plus one, unless it is 0.
bool NyxTilemap::setTileByIndex(int32_t Index, int32_t Tile, bool UpdateGraphics) {
    if (!_data || Index < 0 || static_cast<size_t>(Index) >= _data->size()) return false;
    (*_data)[static_cast<size_t>(Index)] = Tile;
    if (!UpdateGraphics) return true;

    setDirty();
    if (auto_ == OFF) {
        updateTile(Index);
        return true;
    }
    const int32_t W = widthInTiles;
    if (W <= 0) return true;
    const int32_t row = Index / W;
    const int32_t column = Index % W;
    for (int32_t r = row - 1; r <= row + 1; r++) {
        for (int32_t c = column - 1; c <= column + 1; c++) {
            // Neighbours past the map's edges are skipped, and so are rows beyond heightInTiles
            // when array data is longer than the map.
            if (r < 0 || r >= heightInTiles || c < 0 || c >= W) continue;
            const int32_t i = r * W + c;
            autoTile(i);
            updateTile(i);
        }
    }
    return true;
}

bool NyxTilemap::setTile(int32_t X, int32_t Y, int32_t Tile, bool UpdateGraphics) {
    if (X < 0 || Y < 0 || X >= widthInTiles || Y >= heightInTiles) return false;
    return setTileByIndex(Y * widthInTiles + X, Tile, UpdateGraphics);
}

void NyxTilemap::setTileProperties(int32_t Tile, int32_t AllowCollisions, const NyxTile::Callback& Callback,
                                   const util::NyxClass* CallbackFilter, int32_t Range) {
    // Any Range of 0 or less acts as 1. The 64-bit counter keeps Tile + Range from overflowing.
    // Every kind in the range shares one callback and one filter, so Tile 3 with Range 4 sets
    // kinds 3 to 6.
    if (Range <= 0) Range = 1;
    for (int64_t v = Tile; v < static_cast<int64_t>(Tile) + Range; v++) {
        // Values without a tile kind are passed over.
        if (v < 0 || static_cast<size_t>(v) >= _tileObjects.size()) continue;
        const auto& kind = _tileObjects[static_cast<size_t>(v)];
        if (!kind) continue;
        kind->allowCollisions = AllowCollisions;
        kind->callbackFunction = Callback;
        kind->filter = CallbackFilter;
    }
}

// Without Simple, the map's own array is returned, and changes to it change the map. With Simple,
// a copy holds 1 where the cell's kind has collisions and 0 elsewhere.
std::shared_ptr<NyxTilemap::IntArray> NyxTilemap::getData(bool Simple) {
    if (!Simple) return _data;
    auto simple = std::make_shared<IntArray>(_data ? _data->size() : 0, 0);
    for (size_t i = 0; i < simple->size(); i++) (*simple)[i] = getTileCollisions((*_data)[i]) > 0 ? 1 : 0;
    return simple;
}

// Negative scales are stored as their absolute value. Buffer i is resynced against camera i, so
// buffers and the camera list are paired by position.
double NyxTilemap::set_scaleX(double Scale) {
    scaleX = std::abs(Scale);
    _scaledTileWidth = scaleX * _tileWidth;
    width = _scaledTileWidth * widthInTiles;
    if (cameras) {
        for (size_t i = 0; i < _buffers.size() && i < cameras->size(); i++)
            if (_buffers[i]) _buffers[i]->updateColumns(_tileWidth, widthInTiles, scaleX, (*cameras)[i]);
    }
    return scaleX;
}

double NyxTilemap::set_scaleY(double Scale) {
    scaleY = std::abs(Scale);
    _scaledTileHeight = scaleY * _tileHeight;
    height = _scaledTileHeight * heightInTiles;
    if (cameras) {
        for (size_t i = 0; i < _buffers.size() && i < cameras->size(); i++)
            if (_buffers[i]) _buffers[i]->updateRows(_tileHeight, heightInTiles, scaleY, (*cameras)[i]);
    }
    return scaleY;
}

// Kinds and buffers are destroyed before being dropped, which releases their callbacks and camera
// links before the base class teardown.
void NyxTilemap::destroy() {
    _point = nullptr;
    _helperPoint = nullptr;
    for (auto& kind : _tileObjects)
        if (kind) kind->destroy();
    _tileObjects.clear();
    for (auto& buffer : _buffers)
        if (buffer) buffer->destroy();
    _buffers.clear();
    _data = nullptr;
    _rectIDs.clear();
    NyxObject::destroy();
}

// --- collision ---

bool NyxTilemap::overlapsWithCallback(const std::shared_ptr<NyxObject>& Object, const ProcessCallback& Callback,
                                      bool FlipCallbackParams, const std::shared_ptr<NyxPoint>& Position) {
    // Position, when given, replaces the map's own origin. The object is tested against every cell
    // its bounding box can touch.
    if (!Object || !_data) return false;
    bool result = false;
    const double X = Position ? Position->x : x;
    const double Y = Position ? Position->y : y;
    // The map's movement since the last frame is handed to each tile's last position, so
    // separation code sees the tiles moving with the map.
    const double moveX = last ? X - last->x : 0;
    const double moveY = last ? Y - last->y : 0;

    // In floating point, so a tile size of 0 or a far object cannot overflow the counts.
    const double firstColumn = std::floor((Object->x - X) / _scaledTileWidth);
    const double firstRow = std::floor((Object->y - Y) / _scaledTileHeight);
    // A zero tile size with an object at the origin gives 0/0, so this returns false instead of
    // looping over garbage.
    if (std::isnan(firstColumn) || std::isnan(firstRow)) return false;
    // One extra column or row covers an object that straddles a cell edge. Example: 16-pixel
    // tiles, map at x = 0, object at x = 20 with width 10 gives first column 1 and end 1 + 1 + 1 =
    // 3. The end is clamped to the map.
    const double endColumn =
        std::clamp(firstColumn + std::ceil(Object->get_width() / _scaledTileWidth) + 1, 0.0,
                   static_cast<double>(widthInTiles));
    const double endRow = std::clamp(firstRow + std::ceil(Object->get_height() / _scaledTileHeight) + 1, 0.0,
                                     static_cast<double>(heightInTiles));
    // Cells left of or above the map are outside it, not cells of a neighbouring row.
    const int32_t column0 = kit::toInt(std::max(firstColumn, 0.0));
    const int32_t row0 = kit::toInt(std::max(firstRow, 0.0));
    const int32_t columnEnd = kit::toInt(endColumn);
    const int32_t rowEnd = kit::toInt(endRow);

    for (int32_t row = row0; row < rowEnd; row++) {
        for (int32_t column = column0; column < columnEnd; column++) {
            const int32_t dataIndex = row * widthInTiles + column;
            const int32_t value = getTileByIndex(dataIndex);
            if (value < 0 || static_cast<size_t>(value) >= _tileObjects.size()) continue;
            const std::shared_ptr<NyxTile> tile = _tileObjects[static_cast<size_t>(value)];
            if (!tile) continue;

            // The single shared kind is moved and resized onto this cell before each test, so its
            // position is valid only during this iteration.
            tile->width = _scaledTileWidth;
            tile->height = _scaledTileHeight;
            tile->x = X + column * tile->width;
            tile->y = Y + row * tile->height;
            if (tile->last) tile->last->set(tile->x - moveX, tile->y - moveY);

            // The overlap test uses strict inequalities, so boxes that merely touch do not
            // overlap.
            bool overlapFound = Object->x + Object->get_width() > tile->x && Object->x < tile->x + tile->width &&
                                Object->y + Object->get_height() > tile->y && Object->y < tile->y + tile->height;
            // For a colliding kind, a given callback decides the overlap instead. Its arguments
            // are (object, tile) when flipped and (tile, object) otherwise.
            if (tile->allowCollisions != NONE && Callback) {
                overlapFound = FlipCallbackParams ? Callback(Object, tile) : Callback(tile, Object);
            }
            if (overlapFound) {
                // The kind's own callback fires on any overlap, colliding or not, but only for
                // objects passing the filter. mapIndex is set first so the callback can tell which
                // cell it hit.
                if (tile->callbackFunction && (!tile->filter || tile->filter->isInstance(Object.get()))) {
                    tile->mapIndex = dataIndex;
                    tile->callbackFunction(tile, Object);
                }
                // Only colliding kinds make the result true; overlapping a non-colliding cell just
                // triggers the callback.
                if (tile->allowCollisions != NONE) result = true;
            }
        }
    }
    return result;
}

bool NyxTilemap::overlapsTarget(const std::shared_ptr<NyxBasic>& ObjectOrGroup, bool InScreenSpace,
                                const std::shared_ptr<NyxCamera>& Camera, const std::shared_ptr<NyxPoint>& Position,
                                double X, double Y) {
    // A sprite group is swapped for the group it wraps before its type is inspected.
    const auto target = resolveSpriteGroup(ObjectOrGroup);
    if (!target) return false;
    // Here Position only signals that X and Y are the origin. They are copied into _point, which
    // is then passed on.
    const auto testObject = [&](const std::shared_ptr<NyxBasic>& basic) {
        if (Position) {
            if (!_point) _point = std::make_shared<NyxPoint>();
            _point->set(X, Y);
            return overlapsWithCallback(asObject(basic), nullptr, false, _point);
        }
        return overlapsWithCallback(asObject(basic));
    };
    if (target->collisionType == NyxCollisionType::GROUP) {
        auto group = std::dynamic_pointer_cast<group::NyxTypedGroup<NyxBasic>>(target);
        if (!group) throw util::NyxError("Invalid Cast");
        bool result = false;
        // The member list is fetched anew on each step, and indices past its end are skipped.
        // Every member is tested with no early exit, so all callbacks fire.
        for (int32_t i = 0; i < group->length; i++) {
            const auto& members = group->get_members();
            if (!members || static_cast<size_t>(i) >= members->size()) continue;
            const std::shared_ptr<NyxBasic> member = (*members)[static_cast<size_t>(i)];
            if (!member || !member->exists) continue;
            bool hit;
            // Objects and tilemaps are tested cell by cell against this map. Any other member,
            // such as a nested group, goes back through overlaps or overlapsAt, carrying
            // InScreenSpace and Camera.
            if (member->collisionType == NyxCollisionType::OBJECT || member->collisionType == NyxCollisionType::TILEMAP) {
                hit = testObject(member);
            } else {
                hit = Position ? overlapsAt(X, Y, member, InScreenSpace, Camera)
                               : overlaps(member, InScreenSpace, Camera);
            }
            if (hit) result = true;
        }
        return result;
    }
    if (target->collisionType == NyxCollisionType::OBJECT || target->collisionType == NyxCollisionType::TILEMAP) {
        return testObject(target);
    }
    // A target of any other collision type never overlaps.
    return false;
}

bool NyxTilemap::overlaps(const std::shared_ptr<NyxBasic>& ObjectOrGroup, bool InScreenSpace,
                          const std::shared_ptr<NyxCamera>& Camera) {
    return overlapsTarget(ObjectOrGroup, InScreenSpace, Camera, nullptr, 0, 0);
}

bool NyxTilemap::overlapsAt(double X, double Y, const std::shared_ptr<NyxBasic>& ObjectOrGroup, bool InScreenSpace,
                            const std::shared_ptr<NyxCamera>& Camera) {
    if (!_point) _point = std::make_shared<NyxPoint>();
    return overlapsTarget(ObjectOrGroup, InScreenSpace, Camera, _point, X, Y);
}

// The point's cell is found relative to the map's world position. In screen space, both the point
// and the map's screen position are taken relative to the camera's scroll.
bool NyxTilemap::overlapsPoint(const std::shared_ptr<NyxPoint>& point, bool inScreenSpace,
                               const std::shared_ptr<NyxCamera>& camera) {
    if (!point) return false;
    double column = 0;
    double row = 0;
    if (!inScreenSpace) {
        column = std::floor((point->x - x) / _scaledTileWidth);
        row = std::floor((point->y - y) / _scaledTileHeight);
    } else {
        const auto& cam = camera ? camera : NyxG::camera;
        if (!cam) return false;
        // The caller's point stays as it was.
        const double px = point->x - cam->scroll->x;
        const double py = point->y - cam->scroll->y;
        if (!_point) _point = std::make_shared<NyxPoint>();
        getScreenXY(_point, cam);
        column = std::floor((px - _point->x) / _scaledTileWidth);
        row = std::floor((py - _point->y) / _scaledTileHeight);
    }
    // Off the map there is no cell (not one of a neighbouring row).
    if (!(column >= 0 && column < widthInTiles && row >= 0 && row < heightInTiles)) return false;
    const int32_t index = kit::toInt(row) * widthInTiles + kit::toInt(column);
    // The result is true only when the cell's kind has collisions, not whenever the cell has a
    // value.
    return getTileCollisions(getTileByIndex(index)) > 0;
}

std::shared_ptr<util::NyxRect> NyxTilemap::getBounds(std::shared_ptr<util::NyxRect> Bounds) {
    // The caller's rectangle is reused when given, and a new one is made only when it is null.
    if (!Bounds) Bounds = std::make_shared<util::NyxRect>();
    Bounds->set(x, y, width, height);
    return Bounds;
}

void NyxTilemap::follow(const std::shared_ptr<NyxCamera>& Camera, int32_t Border, bool UpdateWorld) {
    const auto& camera = Camera ? Camera : NyxG::camera;
    if (!camera) return;
    // The bounds shrink by Border tiles on each side. For example, Border 1 with 16-pixel tiles on
    // a 320-wide map gives bounds starting at x + 16 with a width of 288.
    camera->setBounds(x + Border * _scaledTileWidth, y + Border * _scaledTileHeight,
                      width - Border * _scaledTileWidth * 2, height - Border * _scaledTileHeight * 2, UpdateWorld);
}

// --- drawing ---

void NyxTilemap::draw() {
    // Without its own camera list, the map adopts the global one once and keeps it from then on.
    if (!cameras && NyxG::cameras) cameras = NyxG::cameras->list;
    if (!cameras) return;
    for (size_t i = 0; i < cameras->size(); i++) {
        const auto camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        // Buffers are created lazily per camera index, and skipped cameras leave null slots. After
        // a change that affects sizes, updateBuffers drops them all so fresh ones are made here.
        if (_buffers.size() <= i) _buffers.resize(i + 1);
        if (!_buffers[i]) {
            _buffers[i] = std::make_shared<NyxTilemapBuffer>(_tileWidth, _tileHeight, widthInTiles, heightInTiles,
                                                             camera, scaleX, scaleY);
            _buffers[i]->forceComplexRender = forceComplexRender;
        }
        _buffers[i]->dirty = true;
        drawTilemap(*_buffers[i], camera);
    }
}

void NyxTilemap::drawTilemap(NyxTilemapBuffer& Buffer, const std::shared_ptr<NyxCamera>& Camera) {
    if (!Camera || !cachedGraphics || widthInTiles <= 0) return;
    if (!_helperPoint) _helperPoint = std::make_shared<NyxPoint>();
    if (!_point) _point = std::make_shared<NyxPoint>();
    const double factorX = scrollFactor ? scrollFactor->x : 1;
    const double factorY = scrollFactor ? scrollFactor->y : 1;
    // _helperPoint holds the map's screen origin, with the camera scroll weighted by the scroll
    // factor.
    _helperPoint->x = x - Camera->scroll->x * factorX;
    _helperPoint->y = y - Camera->scroll->y * factorY;

    const double sx = scaleX * tileScaleHack;
    const double sy = scaleY * tileScaleHack;
    const auto item = Camera->getDrawStackItem(cachedGraphics, false, 0, false);
    if (!item) return;

    _point->x = Camera->scroll->x * factorX - x;
    _point->y = Camera->scroll->y * factorY - y;
    int32_t screenXInTiles = kit::toInt(std::floor(_point->x / _scaledTileWidth));
    int32_t screenYInTiles = kit::toInt(std::floor(_point->y / _scaledTileHeight));
    // The first visible cell is clamped so the buffer's window stays inside the map. For example,
    // 100 columns and a 21-column buffer allow starts 0 to 79.
    screenXInTiles = std::clamp(screenXInTiles, 0, std::max(widthInTiles - Buffer.columns, 0));
    screenYInTiles = std::clamp(screenYInTiles, 0, std::max(heightInTiles - Buffer.rows, 0));

    auto& out = item->drawData;
    // Room is reserved for a full buffer of cells, and the array only ever grows. Only drawn cells
    // advance the position, so skipped cells leave unused space at the end.
    const size_t needed = static_cast<size_t>(item->position) +
                          static_cast<size_t>(Buffer.rows) * static_cast<size_t>(Buffer.columns) *
                              system::layer::DrawStackItem::RECORD_SIZE;
    if (out.size() < needed) out.resize(needed);
    size_t at = static_cast<size_t>(item->position);

    const int32_t rowStart = screenYInTiles * widthInTiles + screenXInTiles;
    for (int32_t row = 0; row < Buffer.rows; row++) {
        for (int32_t column = 0; column < Buffer.columns; column++) {
            const int32_t index = rowStart + row * widthInTiles + column;
            // A cell the data does not have draws nothing.
            const int32_t id = index >= 0 && static_cast<size_t>(index) < _rectIDs.size()
                                   ? _rectIDs[static_cast<size_t>(index)]
                                   : -1;
            if (id == -1) continue;
            // Each drawn cell writes eight values: screen x and y taken from its data index, the
            // frame id, the 2 x 2 scale matrix sx, 0, 0, sy, and 1.0.
            out[at++] = _helperPoint->x + (index % widthInTiles) * _scaledTileWidth;
            out[at++] = _helperPoint->y + (index / widthInTiles) * _scaledTileHeight;
            out[at++] = id;
            out[at++] = sx;
            out[at++] = 0;
            out[at++] = 0;
            out[at++] = sy;
            out[at++] = 1.0;
        }
    }
    item->position = static_cast<int32_t>(at);
    // The window's origin is recorded in scaled pixels for the buffer.
    Buffer.x = screenXInTiles * _scaledTileWidth;
    Buffer.y = screenYInTiles * _scaledTileHeight;
}

void NyxTilemap::setDirty(bool Dirty) {
    for (auto& buffer : _buffers)
        if (buffer) buffer->dirty = Dirty;
}

// Buffers that already exist take the new value now, and buffers created later copy it in draw.
bool NyxTilemap::set_forceComplexRender(bool value) {
    for (auto& buffer : _buffers)
        if (buffer) buffer->forceComplexRender = value;
    forceComplexRender = value;
    return value;
}

// Destroys every buffer so draw rebuilds them for the current tile size, map size and scale.
void NyxTilemap::updateBuffers() {
    for (auto& buffer : _buffers)
        if (buffer) buffer->destroy();
    _buffers.clear();
}

}  // namespace nyx::tile
