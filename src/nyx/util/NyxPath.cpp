#include "nyx/util/NyxPath.h"

#include "nyx/plugin/PathManager.h"

namespace nyx::util {

std::shared_ptr<plugin::PathManager> NyxPath::manager;

}  // namespace nyx::util
