#pragma once
// Minimal swipe record: one finished press-drag-release gesture.
#include <cstdint>
#include <memory>

#include "nyx/util/NyxPoint.h"

namespace nyx::input {

class NyxSwipe {
public:
    int32_t ID;
    std::shared_ptr<util::NyxPoint> startPosition;
    std::shared_ptr<util::NyxPoint> endPosition;
    int32_t duration;

    NyxSwipe(int32_t id = -1, std::shared_ptr<util::NyxPoint> StartPosition = nullptr,
             std::shared_ptr<util::NyxPoint> EndPosition = nullptr, int32_t Duration = 0)
        : ID(id),
          startPosition(std::move(StartPosition)),
          endPosition(std::move(EndPosition)),
          duration(Duration) {}
    virtual ~NyxSwipe() = default;
};

}  // namespace nyx::input
