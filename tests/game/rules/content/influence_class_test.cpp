// Influence classes and their manager: tags, the behaviour's class name and its parameters,
// instances made from a class, the record and the manager's editor operations; the registry's
// answers for the abstract influence bases.
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"

#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "game/rules/influences/on_block_left_influence.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/influence_test_classes.h"
#include "tests/game/rules/content/record_builder.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;

// Checks influence classes as editable records: a test fills a class through its text properties
// or its members, sends it through SaveTree and LoadTree, and compares what comes back. The
// behaviour's class name ties the parts together, because naming a creatable behaviour fills the
// params that instances of the class read later. Refusals are checked by the returned null or
// false and, for several of them, by the line left in the fixture's log. Helpers such as this one
// return names in list order, so a comparison fixes the order as well as the content.
std::vector<std::string> ParamNames(DskInfluenceClass& cls) {
  std::vector<std::string> names;
  for (ParamObject* param : cls.Params().Members()) names.push_back(param->GetName());
  return names;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class InfluenceClassTest : public ContentFixture {};

// One object takes all the texts in turn, so each case also shows that setting the property
// replaces the previous tags. The set drops duplicates and sorts: "a,,b" holds an empty tag that
// sorts first, hence ",a,b". Empty text still yields one tag, the empty one.
TEST_F(InfluenceClassTest, TagsSplitAtEveryCommaAndJoinInByteOrder) {
  struct Case {
    const char* text;
    std::set<std::string> tags;
    const char* joined;
  };
  const Case cases[] = {
      {"burn,poison,burn", {"burn", "poison"}, "burn,poison"},
      {"a,,b", {"a", "", "b"}, ",a,b"},
      {"", {""}, ""},
      {"fire,", {"fire", ""}, ",fire"},
      {",x", {"", "x"}, ",x"},
      {"b a,a", {"b a", "a"}, "a,b a"},
  };
  StrongRef<DskInfluenceClass> cls(new DskInfluenceClass("burning"));
  Vyr::ValueProperty* tags = cls->GetClass()->FindValueProperty("Tags");
  ASSERT_NE(tags, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(tags->SetText(cls.Get(), c.text));
    EXPECT_EQ(cls->tags, c.tags);
    EXPECT_EQ(tags->GetText(cls.Get()), c.joined);
  }
  // The object still holds the last case, the tags "b a" and "a". A lookup compares the whole tag,
  // so a space does not separate "b" from "b a", and a null name simply matches nothing.
  EXPECT_TRUE(cls->HasTag("b a"));
  EXPECT_FALSE(cls->HasTag("b"));
  EXPECT_FALSE(cls->HasTag(nullptr));
}

TEST_F(InfluenceClassTest, ATagWithACommaIsSplitBySavingAndAClassWithoutTagsGainsTheEmptyOne) {
  StrongRef<DskInfluenceClass> cls(new DskInfluenceClass("burning"));
  // In memory "fire,hot" is a single tag. Saved as joined text it becomes "dot,fire,hot", which
  // loading splits into three tags.
  cls->tags = {"fire,hot", "dot"};
  StrongRef<DskInfluenceClass> loaded = Adopt<DskInfluenceClass>(LoadTree(SaveTree(cls.Get())));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(loaded->tags, (std::set<std::string>{"dot", "fire", "hot"}));

  StrongRef<DskInfluenceClass> bare(new DskInfluenceClass("bare"));
  // The saved bytes are dropped on purpose: the check below looks at the source object, whose
  // empty set has gained the empty tag by being saved.
  SaveTree(bare.Get());
  EXPECT_EQ(bare->tags, std::set<std::string>{""});
}

TEST_F(InfluenceClassTest, NamingARegisteredBehaviourRebuildsParamsAndAnythingElseKeepsThem) {
  StrongRef<DskInfluenceClass> cls(new DskInfluenceClass("spark"));
  // A param that TestInfluence does not have. Its absence from the list after the name is set
  // shows that the params were replaced and not merely added to.
  cls->InsertObject(new ParamObjectInt("Old"), DskInfluenceClass::PARAMS, 1);
  Vyr::ValueProperty* className = cls->GetClass()->FindValueProperty("Class Name");
  ASSERT_NE(className, nullptr);

  ASSERT_TRUE(className->SetText(cls.Get(), "TestInfluence"));
  EXPECT_EQ(ParamNames(*cls), (std::vector<std::string>{"Damage", "Is global", "Label"}));
  EXPECT_EQ(cls->GetParamValue<ParamObjectInt>("Damage", 0), 3);
  EXPECT_FALSE(log->Contains("cannot be instantiated"));

  // These are names that give no behaviour: an unknown one, abstract bases, a registered class
  // that is no influence, and the empty name. Each is still stored as the class name, while the
  // params built for TestInfluence stay.
  for (const char* refused :
       {"NoSuchBehaviour", "DskOnBlockLeftInfluence", "DskInfluenceInstanceBase", "DskInfluenceClass", ""}) {
    SCOPED_TRACE(refused);
    className->SetText(cls.Get(), refused);
    EXPECT_EQ(cls->GetInfluenceInstanceClassName(), refused);
    EXPECT_EQ(ParamNames(*cls), (std::vector<std::string>{"Damage", "Is global", "Label"}));
    // The expected line contains the refused name, so a line logged for an earlier name cannot
    // satisfy a later round, although the log is not cleared in between.
    EXPECT_TRUE(log->Contains(std::string("DskInfluenceClass::SetInfluenceInstanceClassName -> Class <") + refused +
                              "> cannot be instantiated!"));
  }
}

TEST_F(InfluenceClassTest, LoadingKeepsTheStoredParamsAndTheRecordRoundTrips) {
  StrongRef<DskInfluenceClass> cls(new DskInfluenceClass("spark"));
  // Must come before the next two lines, because naming the behaviour is what creates the "Damage"
  // and "Label" params they look up.
  cls->SetInfluenceInstanceClassName("TestInfluence");
  cls->FindParam<ParamObjectInt>("Damage")->value = 9;
  // With "Label" removed and "Damage" changed from 3 to 9, a rebuild during loading would show
  // itself: "Label" would return and "Damage" would fall back to 3.
  cls->RemoveObject(cls->FindParam<ParamObjectString>("Label"));
  cls->utfPrefix = "inf_spark";
  cls->textureOverride = "textures\\spark.tex";
  cls->spriteId = 12;
  cls->defaultCounter = 3;
  cls->multiplicity = 1;
  cls->removedAtDeath = false;
  cls->SetTags("fire");
  cls->SetName("spark_renamed");
  std::vector<uint8_t> tree = SaveTree(cls.Get());

  StrongRef<DskInfluenceClass> loaded = Adopt<DskInfluenceClass>(LoadTree(tree));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(ParamNames(*loaded), (std::vector<std::string>{"Damage", "Is global"}));
  EXPECT_EQ(loaded->GetParamValue<ParamObjectInt>("Damage", 0), 9);
  EXPECT_EQ(loaded->GetInfluenceInstanceClassName(), "TestInfluence");
  EXPECT_EQ(loaded->GetUTFPrefix(), "inf_spark");
  EXPECT_EQ(loaded->textureOverride, "textures\\spark.tex");
  EXPECT_EQ(loaded->spriteId, 12u);
  EXPECT_EQ(loaded->defaultCounter, 3);
  EXPECT_EQ(loaded->GetMultiplicity(), 1);
  EXPECT_FALSE(loaded->removedAtDeath);
  EXPECT_EQ(loaded->tags, std::set<std::string>{"fire"});
  // Saving the loaded object again must give the same bytes, which also covers stored fields that
  // have no check of their own above.
  EXPECT_EQ(SaveTree(loaded.Get()), tree);
  // A rename leaves the text prefix alone.
  EXPECT_EQ(loaded->GetName(), "spark_renamed");

  // Version 2 is refused.
  std::vector<uint8_t> v2 = OneRecordTree("DskInfluenceClass", "spark", [](FieldWriter& w) {
    // The first byte is the record's version. The rest is identical to the version 1 record below,
    // so the refusal can come from nothing but that byte.
    w.Byte(2).Text("p").Text("").Text("TestInfluence").Text("").U32(0).U32(0).U32(0).Byte(1);
  });
  EXPECT_EQ(LoadTree(v2), nullptr);
  std::vector<uint8_t> v1 = OneRecordTree("DskInfluenceClass", "spark", [](FieldWriter& w) {
    w.Byte(1).Text("p").Text("").Text("TestInfluence").Text("").U32(0).U32(0).U32(0).Byte(1);
  });
  StrongRef<DskInfluenceClass> handMade = Adopt<DskInfluenceClass>(LoadTree(v1));
  ASSERT_NE(handMade.Get(), nullptr);
  // The record names TestInfluence but carries no params. An empty list shows that loading takes
  // the name without running the rebuild that setting it would.
  EXPECT_TRUE(handMade->Params().Members().empty());
}

TEST_F(InfluenceClassTest, EffectsListTheirResourcesBeforeTheIconAndKeepTheirDelay) {
  StrongRef<DskInfluenceClass> cls(new DskInfluenceClass("spark"));
  // Listed in a different order from the one expected below, so the result has to come from the
  // order of the groups: owner, target, then towards the target. Inside a group the insertion
  // order holds, "a.tex" before "a2.tex".
  const std::pair<DskInfluenceClass::Group, const char*> effects[] = {
      {DskInfluenceClass::EFFECTS_TOWARDS_TARGET, "c.tex"},
      {DskInfluenceClass::EFFECTS_ON_OWNER, "a.tex"},
      {DskInfluenceClass::EFFECTS_ON_TARGET, "b.tex"},
      {DskInfluenceClass::EFFECTS_ON_OWNER, "a2.tex"}};
  for (auto [group, texture] : effects) {
    auto* effect = new TestEffect(texture);
    effect->texture = texture;
    effect->delay = 0.25f;
    cls->InsertObject(effect, group, 1);
  }
  // Set after the effects and expected last in the list, behind the textures of all three groups.
  cls->textureOverride = "icon.tex";
  DskResourceList resources;
  cls->CollectResources(resources);
  EXPECT_EQ(resources, (DskResourceList{"Texture: a.tex", "Texture: a2.tex", "Texture: b.tex", "Texture: c.tex",
                                        "Texture: icon.tex"}));

  StrongRef<DskInfluenceClass> loaded = Adopt<DskInfluenceClass>(LoadTree(SaveTree(cls.Get())));
  ASSERT_NE(loaded.Get(), nullptr);
  ASSERT_EQ(loaded->Effects(DskInfluenceClass::EFFECTS_ON_OWNER).Size(), 2u);
  // The members are seen through their base type; the cast gives null if loading had made another
  // class, which the assertion catches before the fields are read.
  TestEffect* first = Vyr::Cast<TestEffect>(loaded->Effects(DskInfluenceClass::EFFECTS_ON_OWNER).Members()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->texture, "a.tex");
  EXPECT_FLOAT_EQ(first->delay, 0.25f);

  // "Delay" is editable; "Targetted" and "Dependent" only tell.
  Vyr::Class* effectClass = first->GetClass();
  // The delay of 0.25 is shown with three decimals, so the text is "0.250".
  EXPECT_EQ(effectClass->FindValueProperty("Delay")->GetText(first), "0.250");
  // A property that only tells answers false when it is set, instead of taking the text.
  EXPECT_FALSE(effectClass->FindValueProperty("Targetted")->SetText(first, "1"));
  EXPECT_EQ(effectClass->FindValueProperty("Dependent")->GetText(first), "0");
  first->SpawnDungObjInTargetDirection(nullptr, 5.0f, 1.0f, 0.0f, 0.0f, 9.0f, 9.0f);
  // The test effect notes each spawn as text; "at 5" comes from the 5.0f passed above.
  EXPECT_EQ(first->spawns, std::vector<std::string>{"at 5"});
  EXPECT_TRUE(DskActionFXBase::StaticClass()->IsAbstract());

  // A base block of another version fails the effect's record.
  std::vector<uint8_t> v2 = OneRecordTree("TestEffect", "e", [](FieldWriter& w) { w.Byte(2).Float(0).Text(""); });
  // The record differs from a readable effect in its leading version byte, and the whole object is
  // refused, not just the base part.
  EXPECT_EQ(LoadTree(v2), nullptr);
}

TEST_F(InfluenceClassTest, CreateInstanceMakesTheBehaviourWithTheClassCounterAndName) {
  StrongRef<DskInfluenceClass> cls(new DskInfluenceClass("spark"));
  cls->SetInfluenceInstanceClassName("TestInfluence");
  // Differs from a plain zero, so the counter check below proves that the instance took its start
  // value from the class.
  cls->defaultCounter = 3;
  StrongRef<DskInfluenceInstanceBase> instance =
      Adopt<DskInfluenceInstanceBase>(DskInfluenceInstanceBase::Create(cls.Get(), 42));
  ASSERT_NE(instance.Get(), nullptr);
  EXPECT_EQ(instance->GetClass(), TestInfluence::StaticClass());
  EXPECT_EQ(instance->GetCounter(), 3);
  // Taking over the class's counter at creation does not count as a change that has to be sent.
  EXPECT_FALSE(instance->IsDirty());
  EXPECT_EQ(instance->GetName(), "spark");
  EXPECT_EQ(instance->GetLinkedCharacterId(), 42u);
  EXPECT_EQ(instance->GetInfluenceClass(), cls.Get());
  // The instance keeps no parameters of its own here; the value comes from its class. The fallback
  // 0 differs from the expected 3, so a failed lookup would be noticed.
  EXPECT_EQ(instance->GetParamInt("Damage", 0), 3);
  EXPECT_EQ(instance->GetParamString("Label", ""), "spark");
  EXPECT_FALSE(instance->IsGlobal());

  // A wrong kind or a name differing in case is not found: the default, with an error line.
  EXPECT_EQ(instance->GetParamBool("Damage", true), true);
  EXPECT_EQ(instance->GetParamInt("damage", 7), 7);
  // Exactly two lines: one for asking the integer "Damage" as a bool, one for the lower-case
  // "damage". The successful lookups above must add none.
  EXPECT_EQ(log->Count("spark -> Param not found"), 2u);

  // Three ways to fail: a name nobody registered, an abstract behaviour, and a class that exists
  // but is not an influence. Each gives null instead of an instance.
  for (const char* name : {"NoSuchBehaviour", "DskOnBlockLeftInfluence", "ParamObjectInt"}) {
    cls->SetInfluenceInstanceClassName(name);
    EXPECT_EQ(DskInfluenceInstanceBase::Create(cls.Get(), 1), nullptr) << name;
  }
}

TEST_F(InfluenceClassTest, ManagerFindsResetsItsCounterAndListsBehaviours) {
  StrongRef<DskInfluenceManager> manager(new DskInfluenceManager("Influences"));
  // Constructing the manager is enough to make it the one that Instance() answers.
  EXPECT_EQ(DskInfluenceManager::Instance(), manager.Get());
  for (auto [name, behaviour] :
       {std::pair{"spark", "TestInfluence"}, std::pair{"ember", "TestInfluence"}, std::pair{"plain", ""}}) {
    // The pointer is handed to the manager's list below, and the test later reaches the class by
    // name.
    auto* cls = new DskInfluenceClass(name);
    cls->SetInfluenceInstanceClassName(behaviour);
    manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  }
  EXPECT_EQ(manager->FindByName("ember")->GetName(), "ember");
  // Names are compared with case, and a null name gives null just as an unknown one does.
  EXPECT_EQ(manager->FindByName("Ember"), nullptr);
  EXPECT_EQ(manager->FindByName(nullptr), nullptr);

  Vyr::Class* cls = manager->GetClass();
  // The range is set first and the counter then placed inside it, at 150, so that a reset to the
  // lower end, 100, differs from both the old value and the upper end.
  cls->FindValueProperty("ID Range")->SetText(manager.Get(), "100, 200");
  cls->FindValueProperty("ID Counter")->SetText(manager.Get(), "150");
  // Looks an editor function up by its shown name and runs it. The comma expression invokes it and
  // then answers true; an unknown name answers false, so a renamed function fails the assertion
  // rather than passing unnoticed.
  auto invoke = [&](const std::string& name) {
    for (Vyr::FunctionPropertyBase* f : cls->FunctionProperties())
      if (f->GetName() == name) return f->Invoke(manager.Get()), true;
    return false;
  };
  ASSERT_TRUE(invoke("Reset Instance ID Counter"));
  EXPECT_EQ(manager->idCounter, 100);

  // The checks below count lines, so anything logged while setting up has to go first.
  log->Clear();
  ASSERT_TRUE(invoke("List Influences"));
  std::vector<std::string> listed;
  // Cuts each line after its first ". ", leaving just the text that the listing itself wrote.
  for (const std::string& line : log->lines) listed.push_back(line.substr(line.find(". ") + 2));
  // Each behaviour gives a heading, its indented classes and a blank line. The empty behaviour has
  // one class and takes 3 lines, TestInfluence has two and takes 4, which makes 7.
  ASSERT_EQ(listed.size(), 7u);
  EXPECT_EQ(listed[0], "");
  EXPECT_EQ(listed[1], "    plain");
  EXPECT_EQ(listed[2], "");
  EXPECT_EQ(listed[3], "TestInfluence");
  // Compared as a set because the order of the two classes below one behaviour is not part of the
  // rule.
  EXPECT_EQ((std::set<std::string>{listed[4], listed[5]}), (std::set<std::string>{"    spark", "    ember"}));
  EXPECT_EQ(listed[6], "");

  std::vector<Vyr::Object*> objects;
  manager->EnumObjects(DskInfluenceManager::INFLUENCES, objects);
  // The objects come in insertion order, so "ember", the second one inserted, is at index 1. The
  // shortened name after it shows that a prefix is not a match.
  EXPECT_EQ(FindObjectByName("ember", objects), objects[1]);
  EXPECT_EQ(FindObjectByName("embe", objects), nullptr);
}

TEST_F(InfluenceClassTest, AccessorsAnswerThePropertiesMembers) {
  StrongRef<DskInfluenceClass> cls(new DskInfluenceClass("spark"));
  cls->GetClass()->FindValueProperty("Multiplicity")->SetText(cls.Get(), "2");
  cls->GetClass()->FindValueProperty("UTF Prefix")->SetText(cls.Get(), "inf_spark");
  EXPECT_EQ(cls->GetMultiplicity(), 2);
  // Compares addresses: the accessor hands out the member itself and not a copy.
  EXPECT_EQ(&cls->GetUTFPrefix(), &cls->utfPrefix);
  EXPECT_EQ(cls->GetUTFPrefix(), "inf_spark");
  EXPECT_EQ(cls->GetClass()->FindValueProperty("Removed at death")->GetText(cls.Get()), "1");
}

TEST_F(InfluenceClassTest, TheAbstractInfluenceBasesAreKnownButNeverCreated) {
  // Found by name, as a stream would ask for them, so the registry has to know these classes even
  // though it cannot create them.
  Vyr::Class* strength = Vyr::Class::FindClass("DskIncreaseMonstersStrengthInfluence");
  Vyr::Class* blockLeft = Vyr::Class::FindClass("DskOnBlockLeftInfluence");
  Vyr::Class* hook = Vyr::Class::FindClass("IOnCharacterDamageInfluence");
  ASSERT_NE(strength, nullptr);
  ASSERT_NE(blockLeft, nullptr);
  ASSERT_NE(hook, nullptr);
  for (Vyr::Class* cls : {strength, blockLeft}) {
    EXPECT_TRUE(cls->IsAbstract());
    EXPECT_EQ(cls->CreateObjInstance("x"), nullptr);
    EXPECT_EQ(cls->CreateRefInstance(), nullptr);
    EXPECT_EQ(cls->GetResourceManager(), nullptr);
    EXPECT_TRUE(cls->IsKindOf(cls));
    EXPECT_TRUE(cls->IsKindOf(DskInfluenceInstanceBase::StaticClass()));
    EXPECT_TRUE(cls->IsKindOf(Vyr::Object::StaticClass()));
    EXPECT_TRUE(cls->IsKindOf(Vyr::RefObj::StaticClass()));
    EXPECT_TRUE(cls->ValueProperties().empty());
  }
  // The hook is what tells the two bases apart: the block-left base derives from it, the strength
  // base does not.
  EXPECT_TRUE(blockLeft->IsKindOf(hook));
  EXPECT_FALSE(strength->IsKindOf(hook));
  EXPECT_FALSE(TestInfluence::StaticClass()->IsKindOf(blockLeft));

  std::list<Vyr::Class*> bases;
  // With false the list holds the direct bases alone, in order; Vyr::Object, which both classes
  // also are, is missing from it.
  blockLeft->EnumBases(bases, false);
  EXPECT_EQ(bases, (std::list<Vyr::Class*>{DskInfluenceInstanceBase::StaticClass(), hook}));
  bases.clear();
  strength->EnumBases(bases, false);
  EXPECT_EQ(bases, std::list<Vyr::Class*>{DskInfluenceInstanceBase::StaticClass()});

  // The record's body can stay empty, since the load is refused because of the class that the
  // record names.
  std::vector<uint8_t> tree = OneRecordTree("DskOnBlockLeftInfluence", "x", [](FieldWriter&) {});
  EXPECT_EQ(LoadTree(tree), nullptr);
  EXPECT_TRUE(log->Contains("Class <DskOnBlockLeftInfluence> defined in stream is abstract!"));
}

// A concrete behaviour on the block-left base: the registry's cast to the hook lands where a
// direct conversion does.
class TestBlockLeft : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(TestBlockLeft)
 public:
  explicit TestBlockLeft(std::string name) : DskOnBlockLeftInfluence(std::move(name)) {}
  // This and the overrides below give the class a body for each hook it inherits, so the test can
  // create it with new.
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void OnCharacterDamaged(EmwDungeonBase*, EmwDungObj*, EmwDungObj*, int32_t, int32_t) override {}
  void OnBlockLeft(EmwDungeonBase*, EmwDungObj*, EmwDungObj*, int32_t, int32_t) override {}
};
// Names the direct base, the link through which the registry gets from this class to the damage
// hook.
VYR_CLASS(TestBlockLeft, DskOnBlockLeftInfluence)

TEST_F(InfluenceClassTest, ARegistryCastToTheDamageHookMatchesADirectConversion) {
  StrongRef<TestBlockLeft> object(new TestBlockLeft("shield"));
  // The compiler's own conversion to a second base may move the pointer away from the start of the
  // object. The registry's cast has to arrive at the same moved address, or calls through the hook
  // would use the wrong one.
  IOnCharacterDamageInfluence* direct = object.Get();
  EXPECT_EQ(Vyr::Cast<IOnCharacterDamageInfluence>(object.Get()), direct);
  EXPECT_EQ(Vyr::Cast<DskInfluenceInstanceBase>(object.Get()), static_cast<DskInfluenceInstanceBase*>(object.Get()));
  // Compared as raw addresses: the instance base sits at the very start of the object, so this
  // cast moves nothing.
  EXPECT_EQ(static_cast<void*>(Vyr::Cast<DskInfluenceInstanceBase>(object.Get())), static_cast<void*>(object.Get()));
  EXPECT_TRUE(TestBlockLeft::StaticClass()->IsKindOf(IOnCharacterDamageInfluence::StaticClass()));
}

}  // namespace
}  // namespace ContentTest
