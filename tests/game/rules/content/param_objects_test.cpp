// Parameter objects: each kind's default and "Value", its record, and the base that stores nothing.
#include "game/rules/content/param_objects.h"

#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;

// One row per parameter kind, shared by both table-driven tests: the first sets, saves and reloads
// the value, the second puts valueBytes behind a version byte of 2. A null defaultText skips the
// check of the default.
struct ParamCase {
  const char* className;
  // "Value" of a new object made by the registered factory.
  const char* defaultText;
  // A value set as text and the record bytes after the version byte it gives.
  const char* setText;
  std::vector<uint8_t> valueBytes;
};

const std::vector<ParamCase>& Cases() {
  // Multi-byte numbers are little-endian: 1.5 is 0x3FC00000 and gives 00 00 C0 3F, 40000 is 0x9C40
  // and gives 40 9C 00 00. A string puts its length in four bytes before its characters. The
  // colour stores its first three components in reverse order, so 255, 1, 2, 3 becomes 02 01 FF
  // 03.
  static const std::vector<ParamCase> cases = {
      {"ParamObjectInt", "0", "-2", {0xFE, 0xFF, 0xFF, 0xFF}},
      {"ParamObjectFloat", "0.000", "1.500", {0x00, 0x00, 0xC0, 0x3F}},
      {"ParamObjectBool", "0", "1", {1}},
      {"ParamObjectString", "", "ab", {2, 0, 0, 0, 'a', 'b'}},
      {"ParamObject2DPointFloat", "0.00, 0.00", "1.00, 2.00", {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40}},
      {"ParamObjectColor", nullptr, "255, 1, 2, 3", {0x02, 0x01, 0xFF, 0x03}},
      {"ParamObjectU8", nullptr, "7", {7}},
      {"ParamObjectCardType", "0", "2", {2}},
      {"ParamObjectMonsterAttackType", "0", "1", {1}},
      {"ParamObjectCardChannel", "4", "6", {6}},
      {"ParamObjectConeWidth", "1", "3", {3}},
      {"ParamObjectConeLength", "1", "2", {2}},
      {"ParamObjectRadiusType", "6", "5", {5}},
      {"ParamObjectInfluenceTurn", "0", "40000", {0x40, 0x9C, 0x00, 0x00}},
  };
  return cases;
}

// The EXPECT records a failure but doesn't stop the test, so null can still be returned and the
// caller has to check before using the property.
Vyr::ValueProperty* ValueOf(Vyr::Object* object) {
  Vyr::ValueProperty* property = object->GetClass()->FindValueProperty("Value");
  EXPECT_NE(property, nullptr) << object->GetClassName();
  return property;
}

// The record payload of a tree of one object: the bytes after the record's size field, before the
// child count that ends the tree.
std::vector<uint8_t> Payload(const std::vector<uint8_t>& tree, const std::string& className, const std::string& name) {
  // In order: four signature bytes, the length-prefixed class name, a four-byte field, the
  // length-prefixed object name and the record size. For "ParamObjectInt" and "Heat" that is
  // 4+4+14+4+4+4+4 = 38. The tree must hold at least four bytes more, or the iterators below leave
  // the vector.
  size_t header = 4 + 4 + className.size() + 4 + 4 + name.size() + 4;
  return std::vector<uint8_t>(tree.begin() + header, tree.end() - 4);
}

class ParamObjectTest : public ContentFixture {};

TEST_F(ParamObjectTest, EveryKindHasItsDefaultValuePropertyAndRecord) {
  for (const ParamCase& c : Cases()) {
    SCOPED_TRACE(c.className);
    Vyr::Class* cls = Vyr::Class::FindClass(c.className);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->IsKindOf(ParamObject::StaticClass()));
    StrongRef<Vyr::Object> fresh(cls->CreateObjInstance("Heat"));
    ASSERT_NE(fresh.Get(), nullptr);
    EXPECT_EQ(fresh->GetName(), "Heat");
    StrongRef<Vyr::Object> unnamed(static_cast<Vyr::Object*>(cls->CreateRefInstance()));
    EXPECT_EQ(unnamed->GetName(), "unnamed");
    Vyr::ValueProperty* value = ValueOf(fresh.Get());
    ASSERT_NE(value, nullptr);
    if (c.defaultText) {
      EXPECT_EQ(value->GetText(fresh.Get()), c.defaultText);
    }

    ASSERT_TRUE(value->SetText(fresh.Get(), c.setText));
    // The reloaded object is compared with this text rather than with setText, so the check is on
    // what survives saving and loading.
    const std::string written = value->GetText(fresh.Get());
    std::vector<uint8_t> tree = SaveTree(fresh.Get());
    std::vector<uint8_t> payload = Payload(tree, c.className, "Heat");
    // Guards payload[0] and the begin() + 1 below, which need at least the version byte.
    ASSERT_FALSE(payload.empty());
    EXPECT_EQ(payload[0], 1) << "version";
    if (!c.valueBytes.empty()) {
      EXPECT_EQ(std::vector<uint8_t>(payload.begin() + 1, payload.end()), c.valueBytes);
    }

    StrongRef<Vyr::Object> loaded = Adopt<Vyr::Object>(LoadTree(tree));
    ASSERT_NE(loaded.Get(), nullptr);
    EXPECT_EQ(loaded->GetClass(), cls);
    EXPECT_EQ(loaded->GetName(), "Heat");
    EXPECT_EQ(value->GetText(loaded.Get()), written);
    // Saving the loaded object again must give the same bytes, which also covers header fields
    // that the text comparison can't see.
    EXPECT_EQ(SaveTree(loaded.Get()), tree);
  }
}

TEST_F(ParamObjectTest, VersionTwoIsRefusedForEveryKind) {
  for (const ParamCase& c : Cases()) {
    SCOPED_TRACE(c.className);
    // The value bytes are the ones expected from a version 1 record, so it is the version byte
    // that makes the reader refuse.
    std::vector<uint8_t> tree = OneRecordTree(c.className, "Heat", [&](FieldWriter& w) {
      w.Byte(2);
      for (uint8_t b : c.valueBytes) w.Byte(b);
      if (c.valueBytes.empty()) w.U32(0);
    });
    EXPECT_EQ(LoadTree(tree), nullptr);
  }
}

TEST_F(ParamObjectTest, AnyNonZeroBoolByteReadsTrueAndIsWrittenBackAsOne) {
  // Version 1, then a bool stored as 2. After loading, the value is a plain true, so the second
  // save gives 1 for the version and 1 for the value.
  std::vector<uint8_t> tree = OneRecordTree("ParamObjectBool", "Armed", [](FieldWriter& w) { w.Byte(1).Byte(2); });
  StrongRef<ParamObjectBool> loaded = Adopt<ParamObjectBool>(LoadTree(tree));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_TRUE(loaded->value);
  std::vector<uint8_t> again = Payload(SaveTree(loaded.Get()), "ParamObjectBool", "Armed");
  EXPECT_EQ(again, (std::vector<uint8_t>{1, 1}));
}

TEST_F(ParamObjectTest, TheBaseIsNeverCreatedAndStoresNothing) {
  Vyr::Class* base = Vyr::Class::FindClass("ParamObject");
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(base->IsAbstract());
  EXPECT_EQ(base->CreateObjInstance("x"), nullptr);
  EXPECT_EQ(base->FindValueProperty("Value"), nullptr);
  // Written, it stores no data after its header; the reader finds the class abstract and makes none.
  StrongRef<ParamObject> plain(new ParamObject("Plain"));
  std::vector<uint8_t> tree = SaveTree(plain.Get());
  // With an empty record the tree is just header and child count: 36 + 4 bytes for these names, so
  // both iterators in Payload meet and the result is empty.
  EXPECT_TRUE(Payload(tree, "ParamObject", "Plain").empty());
  EXPECT_EQ(LoadTree(tree), nullptr);
  EXPECT_TRUE(log->Contains("Class <ParamObject> defined in stream is abstract!"));
}

}  // namespace
}  // namespace ContentTest
