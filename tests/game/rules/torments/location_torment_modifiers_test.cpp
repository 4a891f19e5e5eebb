// The location torment modifiers on offered locations and on the location screen's columns: uses
// counted from the run log, inflation, the location limit, one location per screen, out of stock
// and restock.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/random_engine.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_class_instance.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/torments/can_use_one_location_torment_modifier.h"
#include "game/rules/torments/inflation_torment_modifier.h"
#include "game/rules/torments/location_limit_torment_modifier.h"
#include "game/rules/torments/out_of_stock_torment_modifier.h"
#include "game/rules/torments/restock_torment_modifier.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/endless.h"
#include "game/rules/torments/torment_modifiers.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "tests/support/fresh_root.h"
#include "tests/support/log_capture.h"

namespace {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// Each test builds classes with Location, offers instances of them with Offer, may show these
// through Columns, and gives the hero a torment with Torment. It then calls the run hooks directly
// and reads the flags, prices and states they leave. The helpers return raw pointers, and the
// vectors at the end of the class hold the references behind them, so a pointer should not be used
// after its vector is cleared.
class LocationTormentTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    hero = new DskCharacterInstanceSingle("hero");
  }
  // References go from the dependents down: columns were built on offered locations, and those on
  // classes and the hero. The base teardown comes last, so the fixture holds no engine object by
  // then.
  void TearDown() override {
    columns.clear();
    offered.clear();
    classes.clear();
    torments.clear();
    hero.Reset();
    FreshRootTest::TearDown();
  }

  // A location class whose actions carry these names, each costing 5.
  DskLocationClass* Location(const std::string& name, const Names& actions) {
    // The strong reference keeps the class alive while its actions are added. The copy in
    // `classes` lasts until TearDown, so the returned pointer is good for the whole test, across
    // several offers.
    StrongRef<DskLocationClass> cls(new DskLocationClass(name));
    for (const std::string& action : actions) {
      auto* a = new DskLocationAction(action);
      a->cost = 5;
      cls->InsertObject(a, DskLocationClass::ACTIONS, 1);
    }
    classes.push_back(cls);
    return cls.Get();
  }
  // A fresh offer of these classes, in screen order.
  std::vector<DskLocationClassInstance*> Offer(const std::vector<DskLocationClass*>& locations) {
    // Clearing drops the fixture's references to the previous offer, so pointers from an earlier
    // call must not be used afterwards. `offered[i]` and the returned vector's entry `i` are the
    // same instance, which the tests rely on when they set flags through one and pass the other.
    offered.clear();
    std::vector<DskLocationClassInstance*> out;
    for (DskLocationClass* cls : locations) {
      offered.emplace_back(new DskLocationClassInstance(cls, hero.Get(), true));
      out.push_back(offered.back().Get());
    }
    return out;
  }
  // One column per offered location, each with that many usable options.
  std::vector<DskLocationWidget*> Columns(int32_t usable = 1) {
    // Columns are built from `offered`, so Offer must come first, and a new offer needs a new
    // call. With the default of 1, a column's first use is also its last.
    columns.clear();
    std::vector<DskLocationWidget*> out;
    for (const auto& location : offered) {
      columns.emplace_back(new DskLocationWidget("column"));
      columns.back()->SetLocation(location.Get(), usable);
      out.push_back(columns.back().Get());
    }
    return out;
  }
  // The torment instance the hero holds for a class with only that modifier.
  DskTormentInstance* Torment(DskTormentModifier* modifier, int32_t param = 0) {
    // The torment goes to the hero held at this moment. A test that replaces the hero must do so
    // before calling this, or the new hero has no torment.
    StrongRef<DskTormentClass> cls(new DskTormentClass("torment"));
    cls->hasParam = true;
    cls->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);
    torments.emplace_back(new DskTormentInstance(cls.Get(), 1, param, true));
    hero->InsertObject(torments.back().Get(), DskCharacterInstanceBase::TORMENTS, 1);
    return torments.back().Get();
  }
  // The argument is a step and not a floor number: Floor(1), Floor(1), Floor(3) takes the hero to
  // floors 1, 2 and 5.
  void Floor(int32_t change) { hero->PushRunEvent(new DskCharParamEvent(CP_FLOOR, change, false, false)); }
  // Adds a use to the run log by action name and touches no column or option. Tests call it to
  // stand for uses made on earlier screens.
  void Used(const std::string& action) {
    auto* event = new DskAdventureSelectionEvent;
    event->chosenAction = action;
    hero->PushRunEvent(event);
  }
  // The column's option uses it, as the screen does: the option is marked used and logged, then
  // the torments act.
  void UseOption(DskLocationWidget* column, size_t option) {
    // Options stand in the order of the location's actions, so the index is also the action's
    // index in the list given to Location.
    DskLocationOptionButton* button = column->GetOptionButtons()[option];
    column->MarkOptionUsed(button->GetAction());
    // The use has to be in the log before the hook runs, because the modifiers count from the log.
    // Logged later, a third exercise would still be priced as two uses.
    Used(button->GetAction()->action->GetName());
    // The hook receives all columns, the used one included, since a modifier may change locations
    // other than the one just used.
    std::vector<IDskLocationColumn*> all;
    for (const auto& c : columns) all.push_back(c.Get());
    DskRunHooks::ModifyLocationsAfterLocationUsed(hero.Get(), all, button);
  }
  // The engine is made anew from the seed on each call, so a random choice repeats for the same
  // seed and the same locations.
  void Alter(std::vector<DskLocationClassInstance*>& locations, uint32_t seed = 1) {
    Vyr::RandomEngine engine(seed);
    DskRunHooks::AlterLocations(hero.Get(), locations, engine);
  }
  // Per offered location, the usable flags of its actions.
  std::vector<std::vector<int>> Usable() const {
    std::vector<std::vector<int>> out;
    for (const auto& location : offered) {
      out.emplace_back();
      for (const auto& action : location->actions) out.back().push_back(action->usable);
    }
    return out;
  }
  // The sum works as a count because the flag is 0 or 1.
  int CountUsable() const {
    int n = 0;
    for (const auto& location : offered)
      for (const auto& action : location->actions) n += action->usable;
    return n;
  }

  // Several tests assign a new hero for each case. That gives an empty run log and no torments, so
  // uses from one case cannot count in the next.
  StrongRef<DskCharacterInstanceSingle> hero;
  std::vector<StrongRef<DskLocationClass>> classes;
  std::vector<StrongRef<DskLocationClassInstance>> offered;
  std::vector<StrongRef<DskLocationWidget>> columns;
  std::vector<StrongRef<DskTormentInstance>> torments;
};

// The classes are made by name through the runtime class lookup and then cast to the hook
// interfaces. A modifier fails here both when it loses a hook and when it gains one it should not
// have.
TEST_F(LocationTormentTest, EachModifierMixesInTheLocationHooksItActsThrough) {
  struct Case {
    const char* cls;
    bool alter, afterUsed;
  };
  // One modifier acts only after a use, one only when locations are offered, and the last row has
  // neither hook, which shows that the casts can also come back null.
  const Case cases[] = {
      {"DskInflationTormentModifier", true, true},         {"DskLocationLimitTormentModifier", true, true},
      {"DskCanUseOneLocationTormentModifier", false, true}, {"DskOutOfStockTormentModifier", true, false},
      {"DskRestockTormentModifier", true, true},           {"DskLimitBlockTormentModifier", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    StrongRef<Vyr::Object> modifier(Vyr::Class::FindClass(c.cls)->CreateObjInstance("m"));
    EXPECT_EQ(Vyr::Cast<IDskAlterLocations>(modifier.Get()) != nullptr, c.alter);
    EXPECT_EQ(Vyr::Cast<IDskModifyLocationsAfterLocationUsed>(modifier.Get()) != nullptr, c.afterUsed);
  }
}

TEST_F(LocationTormentTest, UsesCountFromTheActiveFloorOfTheTorment) {
  StrongRef<DskTormentClass> dread(new DskTormentClass("dread"));
  StrongRef<DskEndlessModifierClass> flood(new DskEndlessModifierClass("flood"));
  // This ties the torment class to the endless modifier, so an entry made from `flood` has a
  // torment instance of its own.
  flood->InsertObject(dread.Get(), 0, 0);
  struct Case {
    const char* what;
    int32_t variant;
    bool endlessEntry;
    // `from` is the first floor whose uses count. From floor 1 the log holds one exercise on floor
    // 1, two on floor 2 and one on floor 5, which makes 4. From floor 5 only the last one is left.
    // The use at floor 0 is outside both, and the trade fails the name filter.
    int32_t from;
    int32_t counted;
  };
  // The log: a use at floor 0, floor 1, a use, floor 2 (up 1), two uses, floor 5 (up 3), a use of
  // another action, a use.
  const Case cases[] = {
      {"standard counts after the first floor change", GAME_VARIANT_STANDARD, false, 1, 4},
      {"endless from its modifier's floor", GAME_VARIANT_ENDLESS, true, 5, 1},
      {"endless without its modifier counts from 1", GAME_VARIANT_ENDLESS, false, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero = new DskCharacterInstanceSingle("hero");
    hero->gameVariant = c.variant;
    // The entry starts at floor 5, the floor that the second case expects back. It is added in all
    // three cases, so in the others its presence must make no difference.
    auto* entry = new DskEndlessModifierInstance(flood.Get(), 5, 1);
    hero->InsertObject(entry, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    // The torment counted is the entry's own, or another one.
    StrongRef<DskTormentInstance> other(new DskTormentInstance(dread.Get(), 2));
    // Both instances come from the class `dread`. In the third case the hero does hold an entry
    // for that class, yet the lookup still fails, so a matching class alone is not enough.
    DskTormentInstance* torment = c.endlessEntry ? entry->GetTormentInstance() : other.Get();
    Used("exercise");
    Floor(1);
    Used("exercise");
    Floor(1);
    Used("exercise");
    Used("exercise");
    Floor(3);
    Used("trade");
    Used("exercise");
    // The capture starts after the setup, so it sees just the messages of the two calls below.
    VyrTest::LogCapture log;
    EXPECT_EQ(torment->GetActiveFromFloor(hero.Get()), c.from);
    EXPECT_EQ(torment->CountUsedLocationActions(hero.Get(), [](const std::string& n) { return n == "exercise"; }),
              c.counted);
    const bool missing = c.variant == GAME_VARIANT_ENDLESS && !c.endlessEntry;
    // When the modifier is not found, the two calls together report it twice and fall back to
    // floor 1. In the other cases nothing may be logged.
    EXPECT_EQ(log.Count("DskInflationTormentModifier: Endless modifier not found"), missing ? 2u : 0u);
  }
}

TEST_F(LocationTormentTest, InflationRaisesEveryUsedActionByItsUsesAndRefreshesTheAvailableTitles) {
  auto* inflation = new DskInflationTormentModifier("inflation");
  // Each counted use adds 10 to the price. Two exercises give 20 on top of the cost of 5, so 25,
  // and one rest gives 10.
  inflation->costChange = 10;
  Torment(inflation);
  DskLocationClass* camp = Location("camp", {"exercise", "trade", "rest"});
  DskLocationClass* shrine = Location("shrine", {"exercise"});
  // Uses count from the first floor change on, so this has to come before the uses below.
  Floor(1);
  Used("exercise");
  Used("exercise");
  Used("rest");

  std::vector<DskLocationClassInstance*> locations = Offer({camp, shrine});
  offered[0]->actions[2]->free = 1;
  offered[0]->actions[1]->extraPrice = 3;  // an unused action keeps what it had
  Alter(locations);
  EXPECT_EQ(offered[0]->actions[0]->extraPrice, 20);
  EXPECT_EQ(offered[0]->actions[0]->GetCurrentPrice(), 25);
  EXPECT_EQ(offered[0]->actions[1]->extraPrice, 3);
  // The extra price is raised on the free action as well. It is the current price that ignores it.
  EXPECT_EQ(offered[0]->actions[2]->extraPrice, 10);
  EXPECT_EQ(offered[0]->actions[2]->GetCurrentPrice(), 0);  // a free action stays free

  // Using the camp's exercise once more raises the shrine's to 30 and shows it; the used option
  // keeps the title it had.
  std::vector<DskLocationWidget*> screen = Columns(2);
  // The columns have two uses each, so the camp stays open after the first one and its other
  // options can still be compared.
  DskLocationOptionButton* campExercise = screen[0]->GetOptionButtons()[0];
  DskLocationOptionButton* shrineExercise = screen[1]->GetOptionButtons()[0];
  // The test has no text for this title, so the lookup yields its failure text with the id,
  // followed by the price. The number is the current price as a cost: 5 + 20 gives -25.
  EXPECT_EQ(shrineExercise->GetTitleLabel()->GetLabel(), "String not found:adventure_location__title (-25\\s@)");
  UseOption(screen[0], 0);
  EXPECT_EQ(offered[1]->actions[0]->extraPrice, 30);
  // Three uses by now: 5 + 3 * 10 = 35. The shrine's option was not used itself, so the count goes
  // by action name across locations.
  EXPECT_EQ(shrineExercise->GetTitleLabel()->GetLabel(), "String not found:adventure_location__title (-35\\s@)");
  EXPECT_EQ(campExercise->GetState(), DskLocationOptionButton::STATE_USED);
  EXPECT_EQ(campExercise->GetTitleLabel()->GetLabel(), "String not found:adventure_location__title (-25\\s@)");
  // A free option shows its plain title id.
  EXPECT_EQ(screen[0]->GetOptionButtons()[2]->GetTitleLabel()->GetLabel(), "adventure_location__title");
  EXPECT_TRUE(screen[0]->GetOptionButtons()[2]->GetTitleLabel()->GetUseTable());
}

TEST_F(LocationTormentTest, TheLocationLimitBlocksTheListedActionsOnceTheParameterIsSpent) {
  DskLocationClass* camp = Location("camp", {"exercise", "trade", "rest"});
  DskLocationClass* shrine = Location("shrine", {"rest", "pray"});
  struct Case {
    const char* what;
    // The parameter is the number of uses allowed. Once the counted uses reach it, the listed
    // actions are blocked, so 0 blocks them before any use.
    int32_t param;
    Names uses;
    // One inner list per location: exercise, trade, rest for the camp, then rest, pray for the
    // shrine.
    std::vector<std::vector<int>> usable;
  };
  const Case cases[] = {
      {"parameter 0 blocks from the start", 0, {}, {{0, 1, 0}, {0, 1}}},
      {"one of two uses left", 2, {"rest"}, {{1, 1, 1}, {1, 1}}},
      {"two uses of either spend it", 2, {"rest", "exercise"}, {{0, 1, 0}, {0, 1}}},
      {"other actions do not count", 2, {"trade", "pray", "trade"}, {{1, 1, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero = new DskCharacterInstanceSingle("hero");
    auto* limit = new DskLocationLimitTormentModifier("limit");
    // The list holds the camp's exercise and the shrine's rest. The camp's own rest is a different
    // action object, yet it is blocked too, so listed actions are matched by name.
    limit->InsertObject(camp->Actions().Members()[0], DskLocationLimitTormentModifier::ACTIONS, 0);
    limit->InsertObject(shrine->Actions().Members()[0], DskLocationLimitTormentModifier::ACTIONS, 0);
    Torment(limit, c.param);
    Floor(1);
    for (const std::string& use : c.uses) Used(use);
    // The flags belong to the instances, so a fresh offer starts with everything usable although
    // the cases share the same two classes.
    std::vector<DskLocationClassInstance*> locations = Offer({camp, shrine});
    Alter(locations);
    EXPECT_EQ(Usable(), c.usable);
  }

  // On the screen: the use that spends the limit blocks the listed actions of every column.
  hero = new DskCharacterInstanceSingle("hero");
  // Here only rest is listed, taken from the camp, and one use is allowed. It is then used in the
  // shrine, so the name has to match in both directions.
  auto* limit = new DskLocationLimitTormentModifier("limit");
  limit->InsertObject(camp->Actions().Members()[2], DskLocationLimitTormentModifier::ACTIONS, 0);
  Torment(limit, 1);
  Floor(1);
  std::vector<DskLocationClassInstance*> locations = Offer({camp, shrine});
  Alter(locations);
  // Nothing is used yet, 0 of 1, so the offer itself blocks nothing. The change below comes from
  // the hook that runs after a use.
  EXPECT_EQ(Usable(), (std::vector<std::vector<int>>{{1, 1, 1}, {1, 1}}));
  std::vector<DskLocationWidget*> screen = Columns(2);
  UseOption(screen[1], 0);
  // The action just used loses its usable flag as well, because the limit makes no exception for
  // it.
  EXPECT_EQ(Usable(), (std::vector<std::vector<int>>{{1, 1, 0}, {0, 1}}));
}

TEST_F(LocationTormentTest, UsingOneLocationClosesTheColumnsNotUsedYet) {
  DskLocationClass* camp = Location("camp", {"exercise", "trade", "rest"});
  DskLocationClass* shrine = Location("shrine", {"pray", "rest"});
  DskLocationClass* market = Location("market", {"trade"});
  // This modifier has no hook for offering locations, so the test calls no Alter and needs no
  // floor change.
  Torment(new DskCanUseOneLocationTormentModifier("one"));
  std::vector<DskLocationClassInstance*> locations = Offer({camp, shrine, market});
  // With two uses each, a column at 0 after a single use on the screen must have been closed by
  // the torment and not by its own count.
  std::vector<DskLocationWidget*> screen = Columns(2);
  // Set before the use, to show that closing a column changes available options and leaves this
  // state alone.
  screen[1]->GetOptionButtons()[1]->SetState(DskLocationOptionButton::STATE_UNAVAILABLE);
  UseOption(screen[0], 1);

  // The first keeps its second use and its other options.
  EXPECT_EQ(screen[0]->GetRemainingUses(), 1);
  EXPECT_EQ(offered[0]->closed, 0);
  std::vector<uint8_t> states;
  for (DskLocationOptionButton* button : screen[0]->GetOptionButtons()) states.push_back(button->GetState());
  // The used option is the one in the middle, with state 3. Its neighbours keep state 0 and can
  // still take the second use.
  EXPECT_EQ(states, (std::vector<uint8_t>{0, 3, 0}));
  // The others close: available options closed, an unavailable one stays so, nothing marked used.
  for (size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(screen[i]->GetRemainingUses(), 0);
    EXPECT_EQ(offered[i]->closed, 1);
  }
  EXPECT_EQ(screen[1]->GetOptionButtons()[0]->GetState(), DskLocationOptionButton::STATE_CLOSED);
  EXPECT_EQ(screen[1]->GetOptionButtons()[1]->GetState(), DskLocationOptionButton::STATE_UNAVAILABLE);
  // The market's only action is a trade, the same name as the one used in the camp. It still ends
  // as closed and not as used.
  EXPECT_EQ(screen[2]->GetOptionButtons()[0]->GetState(), DskLocationOptionButton::STATE_CLOSED);

  // The first column's second use closes it too; the others stay as they were.
  UseOption(screen[0], 0);
  EXPECT_EQ(screen[0]->GetRemainingUses(), 0);
  EXPECT_EQ(screen[0]->GetOptionButtons()[2]->GetState(), DskLocationOptionButton::STATE_CLOSED);
  EXPECT_EQ(screen[1]->GetRemainingUses(), 0);
}

TEST_F(LocationTormentTest, OutOfStockBlocksRandomUsableActionsAcrossOrPerLocation) {
  DskLocationClass* a = Location("a", {"a0", "a1", "a2"});
  DskLocationClass* b = Location("b", {"b0", "b1", "b2"});
  DskLocationClass* c3 = Location("c", {"c0", "c1", "c2"});
  struct Case {
    const char* what;
    uint8_t mode;
    int32_t param;
    bool firstBlocked;  // the first location's first action starts unusable
    // The usable actions left in each location. A negative first entry means that the place of the
    // blocked action is left to chance, and just the total over all locations is checked.
    std::vector<int> usablePerLocation;
  };
  const Case cases[] = {
      {"mode 1, parameter 1", DskOutOfStockTormentModifier::MODE_PER_LOCATION, 1, false, {2, 2, 2}},
      {"mode 0, parameter 1", DskOutOfStockTormentModifier::MODE_ALL_LOCATIONS, 1, false, {-1, -1, -1}},
      {"mode 0, parameter 9 blocks all", DskOutOfStockTormentModifier::MODE_ALL_LOCATIONS, 9, false, {0, 0, 0}},
      {"mode 1, parameter 3 blocks all", DskOutOfStockTormentModifier::MODE_PER_LOCATION, 3, false, {0, 0, 0}},
      {"an unusable action is no candidate", DskOutOfStockTormentModifier::MODE_PER_LOCATION, 2, true, {0, 1, 1}},
      {"parameter 0 does nothing", DskOutOfStockTormentModifier::MODE_ALL_LOCATIONS, 0, false, {3, 3, 3}},
      {"mode 2 does nothing", 2, 5, false, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero = new DskCharacterInstanceSingle("hero");
    auto* stock = new DskOutOfStockTormentModifier("stock");
    stock->mode = c.mode;
    Torment(stock, c.param);
    std::vector<DskLocationClassInstance*> locations = Offer({a, b, c3});
    // This has to happen between the offer and Alter. The first location then has two candidates,
    // and parameter 2 takes both, leaving 0. The others lose two of three and keep 1.
    if (c.firstBlocked) offered[0]->actions[0]->usable = 0;
    Alter(locations, 5);
    if (c.usablePerLocation[0] < 0) {
      // Three locations with three actions make 9, and one is blocked.
      EXPECT_EQ(CountUsable(), 8);
      continue;
    }
    std::vector<int> perLocation;
    for (const auto& flags : Usable()) perLocation.push_back(flags[0] + flags[1] + flags[2]);
    EXPECT_EQ(perLocation, c.usablePerLocation);
  }
}

// Candidates follow the screen's order, not where the instances happen to live in memory: one
// offer and one seed always block the same actions.
TEST_F(LocationTormentTest, OutOfStockGivesOneOfferForOneSeed) {
  std::vector<DskLocationClass*> classesOnScreen;
  for (const char* name : {"a", "b", "c", "d"}) classesOnScreen.push_back(Location(name, {"x", "y", "z"}));
  // The mode stays at its default. Parameter 4 leaves 8 of the 12 actions usable, so the default
  // draws across all locations. Taken per location, it would have blocked everything.
  auto* stock = new DskOutOfStockTormentModifier("stock");
  Torment(stock, 4);
  std::set<std::vector<std::vector<int>>> offers;
  // These instances live until the test ends, so their memory is not handed out again and later
  // runs get other addresses.
  std::vector<StrongRef<DskLocationClassInstance>> keep;
  for (int run = 0; run < 8; ++run) {
    // Instances made in another order each time land at other addresses.
    std::vector<StrongRef<DskLocationClassInstance>> made(classesOnScreen.size());
    for (size_t k = 0; k < made.size(); ++k) {
      // Run 1 makes the instances in the order 1, 2, 3, 0 and run 2 in the order 2, 3, 0, 1. Each
      // goes into its own slot, so the order on the screen does not change.
      const size_t i = (k + run) % made.size();
      made[i] = new DskLocationClassInstance(classesOnScreen[i], hero.Get(), true);
      keep.emplace_back(new DskLocationClassInstance(nullptr, nullptr, true));
    }
    offered.assign(made.begin(), made.end());
    std::vector<DskLocationClassInstance*> locations;
    for (const auto& location : offered) locations.push_back(location.Get());
    Alter(locations, 42);
    EXPECT_EQ(CountUsable(), 8);
    // The set keeps distinct results only, so eight equal runs leave one entry.
    offers.insert(Usable());
  }
  EXPECT_EQ(offers.size(), 1u);
}

TEST_F(LocationTormentTest, RestockMarksAUsedActionAndBlocksItOnceOnTheNextScreen) {
  DskLocationClass* camp = Location("camp", {"exercise", "trade"});
  DskLocationClass* shrine = Location("shrine", {"pray", "exercise"});
  DskLocationClass* market = Location("market", {"trade", "zeal"});
  DskTormentInstance* torment = Torment(new DskRestockTormentModifier("restock"));

  // Using an action offered once marks it.
  std::vector<DskLocationClassInstance*> locations = Offer({camp, market});
  Alter(locations);
  // The entry exists after the first Alter, even with nothing to block. `at` would throw if it did
  // not.
  EXPECT_EQ(torment->state.at("restock_locations"), "");
  std::vector<DskLocationWidget*> screen = Columns();
  UseOption(screen[1], 1);
  EXPECT_EQ(torment->state.at("restock_locations"), "zeal");
  UseOption(screen[0], 0);
  // Exercise was used second but stands first, so the marks are kept in name order and not in
  // order of use.
  EXPECT_EQ(torment->state.at("restock_locations"), "exercise,zeal");

  // The next screen offering exercise shows it unusable and clears that mark only.
  locations = Offer({shrine});
  Alter(locations);
  // Exercise was marked, so it is blocked here and its mark is spent. Zeal is not on this screen,
  // so its mark waits for one that offers it.
  EXPECT_EQ(Usable(), (std::vector<std::vector<int>>{{1, 0}}));
  EXPECT_EQ(torment->state.at("restock_locations"), "zeal");
  // The screen after that offers it again.
  locations = Offer({shrine});
  Alter(locations);
  EXPECT_EQ(Usable(), (std::vector<std::vector<int>>{{1, 1}}));

  // Offered in two columns of one screen: using one blocks the other without marking.
  torment->state.erase("restock_locations");
  locations = Offer({camp, shrine});
  Alter(locations);
  EXPECT_EQ(torment->state.at("restock_locations"), "");
  screen = Columns();
  UseOption(screen[1], 1);
  // The camp's exercise is blocked, while the one just used in the shrine keeps its usable flag.
  // The location limit differs here, as it clears the flag of the used action too.
  EXPECT_EQ(Usable(), (std::vector<std::vector<int>>{{0, 1}, {1, 1}}));
  EXPECT_EQ(torment->state.at("restock_locations"), "");
}

// A column's uses: each use marks its options used; the last closes the location, its available
// options and its background.
TEST_F(LocationTormentTest, AColumnClosesWhenItsUsesRunOut) {
  DskLocationClass* camp = Location("camp", {"exercise", "trade", "rest"});
  camp->backSpriteEnabled = 7;
  camp->backSpriteDisabled = 8;
  Offer({camp});
  // The column is built by hand because its background has to be inserted before SetLocation,
  // which picks the sprite for an open location.
  StrongRef<DskLocationWidget> column(new DskLocationWidget("column"));
  auto* background = new Vyr::GUISpriteWidget("Background");
  column->InsertObject(background, Vyr::GUIWidget::WIDGETS, 1);
  column->SetLocation(offered[0].Get(), 2);
  EXPECT_EQ(background->GetSpriteId(), 7u);
  std::vector<DskLocationOptionButton*> buttons = column->GetOptionButtons();
  // An assertion that ends the test, since the lines below index up to the third button.
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[2]->GetName(), "Option2");
  EXPECT_EQ(buttons[2]->GetEventId(), 2);
  buttons[2]->SetState(DskLocationOptionButton::STATE_UNAVAILABLE);

  column->MarkOptionUsed(offered[0]->actions[0].Get());
  EXPECT_EQ(column->GetRemainingUses(), 1);
  EXPECT_EQ(offered[0]->closed, 0);
  EXPECT_EQ(background->GetSpriteId(), 7u);
  // A null action spends a use without marking an option. The last use can therefore close the
  // column while trade, which was not used, ends as closed.
  column->MarkOptionUsed(nullptr);
  EXPECT_EQ(column->GetRemainingUses(), 0);
  EXPECT_EQ(offered[0]->closed, 1);
  EXPECT_EQ(background->GetSpriteId(), 8u);
  EXPECT_EQ(buttons[0]->GetState(), DskLocationOptionButton::STATE_USED);
  EXPECT_EQ(buttons[1]->GetState(), DskLocationOptionButton::STATE_CLOSED);
  EXPECT_EQ(buttons[2]->GetState(), DskLocationOptionButton::STATE_UNAVAILABLE);
}

}  // namespace
