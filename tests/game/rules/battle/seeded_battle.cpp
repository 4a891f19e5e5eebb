/*
 * Plays one random battle per seed and reports the first thing that goes wrong in it. MakeSetup
 * draws the set-up with a generator of its own, while PlaySeededBattle seeds the shared generator
 * before it builds the hero and the battle. The checks run inside the battle's afterFrame hook,
 * which writes outcome.problem; the stop condition of RunUntil reads the same string, so a broken
 * invariant ends the run. The log is searched last, and only for a battle that reached its end
 * state.
 */
#include "tests/game/rules/battle/seeded_battle.h"

#include <set>
#include <sstream>

#include "engine/storage/random_engine.h"
#include "game/rules/battle/appear_battle_state_base.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/appear_battle_state_single.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/monsters/monster_obj.h"

namespace SampleBattle {

namespace {

// Two separate limits: the hook compares the round after a frame, while the frame limit also stops
// a battle whose rounds no longer advance.
constexpr int32_t kMaxRounds = 150;
constexpr int32_t kMaxFrames = 60000;
constexpr int16_t kMaxMana = 999;

// Error lines the battle writes for what a battle may come to: a summon on a board with no room left;
// a won last floor ends the run, whose score uploads find no platform in the sample battle.
constexpr const char* kExpectedErrors[] = {"DskMonsterSummon -> Cannot find position for monster number: ",
                                           "\" could not be found or created ("};

// A substring is enough, because the written line goes on with values that differ from battle to
// battle, such as the monster's number.
bool IsExpectedError(const std::string& line) {
  for (const char* expected : kExpectedErrors)
    if (line.find(expected) != std::string::npos) return true;
  return false;
}

// The first broken invariant of the heroes' battle values and piles, or empty.
std::string CheckHeroes(Battle& battle) {
  std::vector<Vyr::Object*> heroes;
  battle.Controller()->GetCharacters(heroes);
  // One set for all heroes, so a card shared by two heroes is found as well as a card in two piles
  // of one hero.
  std::set<DskCardInstance*> seen;
  for (Vyr::Object* object : heroes) {
    auto* hero = Vyr::Cast<DskCharacterInstanceBase>(object);
    DskCharacterDungeonComponent* piles = hero ? hero->GetDungeonComponent() : nullptr;
    // Objects that are not characters, and characters without piles, have nothing to check here.
    if (!piles) continue;
    std::ostringstream what;
    what << hero->GetName() << ": ";
    // Both ends are allowed: a hero at 0 hit points is in range, and so is one at exactly the
    // maximum.
    if (piles->hitPoints < 0 || piles->hitPoints > piles->maxHitPoints)
      return what.str() + "HP " + std::to_string(piles->hitPoints) + " of " + std::to_string(piles->maxHitPoints);
    if (piles->block < 0 || piles->block > piles->maxBlock) return what.str() + "block " + std::to_string(piles->block);
    if (piles->mana < 0 || piles->mana > kMaxMana) return what.str() + "mana " + std::to_string(piles->mana);
    if (piles->PileSize(PILE_HAND) > DskCharacterDungeonComponent::kMaxHandSize)
      return what.str() + std::to_string(piles->PileSize(PILE_HAND)) + " cards in hand";
    for (uint8_t pile = 0; pile < DskCharacterDungeonComponent::kPileCount; ++pile)
      for (DskCardInstance* card : piles->Pile(pile))
        if (!seen.insert(card).second) return what.str() + "card " + card->GetName() + " in two piles";
  }
  // Monsters are held to less than heroes: hit points have only an upper bound here and block only
  // a lower one.
  for (DskMonsterObj* monster : battle.LivingMonsters())
    if (monster->hitPoints > monster->maxHitPoints || monster->block < 0)
      return "monster " + std::to_string(monster->id) + ": HP " + std::to_string(monster->hitPoints) + " of " +
             std::to_string(monster->maxHitPoints) + ", block " + std::to_string(monster->block);
  return {};
}

}  // namespace

BattleSetup MakeSetup(uint32_t seed) {
  // A local generator keeps the set-up independent of what the shared one has already drawn. The
  // order of the draws below is part of what a seed means: a draw added or moved changes
  // everything drawn after it.
  Vyr::RandomEngine random(seed);
  BattleSetup setup;
  // UniformBelow gives 0 to 11 here, so the floor is 1 to 12.
  setup.floor = 1 + int32_t(Vyr::UniformBelow(random, 12));
  setup.companion = Vyr::UniformBelow(random, 2) == 0;
  std::vector<std::string> cards;
  for (DskCardGroup* group : DskCardManager::Instance()->Groups().Members())
    for (DskCardClass* card : group->Cards().Members()) cards.push_back(card->GetName());
  // Zero to four cards, drawn with repetition, so the same card can be added twice. The picks
  // index the loaded names, so the content has to be loaded first.
  for (uint32_t n = Vyr::UniformBelow(random, 5); n > 0; --n)
    setup.extraCards.push_back(cards[Vyr::UniformBelow(random, uint32_t(cards.size()))]);
  // The influences that can start on a hero: not the monsters' and bosses' own, not a bomb (a card
  // plants it), not the hidden helpers of other influences.
  std::vector<std::string> influences;
  // An influence without any tag is left out as well.
  for (DskInfluenceClass* cls : DskInfluenceManager::Instance()->Influences().Members())
    if (!cls->GetTags().empty() && !cls->HasTag("boss") && !cls->HasTag("bomb") && !cls->HasTag("hidden"))
      influences.push_back(cls->GetName());
  // Zero to three influences, each with a counter of 1 to 3; a name can come up more than once.
  for (uint32_t n = Vyr::UniformBelow(random, 4); n > 0; --n)
    setup.influences.emplace_back(influences[Vyr::UniformBelow(random, uint32_t(influences.size()))],
                                  1 + int32_t(Vyr::UniformBelow(random, 3)));
  return setup;
}

// Gives one line for a failure message, such as "floor 3, companion, cards: A B, influences: Cx2";
// with nothing drawn the two headings stay, each with an empty list.
std::string Describe(const BattleSetup& setup) {
  std::ostringstream text;
  text << "floor " << setup.floor << (setup.companion ? ", companion" : "") << ", cards:";
  for (const std::string& card : setup.extraCards) text << " " << card;
  text << ", influences:";
  for (const auto& [name, counter] : setup.influences) text << " " << name << "x" << counter;
  return text.str();
}

Outcome PlaySeededBattle(uint32_t seed, const BattleSetup& setup) {
  Outcome outcome;
  // Every battle starts from the same progress of the player (what an earlier one unlocked changes the
  // cards offered), and the hero's run and its companion draw from the shared generator too.
  DuskvaneGame::Instance()->GetDuskvaneData().Reset();
  Vyr::SharedRandomEngine().seed(seed);
  auto hero = SampleBattle::MakeHero(setup.floor);
  if (setup.companion) SampleBattle::AddCompanion(hero.Get());
  for (const std::string& card : setup.extraCards) SampleBattle::AddDeckCard(hero.Get(), card);
  Battle battle(hero.Get(), seed);
  bool given = false;
  battle.afterFrame = [&] {
    // Keeps the first problem: later frames must not overwrite it with a consequence.
    if (!outcome.problem.empty()) return;
    // The influences wait for the battle's appear state. The flag is needed because that state can
    // last several frames, and each would add them again.
    if (!given && Vyr::Cast<DskAppearBattleStateSingle>(battle.Controller()->GetState())) {
      given = true;
      DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
      for (const auto& [name, counter] : setup.influences)
        DskInfluenceSupport::AddInfluence(name, piles ? piles->GetCharacterObj() : nullptr, DskCardContext(), counter);
    }
    // Also runs in the frame that has just added the influences, so their immediate effect is
    // checked too.
    outcome.problem = CheckHeroes(battle);
    // Round 150 still passes; round 151 is the first to be reported.
    if (outcome.problem.empty() && int32_t(battle.Controller()->GetRound()) > kMaxRounds)
      outcome.problem = "no end after " + std::to_string(kMaxRounds) + " rounds";
  };
  battle.RunUntil(Player::Random, [&] { return !outcome.problem.empty(); }, kMaxFrames);
  // Taken before the early returns, so a failed battle still hands its rounds, frames and log to
  // the caller.
  outcome.result = battle.Summary();
  if (!outcome.problem.empty()) return outcome;
  // No invariant broke, yet the battle stopped in another state, as when the frames ran out.
  if (outcome.result.endState != "DskEndBattleState") {
    outcome.problem = "no end after " + std::to_string(outcome.result.frames) + " frames";
    return outcome;
  }
  std::vector<std::string> lines = outcome.result.log;
  // The worker lines follow the battle's own, so an error in the battle's log is reported ahead of
  // one from a worker, whichever was written first.
  lines.insert(lines.end(), outcome.result.workerLog.begin(), outcome.result.workerLog.end());
  for (const std::string& line : lines)
    if (line.rfind(" E. ", 0) == 0 && !IsExpectedError(line)) {
      // The rfind from position 0 is a prefix test. Cutting three characters keeps the space after
      // the mark: " E. lost" becomes "logged an error: lost".
      outcome.problem = "logged an error:" + line.substr(3);
      break;
    }
  return outcome;
}

}  // namespace SampleBattle
