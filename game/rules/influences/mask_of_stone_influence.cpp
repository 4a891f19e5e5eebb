/*
 * Raises its hero's maximum and current HP by the same amount after a victory without damage.
 * During the battle OnCharacterDamaged only sets lostHP_, which makes ShouldBeRemoved true and is
 * saved after the base's state. Execute does not read that flag but checks the hero's damageTaken.
 */
#include "game/rules/influences/mask_of_stone_influence.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kMaxHPChange = "Max HP change";
}  // namespace

VYR_CLASS(DskMaskOfStoneInfluence, DskInfluenceInstanceBase, IOnVictoryInfluence, IOnCharacterDamageInfluence)

void DskMaskOfStoneInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kMaxHPChange));
}

void DskMaskOfStoneInfluence::OnCharacterDamaged(EmwDungeonBase*, EmwDungObj* hero, EmwDungObj*, int32_t hpLost,
                                                 int32_t) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  // Only the authoritative copy of the linked hero counts, and a hit that costs no HP leaves the
  // influence in place.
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
  // Keeps this object alive until the end, even if a call below releases another reference to it.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  // Other copies stop after the effects and the use.
  if (!hero->authoritative) return;
  const int64_t change = int64_t(GetParamInt(kMaxHPChange, 1)) * GetCounter();
  // The upper bound keeps the cast to int16_t below lossless. With a change of 1 and a counter of
  // 3, a hero at 30 of 40 HP ends at 33 of 43.
  const auto maximum = static_cast<int32_t>(std::clamp<int64_t>(piles->maxHitPoints + change, 0, 32767));
  int64_t hp = piles->hitPoints + change;
  // A negative change cannot bring HP below 1: 5 HP with a change of -8 gives 1.
  hp = hp < 1 ? 1 : std::min<int64_t>(hp, maximum);
  // The maximum goes first because the new HP can exceed the old one, as when 40 of 40 becomes 43
  // of 43.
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
