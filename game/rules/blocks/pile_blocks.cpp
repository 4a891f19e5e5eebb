#include "game/rules/blocks/pile_blocks.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_set>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_count.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskBlockSupport;

namespace {

void AddEffectGroups(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", 0, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", 1, DskActionFXBase::StaticClass()));
}

}  // namespace

void DskDrawCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using D = DskDrawCardBlock;
  AddEffectGroups(cls);
  AddBlockGroup(cls, "Blocks", D::BLOCKS);
  Vyr::AddMemberField(cls, "Receivers", &D::receivers);
  Vyr::AddMemberField(cls, "Count", &D::count);
  Vyr::AddMemberField(cls, "Channel", &D::channel);
  Vyr::AddMemberField(cls, "Count multiplier", &D::countMultiplier, &D::SetCountMultiplier);
  Vyr::AddMemberField(cls, "Default effects", &D::defaultEffects);
}

void DskCardAddCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskCardAddCardBlock;
  AddEffectGroups(cls);
  AddBlockGroup(cls, "Blocks", A::BLOCKS);
  Vyr::AddMemberField(cls, "Receivers", &A::receivers);
  Vyr::AddMemberField(cls, "Count mode", &A::countMode);
  Vyr::AddMemberField(cls, "Count", &A::count);
  Vyr::AddMemberField(cls, "Count multiplier", &A::countMultiplier, &A::SetCountMultiplier);
  Vyr::AddMemberField(cls, "Channel", &A::channel);
  Vyr::AddMemberField(cls, "Dest pile", &A::destPile);
  Vyr::AddMemberField(cls, "Dest pos", &A::destPos);
  Vyr::AddMemberField(cls, "Character class", &A::characterClass);
  Vyr::AddMemberField(cls, "Include commons", &A::includeCommons);
}

void DskCardMoveCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCardMoveCardBlock;
  Vyr::AddMemberField(cls, "Dest pile", &M::destPile, &M::SetDestPile);
  Vyr::AddMemberField(cls, "Dest pos", &M::destPos);
  Vyr::AddMemberField(cls, "Default effects", &M::defaultEffects);
}

void DskShuffleCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskShuffleCardBlock;
  AddEffectGroups(cls);
  Vyr::AddMemberField(cls, "Receivers", &S::receivers);
  Vyr::AddMemberField(cls, "Pile", &S::pile);
}

namespace {

// Plays the whole list on the figure (nothing without an arena or a figure).
using DskMonsterActionRules::SpawnEffects;

void CollectEffects(Vyr::StdVectorDynGroup<DskActionFXBase> (&effects)[2], DskResourceList& list) {
  for (auto& group : effects)
    for (DskActionFXBase* effect : group.Members()) effect->CollectResources(list);
}

template <size_t N>
void InstallEffects(DskCardBlockBase& block, Vyr::StdVectorDynGroup<DskActionFXBase> (&effects)[N]) {
  for (size_t i = 0; i < N; ++i) {
    effects[i].flags = kOwnedAndSaved;
    block.SetGroup(static_cast<Vyr::VyrGroup>(i), &effects[i]);
  }
}

// Pile numbers that name a pile; card data may hold any byte.
bool IsPile(uint8_t pile) { return pile < DskCharacterDungeonComponent::kPileCount; }
// An insert mode beyond the known ones puts the card at the bottom.
uint8_t InsertMode(uint8_t mode) { return mode <= INSERT_RANDOM ? mode : uint8_t(INSERT_BOTTOM); }

// Receivers kinds that may name monsters.
bool NamesMonsters(uint8_t receivers) {
  return receivers == RECEIVERS_EVERYONE || receivers == RECEIVERS_MONSTERS ||
         receivers == RECEIVERS_UNTARGETED_MONSTERS;
}

DskCardContext PointedAt(DskCardContext context, DskCardInstance* card) {
  context.params = &card->Params();
  context.cardClass = card->GetCardClass();
  return context;
}

// What the card pool needs of a hero's run state: its class and the highest card level it may get.
std::string HeroClassOf(Vyr::Object* hero) {
  auto* state = Vyr::Cast<IDskInfluenceCharacter>(hero);
  return state ? state->GetHeroClassName() : std::string();
}

uint32_t CardLevelLimitOf(Vyr::Object* hero) {
  auto* state = Vyr::Cast<IDskInfluenceCharacter>(hero);
  return state ? state->GetCardLevelLimit() : 0;
}

uint16_t NewCardId(Vyr::Object* hero) {
  auto* state = Vyr::Cast<IDskInfluenceCharacter>(hero);
  return state ? state->GenerateCardInstanceId() : 0;
}

bool IsCommonGroup(const DskCardGroup* group) {
  return group->className.empty() || group->className == DskCardAddCardBlock::kCommonClass;
}

}  // namespace

VYR_CLASS(DskDrawCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskDrawCardBlock)
VYR_CLASS(DskCardAddCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCardAddCardBlock)
VYR_CLASS(DskCardMoveCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCardMoveCardBlock)
VYR_CLASS(DskShuffleCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskShuffleCardBlock)

// ---- Draw ----

DskDrawCardBlock::DskDrawCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(3);
  InstallEffects(*this, effects_);
  blocks_.flags = kOwnedAndSaved;
  SetGroup(BLOCKS, &blocks_);
}

DskDrawCardBlock::~DskDrawCardBlock() { RemoveAllGroups(true); }

void DskDrawCardBlock::SetCountMultiplier(float value) {
  countMultiplier = (std::isnan(value) || value <= kMinMultiplier) ? kMinMultiplier : value;
}

bool DskDrawCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  float multiplier = countMultiplier;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, receivers) ||
      !DskRecord::SerializeByte(s, count) || !DskRecord::SerializeByte(s, channel) ||
      !DskRecord::SerializeFloat(s, multiplier) || !DskRecord::SerializeBool(s, defaultEffects))
    return false;
  SetCountMultiplier(multiplier);
  return true;
}

void DskDrawCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (context.character) SpawnEffects(effects_[EFFECTS_ON_SOURCE], context.dungeon, context.character);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    auto* hero = Vyr::Cast<DskCharacterObj>(receiver);
    if (!hero) continue;
    SpawnEffects(effects_[EFFECTS_ON_TARGET], context.dungeon, hero);
    if (defaultEffects) DskCommonEffectsManager::Spawn("draw", context.dungeon, hero);
    DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
    if (!hero->authoritative || hero->IsDead() || !piles) continue;
    const auto given = static_cast<int32_t>(piles->PileSize(PILE_DRAW) + piles->PileSize(PILE_DISCARD));
    // A count from a peer's channels may be anything: no more draws than cards that can still move,
    // or a full hand would pass the same cards between the draw and discard piles for ever.
    const int32_t n = std::min(ComputeBlockCount(count, channel, countMultiplier, context, given, piles), given);
    // Moves of the played card asked for are carried out before the draw. The piles pass the event
    // up to the battle controller that holds the hero, as they do the move requests.
    DskEventApplyCardMoves apply(piles);
    piles->ProcessEvent(&apply);
    const std::vector<DskCardInstance*> drawn = piles->DrawCards(n);
    std::vector<Vyr::StrongRef<DskCardInstance>> held(drawn.begin(), drawn.end());
    for (const auto& card : held) ExecuteAll(blocks_, PointedAt(context, card.Get()), std::nullopt);
  }
}

bool DskDrawCardBlock::Validate() {
  if (!NamesMonsters(receivers)) return true;
  return Vyr::Fail("Card block %s (DrawCardBlock): Invalid receivers", GetName().c_str());
}

void DskDrawCardBlock::CollectResources(DskResourceList& list) {
  CollectEffects(effects_, list);
  CollectAll(blocks_, list);
}

// ---- CardAdd ----

DskCardAddCardBlock::DskCardAddCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(3);
  InstallEffects(*this, effects_);
  blocks_.flags = kOwnedAndSaved;
  SetGroup(BLOCKS, &blocks_);
}

DskCardAddCardBlock::~DskCardAddCardBlock() { RemoveAllGroups(true); }

void DskCardAddCardBlock::SetCountMultiplier(float value) {
  countMultiplier = (std::isnan(value) || value < 0.0f) ? 0.0f : value;
}

bool DskCardAddCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  float multiplier = countMultiplier;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeFloat(s, multiplier) || !DskRecord::SerializeByte(s, receivers) ||
      !DskRecord::SerializeByte(s, countMode) || !DskRecord::SerializeByte(s, count) ||
      !DskRecord::SerializeByte(s, destPile) || !DskRecord::SerializeByte(s, channel) ||
      !DskRecord::SerializeByte(s, destPos) || !s->SerializeString(characterClass) ||
      !DskRecord::SerializeBool(s, includeCommons) || !SerializeFilter(s))
    return false;
  SetCountMultiplier(multiplier);
  return true;
}

std::vector<DskCardClass*> DskCardAddCardBlock::BuildCardPool(Vyr::Object* characterInstance) const {
  std::vector<DskCardClass*> pool;
  DskCardManager* cards = DskCardManager::Instance();
  if (!cards) return pool;
  const std::string heroClass = HeroClassOf(characterInstance);
  const uint32_t limit = CardLevelLimitOf(characterInstance);
  std::unordered_set<std::string> seen;
  for (DskCardGroup* group : cards->Groups().Members()) {
    const bool common = IsCommonGroup(group);
    if (!includeCommons && common) continue;
    bool keep = false;
    if (characterClass == kCurrentClass)
      keep = common || group->className == heroClass;
    else if (characterClass == kNoClass)
      keep = common;
    else if (characterClass == kAnyClass)
      keep = true;
    else
      keep = common || group->className == characterClass;
    if (!keep) continue;
    for (DskCardClass* card : group->Cards().Members())
      if (card->weight > 0.0f && card->unlockExp <= limit && seen.insert(card->GetName()).second)
        pool.push_back(card);
  }
  return pool;
}

void DskCardAddCardBlock::Execute(DskCardContext context, EffectOrigin) {
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    auto* hero = Vyr::Cast<DskCharacterObj>(receiver);
    if (hero && hero->authoritative && !hero->IsDead()) AddCards(context, hero);
  }
}

void DskCardAddCardBlock::AddCards(const DskCardContext& context, DskCharacterObj* figure) {
  Vyr::Object* hero = figure->GetCharacterInstance();
  DskCharacterDungeonComponent* piles = figure->GetBattleComponent();
  if (!IsPile(destPile)) {
    return Vyr::Fail<void>("DskCardAddCardBlock -> destination pile %d is not a pile", int(destPile));
  }
  std::vector<DskCardClass*> classes = BuildCardPool(hero);
  // The battle's influences may drop candidates (a suppression of the played card's additions) or
  // replace them.
  DskCardAddRequest request;
  request.context = context;
  request.receiver = figure;
  request.cards = CollectFromClasses(classes);
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  DskInfluenceHooks::FilterCardAdd(arena ? arena->GetInfluenceController() : nullptr, request);
  std::vector<Vyr::StrongRef<DskCardInstance>> candidates = std::move(request.cards);
  // A count from a peer's channels may be anything: a fixed number of cards at most.
  const int32_t n = static_cast<int32_t>(DskContentBounds::Clamp(
      ComputeBlockCount(count, channel, countMultiplier, context, static_cast<int32_t>(candidates.size()), piles),
      INT32_MIN, kMaxAddedCards, GetName(), "cards to add"));
  if (candidates.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCardAddCardBlock -> No cards added");
    return;
  }
  std::vector<DskCardClass*> picks;
  Vyr::RandomEngine& engine = Vyr::SharedRandomEngine();
  switch (countMode) {
    case EACH_N_TIMES:
      for (const auto& candidate : candidates)
        for (int32_t i = 0; i < n; ++i) picks.push_back(candidate->GetCardClass());
      break;
    case N_DIFFERENT:
      if (n >= 0 && static_cast<size_t>(n) < candidates.size()) {
        for (size_t i = 1; i < candidates.size(); ++i)
          std::swap(candidates[i], candidates[std::uniform_int_distribution<size_t>(0, i)(engine)]);
        candidates.resize(static_cast<size_t>(n));
      }
      for (const auto& candidate : candidates) picks.push_back(candidate->GetCardClass());
      break;
    case N_AT_RANDOM:
      for (int32_t i = 0; i < n; ++i) picks.push_back(candidates[engine.Next() % candidates.size()]->GetCardClass());
      break;
    default:
      for (const auto& candidate : candidates) picks.push_back(candidate->GetCardClass());
      break;
  }
  if (picks.size() > size_t(kMaxAddedCards))
    picks.resize(size_t(DskContentBounds::Clamp(int64_t(picks.size()), 0, kMaxAddedCards, GetName(), "cards to add")));
  for (DskCardClass* pick : picks)
    if (pick) AddCard(pick, hero, context);
}

void DskCardAddCardBlock::AddCard(DskCardClass* candidate, Vyr::Object* characterInstance,
                                  const DskCardContext& context) {
  auto* battle = Vyr::Cast<IDskBattleCharacter>(characterInstance);
  DskCharacterDungeonComponent* piles = battle ? battle->GetDungeonComponent() : nullptr;
  if (!piles && context.character) piles = context.character->GetBattleComponent();
  if (!piles) return;
  const uint16_t id = NewCardId(characterInstance);
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(candidate->GetName()));
  card->Init(candidate, id, false);
  piles->AddCard(card.Get(), destPile, InsertMode(destPos), Vyr::SharedRandomEngine());
  Vyr::Log(Vyr::LOG_TRACE, "DskCardAddCardBlock -> Added card: %s, %d", card->GetName().c_str(), int(id));
  ExecuteAll(blocks_, PointedAt(context, card.Get()), std::nullopt);
}

bool DskCardAddCardBlock::Validate() {
  bool valid = true;
  if (NamesMonsters(receivers)) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (CardAdd): Invalid receivers", GetName().c_str());
    valid = false;
  }
  if (destPile == PILE_VOID) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (CardAdd): Cannot add to void pile", GetName().c_str());
    valid = false;
  }
  if (characterClass != kAnyClass && characterClass != kCurrentClass && characterClass != kNoClass &&
      !DskCharacterManager::FindByName(characterClass)) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (CardAdd): Invalid character class", GetName().c_str());
    valid = false;
  }
  return valid;
}

void DskCardAddCardBlock::CollectResources(DskResourceList& list) {
  CollectEffects(effects_, list);
  CollectAll(blocks_, list);
}

// ---- CardMove ----

DskCardMoveCardBlock::DskCardMoveCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetDestPile(PILE_DISCARD);
}

const char* DskCardMoveCardBlock::PileName(uint8_t pile) {
  switch (pile) {
    case PILE_HAND: return "Hand";
    case PILE_DRAW: return "Draw";
    case PILE_DISCARD: return "Discard";
    case PILE_EXHAUST: return "Exhaust";
    case PILE_VOID: return "Void";
    default: return kUnknownPile;
  }
}

void DskCardMoveCardBlock::SetDestPile(uint8_t pile) {
  destPile = pile;
  SetName(PileName(pile));
}

bool DskCardMoveCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t pile = destPile;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, pile) ||
      !DskRecord::SerializeByte(s, destPos) || !DskRecord::SerializeBool(s, defaultEffects))
    return false;
  SetDestPile(pile);
  return true;
}

void DskCardMoveCardBlock::Execute(DskCardContext context, EffectOrigin) {
  DskCharacterObj* figure = context.character;
  if (!figure || !figure->authoritative) return;
  if (!IsPile(destPile)) {
    return Vyr::Fail<void>("DskCardMoveCardBlock -> destination pile %d is not a pile", int(destPile));
  }
  if (defaultEffects) {
    if (destPile == PILE_DISCARD)
      DskCommonEffectsManager::Spawn("discard", context.dungeon, figure);
    else if (destPile != PILE_EXHAUST)
      Vyr::Log(Vyr::LOG_WARNING,
               "DskCardMoveCardBlock::Execute -> Not implemented for piles other than discard");
  }
  DskCharacterDungeonComponent* piles = figure->GetBattleComponent();
  if (!piles) return;
  DskEventCardMoveRequest request(piles, context, destPile, InsertMode(destPos));
  piles->ProcessEvent(&request);
}

bool DskCardMoveCardBlock::Validate() { return GetName() != kUnknownPile; }

// ---- Shuffle ----

DskShuffleCardBlock::DskShuffleCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  InstallEffects(*this, effects_);
}

DskShuffleCardBlock::~DskShuffleCardBlock() { RemoveAllGroups(true); }

bool DskShuffleCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeByte(s, pile);
}

void DskShuffleCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (context.character) SpawnEffects(effects_[EFFECTS_ON_SOURCE], context.dungeon, context.character);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    auto* hero = Vyr::Cast<DskCharacterObj>(receiver);
    if (!hero || hero->IsDead()) continue;
    SpawnEffects(effects_[EFFECTS_ON_TARGET], context.dungeon, hero);
    DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
    if (!hero->authoritative || !piles) continue;
    if (!IsPile(pile)) {
      Vyr::Log(Vyr::LOG_ERROR, "DskShuffleCardBlock -> pile %d is not a pile", int(pile));
      continue;
    }
    piles->MoveAllCardsShuffled(pile, pile, Vyr::SharedRandomEngine());
  }
}

bool DskShuffleCardBlock::Validate() {
  bool valid = true;
  if (receivers == RECEIVERS_EVERYONE || receivers >= RECEIVERS_MONSTERS) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (shuffle): Invalid receivers", GetName().c_str());
    valid = false;
  }
  if (pile == PILE_HAND) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (shuffle): Cannot Shuffle hand", GetName().c_str());
    valid = false;
  }
  return valid;
}

void DskShuffleCardBlock::CollectResources(DskResourceList& list) { CollectEffects(effects_, list); }
