/*
 * tween only stores the target and the values object and clears the tables. The first update that
 * finds no names calls initialize, which reads each named field's current number from the target
 * and records its start and its change. Later updates write start plus eased change back to the
 * target by name. destroy empties everything and flags the tween, so later updates run only the
 * base update.
 */
#include "nyx/tweens/misc/MultiVarTween.h"

namespace nyx::tweens::misc {

MultiVarTween::MultiVarTween(TweenCallback Complete, int32_t Type)
    : NyxTween(0, Type, std::move(Complete)) {}

std::shared_ptr<MultiVarTween> MultiVarTween::tween(const util::Dynamic& object,
                                                    const util::Dynamic& properties, double Duration,
                                                    EaseFunction easeFunction) {
    _object = object;
    _properties = properties;
    duration = Duration;
    ease = std::move(easeFunction);
    // Clearing the names makes the next update call initialize again, so the starts are read
    // afresh for the new target.
    _vars.clear();
    _start.clear();
    _range.clear();
    start();
    return std::static_pointer_cast<MultiVarTween>(shared_from_this());
}

void MultiVarTween::initialize() {
    if (!isObjectValue(_properties)) {
        throw util::NyxError(
            "Unsupported MultiVar properties container - use Object containing key/value pairs.");
    }
    std::vector<std::string> names;
    if (_properties.type() == util::Dynamic::Type::Object) {
        // Only a record object yields field names; any other object value leaves the list empty,
        // so nothing is tweened and initialize runs again at the next update.
        if (auto record = std::dynamic_pointer_cast<DynamicRecord>(_properties.asObject())) {
            names = record->fields();
        }
    }
    for (const auto& name : names) {
        const double number =
            readStartNumber(_object, name, "The Object does not have the property ");
        _vars.push_back(name);
        _start.push_back(number);
        // For example, a start of 5 and a value of 20 give a change of 15.
        _range.push_back(toNumber(readProperty(_properties, name), 0) - number);
    }
}

void MultiVarTween::update() {
    if (_destroyed) {
        NyxTween::update();
        return;
    }
    if (_vars.empty()) initialize();
    NyxTween::update();
    for (size_t i = _vars.size(); i-- > 0;) {
        // The null check covers a target that is emptied between updates.
        if (_object.isNull() || i >= _vars.size()) continue;
        writeProperty(_object, _vars[i], util::Dynamic(_start[i] + _range[i] * scale));
    }
}

void MultiVarTween::destroy() {
    NyxTween::destroy();
    _destroyed = true;
    _object = util::Dynamic();
    _properties = util::Dynamic();
    _vars.clear();
    _start.clear();
    _range.clear();
}

void MultiVarTween::registerClass() {
    util::NyxReflect::define<MultiVarTween, NyxTween>("nyx.tweens.misc.MultiVarTween").done();
}

}  // namespace nyx::tweens::misc
