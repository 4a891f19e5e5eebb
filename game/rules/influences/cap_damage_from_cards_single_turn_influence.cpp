/*
 * Limits how much damage cards can do to the linked figure in one turn. The counter holds what is
 * left of the limit and baseCap_ holds the full amount restored at turn start.
 * ClampFinalCardDamage cuts a hit before it lands, and OnMonsterDamaged subtracts what card hits
 * really took. Playing a card with the configured tag raises both numbers through SetCounter,
 * while spending and restoring call the base setter directly so that baseCap_ stays put.
 */
#include "game/rules/influences/cap_damage_from_cards_single_turn_influence.h"

#include <algorithm>
#include <string>

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_cap_influences.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_hit_controller.h"

using namespace DskInfluenceSupport;
using namespace DskDamageCapInfluencesShared;

namespace {
constexpr const char* kCapTag = "Card tag for cap increase";
constexpr const char* kIncreaseChannel = "Increase amount channel";

// The channel the cap reads when the class lacks the parameter: "P5: Magic #2".
constexpr uint8_t kFallbackChannel = 5;
}  // namespace

VYR_CLASS(DskCapDamageFromCardsSingleTurnInfluence, DskInfluenceInstanceBase, IClampFinalCardDamageInfluence,
          IOnMonsterDamageInfluence)

void DskCapDamageFromCardsSingleTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCapTag));
  auto* channel = new ParamObjectCardChannel(kIncreaseChannel);
  channel->value = 4;
  DeclareParam(influenceClass, channel);
}

void DskCapDamageFromCardsSingleTurnInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // Must follow the base Init, which has to set the counter before it can be copied.
  baseCap_ = GetCounter();
}

void DskCapDamageFromCardsSingleTurnInfluence::SetCounter(int32_t value) {
  // Shifts the base by the step, not to the new value: with base 10 and counter 4, a raise of 3
  // sets the counter to 7 and the base to 13. A value of 0 or below leaves the base alone. The old
  // counter is needed here, so the base setter runs last.
  if (value > 0) baseCap_ = ClampI32(int64_t(baseCap_) + value - GetCounter());
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

int DskCapDamageFromCardsSingleTurnInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // Event kinds are compared by address, and the match is what permits the static_cast below.
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    const std::string tag = GetParamString(kCapTag, "meat");
    if (context.cardClass && !tag.empty() && context.cardClass->HasTag(tag.c_str())) {
      DskInfluenceClass* cls = GetInfluenceClass();
      const uint8_t channel =
          cls ? cls->GetParamValue<ParamObjectCardChannel>(kIncreaseChannel, kFallbackChannel) : kFallbackChannel;
      const int32_t raise = context.params ? context.params->ReadChannel(channel) : 0;
      // The sum is made in 64 bits and clamped, so a large raise cannot wrap around.
      SetCounter(ClampI32(int64_t(GetCounter()) + raise));
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskCapDamageFromCardsSingleTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  // The base setter is used on purpose: the override would add the restored difference to baseCap_
  // and the cap would grow every turn.
  DskInfluenceInstanceBase::SetCounter(baseCap_);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

int32_t DskCapDamageFromCardsSingleTurnInfluence::ClampFinalCardDamage(DskCardContext, EmwDungObj* target,
                                                                       int32_t damage, int32_t extra,
                                                                       bool applyExtra) {
  auto* figure = Vyr::Cast<DskMultiplayerObj>(target);
  if (!figure || figure->id != GetLinkedCharacterId()) return damage;
  // Worked example for a monster: counter 10, block 3, one queued hit of 4 and an applied extra of
  // 2 give 10 + 3 - 4 - 2 = 7, so 9 damage is cut to 7. Block is added because it absorbs damage
  // before HP is lost. A linked figure that is not a monster is limited by the bare counter.
  int64_t cap = GetCounter();
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    cap += monster->block;
    // Hits already on their way will take their share first.
    for (const auto& queued : monster->queuedControllers)
      if (auto* hit = Vyr::Cast<DskMonsterHitController>(queued.Get())) cap -= hit->damage;
    if (applyExtra && extra > 0) cap -= extra;
  }
  // A negative cap counts as 0, so hits already queued can use up the whole allowance but never
  // turn damage into a negative number.
  return static_cast<int32_t>(std::min<int64_t>(damage, std::max<int64_t>(cap, 0)));
}

void DskCapDamageFromCardsSingleTurnInfluence::OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster,
                                                                EmwDungObj*, int32_t damage, int32_t,
                                                                uint32_t flags) {
  if (damage <= 0 || !(flags & DskHit::kFromCard) || !monster || monster->id != GetLinkedCharacterId())
    return;
  NotifyUsed();
  if (!arena) arena = DskDungeon::GetCurrentArena();
  // Only the server spends the cap, though the use is reported on either side. A hit of 6 against
  // a counter of 4 leaves 0.
  if (arena && arena->IsServer())
    DskInfluenceInstanceBase::SetCounter(std::max<int32_t>(0, ClampI32(int64_t(GetCounter()) - damage)));
}

void DskCapDamageFromCardsSingleTurnInfluence::OnCardDamagesMonster(DskCharacterObj*, DskMonsterObj* monster,
                                                                    DskCardContext, int32_t) {
  if (monster && monster->id == GetLinkedCharacterId()) SetActive(true);
}

bool DskCapDamageFromCardsSingleTurnInfluence::EncodeState(Vyr::File* stream) {
  // Field order is the base state, the counter, then the base cap; DecodeState must read them in
  // the same order.
  return DskInfluenceInstanceBase::EncodeState(stream) && WriteI32(stream, GetCounter()) &&
         WriteI32(stream, baseCap_);
}

bool DskCapDamageFromCardsSingleTurnInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  int32_t counter = 0, baseCap = 0;
  // Both values are read before either is stored, so a short stream leaves the counter and the
  // base cap as the base decoding left them.
  if (!ReadI32(stream, counter) || !ReadI32(stream, baseCap)) return false;
  baseCap_ = baseCap;
  // The override would shift baseCap_ just restored from the stream.
  DskInfluenceInstanceBase::SetCounter(counter);
  return true;
}
