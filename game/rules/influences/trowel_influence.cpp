/*
 * Grants block to the owner for each card it exhausts. An exhaust event seen here runs
 * OnExhaustCard at once and raises a running reaction count, which travels with the state; on
 * decoding, the received count is handed to ReplayReactions along with the same method. Block is
 * pushed only where the hero is authoritative, so both paths can share OnExhaustCard.
 */
#include "game/rules/influences/trowel_influence.h"

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_event_influences.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskCardEventInfluencesShared;

namespace {
constexpr const char* kBlock = "Block";
}  // namespace

VYR_CLASS(DskTrowelInfluence, DskOnExhaustCardInfluence)

void DskTrowelInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlock));
}

int DskTrowelInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    if (IsExhaust(moved) && LocalLinkedHeroOf(moved, GetLinkedCharacterId())) {
      DskDungeon* arena = DskDungeon::GetCurrentArena();
      OnExhaustCard(arena);
      TriggerOwnerEffects(arena);
      NotifyUsed();
      ++reactionsSeen_;
      // The reaction count is part of the encoded state, so the state is marked changed after it
      // rises.
      SetDirty(true);
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskTrowelInfluence::OnExhaustCard(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  // A "Block" of 3 with a counter of 2 gives 6.
  if (hero && hero->authoritative)
    DskInfluenceSupport::PushCharacterBlock(PilesOf(hero), ParamTimesCounter(kBlock, 1));
}

bool DskTrowelInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && WriteI32(stream, reactionsSeen_);
}

bool DskTrowelInfluence::DecodeState(Vyr::File* stream) {
  int32_t total = 0;
  // Both reads have to succeed before anything is replayed; after a failure the reaction count
  // stays as it was.
  if (!DskInfluenceInstanceBase::DecodeState(stream) || !ReadI32(stream, total)) return false;
  ReplayReactions(reactionsSeen_, total, "DskTrowelInfluence", this,
                  [this](DskDungeon* arena) { OnExhaustCard(arena); });
  return true;
}
