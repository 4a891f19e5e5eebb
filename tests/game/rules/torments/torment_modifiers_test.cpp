// The torment modifiers' records, factories, properties and hook interfaces, the location-limit
// record's lookups, and the extra bosses of the multiple-bosses modifier.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/property.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/torments/exhaust_cards_on_battle_start_torment_modifier.h"
#include "game/rules/torments/inflation_torment_modifier.h"
#include "game/rules/torments/location_limit_torment_modifier.h"
#include "game/rules/torments/multiple_bosses_torment_modifier.h"
#include "game/rules/torments/out_of_stock_torment_modifier.h"
#include "game/rules/torments/restock_torment_modifier.h"
#include "tests/support/fresh_root.h"
#include "tests/support/object_records.h"

namespace {

using Vyr::StrongRef;
using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::string>;

// Builds a text as the records store it: four length bytes, lowest first, then the characters
// without a closing zero. "rest" becomes 4, 0, 0, 0, 'r', 'e', 's', 't'.
Bytes Text(const std::string& text) {
  Bytes out;
  for (int k = 0; k < 4; ++k) out.push_back(uint8_t(text.size() >> (8 * k)));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
// Reads a saved object tree from memory. The result is null when no root could be loaded, so
// callers check their cast before using it. Pointers taken from the tree stay good only while the
// returned reference is held.
StrongRef<Vyr::Object> LoadTree(const Bytes& bytes) {
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  Vyr::BasicSerializator reader(file.Get());
  StrongRef<Vyr::Object> root(reader.LoadHierarchy(nullptr, true, false));
  if (root) root->Release();  // the reader's reference; the StrongRef keeps its own
  return root;
}
// The class is looked up by its registered name and used at once, so `cls` must name a registered
// class. Tests that doubt the registration call FindClass themselves and check the result first.
StrongRef<Vyr::Object> Make(const std::string& cls, const char* name = "m") {
  return StrongRef<Vyr::Object>(Vyr::Class::FindClass(cls)->CreateObjInstance(name));
}

class TormentModifierTest : public VyrTest::FreshRootTest {};

// A modifier class that files may not build.
class UnmarkedModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(UnmarkedModifier)
 public:
  using DskTormentModifier::DskTormentModifier;
};
// The registered name, not the C++ one, is what the stream reader reports when it refuses the
// class. Leaving out VYR_BUILDABLE_FROM_STREAMS is what makes it refuse; adding that line here
// would break the test that expects three modifiers instead of four.
VYR_IMPLEMENT_CLASS(UnmarkedModifier, "TormentModifiersTestUnmarked", &Vyr::NamedFactoryOf<UnmarkedModifier>,
                    &Vyr::DefaultFactoryOf<UnmarkedModifier>, nullptr, nullptr,
                    VYR_BASE(UnmarkedModifier, DskTormentModifier))

TEST_F(TormentModifierTest, RecordsByClassKeepTheirDefaultsAndRefuseVersionTwo) {
  struct Case {
    const char* cls;
    Bytes written;    // the record of a new object
    Bytes changed;    // a record of other values, read back then written again
    bool versioned;
  };
  // Numbers are stored lowest byte first and may be negative: the changed inflation record holds
  // 0xfffffff6 after its version byte, which is -10. Every changed record must come out byte for
  // byte as it went in, so reading and writing are held to the same layout.
  const Case cases[] = {
      {"DskExhaustCardsOnBattleStartTormentModifier", {}, {}, false},
      {"DskLimitBlockTormentModifier", {}, {}, false},
      {"DskCanUseOneLocationTormentModifier", {}, {}, false},
      {"DskRestockTormentModifier", {}, {}, false},
      {"DskInflationTormentModifier", {1, 1, 0, 0, 0}, {1, 0xf6, 0xff, 0xff, 0xff}, true},
      {"DskOutOfStockTormentModifier", {1, 0}, {1, 7}, true},
      {"DskLocationLimitTormentModifier", {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, true},
      {"DskMultipleBossesTormentModifier", {1, 1, 0, 0, 0, 1, 1}, {1, 3, 0, 0, 0, 0, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    StrongRef<Vyr::Object> fresh = Make(c.cls);
    EXPECT_EQ(VyrTest::WriteObjectRecord(*fresh), c.written);
    StrongRef<Vyr::Object> reread = Make(c.cls);
    ASSERT_TRUE(VyrTest::ReadObjectRecord(*reread, c.changed));
    EXPECT_EQ(VyrTest::WriteObjectRecord(*reread), c.changed);
    // Classes without a version byte stop here. Besides having nothing to refuse, their written
    // record is empty, and the steps below overwrite its first byte and cut off its last.
    if (!c.versioned) {
      // No fields: nothing is read, whatever follows.
      EXPECT_TRUE(VyrTest::ReadObjectRecord(*Make(c.cls), {2, 9}));
      continue;
    }
    // Only the version byte differs from a record that is known to be well formed, so a failed
    // read can be put down to the version. Version 0 is refused as well, unlike in the records of
    // the modifiers that act on pick-up.
    Bytes two = c.written;
    two[0] = 2;
    EXPECT_FALSE(VyrTest::ReadObjectRecord(*Make(c.cls), two));
    Bytes zero = c.written;
    zero[0] = 0;
    EXPECT_FALSE(VyrTest::ReadObjectRecord(*Make(c.cls), zero));
    // A record cut short fails.
    EXPECT_FALSE(VyrTest::ReadObjectRecord(*Make(c.cls), Bytes(c.written.begin(), c.written.end() - 1)));
  }
}

TEST_F(TormentModifierTest, ATormentClassSavesItsModifiersAsChildrenAndLoadsThemInOrder) {
  StrongRef<DskTormentClass> torment(new DskTormentClass("torment_mix"));
  torment->InsertObject(new DskExhaustCardsOnBattleStartTormentModifier("exhaust"), DskTormentClass::MODIFIERS, 1);
  // This modifier is made without a name, and the expected list below shows it as "Modifier", the
  // name its constructor gives. The other two carry the names passed to them.
  auto* bosses = new DskMultipleBossesTormentModifier();
  bosses->multiplier = 4;
  bosses->extendMinibosses = false;
  torment->InsertObject(bosses, DskTormentClass::MODIFIERS, 1);
  torment->InsertObject(new DskRestockTormentModifier("restock"), DskTormentClass::MODIFIERS, 1);

  // `loaded` holds the whole tree. `copy` and `bossesCopy` are plain pointers into it and must not
  // be used after it is gone.
  StrongRef<Vyr::Object> loaded = LoadTree(VyrTest::SaveObjectTree(torment.Get()));
  auto* copy = Vyr::Cast<DskTormentClass>(loaded.Get());
  ASSERT_NE(copy, nullptr);
  Names names;
  for (DskTormentModifier* modifier : copy->Modifiers().Members())
    names.push_back(modifier->GetClassName() + "/" + modifier->GetName());
  EXPECT_EQ(names, (Names{"DskExhaustCardsOnBattleStartTormentModifier/exhaust",
                          "DskMultipleBossesTormentModifier/Modifier", "DskRestockTormentModifier/restock"}));
  auto* bossesCopy = Vyr::Cast<DskMultipleBossesTormentModifier>(copy->Modifiers().Members()[1]);
  EXPECT_EQ(bossesCopy->multiplier, 4);
  EXPECT_TRUE(bossesCopy->extendFinalBoss);
  EXPECT_FALSE(bossesCopy->extendMinibosses);
  // This looks at the log after a load in which every class was buildable. It has to stay ahead of
  // the next step, whose load is expected to log a refusal.
  EXPECT_FALSE(log->Contains(" W. "));

  // A modifier of a class not marked for files is left out; the others load.
  torment->InsertObject(new UnmarkedModifier("unmarked"), DskTormentClass::MODIFIERS, 0);
  // The torment now has four modifiers in memory, and all of them are saved. The refusal happens
  // on loading, where it costs the one child and not the whole tree: the root still loads, with
  // three modifiers.
  StrongRef<Vyr::Object> without = LoadTree(VyrTest::SaveObjectTree(torment.Get()));
  ASSERT_NE(Vyr::Cast<DskTormentClass>(without.Get()), nullptr);
  EXPECT_EQ(Vyr::Cast<DskTormentClass>(without.Get())->Modifiers().Size(), 3u);
  EXPECT_TRUE(log->Contains("Class <TormentModifiersTestUnmarked> may not be built from a stream"));
}

TEST_F(TormentModifierTest, FactoriesNameTheModifierAndPropertiesReadAndWriteInOrder) {
  struct Case {
    const char* cls;
    Names properties;
    const char* defaultName;
    const char* namedName;
  };
  // The default name comes from the factory without a name, the other from the factory that is
  // given one. DskMultipleBossesTormentModifier shows "Modifier" in both columns, so the name
  // passed to its factory is not kept.
  const Case cases[] = {
      {"DskExhaustCardsOnBattleStartTormentModifier", {}, "unnamed", "given"},
      {"DskLimitBlockTormentModifier", {}, "unnamed", "given"},
      {"DskInflationTormentModifier", {"Cost change"}, "unnamed", "given"},
      {"DskLocationLimitTormentModifier", {}, "unnamed", "given"},
      {"DskCanUseOneLocationTormentModifier", {}, "unnamed", "given"},
      {"DskOutOfStockTormentModifier", {"Mode"}, "unnamed", "given"},
      {"DskRestockTormentModifier", {}, "unnamed", "given"},
      {"DskMultipleBossesTormentModifier", {"Multiplier", "Extend final boss", "Extend minibosses"}, "Modifier",
       "Modifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    auto* cls = Vyr::Class::FindClass(c.cls);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->IsBuildableFromStreams());
    EXPECT_TRUE(cls->IsKindOf(DskTormentModifier::StaticClass()));
    // CreateRefInstance hands back the general reference type, so a cast is needed to reach the
    // name. It holds because the class was found above to be a kind of DskTormentModifier.
    StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
    EXPECT_EQ(static_cast<Vyr::Object*>(made.Get())->GetName(), c.defaultName);
    StrongRef<Vyr::Object> named(cls->CreateObjInstance("given"));
    EXPECT_EQ(named->GetName(), c.namedName);
    Names shown;
    for (Vyr::ValueProperty* property : cls->ValueProperties()) shown.push_back(property->GetName());
    EXPECT_EQ(shown, c.properties);
  }
  EXPECT_EQ(Vyr::Class::FindClass("DskLocationLimitTormentModifier")->GroupProperties().front()->GetName(), "Actions");

  // Every setter keeps what it is given.
  DskMultipleBossesTormentModifier bosses;
  auto* cls = DskMultipleBossesTormentModifier::StaticClass();
  // Properties work on text: "3" must arrive as the number 3, "0" as false, and the number must
  // read back as the same text. The inflation case below adds a minus sign, which an unsigned
  // setter would lose.
  EXPECT_TRUE(cls->FindValueProperty("Multiplier")->SetText(&bosses, "3"));
  EXPECT_TRUE(cls->FindValueProperty("Extend final boss")->SetText(&bosses, "0"));
  EXPECT_EQ(bosses.GetMultiplier(), 3);
  EXPECT_FALSE(bosses.GetExtendFinalBoss());
  EXPECT_EQ(cls->FindValueProperty("Multiplier")->GetText(&bosses), "3");
  DskInflationTormentModifier inflation;
  EXPECT_TRUE(DskInflationTormentModifier::StaticClass()->FindValueProperty("Cost change")->SetText(&inflation, "-4"));
  EXPECT_EQ(inflation.GetCostChange(), -4);
  DskOutOfStockTormentModifier stock;
  EXPECT_TRUE(DskOutOfStockTormentModifier::StaticClass()->FindValueProperty("Mode")->SetText(&stock, "1"));
  EXPECT_EQ(stock.GetMode(), 1);
}

TEST_F(TormentModifierTest, OnlyTheBattleStartModifiersAnswerForTheBattleStartHook) {
  struct Case {
    const char* cls;
    bool onBattleStart;
  };
  const Case cases[] = {
      {"DskExhaustCardsOnBattleStartTormentModifier", true}, {"DskLimitBlockTormentModifier", true},
      {"DskInflationTormentModifier", false},                {"DskLocationLimitTormentModifier", false},
      {"DskCanUseOneLocationTormentModifier", false},        {"DskOutOfStockTormentModifier", false},
      {"DskRestockTormentModifier", false},                  {"DskMultipleBossesTormentModifier", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    StrongRef<Vyr::Object> modifier = Make(c.cls);
    // Two routes must agree: the class record that IsKindOf asks, and the cast that yields a
    // usable interface pointer. A hook interface declared in C++ but left out of the registered
    // bases would make them differ.
    EXPECT_EQ(modifier->IsKindOf(IDskOnBattleStart::StaticClass()), c.onBattleStart);
    EXPECT_EQ(Vyr::Cast<IDskOnBattleStart>(modifier.Get()) != nullptr, c.onBattleStart);
    EXPECT_FALSE(modifier->IsKindOf(IDskOnTormentPickup::StaticClass()));
    EXPECT_TRUE(modifier->IsKindOf(Vyr::IDuplicatable::StaticClass()));
  }
}

// Three locations share an action named "rest" and each has one more of its own, such as
// "camp_only". A name can therefore match three actions, one action or none, which are the cases
// the lookup has to tell apart.
class LocationLimitRecordTest : public TormentModifierTest {
 protected:
  void SetUp() override {
    TormentModifierTest::SetUp();
    locations = new DskLocationManager("Locations");
    for (const char* name : {"camp", "shrine", "market"}) {
      auto* location = new DskLocationClass(name);
      // "rest" goes in first, so the location's own action is at index 1. The last test of
      // ownership relies on that position.
      location->InsertObject(new DskLocationAction("rest"), DskLocationClass::ACTIONS, 1);
      location->InsertObject(new DskLocationAction(std::string(name) + "_only"), DskLocationClass::ACTIONS, 1);
      locations->InsertObject(location, Vyr::VYR_GROUP_DEFAULT, 1);
    }
  }
  void TearDown() override {
    // The manager is released before the base class takes down the root it was made under, the
    // reverse of the order in SetUp.
    locations.Reset();
    TormentModifierTest::TearDown();
  }
  static Names Members(DskLocationLimitTormentModifier& modifier) {
    Names out;
    for (DskLocationAction* action : modifier.Actions().Members()) out.push_back(action->GetName());
    return out;
  }
  StrongRef<DskLocationManager> locations;
};

TEST_F(LocationLimitRecordTest, NamesAreLookedUpInEveryLocationAndKeepTheirOrder) {
  struct Case {
    const char* what;
    Bytes record;
    bool reads;
    Names members;
  };
  // Members end up in the reverse of the written order: market_only then camp_only reads as
  // camp_only, market_only. Writing turns them round again, so the bytes stay the same over a load
  // and a save. In the failing cases the count 0x7fffffff is followed by a single text, and the
  // text that claims nine characters has one.
  const Case cases[] = {
      {"a name three locations hold", Join({{1, 1, 0, 0, 0}, Text("rest")}), true, {"rest", "rest", "rest"}},
      {"names written last first", Join({{1, 2, 0, 0, 0}, Text("market_only"), Text("camp_only")}), true,
       {"camp_only", "market_only"}},
      {"a name nowhere adds nothing", Join({{1, 1, 0, 0, 0}, Text("swim")}), true, {}},
      {"a location's own name is no action", Join({{1, 1, 0, 0, 0}, Text("camp")}), true, {}},
      {"a count the record cannot hold fails first", Join({{1, 0xff, 0xff, 0xff, 0x7f}, Text("rest")}), false, {}},
      {"a name cut short fails", Join({{1, 1, 0, 0, 0}, {9, 0, 0, 0, 'r'}}), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DskLocationLimitTormentModifier modifier;
    EXPECT_EQ(VyrTest::ReadObjectRecord(modifier, c.record), c.reads);
    // Members are compared only after a successful read. What a failed read leaves in the modifier
    // is not settled here.
    if (c.reads) { EXPECT_EQ(Members(modifier), c.members); }
  }

  // Written again, the three members name the action three times; reading that adds each matching
  // action once, so the record reads back to the same three members, save after save.
  DskLocationLimitTormentModifier three;
  ASSERT_TRUE(VyrTest::ReadObjectRecord(three, Join({{1, 1, 0, 0, 0}, Text("rest")})));
  const Bytes written = VyrTest::WriteObjectRecord(three);
  EXPECT_EQ(written, Join({{1, 3, 0, 0, 0}, Text("rest"), Text("rest"), Text("rest")}));
  DskLocationLimitTormentModifier again;
  ASSERT_TRUE(VyrTest::ReadObjectRecord(again, written));
  // The lists hold pointers, so equality means the very same action objects in the same order, not
  // just equal names.
  EXPECT_EQ(again.Actions().Members(), three.Actions().Members());
  EXPECT_EQ(VyrTest::WriteObjectRecord(again), written);

  // The members are references: the location manager keeps owning them.
  DskLocationLimitTormentModifier ordered;
  ASSERT_TRUE(VyrTest::ReadObjectRecord(ordered, Join({{1, 2, 0, 0, 0}, Text("market_only"), Text("camp_only")})));
  EXPECT_EQ(VyrTest::WriteObjectRecord(ordered), Join({{1, 2, 0, 0, 0}, Text("market_only"), Text("camp_only")}));
  // Index 1 of the camp is "camp_only". Finding the same address in the modifier shows that it
  // refers to the location's action and has made no copy.
  EXPECT_EQ(ordered.Actions().Members()[0],
            DskLocationManager::FindByName("camp")->Actions().Members()[1]);
}

// One torment with a multiple-bosses modifier and a monster manager that each test fills. The
// tests call the modifier's methods directly and pass a hero whose floor, map and torment decide
// the result.
class MultipleBossesTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    monsters = new DskMonsterManager("Monsters");
    torment = new DskTormentClass("torment_multiple_bosses");
    torment->tormentPoints = 3;
    modifier = new DskMultipleBossesTormentModifier();
    torment->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);
    // A fixed seed makes the random picks the same on every run, as the picks draw from this
    // shared engine.
    Vyr::SharedRandomEngine().seed(11);
  }
  void TearDown() override {
    // Heroes go first because they refer to the rest: their torment instances are built on the
    // torment class, and their map paths hold plain pointers to the monster classes.
    heroes.clear();
    torment.Reset();
    monsters.Reset();
    FreshRootTest::TearDown();
  }
  DskMonsterClass* Monster(const std::string& name, const std::string& family, bool boss, uint16_t first,
                           uint16_t last) {
    auto* cls = new DskMonsterClass(name);
    cls->familyName = family;
    cls->boss = boss;
    cls->floorRange = {first, last};
    monsters->InsertObject(cls, DskMonsterManager::MONSTERS, 1);
    return cls;
  }
  // A hero on `floor` with the torment, whose map gives every floor one path of `monster`.
  DskCharacterInstanceBase* Hero(int32_t floor, DskMonsterClass* monster, int32_t mapFloors = -1) {
    StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
    hero->SetCharParam(CP_FLOOR, floor);
    // By default the map has floor + 1 records, so the hero's floor is a valid index: floor 12
    // gives 13 records, 0 to 12. An explicit count skips that sum, which a hero on floor INT32_MAX
    // needs, since adding 1 would overflow.
    std::vector<DskRunMapFloor> map(static_cast<size_t>(mapFloors < 0 ? floor + 1 : mapFloors));
    for (DskRunMapFloor& record : map) record.paths.push_back(DskRunMapPath{monster, nullptr});
    hero->GetRunMap().TakeFloors(std::move(map));
    hero->InsertObject(new DskTormentInstance(torment.Get(), 1), DskCharacterInstanceBase::TORMENTS, 1);
    // This list keeps the hero alive after the local reference ends. The returned pointer is
    // borrowed and is good until TearDown.
    heroes.emplace_back(hero.Get());
    return hero.Get();
  }
  static Names NamesOf(const std::vector<DskMonsterClass*>& list) {
    Names out;
    for (DskMonsterClass* cls : list) out.push_back(cls ? cls->GetName() : "null");
    return out;
  }

  StrongRef<DskMonsterManager> monsters;
  StrongRef<DskTormentClass> torment;
  // Borrowed from `torment`, which holds the modifier. The tests change its fields between cases.
  DskMultipleBossesTormentModifier* modifier = nullptr;
  std::vector<StrongRef<DskCharacterInstanceBase>> heroes;
};

TEST_F(MultipleBossesTest, ExtraFinalBossesComeEveryTwelveFloorsAndDifferFromEachOther) {
  DskMonsterClass* current = Monster("final", "lords", true, 12, 12);
  for (const char* name : {"duke", "baron", "count"}) Monster(name, "lords", true, 6, 11);
  struct Case {
    const char* what;
    int32_t floor, multiplier;
    size_t added;
  };
  // The expected counts fit multiplier * ((floor - 1) / 12) in whole numbers. Floor 24 gives 23 /
  // 12 = 1 block and floor 25 gives 2. On floor 37 that is 2 * 3 = 6, but duke, baron and count
  // are the only other bosses, so three are added.
  const Case cases[] = {
      {"floor 12 adds none", 12, 2, 0},
      {"floor 13 with multiplier 2 adds two", 13, 2, 2},
      {"floor 24 is still the second block", 24, 1, 1},
      {"floor 25 doubles the multiplier", 25, 1, 2},
      {"more than the bosses left adds what there is", 37, 2, 3},
      {"a negative multiplier adds none", 40, -5, 0},
      {"floor 0 adds none", 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modifier->multiplier = c.multiplier;
    std::vector<DskMonsterClass*> selection{current};
    modifier->ExtendFinalBossSelection(current, Hero(c.floor, current), selection);
    // An assertion and not an expectation, because the loop below indexes the selection. The 1 is
    // `current`, which the test put in itself; the loop starts behind it for the same reason.
    ASSERT_EQ(selection.size(), 1 + c.added);
    std::set<DskMonsterClass*> distinct(selection.begin(), selection.end());
    EXPECT_EQ(distinct.size(), selection.size());
    for (size_t i = 1; i < selection.size(); ++i) {
      EXPECT_TRUE(selection[i]->boss);
      EXPECT_TRUE(log->Contains("DskMultipleBossesTormentModifier::ExtendFinalBossSelection: " +
                                selection[i]->GetName()));
    }
  }
  // A pick that finds no further boss says so.
  EXPECT_TRUE(log->Contains("DskRunMapGenerator::MakePaths -> failed to find boss on floor 37"));

  // A multiplier from a file does not run the picks without end.
  modifier->multiplier = INT32_MAX;
  // The product of these two numbers is far beyond 32 bits, so the count has to be limited to
  // kMaxCount without wrapping round. The map is left empty because the count is asked for without
  // picking any boss.
  EXPECT_EQ(modifier->CountExtraBosses(Hero(INT32_MAX, current, 0)), DskContentBounds::kMaxCount);
}

TEST_F(MultipleBossesTest, ExtraMinibossesComeFromTheFamiliesAroundTheFloorAndJoinTheChosen) {
  DskMonsterClass* lord = Monster("lord", "lords", true, 6, 11);
  DskMonsterClass* baron = Monster("baron", "lords", true, 6, 11);
  DskMonsterClass* ratKing = Monster("rat_king", "rats", true, 6, 11);
  Monster("final", "lords", true, 12, 12);
  struct Case {
    const char* what;
    int32_t floor, multiplier;
    Names added;
  };
  // The hero's map holds lord on every floor, so "lords" is the family around floor 14. That puts
  // baron ahead of rat_king. With multiplier 3 the list still ends at two: the boss left over is
  // "final", whose floors are 12 to 12, and it must not appear as a miniboss.
  const Case cases[] = {
      {"floor 12 adds none", 12, 1, {}},
      {"the family around the floor goes first", 14, 1, {"baron"}},
      {"then a boss of another family", 14, 2, {"baron", "rat_king"}},
      {"no final boss ever", 14, 3, {"baron", "rat_king"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modifier->multiplier = c.multiplier;
    // Lord starts in both lists and must not be picked again. Each pick has to be added to both in
    // the same order, which is why one expected list serves for the two checks.
    std::vector<DskMonsterClass*> selection{lord};
    std::vector<DskMonsterClass*> chosen{lord};
    modifier->ExtendMinibossSelection(Hero(c.floor, lord), selection, chosen);
    Names expected{"lord"};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(NamesOf(selection), expected);
    EXPECT_EQ(NamesOf(chosen), expected);
  }
  EXPECT_TRUE(log->Contains("DskMultipleBossesTormentModifier::ExtendMinibossSelection: rat_king"));
  (void)baron;
  (void)ratKing;
}

}  // namespace
