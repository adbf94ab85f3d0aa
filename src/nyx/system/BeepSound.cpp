#include "nyx/system/BeepSound.h"

#include "kit/Resources.h"

namespace nyx::system {

BeepSound::BeepSound(const void*, const void*) : _data(kit::Resources::get(resourceName)) {}

}  // namespace nyx::system
