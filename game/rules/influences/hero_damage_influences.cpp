#include "game/rules/influences/hero_damage_influences.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kInfluenceCount = "Influence count";
constexpr const char* kDamagePerStack = "Damage returned per stack";
constexpr const char* kBlockMultiplier = "Block multiplier";
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kMaxHPChange = "Max HP change";
constexpr const char* kStamina = "stamina";
// The swoosh a reflected hit shows.
constexpr uint32_t kReflectSwoosh = 14;

DskDungeon* BoardOf(EmwDungeonBase* arena) {
  auto* board = Vyr::Cast<DskDungeon>(arena);
  return board ? board : DskDungeon::GetCurrentArena();
}

void GiveStamina(DskDungeon* arena, EmwDungObj* hero, int32_t amount) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  if (!figure || !figure->authoritative) return;
  DskCardContext context;
  context.dungeon = arena;
  context.character = figure;
  DskInfluenceSupport::AddInfluence(kStamina, figure, context, amount);
}

// The effects of a strike back on a monster attacker, then the hit where the monster is decided.
void StrikeBack(DskInfluenceInstanceBase* influence, EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source,
                int32_t amount) {
  auto* monster = Vyr::Cast<DskMonsterObj>(source);
  if (!monster) return;
  DskDungeon* board = BoardOf(arena);
  influence->NotifyUsed();
  influence->TriggerOwnerEffects(board);
  influence->TriggerTargetEffects(board, {monster});
  if (monster->authoritative) DskInfluenceSupport::PushMonsterHit(monster, hero, HitAmount(amount));
}
}  // namespace

VYR_CLASS(DskThirdLawInfluence, DskOnBlockLeftInfluence)
VYR_CLASS(DskPaddedShieldInfluence, DskOnBlockLeftInfluence)
VYR_CLASS(DskSnapBackInfluence, DskOnBlockLeftInfluence)
VYR_CLASS(DskCounterStrikeInfluence, DskOnBlockLeftInfluence)
VYR_CLASS(DskIronSnowflakeInfluence, DskOnBlockLeftInfluence)
VYR_CLASS(DskOnCharacterHitInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskTsantsaInfluence, DskOnCharacterHitInfluence)
VYR_CLASS(DskMaskOfStoneInfluence, DskInfluenceInstanceBase, IOnVictoryInfluence, IOnCharacterDamageInfluence)

// ---- block-left reactions ----

void DskThirdLawInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kInfluenceCount));
}

void DskThirdLawInfluence::OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t,
                                       int32_t absorbedByBlock) {
  if (!Vyr::Cast<DskMonsterObj>(source)) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  StrikeBack(this, arena, hero, source, absorbedByBlock);
  GiveStamina(BoardOf(arena), hero, GetParamInt(kInfluenceCount, 2));
}

void DskPaddedShieldInfluence::OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj*, int32_t, int32_t) {
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(BoardOf(arena));
  GiveStamina(BoardOf(arena), hero, GetCounter());
}

void DskSnapBackInfluence::OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t,
                                       int32_t) {
  StrikeBack(this, arena, hero, source, GetCounter());
}

void DskCounterStrikeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamagePerStack));
}

void DskCounterStrikeInfluence::OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t,
                                            int32_t) {
  StrikeBack(this, arena, hero, source, GetParamInt(kDamagePerStack, 1));
}

// ---- iron snowflake ----

void DskIronSnowflakeInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskIronSnowflakeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlockMultiplier));
}

// Every HP loss counts, whether or not block took part of the hit.
void DskIronSnowflakeInfluence::OnCharacterDamaged(EmwDungeonBase*, EmwDungObj* hero, EmwDungObj*, int32_t hpLost,
                                                   int32_t) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  if (!figure || !figure->authoritative || figure->id != GetLinkedCharacterId()) return;
  SetCounter(static_cast<int32_t>(std::clamp<int64_t>(int64_t(GetCounter()) + hpLost, INT32_MIN, INT32_MAX)));
}

void DskIronSnowflakeInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  storedLoss_ = GetCounter();
  GrantBlock(ArenaOf(execution.controller), storedLoss_);
  SetCounter(0);
}

void DskIronSnowflakeInfluence::GrantBlock(DskDungeon* arena, int32_t hpAmount) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!IsLiving(hero)) return;
  TriggerOwnerEffects(arena);
  if (!hero->authoritative) return;
  const int64_t block = int64_t(hpAmount) * GetParamInt(kBlockMultiplier, 2);
  if (block != 0)
    DskInfluenceSupport::PushCharacterBlock(PilesOf(hero), static_cast<int32_t>(std::clamp<int64_t>(block, -32768, 32767)));
}

void DskIronSnowflakeInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) WriteI32(stream, storedLoss_);
}

void DskIronSnowflakeInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START || !ReadI32(stream, storedLoss_)) return;
  GrantBlock(ArenaOf(execution.controller), storedLoss_);
}

// ---- hits as they land ----

int DskOnCharacterHitInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventObjControllerStarted::kKind) {
    auto* started = static_cast<DskEventObjControllerStarted*>(event);
    auto* hit = Vyr::Cast<DskCharacterHitController>(started->controller);
    DskDungeon* arena = started->arena ? started->arena : DskDungeon::GetCurrentArena();
    EmwDungObj* attacker = hit && arena ? arena->GetObjectById(hit->sourceObjectId) : nullptr;
    auto* hero = Vyr::Cast<DskCharacterObj>(started->figure);
    if (started->param == DskDungeonObjController::kHeroSide && attacker && hero &&
        hero->id == GetLinkedCharacterId())
      OnCharacterHit(hero, attacker, hit->hit, arena);
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskTsantsaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kDamageMultiplier));
}

void DskTsantsaInfluence::OnCharacterHit(DskCharacterObj*, EmwDungObj* attacker,
                                         const DskCharacterObj::HitRecord& hit, DskDungeon* arena) {
  auto* monster = Vyr::Cast<DskMonsterObj>(attacker);
  if (!monster) return;
  // A negative hit deals nothing, so there is nothing to answer.
  const uint32_t damage = hit.amount > 0 ? static_cast<uint32_t>(hit.amount) : 0;
  if (static_cast<uint32_t>(GetCounter()) >= damage) return;
  const double reflected = std::floor(double(damage) * double(GetParamFloat(kDamageMultiplier, 0.5f)));
  if (!(reflected >= 1.0)) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  TriggerTargetEffects(arena, {monster});
  if (!arena || !arena->IsServer()) return;
  DskInfluenceSupport::QueueMonsterHit(monster, static_cast<uint16_t>(std::min(reflected, 65535.0)), 0, GetLinkedCharacterId(),
                                       kReflectSwoosh, monster->GetControllersEndTime());
}

// ---- mask of stone ----

void DskMaskOfStoneInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kMaxHPChange));
}

void DskMaskOfStoneInfluence::OnCharacterDamaged(EmwDungeonBase*, EmwDungObj* hero, EmwDungObj*, int32_t hpLost,
                                                 int32_t) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  if (!figure || !figure->authoritative || figure->id != GetLinkedCharacterId() || hpLost <= 0) return;
  lostHP_ = true;
  SetDirty(true);
}

void DskMaskOfStoneInfluence::Execute(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero) {
    return Vyr::Fail<void>("DskMaskOfStoneInfluence::Execute -> missing linked character");
  }
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles) {
    return Vyr::Fail<void>("DskMaskOfStoneInfluence::Execute -> missing character dungeong component");
  }
  if (piles->damageTaken > 0) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  if (!hero->authoritative) return;
  const int64_t change = int64_t(GetParamInt(kMaxHPChange, 1)) * GetCounter();
  const auto maximum = static_cast<int32_t>(std::clamp<int64_t>(piles->maxHitPoints + change, 0, 32767));
  int64_t hp = piles->hitPoints + change;
  hp = hp < 1 ? 1 : std::min<int64_t>(hp, maximum);
  piles->SetMaxHP(static_cast<int16_t>(maximum), "");
  SetHPCountingHeal(piles, hp);
}

template <class S>
bool DskMaskOfStoneInfluence::Fields(S& s) {
  return s(lostHP_);
}

bool DskMaskOfStoneInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && Vyr::WriteFields(stream, *this);
}

bool DskMaskOfStoneInfluence::DecodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::DecodeState(stream) && Vyr::ReadFields(stream, *this);
}
