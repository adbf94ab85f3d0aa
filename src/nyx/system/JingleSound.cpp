/*
 * Loads the jingle by passing its embedded resource bytes and their size to the kit sound's
 * compressed-data loader.
 */
#include "nyx/system/JingleSound.h"

#include "kit/Resources.h"

namespace nyx::system {

JingleSound::JingleSound(const void*, const void*, bool forcePlayAsMusic) {
    const auto bytes = kit::Resources::get(resourceName);
    loadCompressedDataFromByteArray(bytes, bytes.size(), forcePlayAsMusic);
}

}  // namespace nyx::system
