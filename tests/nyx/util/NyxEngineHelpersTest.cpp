// The helpers that read engine objects: sorting positioned objects, class names, the
// debugger's precision and CSV from bitmaps.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "nyx/NyxBasic.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/system/frontEnds/DebuggerFrontEnd.h"
#include "nyx/util/NyxAngle.h"
#include "nyx/util/NyxMath.h"
#include "nyx/util/NyxRect.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/NyxSort.h"
#include "nyx/util/NyxStringUtil.h"

using nyx::util::NyxReflect;
using nyx::util::NyxSort;
using nyx::util::NyxStringUtil;

namespace {

// A 2 x 2 bitmap class: black at the top left, white elsewhere.
class CheckerBitmap : public kit::BitmapData, public nyx::util::Reflectable {
public:
    // Filled opaque white and then given one black pixel, so each CSV below has exactly one cell
    // that differs, at the top left.
    CheckerBitmap() : kit::BitmapData(2, 2, true, 0xFFFFFFFF) { setPixel32(0, 0, 0xFF000000); }
};

// Derives from NyxObject but is never passed to NyxReflect::define, so reflection finds no class
// for it.
class UnregisteredObject : public nyx::NyxObject {};

// Runs while the test binary sets up its globals, before any test, so classOf<CheckerBitmap> finds
// the name; the default factory lets imageToCSV build a bitmap from the class alone.
const bool _registered =
    NyxReflect::define<CheckerBitmap>("tests::util.CheckerBitmap").factory<>().done();

std::shared_ptr<kit::BitmapData> checker() { return std::make_shared<CheckerBitmap>(); }

}  // namespace

// byY looks at y only: ASCENDING gives -1 when the first has the smaller y, DESCENDING flips the
// sign, equal y gives 0, and a null side also gives 0.
TEST(NyxSortByY, OrdersPositionedObjectsByY) {
    auto high = std::make_shared<nyx::NyxObject>(0, 5);
    auto low = std::make_shared<nyx::NyxObject>(0, 10);
    EXPECT_EQ(NyxSort::byY(NyxSort::ASCENDING, high, low), -1);
    EXPECT_EQ(NyxSort::byY(NyxSort::ASCENDING, low, high), 1);
    EXPECT_EQ(NyxSort::byY(NyxSort::DESCENDING, high, low), 1);
    EXPECT_EQ(NyxSort::byY(NyxSort::DESCENDING, high, high), 0);
    EXPECT_EQ(NyxSort::byY(NyxSort::ASCENDING, high, nullptr), 0);
}

TEST(NyxSortByY, SortsATypedGroupStably) {
    nyx::group::NyxTypedGroup<nyx::NyxObject> group;
    auto a = group.add(std::make_shared<nyx::NyxObject>(0, 30));
    auto b = group.add(std::make_shared<nyx::NyxObject>(1, 10));
    auto c = group.add(std::make_shared<nyx::NyxObject>(2, 30));
    auto d = group.add(std::make_shared<nyx::NyxObject>(3, 20));
    // a and c tie at y 30 and must keep insertion order in both directions, so the sort has to be
    // stable, and DESCENDING cannot be done by reversing the ascending result.
    group.sort(NyxSort::byY, NyxSort::ASCENDING);
    EXPECT_EQ(group.member(0), b);
    EXPECT_EQ(group.member(1), d);
    EXPECT_EQ(group.member(2), a);  // ties keep their order
    EXPECT_EQ(group.member(3), c);
    group.sort(NyxSort::byY, NyxSort::DESCENDING);
    EXPECT_EQ(group.member(0), a);
    EXPECT_EQ(group.member(1), c);
    EXPECT_EQ(group.member(3), b);
}

TEST(NyxStringUtilEngine, FormatClassName) {
    auto object = std::make_shared<nyx::NyxObject>();
    // false gives the full dotted name, true only the part after the last dot.
    EXPECT_EQ(NyxStringUtil::formatClassName(object.get(), false), "nyx.NyxObject");
    EXPECT_EQ(NyxStringUtil::formatClassName(object.get(), true), "NyxObject");
    const auto* cls = NyxReflect::classOf<CheckerBitmap>();
    EXPECT_EQ(NyxStringUtil::formatClassName(cls, false), "tests.util.CheckerBitmap");  // "::" read as "."
    EXPECT_EQ(NyxStringUtil::formatClassName(cls, true), "CheckerBitmap");
    UnregisteredObject unregistered;
    // An unregistered class gives no value rather than an empty string, and a null pointer does
    // the same.
    EXPECT_FALSE(NyxStringUtil::formatClassName(&unregistered, true).has_value());
    EXPECT_FALSE(NyxStringUtil::formatClassName(static_cast<const nyx::util::Reflectable*>(nullptr), true));
}

TEST(NyxStringUtilEngine, SameClassName) {
    auto a = std::make_shared<nyx::NyxObject>();
    auto b = std::make_shared<nyx::NyxObject>();
    auto basic = std::make_shared<nyx::NyxBasic>();
    EXPECT_TRUE(NyxStringUtil::sameClassName(a.get(), b.get()));
    // Compares reflected names, so two NyxObject instances match while NyxObject and NyxBasic do
    // not.
    EXPECT_FALSE(NyxStringUtil::sameClassName(a.get(), basic.get()));
}

TEST(NyxStringUtilEngine, DebugStringUsesTheDebuggerPrecision) {
    // NyxG::debugger is global; the default 3 is checked with EXPECT, not ASSERT, so a mismatch
    // still reaches the restore and later tests keep the default.
    ASSERT_NE(nyx::NyxG::debugger, nullptr);
    const int saved = nyx::NyxG::debugger->precision;
    EXPECT_EQ(saved, 3);
    nyx::NyxG::debugger->precision = 1;
    // At precision 1, 1.26 rounds to 1.3; back at 3, 1.23456 becomes 1.235.
    EXPECT_EQ(NyxStringUtil::getDebugString({{"x", 1.26}}), "(x: 1.3)");
    nyx::NyxG::debugger->precision = saved;
    EXPECT_EQ(NyxStringUtil::getDebugString({{"x", 1.23456}}), "(x: 1.235)");
}

TEST(NyxStringUtilEngine, BitmapToCSV) {
    // Black gives 1 and white 0; the second argument inverts this, and the third repeats each
    // pixel as a scale by scale block, so 2 x 2 becomes 4 x 4.
    EXPECT_EQ(NyxStringUtil::bitmapToCSV(checker()), "1, 0\n0, 0");
    EXPECT_EQ(NyxStringUtil::bitmapToCSV(checker(), true), "0, 1\n1, 1");
    EXPECT_EQ(NyxStringUtil::bitmapToCSV(checker(), false, 2),
              "1, 1, 0, 0\n1, 1, 0, 0\n0, 0, 0, 0\n0, 0, 0, 0");
    // The map holds 24-bit colours yet matches the opaque pixels, so only RGB is compared; a cell
    // is its colour's index in the map, or -1 when the map lacks it.
    const std::vector<int32_t> colorMap = {0xFFFFFF, 0x000000};
    EXPECT_EQ(NyxStringUtil::bitmapToCSV(checker(), false, 1, &colorMap), "1, 0\n0, 0");
    const std::vector<int32_t> noBlack = {0xFFFFFF};
    EXPECT_EQ(NyxStringUtil::bitmapToCSV(checker(), false, 1, &noBlack), "-1, 0\n0, 0");
    EXPECT_EQ(NyxStringUtil::bitmapToCSV(nullptr), "");
}

TEST(NyxStringUtilEngine, ImageToCSVFromABitmapClass) {
    // The registered factory builds the bitmap, giving the same CSV as bitmapToCSV; a path that
    // loads nothing gives an empty string.
    EXPECT_EQ(NyxStringUtil::imageToCSV(NyxReflect::classOf<CheckerBitmap>()), "1, 0\n0, 0");
    EXPECT_EQ(NyxStringUtil::imageToCSV(NyxReflect::classOf<CheckerBitmap>(), true), "0, 1\n1, 1");
    EXPECT_EQ(NyxStringUtil::imageToCSV(std::string("no/such/picture.png")), "");
}

namespace {
// Installs a mouse at a world and screen position for one test and restores the old one.
class WithMouse {
public:
    // Keeps the current global mouse so the destructor can put it back, even after a failed
    // EXPECT.
    WithMouse(double x, double y, int32_t screenX, int32_t screenY) : _saved(nyx::NyxG::mouse) {
        auto mouse = std::make_shared<nyx::input::mouse::NyxMouse>();
        mouse->set(x, y);
        mouse->screenX = screenX;
        mouse->screenY = screenY;
        nyx::NyxG::mouse = mouse;
    }
    ~WithMouse() { nyx::NyxG::mouse = _saved; }

private:
    std::shared_ptr<nyx::input::mouse::NyxMouse> _saved;
};
}  // namespace

TEST(NyxMouseHelpers, MouseInNyxRect) {
    WithMouse mouse(10.7, 20.2, 100, 200);
    // A null rectangle counts as holding the mouse, whichever position is tested.
    EXPECT_TRUE(nyx::util::NyxMath::mouseInNyxRect(true, nullptr));
    EXPECT_TRUE(nyx::util::NyxMath::mouseInNyxRect(false, nullptr));
    // The world position floors to (10, 20): on the right edge of (0, 0, 10, 20).
    auto rect = std::make_shared<nyx::util::NyxRect>(0, 0, 10, 20);
    // true tests the floored world position and false the screen position (100, 200); edges count
    // as inside, so (100, 200) lies on the bottom edge of the second rectangle, which spans x
    // 100..105 and y 150..200.
    EXPECT_TRUE(nyx::util::NyxMath::mouseInNyxRect(true, rect));
    EXPECT_FALSE(nyx::util::NyxMath::mouseInNyxRect(false, rect));
    auto screen = std::make_shared<nyx::util::NyxRect>(100, 150, 5, 50);
    EXPECT_TRUE(nyx::util::NyxMath::mouseInNyxRect(false, screen));
    EXPECT_FALSE(nyx::util::NyxMath::mouseInNyxRect(true, screen));
}

TEST(NyxMouseHelpers, AngleBetweenMouse) {
    auto savedCamera = nyx::NyxG::camera;
    nyx::NyxG::camera = nullptr;  // screen position = world position
    WithMouse mouse(0, 0, 10, 10);
    auto object = std::make_shared<nyx::NyxObject>(10, 0);
    // The angle runs from the object's screen position to the mouse's screen position (10, 10),
    // not its world (0, 0): from (10, 0) the mouse is straight down the y axis, giving pi / 2, or
    // 90 in degrees; from (20, 10) it lies to the left, giving 180.
    EXPECT_DOUBLE_EQ(nyx::util::NyxAngle::angleBetweenMouse(object), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(nyx::util::NyxAngle::angleBetweenMouse(object, true), 90);
    auto left = std::make_shared<nyx::NyxObject>(20, 10);
    EXPECT_DOUBLE_EQ(nyx::util::NyxAngle::angleBetweenMouse(left, true), 180);
    EXPECT_EQ(nyx::util::NyxAngle::angleBetweenMouse(nullptr, true), 0);
    // NyxG::camera is shared with later tests, so it goes back to its saved value.
    nyx::NyxG::camera = savedCamera;
}
