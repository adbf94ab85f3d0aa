/*
 * A pool of spare bitmaps kept as a doubly linked list: `next` owns the nodes toward the older
 * end, and `prev` is a weak back link. `put` pushes onto the head and evicts the tail when full.
 * `get` searches from the head, so the newest fitting bitmap is reused, and unlinks it. `length`
 * counts the nodes and is kept no greater than `maxLength`.
 */
#include "nyx/util/NyxBitmapDataPool.h"

#include <algorithm>
#include <utility>

namespace nyx::util {

std::shared_ptr<kit::BitmapData> NyxBitmapDataPool::get(int32_t width, int32_t height, bool transparent,
                                                        std::optional<uint32_t> fillColor, bool exactSize) {
    // A bitmap fits if its transparency matches and it is at least the requested size; with
    // `exactSize` it must be exactly that size.
    for (auto node = _head; node; node = node->next) {
        const auto& bmd = node->bmd;
        const bool fits = bmd->get_transparent() == transparent && bmd->get_width() >= width &&
                          bmd->get_height() >= height &&
                          (!exactSize || (bmd->get_width() == width && bmd->get_height() == height));
        if (!fits) continue;

        // Unlinks the node, patching `_head` or `_tail` when it sits at either end.
        auto prev = node->prev.lock();
        if (prev) prev->next = node->next; else _head = node->next;
        if (node->next) node->next->prev = prev; else _tail = prev;
        --length;

        auto result = node->bmd;
        node->next = nullptr;
        // Only the requested top-left rectangle is filled; any extra area of a larger bitmap keeps
        // its old pixels.
        if (fillColor) {
            _rect.setTo(0, 0, width, height);
            result->fillRect(_rect, *fillColor);
        }
        return result;
    }
    // A freshly made bitmap is not entered into the pool; the caller must `put` it to return it.
    return std::make_shared<kit::BitmapData>(width, height, transparent, fillColor.value_or(0xFFFFFFFF));
}

void NyxBitmapDataPool::_removeTail() {
    if (!_tail) return;
    _tail->bmd->dispose();
    auto prev = _tail->prev.lock();
    if (prev) {
        prev->next = nullptr;
        _tail = prev;
    } else {
        _head = nullptr;
        _tail = nullptr;
    }
    --length;
}

void NyxBitmapDataPool::put(const std::shared_ptr<kit::BitmapData>& bitmap) {
    if (!bitmap) return;
    // Evicting before inserting keeps `length` no greater than `maxLength`.
    if (length >= maxLength) _removeTail();
    auto node = std::make_shared<Node>(bitmap, nullptr, _head);
    if (_head) _head->prev = node; else _tail = node;
    _head = node;
    ++length;
}

void NyxBitmapDataPool::clear() {
    // Every pooled bitmap is disposed before the list is dropped.
    for (auto node = _head; node; node = node->next) node->bmd->dispose();
    // Unlink one by one so a long list is not freed recursively.
    while (_head) _head = std::exchange(_head->next, nullptr);
    _tail = nullptr;
    length = 0;
}

// Returns the clamped limit that was actually applied.
int32_t NyxBitmapDataPool::set_maxLength(int32_t value) {
    value = std::max<int32_t>(1, value);
    if (value != maxLength) {
        while (length > value) _removeTail();
        maxLength = value;
    }
    return value;
}

}  // namespace nyx::util
