/*
 * Caches colour-transformed copies of boxes of bitmaps, keyed by source address, version, box and
 * the eight transform terms. Entries live in a list kept most recently used first, and a hash map
 * points from each key to its list node. _pixels sums the copies' areas, so evicting from the back
 * keeps them under the budget.
 */
#include "kit/internal/TintCache.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace kit::render {

bool TintCache::Key::operator==(const Key& o) const {
    return src == o.src && version == o.version && x == o.x && y == o.y && w == o.w && h == o.h &&
           std::equal(ct, ct + 8, o.ct);
}

std::size_t TintCache::Hash::operator()(const Key& k) const {
    std::size_t hsh = std::hash<const void*>()(k.src) ^ std::hash<uint64_t>()(k.version) * 31;
    for (int v : {k.x, k.y, k.w, k.h}) hsh = hsh * 1000003u ^ std::hash<int>()(v);
    for (double d : k.ct) hsh = hsh * 1000003u ^ std::hash<double>()(d);
    return hsh;
}

void TintCache::drop(std::list<Entry>::iterator it) {
    _pixels -= static_cast<std::size_t>(it->key.w) * it->key.h;
    _index.erase(it->key);
    _entries.erase(it);
}

void TintCache::sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        auto next = std::next(it);
        // The next node is taken first because drop erases this one.
        if (it->src.expired()) drop(it);
        it = next;
    }
}

void TintCache::clear() {
    _index.clear();
    _entries.clear();
    _pixels = 0;
}

std::shared_ptr<BitmapData> TintCache::recoloured(const std::shared_ptr<BitmapData>& bmp, const ColorTransform& ct,
                                                  int x, int y, int w, int h) {
    Key key;
    key.src = bmp.get();
    key.version = bmp->version();
    key.x = x;
    key.y = y;
    key.w = w;
    key.h = h;
    const double parts[8] = {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                             ct.redOffset,     ct.greenOffset,     ct.blueOffset,     ct.alphaOffset};
    for (int k = 0; k < 8; ++k) key.ct[k] = parts[k] + 0.0;  // -0 and 0 hash alike
    auto found = _index.find(key);
    if (found != _index.end()) {
        // A freed picture's address can be reused by a new one; the weak pointer tells them apart.
        if (found->second->src.lock() == bmp) {
            // Splicing moves the node to the front without invalidating the iterator the index
            // holds.
            _entries.splice(_entries.begin(), _entries, found->second);
            ++_hits;
            return found->second->out;
        }
        drop(found->second);  // an older picture at the same address
    }
    ++_misses;
    auto out = std::make_shared<BitmapData>(w, h, true, 0);
    ct.transformPixels(bmp->data() + static_cast<std::size_t>(y) * bmp->stride() + x, bmp->stride(),
                       out->writableData(), out->stride(), w, h);
    const std::size_t size = static_cast<std::size_t>(w) * h;
    while (!_entries.empty() && _pixels + size > PIXEL_BUDGET) drop(std::prev(_entries.end()));
    _entries.push_front(Entry{key, bmp, out});
    _index[key] = _entries.begin();
    _pixels += size;
    return out;
}

}  // namespace kit::render
