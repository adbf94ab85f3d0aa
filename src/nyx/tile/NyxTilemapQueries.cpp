// The tilemap's queries over the whole grid: rays, path finding, cell lists and turning a
// cell into a sprite.
#include <algorithm>
#include <cmath>

#include "kit/Num.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "nyx/NyxSprite.h"
#include "nyx/system/layer/Region.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::tile {

using util::NyxPoint;

// Solid means any collision direction at all, so a tile that collides on one side only still
// blocks rays and path searches.
bool NyxTilemap::isSolidValue(int32_t value) { return getTileCollisions(value) != NONE; }

namespace {

// Clips the segment (ax, ay)-(bx, by) to the cell [rx, rx + w] x [ry, ry + h]. True when the
// clipped piece reaches the cell's open inside; (hitX, hitY) is then where it enters.
bool crossesInside(double ax, double ay, double bx, double by, double rx, double ry, double w, double h,
                   double& hitX, double& hitY) {
    // Liang-Barsky clipping: each edge narrows the segment's parameter range [t0, t1], with p the
    // direction toward the outside of that edge and q the distance to it.
    const double dx = bx - ax;
    const double dy = by - ay;
    double t0 = 0, t1 = 1;
    const auto clip = [&](double p, double q) {
        // A segment parallel to an edge is kept only on its inner side; q of 0, lying on the edge
        // itself, still counts as inside.
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!clip(-dx, ax - rx) || !clip(dx, rx + w - ax) || !clip(-dy, ay - ry) || !clip(dy, ry + h - ay))
        return false;
    // A piece along an edge, or a single corner point, has its middle on the border.
    const double tm = (t0 + t1) / 2;
    const double mx = ax + dx * tm;
    const double my = ay + dy * tm;
    // Example: the segment (0,0)-(10,0) against the cell [2,4] x [0,2] clips to t 0.2..0.4, whose
    // middle (3,0) has my equal to ry, so a line running along the top edge is not blocked.
    if (!(t1 > t0 && mx > rx && mx < rx + w && my > ry && my < ry + h)) return false;
    hitX = ax + dx * t0;
    hitY = ay + dy * t0;
    return true;
}

// Three path points are in line when the cross product of their two legs is 0 (within the
// rounding of the coordinates).
bool inLine(const NyxPoint& a, const NyxPoint& b, const NyxPoint& c) {
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double vx = c.x - b.x, vy = c.y - b.y;
    const double cross = ux * vy - uy * vx;
    // The tolerance grows with the legs' lengths: legs (16,0) then (16,0) give a cross of 0 and
    // are in line, while (16,0) then (0,16) give 256, far above 2.56e-7.
    return std::abs(cross) <= 1e-9 * (std::abs(ux) + std::abs(uy)) * (std::abs(vx) + std::abs(vy));
}

}  // namespace

bool NyxTilemap::rayWalk(const NyxPoint& Start, const NyxPoint& End, double Resolution, bool& hitFound,
                         double& hitX, double& hitY) {
    hitFound = false;
    const double tw = _scaledTileWidth;
    const double th = _scaledTileHeight;
    // Resolution divides the smaller scaled tile side: 16x16 tiles with Resolution 2 sample every
    // 8 pixels, so a larger Resolution samples more densely.
    const double step = std::min(tw, th) / Resolution;
    // No tiles (or no usable step): nothing can block the line.
    if (!(step > 0) || std::isinf(step)) return false;
    const double dx = End.x - Start.x;
    const double dy = End.y - Start.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const int32_t steps = kit::toInt(std::ceil(distance / step));
    if (steps <= 0) return false;
    const double stepX = dx / steps;
    const double stepY = dy / steps;
    // Samples are relative to the map's origin, which is why the hit point reported by ray and
    // rayHit is relative too.
    double px = Start.x - x;
    double py = Start.y - y;
    for (int32_t i = 0; i < steps; i++, px += stepX, py += stepY) {
        // A sample off the map is passed over rather than ending the walk, so a line that starts
        // outside can still hit a cell later.
        if (px < 0 || px > width || py < 0 || py > height) continue;
        const int32_t cellX = kit::toInt(std::floor(px / tw));
        const int32_t cellY = kit::toInt(std::floor(py / th));
        // A point on the map's right or bottom edge lies in no cell.
        if (cellX >= widthInTiles || cellY >= heightInTiles) continue;
        if (!isSolidValue(getTileByIndex(cellY * widthInTiles + cellX))) continue;

        const double rx = kit::toInt(kit::toInt(tw) * static_cast<double>(cellX));
        const double ry = kit::toInt(kit::toInt(th) * static_cast<double>(cellY));
        // The previous sample lies before this cell, so the entry is sought first on the cell's
        // near vertical edge (left for a rightward line, right for a leftward one), then on its
        // near horizontal edge.
        const double prevX = px - stepX;
        const double prevY = py - stepY;
        double qx = rx;
        if (dx < 0) qx += tw;
        // Only a crossing strictly between top and bottom counts, so an entry exactly at a corner
        // falls through; with stepX 0 the division gives an infinity or NaN that fails the range
        // test.
        const double atY = prevY + stepY * ((qx - prevX) / stepX);
        if (atY > ry && atY < ry + th) {
            hitFound = true;
            hitX = qx;
            hitY = atY;
            return true;
        }
        double qy = ry;
        if (dy < 0) qy += th;
        const double atX = prevX + stepX * ((qy - prevY) / stepY);
        if (atX > rx && atX < rx + tw) {
            hitFound = true;
            hitX = atX;
            hitY = qy;
            return true;
        }
        // Both crossings fall on a corner: the line is blocked when it passes through the
        // cell's inside, and clear when it only runs along an edge or touches a corner.
        if (crossesInside(prevX, prevY, End.x - x, End.y - y, rx, ry, tw, th, hitX, hitY)) {
            hitFound = true;
            return true;
        }
        // A solid cell that the line only grazes ends the walk as clear; later samples are not
        // looked at.
        return false;
    }
    return false;
}

bool NyxTilemap::ray(const NyxPoint& Start, const NyxPoint& End, const std::shared_ptr<NyxPoint>& Result,
                     double Resolution) {
    bool hitFound = false;
    double hx = 0, hy = 0;
    // hitFound matches rayWalk's result, since every blocking return sets it.
    rayWalk(Start, End, Resolution, hitFound, hx, hy);
    if (!hitFound) return true;
    // Result is left untouched when the line is clear.
    if (Result) Result->set(hx, hy);
    return false;
}

std::shared_ptr<NyxPoint> NyxTilemap::rayHit(const NyxPoint& Start, const NyxPoint& End, double Resolution) {
    bool hitFound = false;
    double hx = 0, hy = 0;
    rayWalk(Start, End, Resolution, hitFound, hx, hy);
    return hitFound ? std::make_shared<NyxPoint>(hx, hy) : nullptr;
}

std::optional<NyxTilemap::PointList> NyxTilemap::findPath(const NyxPoint& Start, const NyxPoint& End, bool Simplify,
                                                          bool RaySimplify, bool WideDiagonal) {
    const double tw = _scaledTileWidth;
    const double th = _scaledTileHeight;
    // A point off the map has no cell (not one of a neighbouring row).
    const auto cellOf = [&](const NyxPoint& p) -> int32_t {
        // Example: with 16-pixel tiles and the map at x 100, a point at x 99 gives column -1 and
        // is refused instead of wrapping into the previous row.
        const double column = std::floor((p.x - x) / tw);
        const double row = std::floor((p.y - y) / th);
        if (!(column >= 0 && column < widthInTiles && row >= 0 && row < heightInTiles)) return -1;
        return kit::toInt(row) * widthInTiles + kit::toInt(column);
    };
    const int32_t startIndex = cellOf(Start);
    const int32_t endIndex = cellOf(End);
    if (startIndex < 0 || endIndex < 0) return std::nullopt;
    if (getTileCollisions(getTileByIndex(startIndex)) > 0 || getTileCollisions(getTileByIndex(endIndex)) > 0)
        return std::nullopt;

    const auto distances = computePathDistance(startIndex, endIndex, WideDiagonal);
    if (!distances) return std::nullopt;

    // walkPath follows falling distances from the end cell back to the start, so points run end
    // first; the two extremes are then replaced by the exact End and Start. When both share a
    // cell, the single point ends at End.
    PointList points;
    walkPath(*distances, endIndex, points);
    points.back()->set(Start.x, Start.y);
    points.front()->set(End.x, End.y);
    if (Simplify) simplifyPath(points);
    if (RaySimplify) raySimplifyPath(points);

    PointList path;
    // Reversing gives Start-to-End order and drops the points the simplifiers nulled.
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (*it) path.push_back(*it);
    return path;
}

std::optional<NyxTilemap::IntArray> NyxTilemap::computePathDistance(int32_t StartIndex, int32_t EndIndex,
                                                                    bool WideDiagonal) {
    const int32_t W = widthInTiles;
    const int32_t H = heightInTiles;
    if (W <= 0 || H <= 0) return std::nullopt;
    const int32_t count = W * H;
    IntArray distances(static_cast<size_t>(count));
    // Solid cells are marked -2 and are never relabelled; open cells start at -1, meaning not
    // reached.
    for (int32_t i = 0; i < count; i++) distances[static_cast<size_t>(i)] = isSolidValue(getTileByIndex(i)) ? -2 : -1;
    if (StartIndex < 0 || StartIndex >= count) return std::nullopt;
    distances[static_cast<size_t>(StartIndex)] = 0;

    const auto inside = [&](int32_t i) { return i >= 0 && i < count; };
    const auto at = [&](int32_t i) -> int32_t& { return distances[static_cast<size_t>(i)]; };

    // Breadth-first search in rings: each pass labels the unreached neighbours of the previous
    // ring with the current distance, so a label is the step count from the start, with a diagonal
    // step counting as 1.
    int32_t distance = 1;
    IntArray neighbors{StartIndex};
    IntArray current;
    bool foundEnd = false;
    while (!neighbors.empty()) {
        current.swap(neighbors);
        neighbors.clear();
        for (const int32_t c : current) {
            // The end is noticed when its ring is processed, not when it is labelled; clearing
            // neighbors ends the outer loop.
            if (c == EndIndex) {
                foundEnd = true;
                neighbors.clear();
                break;
            }
            const bool left = c % W > 0;
            const bool right = c % W < W - 1;
            // Up and down compare the fractional row, so a top-row cell other than 0 counts as
            // having an upper neighbour; inside then rejects its negative index.
            const bool up = static_cast<double>(c) / W > 0;
            const bool down = static_cast<double>(c) / W < H - 1;
            const auto label = [&](int32_t i) {
                if (inside(i) && at(i) == -1) {
                    at(i) = distance;
                    neighbors.push_back(i);
                }
            };
            // A diagonal step may not squeeze between two solid cells when WideDiagonal is set.
            const auto labelDiagonal = [&](int32_t i, int32_t side1, int32_t side2) {
                if (!inside(i) || at(i) != -1) return;
                // Example: stepping up-right from c to c - W + 1 is refused when c - W or c + 1 is
                // solid, so no step cuts a solid corner; with WideDiagonal off only the target
                // must be open.
                if (WideDiagonal && ((inside(side1) && at(side1) == -2) || (inside(side2) && at(side2) == -2))) return;
                at(i) = distance;
                neighbors.push_back(i);
            };
            if (up) label(c - W);
            if (right) label(c + 1);
            if (down) label(c + W);
            if (left) label(c - 1);
            if (up && right) labelDiagonal(c - W + 1, c - W, c + 1);
            if (right && down) labelDiagonal(c + W + 1, c + 1, c + W);
            if (left && down) labelDiagonal(c + W - 1, c - 1, c + W);
            if (up && left) labelDiagonal(c - W - 1, c - W, c - 1);
        }
        distance++;
    }
    if (!foundEnd) return std::nullopt;
    return distances;
}

// From the given cell (the search's end), each step moves to the first neighbour, orthogonal
// before diagonal, with a lower label that is not negative, until the cell labelled 0 is pushed.
void NyxTilemap::walkPath(const IntArray& Data, int32_t Start, PointList& Points) {
    const int32_t W = widthInTiles;
    const int32_t H = heightInTiles;
    const double tw = _scaledTileWidth;
    const double th = _scaledTileHeight;
    const int32_t count = static_cast<int32_t>(Data.size());
    // One step per cell along the path, as a loop rather than one nested call per cell.
    int32_t c = Start;
    for (;;) {
        // Each point is a cell's centre in world space: with W 10, 16-pixel tiles and the map at
        // (0,0), cell 23 gives (3*16 + 8, 2*16 + 8) = (56, 40).
        Points.push_back(std::make_shared<NyxPoint>(x + std::floor(c % std::max(W, 1)) * tw + tw * 0.5,
                                                    y + std::floor(static_cast<double>(c) / std::max(W, 1)) * th +
                                                        th * 0.5));
        // The cell's point is pushed before this test, so the start cell (label 0), or a cell
        // outside Data, still ends the list with its centre.
        if (c < 0 || c >= count || Data[static_cast<size_t>(c)] == 0 || W <= 0) return;
        const int32_t value = Data[static_cast<size_t>(c)];
        const bool left = c % W > 0;
        const bool right = c % W < W - 1;
        const bool up = static_cast<double>(c) / W > 0;
        const bool down = static_cast<double>(c) / W < H - 1;
        const int32_t candidates[8] = {up ? c - W : -1,
                                       right ? c + 1 : -1,
                                       down ? c + W : -1,
                                       left ? c - 1 : -1,
                                       up && right ? c - W + 1 : -1,
                                       right && down ? c + W + 1 : -1,
                                       left && down ? c + W - 1 : -1,
                                       up && left ? c - W - 1 : -1};
        int32_t nextCell = -1;
        for (const int32_t n : candidates) {
            // Solid (-2) and unreached (-1) cells are never stepped to; any lower label is
            // accepted, not only value - 1.
            if (n >= 0 && n < count && Data[static_cast<size_t>(n)] >= 0 && Data[static_cast<size_t>(n)] < value) {
                nextCell = n;
                break;
            }
        }
        // With no lower neighbour the walk stops, and the list then does not reach the start cell.
        if (nextCell < 0) return;
        c = nextCell;
    }
}

void NyxTilemap::simplifyPath(PointList& Points) {
    if (Points.size() < 3) return;
    std::shared_ptr<NyxPoint> previous = Points[0];
    // The first and last points are never removed, and a null point or neighbour is passed over.
    for (size_t i = 1; i + 1 < Points.size(); i++) {
        const auto& point = Points[i];
        const auto& next = Points[i + 1];
        if (!point || !previous || !next) continue;
        // Only a point in line with its neighbours goes: one whose neighbours merely share a
        // column or a row may be a corner around a solid cell.
        if (inLine(*previous, *point, *next)) {
            Points[i] = nullptr;
        } else {
            // previous holds the last kept point, so a run of points in line collapses to its two
            // ends: A, B, C, D in one row leave A and D.
            previous = point;
        }
    }
}

// Greedy line-of-sight pass: a point that ray reaches from source removes the point before it;
// when ray is blocked, that previous point becomes the new source. Example: if A sees C but not D,
// then A, B, C, D leave A, C, D.
void NyxTilemap::raySimplifyPath(PointList& Points) {
    if (Points.empty()) return;
    std::shared_ptr<NyxPoint> source = Points[0];
    int32_t lastIndex = -1;
    if (!_point) _point = std::make_shared<NyxPoint>();
    for (size_t i = 1; i < Points.size(); i++) {
        const auto node = Points[i];
        if (!node) continue;
        // ray writes any entry point into _point, which this pass does not read.
        if (source && ray(*source, *node, _point)) {
            if (lastIndex >= 0) Points[static_cast<size_t>(lastIndex)] = nullptr;
        } else if (lastIndex >= 0) {
            source = Points[static_cast<size_t>(lastIndex)];
        }
        lastIndex = static_cast<int32_t>(i);
    }
}

std::optional<NyxTilemap::IntArray> NyxTilemap::getTileInstances(int32_t Index) {
    IntArray found;
    const int32_t count = widthInTiles * heightInTiles;
    for (int32_t i = 0; i < count; i++)
        if (getTileByIndex(i) == Index) found.push_back(i);
    // A value stored in no cell gives none rather than an empty list.
    if (found.empty()) return std::nullopt;
    return found;
}

std::optional<NyxTilemap::PointList> NyxTilemap::getTileCoords(int32_t Index, bool Midpoint) {
    const auto instances = getTileInstances(Index);
    if (!instances) return std::nullopt;
    PointList points;
    for (const int32_t i : *instances) {
        // The cell's top-left corner in world space, with integer division giving the row: cell 23
        // with W 10 is column 3, row 2.
        auto point = std::make_shared<NyxPoint>(x + (i % widthInTiles) * _scaledTileWidth,
                                                y + (i / widthInTiles) * _scaledTileHeight);
        if (Midpoint) {
            point->x += _scaledTileWidth * 0.5;
            point->y += _scaledTileHeight * 0.5;
        }
        points.push_back(std::move(point));
    }
    return points;
}

std::shared_ptr<NyxSprite> NyxTilemap::tileToNyxSprite(int32_t X, int32_t Y, int32_t NewTile) {
    const int32_t value = getTile(X, Y);
    std::optional<kit::Rectangle> rect;
    if (value >= 0 && static_cast<size_t>(value) < _tileObjects.size() && _tileObjects[static_cast<size_t>(value)] &&
        _tileObjects[static_cast<size_t>(value)]->visible && region && region->width > 0) {
        // The sheet is read as one strip wrapped at the region's width: with 16-pixel tiles,
        // spacing 1, a 68-wide region and starting index 0, value 5 gives offset 85, so x 85 % 68
        // = 17 and row 1 at y 17.
        const int32_t offset = (value - _startingIndex) * (_tileWidth + region->spacingX);
        double rx = offset;
        double ry = 0;
        if (offset >= region->width) {
            rx = offset % region->width;
            ry = kit::toInt(static_cast<double>(offset) / region->width) * (_tileHeight + region->spacingY);
        }
        rect = kit::Rectangle(rx + region->startX, ry + region->startY, _tileWidth, _tileHeight);
    }

    // The sprite is placed by the unscaled tile size from the map's origin; the map's scale is set
    // on the sprite afterwards.
    auto sprite = std::make_shared<NyxSprite>(x + _tileWidth * X, y + _tileHeight * Y);
    // The sprite starts as a tile-sized graphic filled with colour 0; pixels are copied in only
    // when a sheet rectangle was found and the map has a loaded bitmap.
    sprite->makeGraphic(_tileWidth, _tileHeight, 0, true);
    sprite->scale->set(scaleX, scaleY);
    if (rect && cachedGraphics && cachedGraphics->bitmap && sprite->get_pixels()) {
        sprite->get_pixels()->copyPixels(cachedGraphics->bitmap, *rect, kit::Point(0, 0), nullptr, nullptr, false);
        sprite->dirty = true;
        sprite->updateFrameData();
    }
    // The cell changes only after the pixels were copied, so the sprite shows the old tile; a
    // negative NewTile leaves the cell as it is.
    if (NewTile >= 0) setTile(X, Y, NewTile);
    return sprite;
}

}  // namespace nyx::tile
