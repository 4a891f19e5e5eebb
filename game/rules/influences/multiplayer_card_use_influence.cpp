/*
 * Keeps a count of card uses left for the whole party in the influence's counter. The first Tick
 * with a controller picks the limit from the number of heroes, and each end of the monsters' turn
 * restores it. Those changes, and values read from a stream, go through SetUsesLeft, which
 * announces them before storing them.
 */
#include "game/rules/influences/multiplayer_card_use_influence.h"

#include <vector>

#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"

namespace {
// Indexed by the number of heroes minus one, in step with the fallbacks below.
constexpr const char* kTurns[3] = {"Turns 1 player", "Turns 2 players", "Turns 3 players"};
constexpr int32_t kTurnsFallback[3] = {4, 7, 10};
}  // namespace

VYR_CLASS(DskMultiplayerCardUseInfluence, DskInfluenceInstanceBase, IMultiplayerCardUseInfluence,
          ICantBePlayedInfluence)

void DskMultiplayerCardUseInfluence::SetUsesLeft(int32_t value) {
  // An unchanged value is dropped here, so it sends no use notice and no event.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskEventCardPlayabilityChanged changed(this);
  SendEventToParents(&changed);
  if (value == 0) TriggerOwnerEffects(DskDungeon::GetCurrentArena());
  // The base method is called by name because this class's own SetCounter does nothing.
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskMultiplayerCardUseInfluence::RefreshUseLimit(IDskRunningBattle* controller) {
  // Without a controller the limit stays unset and the next Tick tries again. Once set, it no
  // longer follows the number of heroes.
  if (limitSet_ || !controller) return;
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  const size_t count = heroes.size();
  // Two heroes read "Turns 2 players", with 7 as the fallback. A count outside 1 to 3 gets the
  // default of 10.
  useLimit_ = count >= 1 && count <= 3 ? GetParamInt(kTurns[count - 1], kTurnsFallback[count - 1]) : kDefaultUseLimit;
  SetUsesLeft(useLimit_);
  limitSet_ = true;
}

void DskMultiplayerCardUseInfluence::Tick(IDskRunningBattle* controller) {
  RefreshUseLimit(controller);
  DskInfluenceInstanceBase::Tick(controller);
}

bool DskMultiplayerCardUseInfluence::EncodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::EncodeState(stream)) return false;
  uint32_t uses = uint32_t(GetCounter());
  return stream->WriteU32Array(&uses, 1) == 1;
}

bool DskMultiplayerCardUseInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  uint32_t uses = 0;
  if (stream->ReadU32Array(&uses, 1) != 1) return false;
  // Going through SetUsesLeft means that a decoded value which differs from the current one is
  // announced like a local change.
  SetUsesLeft(int32_t(uses));
  return true;
}

void DskMultiplayerCardUseInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Clears the timer first, so phases other than the end of the monsters' turn get no presentation
  // time.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  SetUsesLeft(useLimit_);
  presentationTimer_.Set(DskInfluenceSupport::kPresentationTime);
}

int DskMultiplayerCardUseInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // Counting leaves the uses left untouched, and the event still goes on to the base class.
  if (event->kind == &DskEventCardPlayed::kKind) ++cardsPlayed_;
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskMultiplayerCardUseInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  for (const char* name : kTurns) DeclareParam(influenceClass, new ParamObjectInt(name));
}
