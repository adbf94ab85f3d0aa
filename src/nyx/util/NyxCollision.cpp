/*
 * Sprite collision tests that share the class's static scratch points, matrices and rectangles.
 * `pixelPerfectCheck` finds each sprite's screen box, intersects the two boxes and compares alpha
 * across the overlap. For a rotated sprite, it first draws the frame turned into a pooled square
 * and returns the square afterward. `pixelPerfectPointCheck` samples one pixel of the sprite's
 * current frame. `createCameraWall` builds solid blocks along the camera's edges and can resize
 * the world bounds to match.
 */
#include "nyx/util/NyxCollision.h"

#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Num.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/tile/NyxTileblock.h"
#include "nyx/util/NyxAngle.h"
#include "nyx/util/NyxBitmapDataPool.h"
#include "nyx/util/NyxRect.h"

namespace nyx::util {

// Storage for the scratch statics; every call overwrites them.
kit::Point NyxCollision::pointA;
kit::Point NyxCollision::pointB;
kit::Point NyxCollision::centerA;
kit::Point NyxCollision::centerB;
kit::Matrix NyxCollision::matrixA;
kit::Matrix NyxCollision::matrixB;
kit::Matrix NyxCollision::testMatrix;
kit::Rectangle NyxCollision::boundsA;
kit::Rectangle NyxCollision::boundsB;

namespace {

// The sprite's frame drawn turned about its origin into a pooled square of the bounds' size.
std::shared_ptr<kit::BitmapData> rotatedPicture(const NyxSprite& sprite, const std::shared_ptr<kit::BitmapData>& picture,
                                                const kit::Rectangle& bounds) {
    // Moves the origin to (0, 0), rotates by the sprite's angle, then shifts to the square's
    // centre, so the picture turns about its origin.
    NyxCollision::testMatrix.identity();
    NyxCollision::testMatrix.translate(-sprite.origin->x, -sprite.origin->y);
    NyxCollision::testMatrix.rotate(sprite.angle * NyxAngle::TO_RAD);
    NyxCollision::testMatrix.translate(bounds.width * 0.5, bounds.height * 0.5);
    // The bitmap is filled with 0, fully transparent, so empty corners never count as hits.
    // Because the pool may hand back a larger bitmap, only its top-left part is guaranteed clean.
    auto turned = NyxBitmapDataPool::get(kit::toInt(std::floor(bounds.width)), kit::toInt(std::floor(bounds.height)),
                                         true, 0u, false);
    if (picture) turned->draw(picture, &NyxCollision::testMatrix, nullptr, kit::BlendMode::NORMAL, nullptr, false);
    return turned;
}

}  // namespace

bool NyxCollision::pixelPerfectCheck(const std::shared_ptr<NyxSprite>& Contact, const std::shared_ptr<NyxSprite>& Target,
                                     int32_t AlphaTolerance, const std::shared_ptr<NyxCamera>& Camera) {
    if (!Contact || !Target) return false;
    // Both sprites take the rotated path when either has a non-zero angle.
    const bool considerRotation = Contact->angle != 0 || Target->angle != 0;
    const auto& camera = Camera ? Camera : NyxG::camera;
    if (!camera) return false;

    // Screen position is world position minus the camera scroll scaled by the scroll factor
    // (converted with `kit::toInt`) minus the offset. Example: x = 100, factor 0.5 and scroll 30
    // give 85 before the offset.
    pointA.x = Contact->x - kit::toInt(Contact->scrollFactor->x * camera->scroll->x) - Contact->offset->x;
    pointA.y = Contact->y - kit::toInt(Contact->scrollFactor->y * camera->scroll->y) - Contact->offset->y;
    pointB.x = Target->x - kit::toInt(Target->scrollFactor->x * camera->scroll->x) - Target->offset->x;
    pointB.y = Target->y - kit::toInt(Target->scrollFactor->y * camera->scroll->y) - Target->offset->y;

    if (considerRotation) {
        // A square centred on the origin holds the picture at any angle.
        centerA.setTo(Contact->origin->x, Contact->origin->y);
        centerB.setTo(Target->origin->x, Target->origin->y);
        // The radius is the distance from the frame's top-left to its origin. Example: origin (8,
        // 6) gives radius 10 and a 20x20 square centred on the origin's screen point.
        const double radiusA = centerA.get_length();
        const double radiusB = centerB.get_length();
        boundsA = kit::Rectangle(centerA.x + pointA.x - radiusA, centerA.y + pointA.y - radiusA, radiusA * 2, radiusA * 2);
        boundsB = kit::Rectangle(centerB.x + pointB.x - radiusB, centerB.y + pointB.y - radiusB, radiusB * 2, radiusB * 2);
    } else {
        boundsA = kit::Rectangle(pointA.x, pointA.y, Contact->frameWidth, Contact->frameHeight);
        boundsB = kit::Rectangle(pointB.x, pointB.y, Target->frameWidth, Target->frameHeight);
    }

    const kit::Rectangle overlap = boundsA.intersection(boundsB);
    // Less than one whole pixel of overlap is treated as a miss.
    if (overlap.isEmpty() || overlap.width < 1 || overlap.height < 1) return false;

    // Only `tx` and `ty` of these matrices are used: the negated position of the overlap inside
    // each box.
    matrixA.identity();
    matrixA.translate(-(overlap.x - boundsA.x), -(overlap.y - boundsA.y));
    matrixB.identity();
    matrixB.translate(-(overlap.x - boundsB.x), -(overlap.y - boundsB.y));

    // Rebuilds `framePixels` before it is read.
    Contact->calcFrame(true);
    Target->calcFrame(true);
    std::shared_ptr<kit::BitmapData> pictureA = Contact->framePixels;
    std::shared_ptr<kit::BitmapData> pictureB = Target->framePixels;
    const int32_t w = kit::toInt(overlap.width);
    const int32_t h = kit::toInt(overlap.height);

    if (considerRotation) {
        pictureA = rotatedPicture(*Contact, pictureA, boundsA);
        pictureB = rotatedPicture(*Target, pictureB, boundsB);
    }

    // The boxes are reused as sampling windows: where the overlap starts inside each picture, both
    // with the same w x h.
    boundsA = kit::Rectangle(kit::toInt(-matrixA.tx), kit::toInt(-matrixA.ty), w, h);
    boundsB = kit::Rectangle(kit::toInt(-matrixB.tx), kit::toInt(-matrixB.ty), w, h);

    bool hit = false;
    if (pictureA && pictureB) {
        const int32_t ax = kit::toInt(boundsA.x), ay = kit::toInt(boundsA.y);
        const int32_t bx = kit::toInt(boundsB.x), by = kit::toInt(boundsB.y);
        // A 64-bit count keeps w * h from overflowing.
        const int64_t count = static_cast<int64_t>(w) * h;
        // Index k maps to column k % w and row k / w; the top byte of the ARGB pixel is its alpha.
        const auto alphaAt = [&](const kit::BitmapData& picture, int32_t ox, int32_t oy, int64_t k) {
            return static_cast<int32_t>(picture.getPixel32(ox + static_cast<int32_t>(k % w),
                                                           oy + static_cast<int32_t>(k / w)) >> 24);
        };
        // Even pixels first, then odd ones: a hit is usually found in the first half.
        for (int64_t start = 0; start < 2 && !hit; start++) {
            for (int64_t k = start; k < count; k += 2) {
                // A hit needs both pictures to reach the tolerance at the same overlap position.
                if (alphaAt(*pictureA, ax, ay, k) >= AlphaTolerance && alphaAt(*pictureB, bx, by, k) >= AlphaTolerance) {
                    hit = true;
                    break;
                }
            }
        }
    }

    // Only the rotated squares came from the pool; unrotated pictures are the sprites' own
    // `framePixels` and are not put back.
    if (considerRotation) {
        NyxBitmapDataPool::put(pictureA);
        NyxBitmapDataPool::put(pictureB);
    }
    return hit;
}

// The box test uses the floored position and the width and height converted with `kit::toInt`.
bool NyxCollision::pixelPerfectPointCheck(int32_t PointX, int32_t PointY, const std::shared_ptr<NyxSprite>& Target,
                                          int32_t AlphaTolerance) {
    if (!Target) return false;
    const double left = std::floor(Target->x);
    const double top = std::floor(Target->y);
    if (!(left <= PointX && PointX <= left + kit::toInt(Target->width) && top <= PointY &&
          PointY <= top + kit::toInt(Target->height))) {
        return false;
    }
    if (!Target->frame) return false;
    // The mirrored bitmap is used when the sprite faces `LEFT` with `flipped` above 0.
    const auto picture = Target->facing == NyxObject::LEFT && Target->flipped > 0 ? Target->frame->getHReversedBitmap()
                                                                                  : Target->frame->getBitmap();
    if (!picture) return false;
    // The sample point is taken relative to the sprite's unfloored position.
    const uint32_t pixel = picture->getPixel32(kit::toInt(std::floor(PointX - Target->x)),
                                               kit::toInt(std::floor(PointY - Target->y)));
    const int32_t alpha = static_cast<int32_t>(pixel >> 24);
    // Pixel alpha is scaled by the sprite's `alpha`. For example, 200 at 0.5 gives 100, which is
    // then compared with the tolerance.
    return kit::toInt(alpha * Target->alpha) >= AlphaTolerance;
}

// With a null camera the group comes back empty.
std::shared_ptr<group::NyxGroup> NyxCollision::createCameraWall(const std::shared_ptr<NyxCamera>& Camera,
                                                               int32_t Placement, int32_t Thickness,
                                                               bool AdjustWorldBounds) {
    auto walls = std::make_shared<group::NyxGroup>(4);
    if (!Camera) return walls;
    const double cx = Camera->x, cy = Camera->y;
    const double cw = Camera->width, ch = Camera->height;
    const double T = Thickness;
    // Block positions are floored and sizes converted with `kit::toInt`.
    const auto block = [](double X, double Y, double W, double H) {
        return std::make_shared<tile::NyxTileblock>(kit::toInt(std::floor(X)), kit::toInt(std::floor(Y)),
                                                    kit::toInt(W), kit::toInt(H));
    };
    std::shared_ptr<tile::NyxTileblock> left, right, top, bottom;
    // The bottom wall is placed relative to the camera's position like the other three.
    if (Placement == CAMERA_WALL_OUTSIDE) {
        left = block(cx - T, cy + T, T, ch - 2 * T);
        right = block(cx + cw, cy + T, T, ch - 2 * T);
        top = block(cx - T, cy - T, cw + 2 * T, T);
        bottom = block(cx - T, cy + ch, cw + 2 * T, T);
        if (AdjustWorldBounds) NyxG::worldBounds->set(cx - T, cy - T, cw + 2 * T, ch + 2 * T);
    } else if (Placement == CAMERA_WALL_INSIDE) {
        // The same camera gives left (0, 10, 10, 220), right (310, 10, 10, 220), top (0, 0, 320,
        // 10), bottom (0, 230, 320, 10).
        left = block(cx, cy + T, T, ch - 2 * T);
        right = block(cx + cw - T, cy + T, T, ch - 2 * T);
        top = block(cx, cy, cw, T);
        bottom = block(cx, cy + ch - T, cw, T);
        if (AdjustWorldBounds) NyxG::worldBounds->set(cx, cy, cw, ch);
    }
    // Any other `Placement` leaves all four null, giving an empty group and unchanged world
    // bounds.
    for (const auto& wall : {left, right, top, bottom})
        if (wall) walls->add(wall);
    return walls;
}

}  // namespace nyx::util
