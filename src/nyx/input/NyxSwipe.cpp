/*
 * Measures a finished gesture from its two shared points and its start tick. Duration, angle and
 * distance are worked out on each call from the current points and the game's current ticks, so
 * their values change if those points move or time passes.
 */
#include "nyx/input/NyxSwipe.h"

#include <cmath>
#include <utility>
#include <vector>

#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/util/LabelValuePair.h"
#include "nyx/util/NyxAngle.h"
#include "nyx/util/NyxStringUtil.h"

namespace nyx::input {

NyxSwipe::NyxSwipe(int32_t Id, std::shared_ptr<util::NyxPoint> StartPosition,
                   std::shared_ptr<util::NyxPoint> EndPosition, double StartTimeInTicks)
    : _startTimeInTicks(StartTimeInTicks),
      endPosition(std::move(EndPosition)),
      startPosition(std::move(StartPosition)),
      ID(Id) {}

// Without a game object the clock reads 0.
static double nowInTicks() { return NyxG::game ? NyxG::game->ticks : 0; }

double NyxSwipe::get_duration() const { return nowInTicks() - _startTimeInTicks; }

// A missing point counts as (0, 0).
static const util::NyxPoint& orOrigin(const std::shared_ptr<util::NyxPoint>& point) {
    static const util::NyxPoint origin;
    return point ? *point : origin;
}

double NyxSwipe::get_angle() const {
    return util::NyxAngle::getAngle(orOrigin(startPosition), orOrigin(endPosition));
}

double NyxSwipe::get_distance() const {
    const double dx = orOrigin(endPosition).x - orOrigin(startPosition).x;
    const double dy = orOrigin(endPosition).y - orOrigin(startPosition).y;
    // Straight-line length: a start of (0, 0) and an end of (3, 4) give 5.
    return std::sqrt(dx * dx + dy * dy);
}

std::string NyxSwipe::toString() const {
    // Built pair by pair: GCC 12 warns falsely about the strings of a braced list here.
    std::vector<util::LabelValuePair> pairs;
    pairs.reserve(6);
    pairs.emplace_back("ID", ID);
    pairs.emplace_back("start", startPosition);
    pairs.emplace_back("end", endPosition);
    pairs.emplace_back("distance", get_distance());
    pairs.emplace_back("angle", get_angle());
    // Ticks are milliseconds, so 2500 ticks after the start reads 2.5 here. The difference is
    // computed directly, so an override of the virtual get_duration does not change this text.
    pairs.emplace_back("duration", (nowInTicks() - _startTimeInTicks) / 1000);
    return util::NyxStringUtil::getDebugString(pairs);
}

}  // namespace nyx::input
