/*
 * Keeps a registry of NyxClass entries, found by dotted name or by C++ type, with getters,
 * setters, methods and statics that are looked up by name. Dynamic is the value those calls pass
 * and return, with checked accessors. getProperty, setProperty and callMethod resolve the object's
 * class and then walk up its parents to find the name. An object whose exact type is unregistered
 * is matched to its deepest registered class, and that match is cached.
 */
#include "nyx/util/NyxReflect.h"

#include <unordered_map>

#include "kit/Num.h"

namespace nyx::util {

namespace {

// byName owns every NyxClass for the life of the program, so the raw pointers in byType and
// nearest stay valid.
struct Registry {
    // Classes live as long as the program; pointers to them are class values.
    std::map<std::string, std::unique_ptr<NyxClass>, std::less<>> byName;
    std::unordered_map<std::type_index, NyxClass*> byType;
    // Nearest registered class of an unregistered C++ type, found once.
    std::unordered_map<std::type_index, const NyxClass*> nearest;
};

// Built on first use, so registration may happen from other static initializers.
Registry& registry() {
    static Registry r;
    return r;
}

// Declared noreturn, so the switches that end in it need no return after it.
[[noreturn]] void invalidCast() { throw NyxError("Invalid Cast"); }

const NyxClass& classOrThrow(const Reflectable* object, const std::string& name) {
    const NyxClass* c = NyxReflect::getClass(object);
    if (!c) throw NyxError("No field " + name + " on an object of an unregistered class");
    return *c;
}

[[noreturn]] void noField(const NyxClass& c, const std::string& name) {
    throw NyxError("No field " + name + " on " + c.get_name());
}

}  // namespace

// --- Dynamic ---

bool Dynamic::asBool() const {
    // Null reads as false; Int, Float and the other types are rejected.
    switch (_type) {
        case Type::Null: return false;
        case Type::Bool: return _int != 0;
        default: invalidCast();
    }
}

// Bool is rejected here; Float goes through kit::toInt.
int32_t Dynamic::asInt() const {
    switch (_type) {
        case Type::Null: return 0;
        case Type::Int: return _int;
        case Type::Float: return kit::toInt(_float);
        default: invalidCast();
    }
}

double Dynamic::asFloat() const {
    switch (_type) {
        case Type::Null: return 0;
        case Type::Int: return _int;
        case Type::Float: return _float;
        default: invalidCast();
    }
}

const std::string& Dynamic::asString() const {
    if (_type != Type::String && _type != Type::Null) invalidCast();
    return _string;
}

// Null passes the check and hands back the stored handle as it is.
const std::shared_ptr<Reflectable>& Dynamic::asObject() const {
    if (_type != Type::Object && _type != Type::Null) invalidCast();
    return _object;
}

const DynamicFunction& Dynamic::asFunction() const {
    // Unlike the other accessors, Null is rejected here.
    if (_type != Type::Function) invalidCast();
    return _function;
}

const NyxClass* Dynamic::asClass() const {
    if (_type != Type::Class && _type != Type::Null) invalidCast();
    return _class;
}

Dynamic Dynamic::call(const DynamicArray& args) const {
    if (_type != Type::Function) throw NyxError("Cannot call " + toString());
    return _function(args);
}

std::string Dynamic::toString() const {
    switch (_type) {
        case Type::Null: return "null";
        case Type::Bool: return _int ? "true" : "false";
        case Type::Int: return std::to_string(_int);
        case Type::Float: return kit::formatFloat(_float);
        case Type::String: return _string;
        case Type::Function: return "<function>";
        case Type::Class: return _class->get_name();
        case Type::Object: {
            const NyxClass* c = NyxReflect::getClass(_object.get());
            if (c) {
                // A registered toString method, found through the parents, takes precedence over
                // the class name.
                if (const auto* m = c->findMethod("toString")) return (*m)(*_object, {}).toString();
                return c->get_name();
            }
            return "<object>";
        }
    }
    return "null";
}

bool Dynamic::operator==(const Dynamic& o) const {
    // Two numbers compare by their asFloat values, so their types need not match.
    if (isNumber() && o.isNumber()) return asFloat() == o.asFloat();
    if (_type != o._type) return false;
    switch (_type) {
        case Type::Null: return true;
        case Type::Bool:
        case Type::Int: return _int == o._int;
        case Type::Float: return _float == o._float;
        case Type::String: return _string == o._string;
        // Objects are equal only when they are the same object.
        case Type::Object: return _object == o._object;
        case Type::Class: return _class == o._class;
        // Functions never compare equal, not even to themselves.
        case Type::Function: return false;
    }
    return false;
}

// --- NyxClass ---

std::string NyxClass::get_simpleName() const {
    // "a.b.C" gives "C"; a name with no dot is returned whole.
    const auto dot = _name.rfind('.');
    return dot == std::string::npos ? _name : _name.substr(dot + 1);
}

const NyxClass* NyxClass::get_parent() const {
    // typeid(void) marks no parent. The parent is looked up on each call, so it may be registered
    // after the child.
    if (_parentType == typeid(void)) return nullptr;
    return NyxReflect::classOfType(_parentType);
}

bool NyxClass::isSubclassOf(const NyxClass* other) const {
    // A class counts as a subclass of itself.
    for (const NyxClass* c = this; c; c = c->get_parent()) {
        if (c == other) return true;
    }
    return false;
}

std::shared_ptr<Reflectable> NyxClass::createInstance(const DynamicArray& args) const {
    return _factory ? _factory(args) : nullptr;
}

const NyxClass::Getter* NyxClass::findGetter(const std::string& name) const {
    // Searches from this class upward, so the nearest definition wins and a subclass overrides its
    // parent.
    for (const NyxClass* c = this; c; c = c->get_parent()) {
        if (auto it = c->_getters.find(name); it != c->_getters.end()) return &it->second;
    }
    return nullptr;
}

const NyxClass::Setter* NyxClass::findSetter(const std::string& name) const {
    for (const NyxClass* c = this; c; c = c->get_parent()) {
        if (auto it = c->_setters.find(name); it != c->_setters.end()) return &it->second;
    }
    return nullptr;
}

const NyxClass::Method* NyxClass::findMethod(const std::string& name) const {
    for (const NyxClass* c = this; c; c = c->get_parent()) {
        if (auto it = c->_methods.find(name); it != c->_methods.end()) return &it->second;
    }
    return nullptr;
}

const DynamicFunction* NyxClass::findStatic(const std::string& name) const {
    // Statics are not inherited: only this class is searched.
    if (auto it = _statics.find(name); it != _statics.end()) return &it->second;
    return nullptr;
}

Dynamic NyxClass::callStatic(const std::string& name, const DynamicArray& args) const {
    const DynamicFunction* f = findStatic(name);
    if (!f) throw NyxError("No static function " + name + " on " + _name);
    return (*f)(args);
}

// --- NyxReflect ---

NyxClass* NyxReflect::defineClass(const std::string& name, std::type_index type, std::type_index parent) {
    Registry& r = registry();
    auto it = r.byName.find(name);
    // A name defined again reuses its entry, so pointers handed out earlier stay valid while its
    // fields are overwritten.
    if (it == r.byName.end()) {
        it = r.byName.emplace(name, std::unique_ptr<NyxClass>(new NyxClass())).first;
    }
    NyxClass* c = it->second.get();
    c->_name = name;
    c->_type = type;
    // A void parent leaves any parent set earlier in place.
    if (parent != typeid(void)) c->_parentType = parent;
    r.byType[type] = c;
    // Any new class may now be the nearest match for some unregistered type.
    r.nearest.clear();
    return c;
}

const NyxClass* NyxReflect::resolveClass(const std::string& dottedName) {
    const Registry& r = registry();
    auto it = r.byName.find(dottedName);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const NyxClass* NyxReflect::classOfType(std::type_index type) {
    const Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const NyxClass* NyxReflect::getClass(const Reflectable* object) {
    if (!object) return nullptr;
    // The object's dynamic type, so a subclass object is looked up as that subclass.
    const std::type_index type = typeid(*object);
    if (const NyxClass* c = classOfType(type)) return c;
    Registry& r = registry();
    if (auto it = r.nearest.find(type); it != r.nearest.end()) return it->second;
    // The deepest registered class the object is an instance of.
    const NyxClass* best = nullptr;
    // Scans every class in name order. A match that is a subclass of the current best replaces it,
    // so the deepest class along one line wins; among unrelated matches the first one found is
    // kept.
    for (const auto& [name, c] : r.byName) {
        if (!c->_isInstance || !c->_isInstance(object)) continue;
        if (!best || c->isSubclassOf(best)) best = c.get();
    }
    // A null result is cached too, until the next defineClass.
    r.nearest[type] = best;
    return best;
}

std::string NyxReflect::getClassName(const Reflectable* object) {
    const NyxClass* c = getClass(object);
    return c ? c->get_name() : std::string();
}

bool NyxReflect::hasField(const Reflectable* object, const std::string& name) {
    const NyxClass* c = getClass(object);
    // A name that only has a setter does not count as a field.
    return c && (c->findGetter(name) || c->findMethod(name));
}

Dynamic NyxReflect::getProperty(const std::shared_ptr<Reflectable>& object, const std::string& name) {
    if (!object) throw NyxError("Cannot read " + name + " of null");
    const NyxClass& c = classOrThrow(object.get(), name);
    if (const auto* g = c.findGetter(name)) return (*g)(*object);
    if (const auto* m = c.findMethod(name)) {
        // The function holds copies of the method and the object handle, so it keeps the object
        // alive after the caller lets go.
        NyxClass::Method method = *m;
        std::shared_ptr<Reflectable> self = object;
        return DynamicFunction([method, self](const DynamicArray& args) { return method(*self, args); });
    }
    noField(c, name);
}

Dynamic NyxReflect::setProperty(const std::shared_ptr<Reflectable>& object, const std::string& name,
                                const Dynamic& value) {
    if (!object) throw NyxError("Cannot write " + name + " of null");
    const NyxClass& c = classOrThrow(object.get(), name);
    // Only setters are searched; a name that only has a getter or method throws.
    if (const auto* s = c.findSetter(name)) return (*s)(*object, value);
    noField(c, name);
}

Dynamic NyxReflect::callMethod(const std::shared_ptr<Reflectable>& object, const std::string& name,
                               const DynamicArray& args) {
    if (!object) throw NyxError("Cannot call " + name + " of null");
    const NyxClass& c = classOrThrow(object.get(), name);
    // Methods are tried before getters. A getter's value is called only when it holds a function.
    if (const auto* m = c.findMethod(name)) return (*m)(*object, args);
    if (const auto* g = c.findGetter(name)) {
        const Dynamic value = (*g)(*object);
        if (value.type() == Dynamic::Type::Function) return value.call(args);
        throw NyxError("Field " + name + " of " + c.get_name() + " is not a function");
    }
    noField(c, name);
}

}  // namespace nyx::util
