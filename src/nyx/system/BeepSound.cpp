/*
 * Loads the beep by passing its embedded resource bytes and their size to the kit sound's
 * compressed-data loader.
 */
#include "nyx/system/BeepSound.h"

#include "kit/Resources.h"

namespace nyx::system {

BeepSound::BeepSound(const void*, const void*, bool forcePlayAsMusic) {
    const auto bytes = kit::Resources::get(resourceName);
    loadCompressedDataFromByteArray(bytes, bytes.size(), forcePlayAsMusic);
}

}  // namespace nyx::system
