/*
 * Tests the reflection registry and the Dynamic value type against a test class, Counter, whose
 * registration runs while `_counterRegistered` is initialised, so every test here relies on it.
 * The registration gives Counter a one-integer factory, a field, a property with a setter, an
 * instance method and a static function. Tests then reach the class by name and by C++ type, build
 * instances from Dynamic arguments, and read, write and call members through NyxReflect. Unknown
 * names are expected to raise NyxError, and unregistered subclasses are expected to resolve to
 * their nearest registered base. Dynamic tests cover text output, numeric conversion and the
 * "Invalid Cast" error.
 */
#include "nyx/util/NyxReflect.h"

#include <gtest/gtest.h>

#include "nyx/NyxBasic.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxState.h"

using nyx::util::Dynamic;
using nyx::util::DynamicArray;
using nyx::util::NyxError;
using nyx::util::NyxReflect;

namespace {

// A class registered only for this test, with a field, a property and a method.
class Counter : public nyx::NyxBasic {
public:
    // Registered as a plain field, so reflection reads and writes it directly.
    int32_t count = 0;
    // Exposed only through the "rate" property, whose setter is set_rate.
    double rate = 0;
    // Counts set_rate runs, so a test can tell that a reflected write went through the setter
    // rather than straight to `rate`.
    int32_t setterCalls = 0;
    explicit Counter(int32_t start = 0) : count(start) {}
    // Returns the stored value, which is the shape the property setter is registered with.
    double set_rate(double value) {
        setterCalls++;
        return rate = value;
    }
    // Adds `amount`, or twice `amount` when `twice` is true; from count 1, addTo(3, true) gives 1
    // + 6 = 7.
    int32_t addTo(int32_t amount, bool twice) { return count += twice ? 2 * amount : amount; }
};

// Registered under its base's name only: lookups fall back to the nearest registered class.
class Unregistered : public Counter {};

// Chains the whole registration into one static initializer; `factory<int32_t>` is what lets
// createInstance({Dynamic(5)}) build Counter(5).
const bool _counterRegistered = NyxReflect::define<Counter, nyx::NyxBasic>("test.Counter")
                                    .factory<int32_t>()
                                    .field("count", &Counter::count)
                                    .property("rate", &Counter::rate, &Counter::set_rate)
                                    .method("addTo", &Counter::addTo)
                                    .staticMethod("twice", [](const DynamicArray& a) {
                                        // Reads the first argument as an integer and returns it
                                        // doubled, so 21 gives 42.
                                        return Dynamic(a.at(0).asInt() * 2);
                                    })
                                    .done();

// Each case pairs a Dynamic with the text toString must give: whole doubles print without a
// fraction (2.0 gives "2") and 0.1 + 0.2 prints as "0.3".
TEST(NyxReflectTest, DynamicConvertsAndPrintsAsTheGeneralConversion) {
    struct Case {
        Dynamic value;
        std::string text;
    };
    const Case cases[] = {
        {Dynamic(), "null"},     {Dynamic(true), "true"},  {Dynamic(false), "false"},
        {Dynamic(42), "42"},     {Dynamic(1.5), "1.5"},    {Dynamic(2.0), "2"},
        {Dynamic(0.1 + 0.2), "0.3"}, {Dynamic("text"), "text"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toString(), c.text);
    // -2.7 becomes -2, not -3.
    EXPECT_EQ(Dynamic(-2.7).asInt(), -2);  // truncation toward zero
    EXPECT_EQ(Dynamic(7).asFloat(), 7.0);
    // An int and a double with the same numeric value compare equal.
    EXPECT_TRUE(Dynamic(3) == Dynamic(3.0));
}

// The message must be exactly "Invalid Cast"; FAIL is reached only if asInt does not throw.
TEST(NyxReflectTest, WrongKindRaisesInvalidCast) {
    try {
        (void)Dynamic("x").asInt();
        FAIL();
    } catch (const NyxError& e) {
        EXPECT_STREQ(e.what(), "Invalid Cast");
    }
    EXPECT_THROW((void)Dynamic(1).asBool(), NyxError);
    auto basic = std::make_shared<nyx::NyxBasic>();
    // A NyxBasic held in a Dynamic cannot be read as the derived NyxObject, while a null Dynamic
    // reads as a null pointer instead of throwing.
    EXPECT_THROW((void)Dynamic(basic).as<nyx::NyxObject>(), NyxError);
    EXPECT_EQ(Dynamic().as<nyx::NyxObject>(), nullptr);
}

// Lookup by name and by type must give the same class record, and a missing name gives null rather
// than an error.
TEST(NyxReflectTest, ClassesByNameAndByType) {
    const auto* cls = NyxReflect::resolveClass("test.Counter");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, NyxReflect::classOf<Counter>());
    // The simple name drops the "test." prefix of the registered name.
    EXPECT_EQ(cls->get_simpleName(), "Counter");
    EXPECT_EQ(cls->get_parent(), NyxReflect::resolveClass("nyx.NyxBasic"));
    EXPECT_TRUE(cls->isSubclassOf(NyxReflect::resolveClass("nyx.NyxBasic")));
    EXPECT_EQ(NyxReflect::resolveClass("no.Such"), nullptr);
    EXPECT_EQ(NyxReflect::resolveClass("nyx.NyxState"), NyxReflect::classOf<nyx::NyxState>());
}

TEST(NyxReflectTest, CreatesInstancesFromTheClassValue) {
    // createInstance returns a base pointer; the cast confirms that the factory built a real
    // Counter from the argument 5.
    auto made = NyxReflect::resolveClass("test.Counter")->createInstance({Dynamic(5)});
    auto counter = std::dynamic_pointer_cast<Counter>(made);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->count, 5);
    // Missing constructor arguments take their defaults.
    auto object = std::dynamic_pointer_cast<nyx::NyxObject>(
        NyxReflect::resolveClass("nyx.NyxObject")->createInstance({Dynamic(3.0)}));
    ASSERT_NE(object, nullptr);
    // One argument goes to x and the missing one leaves y at 0.
    EXPECT_EQ(object->x, 3.0);
    EXPECT_EQ(object->y, 0.0);
}

// Starts with count 1, so the method call below gives 1 + 2 * 3 = 7.
TEST(NyxReflectTest, PropertiesRunTheirSettersAndMethodsConvertArguments) {
    auto counter = std::make_shared<Counter>(1);
    NyxReflect::setProperty(counter, "rate", 2.5);
    EXPECT_EQ(counter->rate, 2.5);
    EXPECT_EQ(counter->setterCalls, 1);
    EXPECT_EQ(NyxReflect::getProperty(counter, "count").asInt(), 1);
    // The Dynamic arguments are converted to the int32_t and bool that addTo takes.
    EXPECT_EQ(NyxReflect::callMethod(counter, "addTo", {Dynamic(3), Dynamic(true)}).asInt(), 7);
    // Inherited members come from the registered base.
    NyxReflect::setProperty(counter, "visible", false);
    EXPECT_FALSE(counter->visible);
    // A method read as a property is a function bound to the object.
    const Dynamic bound = NyxReflect::getProperty(counter, "addTo");
    // The bound function acts on the same object: count goes from 7 to 7 + 1 = 8.
    EXPECT_EQ(bound.call({Dynamic(1), Dynamic(false)}).asInt(), 8);
}

TEST(NyxReflectTest, UnknownNamesRaiseATextErrorNamingThem) {
    auto counter = std::make_shared<Counter>();
    // Runs f and fails if nothing is thrown; otherwise the NyxError message must contain the
    // missing name.
    const auto expectNamed = [](const auto& f, const std::string& name) {
        try {
            f();
            FAIL() << "no error for " << name;
        } catch (const NyxError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    };
    expectNamed([&] { NyxReflect::setProperty(counter, "speed", 1); }, "speed");
    expectNamed([&] { NyxReflect::getProperty(counter, "speed"); }, "speed");
    expectNamed([&] { NyxReflect::callMethod(counter, "jump"); }, "jump");
    expectNamed([&] { NyxReflect::resolveClass("test.Counter")->callStatic("thrice"); }, "thrice");
}

// Unregistered has no registration of its own, yet its class, its class name and its field writes
// all come from test.Counter.
TEST(NyxReflectTest, UnregisteredSubclassUsesTheNearestRegisteredClass) {
    auto object = std::make_shared<Unregistered>();
    EXPECT_EQ(NyxReflect::getClass(object.get()), NyxReflect::classOf<Counter>());
    EXPECT_EQ(NyxReflect::getClassName(object.get()), "test.Counter");
    NyxReflect::setProperty(object, "count", 4);
    EXPECT_EQ(object->count, 4);
}

TEST(NyxReflectTest, StaticFunctionsAreCalledByTheClassName) {
    EXPECT_EQ(NyxReflect::resolveClass("test.Counter")->callStatic("twice", {Dynamic(21)}).asInt(), 42);
}

}  // namespace
