#include "nyx/util/NyxTimer.h"

#include "nyx/plugin/TimerManager.h"

namespace nyx::util {

std::shared_ptr<plugin::TimerManager> NyxTimer::manager;

}  // namespace nyx::util
