/*
 * Checks properties, the objects that read and write one value of another object, often as text.
 * Some reach the value by a byte offset, others through getter and setter functions, and both
 * kinds return false when a write is refused. The offset tests build a property for a field of the
 * local Values struct with MakeProp and OFFSET, then compare GetText or the field after SetText.
 * The accessor tests also pass objects of the wrong class, which must be turned away before the
 * functions run.
 */
#include "engine/core/property.h"

#include <gtest/gtest.h>

#include "tests/engine/core/test_classes.h"
#include "tests/support/log_capture.h"

namespace {

using namespace CoreTest;

struct Values : Vyr::Object {
  using Object::Object;
  int32_t s32 = 0;
  uint32_t u32 = 0;
  int8_t s8 = 0;
  bool flag = false;
  float f = 0;
  std::string text;
  Vyr::Point2D<float> p2;
  Vyr::Point3D<float> p3;
  Vyr::Point2D<int32_t> i2;
  Vyr::Color color;
};

template <class V>
Vyr::MemberProp<V> MakeProp(size_t offset) {
  // The property keeps only a 32-bit offset and no pointer to an object, so the same one works for
  // any object with the same layout.
  return Vyr::MemberProp<V>("v", 0, static_cast<uint32_t>(offset));
}

TEST(Property, DisplayNameSplitsIntoCategoryAndName) {
  struct Case {
    const char* display;
    const char* name;
    const char* category;
  } cases[] = {
      {"Cards\\Width", "Width", "Cards"},
      {"Light\\Type", "Type", "Light"},
      {"A\\B\\C", "C", "A\\B"},
      {"Ends\\", "Ends\\", ""},
      {"Plain", "Plain", ""},
  };
  for (const Case& c : cases) {
    // The split is at the last backslash, so "A\B\C" gives the category "A\B" and the name "C".
    // With nothing after that backslash, as in "Ends\", the whole text stays the name and the
    // category is empty.
    Vyr::MemberProp<int32_t> p(c.display, 0, 0);
    EXPECT_EQ(p.GetName(), c.name) << c.display;
    EXPECT_EQ(p.GetCategory(), c.category) << c.display;
    EXPECT_EQ(p.GetKeyName(), c.name);
  }
}

// Measured from the Object part, because that is the pointer a property is given. The macro
// expects a local variable called probe.
#define OFFSET(member) (reinterpret_cast<char*>(&probe.member) - reinterpret_cast<char*>(static_cast<Vyr::Object*>(&probe)))

TEST(Property, TextForms) {
  Values probe;
  probe.color = Vyr::Color(255, 0, 0, 128);
  probe.f = 1.5f;
  probe.p3 = {1, 2, 3};
  probe.p2 = {0.5f, -1};
  probe.i2 = {-3, 4};
  // Above the signed 32-bit maximum of 2147483647, so printing it as a signed number would show up
  // as a negative value.
  probe.u32 = 4000000000u;
  EXPECT_EQ(MakeProp<Vyr::Color>(OFFSET(color)).GetText(&probe), "255, 0, 0, 128");
  // A single float is written with three decimals, the parts of a float point with two.
  EXPECT_EQ(MakeProp<float>(OFFSET(f)).GetText(&probe), "1.500");
  EXPECT_EQ(MakeProp<Vyr::Point3D<float>>(OFFSET(p3)).GetText(&probe), "1.00, 2.00, 3.00");
  EXPECT_EQ(MakeProp<Vyr::Point2D<float>>(OFFSET(p2)).GetText(&probe), "0.50, -1.00");
  EXPECT_EQ(MakeProp<Vyr::Point2D<int32_t>>(OFFSET(i2)).GetText(&probe), "-3, 4");
  EXPECT_EQ(MakeProp<uint32_t>(OFFSET(u32)).GetText(&probe), "4000000000");
  EXPECT_EQ(MakeProp<bool>(OFFSET(flag)).GetText(&probe), "0");
}

TEST(Property, LenientParsing) {
  Values probe;
  auto flag = MakeProp<bool>(OFFSET(flag));
  struct BoolCase {
    const char* text;
    bool value;
  } bools[] = {{"-5", false}, {"7", true}, {"0", false}, {"junk", false}, {"1", true}};
  for (const auto& c : bools) {
    // SetText accepts any text for a bool, even "junk". Only a number above 0 gives true, so "-5"
    // ends up false.
    EXPECT_TRUE(flag.SetText(&probe, c.text));
    EXPECT_EQ(probe.flag, c.value) << c.text;
  }
  auto color = MakeProp<Vyr::Color>(OFFSET(color));
  color.SetText(&probe, "10, 20, 30, 40");
  EXPECT_EQ(probe.color, Vyr::Color(10, 20, 30, 40));
  color.SetText(&probe, "10 20");  // no commas: the rest parses as 0
  EXPECT_EQ(probe.color, Vyr::Color(10, 0, 0, 0));
  auto p3 = MakeProp<Vyr::Point3D<float>>(OFFSET(p3));
  // Spaces after the commas are optional.
  p3.SetText(&probe, "1.5,2.5, -3");
  EXPECT_EQ(probe.p3, (Vyr::Point3D<float>{1.5f, 2.5f, -3.f}));
  auto s8 = MakeProp<int8_t>(OFFSET(s8));
  s8.SetText(&probe, "300");  // truncated
  // Only the low eight bits are kept: 300 - 256 = 44.
  EXPECT_EQ(probe.s8, static_cast<int8_t>(300));
}

TEST(Property, UnsignedTextIsTheWholeNumberOrRefused) {
  Values probe;
  auto u32 = MakeProp<uint32_t>(OFFSET(u32));
  struct Case {
    const char* text;
    bool taken;
    uint32_t value;
  } cases[] = {
      {"0", true, 0},
      {"2147483648", true, 2147483648u},
      {"4000000000", true, 4000000000u},
      {"4294967295", true, 4294967295u},
      {"4294967296", false, 0},
      {"-1", false, 0},
      {"12abc", false, 0},
      {" 12", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    // Set anew for each case to a number no row expects, so a refused text can be told from one
    // that was read as 0.
    probe.u32 = 77;
    EXPECT_EQ(u32.SetText(&probe, c.text), c.taken) << c.text;
    EXPECT_EQ(probe.u32, c.taken ? c.value : 77u) << "a refused text leaves the value: " << c.text;
  }
  // The same rules must hold when the value goes through functions. The lambdas refer to this
  // local variable, so it has to outlive the accessor.
  uint32_t held = 5;
  Vyr::GetSetMemberProp<Leaf, uint32_t> accessor(
      "u", 0, [&held](Leaf&) { return held; }, [&held](Leaf&, const uint32_t& v) { held = v; });
  Leaf leaf("l");
  EXPECT_TRUE(accessor.SetText(&leaf, "3000000000"));
  EXPECT_EQ(held, 3000000000u);
  EXPECT_FALSE(accessor.SetText(&leaf, "3000000000x"));
  // The setter is not called for a refused text, not even with the digits before the x.
  EXPECT_EQ(held, 3000000000u);
}

TEST(Property, GetSetMemberPropChecksTheClass) {
  VyrTest::LogCapture log;
  Vyr::GetSetMemberProp<Leaf, int32_t> prop(
      "Updates", 0, [](Leaf& l) { return l.updates; }, [](Leaf& l, const int32_t& v) { l.updates = v; });
  Leaf leaf("l");
  EXPECT_TRUE(prop.SetText(&leaf, "12"));
  EXPECT_EQ(prop.GetText(&leaf), "12");
  Box box;
  // A Box is not a Leaf, so the setter, which would treat it as one, must not run. The typed
  // SetValue below refuses it as well.
  EXPECT_FALSE(prop.SetText(&box, "3"));
  EXPECT_TRUE(log.Contains("0:GetSetMemberProp -> SetValue failed"));
  EXPECT_FALSE(prop.SetValue(&box, 3));
  // Without a setter the property is read-only.
  Vyr::GetSetMemberProp<Leaf, int32_t> readOnly("RO", 1, [](Leaf& l) { return l.updates; });
  EXPECT_FALSE(readOnly.SetText(&leaf, "1"));
  EXPECT_EQ(leaf.updates, 12);
}

TEST(Property, PointerProperties) {
  VyrTest::LogCapture log;
  // The property below is declared for Leaf, but its functions cast on to Holder. The class check
  // covers only Leaf, so the property may be used on Holder objects alone.
  struct Holder : Leaf {
    using Leaf::Leaf;
    Vyr::Object* target = nullptr;
  };
  Holder holder("h");
  Vyr::GetSetPointerProp<Leaf, Vyr::Object> prop(
      "Target", 0, Vyr::Object::StaticClass(), [](Leaf& l) { return static_cast<Holder&>(l).target; },
      [](Leaf& l, Vyr::Object* t) { static_cast<Holder&>(l).target = t; });
  EXPECT_EQ(prop.GetText(&holder), "NULL Pointer");
  Box box("boxed");
  EXPECT_TRUE(prop.SetValue(&holder, &box));
  // The text shows the name of the object pointed to, followed by its class in brackets.
  EXPECT_EQ(prop.GetText(&holder), "boxed (TestBox)");
  // A pointer cannot be set from text, only through SetValue.
  EXPECT_FALSE(prop.SetText(&holder, "x"));
  EXPECT_TRUE(log.Contains("0:GetSetPointerProp -> SetValue not available for pointer properties."));
}

TEST(Property, PositionOfAPositionable) {
  Mover mover("m");
  mover.position = {1, 2, 3};
  Vyr::ValueProperty* position = mover.GetClass()->FindValueProperty("Position");
  // The lookup can give null, and the lines below use the pointer, so the test has to stop here in
  // that case.
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->GetText(&mover), "1.00, 2.00, 3.00");
  EXPECT_TRUE(position->SetText(&mover, "4, 5, 6"));
  EXPECT_EQ(mover.position, (Vyr::Point3D<float>{4, 5, 6}));
}

TEST(Property, FunctionAndGroupProperties) {
  Vyr::FunctionProperty<Leaf> bump("Bump", [](Leaf& l) { ++l.updates; });
  Leaf leaf("l");
  bump.Invoke(&leaf);
  Box box;
  bump.Invoke(&box);  // not a Leaf: nothing happens
  // Only the call on the leaf counted; the one on the box was ignored without an error.
  EXPECT_EQ(leaf.updates, 1);
  Vyr::GroupProperty group("Children", 3, Vyr::Object::StaticClass());
  // The 3 passed to the constructor is the index of the group the property describes.
  EXPECT_EQ(group.GetGroupIndex(), 3);
  EXPECT_EQ(group.GetMemberClass(), Vyr::Object::StaticClass());
}

}  // namespace
