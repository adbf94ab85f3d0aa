#pragma once
// A minimum and a maximum; without a maximum both are the minimum.
#include <optional>

namespace nyx::effects::particles {

class Bounds {
public:
    double min = 0;
    double max = 0;

    explicit Bounds(double Min, std::optional<double> Max = std::nullopt) : min(Min), max(Max ? *Max : Min) {}
};

}  // namespace nyx::effects::particles
