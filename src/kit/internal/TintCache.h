#pragma once
// Recoloured copies of the parts of pictures drawn with colour offsets (which vertex colours
// cannot carry), kept while their source is unchanged, at most PIXEL_BUDGET pixels; least
// recently used go first.
#include "kit/internal/KitOnly.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "kit/BitmapData.h"
#include "kit/ColorTransform.h"

namespace kit::render {

class TintCache {
public:
    static constexpr std::size_t PIXEL_BUDGET = std::size_t{8} << 20;

    // The box (x, y, w, h) of bmp with the whole colour transform applied.
    std::shared_ptr<BitmapData> recoloured(const std::shared_ptr<BitmapData>& bmp, const ColorTransform& ct, int x,
                                           int y, int w, int h);
    // Drops the copies of pictures no one holds any more.
    void sweep();
    // Drops every copy.
    void clear();

    std::size_t entries() const { return _entries.size(); }
    std::size_t pixels() const { return _pixels; }
    // Copies found, and made, since the cache was made.
    uint64_t hits() const { return _hits; }
    uint64_t misses() const { return _misses; }

private:
    struct Key {
        const BitmapData* src = nullptr;
        uint64_t version = 0;
        int x = 0, y = 0, w = 0, h = 0;
        double ct[8] = {};
        bool operator==(const Key& o) const;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::weak_ptr<BitmapData> src;
        std::shared_ptr<BitmapData> out;
    };
    void drop(std::list<Entry>::iterator it);

    std::list<Entry> _entries;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, Hash> _index;
    std::size_t _pixels = 0;
    uint64_t _hits = 0, _misses = 0;
};

}  // namespace kit::render
