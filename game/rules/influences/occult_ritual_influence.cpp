/*
 * Raises the counter whenever the linked hero, played on this machine, asks to use a card, and
 * keeps a running total of those reactions. ProcessEvent makes the live change through OnPlayCard
 * and then bumps reactionsSeen_. EncodeState writes that total behind the base state, and
 * DecodeState hands it to the shared replay with OnPlayCard as the step to repeat.
 */
#include "game/rules/influences/occult_ritual_influence.h"

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_event_influences.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskCardEventInfluencesShared;

namespace {
constexpr const char* kChargesPerPlay = "Charges per play";
}  // namespace

VYR_CLASS(DskOccultRitualInfluence, DskOnPlayCardInfluence)

void DskOccultRitualInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChargesPerPlay));
}

int DskOccultRitualInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    DskCharacterObj* hero = static_cast<DskEventPlayCard*>(event)->context.character;
    if (hero && hero->authoritative && hero->id == GetLinkedCharacterId()) {
      DskDungeon* arena = DskDungeon::GetCurrentArena();
      OnPlayCard(arena);
      TriggerOwnerEffects(arena);
      NotifyUsed();
      ++reactionsSeen_;
      SetDirty(true);
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskOccultRitualInfluence::OnPlayCard(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  // The hero is looked up and tested again because a replay gets here without the checks in
  // ProcessEvent. A counter of 4 with 2 charges per play becomes 6.
  if (hero && hero->authoritative) SetCounter(GetCounter() + GetParamInt(kChargesPerPlay, 1));
}

bool DskOccultRitualInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && WriteI32(stream, reactionsSeen_);
}

bool DskOccultRitualInfluence::DecodeState(Vyr::File* stream) {
  int32_t total = 0;
  // Must read in the order EncodeState writes: base state, then total. A failed read returns
  // before reactionsSeen_ is touched.
  if (!DskInfluenceInstanceBase::DecodeState(stream) || !ReadI32(stream, total)) return false;
  ReplayReactions(reactionsSeen_, total, "DskOccultRitualInfluence", this,
                  [this](DskDungeon* arena) { OnPlayCard(arena); });
  return true;
}
