// The achievement collector's rules, fed the events the game's code posts, reported to the
// launcher's achievement manager with the game's own achievement table.
#include "game/screens/almanac/achievement_collector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/monster_class.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "tests/launcher/achievements/achievements_fixture.h"

namespace {

using Vyr::StrongRef;
namespace E = DskAchievementEvents;

// A minimal influence that shows a counter and is not global. The influence-pushed row sets its
// counter to 7 and expects the same 7 as progress.
class CountedInfluence : public DskInfluenceInstanceBase {
 public:
  explicit CountedInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
};

// Feeds events to the game the way its own code posts them and reads the outcome from two places:
// the collector's state and the entries of the achievement manager. Post hands an event to the
// game, which passes it on to the collector; Level and Progress then show what was reported.
// Heroes, classes and cards are real game objects held by the fixture, since events and collector
// refer to them by pointer. Tests that need a battle figure call Figure before posting events that
// use it.
class CollectorTest : public AchievTest::AchievementsFixture {
 protected:
  void SetUp() override {
    AchievementsFixture::SetUp();
    std::ifstream table(VYR_ACHIEVEMENT_STRINGS);
    // The stream buffer iterators copy the table unchanged, with its spaces and line breaks, which
    // formatted reading would skip.
    AddStrings(std::string(std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()));
    achiev = new OrvAchievManager;
    game = new DuskvaneGame("Duskvane");
    characters = new DskCharacterManager("Characters");
    // The order gives the index that MakeHero takes: 0 is the knight, 1 the warrior, 2 the
    // tinkerer.
    for (const char* name : {"knight", "warrior", "tinkerer"}) {
      StrongRef<DskCharacterClass> cls(new DskCharacterClass(name));
      characters->InsertObject(cls.Get(), 0, 1);
      classes.push_back(cls);
    }
    hero = MakeHero("hero", 0);
  }
  // Releases cards, figure and piles before the hero, the hero before the character classes, and
  // the game before the achievement manager, so that users go before what they use.
  void TearDown() override {
    cards.clear();
    figure.Reset();
    piles.Reset();
    hero.Reset();
    classes.clear();
    characters.Reset();
    game.Reset();
    achiev.Reset();
    AchievementsFixture::TearDown();
  }

  // Makes a single-player hero at half health, 10 of 20 hit points, so it is neither dead nor
  // unhurt. The index cls must lie inside classes; it is not checked.
  StrongRef<DskCharacterInstanceSingle> MakeHero(const std::string& name, size_t cls) {
    StrongRef<DskCharacterInstanceSingle> made(new DskCharacterInstanceSingle(name));
    made->SetCharacterClass(classes[cls].Get());
    made->SetCharParam(CP_MAX_HP, 20);
    made->SetCharParam(CP_CURRENT_HP, 10);
    return made;
  }
  DskAchievementCollector* Collector() { return game->GetAchievements(); }
  // Takes a temporary event, which lives until ProcessEvent has returned. The result is the game's
  // own return value, where 1 means the event was not consumed.
  int Post(E::AchievementEvent&& event) { return game->ProcessEvent(&event); }
  // Achievement ids count from 1 and the entries from 0, so Level(11) reads entries[10]. An id of
  // 0 would run out of range.
  uint32_t Level(uint32_t id) const { return achiev->entries[id - 1].level; }
  uint32_t Progress(uint32_t id) const { return achiev->entries[id - 1].progress; }
  // The hero's battle figure and piles.
  void Figure() {
    // Links hero, piles and figure in both directions: the piles become a component of the hero,
    // the figure is initialised from the hero, and the piles then point to the figure. Events that
    // carry only the figure or only the piles can be traced back to the hero this way.
    piles = new DskCharacterDungeonComponent("piles");
    hero->InsertObject(piles.Get(), DskCharacterInstanceBase::COMPONENTS, 1);
    figure = new DskCharacterObj();
    figure->Init(hero.Get());
    figure->id = 7;
    piles->SetCharacterObj(figure.Get());
  }
  DskCardClass* CardClass(const std::string& name, uint8_t type, uint8_t rarity, int16_t cost) {
    // The fixture's list keeps the class alive, so the raw pointer returned stays valid until the
    // fixture is destroyed. The cost goes into slot 3 of the class values.
    StrongRef<DskCardClass> cls(new DskCardClass(name));
    cls->type = type;
    cls->rarity = rarity;
    cls->values[3] = cost;
    cardClasses.push_back(cls);
    return cls.Get();
  }
  DskCardInstance* Card(DskCardClass* cls) {
    StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
    // The id is one more than the number of cards made so far, so ids start at 1 and do not repeat
    // within a test.
    card->Init(cls, static_cast<uint16_t>(cards.size() + 1), true);
    cards.push_back(card);
    return card.Get();
  }

  StrongRef<OrvAchievManager> achiev;
  StrongRef<DuskvaneGame> game;
  StrongRef<DskCharacterManager> characters;
  std::vector<StrongRef<DskCharacterClass>> classes;
  std::vector<StrongRef<DskCardClass>> cardClasses;
  std::vector<StrongRef<DskCardInstance>> cards;
  StrongRef<DskCharacterInstanceSingle> hero;
  StrongRef<DskCharacterDungeonComponent> piles;
  StrongRef<DskCharacterObj> figure;
};

// One row per kind: what comes before, the event as its poster makes it, and what the collector did.
TEST_F(CollectorTest, EveryKindOfEventHasItsRule) {
  StrongRef<DskMonsterClass> antipope(new DskMonsterClass("antipope"));
  antipope->boss = true;
  StrongRef<DskInfluenceClass> screws(new DskInfluenceClass("screws"));
  StrongRef<CountedInfluence> screwInfluence(new CountedInfluence("screws"));
  screwInfluence->Init(screws.Get(), 7);
  screwInfluence->SetCounter(7);
  StrongRef<DskCharacterInstanceSingle> warrior = MakeHero("warrior", 1);
  // Both events are locals outside the table because the rows capture them by reference and post
  // them later. The played card's figure can be filled in only after Figure has made it.
  DskEventCardAdded added(nullptr, nullptr, PILE_HAND);
  DskEventCardPlayed played(nullptr, DskCardContext{});
  Figure();
  played.context.character = figure.Get();

  // before may be empty and prepares the state, post returns what the game answered, and effect
  // tells whether the collector did its part. An effect may post further events itself.
  struct Row {
    int32_t kind;
    std::function<void()> before;
    std::function<int()> post;
    std::function<bool()> effect;
  };
  // The rows run in this order on one collector and build on each other. The damage row, for
  // example, needs the battle and the turn opened above it, and the row for leaving the adventure
  // expects the upgrade count of the row before it to fall back to 0.
  const std::vector<Row> rows = {
      {E::KIND_ENTERED_LOBBY, nullptr, [&] { return Post(E::EnteredLobby(hero.Get())); },
       [&] { return Collector()->GetHero() == hero.Get(); }},
      {E::KIND_BATTLE_STARTED, nullptr, [&] { return Post(E::BattleStarted(hero.Get())); },
       [&] {
         return Collector()->IsInBattle() && Progress(11) == 1 && Level(11) == 1 &&
                game->GetDuskvaneData().achievements.classNames == std::vector<std::string>{"knight"};
       }},
      {E::KIND_TURN_STARTED, nullptr, [&] { return Post(E::TurnStarted(1)); },
       [&] { return Collector()->GetTurn() == 1; }},
      {E::KIND_PLAYER_TURN_STARTED, nullptr, [&] { return Post(E::PlayerTurnStarted()); },
       [&] { return Level(37) == 0; }},
      {E::KIND_MONSTER_DAMAGED, nullptr,
       [&] { return Post(E::MonsterDamaged(antipope.Get(), figure.Get(), 15, "contraption")); },
       [&] { return Collector()->GetTurnDamage() == 15 && Progress(7) == 15 && Level(56) == 1; }},
      {E::KIND_PLAYER_TURN_ENDED, nullptr, [&] { return Post(E::PlayerTurnEnded()); },
       [&] { return Level(38) == 1; }},
      {E::KIND_MONSTER_KILLED, nullptr,
       [&] { return Post(E::MonsterKilled(figure.Get(), antipope.Get(), "contraption")); },
       [&] {
         // The kill is counted under the class name of the monster, and the boss flag set on the
         // class marks the boss as killed.
         return Level(4) == 3 && Level(61) == 3 && Collector()->IsBossKilled() &&
                game->GetDuskvaneData().achievements.killCounts.at("antipope") == 1;
       }},
      {E::KIND_PLAYER_DAMAGED, nullptr, [&] { return Post(E::PlayerDamaged(nullptr, hero.Get(), 4)); },
       [&] { return Collector()->GetDamageTaken() == 4; }},
      {E::KIND_PLAYER_KILLED, nullptr, [&] { return Post(E::PlayerKilled(nullptr, warrior.Get(), true)); },
       [&] { return Level(39) == 3; }},
      {E::KIND_PLAYER_BLOCK_CHANGED, nullptr, [&] { return Post(E::PlayerBlockChanged(30)); },
       [&] { return Progress(8) == 30 && Level(8) == 1; }},
      {E::KIND_CARD_EVENT,
       [&] {
         // The five cards must lie in the hand before the post, because the event carries the
         // piles and not the cards in them.
         DskCardClass* wound = CardClass("wound", DskCardClass::TYPE_STATUS, 0, 3);
         for (int i = 0; i < 5; ++i) piles->AddCard(Card(wound), PILE_HAND, INSERT_BOTTOM, Vyr::SharedRandomEngine());
       },
       [&] { return Post(E::CardEvent(&added, piles.Get())); }, [&] { return Level(12) == 3 && Level(13) == 3; }},
      {E::KIND_SOMEONE_PLAYED_CARD, nullptr, [&] { return Post(E::SomeonePlayedCardEvent(&played, figure.Get())); },
       [&] {
         // A hero who played a card counts for nothing at the turn's end.
         Post(E::MonsterDamaged(antipope.Get(), figure.Get(), 20, "fist"));
         // Level 38 keeps the 1 it got from the earlier turn with 15 damage, although 20 more was
         // dealt. The same fist damage is why the row for the finished battle expects
         // contraptionOnly to be false.
         Post(E::PlayerTurnEnded());
         return Level(38) == 1;
       }},
      {E::KIND_PLAYER_DIED, nullptr, [&] { return Post(E::PlayerDied(hero.Get())); },
       [&] { return Collector()->HasDied(); }},
      {E::KIND_STAMINA_BURST, nullptr,
       [&] { return Post(E::StaminaBurst(hero.Get(), CardClass("rare", DskCardClass::TYPE_SKILL, 3, 1))); },
       [&] { return Level(27) == 3 && Collector()->GetStaminaBursts() == 1; }},
      {E::KIND_SINISTER_REVERENCE_LIMIT_REACHED, nullptr, [&] { return Post(E::SinisterReverenceLimitReached()); },
       [&] { return Collector()->IsLimitReached(); }},
      {E::KIND_STUNNED_AND_FROZEN, nullptr, [&] { return Post(E::StunnedAndFrozen()); },
       [&] { return Level(45) == 3; }},
      {E::KIND_INFLUENCE_PUSHED, nullptr,
       [&] { return Post(E::InfluencePushed(nullptr, screwInfluence.Get(), hero.Get())); },
       [&] { return Progress(57) == 7; }},
      {E::KIND_PLAYER_KILLED_BY_ROTTEN, nullptr, [&] { return Post(E::PlayerKilledByRotten(hero.Get(), nullptr)); },
       [&] { return Level(25) == 3; }},
      {E::KIND_BATTLE_FINISHED, nullptr, [&] { return Post(E::BattleFinished(0)); },
       [&] {
         // Won on turn 1 (the antipope fell, the limit was reached, the hero died), contraption only.
         return !Collector()->IsInBattle() && Level(6) == 3 && Level(42) == 0 && Level(18) == 0 &&
                hero->contraptionOnly == std::optional<bool>(false);
       }},
      {E::KIND_CHARACTER_PARAM_CHANGED, nullptr, [&] { return Post(E::CharacterParamChanged(hero.Get(), CP_MAX_HP, 50)); },
       [&] { return Level(40) == 3; }},
      {E::KIND_DECK_EVENT,
       [&] {
         // Thirty-five cards of one class go straight into the hero's deck, and the event then
         // only names the hero whose deck changed.
         DskCardClass* strike = CardClass("strike", DskCardClass::TYPE_ATTACK, 1, 1);
         for (int i = 0; i < 35; ++i) hero->InsertObject(Card(strike), DskCharacterInstanceBase::CARDS, 1);
       },
       [&] { return Post(E::DeckEvent(hero.Get())); }, [&] { return Level(46) == 3 && Level(15) == 3; }},
      {E::KIND_ENTERED_ADVENTURE, nullptr, [&] { return Post(E::EnteredAdventure()); },
       [&] { return Collector()->IsInAdventure(); }},
      {E::KIND_UPGRADED_CARD, nullptr,
       [&] {
         return Post(E::UpgradedCard(3, CardClass("gold", DskCardClass::TYPE_SKILL, 3, 1),
                                     CardClass("silver", DskCardClass::TYPE_SKILL, 2, 1)));
       },
       [&] { return Level(34) == 3 && Collector()->GetUpgradeCount() == 1; }},
      {E::KIND_LEFT_ADVENTURE, nullptr, [&] { return Post(E::LeftAdventure()); },
       [&] { return !Collector()->IsInAdventure() && Collector()->GetUpgradeCount() == 0; }},
      {E::KIND_LOST_GAMBLE, [&] { hero->SetCharParam(CP_GEMSTONES, 1); }, [&] { return Post(E::LostGamble()); },
       [&] {
         // The pending flag must be read first, because Update settles the gamble and clears it.
         // The hero held 1 gemstone when the event came and has 0 when Update looks.
         const bool pending = Collector()->IsGamblePending();
         hero->SetCharParam(CP_GEMSTONES, 0);
         Collector()->Update(0.0f);
         return pending && Level(49) == 3 && !Collector()->IsGamblePending();
       }},
      {E::KIND_RUN_COMPLETE, nullptr, [&] { return Post(E::RunComplete(30 * 60 + 59, 6, true)); },
       [&] { return Level(2) == 3 && Progress(1) == 1 && Progress(9) == 6 && Level(9) == 1 && Level(10) == 3; }},
  };
  // Marks which kinds the table covers, so a kind added below KIND_COUNT without a row fails in
  // the last loop.
  std::vector<bool> seen(E::KIND_COUNT, false);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    seen[static_cast<size_t>(row.kind)] = true;
    if (row.before) row.before();
    // Read after before and compared ahead of effect, since an effect may post events of its own
    // and would disturb the count.
    const uint32_t received = Collector()->GetReceived()[static_cast<size_t>(row.kind)];
    EXPECT_EQ(row.post(), 1) << "an achievement event is never consumed";
    EXPECT_EQ(Collector()->GetReceived()[static_cast<size_t>(row.kind)], received + 1);
    EXPECT_TRUE(row.effect());
  }
  for (int32_t kind = 0; kind < E::KIND_COUNT; ++kind) EXPECT_TRUE(seen[static_cast<size_t>(kind)]) << kind;
}

TEST_F(CollectorTest, RunTimesContraptionTurnsAndBossesFollowTheirThresholds) {
  // 30 minutes 59 seconds are 30 whole minutes; 61 minutes are too slow for any level.
  Post(E::EnteredLobby(hero.Get()));
  // 3660 seconds are 61 minutes and give nothing. The next run of 2730 seconds is cut to 45 whole
  // minutes and gives level 2.
  Post(E::RunComplete(61 * 60, 0, true));
  EXPECT_EQ(Level(2), 0u);
  Post(E::RunComplete(45 * 60 + 30, 0, true));
  EXPECT_EQ(Level(2), 2u);

  // Exactly 15 contraption damage in a turn gives level 1; the count restarts every turn.
  Figure();
  StrongRef<DskMonsterClass> rat(new DskMonsterClass("rat"));
  Post(E::BattleStarted(hero.Get()));
  Post(E::TurnStarted(1));
  Post(E::MonsterDamaged(rat.Get(), figure.Get(), 10, "contraption"));
  // The new turn drops the 10 damage of turn 1. Turn 2 then has 10, which is too little although
  // 20 was dealt in all, and the 5 that follow bring it to exactly 15.
  Post(E::TurnStarted(2));
  Post(E::MonsterDamaged(rat.Get(), figure.Get(), 10, "contraption"));
  EXPECT_EQ(Level(56), 0u);
  Post(E::MonsterDamaged(rat.Get(), figure.Get(), 5, "contraption"));
  EXPECT_EQ(Level(56), 1u);
  EXPECT_EQ(Collector()->GetContraptionDamage(), 15);

  // The antipope killed, the battle won without the sinister reverence limit.
  StrongRef<DskMonsterClass> antipope(new DskMonsterClass("antipope"));
  antipope->boss = true;
  Post(E::MonsterKilled(nullptr, antipope.Get(), "fist"));
  EXPECT_TRUE(Collector()->IsBossKilled());
  // An argument of 0 reports a win. Level 59 is reached although the kill was posted with "fist",
  // because damage events alone decide it, and those were 10, 10 and 5 from contraptions.
  Post(E::BattleFinished(0));
  EXPECT_EQ(Level(42), 3u);
  EXPECT_EQ(Level(59), 3u) << "all its damage came from contraptions";
}

// Two records are kept apart: one for the current battle, which starts anew with the next battle,
// and one for the run on the hero, which stays false once other damage was dealt.
TEST_F(CollectorTest, OtherDamageInOneBattleSpoilsTheRunButNotALaterBattle) {
  Figure();
  StrongRef<DskMonsterClass> rat(new DskMonsterClass("rat"));
  Post(E::BattleStarted(hero.Get()));
  Post(E::MonsterDamaged(rat.Get(), figure.Get(), 3, "contraption"));
  // A single hit from another source is enough, even though the battle began with contraption
  // damage.
  Post(E::MonsterDamaged(rat.Get(), figure.Get(), 3, "fist"));
  EXPECT_TRUE(log->Contains("DskAchievementCollector::OnMonsterDamaged -> 3 damage from non-contraption"));
  Post(E::BattleFinished(0));
  EXPECT_EQ(Level(59), 0u);
  EXPECT_EQ(hero->contraptionOnly, std::optional<bool>(false));

  Post(E::BattleStarted(hero.Get()));
  Post(E::MonsterDamaged(rat.Get(), figure.Get(), 3, "contraption"));
  Post(E::BattleFinished(0));
  EXPECT_EQ(Level(59), 3u) << "this battle saw contraption damage only";
  EXPECT_EQ(hero->contraptionOnly, std::optional<bool>(false)) << "the run's record stays spoiled";
  // The run is won, but the hero's record still says false from the first battle, so the second
  // battle's level 3 for 59 does not carry over to 60.
  Post(E::RunComplete(600, 0, true));
  EXPECT_EQ(Level(60), 0u);
}

// A co-op party in its battle: the local hero and two teammates, each with its battle values and its
// figure; which of them stood at the turn's start and at the battle's end decides 37, 41, 47 and 48.
class CoopPartyTest : public CollectorTest {
 protected:
  // Holds its own references, so a test can take the piles away from the hero and still look at
  // the member's figure and values.
  struct Member {
    StrongRef<DskCharacterInstanceBase> hero;
    StrongRef<DskCharacterDungeonComponent> piles;
    StrongRef<DskCharacterObj> figure;
  };
  // The party needs the character classes and the achievement entries, so the base SetUp comes
  // first.
  void SetUp() override {
    CollectorTest::SetUp();
    MakeParty();
  }
  // The party holds heroes that refer to the character classes, so it is released before the base
  // TearDown clears those.
  void TearDown() override {
    party.clear();
    local.Reset();
    CollectorTest::TearDown();
  }
  // A fresh party, every member standing with 12 hit points and its turn open.
  void MakeParty() {
    party.clear();
    local.Reset();
    // The cases of a test share one manager, so a level granted in one case would still show in
    // the next if it were not reset here.
    for (uint32_t id : {37u, 41u, 47u, 48u}) achiev->entries[id - 1].level = 0;
    local = new DskCharacterInstanceMultiLocal("local hero");
    local->SetCharacterClass(classes[0].Get());
    // The local hero is always party[0], followed by the first mate at 1 and the second mate at 2;
    // the case tables rely on these places.
    party.push_back(Join(local.Get()));
    for (const char* name : {"first mate", "second mate"}) {
      StrongRef<DskCharacterInstanceMultiRemote> mate(new DskCharacterInstanceMultiRemote(name));
      mate->SetCharacterClass(classes[1].Get());
      // The mates hang in the local hero's party group, so events need to name only the local hero
      // for the collector to find them.
      local->InsertObject(mate.Get(), DskCharacterInstanceBase::PARTY, 1);
      party.push_back(Join(mate.Get()));
    }
  }
  // Does for one member what Figure does for the single-player hero. The braces fill Member in the
  // order of its fields, so reordering the fields would break this line.
  static Member Join(DskCharacterInstanceBase* hero) {
    Member member{hero, new DskCharacterDungeonComponent("piles"), new DskCharacterObj()};
    hero->InsertObject(member.piles.Get(), DskCharacterInstanceBase::COMPONENTS, 1);
    member.figure->Init(hero);
    member.piles->SetCharacterObj(member.figure.Get());
    member.piles->hitPoints = 12;
    return member;
  }
  // Felled in the battle: its figure lies dead. The local hero of a won battle is lifted back to 1.
  static void Fell(Member& member, int16_t hitPoints = 0) {
    // The dead state is what marks a member as felled, not the hit points: a hero lifted back to 1
    // still counts as fallen.
    member.figure->state = DskCharacterObj::kStateDead;
    member.piles->hitPoints = hitPoints;
  }

  StrongRef<DskCharacterInstanceMultiLocal> local;
  std::vector<Member> party;
};

TEST_F(CoopPartyTest, ThreeMembersReadyAndNoDamageInTheTurnGrant37) {
  struct Case {
    const char* what;
    std::function<void()> before;  // before the player turn starts
    bool hit;                      // a player is hit before the next turn starts
    int32_t counted;
  };
  // The lambdas capture the fixture, not the members, so they act on the party that MakeParty has
  // just rebuilt for the case.
  const Case cases[] = {
      {"all ready, unhurt", nullptr, false, 3},
      {"all ready, one hit", nullptr, true, 3},
      {"a mate whose turn is over", [&] { party[2].piles->turnEnded = true; }, false, 2},
      {"a mate felled", [&] { Fell(party[1]); }, false, 2},
      {"a mate gone from the battle", [&] { party[2].hero->RemoveObject(party[2].piles.Get(),
                                                                        DskCharacterInstanceBase::COMPONENTS);
                                            party[2].figure.Reset(); }, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeParty();
    Post(E::BattleStarted(local.Get()));
    Post(E::TurnStarted(1));
    // Runs between the start of the turn and the start of the player turn, because the members are
    // counted when the player turn starts.
    if (c.before) c.before();
    Post(E::PlayerTurnStarted());
    EXPECT_EQ(Collector()->GetMembersCounted(), c.counted);
    if (c.hit) Post(E::PlayerDamaged(nullptr, local.Get(), 3));
    // The next turn's start closes the one before, and only then is 37 decided: three members
    // counted and no damage in between. With one mate felled the count is 2 and the level stays 0.
    Post(E::TurnStarted(2));
    EXPECT_EQ(Level(37), c.counted == 3 && !c.hit ? 3u : 0u);
  }
}

TEST_F(CoopPartyTest, WhoStandsAtTheBattlesEndGrants41_47And48) {
  struct Case {
    const char* what;
    bool heroFelled, mateFelled, won;
    bool grants41, grants47, grants48;
  };
  // 41 asks that all members stand, even in a lost battle. 47 asks for a win with the hero felled,
  // and 48 for a win with the hero standing, whatever happened to the mates.
  const Case cases[] = {
      {"all standing, won", false, false, true, true, false, true},
      {"the hero felled and carried", true, false, true, false, true, false},
      {"a mate felled", false, true, true, false, false, true},
      {"everyone felled but the hero, lost", false, true, false, false, false, false},
      {"all standing, lost", false, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeParty();
    Post(E::BattleStarted(local.Get()));
    Post(E::TurnStarted(1));
    Post(E::PlayerTurnStarted());
    // In a won battle the felled hero ends with 1 hit point, in a lost one with 0, while its
    // figure lies dead in both.
    if (c.heroFelled) Fell(party[0], c.won ? 1 : 0);
    if (c.mateFelled) Fell(party[1]);
    // The battle's end takes the local hero's battle values before it reports.
    local->RemoveObject(party[0].piles.Get(), DskCharacterInstanceBase::COMPONENTS);
    // The list must still hold three members, the hero included, although the hero's battle values
    // are already gone.
    const std::vector<DskAchievementCollector::PartyMember> members = Collector()->PartyMembers();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].hero, local.Get()) << "the hero first";
    EXPECT_EQ(members[0].endOfBattle, !c.heroFelled);
    Post(E::BattleFinished(c.won ? 0 : 1));
    EXPECT_EQ(Level(41), c.grants41 ? 3u : 0u);
    EXPECT_EQ(Level(47), c.grants47 ? 3u : 0u);
    EXPECT_EQ(Level(48), c.grants48 ? 3u : 0u);
  }
}

TEST_F(CollectorTest, ASinglePlayerHeroMakesNoParty) {
  // The hero has a figure and piles just like a party member, so the empty list below comes from
  // the kind of hero and not from missing battle data.
  Figure();
  Post(E::BattleStarted(hero.Get()));
  Post(E::TurnStarted(1));
  Post(E::PlayerTurnStarted());
  EXPECT_TRUE(Collector()->PartyMembers().empty());
  Post(E::BattleFinished(0));
  for (uint32_t id : {41u, 47u, 48u}) EXPECT_EQ(Level(id), 0u) << id;
}

TEST_F(CollectorTest, AnExcludedHeroGetsNothingAndALostRunOnlyCountsCompletedClasses) {
  // The second flag alone is enough to shut the hero out.
  hero->achievementExclusions = {false, true};
  Post(E::EnteredLobby(hero.Get()));
  Post(E::StunnedAndFrozen());
  Post(E::PlayerBlockChanged(60));
  Post(E::RunComplete(60, 5, true));
  for (uint32_t id = 1; id <= OrvAchievManager::kAchievementCount; ++id) {
    EXPECT_EQ(Level(id), 0u) << id;
    EXPECT_EQ(Progress(id), 0u) << id;
  }
  // Nothing was granted, so there is nothing to save either.
  EXPECT_FALSE(Collector()->IsChanged());

  // The hero is not announced again, so the collector must look at the flags as each event arrives
  // and not keep those it saw in the lobby.
  hero->achievementExclusions = {false, false};
  Post(E::RunComplete(60, 5, false));
  for (uint32_t id = 1; id <= OrvAchievManager::kAchievementCount; ++id)
    EXPECT_EQ(Level(id), id == 10 ? 3u : 0u) << id;
}

TEST_F(CollectorTest, ChangesAreSavedInTheNextFrameOutsideBattlesAndOncePerSecondInThem) {
  // Waits for the save thread, so the bytes are those of a finished save. The StrongRef holds its
  // own reference, and Release gives back the one that came with the loaded file. A file that does
  // not exist yet reads as empty.
  auto saved = [&]() -> std::vector<uint8_t> {
    manager->WaitForSaveThread();
    StrongRef<Vyr::VectorFile> file(manager->LoadProfileFile(OrvAchievManager::kFileName));
    if (file) file->Release();
    return file ? file->Bytes() : std::vector<uint8_t>{};
  };
  Post(E::EnteredLobby(hero.Get()));
  Post(E::StunnedAndFrozen());
  EXPECT_TRUE(Collector()->IsChanged());
  const std::vector<uint8_t> before = saved();
  // No time has passed, yet the change is saved, since outside a battle the one second wait does
  // not apply.
  Collector()->Update(0.0f);
  EXPECT_FALSE(Collector()->IsChanged());
  const std::vector<uint8_t> first = saved();
  EXPECT_NE(first, before);

  Post(E::BattleStarted(hero.Get()));
  Post(E::PlayerKilledByRotten(hero.Get(), nullptr));
  // Half a second after the last save the change is still held back. The second half brings the
  // sum to exactly 1.0, which is enough to save.
  Collector()->Update(0.5f);
  EXPECT_TRUE(Collector()->IsChanged()) << "in battle a change waits";
  EXPECT_EQ(saved(), first);
  Collector()->Update(0.5f);
  EXPECT_FALSE(Collector()->IsChanged()) << "a second after the last save";
  EXPECT_NE(saved(), first);
}

TEST_F(CollectorTest, KillCountsAndBattleClassesTravelInTheGlobalProgressFile) {
  StrongRef<DskMonsterClass> rat(new DskMonsterClass("rat"));
  StrongRef<DskMonsterClass> cook(new DskMonsterClass("cook"));
  cook->boss = true;
  StrongRef<DskCharacterInstanceSingle> tinkerer = MakeHero("tinkerer", 2);
  // The tinkerer starts first and the knight twice, so the list read back at the end shows that a
  // class is kept once and that the names do not follow the order of the battles.
  Post(E::BattleStarted(tinkerer.Get()));
  Post(E::BattleStarted(hero.Get()));
  Post(E::BattleStarted(hero.Get()));
  for (int i = 0; i < 3; ++i) Post(E::MonsterKilled(nullptr, rat.Get(), "fist"));
  Post(E::MonsterKilled(nullptr, cook.Get(), "fist"));
  EXPECT_EQ(Level(54), 3u);
  EXPECT_EQ(Progress(11), 2u) << "two classes started a battle";
  EXPECT_TRUE(game->IsPendingSave());
  // The first update after the changes clears the pending flag and starts the save. The file is
  // written on another thread, so the test has to wait before it reads.
  game->Update(0.0f);
  EXPECT_FALSE(game->IsPendingSave());
  manager->WaitForSaveThread();

  // Starts from fresh data, so the names and counts compared below can only come from the file and
  // not from the running game.
  DskDuskvaneData read;
  ASSERT_TRUE(DskLoaderSaver::LoadDuskvaneData(read));
  EXPECT_EQ(read.achievements.classNames, (std::vector<std::string>{"knight", "tinkerer"}));
  EXPECT_EQ(read.achievements.killCounts, (std::map<std::string, uint32_t>{{"cook", 1}, {"rat", 3}}));
}

}  // namespace
