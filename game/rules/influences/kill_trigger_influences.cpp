#include "game/rules/influences/kill_trigger_influences.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kAddTags = "Add card: tags";
constexpr const char* kAddCount = "Add card: count";
constexpr const char* kAddByCounter = "Add card: multiply by counter";
constexpr const char* kTakeTags = "Take card: tags";
constexpr const char* kTakeCount = "Take card: count";
constexpr const char* kTakeByCounter = "Take card: multiply by counter";
constexpr const char* kOncePerTurn = "Once per turn";
constexpr const char* kCardTag = "Card tag";
constexpr const char* kSelfKillOnly = "Block on self kill only";
constexpr const char* kSelfOnly = "Block self only";
constexpr const char* kKillThreshold = "Monster killed threshold";
constexpr const char* kNonSummonedOnly = "Non-summoned only";
constexpr const char* kHealMultiplier = "Heal multiplier";

// The killer when it is the hero figure of that id.
DskCharacterObj* HeroWithId(EmwDungObj* killer, uint32_t id) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  return hero && hero->id == id ? hero : nullptr;
}

bool MonstersRemain(DskDungeon* arena) { return arena && arena->CountLivingMonsters() > 0; }

// The cards of the draw pile, then of the discard pile, whose class carries one of the tags.
std::vector<DskCardInstance*> TaggedCards(DskCharacterDungeonComponent* piles, const std::vector<std::string>& tags) {
  std::vector<DskCardInstance*> found;
  for (uint8_t pile : {uint8_t(PILE_DRAW), uint8_t(PILE_DISCARD)})
    for (DskCardInstance* card : piles->Pile(pile)) {
      DskCardClass* cls = card ? card->GetCardClass() : nullptr;
      if (cls && std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return cls->HasTag(tag.c_str()); }))
        found.push_back(card);
    }
  return found;
}

// One of the cards, chosen with the shared engine, into the hand (the discard pile when it is full).
void TakeOneIntoHand(DskCharacterDungeonComponent* piles, const std::vector<DskCardInstance*>& cards) {
  DskCardInstance* chosen = cards[Vyr::SharedRandomEngine().Next() % cards.size()];
  const uint8_t pile = piles->PileSize(PILE_HAND) >= DskCharacterDungeonComponent::kMaxHandSize ? PILE_DISCARD : PILE_HAND;
  piles->MoveCardFromAnyPile(chosen, pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
}

int64_t Times(int32_t count, bool byCounter, int32_t counter) {
  return byCounter ? int64_t(count) * counter : int64_t(count);
}
}  // namespace

VYR_CLASS(DskOnMonsterKillInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskDemonicRevengeInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskThriftnessInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskBlockOnKillInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskOnMonsterKillCountAfterBattleInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence,
          IOnVictoryInfluence)
VYR_CLASS(DskHealForKillCountAfterBattleInfluence, DskOnMonsterKillCountAfterBattleInfluence)

// ---- on monster kill ----

bool DskOnMonsterKillInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskOnMonsterKillInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) firedThisTurn_ = false;
}

void DskOnMonsterKillInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kAddTags));
  DeclareParam(influenceClass, new ParamObjectInt(kAddCount));
  DeclareParam(influenceClass, new ParamObjectBool(kAddByCounter));
  DeclareParam(influenceClass, new ParamObjectString(kTakeTags));
  DeclareParam(influenceClass, new ParamObjectInt(kTakeCount));
  DeclareParam(influenceClass, new ParamObjectBool(kTakeByCounter));
  DeclareParam(influenceClass, new ParamObjectBool(kOncePerTurn));
}

void DskOnMonsterKillInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  if (GetParamBool(kOncePerTurn, false) && firedThisTurn_) return;
  if (HeroWithId(hero, GetLinkedCharacterId())) SetActive(true);
}

void DskOnMonsterKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                                DskCardContextCache*) {
  if (GetParamBool(kOncePerTurn, false) && firedThisTurn_) return;
  DskCharacterObj* hero = HeroWithId(killer, GetLinkedCharacterId());
  if (!hero || !MonstersRemain(arena)) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  firedThisTurn_ = true;
  NotifyUsed();
  TriggerOwnerEffects(arena);
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!hero->authoritative || !piles) return;

  const std::vector<std::string> takeTags = Vyr::SplitWords(GetParamString(kTakeTags, ""), ",");
  const int64_t takes = Times(GetParamInt(kTakeCount, 1), GetParamBool(kTakeByCounter, false), GetCounter());
  for (int64_t i = 0; i < takes; ++i) {
    const std::vector<DskCardInstance*> found = TaggedCards(piles, takeTags);
    if (found.empty()) break;
    TakeOneIntoHand(piles, found);
  }

  const int64_t adds = Times(GetParamInt(kAddCount, 1), GetParamBool(kAddByCounter, false), GetCounter());
  if (adds <= 0) return;
  std::vector<Vyr::StrongRef<DskCardInstance>> choices;
  DskInfluenceSupport::GetCardChoices(hero, choices, "", GetParamString(kAddTags, ""), 0, false);
  if (choices.empty()) return;
  for (int64_t i = 0; i < adds; ++i)
    DskInfluenceSupport::AddCardToHand(hero, PILE_HAND, choices[Vyr::SharedRandomEngine().Next() % choices.size()].Get());
}

// ---- demonic revenge ----

void DskDemonicRevengeInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  if (hero && hero->authoritative) SetActive(true);
}

void DskDemonicRevengeInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                                 DskCardContextCache*) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  if (!hero || !hero->authoritative || !MonstersRemain(arena)) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles) return;
  for (int32_t i = 0, runs = CounterRuns(); i < runs; ++i) {
    const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
    if (hand.empty()) break;
    piles->MoveCardFromAnyPile(hand[Vyr::SharedRandomEngine().Next() % hand.size()], PILE_DISCARD, INSERT_BOTTOM,
                               Vyr::SharedRandomEngine());
  }
}

// ---- thriftness ----

void DskThriftnessInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskThriftnessInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskThriftnessInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) usesThisTurn_ = 0;
}

void DskThriftnessInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardTag));
}

void DskThriftnessInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  SetActive(HeroWithId(hero, GetLinkedCharacterId()) && usesThisTurn_ < GetCounter());
}

void DskThriftnessInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                             DskCardContextCache*) {
  DskCharacterObj* hero = HeroWithId(killer, GetLinkedCharacterId());
  if (!hero || usesThisTurn_ >= GetCounter()) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  TriggerOwnerEffects(arena);
  if (!Fetch(hero)) return;
  NotifyUsed();
  ++usesThisTurn_;
}

bool DskThriftnessInfluence::Fetch(DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!hero->authoritative || !piles) return false;
  const std::string tag = GetParamString(kCardTag, "");
  if (tag.empty()) return Vyr::Fail("ThriftnessInfluence -> card tag is not specified");
  const std::vector<DskCardInstance*> found = TaggedCards(piles, {tag});
  if (found.empty()) {
    Vyr::Log(Vyr::LOG_INFO, "ThriftinessInfluence -> no available cards with tag '%s'", tag.c_str());
    return false;
  }
  TakeOneIntoHand(piles, found);
  return true;
}

// ---- block on kill ----

bool DskBlockOnKillInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskBlockOnKillInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kSelfKillOnly));
  DeclareParam(influenceClass, new ParamObjectBool(kSelfOnly));
}

bool DskBlockOnKillInfluence::Counts(EmwDungObj* killer) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  return hero && (!GetParamBool(kSelfKillOnly, true) || hero->id == GetLinkedCharacterId());
}

void DskBlockOnKillInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  if (Counts(hero)) SetActive(true);
}

void DskBlockOnKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                              DskCardContextCache*) {
  if (!Counts(killer)) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  auto* hero = static_cast<DskCharacterObj*>(Vyr::Cast<DskCharacterObj>(killer));
  if (GetParamBool(kSelfOnly, true)) {
    if (hero->authoritative) QueueBlock(hero, GetCounter(), true);
    return;
  }
  if (arena)
    for (DskCharacterObj* each : arena->GetCharacters())
      if (each->authoritative) QueueBlock(each, GetCounter(), true);
}

// ---- kills counted for after the battle ----

void DskOnMonsterKillCountAfterBattleInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskOnMonsterKillCountAfterBattleInfluence::Counts(EmwDungObj* killer, DskMonsterObj* monster) {
  DskCharacterObj* hero = HeroWithId(killer, GetLinkedCharacterId());
  return hero && hero->authoritative && !(NonSummonedOnly() && monster && monster->IsSummoned());
}

void DskOnMonsterKillCountAfterBattleInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster,
                                                                   DskCardContext) {
  if (Counts(hero, monster)) SetActive(true);
}

void DskOnMonsterKillCountAfterBattleInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster,
                                                                EmwDungObj* killer, DskCardContextCache*) {
  if (!Counts(killer, monster)) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (GetCounter() < INT32_MAX) SetCounter(GetCounter() + 1);
}

void DskOnMonsterKillCountAfterBattleInfluence::OnVictory(DskDungeon* arena) {
  const int32_t perStep = KillsPerStep();
  // A threshold below 1 defines no steps: nothing is given for it.
  if (perStep < 1) return;
  const int32_t steps = GetCounter() / perStep;
  if (steps > 0) PerformAction(arena, steps);
}

void DskHealForKillCountAfterBattleInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kKillThreshold));
  DeclareParam(influenceClass, new ParamObjectBool(kNonSummonedOnly));
  DeclareParam(influenceClass, new ParamObjectInt(kHealMultiplier));
}

int32_t DskHealForKillCountAfterBattleInfluence::KillsPerStep() { return GetParamInt(kKillThreshold, 10); }

bool DskHealForKillCountAfterBattleInfluence::NonSummonedOnly() { return GetParamBool(kNonSummonedOnly, true); }

void DskHealForKillCountAfterBattleInfluence::PerformAction(DskDungeon* arena, int32_t steps) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!IsLiving(hero) || !hero->authoritative) return;
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles) {
    return Vyr::Fail<void>("DskHealForKillCountAfterBattleInfluence::PerformAction -> missing character component");
  }
  HealDirectly(piles, int64_t(steps) * GetParamInt(kHealMultiplier, 1));
}
