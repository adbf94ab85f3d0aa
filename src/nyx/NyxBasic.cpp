/*
 * Base behaviour for objects with life flags: setters that store and return their value, empty
 * draw and update, life-cycle steps built on the setters, a debug string, and registration of it
 * all by name.
 */
#include "nyx/NyxBasic.h"

#include "nyx/util/NyxStringUtil.h"

namespace nyx {

bool NyxBasic::set_exists(bool value) { return exists = value; }
bool NyxBasic::set_alive(bool value) { return alive = value; }
bool NyxBasic::set_active(bool value) { return active = value; }
bool NyxBasic::set_visible(bool value) { return visible = value; }

void NyxBasic::draw() {}
void NyxBasic::update() {}

// Routed through the virtual setters, so a subclass that overrides them sees revive, kill and
// destroy too.
void NyxBasic::revive() {
    set_alive(true);
    set_exists(true);
}

void NyxBasic::kill() {
    set_alive(false);
    set_exists(false);
}

// Unlike kill, destroy leaves alive as it was; the collision type becomes empty.
void NyxBasic::destroy() {
    set_exists(false);
    collisionType.reset();
}

std::string NyxBasic::toString() const {
    using nyx::util::LabelValuePair;
    return nyx::util::NyxStringUtil::getDebugString({
        LabelValuePair("active", active),
        LabelValuePair("visible", visible),
        LabelValuePair("alive", alive),
        LabelValuePair("exists", exists),
    });
}

// The flags are exposed as properties with their setters; ID is a plain field.
void NyxBasic::registerClass() {
    nyx::util::NyxReflect::define<NyxBasic>("nyx.NyxBasic")
        .factory<>()
        .property("exists", &NyxBasic::exists, &NyxBasic::set_exists)
        .property("alive", &NyxBasic::alive, &NyxBasic::set_alive)
        .property("active", &NyxBasic::active, &NyxBasic::set_active)
        .property("visible", &NyxBasic::visible, &NyxBasic::set_visible)
        .field("ID", &NyxBasic::ID)
        .method("update", &NyxBasic::update)
        .method("draw", &NyxBasic::draw)
        .method("kill", &NyxBasic::kill)
        .method("revive", &NyxBasic::revive)
        .method("destroy", &NyxBasic::destroy)
        .method("toString", &NyxBasic::toString)
        .done();
}

}  // namespace nyx
