#include "game/rules/influences/modify_block_influence.h"

#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kChange = "Change";
constexpr const char* kCardType = "Card Type";
constexpr const char* kCardTag = "Card tag";
constexpr const char* kCardPlayCount = "Card play count";
constexpr const char* kBlockValue = "Block value";
constexpr const char* kDefaultEffect = "Default effect";

// A use request of the linked hero with a card of the class's "Card Type".
bool IsTypedUseRequest(Vyr::VyrEvent* event, DskInfluenceInstanceBase* influence) {
  if (event->kind != &DskEventPlayCard::kKind) return false;
  const DskCardContext& context = static_cast<DskEventPlayCard*>(event)->context;
  DskInfluenceClass* cls = influence->GetInfluenceClass();
  const uint8_t type = cls ? cls->GetParamValue<ParamObjectCardType>(kCardType, 0) : 0;
  return context.character && context.character->id == influence->GetLinkedCharacterId() && context.cardClass &&
         context.cardClass->type == type;
}
}  // namespace

VYR_CLASS(DskModifyBlockInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskKeepAndModifyBlockInfluence, DskModifyBlockInfluence, IKeepPlayerBlockInfluence)
VYR_CLASS(DskTavernSignInfluence, DskModifyBlockInfluence)
VYR_CLASS(DskTiltedCairnInfluence, DskModifyBlockInfluence)
VYR_CLASS(DskModifyBlockForOneTurnInfluence, DskModifyBlockInfluence)
VYR_CLASS(DskOrigamiCraneInfluence, DskModifyBlockInfluence)
VYR_CLASS(DskKeepBlockInfluence, DskInfluenceInstanceBase, IKeepPlayerBlockInfluence)
VYR_CLASS(DskBlockOnSubsequentCardPlayInfluence, DskInfluenceInstanceBase)

// ---- DskModifyBlockInfluence ----

void DskModifyBlockInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskModifyBlockInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskModifyBlockInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChange));
}

void DskModifyBlockInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != GetExecutionPhase()) return;
  const std::optional<int32_t> change = GetBlockChange(execution);
  if (!change) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* owner = FindHero(arena, execution.linkedCharacterId);
  if (owner && *change != 0) QueueBlock(owner, *change, true);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

void DskModifyBlockInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != GetExecutionPhase()) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

std::optional<int32_t> DskModifyBlockInfluence::GetBlockChange(const DskInfluenceExecution& execution) {
  if (!FindHero(ArenaOf(execution.controller), execution.linkedCharacterId)) return std::nullopt;
  const int32_t amount = ParamTimesCounter(kChange, 0);
  if (amount == 0) return std::nullopt;
  return amount;
}

bool DskKeepAndModifyBlockInfluence::KeepsBlock(DskCharacterObj* hero) {
  if (!hero || hero->IsDead() || hero->id != GetLinkedCharacterId()) return false;
  NotifyUsed();
  return true;
}

// ---- DskTavernSignInfluence ----

std::optional<int32_t> DskTavernSignInfluence::GetBlockChange(const DskInfluenceExecution& execution) {
  const std::optional<int32_t> amount = DskModifyBlockInfluence::GetBlockChange(execution);
  if (!amount) return std::nullopt;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* owner = FindHero(arena, execution.linkedCharacterId);
  const int32_t sector = arena->GetSpace().GetSectorIndex(owner->x, owner->y);
  std::vector<EmwDungObj*> attackers;
  for (DskMonsterObj* monster : LivingMonsters(arena))
    if (arena->GetSpace().GetSectorIndex(monster->x, monster->y) == sector &&
        DskMonsterAttackAction::FindAttackKind(monster->GetIntent()) != 0)
      attackers.push_back(monster);
  if (!attackers.empty()) TriggerTargetEffects(arena, attackers);
  return static_cast<int32_t>(attackers.size()) * *amount;
}

// ---- DskTiltedCairnInfluence ----

void DskTiltedCairnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyBlockInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
}

std::optional<int32_t> DskTiltedCairnInfluence::GetBlockChange(const DskInfluenceExecution& execution) {
  if (cardTypeUsed_) return std::nullopt;
  return DskModifyBlockInfluence::GetBlockChange(execution);
}

void DskTiltedCairnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) cardTypeUsed_ = false;
  DskModifyBlockInfluence::BeginExecute(execution);
  // Set through the monsters' turn, so only the heroes' turn can clear the way to the bonus.
  if (execution.phase == PHASE_HEROES_TURN_END) cardTypeUsed_ = true;
}

int DskTiltedCairnInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (!cardTypeUsed_ && IsTypedUseRequest(event, this)) {
    cardTypeUsed_ = true;
    NotifyUsed();
  }
  return DskModifyBlockInfluence::ProcessEvent(event);
}

void DskTiltedCairnInfluence::Tick(IDskRunningBattle* controller) {
  DskModifyBlockInfluence::Tick(controller);
  if (IsExecutedLocally()) SetActive(!cardTypeUsed_);
}

void DskTiltedCairnInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START || execution.phase == PHASE_HEROES_TURN_END)
    cardTypeUsed_ = execution.phase == PHASE_HEROES_TURN_END;
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

// ---- DskModifyBlockForOneTurnInfluence ----

bool DskModifyBlockForOneTurnInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (!DskModifyBlockInfluence::ExecuteStep(step)) return false;
  // Spent by the phase that grants it only: one pushed in the heroes' turn still grants at the next
  // turn start.
  if (step.phase == GetExecutionPhase()) SetCounter(0);
  return true;
}

// ---- DskOrigamiCraneInfluence ----

void DskOrigamiCraneInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
}

void DskOrigamiCraneInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) {
    presentationTimer_.Set(kPresentationTime);
    cardTypeUsed_ = false;
  }
  Grant(execution.phase, execution.controller);
}

void DskOrigamiCraneInfluence::Grant(int32_t phase, IDskRunningBattle* controller) {
  if (cardTypeUsed_ || phase != PHASE_HEROES_TURN_END) return;
  DskDungeon* arena = ArenaOf(controller);
  if (!arena) return;
  for (DskCharacterObj* hero : arena->GetCharacters())
    if (hero->IsAlive() && !hero->IsDead()) QueueBlock(hero, GetCounter(), true);
  TriggerOwnerEffects(arena);
  NotifyUsed();
}

int DskOrigamiCraneInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (!cardTypeUsed_ && IsTypedUseRequest(event, this)) {
    cardTypeUsed_ = true;
    NotifyUsed();
  }
  return DskModifyBlockInfluence::ProcessEvent(event);
}

void DskOrigamiCraneInfluence::Tick(IDskRunningBattle* controller) {
  DskModifyBlockInfluence::Tick(controller);
  if (IsExecutedLocally()) SetActive(!cardTypeUsed_);
}

void DskOrigamiCraneInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  WriteByte(stream, cardTypeUsed_ ? 1 : 0);
}

void DskOrigamiCraneInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  uint8_t used = 0;
  if (!ReadByte(stream, used)) return;
  cardTypeUsed_ = used != 0;
  Grant(execution.phase, execution.controller);
}

// ---- DskKeepBlockInfluence ----

bool DskKeepBlockInfluence::KeepsBlock(DskCharacterObj* hero) {
  if (!hero || hero->IsDead() || hero->id != GetLinkedCharacterId()) return false;
  NotifyUsed();
  return true;
}

// ---- DskBlockOnSubsequentCardPlayInfluence ----

void DskBlockOnSubsequentCardPlayInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardTag));
  DeclareParam(influenceClass, new ParamObjectInt(kCardPlayCount));
  DeclareParam(influenceClass, new ParamObjectInt(kBlockValue));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskBlockOnSubsequentCardPlayInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  SetCounter(GetParamInt(kCardPlayCount, 1));
}

void DskBlockOnSubsequentCardPlayInfluence::SetArmed(int32_t armed) {
  armed_ = armed;
  SetDirty(true);
  SendToParents(InfluenceInstanceChanged);
}

void DskBlockOnSubsequentCardPlayInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) {
    SetCounter(GetParamInt(kCardPlayCount, 1));
    SetArmed(1);
    NotifyUsed();
  } else if (execution.phase == PHASE_MONSTERS_TURN_END) {
    SetArmed(0);
    NotifyUsed();
  }
}

void DskBlockOnSubsequentCardPlayInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START && execution.phase != PHASE_MONSTERS_TURN_END) return;
  SetArmed(execution.phase == PHASE_TURN_START ? 1 : 0);
  NotifyUsed();
}

void DskBlockOnSubsequentCardPlayInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  SetActive(draggedCard_.GetAs<DskCardInstance>() != nullptr);
}

int DskBlockOnSubsequentCardPlayInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardDragBegin::kKind) {
    auto* drag = static_cast<DskEventCardDragBegin*>(event);
    const std::string tag = GetParamString(kCardTag, "");
    DskCharacterObj* hero = drag->context.character;
    if (hero && hero->id == GetLinkedCharacterId() && drag->card &&
        (tag.empty() || (drag->context.cardClass && drag->context.cardClass->HasTag(tag.c_str()))))
      draggedCard_ = Vyr::WeakRef(drag->card);
  } else if (event->kind == &DskEventCardDragEnd::kKind) {
    draggedCard_ = Vyr::WeakRef();
  } else if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    const std::string tag = GetParamString(kCardTag, "");
    if (!tag.empty() && context.cardClass && context.cardClass->HasTag(tag.c_str())) {
      DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
      TriggerOwnerEffects(arena);
      DskCharacterObj* hero = context.character;
      if (IsLiving(hero) && hero->id == GetLinkedCharacterId()) {
        NotifyUsed();
        SetCounter(GetCounter() - 1);
        if (GetCounter() <= 0) {
          const int32_t block = GetParamInt(kBlockValue, 1);
          if (block > 0) QueueBlock(hero, block, GetParamBool(kDefaultEffect, false), 0, &context);
          SetCounter(GetParamInt(kCardPlayCount, 1));
        }
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

template <class S>
bool DskBlockOnSubsequentCardPlayInfluence::Fields(S& s) {
  return s(armed_);
}

bool DskBlockOnSubsequentCardPlayInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && Vyr::WriteFields(stream, *this);
}

bool DskBlockOnSubsequentCardPlayInfluence::DecodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::DecodeState(stream) && Vyr::ReadFields(stream, *this);
}
