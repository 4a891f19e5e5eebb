// The dungeon view classes the registry holds by name: the two concrete board objects are made
// through their default factory only, the two registry-only entries are abstract.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "dungeon/objects/hier_prop_obj.h"
#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/objects/visual_spark_obj.h"
#include "dungeon/scene/dung_obj.h"
#include "engine/core/class_registry.h"
#include "launcher/core/game_base.h"
#include "tests/support/fresh_root.h"

namespace {

// Looks dungeon classes up in the registry by name and compares what comes back with the static
// class pointers and with objects from the default factory. The first test walks a table of four
// entries; the other two make one prop and one spark and examine their kind and starting state. A
// StrongRef holds each made object while it is examined.
class RegisteredViewClassesTest : public VyrTest::FreshRootTest {
 protected:
  // A missing name is recorded as a non-fatal failure and comes back as null, because the ASSERT
  // macros need a function that returns void.
  static Vyr::Class* Find(const char* name) {
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    EXPECT_NE(cls, nullptr) << name;
    return cls;
  }
};

TEST_F(RegisteredViewClassesTest, EachEntryHasItsBaseAndOnlyTheBoardObjectsCanBeMade) {
  struct Case {
    const char* name;
    Vyr::Class* base;
    bool isAbstract;
  };
  const Case cases[] = {
      {"EmwCamCtrlObj", EmwDungObj::StaticClass(), true},
      {"EmwHierPropObj", EmwVisualBaseObj::StaticClass(), false},
      {"EmwVisualSparkObj", EmwDungObj::StaticClass(), false},
      {"EmwGameBase", OrvGameBase::StaticClass(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::Class* cls = Find(c.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->IsAbstract(), c.isAbstract);
    std::list<Vyr::Class*> bases;
    cls->EnumBases(bases, false);
    // With false only the direct base is listed: EmwHierPropObj gives EmwVisualBaseObj alone,
    // although it is also a kind of EmwDungObj.
    EXPECT_EQ(bases, std::list<Vyr::Class*>{c.base});
    EXPECT_TRUE(cls->IsKindOf(c.base));
    EXPECT_TRUE(cls->ValueProperties().empty());
    // Board objects carry no instance name: nothing is made by name.
    EXPECT_EQ(cls->CreateObjInstance("named"), nullptr);
    Vyr::StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
    // Checked both ways: an abstract entry must give null and a concrete one an object.
    EXPECT_EQ(made.Get() != nullptr, !c.isAbstract);
    if (made) {
      EXPECT_EQ(made->GetClass(), cls);
      EXPECT_EQ(made->GetRefCount(), 1);  // the factory's object came with none
    }
  }
}

TEST_F(RegisteredViewClassesTest, AMadePropIsABoardObjectButNotASpark) {
  Vyr::StrongRef<Vyr::RefObj> prop(Find("EmwHierPropObj")->CreateRefInstance());
  ASSERT_NE(prop.Get(), nullptr);
  for (Vyr::Class* kind : {EmwHierPropObj::StaticClass(), EmwVisualBaseObj::StaticClass(), EmwDungObj::StaticClass()})
    EXPECT_TRUE(prop->GetClass()->IsKindOf(kind));
  EXPECT_FALSE(prop->GetClass()->IsKindOf(EmwVisualSparkObj::StaticClass()));
  EXPECT_FALSE(prop->GetClass()->IsKindOf(Find("EmwCamCtrlObj")));
  EXPECT_NE(Vyr::Cast<EmwDungObj>(prop.Get()), nullptr);
  EXPECT_EQ(Vyr::Cast<EmwVisualSparkObj>(prop.Get()), nullptr);
}

TEST_F(RegisteredViewClassesTest, AMadeSparkIsTheFirstVariantAtTheOriginWithoutAnEffect) {
  Vyr::StrongRef<Vyr::RefObj> made(Find("EmwVisualSparkObj")->CreateRefInstance());
  // A plain pointer to the same object; made has to outlive it.
  auto* spark = Vyr::Cast<EmwVisualSparkObj>(made.Get());
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->variant, 1);
  EXPECT_FALSE(spark->flightEffect.IsAlive());
  EXPECT_EQ(spark->GetPos().x, 0.0f);
  EXPECT_EQ(spark->GetPos().y, 0.0f);
}

}  // namespace
