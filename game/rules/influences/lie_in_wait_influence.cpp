/*
 * Checks a hero's mana at the end of the heroes' turn and, if any is left, pushes the named
 * influence onto that hero. BeginExecute finds the hero and calls TryAddingStamina, which sets
 * fired_; EncodeExecution then writes that flag, and DecodeExecution repeats only the notice and
 * the owner effects. Execution therefore has to come before encoding.
 */
#include "game/rules/influences/lie_in_wait_influence.h"

#include <cstdint>
#include <string>

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kInfluenceName = "Influence name";
}  // namespace

VYR_CLASS(DskLieInWaitInfluence, DskInfluenceInstanceBase)

void DskLieInWaitInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

void DskLieInWaitInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Reset first so that a phase this influence ignores does not keep the time set by an earlier
  // one.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  presentationTimer_.Set(kPresentationTime);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (DskCharacterObj* hero = FindHero(arena, execution.linkedCharacterId)) TryAddingStamina(arena, hero);
}

void DskLieInWaitInfluence::TryAddingStamina(DskDungeon* arena, DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  // One point of mana is enough, and more changes nothing: 1 and 5 points both push the amount
  // held in the counter.
  if (!piles || piles->mana < 1) return;
  fired_ = true;
  TriggerOwnerEffects(arena);
  NotifyUsed();
  const std::string name = GetParamString(kInfluenceName, "stamina");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("DskLieInWaitInfluence::TryAddingStamina -> Cannot find influence: %s", name.c_str());
  }
  DskInfluenceSupport::PushNewInfluence(cls, hero, arena ? arena->GetInfluenceController() : nullptr, GetCounter());
}

void DskLieInWaitInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  WriteByte(stream, fired_ ? 1 : 0);
  // Cleared once written, so that the next execution does not report this one again.
  fired_ = false;
}

void DskLieInWaitInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  uint8_t fired = 0;
  // A failed read or a byte other than 1 shows nothing.
  if (ReadByte(stream, fired) && fired == 1) {
    NotifyUsed();
    TriggerOwnerEffects(ArenaOf(execution.controller));
  }
  fired_ = false;
}
