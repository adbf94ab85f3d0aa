/*
 * Records input step by step and plays it back. recordFrame asks the keyboard and mouse for their
 * reports and stores a FrameRecord only when either has one, while frame counts every step.
 * playNextFrame counts steps the same way and plays the record at _marker when its frame equals
 * the step. Otherwise it puts the mouse back at its last played position. load keeps records
 * strictly increasing in frame so the marker can advance one at a time; without create or load,
 * playback finishes at once.
 */
#include "nyx/system/replay/NyxReplay.h"

#include <algorithm>
#include <limits>

#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/input/mouse/NyxMouseButton.h"
#include "nyx/system/frontEnds/InputFrontEnd.h"

namespace nyx::system::replay {

using input::mouse::NyxMouseButton;

void NyxReplay::create(int32_t Seed) {
    // destroy comes first so the records of an earlier recording are destroyed before init
    // replaces the list.
    destroy();
    init();
    seed = Seed;
    rewind();
    // Playback starts from a mouse at (0, 0) with no wheel; a recorder that remembered a
    // report from an earlier recording could leave the first position out.
    if (const auto& mouse = NyxG::mouse) {
        mouse->_lastX = 0;
        mouse->_lastY = 0;
        mouse->_lastWheel = 0;
    }
}

void NyxReplay::init() {
    _capacity = 100;
    _frames = std::make_shared<FrameRecords>();
    frameCount = 0;
}

void NyxReplay::rewind() {
    _marker = 0;
    frame = 0;
    finished = false;
    _mouseX = 0;
    _mouseY = 0;
    _mouseWheel = 0;
}

void NyxReplay::destroy() {
    if (!_frames) return;
    for (auto it = _frames->rbegin(); it != _frames->rend(); ++it) {
        if (*it) (*it)->destroy();
    }
    _frames = nullptr;
}

void NyxReplay::append(std::shared_ptr<FrameRecord> record) {
    _frames->push_back(std::move(record));
    frameCount = static_cast<int32_t>(_frames->size());
    // Example: the 100th record doubles the capacity to 200. The guard stops doubling once another
    // doubling would pass the 32-bit range.
    if (frameCount >= _capacity && _capacity <= std::numeric_limits<int32_t>::max() / 2) _capacity *= 2;
}

void NyxReplay::recordFrame() {
    // Recording into a replay that was never prepared starts its list instead of failing.
    if (!_frames) init();
    auto keys = NyxG::keys ? NyxG::keys->record() : nullptr;
    auto mouse = NyxG::mouse ? NyxG::mouse->record() : nullptr;
    if (!keys && !mouse) {
        // A step with no reports still advances frame, so later records keep their true step
        // numbers and playback waits for them.
        frame = kit::wrapAdd(frame, 1);
        return;
    }
    auto record = std::make_shared<FrameRecord>();
    // The record takes the step's number before frame advances.
    record->create(frame, std::move(keys), std::move(mouse));
    frame = kit::wrapAdd(frame, 1);
    append(std::move(record));
}

void NyxReplay::holdMouse() {
    if (NyxG::mouse) NyxG::mouse->playback(MouseRecord(_mouseX, _mouseY, NyxMouseButton::RELEASED, _mouseWheel));
}

void NyxReplay::playNextFrame() {
    // The reset runs on every step, even after the end, before any record is applied.
    if (NyxG::inputs) NyxG::inputs->reset();
    if (!_frames) {
        finished = true;
        return;
    }
    // Both counts are checked so that a frameCount ahead of the list cannot index past it.
    if (_marker >= frameCount || _marker >= static_cast<int32_t>(_frames->size())) {
        finished = true;
        holdMouse();
        return;
    }
    const auto record = (*_frames)[static_cast<size_t>(_marker)];
    // Example: with records at frames 3 and 7, steps 0-2 and 4-6 only hold the mouse, and step 3
    // plays the first record and moves _marker to 1.
    const bool due = record && record->frame == frame;
    // frame advances whether or not the record is due, keeping pace with the recorder's counter.
    frame = kit::wrapAdd(frame, 1);
    if (!due) {
        holdMouse();
        return;
    }
    _marker++;
    if (record->keys && NyxG::keys) NyxG::keys->playback(*record->keys);
    if (record->mouse && NyxG::mouse) {
        // The played position is kept so holdMouse can repeat it in the following steps that have
        // no record.
        _mouseX = kit::toInt(record->mouse->x);
        _mouseY = kit::toInt(record->mouse->y);
        _mouseWheel = record->mouse->wheel;
        NyxG::mouse->playback(*record->mouse);
    } else {
        holdMouse();
    }
}

std::optional<std::string> NyxReplay::save() const {
    if (frameCount <= 0 || !_frames) return std::nullopt;
    std::string text = std::to_string(seed) + '\n';
    // count is capped by the list size; null records write no line.
    const size_t count = std::min(static_cast<size_t>(frameCount), _frames->size());
    for (size_t i = 0; i < count; i++) {
        if ((*_frames)[i]) text += (*_frames)[i]->save() + '\n';
    }
    return text;
}

void NyxReplay::load(const std::string& FileContents) {
    init();
    const auto lines = splitReplayText(FileContents, '\n');
    seed = ReplayInteger::read(lines[0]).clamped();
    for (size_t i = 1; i < lines.size(); i++) {
        // Lines of three characters or fewer are skipped here, which is why FrameRecord::save pads
        // short empty records.
        if (lines[i].size() <= 3) continue;
        auto record = std::make_shared<FrameRecord>();
        if (!record->read(lines[i])) continue;
        // Playback waits for each record's step in turn: a record not after the one before it
        // would never come due and would hold up every record behind it.
        if (!_frames->empty() && record->frame <= _frames->back()->frame) continue;
        append(std::move(record));
    }
    // Rewinds so playback starts at the first record and step 0.
    rewind();
}

}  // namespace nyx::system::replay
