/*
 * Checks the rewards offered after a battle and what taking or leaving them does to the hero. Each
 * test builds a hero whose run map names the monster fought, gives it artifacts with chosen
 * behaviours and calls the static reward functions on it. Compute yields the options in a fixed
 * order, with gems first, then cards, then a companion where one is offered. Take marks an option
 * and applies the choosing behaviours, Leave applies the skipping ones, and MaySkip answers
 * beforehand whether leaving is allowed. Results are read from the options, the hero's parameters,
 * its event log and the text log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/random_engine.h"
#include "game/rules/artifacts/cant_skip_reward_behaviour.h"
#include "game/rules/artifacts/change_card_reward_choice_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_choosing_reward_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_skipping_reward_behaviour.h"
#include "game/rules/artifacts/extra_gems_reward_behaviour.h"
#include "game/screens/battle_gui/rewards/battle_rewards.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/char_param_event.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

// An option as the tests compare it.
struct Option {
  // Kind and amount have no default and the rest do, so an expected option names just what departs
  // from the plain case.
  uint8_t kind;
  int32_t amount;
  std::vector<uint8_t> rarities = {};
  int32_t bumps = 0;
  // No tooltip and an empty tooltip are different values here, and the comparison tells them
  // apart.
  std::optional<std::string> tooltip = std::nullopt;
  bool operator==(const Option&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Option& o) {
  out << "{kind " << int(o.kind) << ", amount " << o.amount << ", rarities [";
  for (uint8_t r : o.rarities) out << int(r) << " ";
  return out << "], bumps " << o.bumps << ", tooltip " << o.tooltip.value_or("-") << "}";
}

// Turns computed options into comparable ones. On the way it checks what holds for each fresh
// option, that it is untaken and has no content yet, so the tests need not repeat it.
std::vector<Option> Describe(const std::vector<DskRewardOption>& rewards) {
  std::vector<Option> out;
  for (const DskRewardOption& r : rewards) {
    EXPECT_EQ(r.taken, 0);
    EXPECT_FALSE(r.content);
    out.push_back({r.kind, r.amount, r.forcedRarities, r.rarityBumps, r.tooltip});
  }
  return out;
}

// The options of an ordinary battle, from which the expected lists are put together.
const Option kThreeCards{RewardCardChoice, 3};
const Option kCompanion{RewardCompanionChoice, 1};
const Option kOneGem{RewardGemstones, 1};

class BattleRewardsTest : public VyrTest::FreshRootTest {
 protected:
  // The two monsters differ only in their name and the boss flag, so a change in the gems between
  // them comes from that flag.
  void SetUp() override {
    FreshRootTest::SetUp();
    boss = new DskMonsterClass("boss");
    boss->boss = true;
    rat = new DskMonsterClass("rat");
  }
  // A hero on `floor` whose path on every floor up to it fights `monster`.
  template <class Hero>
  StrongRef<Hero> MakeHero(int32_t floor, DskMonsterClass* monster, uint32_t seed = 1234) {
    StrongRef<Hero> hero(new Hero("hero"));
    // The creation time serves as the hero's seed. A large seed such as 0xDEADBEEF turns negative
    // in the cast and gives the same bits when read as unsigned again.
    hero->creationTime = static_cast<int32_t>(seed);
    hero->SetCharParam(CP_FLOOR, floor);
    // The map gets one entry per floor, so floor n is at index n - 1 and the hero stands on the
    // last one.
    hero->GetRunMap().Floors().resize(size_t(floor));
    for (DskRunMapFloor& f : hero->GetRunMap().Floors()) {
      f.paths.resize(1);
      f.paths[0].monsterClass = monster;
    }
    return hero;
  }
  // An artifact of a new class holding the behaviours, given to the hero in the state.
  DskArtifactInstance* Give(DskCharacterInstanceBase* hero, const std::string& name,
                            std::vector<DskArtifactBehaviour*> behaviours, uint8_t state = 0) {
    // Each call makes a class of its own, so two artifacts in a test do not share behaviours.
    StrongRef<DskArtifactClass> cls(new DskArtifactClass(name));
    for (DskArtifactBehaviour* b : behaviours) cls->InsertObject(b, DskArtifactClass::BEHAVIOURS, 1);
    // The fixture holds on to the class for the length of the test. The size after this push also
    // numbers the artifacts 1, 2 and so on.
    classes.push_back(cls);
    auto* artifact = new DskArtifactInstance(cls.Get(), static_cast<int16_t>(classes.size()));
    // The state is set before the hero receives the artifact, so the hero does not hold it in
    // another state first.
    artifact->SetState(state);
    hero->InsertObject(artifact, DskCharacterInstanceBase::ARTIFACTS, 1);
    return artifact;
  }
  // The behaviour is returned as a plain pointer and belongs nowhere until Give inserts it into a
  // class.
  static DskChangeCardRewardChoiceBehaviour* CardChoice(int16_t change, uint8_t rarity, int32_t bumps = 0) {
    auto* b = new DskChangeCardRewardChoiceBehaviour("choice");
    b->change = change;
    b->rarity = rarity;
    b->rarityBumps = bumps;
    return b;
  }
  static DskExtraGemsRewardBehaviour* ExtraGems(int32_t count, const std::string& tooltip) {
    auto* b = new DskExtraGemsRewardBehaviour("gems");
    b->count = count;
    b->tooltip = tooltip;
    return b;
  }

  StrongRef<DskMonsterClass> boss, rat;
  std::vector<StrongRef<DskArtifactClass>> classes;
};

TEST_F(BattleRewardsTest, ABossGivesThreeGemsWithItsTooltipAndOnlySoloHeroesMeetCompanions) {
  // A boss raises the gems from one to three and adds a tooltip, which the single gem lacks.
  const Option bossGems{RewardGemstones, 3, {}, 0, std::string("rewards_summary_tooltip_boss_gemstone")};
  {
    SCOPED_TRACE("co-op hero after a boss");
    // Floor 1 offers a companion to solo heroes, so its absence here is due to the kind of hero
    // and not to the floor.
    auto hero = MakeHero<DskCharacterInstanceMultiLocal>(1, boss.Get());
    EXPECT_EQ(Describe(DskBattleRewards::Compute(hero.Get())), (std::vector<Option>{bossGems, kThreeCards}));
  }
  // Floors 1 and 2 offer a companion for each seed tried in the schedule test, so these lists do
  // not hang on the default seed.
  for (int32_t floor : {1, 2}) {
    SCOPED_TRACE(floor);
    auto single = MakeHero<DskCharacterInstanceSingle>(floor, rat.Get());
    EXPECT_EQ(Describe(DskBattleRewards::Compute(single.Get())),
              (std::vector<Option>{kOneGem, kThreeCards, kCompanion}));
    auto companion = MakeHero<DskCharacterInstanceCompanion>(floor, boss.Get());
    EXPECT_EQ(Describe(DskBattleRewards::Compute(companion.Get())),
              (std::vector<Option>{bossGems, kThreeCards, kCompanion}));
  }
  // Ordinary battles must leave the log empty; the messages in the next test belong to broken
  // maps.
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(BattleRewardsTest, AMissingPathOrMonsterIsLoggedAndGivesOneGem) {
  auto noMonster = MakeHero<DskCharacterInstanceMultiLocal>(2, nullptr);
  EXPECT_EQ(Describe(DskBattleRewards::Compute(noMonster.Get())), (std::vector<Option>{kOneGem, kThreeCards}));
  EXPECT_TRUE(log->Contains("DskBattleRewards -> No monster"));

  log->Clear();
  auto noPath = MakeHero<DskCharacterInstanceMultiLocal>(2, boss.Get());
  // Index 1 is floor 2, where the hero stands. The floor exists but has no path.
  noPath->GetRunMap().Floors()[1].paths.clear();
  EXPECT_EQ(Describe(DskBattleRewards::Compute(noPath.Get())), (std::vector<Option>{kOneGem, kThreeCards}));
  EXPECT_TRUE(log->Contains("DskBattleRewards -> No selected path for current floor"));
  // A missing path is reported once, under its own message, and is not followed by a complaint
  // about the monster.
  EXPECT_FALSE(log->Contains("DskBattleRewards -> No monster"));

  log->Clear();
  auto beyondMap = MakeHero<DskCharacterInstanceMultiLocal>(2, boss.Get());
  // A map too short for the hero's floor must be caught before it is indexed, and counts as a
  // missing path.
  beyondMap->GetRunMap().Floors().clear();
  EXPECT_EQ(Describe(DskBattleRewards::Compute(beyondMap.Get())), (std::vector<Option>{kOneGem, kThreeCards}));
  EXPECT_TRUE(log->Contains("DskBattleRewards -> No selected path for current floor"));
}

// The seed alone picks the companion floors: one of 3..6, one of 7..10, none of 11 and 12, at most
// one of 13..17 and one of each later block of six floors.
TEST_F(BattleRewardsTest, CompanionFloorsFollowTheSeedAlone) {
  // Collects the schedule of each seed. More than one at the end proves that the seed really
  // matters and that the ranges are not met by one fixed list.
  std::set<std::vector<int32_t>> schedules;
  for (uint32_t seed : {1u, 1234u, 99991u, 0xDEADBEEFu, 7u, 42u}) {
    SCOPED_TRACE(seed);
    std::vector<int32_t> floors;
    // Floor 29 ends the second block of six, 24 to 29, so the counts below cover whole blocks.
    for (int32_t f = 1; f <= 29; ++f)
      if (DskBattleRewards::OffersCompanion(seed, f)) floors.push_back(f);
    auto countIn = [&](int32_t from, int32_t to) {
      return std::count_if(floors.begin(), floors.end(), [&](int32_t f) { return from <= f && f <= to; });
    };
    EXPECT_EQ(countIn(1, 2), 2);
    EXPECT_EQ(countIn(3, 6), 1);
    EXPECT_EQ(countIn(7, 10), 1);
    EXPECT_EQ(countIn(11, 12), 0);
    EXPECT_LE(countIn(13, 17), 1);
    EXPECT_EQ(countIn(18, 23), 1);
    EXPECT_EQ(countIn(24, 29), 1);
    // The generator is the shared mt11213b kind seeded with the hero's seed.
    Vyr::Mt11213b engine(seed);
    // The first number drawn decides the first companion floor: its remainder by 4 is 0 to 3,
    // which gives floor 3 to 6. A change in the order of the draws would break this.
    EXPECT_TRUE(DskBattleRewards::OffersCompanion(seed, int32_t(engine() % 4) + 3));
    schedules.insert(floors);

    // The hero's seed is what Compute uses, every time alike.
    for (int32_t f : {3, 4, 5, 6}) {
      // A rat gives one gem and a card choice, so a solo hero has two options, or three when the
      // floor offers a companion.
      auto hero = MakeHero<DskCharacterInstanceSingle>(f, rat.Get(), seed);
      const size_t options = DskBattleRewards::Compute(hero.Get()).size();
      EXPECT_EQ(options, DskBattleRewards::Compute(hero.Get()).size());
      EXPECT_EQ(options, DskBattleRewards::OffersCompanion(seed, f) ? 3u : 2u) << f;
    }
  }
  EXPECT_GT(schedules.size(), 1u);
}

TEST_F(BattleRewardsTest, CardChoiceArtifactsWidenThePickAndForceRarities) {
  // Each case starts from the usual pick of 3. With {1, 2, 4} and {1, 1, -1} it becomes 3 + 1 + 1
  // = 5, each added card contributes its rarity in order, {2, 1}, and the bumps add to 4 - 1 = 3.
  // A change of -5 would give -2 and is held at 0, while its bump still counts.
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> behaviours;  // change, rarity, bumps
    Option expected;
  } cases[] = {
      {"two of rarity 3", {{2, 3, 0}}, {RewardCardChoice, 5, {3, 3}, 0}},
      {"rarity 5 forces none", {{2, 5, 0}}, {RewardCardChoice, 5, {}, 0}},
      {"bumps add up in order", {{1, 2, 4}, {1, 1, -1}}, {RewardCardChoice, 5, {2, 1}, 3}},
      {"a negative change forces nothing", {{-1, 3, 0}}, {RewardCardChoice, 2, {}, 0}},
      // Fewer than no choices cannot be offered.
      {"the pick stops at zero", {{-5, 3, 1}}, {RewardCardChoice, 0, {}, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A co-op hero gets no companion, so the list has two entries and the card choice is the
    // second.
    auto hero = MakeHero<DskCharacterInstanceMultiLocal>(3, rat.Get());
    std::vector<DskArtifactBehaviour*> behaviours;
    for (const auto& b : c.behaviours)
      behaviours.push_back(CardChoice(int16_t(b[0]), uint8_t(b[1]), b[2]));
    Give(hero.Get(), "lens", behaviours);
    const std::vector<Option> got = Describe(DskBattleRewards::Compute(hero.Get()));
    // A shorter list would make got[1] below read past the end, so this stops the test.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], c.expected);
  }
}

TEST_F(BattleRewardsTest, UsedAndLostArtifactsAreLoggedInBothPassesAndGiveNothing) {
  auto hero = MakeHero<DskCharacterInstanceMultiLocal>(3, rat.Get());
  Give(hero.Get(), "spent", {CardChoice(2, 3), ExtraGems(4, "tip")}, DskArtifactInstance::STATE_USED);
  // State 7 has no name here and is reported as lost, which keeps it apart from the used state.
  Give(hero.Get(), "gone", {CardChoice(2, 3), ExtraGems(4, "tip")}, 7);
  EXPECT_EQ(Describe(DskBattleRewards::Compute(hero.Get())), (std::vector<Option>{kOneGem, kThreeCards}));
  // Both messages for an artifact come from the single Compute call above, which asks about it
  // once for the gems and once for the cards.
  EXPECT_EQ(log->Count("Artifact 'spent' is 'used', so it won't perform"), 2u);
  EXPECT_EQ(log->Count("Artifact 'gone' is 'lost', so it won't perform"), 2u);
}

// Each extra goes directly behind the first gems option and pushes earlier extras back. The pouch
// gives [1, 2] and the purse then makes it [1, 0, 2], ahead of the cards and the companion.
TEST_F(BattleRewardsTest, ExtraGemsFollowTheFirstGemsOptionLastAddedFirst) {
  auto hero = MakeHero<DskCharacterInstanceSingle>(1, rat.Get());
  Give(hero.Get(), "pouch", {ExtraGems(2, "first_tip")});
  // An extra of 0 gems is still offered, and its empty tooltip stays set where the plain gem has
  // none.
  Give(hero.Get(), "purse", {ExtraGems(0, "")});
  EXPECT_EQ(Describe(DskBattleRewards::Compute(hero.Get())),
            (std::vector<Option>{kOneGem, {RewardGemstones, 0, {}, 0, std::string()},
                                 {RewardGemstones, 2, {}, 0, std::string("first_tip")}, kThreeCards, kCompanion}));
}

}  // namespace

namespace RewardChoices {

// Builds an option with just the two fields that taking and skipping look at in these tests.
DskRewardOption Reward(uint8_t kind, int32_t taken = 0) {
  DskRewardOption o;
  o.kind = kind;
  o.taken = taken;
  return o;
}

// Serves both the skipping and the choosing behaviour, which share these three field names without
// the helper needing a common base.
template <class B>
B* ParamChange(uint8_t kind, uint8_t param, int16_t change) {
  auto* b = new B("param");
  b->rewardKind = kind;
  b->param = param;
  b->change = change;
  return b;
}

// The hero parameter events of the hero's log, as "param change".
std::vector<std::string> ParamEvents(DskCharacterInstanceBase* hero) {
  // Other events in the hero's log are passed over by the cast. Order is kept, since one change
  // can cause a second one that must follow it.
  std::vector<std::string> out;
  for (const auto& event : hero->GetEventLog())
    if (auto* param = Vyr::Cast<DskCharParamEvent>(event.Get())) {
      EXPECT_TRUE(param->shown);
      EXPECT_FALSE(param->starting);
      out.push_back(std::to_string(param->param) + " " + std::to_string(param->change));
    }
  return out;
}

}  // namespace RewardChoices

// Taking and leaving rewards: the change of a hero parameter, healing capped at the maximum, max HP
// carrying current HP along, once per behaviour, and nothing for a parameter a hero lacks.
TEST_F(BattleRewardsTest, TakingOrLeavingARewardChangesTheHeroAsItsArtifactsSay) {
  using namespace RewardChoices;
  using Skip = DskChangeCharParamOnSkippingRewardBehaviour;
  using Choose = DskChangeCharParamOnChoosingRewardBehaviour;
  struct Case {
    const char* name;
    // A function and not a ready object, so that each case creates its behaviour when its own hero
    // is built.
    std::function<DskArtifactBehaviour*()> behaviour;
    // Which option is taken (-1 none) before the screen is left.
    int taken;
    std::vector<std::string> events;
    int32_t hp;
    // Set where the parameter is out of range. The change must then be logged and dropped, with no
    // event and the HP as before.
    bool error = false;
  };
  // One gems option at index 0 and two card options at 1 and 2, so taking one card still leaves
  // another of its kind.
  const std::vector<DskRewardOption> offered = {Reward(RewardGemstones), Reward(RewardCardChoice),
                                                Reward(RewardCardChoice)};
  // Heroes start at 46 of 50 HP. A heal of 10 is cut to 4, so the event reads "1 4". A loss of 10
  // gives 36, applied once although two card options were left. Raising the maximum by 5 also
  // lifts current HP to 51 and logs both changes, the maximum first.
  const std::vector<Case> cases = {
      {"skipped heal stops at the maximum", [] { return ParamChange<Skip>(RewardCardChoice, CP_CURRENT_HP, 10); }, 0,
       {"1 4"}, 50},
      {"skipped loss is taken whole", [] { return ParamChange<Skip>(RewardCardChoice, CP_CURRENT_HP, -10); }, 0,
       {"1 -10"}, 36},
      {"one card taken still leaves one", [] { return ParamChange<Skip>(RewardCardChoice, CP_CURRENT_HP, -10); }, 1,
       {"1 -10"}, 36},
      {"nothing of the kind left", [] { return ParamChange<Skip>(RewardGemstones, CP_CURRENT_HP, -10); }, 0, {}, 46},
      {"chosen max HP carries current HP", [] { return ParamChange<Choose>(RewardCardChoice, CP_MAX_HP, 5); }, 1,
       {"2 5", "1 5"}, 51},
      {"chosen gems", [] { return ParamChange<Choose>(RewardGemstones, CP_GEMSTONES, 3); }, 0, {"0 3"}, 46},
      {"another kind chosen", [] { return ParamChange<Choose>(RewardCardChoice, CP_GEMSTONES, 3); }, 0, {}, 46},
      {"nothing chosen", [] { return ParamChange<Choose>(RewardCardChoice, CP_GEMSTONES, 3); }, -1, {}, 46},
      {"a parameter past the five", [] { return ParamChange<Choose>(RewardGemstones, 5, 3); }, 0, {}, 46, true},
      {"skipped parameter past the five", [] { return ParamChange<Skip>(RewardCardChoice, 200, 3); }, 0, {}, 46, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = MakeHero<DskCharacterInstanceSingle>(1, rat.Get());
    hero->SetCharParam(CP_MAX_HP, 50);
    hero->SetCharParam(CP_CURRENT_HP, 46);
    Give(hero.Get(), "charm", {c.behaviour()});
    // Take marks the option it is given, so each case works on a fresh copy of the list.
    std::vector<DskRewardOption> rewards = offered;
    log->Clear();
    // Taking comes before leaving, because Leave judges by the marks that Take has set. The check
    // also keeps -1 from being turned into a huge index.
    if (c.taken >= 0) DskBattleRewards::Take(hero.Get(), rewards[size_t(c.taken)]);
    DskBattleRewards::Leave(hero.Get(), rewards);
    // Leaving does not take the mark off again.
    if (c.taken >= 0) { EXPECT_EQ(rewards[size_t(c.taken)].taken, 1); }
    EXPECT_EQ(ParamEvents(hero.Get()), c.events);
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), c.hp);
    // Compared both ways: the bad parameters must be reported and the good ones must not be.
    EXPECT_EQ(log->Contains("Hero parameter index"), c.error);
  }
}

// Leaving with rewards untaken: an artifact demanding an untaken kind refuses it; otherwise current
// HP plus each skipping behaviour's HP change (once each) must stay above 0.
TEST_F(BattleRewardsTest, SkippingIsRefusedForADemandedKindOrWhenItWouldCostTheLastHp) {
  using namespace RewardChoices;
  using Skip = DskChangeCharParamOnSkippingRewardBehaviour;
  auto demand = [](uint8_t type) {
    // Makes a behaviour that forbids leaving while an option of the given kind is untaken.
    auto* b = new DskCantSkipRewardBehaviour("demand");
    b->type = type;
    return b;
  };
  struct Case {
    const char* name;
    int32_t hp;
    // Builds a fresh list for each case, as the behaviours are handed over to the artifact of that
    // case.
    std::function<std::vector<DskArtifactBehaviour*>()> behaviours;
    uint8_t state;
    std::vector<DskRewardOption> rewards;
    bool may;
  };
  // Here the gem is taken and both cards are left; in the next list it is the gem that is left and
  // the card that is taken.
  const std::vector<DskRewardOption> cardUntaken = {Reward(RewardGemstones, 1), Reward(RewardCardChoice),
                                                    Reward(RewardCardChoice)};
  const std::vector<DskRewardOption> cardTaken = {Reward(RewardGemstones), Reward(RewardCardChoice, 1)};
  // The limit is exact: 6 - 6 = 0 is refused and 7 - 6 = 1 is allowed. Counting the loss once per
  // untaken card would give 7 - 12 and refuse the second case too. Losses of separate behaviours
  // do add up, 10 - 6 - 4 = 0. The cases decided by a demand alone use 50 HP, far from this limit.
  const std::vector<Case> cases = {
      {"no artifact", 1, [] { return std::vector<DskArtifactBehaviour*>{}; }, 0, cardUntaken, true},
      {"the skip would leave 0 HP", 6,
       [] { return std::vector<DskArtifactBehaviour*>{ParamChange<Skip>(RewardCardChoice, CP_CURRENT_HP, -6)}; }, 0,
       cardUntaken, false},
      {"the skip leaves 1 HP", 7,
       [] { return std::vector<DskArtifactBehaviour*>{ParamChange<Skip>(RewardCardChoice, CP_CURRENT_HP, -6)}; }, 0,
       cardUntaken, true},
      {"two behaviours add up", 10,
       [] {
         return std::vector<DskArtifactBehaviour*>{ParamChange<Skip>(RewardCardChoice, CP_CURRENT_HP, -6),
                                                   ParamChange<Skip>(RewardCardChoice, CP_CURRENT_HP, -4)};
       },
       0, cardUntaken, false},
      {"max HP changes do not count", 6,
       [] { return std::vector<DskArtifactBehaviour*>{ParamChange<Skip>(RewardCardChoice, CP_MAX_HP, -60)}; }, 0,
       cardUntaken, true},
      {"a taken kind costs nothing", 6,
       [] { return std::vector<DskArtifactBehaviour*>{ParamChange<Skip>(RewardCardChoice, CP_CURRENT_HP, -6)}; }, 0,
       cardTaken, true},
      {"a demanded kind untaken", 50, [&] { return std::vector<DskArtifactBehaviour*>{demand(RewardCardChoice)}; }, 0,
       cardUntaken, false},
      {"a demanded kind taken leaves the HP rule", 6,
       [&] {
         return std::vector<DskArtifactBehaviour*>{demand(RewardCardChoice),
                                                   ParamChange<Skip>(RewardGemstones, CP_CURRENT_HP, -6)};
       },
       0, {Reward(RewardCardChoice, 1), Reward(RewardGemstones)}, false},
      {"a demanded kind not offered", 50, [&] { return std::vector<DskArtifactBehaviour*>{demand(RewardArtifact)}; },
       0, cardUntaken, true},
      {"a used artifact demands nothing", 50,
       [&] { return std::vector<DskArtifactBehaviour*>{demand(RewardCardChoice)}; }, DskArtifactInstance::STATE_USED,
       cardUntaken, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = MakeHero<DskCharacterInstanceSingle>(1, rat.Get());
    // The maximum is 60 so that a change of -60 would use it up. That case is still allowed, which
    // shows that only current HP is weighed.
    hero->SetCharParam(CP_MAX_HP, 60);
    hero->SetCharParam(CP_CURRENT_HP, c.hp);
    // The state goes to the artifact as a whole, so a used one loses its demand along with
    // everything else it holds.
    Give(hero.Get(), "charm", c.behaviours(), c.state);
    EXPECT_EQ(DskBattleRewards::MaySkip(hero.Get(), c.rewards), c.may);
    // MaySkip only asks: working out the HP that would be left must not change the hero or log an
    // event.
    EXPECT_TRUE(hero->GetEventLog().empty());
  }
}
