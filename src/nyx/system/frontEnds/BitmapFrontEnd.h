#pragma once
// Minimal graphics cache: holds entries by key; clearing keeps the persistent ones.
#include <map>
#include <memory>
#include <string>

namespace nyx::util::loaders {
class CachedGraphics;
}

namespace nyx::system::frontEnds {

class BitmapFrontEnd {
public:
    std::map<std::string, std::shared_ptr<util::loaders::CachedGraphics>> _cache;

    virtual ~BitmapFrontEnd() = default;

    // Drops every entry not marked persistent.
    virtual void clearCache();
    // Called after the drawing context was lost and restored; nothing to do here.
    virtual void onContext() {}
};

}  // namespace nyx::system::frontEnds
