#pragma once
// What several influences that act on their hero's kills share (each has a header of its own in
// this folder): the killer's hero, whether monsters remain, and fetching tagged cards into the hand.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/influences/influence_hooks.h"

namespace DskKillTriggerInfluencesShared {

// The killer when it is the hero figure of that id.
DskCharacterObj* HeroWithId(EmwDungObj* killer, uint32_t id);
bool MonstersRemain(DskDungeon* arena);

// The cards of the draw pile, then of the discard pile, whose class carries one of the tags.
std::vector<DskCardInstance*> TaggedCards(DskCharacterDungeonComponent* piles, const std::vector<std::string>& tags);

// One of the cards, chosen with the shared engine, into the hand (the discard pile when it is full).
void TakeOneIntoHand(DskCharacterDungeonComponent* piles, const std::vector<DskCardInstance*>& cards);

}  // namespace DskKillTriggerInfluencesShared
