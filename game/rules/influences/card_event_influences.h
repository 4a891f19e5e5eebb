#pragma once
// What several influences that react to their hero's cards share (each has a header of its own in
// this folder): which hero a card move belongs to and the replay of a peer's reactions.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/influence_support.h"

struct DskEventCardMoved;

namespace DskCardEventInfluencesShared {

// The hero figure of the piles that sent a card move, when it is the linked hero and decided here.
DskCharacterObj* LocalLinkedHeroOf(DskEventCardMoved* moved, uint32_t linkedCharacterId);
bool IsExhaust(DskEventCardMoved* moved);

// A peer's reaction total moves the local one only forward; each new reaction is replayed, at most
// one record's share.
template <class Replay>
void ReplayReactions(int32_t& seen, int32_t total, const char* who, DskInfluenceInstanceBase* influence,
                     Replay replay) {
  DskDungeon* arena = DskInfluenceSupport::ReplayArena();
  if (total <= seen || !arena) return;
  for (int64_t i = DskInfluenceSupport::ReplaySteps(seen, total, who, "reactions"); i > 0; --i) replay(arena);
  influence->TriggerOwnerEffects(arena);
  influence->NotifyUsed();
  seen = total;
}

}  // namespace DskCardEventInfluencesShared
