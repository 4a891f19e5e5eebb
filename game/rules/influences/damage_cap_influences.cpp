#include "game/rules/influences/damage_cap_influences.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kCapTag = "Card tag for cap increase";
constexpr const char* kIncreaseChannel = "Increase amount channel";
constexpr const char* kExtraDamage = "Extra damage";
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kDamageAddition = "Damage addition";
constexpr const char* kAttackType = "Attack type";
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kInfluenceGain = "Influence gain";
constexpr const char* kDamageTreshold = "Damage treshold";
constexpr const char* kDrawAmount = "Draw amount";
constexpr const char* kManaAmount = "Mana amount";

// The channel the cap reads when the class lacks the parameter: "P5: Magic #2".
constexpr uint8_t kFallbackChannel = 5;

int32_t ClampI32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The hero figure of that object when its id is `id`.
DskCharacterObj* LinkedHero(EmwDungObj* object, uint32_t id) {
  auto* hero = Vyr::Cast<DskCharacterObj>(object);
  return hero && hero->id == id ? hero : nullptr;
}

}  // namespace

VYR_CLASS(DskCapDamageFromCardsSingleTurnInfluence, DskInfluenceInstanceBase, IClampFinalCardDamageInfluence,
          IOnMonsterDamageInfluence)
VYR_CLASS(DskBestPalInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskIronPanInfluence, DskInfluenceInstanceBase, IMonsterDamageModifierInfluence)
VYR_CLASS(DskLiftInfluence, DskInfluenceInstanceBase, IOnMonsterDamageInfluence)
VYR_CLASS(DskHealOnMonsterKillInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskLootCrateInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

// ---- DskCapDamageFromCardsSingleTurnInfluence ----

void DskCapDamageFromCardsSingleTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCapTag));
  auto* channel = new ParamObjectCardChannel(kIncreaseChannel);
  channel->value = 4;
  DeclareParam(influenceClass, channel);
}

void DskCapDamageFromCardsSingleTurnInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  baseCap_ = GetCounter();
}

void DskCapDamageFromCardsSingleTurnInfluence::SetCounter(int32_t value) {
  if (value > 0) baseCap_ = ClampI32(int64_t(baseCap_) + value - GetCounter());
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

int DskCapDamageFromCardsSingleTurnInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    const std::string tag = GetParamString(kCapTag, "meat");
    if (context.cardClass && !tag.empty() && context.cardClass->HasTag(tag.c_str())) {
      DskInfluenceClass* cls = GetInfluenceClass();
      const uint8_t channel =
          cls ? cls->GetParamValue<ParamObjectCardChannel>(kIncreaseChannel, kFallbackChannel) : kFallbackChannel;
      const int32_t raise = context.params ? context.params->ReadChannel(channel) : 0;
      SetCounter(ClampI32(int64_t(GetCounter()) + raise));
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskCapDamageFromCardsSingleTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  DskInfluenceInstanceBase::SetCounter(baseCap_);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

int32_t DskCapDamageFromCardsSingleTurnInfluence::ClampFinalCardDamage(DskCardContext, EmwDungObj* target,
                                                                       int32_t damage, int32_t extra,
                                                                       bool applyExtra) {
  auto* figure = Vyr::Cast<DskMultiplayerObj>(target);
  if (!figure || figure->id != GetLinkedCharacterId()) return damage;
  int64_t cap = GetCounter();
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    cap += monster->block;
    // Hits already on their way will take their share first.
    for (const auto& queued : monster->queuedControllers)
      if (auto* hit = Vyr::Cast<DskMonsterHitController>(queued.Get())) cap -= hit->damage;
    if (applyExtra && extra > 0) cap -= extra;
  }
  return static_cast<int32_t>(std::min<int64_t>(damage, std::max<int64_t>(cap, 0)));
}

void DskCapDamageFromCardsSingleTurnInfluence::OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster,
                                                                EmwDungObj*, int32_t damage, int32_t,
                                                                uint32_t flags) {
  if (damage <= 0 || !(flags & DskHit::kFromCard) || !monster || monster->id != GetLinkedCharacterId())
    return;
  NotifyUsed();
  if (!arena) arena = DskDungeon::GetCurrentArena();
  if (arena && arena->IsServer())
    DskInfluenceInstanceBase::SetCounter(std::max<int32_t>(0, ClampI32(int64_t(GetCounter()) - damage)));
}

void DskCapDamageFromCardsSingleTurnInfluence::OnCardDamagesMonster(DskCharacterObj*, DskMonsterObj* monster,
                                                                    DskCardContext, int32_t) {
  if (monster && monster->id == GetLinkedCharacterId()) SetActive(true);
}

bool DskCapDamageFromCardsSingleTurnInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && WriteI32(stream, GetCounter()) &&
         WriteI32(stream, baseCap_);
}

bool DskCapDamageFromCardsSingleTurnInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  int32_t counter = 0, baseCap = 0;
  if (!ReadI32(stream, counter) || !ReadI32(stream, baseCap)) return false;
  baseCap_ = baseCap;
  DskInfluenceInstanceBase::SetCounter(counter);
  return true;
}

// ---- DskBestPalInfluence ----

void DskBestPalInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDamage));
}

void DskBestPalInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskBestPalInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskBestPalInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) {
  DskCharacterObj* hero = context.character;
  if (!hero || hero->id != GetLinkedCharacterId() || !Vyr::Cast<DskMonsterObj>(target))
    return damage;
  // Only the monsters' chosen attacks count; the extra damage influences add does not.
  const int64_t attacks = int64_t(hero->predicted[0]) + hero->predicted[1];
  return attacks < 1 ? ClampI32(int64_t(damage) + GetParamInt(kExtraDamage, 2)) : damage;
}

// ---- DskIronPanInfluence ----

void DskIronPanInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageAddition));
  DeclareParam(influenceClass, new ParamObjectMonsterAttackType(kAttackType));
}

int16_t DskIronPanInfluence::ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj* target, int16_t damage) {
  if (!target || target->id != GetLinkedCharacterId()) return damage;
  DskMonsterAttackAction* attack = DskMonsterAttackAction::FindAttack(attacker ? attacker->GetIntent() : nullptr);
  DskInfluenceClass* cls = GetInfluenceClass();
  const uint8_t type = cls ? cls->GetParamValue<ParamObjectMonsterAttackType>(kAttackType, 0) : 0;
  if (!attack || attack->type != static_cast<int32_t>(type)) return damage;
  // The amount is the attack's unsigned 16-bit damage.
  const double scaled = std::floor(double(static_cast<uint16_t>(damage)) * double(GetParamFloat(kDamageMultiplier, 0.0f)));
  const int64_t result = int64_t(GetParamInt(kDamageAddition, 0)) + DskSaturate<int32_t>(scaled);
  return static_cast<int16_t>(static_cast<uint16_t>(result));
}

// ---- DskLiftInfluence ----

void DskLiftInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kInfluenceGain));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageTreshold));
}

void DskLiftInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskLiftInfluence::OnMonsterDamaged(DskDungeon* arena, DskMonsterObj*, EmwDungObj* source, int32_t damage,
                                        int32_t, uint32_t) {
  DskCharacterObj* hero = LinkedHero(source, GetLinkedCharacterId());
  if (!IsExecutedLocally() || !hero || damage <= 0) return;
  const int64_t total = int64_t(damage) + GetCounter();
  const int32_t threshold = GetParamInt(kDamageTreshold, 8);
  if (threshold < 1) {
    // No whole threshold can be counted: the damage stays in the counter until the data is fixed.
    if (!badThresholdLogged_)
      Vyr::Log(Vyr::LOG_ERROR, "DskLiftInfluence::OnMonsterDamaged -> \"%s\" is %d, below 1", kDamageTreshold,
               threshold);
    badThresholdLogged_ = true;
    SetCounter(ClampI32(total));
    return;
  }
  SetCounter(static_cast<int32_t>(total % threshold));
  const int64_t grants = total / threshold;
  if (grants < 1) return;
  const std::string name = GetParamString(kInfluenceName, "stamina");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("DskLiftInfluence::OnMonsterDamaged -> Cannot find influence: %s", name.c_str());
  }
  if (!arena) arena = DskDungeon::GetCurrentArena();
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  if (!influences) return;
  DskInfluenceSupport::PushNewInfluence(cls, hero, influences,
                                        ClampI32(int64_t(GetParamInt(kInfluenceGain, 1)) * grants));
}

void DskLiftInfluence::OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext,
                                            int32_t damage) {
  if (hero && monster && hero->id == GetLinkedCharacterId() && monster->block < damage) SetActive(true);
}

// ---- DskHealOnMonsterKillInfluence ----

void DskHealOnMonsterKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                                                    DskCardContextCache*) {
  DskCharacterObj* hero = LinkedHero(killer, GetLinkedCharacterId());
  if (!arena) arena = DskDungeon::GetCurrentArena();
  // The kill that ends the battle heals nothing.
  if (!monster || monster->IsSummoned() || !hero || LivingMonsters(arena).empty()) return;
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (hero->authoritative) QueueHP(hero, GetCounter(), true);
}

void DskHealOnMonsterKillInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster,
                                                       DskCardContext) {
  if (monster && !monster->IsSummoned() && hero && hero->id == GetLinkedCharacterId()) SetActive(true);
}

// ---- DskLootCrateInfluence ----

void DskLootCrateInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDrawAmount));
  DeclareParam(influenceClass, new ParamObjectInt(kManaAmount));
}

bool DskLootCrateInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskLootCrateInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                            DskCardContextCache*) {
  DskCharacterObj* hero = LinkedHero(killer, GetLinkedCharacterId());
  if (GetCounter() == 0 || !hero) return;
  if (!arena) arena = DskDungeon::GetCurrentArena();
  NotifyUsed();
  TriggerOwnerEffects(arena);
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (hero->authoritative && piles) {
    DskInfluenceSupport::PushCharacterMana(GetParamInt(kManaAmount, 1), piles, true);
    piles->DrawCards(GetParamInt(kDrawAmount, 1));
  }
  SetCounter(0);
}

void DskLootCrateInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  if (hero && hero->id == GetLinkedCharacterId()) SetActive(true);
}
