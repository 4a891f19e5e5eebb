// The healing location actions and the gamble for gemstones: the heal they offer, what they push,
// the healing total, the gamble's odds and its lost-gamble achievement event, and their failures.
#include "game/rules/artifacts/explore_ruins.h"
#include "game/rules/artifacts/heal.h"
#include "game/rules/artifacts/patch_up_wounds.h"
#include "game/rules/artifacts/use_medicine.h"

#include <algorithm>
#include <set>

#include "game/rules/run/remove_card_event.h"
#include "game/screens/almanac/achievement_collector.h"
#include "tests/game/rules/artifacts/location_family_fixture.h"

namespace LocationFamilyTest {
namespace {

using Vyr::StrongRef;

// Calls the three action objects directly on the fixture's hero, with no location or screen in
// between. GenerateItems writes an offer into a list, IsAvailable and Execute read it back, and
// Refresh rewrites it. The amount of a heal travels as the name of the first entry's object, so
// tests can forge an offer by naming an object.
class HealingActionsTest : public Fixture {
 protected:
  // Tests that count pushed events read EventCount only after this call, so nothing the setters do
  // enters the difference.
  void SetHP(int32_t max, int32_t current) {
    hero->SetCharParam(CP_MAX_HP, max);
    hero->SetCharParam(CP_CURRENT_HP, current);
  }
  // Builds an entry by hand, with both flags left at their defaults. A null object is a valid
  // argument: it stands for a lost gamble or for a heal without its item.
  DskLocationOptionObject Entry(Vyr::Object* object) {
    DskLocationOptionObject entry;
    entry.object = object;
    return entry;
  }

  StrongRef<DskLocationActions::PatchUpWounds> patch{new DskLocationActions::PatchUpWounds("action")};
  StrongRef<DskLocationActions::UseMedicine> medicine{new DskLocationActions::UseMedicine("action")};
  StrongRef<DskLocationActions::ExploreRuins> ruins{new DskLocationActions::ExploreRuins("action")};
};

TEST_F(HealingActionsTest, TheTypesAreRegisteredWithTheirIdsAndHealIsAnAbstractBase) {
  Vyr::Class* heal = Vyr::Class::FindClass("Heal");
  ASSERT_TRUE(heal);
  EXPECT_TRUE(heal->IsAbstract());
  EXPECT_TRUE(heal->IsKindOf(DskLocationActionType::StaticClass()));
  struct Case {
    const char* name;
    const char* id;
    bool healing;
  };
  for (const Case& c : {Case{"PatchUpWounds", "patch_up_wounds", true}, Case{"UseMedicine", "use_medicine", true},
                        Case{"ExploreRuins", "explore_ruins", false}}) {
    SCOPED_TRACE(c.name);
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_TRUE(cls);
    EXPECT_FALSE(cls->IsAbstract());
    EXPECT_EQ(cls->IsKindOf(heal), c.healing);
    // Both ways of creation have to work: by name, as the action objects are made, and without
    // one, where the object falls back to the name "unnamed".
    StrongRef<Vyr::Object> named(cls->CreateObjInstance("action"));
    StrongRef<Vyr::RefObj> unnamed(cls->CreateRefInstance());
    EXPECT_EQ(static_cast<Vyr::Object*>(unnamed.Get())->GetName(), "unnamed");
    auto* type = Vyr::Cast<DskLocationActionType>(named.Get());
    ASSERT_TRUE(type);
    EXPECT_STREQ(type->GetId(), c.id);
    EXPECT_FALSE(type->OffersArtifacts());
    EXPECT_FALSE(type->OffersCards());
    EXPECT_TRUE(type->RevealsItems());
    EXPECT_FALSE(type->PaysOnStart());
  }
  EXPECT_FLOAT_EQ(patch->GetHealFraction(), 0.2f);
  EXPECT_FLOAT_EQ(medicine->GetHealFraction(), 0.5f);
}

TEST_F(HealingActionsTest, TheHealOfferedIsTheMaxHPShareRoundedUpAndAtMostTheMissingHP) {
  struct Case {
    const char* name;
    int32_t max;
    int32_t current;
    int32_t patch;
    int32_t medicine;
  };
  // With max 33 the shares are 6.6 and 16.5, rounded up to 7 and 17. At 45 of 50 the shares of 10
  // and 25 are both cut to the missing 5. The last row has 30 HP missing but a negative share, so
  // clamping to the missing HP alone would not bring the offer to 0.
  const Case cases[] = {
      {"a few HP missing", 50, 45, 5, 5},
      {"much missing", 50, 10, 10, 25},
      {"rounded up", 33, 0, 7, 17},
      {"at full HP", 50, 50, 0, 0},
      {"above the max", 50, 60, 0, 0},
      {"no max HP", 0, 0, 0, 0},
      {"a negative max HP", -10, -40, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetHP(c.max, c.current);
    for (auto [type, expected] : {std::pair<DskLocationActions::Heal*, int32_t>{patch.Get(), c.patch},
                                  std::pair<DskLocationActions::Heal*, int32_t>{medicine.Get(), c.medicine}}) {
      SCOPED_TRACE(type->GetId());
      DskLocationGenerationContext context = Context();
      DskLocationItemList items = type->GenerateItems(context);
      ASSERT_EQ(items.size(), 1u);
      ASSERT_TRUE(items[0].object);
      EXPECT_EQ(items[0].object->GetName(), std::to_string(expected));
      EXPECT_TRUE(items[0].firstFlag);
      EXPECT_FALSE(items[0].secondFlag);
      // An offer of 0 still has its entry, named "0"; it is the availability that turns false.
      EXPECT_EQ(type->IsAvailable(hero.Get(), items), expected > 0);
    }
  }
}

TEST_F(HealingActionsTest, ARefreshFollowsTheHeroAndExecuteHealsThroughTheHealingTotal) {
  SetHP(50, 50);
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = medicine->GenerateItems(context);
  EXPECT_FALSE(medicine->IsAvailable(hero.Get(), items));
  hero->SetCharParam(CP_CURRENT_HP, 37);
  DskLocationGenerationContext refresh = Context();
  // Refresh works on the existing list instead of drawing a new one. Half of 50 is 25, but from 37
  // only 13 are missing, so the entry changes from "0" to "13".
  medicine->Refresh(refresh, items);
  EXPECT_EQ(items[0].object->GetName(), "13");
  ASSERT_TRUE(medicine->IsAvailable(hero.Get(), items));

  const size_t before = EventCount();
  ASSERT_TRUE(medicine->Execute(hero.Get(), nullptr, items, nullptr));
  ASSERT_EQ(EventCount(), before + 1);
  auto* healed = Vyr::Cast<DskCharParamEvent>(hero->GetEventLog().back().Get());
  ASSERT_TRUE(healed);
  EXPECT_EQ(healed->param, CP_CURRENT_HP);
  EXPECT_EQ(healed->change, 13);
  EXPECT_TRUE(healed->shown);
  EXPECT_FALSE(healed->starting);
  EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 50);
  EXPECT_EQ(hero->healingReceived, 13);

  // An offer older than the hero's last change heals no more than is missing.
  hero->SetCharParam(CP_CURRENT_HP, 48);
  // The forged 25 is more than the 2 HP missing at 48, so Execute must clamp again when it is
  // used. The total then grows from 13 to 15, by what was healed and not by what was offered.
  items[0].object->SetName("25");
  ASSERT_TRUE(medicine->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 50);
  EXPECT_EQ(hero->healingReceived, 15);
}

TEST_F(HealingActionsTest, HealCharacterNeverTurnsIntoDamage) {
  struct Case {
    const char* name;
    int32_t max;
    int32_t current;
    int32_t amount;
    int32_t healed;
  };
  // At 45 of 40 the missing HP is -5. A plain minimum of amount and missing HP would take 5 HP
  // away, so the result also needs a floor of 0.
  const Case cases[] = {
      {"within the missing HP", 40, 30, 4, 4},
      {"clamped to the missing HP", 40, 30, 25, 10},
      {"a negative amount", 40, 30, -5, 0},
      {"HP above the max", 40, 45, 10, 0},
      {"at full HP", 40, 40, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetHP(c.max, c.current);
    // The hero is shared by the cases and its healing total keeps growing, so each case compares
    // with the total it started from.
    const int32_t total = hero->healingReceived;
    const size_t before = EventCount();
    EXPECT_TRUE(DskLocationActions::HealCharacter(hero.Get(), c.amount));
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), c.current + c.healed);
    EXPECT_EQ(hero->healingReceived, total + c.healed);
    EXPECT_EQ(EventCount(), before + (c.healed > 0 ? 1u : 0u)) << "nothing healed, nothing pushed";
  }
}

TEST_F(HealingActionsTest, HealWithoutItsItemLogsAndDoesNothing) {
  SetHP(50, 20);
  struct Case {
    const char* name;
    DskLocationItemList items;
  };
  // The whole name must be a number: "12hp" is refused, not read as 12.
  const std::vector<Case> cases = {
      {"no entry", {}},
      {"no object", {Entry(nullptr)}},
      {"a name that is no number", {Entry(new Vyr::Object("Unnamed object"))}},
      {"a number with trailing text", {Entry(new Vyr::Object("12hp"))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    DskLocationItemList items = c.items;
    const size_t before = EventCount();
    EXPECT_FALSE(patch->IsAvailable(hero.Get(), items));
    EXPECT_FALSE(patch->Execute(hero.Get(), nullptr, items, nullptr));
    // The count of 1 covers both calls above: Execute logs the error, while IsAvailable turns the
    // offer down without that line.
    EXPECT_EQ(log->Count("Heal::Execute -> logic error"), 1u);
    EXPECT_EQ(EventCount(), before);
    const DskLocationAnswer left;
    EXPECT_FALSE(patch->Finalize(hero.Get(), nullptr, left, items, nullptr));
  }
  EXPECT_EQ(hero->healingReceived, 0);
  EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 20);

  // Refresh has nothing to write the new amount into here, and reports that under its own name.
  for (DskLocationItemList items : {DskLocationItemList{}, DskLocationItemList{Entry(nullptr)}}) {
    log->Clear();
    DskLocationGenerationContext context = Context();
    patch->Refresh(context, items);
    EXPECT_EQ(log->Count("Heal::Refresh -> logic error"), 1u);
  }
}

TEST_F(HealingActionsTest, TheGambleIsWonAboutHalfTheTimeAndEachSeedKeepsItsOutcome) {
  int won = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    DskLocationGenerationContext first = Context(seed);
    // The second draw gets a fresh context with the same seed, so equal outcomes come from the
    // seed and not from a shared context.
    DskLocationGenerationContext second = Context(seed);
    DskLocationItemList items = ruins->GenerateItems(first);
    DskLocationItemList again = ruins->GenerateItems(second);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].firstFlag || items[0].secondFlag);
    // The option stays available on a lost draw too, so its availability does not give the outcome
    // away.
    EXPECT_TRUE(ruins->IsAvailable(hero.Get(), items));
    EXPECT_EQ(bool(items[0].object), bool(again[0].object)) << "seed " << seed;
    if (items[0].object) {
      EXPECT_EQ(items[0].object->GetName(), "success");
      ++won;
    }
  }
  // An even chance gives about 500 wins in 1000 with a standard deviation near 16, so the bounds
  // of 60 either way leave room for almost four deviations. The seeds are fixed, which keeps the
  // count the same from run to run.
  EXPECT_GT(won, 440);
  EXPECT_LT(won, 560);
}

TEST_F(HealingActionsTest, AWonGambleGrantsThreeGemstonesAndALostOneOnlyCountsForTheAchievement) {
  hero->SetCharParam(CP_GEMSTONES, 10);
  // Naming the object "success" by hand fixes the outcome without searching for a winning seed.
  DskLocationItemList won = {Entry(new Vyr::Object("success"))};
  const size_t before = EventCount();
  ASSERT_TRUE(ruins->Execute(hero.Get(), nullptr, won, nullptr));
  ASSERT_EQ(EventCount(), before + 1);
  auto* granted = Vyr::Cast<DskCharParamEvent>(hero->GetEventLog().back().Get());
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->param, CP_GEMSTONES);
  EXPECT_EQ(granted->change, 3);
  EXPECT_TRUE(granted->shown);
  EXPECT_FALSE(granted->starting);
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 13);
  EXPECT_EQ(std::count(achievements->kinds.begin(), achievements->kinds.end(),
                       DskAchievementEvents::KIND_LOST_GAMBLE),
            0);

  // A null object and an empty list both count as lost. Execute still returns true, pushes no run
  // event and posts exactly one achievement event.
  for (DskLocationItemList lost : {DskLocationItemList{Entry(nullptr)}, DskLocationItemList{}}) {
    achievements->kinds.clear();
    const size_t start = EventCount();
    EXPECT_TRUE(ruins->Execute(hero.Get(), nullptr, lost, nullptr)) << "a lost gamble is still a used option";
    EXPECT_EQ(EventCount(), start);
    EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 13);
    EXPECT_EQ(achievements->kinds, std::vector<int32_t>{DskAchievementEvents::KIND_LOST_GAMBLE});
  }
  DskAchievementEvents::LostGamble lost;
  EXPECT_TRUE(DskAchievementCollector::IsAchievementEvent(&lost));
  EXPECT_EQ(lost.param, 23);
}

TEST_F(HealingActionsTest, OneSeedGivesOneOffer) {
  // With 39 HP missing neither share is cut: a fifth of 60 is 12 and half is 30, the two names
  // expected below.
  SetHP(60, 21);
  // One context passes through the three types in this order, as for a single location. The heals
  // come first, so the first two names are theirs and the third is "success" or "-".
  auto offer = [&](uint32_t seed) {
    DskLocationGenerationContext context = Context(seed);
    Names names;
    for (DskLocationActionType* type : {static_cast<DskLocationActionType*>(patch.Get()),
                                        static_cast<DskLocationActionType*>(medicine.Get()),
                                        static_cast<DskLocationActionType*>(ruins.Get())}) {
      const Names more = ItemNames(type->GenerateItems(context));
      names.insert(names.end(), more.begin(), more.end());
    }
    return names;
  };
  std::set<Names> offers;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const Names first = offer(seed);
    EXPECT_EQ(offer(seed), first) << "seed " << seed;
    EXPECT_EQ(Names(first.begin(), first.begin() + 2), (Names{"12", "30"}));
    offers.insert(first);
  }
  // The first two names are the same for every seed, so the set can only differ in the gamble's
  // entry and holds at most two offers.
  EXPECT_EQ(offers.size(), 2u) << "won and lost gambles both come up";
}

}  // namespace
}  // namespace LocationFamilyTest
