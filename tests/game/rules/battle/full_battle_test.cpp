// A seeded single-player battle of the sample hero on floor 1, from the battle start to its end,
// through the real states: a player who plays every card the battle lets it play wins, one who only
// ends turns loses, every state follows one the battle may leave for it, and the same seed gives the
// same battle and the same log.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover_walk.h"
#include "engine/render/texture_manager.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/transition_round_battle_state.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace {

constexpr int32_t kMaxFrames = 40000;
constexpr uint32_t kSeed = 20261215;

class FullBattleTest : public SampleBattle::SampleBattleTest {
 protected:
  SampleBattle::Result Play(SampleBattle::Player player, uint32_t seed = kSeed) {
    auto hero = SampleBattle::MakeHero(1);
    SampleBattle::Battle battle(hero.Get(), seed);
    return battle.Run(player, kMaxFrames);
  }

  bool Logged(const SampleBattle::Result& result, const std::string& prefix) {
    return std::any_of(result.runLog.begin(), result.runLog.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  }
};

// The states a single-player battle may enter after each: the start, the appearance, the battle-start
// states of the artifacts and the torments, then rounds of monster prepare, player prepare, influence phase 0, the
// heroes' turn, phase 1, the monsters' turn and phase 2, each round joined by a transition, until a
// transition ends the battle.
const std::map<std::string, std::set<std::string>>& Successors() {
  static const std::map<std::string, std::set<std::string>> next = {
      {"nullptr", {"DskInitializeBattleStateSingle"}},
      {"DskInitializeBattleStateSingle", {"DskAppearBattleStateSingle"}},
      {"DskAppearBattleStateSingle", {"DskArtifactConvertBattleStateSingle"}},
      {"DskArtifactConvertBattleStateSingle", {"DskTormentInfluencesBattleState"}},
      {"DskTormentInfluencesBattleState", {"DskTransitionRoundBattleState"}},
      {"DskTransitionRoundBattleState",
       {"DskMonsterPrepareBattleStateSingle", "DskMonsterTurnBattleStateSingle", "DskEndBattleState"}},
      {"DskMonsterPrepareBattleStateSingle", {"DskPlayerPrepareBattleState", "DskTransitionRoundBattleState"}},
      {"DskPlayerPrepareBattleState", {"DskInfluenceBattleStateSingle"}},
      {"DskInfluenceBattleStateSingle",
       {"DskPlayerTurnBattleStateSingle", "DskTransitionRoundBattleState"}},
      {"DskPlayerTurnBattleStateSingle", {"DskInfluenceBattleStateSingle", "DskTransitionRoundBattleState"}},
      {"DskMonsterTurnBattleStateSingle", {"DskInfluenceBattleStateSingle", "DskTransitionRoundBattleState"}},
  };
  return next;
}

// Every state entered after one that may lead to it, from the start to the end state.
void ExpectLegalStates(const SampleBattle::Result& result) {
  ASSERT_FALSE(result.states.empty());
  EXPECT_EQ(result.states.front(), "DskInitializeBattleStateSingle");
  EXPECT_EQ(result.states.back(), "DskEndBattleState");
  std::string previous = "nullptr";
  for (const std::string& state : result.states) {
    const auto allowed = Successors().find(previous);
    ASSERT_NE(allowed, Successors().end()) << previous << " is left for " << state;
    EXPECT_TRUE(allowed->second.count(state)) << previous << " -> " << state;
    previous = state;
  }
  for (const char* state : {"DskMonsterPrepareBattleStateSingle", "DskPlayerPrepareBattleState",
                            "DskPlayerTurnBattleStateSingle", "DskMonsterTurnBattleStateSingle"})
    EXPECT_NE(std::find(result.states.begin(), result.states.end(), state), result.states.end()) << state;
}

TEST_F(FullBattleTest, APlayerWhoPlaysEveryCardWinsAndTheRunGoesOn) {
  const SampleBattle::Result won = Play(SampleBattle::Player::PlayEveryCard);
  ASSERT_EQ(won.endState, "DskEndBattleState") << "after " << won.frames << " frames";
  EXPECT_EQ(won.endKind, END_VICTORY);
  EXPECT_GT(won.heroHP, 0);
  EXPECT_TRUE(Logged(won, "SCORE (BattleWon, 20)"));
  EXPECT_FALSE(Logged(won, "RUN_CLOSE"));
  ExpectLegalStates(won);
}

TEST_F(FullBattleTest, APlayerWhoOnlyEndsTurnsLosesAndTheRunCloses) {
  const SampleBattle::Result lost = Play(SampleBattle::Player::EndEveryTurn);
  ASSERT_EQ(lost.endState, "DskEndBattleState") << "after " << lost.frames << " frames";
  EXPECT_EQ(lost.endKind, END_DEFEAT);
  EXPECT_LE(lost.heroHP, 0);
  EXPECT_GT(lost.rounds, 1u);
  EXPECT_TRUE(Logged(lost, "RUN_CLOSE"));
  EXPECT_FALSE(Logged(lost, "SCORE (BattleWon"));
  ExpectLegalStates(lost);
}

TEST_F(FullBattleTest, TheSameSeedGivesTheSameBattleAndTheSameLog) {
  // The first battle also loads the tileset, which stays loaded for the battles after it.
  Play(SampleBattle::Player::EndEveryTurn);
  for (SampleBattle::Player player : {SampleBattle::Player::PlayEveryCard, SampleBattle::Player::EndEveryTurn}) {
    SCOPED_TRACE(player == SampleBattle::Player::PlayEveryCard ? "winning" : "losing");
    const SampleBattle::Result first = Play(player);
    const SampleBattle::Result second = Play(player);
    EXPECT_EQ(first.endKind, second.endKind);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.rounds, second.rounds);
    EXPECT_EQ(first.heroHP, second.heroHP);
    EXPECT_EQ(first.runLog, second.runLog);
    EXPECT_EQ(first.states, second.states);
    EXPECT_EQ(SampleBattle::FirstDifference(first.log, second.log), "");
  }
}

// The textures of the hero's and the monsters' figures stay decoded once the battle that read them is gone: the next
// battle's figures draw with the same textures.
TEST_F(FullBattleTest, TheFiguresTexturesStayDecodedForTheNextBattle) {
  auto play = [](std::set<Vyr::Texture*>& textures) {
    auto hero = SampleBattle::MakeHero(1);
    SampleBattle::Battle battle(hero.Get(), kSeed);
    auto collect = [&textures](EmwVisualBaseObj* figure) {
      if (Vyr::HierHierarchyInstance* instance = figure->GetInstance())
        if (Vyr::Texture* texture = instance->GetHierarchy()->GetTexture()) textures.insert(texture);
    };
    battle.afterFrame = [&] {
      if (DskDungeon* arena = battle.Arena()) {
        for (DskCharacterObj* figure : arena->GetCharacters()) collect(figure);
        for (DskMonsterObj* monster : battle.LivingMonsters()) collect(monster);
      }
    };
    return battle.Run(SampleBattle::Player::PlayEveryCard, kMaxFrames).endKind;
  };
  std::set<Vyr::Texture*> first, second;
  ASSERT_EQ(play(first), END_VICTORY);
  ASSERT_FALSE(first.empty());
  for (Vyr::Texture* texture : first)
    EXPECT_EQ(Vyr::TextureManager::Get()->FindObject(texture->GetName().c_str()), texture)
        << texture->GetName() << " was let go with the battle";
  ASSERT_EQ(play(second), END_VICTORY);
  EXPECT_EQ(second, first);
}

}  // namespace

namespace {

// The movers of a figure's animation hierarchy, first to last.
std::vector<Vyr::HierMover*> MoversOf(DskMultiplayerObj* figure) {
  std::vector<Vyr::HierMover*> movers;
  if (Vyr::HierHierarchyInstance* instance = figure ? figure->GetInstance() : nullptr)
    for (Vyr::HierMover* mover = instance->GetFirstMover(); mover; mover = mover->GetNext()) movers.push_back(mover);
  return movers;
}

// Every figure of the arena's two maps.
std::vector<DskMultiplayerObj*> FiguresOf(DskDungeon* arena) {
  std::vector<DskMultiplayerObj*> figures;
  for (const auto* map : {&arena->CharacterMap(), &arena->MonsterMap()})
    for (const auto& [id, ref] : *map)
      if (auto* figure = ref.GetAs<DskMultiplayerObj>()) figures.push_back(figure);
  return figures;
}

}  // namespace

// The battle's end (StopAllActions) gives every mover of the figures 0.2 s to fade out,
// so a hero walking as the last monster falls, and monsters still bobbing as the heroes lose, come to
// rest: at 0.1 s the movers still fade, by 0.25 s none is left.
TEST_F(FullBattleTest, FiguresMovingAsTheBattleEndsComeToRestAfterTheFade) {
  for (SampleBattle::Player player : {SampleBattle::Player::PlayEveryCard, SampleBattle::Player::EndEveryTurn}) {
    const bool winning = player == SampleBattle::Player::PlayEveryCard;
    SCOPED_TRACE(winning ? "won" : "lost");
    auto hero = SampleBattle::MakeHero(1);
    SampleBattle::Battle battle(hero.Get(), kSeed);
    DskCharacterObj* figure = nullptr;
    Vyr::StrongRef<Vyr::HierMover> walk, monsterWalk;
    Vyr::WeakRef walker;
    // From their first frame on the board until the end the hero and a monster walk: the end finds
    // them moving.
    battle.afterFrame = [&] {
      if (battle.Controller()->IsFinished()) return;
      DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
      if (!walk && (figure = piles ? piles->GetCharacterObj() : nullptr) && figure->GetInstance()) {
        walk = new Vyr::HierMoverWalk();
        figure->GetInstance()->InsertMover(walk.Get());
      }
      const std::vector<DskMonsterObj*> living = battle.LivingMonsters();
      if (!monsterWalk && !living.empty() && living.back()->GetInstance()) {
        monsterWalk = new Vyr::HierMoverWalk();
        living.back()->GetInstance()->InsertMover(monsterWalk.Get());
        walker = living.back();
      }
    };
    ASSERT_TRUE(battle.RunUntil(player, [&] { return battle.Controller()->IsFinished(); }, kMaxFrames));
    battle.afterFrame = nullptr;
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(walk);
    DskDungeon* arena = battle.Arena();
    ASSERT_NE(arena, nullptr);
    const std::vector<DskMultiplayerObj*> figures = FiguresOf(arena);
    size_t moving = 0;
    for (DskMultiplayerObj* one : figures)
      for (Vyr::HierMover* mover : MoversOf(one)) {
        ++moving;
        EXPECT_TRUE(mover->IsBeingKilled()) << mover->GetClass()->GetName() << " of figure " << one->id;
        EXPECT_FLOAT_EQ(mover->GetKillSpeed(), 1.0f / DskDungeon::kStopMoverFade);
      }
    const std::vector<Vyr::HierMover*> heroMovers = MoversOf(figure);
    EXPECT_NE(std::find(heroMovers.begin(), heroMovers.end(), walk.Get()), heroMovers.end())
        << "the walk fades: it is not cut";
    ASSERT_TRUE(monsterWalk);
    if (!winning) {
      ASSERT_TRUE(walker.IsAlive()) << "the monsters outlive a lost battle";
      const std::vector<Vyr::HierMover*> its = MoversOf(walker.GetAs<DskMonsterObj>());
      EXPECT_NE(std::find(its.begin(), its.end(), monsterWalk.Get()), its.end());
      EXPECT_GT(moving, heroMovers.size()) << "the monster was moving too";
    }
    // Stepping the battle on: half-way through the fade the walk still shows, after it nothing moves.
    battle.Frame(0.05f);
    battle.Frame(0.05f);
    EXPECT_GT(walk->weight, 0.0f);
    EXPECT_LT(walk->weight, 1.0f);
    if (!winning) { EXPECT_GT(monsterWalk->weight, 0.0f); }
    for (int i = 0; i < 3; ++i) battle.Frame(0.05f);
    EXPECT_TRUE(walk->dead);
    if (!winning) { EXPECT_TRUE(monsterWalk->dead); }
    for (DskMultiplayerObj* one : FiguresOf(arena))
      EXPECT_TRUE(MoversOf(one).empty()) << "figure " << one->id << " still moves";
  }
}

// The monster class handed to DskMonsterObj::CreateOn initialises the new
// figure after its id is set; an id in use gives the monster there as it is.
TEST_F(FullBattleTest, TheMonsterClassHandedToCreateOnInitialisesTheMonster) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(battle.RunUntil(SampleBattle::Player::Idle, [&] { return battle.IsHeroTurn(); }, kMaxFrames));
  DskDungeon* arena = battle.Arena();
  ASSERT_NE(arena, nullptr);
  const std::vector<DskMonsterObj*> living = battle.LivingMonsters();
  ASSERT_FALSE(living.empty());
  DskMonsterClass* cls = living.front()->GetMonsterClass();
  ASSERT_NE(cls, nullptr);

  const uint32_t id = arena->GetNextMonsterId();
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, cls, 0);
  ASSERT_TRUE(monster);
  EXPECT_EQ(monster->id, id);
  EXPECT_EQ(arena->GetNextMonsterId(), id + 1);
  EXPECT_EQ(arena->GetObjectById(id), monster.Get());
  EXPECT_EQ(monster->GetMonsterClass(), cls);
  EXPECT_EQ(monster->createdOnServer, arena->IsServer());
  EXPECT_EQ(monster->maxHitPoints, cls->maxHp);
  EXPECT_GE(monster->hitPoints, cls->startingHp.x);
  EXPECT_LE(monster->hitPoints, cls->startingHp.y);
  EXPECT_FLOAT_EQ(monster->radius, cls->monsterRadius);
  EXPECT_FLOAT_EQ(monster->barHeight, -cls->barOffset);
  // The figure's own generator starts from the id: C + 128 x (Max HP + 8 x id).
  Vyr::RandomEngine expected(static_cast<uint32_t>(cls->GetTotalSequenceCounters()) +
                             128u * (static_cast<uint32_t>(cls->maxHp) + 8u * id));
  Vyr::RandomEngine copy = monster->random;
  EXPECT_EQ(copy.Next(), expected.Next());

  // The same id again: the monster there, not initialised again.
  monster->hitPoints = 1;
  Vyr::StrongRef<DskMonsterObj> again = DskMonsterObj::CreateOn(*arena, cls, id);
  EXPECT_EQ(again.Get(), monster.Get());
  EXPECT_EQ(again->hitPoints, 1);

  // No class: a bare figure, for the caller to initialise.
  Vyr::StrongRef<DskMonsterObj> bare = DskMonsterObj::CreateOn(*arena, nullptr, DskDungeon::kUnlistedMonsterId);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->GetMonsterClass(), nullptr);
  EXPECT_EQ(arena->GetObjectById(DskDungeon::kUnlistedMonsterId), nullptr);
  arena->RemoveObject(monster.Get());
}
