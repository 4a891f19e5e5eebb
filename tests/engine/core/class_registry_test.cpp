/*
 * Checks runtime class descriptors: how they are found by name or alias, how they create objects,
 * and how they answer kind tests and casts. Lookups go through static functions of Class to one
 * registry shared by the whole test binary, and the aliases made here are not removed again. Kind
 * tests and casts are compared with the base lists that EnumBases and Bases return, so the slow
 * walk serves as the reference for the fast answers. The small sample classes come from the shared
 * test header, and LogCapture is used to check the messages a call leaves behind.
 */
#include "engine/core/class_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "engine/core/interfaces.h"
#include "engine/core/property.h"
#include "tests/engine/core/test_classes.h"
#include "tests/support/log_capture.h"

namespace {

using namespace CoreTest;
using Vyr::Class;

TEST(ClassRegistry, FindClassAndAliases) {
  VyrTest::LogCapture log;
  EXPECT_EQ(Class::FindClass("TestLeaf"), Leaf::StaticClass());
  // The result is true here and also for the two aliases below that change no lookup, so it does
  // not tell a caller that the name now leads to this class.
  EXPECT_TRUE(Class::CreateClassAlias(Leaf::StaticClass(), "LeafAlias"));
  // Captured lines begin with a number and a colon before the message: 2 for this one, 1 for the
  // failed lookup at the end.
  EXPECT_TRUE(log.Contains("2:Class alias created: TestLeaf = LeafAlias"));
  EXPECT_EQ(Class::FindClass("LeafAlias"), Leaf::StaticClass());
  // A class name that is also an alias finds the class.
  EXPECT_TRUE(Class::CreateClassAlias(Leaf::StaticClass(), "TestBox"));
  EXPECT_EQ(Class::FindClass("TestBox"), Box::StaticClass());
  // An existing alias keeps its target.
  EXPECT_TRUE(Class::CreateClassAlias(Box::StaticClass(), "LeafAlias"));
  EXPECT_EQ(Class::FindClass("LeafAlias"), Leaf::StaticClass());

  // Emptied so that the check below covers just the two refused calls, which must fail without
  // logging.
  log.Clear();
  EXPECT_FALSE(Class::CreateClassAlias(Leaf::StaticClass(), ""));
  EXPECT_FALSE(Class::CreateClassAlias(nullptr, "x"));
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(Class::FindClass("NoSuchClass"), nullptr);
  EXPECT_TRUE(log.Contains("1:Class::FindClass -> Can't find class: NoSuchClass"));
}

TEST(ClassRegistry, FactoriesAndAbstractness) {
  EXPECT_TRUE(Vyr::Object::StaticClass()->IsAbstract());
  EXPECT_FALSE(Named::StaticClass()->IsAbstract());
  // Not being abstract does not mean a class can be created without a name: this returns null,
  // while creation with a name works at the end of the test.
  EXPECT_EQ(Named::StaticClass()->CreateRefInstance(), nullptr);
  EXPECT_EQ(Vyr::Object::StaticClass()->CreateObjInstance("x"), nullptr);

  Vyr::RefObj* byDefault = Leaf::StaticClass()->CreateRefInstance();
  // The factory returns the root type RefObj, so the pointer is first taken down to Object; Cast
  // then checks the real class and would give null for anything but a Leaf.
  auto* leaf = Vyr::Cast<Leaf>(static_cast<Vyr::Object*>(byDefault));
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->GetName(), "unnamed");
  EXPECT_EQ(leaf->GetRefCount(), 0);
  // A new object starts at count 0. Going up to 1 and back down destroys it, which is how the test
  // cleans up.
  leaf->AddRef();
  leaf->Release();

  Vyr::Object* named = Class::FindClass("TestNamed")->CreateObjInstance("given");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->GetName(), "given");
  EXPECT_EQ(named->GetClass(), Named::StaticClass());
  // Releasing at count 0 destroys the object too, so no AddRef is needed first.
  named->Release();
}

TEST(ClassRegistry, KindTestsAndBaseWalks) {
  EXPECT_TRUE(Low::StaticClass()->IsKindOf(Grand::StaticClass()));
  EXPECT_TRUE(Low::StaticClass()->IsKindOf(Vyr::RefObj::StaticClass()));
  EXPECT_FALSE(Grand::StaticClass()->IsKindOf(Low::StaticClass()));
  EXPECT_FALSE(Low::StaticClass()->IsKindOf(nullptr));

  std::list<Class*> bases;
  // With true the walk goes through all levels, nearest base first, and leaves out the starting
  // class itself; with false it stops at the direct bases.
  Low::StaticClass()->EnumBases(bases, true);
  std::vector<std::string> names;
  for (Class* c : bases) names.push_back(c->GetName());
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(names, (std::vector<std::string>{"TestMiddle", "TestGrand", "Object", "RefObj"}));
  // EnumBases adds to the list it is given, so old entries must go before the second walk.
  bases.clear();
  Low::StaticClass()->EnumBases(bases, false);
  ASSERT_EQ(bases.size(), 1u);
  EXPECT_EQ(bases.front(), Middle::StaticClass());
}

// Kind tests first look at a bit per class that 64 classes share: classes that share one must still
// answer by their lineage. A chain and a fan of probe classes make every bit shared many times over.
TEST(ClassRegistry, KindTestsAgreeWithTheBaseWalkForEveryPairOfClasses) {
  std::vector<Class*> classes;
  Vyr::CppClass* previous = Grand::StaticClass();
  for (int i = 0; i < 80; ++i) {
    std::string chained = "KindProbeChain" + std::to_string(i), fanned = "KindProbeFan" + std::to_string(i);
    // Each link has the link before it as its only base, at offset 0, so lineage grows by one per
    // round. The descriptors are not deleted, because later links keep pointing at earlier ones.
    auto* link = new Vyr::CppClass(chained.c_str(), nullptr, nullptr, nullptr, nullptr, {{previous, 0}});
    classes.push_back(link);
    classes.push_back(new Vyr::CppClass(fanned.c_str(), nullptr, nullptr, nullptr, nullptr, {{Low::StaticClass(), 0}}));
    previous = link;
  }
  for (const std::string& name : Class::RegisteredClassNames()) classes.push_back(Class::FindClass(name));
  int kinds = 0;
  for (Class* cls : classes) {
    // The list starts with the class itself because a class counts as a kind of itself, yet
    // EnumBases does not report it.
    std::list<Class*> bases{cls};
    cls->EnumBases(bases, true);
    for (Class* target : classes) {
      bool expected = std::find(bases.begin(), bases.end(), target) != bases.end();
      ASSERT_EQ(cls->IsKindOf(target), expected) << cls->GetName() << " / " << target->GetName();
      // Only whether the cast gives null matters, so the address of one byte will do as the object
      // pointer.
      char probe = 0;
      ASSERT_EQ(cls->CastObject(&probe, target) != nullptr, expected) << cls->GetName() << " / " << target->GetName();
      kinds += expected ? 1 : 0;
    }
  }
  // Link number i, counted from 0, is a kind of itself and of the i links before it. Over 80 links
  // that is 1 + 2 + ... + 80 = 3240, and the other classes push the total above it.
  EXPECT_GT(kinds, 80 * 81 / 2) << "the chain's classes are kinds of one another";
}

TEST(ClassRegistry, CastsFollowBaseOffsets) {
  Mover mover("m");
  int32_t offset = Vyr::BaseOffset<Mover, Vyr::IPositionable>();
  // At offset 0 the casts below would pass even if no pointer were adjusted.
  ASSERT_NE(offset, 0);
  void* asInterface = mover.CastTo(Vyr::IPositionable::StaticClass());
  EXPECT_EQ(asInterface, static_cast<Vyr::IPositionable*>(&mover));
  EXPECT_EQ(static_cast<char*>(asInterface) - reinterpret_cast<char*>(&mover), offset);
  // From the interface back to the object.
  Vyr::IPositionable* positionable = &mover;
  // The same pointer adjustment has to be undone here, since the interface part does not start
  // where the object does.
  EXPECT_EQ(Vyr::Cast<Vyr::Object>(positionable), static_cast<Vyr::Object*>(&mover));
  EXPECT_EQ(mover.CastTo(Leaf::StaticClass()), nullptr);
  Vyr::Object* nothing = nullptr;
  EXPECT_EQ(Vyr::Cast<Leaf>(nothing), nullptr);
}

// The short form with several bases: one entry per base in the order given, casts to each part, the
// standard factories and the class's own properties.
TEST(ClassRegistry, ShortFormKeepsEveryBaseInTheGivenOrder) {
  Vyr::CppClass* cls = Rover::StaticClass();
  EXPECT_EQ(cls->GetName(), "Rover");
  const std::vector<Vyr::CppClass::BaseEntry>& bases = cls->Bases();
  ASSERT_EQ(bases.size(), 3u);
  EXPECT_EQ(bases[0].base, Vyr::Object::StaticClass());
  EXPECT_EQ(bases[0].offset, 0);
  EXPECT_EQ(bases[1].base, Vyr::IDuplicatable::StaticClass());
  // Parentheses again: without them the comma between the template arguments would split the macro
  // call.
  EXPECT_EQ(bases[1].offset, (Vyr::BaseOffset<Rover, Vyr::IDuplicatable>()));
  EXPECT_EQ(bases[2].base, Vyr::IPositionable::StaticClass());
  EXPECT_EQ(bases[2].offset, (Vyr::BaseOffset<Rover, Vyr::IPositionable>()));
  // Different offsets make sure that two swapped entries would be noticed.
  EXPECT_NE(bases[1].offset, bases[2].offset);

  Rover rover("r");
  EXPECT_EQ(rover.CastTo(Vyr::IDuplicatable::StaticClass()), static_cast<Vyr::IDuplicatable*>(&rover));
  EXPECT_EQ(rover.CastTo(Vyr::IPositionable::StaticClass()), static_cast<Vyr::IPositionable*>(&rover));
  EXPECT_TRUE(cls->IsKindOf(Vyr::IPositionable::StaticClass()));
  // Mover has the IPositionable base as well, but sharing a base does not make one class a kind of
  // the other.
  EXPECT_FALSE(cls->IsKindOf(Mover::StaticClass()));

  EXPECT_TRUE(cls->HasNamedFactory());
  EXPECT_TRUE(cls->HasDefaultFactory());
  EXPECT_FALSE(cls->HasResourceManager());
  // Object has value properties of its own, such as "Name", so a count of one shows that this list
  // leaves inherited ones out.
  ASSERT_EQ(cls->ValueProperties().size(), 1u);
  EXPECT_EQ(cls->ValueProperties().front()->GetName(), "Range");
}

// Every class the object model registers at start-up is in the registry of this binary.
TEST(ClassRegistry, FrameworkClassesAreRegistered) {
  for (const char* name :
       {"RefObj", "Object", "Class", "CppClass", "Property", "ValueProperty", "GroupProperty",
        "FunctionPropertyBase", "TypedValueProperty<s32>", "TypedValueProperty<u32>", "TypedValueProperty<s16>",
        "TypedValueProperty<u16>", "TypedValueProperty<u8>", "TypedValueProperty<s8>",
        "TypedValueProperty<VyrString>", "TypedValueProperty<bool>", "TypedValueProperty<f32>",
        "TypedValueProperty<Point3D_f32>", "TypedValueProperty<Point2D_f32>", "TypedValueProperty<Point3D_s32>",
        "TypedValueProperty<Point2D_s32>", "TypedValueProperty<Point2D_u32>", "TypedValueProperty<Point2D_s16>",
        "TypedValueProperty<Point2D_u16>", "TypedValueProperty<void*>", "TypedValueProperty<Color>", "ITask",
        "IExportable", "IImportable", "IDuplicatable", "ICharEventReceiver", "IActivityEventReceiver",
        "IPreviewable", "CExternalPreviewable", "IPositionable"}) {
    // The name is added to the failure text because the loop would otherwise not tell which class
    // is absent.
    EXPECT_NE(Class::FindClass(name), nullptr) << name;
  }
  EXPECT_TRUE(Class::FindClass("CExternalPreviewable")->IsKindOf(Class::FindClass("IPreviewable")));
}

}  // namespace
