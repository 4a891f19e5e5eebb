// Location actions: the action type built from its registered name, the location files and the
// manager's editor functions, the per-visit prices with the lancet's HP payment, the description ids,
// and the placeholder, exercise and common artifact action types.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/common_artifact.h"
#include "game/rules/run/exercise.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/null_action.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/manager_item_serializator.h"
#include "game/rules/influences/thumb_lancet_behaviour.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/run/run_fixture.h"

namespace LocationsTest {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// A plain object whose factories count their calls: naming it as an action type must not build it.
int gForeignBuilt = 0;
class ForeignObject : public Vyr::Object {
  VYR_DECLARE_CLASS(ForeignObject)
 public:
  using Object::Object;
};
// Both factories raise the same counter, so a build is noticed whether SetActionType reaches the
// class through the named factory or the default one.
Vyr::Object* NewForeign(const char* name) {
  ++gForeignBuilt;
  return new ForeignObject(name);
}
Vyr::RefObj* NewForeignDefault() {
  ++gForeignBuilt;
  return new ForeignObject("unnamed");
}

// An abstract intermediate type, as the families register theirs.
class AbstractType : public DskLocationActionType {
  VYR_DECLARE_CLASS(AbstractType)
 public:
  using DskLocationActionType::DskLocationActionType;
};

// A concrete type whose only factory is the default one: SetActionType builds through the named one.
class DefaultOnlyType : public DskLocationActions::NullAction {
  VYR_DECLARE_CLASS(DefaultOnlyType)
 public:
  using NullAction::NullAction;
  // SetActionType names an action after its type's id. An action called "default_only" would
  // therefore give away that this type had been built, where the table below expects "none".
  const char* GetId() const override { return "default_only"; }
};

}  // namespace LocationsTest

// The two arguments after the name are the factory that takes a name and the default factory.
// ForeignObject passes both but has the wrong base, AbstractType has the right base and passes
// neither, and DefaultOnlyType passes the second alone. Together they give SetActionType one class
// for each reason to refuse.
VYR_IMPLEMENT_CLASS(LocationsTest::ForeignObject, "LocationsTestForeignObject", &LocationsTest::NewForeign,
                    &LocationsTest::NewForeignDefault, nullptr, nullptr,
                    VYR_BASE(LocationsTest::ForeignObject, Vyr::Object))
VYR_IMPLEMENT_CLASS(LocationsTest::AbstractType, "LocationsTestAbstractType", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(LocationsTest::AbstractType, DskLocationActionType))
VYR_IMPLEMENT_CLASS(LocationsTest::DefaultOnlyType, "LocationsTestDefaultOnlyType", nullptr,
                    &Vyr::DefaultFactoryOf<LocationsTest::DefaultOnlyType>, nullptr, nullptr,
                    VYR_BASE(LocationsTest::DefaultOnlyType, DskLocationActions::NullAction))

namespace LocationsTest {

// Records the analytics artifact events as "artifact <name> <kind>".
class ArtifactAnalytics : public Vyr::Object {
  VYR_DECLARE_CLASS(ArtifactAnalytics)
 public:
  using Object::Object;
  // Events that are not analytics events, or are analytics events of another kind, leave no line,
  // so a test can compare the whole list. The result is 1 whether or not the event was recorded.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (DuskvaneAnalyticsEvent* analytics = AsAnalyticsEvent(event))
      if (analytics->GetKind() == DuskvaneAnalyticsEvent::ARTIFACT) {
        // The cast is unchecked and rests on the ARTIFACT kind tested just before; with another
        // kind it would read fields that are not there.
        auto* e = static_cast<DuskvaneAnalyticsArtifactEvent*>(analytics);
        // An event without a class is written as "(null)" instead of being dereferenced, so a test
        // shows it as a wrong line and not as a crash.
        lines.push_back("artifact " + (e->artifactClass ? e->artifactClass->GetName() : "(null)") + " " +
                        std::to_string(e->kind));
      }
    return 1;
  }
  Names lines;
};

}  // namespace LocationsTest

VYR_IMPLEMENT_CLASS(LocationsTest::ArtifactAnalytics, "LocationsTestArtifactAnalytics", nullptr, nullptr, nullptr,
                    nullptr, VYR_BASE(LocationsTest::ArtifactAnalytics, Vyr::Object))

namespace LocationsTest {

// This is the start of the message, without the action's name or the refused type. Counting it
// finds a refusal with any wording after it, and a count of 0 shows that no name was refused at
// all.
const char kInvalidLine[] = "DskLocationAction::SetActionType";

// Each test gets a fresh hero with known numbers and a recorder listening to the game's analytics.
// Prices are checked through the events PayPrice pushes to the hero's log, which ParamChanges
// hands out in portions, and through the parameters those events leave behind.
class LocationsTest : public RunTest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    recorder = new ArtifactAnalytics("artifact analytics");
    // The recorder hears events through the game's ANALYTICS group. The game comes from the base
    // fixture, so this has to follow RunFixture::SetUp.
    game->InsertObject(recorder.Get(), DuskvaneGame::ANALYTICS, 1);
    NewHero();
  }
  // A hero with 20 Max HP, 12 HP and 10 gemstones, and no artifacts.
  void NewHero() {
    hero = NewSingle();
    hero->SetCharParam(CP_MAX_HP, 20);
    hero->SetCharParam(CP_CURRENT_HP, 12);
    hero->SetCharParam(CP_GEMSTONES, 10);
    // A new hero has a new event log. Keeping the old position would make ParamChanges skip the
    // first events of this one, so the two are replaced together.
    seen_ = 0;
  }
  // The fixture's own references go first, while the run and the game they belong to still stand.
  void TearDown() override {
    hero.Reset();
    recorder.Reset();
    RunFixture::TearDown();
  }

  // An artifact class holding one lancet, in the artifact manager.
  DskArtifactClass* LancetArtifact(const std::string& name, uint16_t hpForGemstone) {
    // Artifact registers the class under its name in a manager that outlives a single hero, which
    // is why the looping tests give each class a name of its own.
    DskArtifactClass* cls = Artifact(name);
    auto* lancet = new DskThumbLancetBehaviour("lancet");
    lancet->hpForGemstone = hpForGemstone;
    cls->InsertObject(lancet, DskArtifactClass::BEHAVIOURS, 1);
    return cls;
  }
  // The artifact goes straight into the hero's group and not through an add-artifact event, so the
  // event log stays free for what the test measures. The returned pointer is held by the hero and
  // must not be used after NewHero replaces it.
  DskArtifactInstance* Give(DskArtifactClass* cls, uint8_t state = DskArtifactInstance::STATE_ACTIVE) {
    StrongRef<DskArtifactInstance> artifact(new DskArtifactInstance(cls, int16_t(hero->GenerateArtifactInstanceId())));
    artifact->SetState(state);
    hero->InsertObject(artifact.Get(), DskRunHooks::kArtifactsGroup, 1);
    return artifact.Get();
  }
  // Builds the action the way a location offers it: cost first, then the type by its registered
  // name, then an instance for a single-player run. The surcharge and the free flag are left for
  // the test to set on the result.
  StrongRef<DskLocationActionInstance> Offer(int16_t cost, const std::string& type = "Exercise") {
    StrongRef<DskLocationAction> action(new DskLocationAction("action"));
    action->cost = cost;
    action->utfId = "x";
    action->SetActionType(type);
    return StrongRef<DskLocationActionInstance>(new DskLocationActionInstance(action.Get(), true));
  }
  // The parameter events pushed since the last call, as (parameter, change).
  std::vector<std::pair<int, int>> ParamChanges() {
    std::vector<std::pair<int, int>> changes;
    const DskRunEventList& events = hero->GetEventLog();
    // The position moves past every event, including those of other types, so a later call starts
    // after all that was seen here. SetCharParam adds nothing to this list, which lets a test
    // reset HP or gemstones between two payments without disturbing the expected pairs.
    for (; seen_ < events.size(); ++seen_)
      if (auto* param = Vyr::Cast<DskCharParamEvent>(events[seen_].Get()))
        changes.emplace_back(param->param, param->change);
    return changes;
  }

  StrongRef<ArtifactAnalytics> recorder;
  StrongRef<DskCharacterInstanceSingle> hero;

 private:
  // Index of the first event in the current hero's log that ParamChanges has not looked at yet. It
  // means nothing for another hero's log.
  size_t seen_ = 0;
};

using Pairs = std::vector<std::pair<int, int>>;

// ---- action types by name ----

TEST_F(LocationsTest, ANewActionHoldsANullActionAndKeepsItsName) {
  StrongRef<DskLocationAction> action(new DskLocationAction("rest"));
  ASSERT_NE(action->GetActionType(), nullptr);
  EXPECT_NE(Vyr::Cast<DskLocationActions::NullAction>(action->GetActionType()), nullptr);
  // The inner type carries the fixed name "action", while the action itself keeps the name given
  // to its constructor until SetActionType is called. The two names are separate, and the tests
  // below check both.
  EXPECT_EQ(action->GetActionType()->GetName(), "action");
  EXPECT_EQ(action->GetActionTypeName(), "NullAction");
  EXPECT_EQ(action->GetName(), "rest");
  EXPECT_EQ(action->cost, 0);
  // No utfId has been set, so nothing stands between the two underscores of the id.
  EXPECT_EQ(action->GetTitleId(), "adventure_location__title");
}

TEST_F(LocationsTest, SetActionTypeBuildsOnlyConcreteActionTypesAndNamesTheActionAfterTheId) {
  // Each row gives the requested class name, the class that must result, the action's new name,
  // which is the id of that class, and whether a refusal is logged. A refused name does not keep
  // the old type: the action falls back to NullAction and is renamed "none".
  struct Case {
    const char* requested;
    const char* typeName;
    const char* actionName;
    bool invalid;
  };
  const Case cases[] = {
      {"Exercise", "Exercise", "exercise", false},
      {"CommonArtifact", "CommonArtifact", "common_artifact", false},
      {"NullAction", "NullAction", "none", false},
      {"Bogus", "NullAction", "none", true},
      {"exercise", "NullAction", "none", true},  // class names are case-sensitive
      {"", "NullAction", "none", true},
      {"DskLocationActionType", "NullAction", "none", true},
      {"LocationsTestAbstractType", "NullAction", "none", true},
      {"DskLocationClass", "NullAction", "none", true},
      {"LocationsTestForeignObject", "NullAction", "none", true},
      // Concrete, but without a factory that takes a name.
      {"LocationsTestDefaultOnlyType", "NullAction", "none", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    StrongRef<DskLocationAction> action(new DskLocationAction("rest"));
    // Starting from Exercise gives the call under test a previous type to release and an old name,
    // "exercise", to show in its message. It also makes a fall back to NullAction visible as a
    // change.
    action->SetActionType("Exercise");
    // The weak reference does not keep the type alive, so it can tell after the second call
    // whether the action let go of it.
    Vyr::WeakRef previous(action->GetActionType());
    log->Clear();
    // The counter is global and would carry a build over from an earlier row.
    gForeignBuilt = 0;
    action->SetActionType(c.requested);
    EXPECT_EQ(action->GetActionTypeName(), c.typeName);
    EXPECT_EQ(action->GetActionType()->GetClass()->GetName(), c.typeName);
    EXPECT_EQ(action->GetActionType()->GetName(), "action");
    EXPECT_EQ(action->GetName(), c.actionName);
    EXPECT_FALSE(previous.IsAlive()) << "the previous type is released";
    // For the ForeignObject row this shows that the base class is checked before a factory runs.
    // Building first and casting afterwards would end with the same NullAction but would leave the
    // counter at 1.
    EXPECT_EQ(gForeignBuilt, 0);
    // The message carries the name the action had before the call, so it must be logged before the
    // action is renamed to "none".
    const std::string line = std::string("DskLocationAction::SetActionType (exercise) -> invalid action type '") +
                             c.requested + "'";
    // The short text and the full line are both counted. Equal counts of 1 mean a single refusal
    // with exactly this wording, not one good line beside a second, different one.
    EXPECT_EQ(log->Count(kInvalidLine), c.invalid ? 1u : 0u);
    EXPECT_EQ(log->Count(line), c.invalid ? 1u : 0u);
  }
}

TEST_F(LocationsTest, TheActionTypePropertyRunsSetActionType) {
  StrongRef<DskLocationAction> action(new DskLocationAction("rest"));
  Vyr::ValueProperty* property = action->GetClass()->FindValueProperty("Action type");
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->GetText(action.Get()), "NullAction");
  // Setting the text must go through SetActionType and not just store a string: the type object is
  // replaced and the action is renamed, as the next lines check.
  ASSERT_TRUE(property->SetText(action.Get(), "CommonArtifact"));
  EXPECT_NE(Vyr::Cast<DskLocationActions::CommonArtifact>(action->GetActionType()), nullptr);
  EXPECT_EQ(action->GetName(), "common_artifact");
  EXPECT_EQ(property->GetText(action.Get()), "CommonArtifact");
  EXPECT_EQ(log->Count(kInvalidLine), 0u);
}

// The bytes of a location file whose one action names `type`, cost 7 and utf id "train".
std::vector<uint8_t> LocationFile(const std::string& type) {
  StrongRef<DskLocationClass> location(new DskLocationClass("camp"));
  auto* action = new DskLocationAction("action");
  action->cost = 7;
  action->utfId = "train";
  // The file is first written with a valid type, because SetActionType would turn an invalid name
  // into NullAction before it could be saved. The wanted name is then put into the bytes.
  action->SetActionType("Exercise");
  location->InsertObject(action, DskLocationClass::ACTIONS, 1);
  std::vector<uint8_t> bytes = ContentTest::SaveTree(location.Get());
  // The action's record: its size word, version, cost, "train" and the type name last. Swap the name
  // for the requested one and correct the size.
  const std::string written = "Exercise";
  // The search is case-sensitive, so the action's own name, "exercise", cannot be taken for the
  // type name.
  auto at = std::search(bytes.begin(), bytes.end(), written.begin(), written.end());
  EXPECT_NE(at, bytes.end());
  // EXPECT_NE does not stop the function, and an ASSERT cannot be used in one that returns a
  // value. Without this return the arithmetic below would run from the end of the buffer.
  if (at == bytes.end()) return bytes;
  // The match points at the letters of the name; its 4-byte length stands just before them.
  const auto offset = static_cast<size_t>(at - bytes.begin()) - 4;
  // Going back from the name's length: 9 bytes of "train" (4 of length and 5 letters), 2 of cost,
  // 1 of version and 4 of the size word itself, 16 in all.
  const size_t sizeWord = offset - 9 - 2 - 1 - 4;
  // The size counts its own word, so for "Exercise" it is 16 + 4 + 8 = 28. If the record's layout
  // changes, this check fails before a wrong byte is patched unnoticed.
  EXPECT_EQ(bytes[sizeWord], 16 + 4 + written.size());
  // Only the low byte is rewritten, which holds while the total stays below 256. The longest name
  // used here, "DskLocationActionType", has 21 letters and gives 41.
  bytes[sizeWord] = uint8_t(16 + 4 + type.size());
  // Removes the old length and letters together. The iterator is used up before the erase takes
  // effect; after it, positions are taken from begin() and the offset again.
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(offset), at + static_cast<std::ptrdiff_t>(written.size()));
  std::vector<uint8_t> name = {uint8_t(type.size()), 0, 0, 0};
  name.insert(name.end(), type.begin(), type.end());
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), name.begin(), name.end());
  return bytes;
}

TEST_F(LocationsTest, AReadActionRecordSetsItsTypeAndAnInvalidOneStillLoads) {
  struct Case {
    const char* type;
    const char* actionName;
    bool invalid;
  };
  for (const Case& c : {Case{"Exercise", "exercise", false}, Case{"CommonArtifact", "common_artifact", false},
                        Case{"Blessingz", "none", true}, Case{"DskLocationActionType", "none", true},
                        Case{"DskLocationClass", "none", true}}) {
    SCOPED_TRACE(c.type);
    log->Clear();
    StrongRef<DskLocationClass> read =
        ContentTest::Adopt<DskLocationClass>(ContentTest::LoadTree(LocationFile(c.type)));
    ASSERT_NE(read.Get(), nullptr);
    ASSERT_EQ(read->Actions().Size(), 1u);
    DskLocationAction* action = read->Actions().Members()[0];
    // The action was saved under the name of the Exercise type, so "common_artifact" or "none"
    // here can only come from SetActionType running on the type name that was read.
    EXPECT_EQ(action->GetName(), c.actionName);
    // An unknown type costs the record nothing else: price and utf id are still read, so a
    // location keeps its action in place even when that action can no longer do anything.
    EXPECT_EQ(action->cost, 7);
    EXPECT_EQ(action->utfId, "train");
    EXPECT_EQ(action->GetActionTypeName(), c.invalid ? "NullAction" : c.type);
    EXPECT_EQ(log->Count(kInvalidLine), c.invalid ? 1u : 0u);
    EXPECT_EQ(log->Count(std::string("invalid action type '") + c.type + "'"), c.invalid ? 1u : 0u);
  }
}

// ---- prices ----

TEST_F(LocationsTest, AFreeActionCostsNothingWhateverItsPrices) {
  StrongRef<DskLocationActionInstance> offer = Offer(15);
  offer->extraPrice = 5;
  EXPECT_EQ(offer->GetCurrentPrice(), 20);
  // The flag overrides the sum 15 + 5 = 20; neither part of the price is changed by it.
  offer->free = 1;
  EXPECT_EQ(offer->GetCurrentPrice(), 0);
  hero->SetCharParam(CP_GEMSTONES, 0);
  EXPECT_TRUE(offer->CanAfford(hero.Get()));
  offer->PayPrice(hero.Get(), {}, 0);
  // A free option still pushes its gemstone event, with a change of 0. A caller that counts events
  // must expect it.
  EXPECT_EQ(ParamChanges(), (Pairs{{CP_GEMSTONES, 0}}));
}

// Price and surcharge are summed wide and held to 0..32767; a payment never hands gemstones out.
TEST_F(LocationsTest, ThePriceIsHeldToItsRangeAndAPaymentIsNeverNegative) {
  // The amount paid is the smaller of the price and the gemstones held before the option, and not
  // below 0. The price column is what GetCurrentPrice shows, which can be far above what is taken.
  struct Case {
    const char* name;
    int16_t cost;
    int32_t extra;
    int32_t gemsBefore;
    int price;
    int gemsPaid;
  };
  // Worked rows: 15 + 40000 = 40015 is cut to 32767, and a hero with 10 gemstones pays 10. 15 -
  // 100 = -85 becomes a price of 0. With a price of 8 and -50 gemstones before, the smaller number
  // is -50, which is held at 0 so that the debt is not paid out as a gain. INT32_MAX + 15 and
  // INT32_MIN - 5 would both overflow a 32-bit sum.
  const Case cases[] = {
      {"a surcharge past 16 bits", 15, 40000, 10, 32767, -10},
      {"a sum past 32 bits", 15, INT32_MAX, 10, 32767, -10},
      {"a discount below nothing", 15, -100, 10, 0, 0},
      {"the lowest surcharge", -5, INT32_MIN, 10, 0, 0},
      {"a negative cost alone", -20, 0, 10, 0, 0},
      {"a debt before the option", 8, 0, -50, 8, 0},
      {"more gemstones than 16 bits hold", 8, 0, 70000, 8, -8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewHero();
    StrongRef<DskLocationActionInstance> offer = Offer(c.cost);
    offer->extraPrice = c.extra;
    EXPECT_EQ(offer->GetCurrentPrice(), c.price);
    // The limit is the count passed in, not the hero's present gemstones, so the rows can use -50
    // or 70000 while the hero really holds 10.
    offer->PayPrice(hero.Get(), {}, c.gemsBefore);
    const Pairs changes = ParamChanges();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), (std::pair<int, int>{CP_GEMSTONES, c.gemsPaid}));
    // The hero starts with 10, so a larger number here would mean that a payment had handed
    // gemstones out.
    EXPECT_LE(hero->GetCharParam(CP_GEMSTONES), 10);
  }
}

TEST_F(LocationsTest, EnoughGemstonesPayThePriceAlone) {
  StrongRef<DskLocationActionInstance> offer = Offer(6);
  offer->extraPrice = 2;
  Give(LancetArtifact("lancet", 2));
  EXPECT_TRUE(offer->CanAfford(hero.Get()));
  // The price is 6 + 2 = 8 and 10 gemstones cover it. The lancet is there to show that it stays
  // idle: no HP event follows, not even one of 0.
  offer->PayPrice(hero.Get(), {}, 10);
  EXPECT_EQ(ParamChanges(), (Pairs{{CP_GEMSTONES, -8}}));
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 2);
}

// 10 gemstones, 12 HP and a price of 15: a lancet lets the hero pay the 5 missing gemstones in HP.
TEST_F(LocationsTest, ALancetPaysTheMissingGemstonesInHp) {
  struct Case {
    const char* name;
    std::vector<uint16_t> lancets;
    bool affords;
    int hpPaid;  // -1: no HP event
  };
  // Five gemstones are missing and the hero can give 12 - 1 = 11 HP. At 2 HP each that is 10 HP,
  // so the price is met with 2 HP left. At 3 HP each it would be 15, more than 11, so CanAfford
  // refuses; PayPrice does not ask CanAfford and takes the 11. With lancets of 3 and 2, the one of
  // 2 covers 11 / 2 = 5 gemstones and also sets the charge of 10.
  const Case cases[] = {
      {"no lancet", {}, false, -1},
      {"2 HP a gemstone", {2}, true, 10},
      // (12 - 1) / 3 = 3 gemstones, too few; paying anyway takes what the hero can give.
      {"3 HP a gemstone", {3}, false, 11},
      {"the best bonus affords, the cheapest lancet pays", {3, 2}, true, 10},
      // The mended divisions: a lancet of 0 (or, read as signed, below 0) pays for nothing.
      {"0 HP a gemstone", {0}, false, -1},
      {"-1 HP a gemstone", {uint16_t(0xffff)}, false, -1},
      {"a broken lancet beside a good one", {0, 2}, true, 10},
  };
  // Numbers the artifact classes over all rows. A new hero does not empty the artifact manager, so
  // a repeated name would meet the class of an earlier row.
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewHero();
    StrongRef<DskLocationActionInstance> offer = Offer(15);
    for (uint16_t hpForGemstone : c.lancets) Give(LancetArtifact("lancet" + std::to_string(made++), hpForGemstone));
    EXPECT_EQ(offer->CanAfford(hero.Get()), c.affords);
    offer->PayPrice(hero.Get(), {}, 10);
    // All ten gemstones go first and the HP event follows. The pairs are compared in order, so
    // swapping the two events fails the test.
    Pairs expected{{CP_GEMSTONES, -10}};
    // -1 stands for no event at all, which differs from an event with a change of 0: the latter is
    // what a working lancet pushes when the hero has no HP to give.
    if (c.hpPaid >= 0) expected.emplace_back(CP_CURRENT_HP, -c.hpPaid);
    EXPECT_EQ(ParamChanges(), expected);
    EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 0);
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 12 - std::max(c.hpPaid, 0));
  }
}

TEST_F(LocationsTest, UsedAndLostLancetsAreSkippedWithTheirLine) {
  for (auto [state, word] :
       {std::pair{DskArtifactInstance::STATE_USED, "used"}, std::pair{DskArtifactInstance::STATE_LOST, "lost"}}) {
    SCOPED_TRACE(word);
    NewHero();
    // The lancet would cover the price at 2 HP a gemstone, so the refusal below is owed to its
    // state alone.
    DskArtifactInstance* lancet = Give(LancetArtifact(std::string("lancet_") + word, 2), state);
    StrongRef<DskLocationActionInstance> offer = Offer(15);
    log->Clear();
    EXPECT_FALSE(offer->CanAfford(hero.Get()));
    const std::string line = "Artifact '" + lancet->GetName() + "' is '" + word + "', so it won't perform";
    // CanAfford and PayPrice each go through the hero's artifacts once and log the skipped lancet
    // once, hence 1 here and 2 after the payment.
    EXPECT_EQ(log->Count(line), 1u);
    offer->PayPrice(hero.Get(), {}, 10);
    EXPECT_EQ(ParamChanges(), (Pairs{{CP_GEMSTONES, -10}}));
    EXPECT_EQ(log->Count(line), 2u);
  }
}

// HP - 1 is the most a lancet takes; a hero at 0 HP is not healed by paying.
TEST_F(LocationsTest, PayingWithALancetNeverHeals) {
  Give(LancetArtifact("lancet", 2));
  StrongRef<DskLocationActionInstance> offer = Offer(15);
  for (int hp : {1, 0}) {
    SCOPED_TRACE(hp);
    hero->SetCharParam(CP_CURRENT_HP, hp);
    // The previous round spent the gemstones, so they are set again before each payment.
    hero->SetCharParam(CP_GEMSTONES, 10);
    EXPECT_FALSE(offer->CanAfford(hero.Get()));
    offer->PayPrice(hero.Get(), {}, 10);
    // At 1 HP the hero can give 0. At 0 HP the sum 0 - 1 is -1, and a charge of -1 would raise HP
    // by 1, so it is held at 0. The HP event is still pushed, because a working lancet was found.
    EXPECT_EQ(ParamChanges(), (Pairs{{CP_GEMSTONES, -10}, {CP_CURRENT_HP, 0}}));
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), hp);
  }
}

// A lancet offered by the option itself pays when the hero holds none.
TEST_F(LocationsTest, ALancetAmongTheItemsPaysWhenTheHeroHasNone) {
  StrongRef<DskLocationActionInstance> offer = Offer(15);
  StrongRef<DskArtifactInstance> offered(new DskArtifactInstance(LancetArtifact("lancet", 2), 1));
  // The second entry has no object, as an option without an artifact would have, and the search
  // for a lancet must pass over it.
  DskLocationItemList items{{offered.Get(), true, true}, {nullptr, false, false}};
  offer->PayPrice(hero.Get(), items, 10);
  // Five missing gemstones at 2 HP each make 10 HP, paid by an artifact the hero does not hold
  // yet.
  EXPECT_EQ(ParamChanges(), (Pairs{{CP_GEMSTONES, -10}, {CP_CURRENT_HP, -10}}));

  // The hero's own lancet decides when it has one.
  Give(LancetArtifact("own", 1));
  hero->SetCharParam(CP_GEMSTONES, 10);
  offer->PayPrice(hero.Get(), items, 10);
  // The first payment left 12 - 10 = 2 HP. Five gemstones at 1 HP each would cost 5, but the hero
  // can give 2 - 1 = 1, so 1 HP is taken.
  EXPECT_EQ(ParamChanges(), (Pairs{{CP_GEMSTONES, -10}, {CP_CURRENT_HP, -1}}));
}

TEST_F(LocationsTest, DescriptionIdsTakeTheSinglePlayerVariantOnlyWhenTheTableHasIt) {
  StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile);
  // The table holds the single-player text of "x" and nothing for "y", so "y" in a single-player
  // run must fall back to the plain id.
  const std::string text = "adventure_location_x_desc_single = \"Alone.\"\n";
  strings->Bytes().assign(text.begin(), text.end());
  ASSERT_EQ(root->GetStringTable().Load(strings.Get()), 1);
  struct Case {
    const char* utfId;
    bool single;
    const char* description;
    const char* alternative;
  };
  // The _single ending needs both a single-player instance and an entry in the table; the second
  // row lacks the first condition and the third row the second. The alternative description has no
  // such variant and follows the utf id alone.
  for (const Case& c : {Case{"x", true, "adventure_location_x_desc_single", "adventure_location_x_alter_desc"},
                        Case{"x", false, "adventure_location_x_desc", "adventure_location_x_alter_desc"},
                        Case{"y", true, "adventure_location_y_desc", "adventure_location_y_alter_desc"}}) {
    SCOPED_TRACE(std::string(c.utfId) + (c.single ? " single" : " co-op"));
    StrongRef<DskLocationAction> action(new DskLocationAction("action"));
    action->utfId = c.utfId;
    StrongRef<DskLocationActionInstance> offer(new DskLocationActionInstance(action.Get(), c.single));
    EXPECT_EQ(offer->GetDescriptionId(), c.description);
    EXPECT_EQ(offer->GetAlternativeDescriptionId(), c.alternative);
  }
}

// ---- the basic action types ----

TEST_F(LocationsTest, NullActionIsNeverAvailableAndDoesNothing) {
  DskLocationActions::NullAction none("action");
  DskLocationItemList items;
  EXPECT_FALSE(none.IsAvailable(hero.Get(), items));
  EXPECT_FALSE(none.Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_TRUE(ParamChanges().empty());
}

TEST_F(LocationsTest, ExerciseRaisesMaxHpThenHpByThree) {
  DskLocationActions::Exercise exercise("action");
  DskLocationItemList items;
  EXPECT_TRUE(exercise.IsAvailable(hero.Get(), items));
  EXPECT_TRUE(exercise.Execute(hero.Get(), nullptr, items, nullptr));
  // These flags are read from the whole log and not through ParamChanges, so its position is
  // untouched and the call below still returns both events.
  std::vector<std::pair<bool, bool>> flags;
  for (const auto& event : hero->GetEventLog())
    if (auto* param = Vyr::Cast<DskCharParamEvent>(event.Get())) flags.emplace_back(param->shown, param->starting);
  EXPECT_EQ(ParamChanges(), (Pairs{{CP_MAX_HP, 3}, {CP_CURRENT_HP, 3}}));
  // Both events carry 3, but only the Max HP one is marked as shown, so the gain is not presented
  // twice.
  EXPECT_EQ(flags, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
  EXPECT_EQ(hero->GetCharParam(CP_MAX_HP), 23);
  EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 15);
  EXPECT_EQ(log->Count("Increased HP by 3"), 1u);
}

class CommonArtifactTest : public LocationsTest {
 protected:
  // Classes of each item list's first entry, one list per option sharing one context.
  Names Offers(uint32_t seed, int options) {
    // One context serves all the options of a call and remembers what was already offered, which
    // is how a later option avoids an earlier one's artifact. Each call makes a new context, so
    // nothing is remembered between calls.
    DskLocationGenerationContext context(hero.Get(), seed);
    Names names;
    for (int i = 0; i < options; ++i) {
      DskLocationItemList items = type.GenerateItems(context);
      EXPECT_EQ(items.size(), 1u);
      // The check above does not stop the loop, so an empty list has to be passed over before its
      // first entry is read.
      if (items.empty()) continue;
      EXPECT_TRUE(items[0].firstFlag);
      EXPECT_TRUE(items[0].secondFlag);
      names.push_back(items[0].object ? items[0].object->GetName() : "(null)");
    }
    return names;
  }
  DskLocationActions::CommonArtifact type{"action"};
};

TEST_F(CommonArtifactTest, OffersOnlyTypeOneArtifactsTheHeroLacksAndNeverTwoAlike) {
  Artifact("ring");
  Artifact("amulet");
  Artifact("cloak");
  Artifact("crown")->type = 2;
  Artifact("innate", "knight");
  Give(Artifact("held"));
  // The draw depends on the seed, so one lucky seed would prove little. "crown" is left out for
  // its type, "innate" for its knight and "held" because the hero has it; the other three must
  // come up for every seed.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Names offers = Offers(seed, 4);
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(offers[3], "(null)") << "three candidates, three options";
    offers.pop_back();
    // The seed decides the order of the offers, and only the set is of interest here.
    std::sort(offers.begin(), offers.end());
    EXPECT_EQ(offers, (Names{"amulet", "cloak", "ring"}));
  }
}

TEST_F(CommonArtifactTest, OneSeedGivesTheSameOfferTwice) {
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) Artifact(name);
  Names first = Offers(77, 3);
  EXPECT_EQ(Offers(77, 3), first);
  bool anotherSeedDiffers = false;
  // Six artifacts in three options allow 6 * 5 * 4 = 120 different offers, so a single other seed
  // could match by chance. It is enough that one of ten differs.
  for (uint32_t seed = 1; seed <= 10 && !anotherSeedDiffers; ++seed) anotherSeedDiffers = Offers(seed, 3) != first;
  EXPECT_TRUE(anotherSeedDiffers);
}

TEST_F(CommonArtifactTest, WithoutCandidatesTheOptionCannotBeChosenAndExecuteFails) {
  DskLocationGenerationContext context(hero.Get(), 5);
  DskLocationItemList items = type.GenerateItems(context);
  // With nothing to offer the list still has one entry, with an empty object. Callers may read the
  // first entry but must check its object.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].object.Get(), nullptr);
  EXPECT_FALSE(type.IsAvailable(hero.Get(), items));
  EXPECT_FALSE(type.Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(log->Count("CommonArtifact::Execute -> no artifact"), 1u);
  EXPECT_TRUE(hero->GetEventLog().empty());
  EXPECT_TRUE(recorder->lines.empty());

  // An item of another class is no artifact either.
  DskLocationItemList wrong(1);
  // The item is an artifact instance where the type expects an artifact class, so the object's
  // class has to be checked as well as its presence.
  wrong[0].object = new DskArtifactInstance(Artifact("band"), 1);
  EXPECT_FALSE(type.IsAvailable(hero.Get(), wrong));
  EXPECT_FALSE(type.Execute(hero.Get(), nullptr, wrong, nullptr));
  // The log was not cleared, so the 2 is made of the failure above and this one.
  EXPECT_EQ(log->Count("CommonArtifact::Execute -> no artifact"), 2u);
}

TEST_F(CommonArtifactTest, ExecuteGivesTheOfferedArtifactAndReportsItChosen) {
  DskArtifactClass* ring = Artifact("ring");
  DskLocationGenerationContext context(hero.Get(), 3);
  DskLocationItemList items = type.GenerateItems(context);
  // "ring" is the only candidate, so the result does not depend on the seed.
  ASSERT_EQ(items[0].object.Get(), ring);
  EXPECT_EQ(context.offeredArtifacts.count(ring), 1u);
  EXPECT_TRUE(type.IsAvailable(hero.Get(), items));
  EXPECT_TRUE(type.Execute(hero.Get(), nullptr, items, nullptr));
  std::vector<DskAddArtifactEvent*> added;
  for (const auto& event : hero->GetEventLog())
    if (auto* add = Vyr::Cast<DskAddArtifactEvent>(event.Get())) added.push_back(add);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->artifactClass.Get(), ring);
  EXPECT_EQ(added[0]->source, "");
  ASSERT_EQ(DskRunHooks::GetArtifacts(hero.Get()).size(), 1u);
  EXPECT_EQ(DskRunHooks::GetArtifacts(hero.Get())[0]->GetArtifactClass(), ring);
  // The event and the artifact in the hero's group must carry the same id, which ties the log
  // entry to the object it created. The artifact's id has 16 bits, hence the cast.
  EXPECT_EQ(DskRunHooks::GetArtifacts(hero.Get())[0]->GetId(), int16_t(added[0]->instanceId));
  EXPECT_EQ(recorder->lines, (Names{"artifact ring 2"}));
  // The hero holds it now: the next offer has nothing left.
  DskLocationGenerationContext next(hero.Get(), 3);
  EXPECT_EQ(type.GenerateItems(next)[0].object.Get(), nullptr);
}

// ---- the manager's editor functions ----

class LocationSavingTest : public ContentTest::ContentFixture {};

TEST_F(LocationSavingTest, SaveAllAndReloadAllBringTheActionsBackByType) {
  StrongRef<DskLocationManager> first(new DskLocationManager("Locations"));
  Names functions;
  for (Vyr::FunctionPropertyBase* property : first->GetClass()->FunctionProperties())
    functions.push_back(property->GetName());
  EXPECT_EQ(functions, (Names{"Save All", "Reload All"}));
  ASSERT_EQ(first->GetClass()->GroupProperties().size(), 1u);
  EXPECT_EQ(first->GetClass()->GroupProperties().front()->GetName(), "Locations");

  auto* camp = new DskLocationClass("camp");
  for (const char* type : {"Exercise", "CommonArtifact"}) {
    auto* action = new DskLocationAction("action");
    action->cost = 4;
    action->SetActionType(type);
    camp->InsertObject(action, DskLocationClass::ACTIONS, 1);
  }
  first->InsertObject(camp, 0, 1);
  // Runs an editor function by its displayed name, as the editor would. A name that is not found
  // becomes a test failure instead of passing silently.
  auto invoke = [](Vyr::Object* object, const std::string& name) {
    for (Vyr::FunctionPropertyBase* property : object->GetClass()->FunctionProperties())
      if (property->GetName() == name) return property->Invoke(object);
    ADD_FAILURE() << name;
  };
  invoke(first.Get(), "Save All");
  EXPECT_EQ(FilesBelow("dsk").size(), 1u);
  // The first manager goes before the second is made, so the "camp" found below can only have come
  // from the file.
  first.Reset();

  StrongRef<DskLocationManager> second(new DskLocationManager("Locations"));
  invoke(second.Get(), "Reload All");
  DskLocationClass* read = DskLocationManager::FindByName("camp");
  ASSERT_NE(read, nullptr);
  Names actions;
  for (DskLocationAction* action : read->Actions().Members())
    actions.push_back(action->GetName() + "/" + action->GetActionTypeName() + "/" + std::to_string(action->cost));
  // The order of the actions survives along with type and cost.
  EXPECT_EQ(actions, (Names{"exercise/Exercise/4", "common_artifact/CommonArtifact/4"}));
  EXPECT_EQ(Problems(), Names{});
}

}  // namespace LocationsTest
