#pragma once
// Minimal pixel-perfect test: always false until the pixel-level collision arrives.
#include <cstdint>
#include <memory>

namespace nyx {
class NyxSprite;
class NyxCamera;
}  // namespace nyx

namespace nyx::util {

class NyxCollision {
public:
    static bool pixelPerfectCheck(const std::shared_ptr<NyxSprite>& Contact,
                                  const std::shared_ptr<NyxSprite>& Target, int32_t AlphaTolerance = 255,
                                  const std::shared_ptr<NyxCamera>& Camera = nullptr) {
        return false;
    }
};

}  // namespace nyx::util
