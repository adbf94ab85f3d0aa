#pragma once
// Access by name: a small registry of classes (dotted names, factories, named properties
// and methods) and the dynamic value that travels through it.
//
// Registering a class, in its own .cpp (one line per member), called from the one list of
// classes (nyx::registerEngineClasses): a static initialiser in a static library is dropped.
//
//   void NyxBasic::registerClass() {
//     nyx::util::NyxReflect::define<NyxBasic>("nyx.NyxBasic")
//       .factory<>()                                     // new NyxBasic() from the class value
//       .property("exists", &NyxBasic::exists, &NyxBasic::set_exists)
//       .field("ID", &NyxBasic::ID)
//       .method("kill", &NyxBasic::kill)
//       .done();
//   }
//
//   define<Derived, Base>(...) names the C++ base whose registered members are inherited.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace nyx::util {

// Root of everything a dynamic value can hold as an object; polymorphic so that handles can
// be cast to any registered class.
class Reflectable {
public:
    virtual ~Reflectable() = default;
};

class Dynamic;
class NyxClass;
using DynamicArray = std::vector<Dynamic>;
using DynamicFunction = std::function<Dynamic(const DynamicArray&)>;

// The text exception raised by errors of use.
class NyxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value of any engine type: null, Bool, Int, Float, String, object handle, function or class.
class Dynamic {
public:
    enum class Type { Null, Bool, Int, Float, String, Object, Function, Class };

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool v) : _type(Type::Bool), _int(v ? 1 : 0) {}
    Dynamic(int32_t v) : _type(Type::Int), _int(v) {}
    Dynamic(double v) : _type(Type::Float), _float(v) {}
    Dynamic(float v) : _type(Type::Float), _float(v) {}
    Dynamic(const char* v) : _type(v ? Type::String : Type::Null), _string(v ? v : "") {}
    Dynamic(std::string v) : _type(Type::String), _string(std::move(v)) {}
    Dynamic(DynamicFunction f) : _type(f ? Type::Function : Type::Null), _function(std::move(f)) {}
    Dynamic(const NyxClass* c) : _type(c ? Type::Class : Type::Null), _class(c) {}
    template <class T, std::enable_if_t<std::is_base_of_v<Reflectable, T>, int> = 0>
    Dynamic(const std::shared_ptr<T>& p)
        : _type(p ? Type::Object : Type::Null), _object(std::static_pointer_cast<Reflectable>(p)) {}

    Type type() const { return _type; }
    bool isNull() const { return _type == Type::Null; }
    bool isNumber() const { return _type == Type::Int || _type == Type::Float; }

    // Conversions raise "Invalid Cast" when the value is not of a fitting kind; null gives
    // false, 0, the empty text, a null handle.
    bool asBool() const;
    int32_t asInt() const;  // a Float truncates toward zero
    double asFloat() const;
    const std::string& asString() const;
    const std::shared_ptr<Reflectable>& asObject() const;
    const DynamicFunction& asFunction() const;
    const NyxClass* asClass() const;
    // The object cast to T; null when the value is null; "Invalid Cast" when it is not a T.
    template <class T>
    std::shared_ptr<T> as() const {
        if (isNull()) return nullptr;
        auto p = std::dynamic_pointer_cast<T>(asObject());
        if (!p) throw NyxError("Invalid Cast");
        return p;
    }

    // Calls a function value; raises a text error when the value is not a function.
    Dynamic call(const DynamicArray& args = {}) const;

    // The general conversion to text: numbers as "%.10g" (integers plainly), "true"/"false",
    // "null", objects through their registered toString.
    std::string toString() const;

    // Same kind and value; objects and classes by identity.
    bool operator==(const Dynamic& o) const;

private:
    Type _type = Type::Null;
    int32_t _int = 0;
    double _float = 0;
    std::string _string;
    std::shared_ptr<Reflectable> _object;
    DynamicFunction _function;
    const NyxClass* _class = nullptr;
};

// Conversion between C++ values and Dynamic, used by the binding helpers.
template <class T, class = void>
struct DynamicConvert;
template <>
struct DynamicConvert<Dynamic> {
    static Dynamic from(const Dynamic& d) { return d; }
    static Dynamic to(const Dynamic& v) { return v; }
};
template <>
struct DynamicConvert<bool> {
    static bool from(const Dynamic& d) { return d.asBool(); }
    static Dynamic to(bool v) { return v; }
};
template <class T>
struct DynamicConvert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T from(const Dynamic& d) { return static_cast<T>(d.asInt()); }
    static Dynamic to(T v) { return static_cast<int32_t>(v); }
};
template <class T>
struct DynamicConvert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T from(const Dynamic& d) { return static_cast<T>(d.asFloat()); }
    static Dynamic to(T v) { return static_cast<double>(v); }
};
template <class T>
struct DynamicConvert<T, std::enable_if_t<std::is_enum_v<T>>> {
    static T from(const Dynamic& d) { return static_cast<T>(d.asInt()); }
    static Dynamic to(T v) { return static_cast<int32_t>(v); }
};
template <>
struct DynamicConvert<std::string> {
    static std::string from(const Dynamic& d) { return d.asString(); }
    static Dynamic to(const std::string& v) { return v; }
};
template <class T>
struct DynamicConvert<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Reflectable, T>>> {
    static std::shared_ptr<T> from(const Dynamic& d) { return d.template as<T>(); }
    static Dynamic to(const std::shared_ptr<T>& v) { return v; }
};
template <>
struct DynamicConvert<DynamicFunction> {
    static DynamicFunction from(const Dynamic& d) {
        return d.isNull() ? DynamicFunction() : d.asFunction();
    }
    static Dynamic to(const DynamicFunction& v) { return v; }
};
template <>
struct DynamicConvert<const NyxClass*> {
    static const NyxClass* from(const Dynamic& d) { return d.asClass(); }
    static Dynamic to(const NyxClass* v) { return v; }
};

template <class T>
using DynamicPlain = std::remove_cv_t<std::remove_reference_t<T>>;

// One registered class: the "class value" of the engine.
class NyxClass {
public:
    using Getter = std::function<Dynamic(Reflectable&)>;
    using Setter = std::function<Dynamic(Reflectable&, const Dynamic&)>;
    using Method = std::function<Dynamic(Reflectable&, const DynamicArray&)>;
    using Factory = std::function<std::shared_ptr<Reflectable>(const DynamicArray&)>;

    const std::string& get_name() const { return _name; }
    // The part after the last ".".
    std::string get_simpleName() const;
    // The registered base class, or null.
    const NyxClass* get_parent() const;
    // This class or one of its registered bases is `other`.
    bool isSubclassOf(const NyxClass* other) const;
    // The object is an instance of this class (or of a subclass).
    bool isInstance(const Reflectable* object) const { return object && _isInstance(object); }
    bool hasFactory() const { return static_cast<bool>(_factory); }
    // A new instance made with the arguments; null when the class has no factory.
    std::shared_ptr<Reflectable> createInstance(const DynamicArray& args = {}) const;
    // Named members, this class first, then its bases.
    const Getter* findGetter(const std::string& name) const;
    const Setter* findSetter(const std::string& name) const;
    const Method* findMethod(const std::string& name) const;
    const DynamicFunction* findStatic(const std::string& name) const;
    // Calls a static function registered on the class; raises a text error naming it when absent.
    Dynamic callStatic(const std::string& name, const DynamicArray& args = {}) const;

private:
    friend class NyxReflect;
    template <class T>
    friend class NyxClassBuilder;
    NyxClass() = default;

    std::string _name;
    std::type_index _type = typeid(void);
    std::type_index _parentType = typeid(void);
    std::function<bool(const Reflectable*)> _isInstance;
    Factory _factory;
    std::map<std::string, Getter, std::less<>> _getters;
    std::map<std::string, Setter, std::less<>> _setters;
    std::map<std::string, Method, std::less<>> _methods;
    std::map<std::string, DynamicFunction, std::less<>> _statics;
};

// Fluent registration of one C++ class; each call adds one named member.
template <class T>
class NyxClassBuilder {
public:
    explicit NyxClassBuilder(NyxClass* c) : _class(c) {}

    // Creation from the class value with the constructor's leading arguments (the others
    // keep their defaults): factory<>() for none, factory<double, double>() for two Floats.
    template <class... A>
    NyxClassBuilder& factory() {
        _class->_factory = [](const DynamicArray& args) -> std::shared_ptr<Reflectable> {
            return make<A...>(args, std::index_sequence_for<A...>{});
        };
        return *this;
    }
    NyxClassBuilder& factory(NyxClass::Factory f) {
        _class->_factory = std::move(f);
        return *this;
    }

    // A plain field read and written directly.
    template <class V>
    NyxClassBuilder& field(const std::string& name, V T::*member) {
        _class->_getters[name] = [member](Reflectable& o) {
            return DynamicConvert<V>::to(self(o).*member);
        };
        _class->_setters[name] = [member](Reflectable& o, const Dynamic& v) {
            self(o).*member = DynamicConvert<V>::from(v);
            return v;
        };
        return *this;
    }
    // A property whose value is read from a field and written through its setter.
    template <class V, class R, class P>
    NyxClassBuilder& property(const std::string& name, V T::*member, R (T::*setter)(P)) {
        _class->_getters[name] = [member](Reflectable& o) {
            return DynamicConvert<V>::to(self(o).*member);
        };
        addSetter(name, setter);
        return *this;
    }
    // A property with a getter and (optionally) a setter.
    template <class G, class R, class P>
    NyxClassBuilder& property(const std::string& name, G (T::*getter)(), R (T::*setter)(P)) {
        addGetter(name, getter);
        addSetter(name, setter);
        return *this;
    }
    template <class G, class R, class P>
    NyxClassBuilder& property(const std::string& name, G (T::*getter)() const, R (T::*setter)(P)) {
        addGetter(name, getter);
        addSetter(name, setter);
        return *this;
    }
    template <class G>
    NyxClassBuilder& readOnly(const std::string& name, G (T::*getter)()) {
        addGetter(name, getter);
        return *this;
    }
    template <class G>
    NyxClassBuilder& readOnly(const std::string& name, G (T::*getter)() const) {
        addGetter(name, getter);
        return *this;
    }
    // A method whose parameters convert from the arguments; missing trailing arguments take
    // their type's zero value (register a lambda for other defaults).
    template <class R, class... A>
    NyxClassBuilder& method(const std::string& name, R (T::*fn)(A...)) {
        _class->_methods[name] = [fn](Reflectable& o, const DynamicArray& args) {
            return invoke(self(o), fn, args, std::index_sequence_for<A...>{});
        };
        return *this;
    }
    template <class R, class... A>
    NyxClassBuilder& method(const std::string& name, R (T::*fn)(A...) const) {
        _class->_methods[name] = [fn](Reflectable& o, const DynamicArray& args) {
            return invoke(self(o), fn, args, std::index_sequence_for<A...>{});
        };
        return *this;
    }
    NyxClassBuilder& method(const std::string& name, std::function<Dynamic(T&, const DynamicArray&)> fn) {
        _class->_methods[name] = [fn](Reflectable& o, const DynamicArray& args) {
            return fn(self(o), args);
        };
        return *this;
    }
    // A static function of the class (reached by the class's name, e.g. Main's main).
    NyxClassBuilder& staticMethod(const std::string& name, DynamicFunction fn) {
        _class->_statics[name] = std::move(fn);
        return *this;
    }
    // Ends a registration chain; lets it initialise a static.
    bool done() const { return true; }

    static T& self(Reflectable& o) { return dynamic_cast<T&>(o); }

    static Dynamic arg(const DynamicArray& args, size_t i) {
        return i < args.size() ? args[i] : Dynamic();
    }
    template <class A>
    static DynamicPlain<A> argAs(const DynamicArray& args, size_t i) {
        if (i >= args.size()) return DynamicPlain<A>{};
        return DynamicConvert<DynamicPlain<A>>::from(args[i]);
    }

private:
    template <class... A, size_t... I>
    static std::shared_ptr<Reflectable> make(const DynamicArray& args, std::index_sequence<I...>) {
        return std::make_shared<T>(argAs<A>(args, I)...);
    }
    template <class O, class F, size_t... I>
    static Dynamic invoke(O& o, F fn, const DynamicArray& args, std::index_sequence<I...>) {
        using R = decltype((o.*fn)(argAs<std::tuple_element_t<I, FnArgs<F>>>(args, I)...));
        if constexpr (std::is_void_v<R>) {
            (o.*fn)(argAs<std::tuple_element_t<I, FnArgs<F>>>(args, I)...);
            return Dynamic();
        } else {
            return DynamicConvert<DynamicPlain<R>>::to(
                (o.*fn)(argAs<std::tuple_element_t<I, FnArgs<F>>>(args, I)...));
        }
    }
    template <class F>
    struct FnArgsOf;
    template <class R, class C, class... A>
    struct FnArgsOf<R (C::*)(A...)> {
        using type = std::tuple<A...>;
    };
    template <class R, class C, class... A>
    struct FnArgsOf<R (C::*)(A...) const> {
        using type = std::tuple<A...>;
    };
    template <class F>
    using FnArgs = typename FnArgsOf<F>::type;

    template <class G>
    void addGetter(const std::string& name, G getter) {
        _class->_getters[name] = [getter](Reflectable& o) {
            return DynamicConvert<DynamicPlain<decltype((self(o).*getter)())>>::to((self(o).*getter)());
        };
    }
    template <class S>
    void addSetter(const std::string& name, S setter) {
        if (!setter) return;
        _class->_setters[name] = [setter](Reflectable& o, const Dynamic& v) -> Dynamic {
            using P = std::tuple_element_t<0, FnArgs<S>>;
            using R = decltype((self(o).*setter)(std::declval<DynamicPlain<P>>()));
            if constexpr (std::is_void_v<R>) {
                (self(o).*setter)(DynamicConvert<DynamicPlain<P>>::from(v));
                return v;
            } else {
                return DynamicConvert<DynamicPlain<R>>::to(
                    (self(o).*setter)(DynamicConvert<DynamicPlain<P>>::from(v)));
            }
        };
    }

    NyxClass* _class;
};

// The registry itself: static operations only.
class NyxReflect {
public:
    // Registers (or extends) the class T under its dotted name; Base is T's registered base.
    template <class T, class Base = void>
    static NyxClassBuilder<T> define(const std::string& name) {
        NyxClass* c = defineClass(name, typeid(T), typeid(Base));
        c->_isInstance = [](const Reflectable* o) { return dynamic_cast<const T*>(o) != nullptr; };
        return NyxClassBuilder<T>(c);
    }

    // The class registered under a dotted name, or null.
    static const NyxClass* resolveClass(const std::string& dottedName);
    // The class value of the C++ type T, or null when T is not registered.
    template <class T>
    static const NyxClass* classOf() {
        return classOfType(typeid(T));
    }
    static const NyxClass* classOfType(std::type_index type);
    // The most derived registered class of an object (its own or the nearest registered
    // base); null for null or an unregistered object.
    static const NyxClass* getClass(const Reflectable* object);
    static const NyxClass* getClass(const std::shared_ptr<Reflectable>& object) {
        return getClass(object.get());
    }
    // The registered dotted name of an object's class, or empty.
    static std::string getClassName(const Reflectable* object);

    // Named access with property semantics: a property's getter/setter runs; reading a method
    // gives a function bound to the object. Unknown names raise a text error naming them.
    static bool hasField(const Reflectable* object, const std::string& name);
    static Dynamic getProperty(const std::shared_ptr<Reflectable>& object, const std::string& name);
    static Dynamic setProperty(const std::shared_ptr<Reflectable>& object, const std::string& name,
                               const Dynamic& value);
    // Calls the method of that name (or a function held in a property of that name).
    static Dynamic callMethod(const std::shared_ptr<Reflectable>& object, const std::string& name,
                              const DynamicArray& args = {});

private:
    static NyxClass* defineClass(const std::string& name, std::type_index type, std::type_index parent);
};

}  // namespace nyx::util
