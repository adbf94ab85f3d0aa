#include "nyx/system/frontEnds/BitmapFrontEnd.h"

#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::system::frontEnds {

void BitmapFrontEnd::clearCache() {
    for (auto it = _cache.begin(); it != _cache.end();) {
        if (it->second && it->second->persist) {
            ++it;
        } else {
            if (it->second) it->second->destroy();
            it = _cache.erase(it);
        }
    }
}

}  // namespace nyx::system::frontEnds
