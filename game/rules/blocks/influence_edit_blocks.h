#pragma once
// What the card blocks that act on influences already in play share: the playing hero's influence
// group and the tests of a live or tagged influence.
#include <string>

#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"

namespace DskInfluenceEditBlocksShared {

// The playing hero's influence group; null without a hero (never the battle's own group).
DskInfluenceGroup* CharacterGroup(const DskCardContext& context);
// Neither bound to a gone figure nor done.
bool IsLive(DskDungeon* arena, DskInfluenceInstanceBase* influence);
bool HasTag(DskInfluenceInstanceBase* influence, const std::string& tag);

}  // namespace DskInfluenceEditBlocksShared
