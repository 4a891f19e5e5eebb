/*
 * Holds the tests that card damage bonuses share: whose card it is, how far away the target stands
 * and whether the card's tags fit. Each reads only the card context, the target and the
 * influence's own parameters, so they can be called in any order.
 */
#include "game/rules/influences/card_bonus_influence_base.h"

#include <set>
#include <string>
#include <vector>

#include "engine/storage/text_utils.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskCardBonusInfluenceBaseShared;

// ---- shared ----

bool DskCardBonusInfluenceBase::IsOwnersCardOnMonster(const DskCardContext& context, EmwDungObj* target) const {
  return context.character && context.character->id == GetLinkedCharacterId() && Vyr::Cast<DskMonsterObj>(target);
}

int DskCardBonusInfluenceBase::DistanceBand(const DskCardContext& context, EmwDungObj* target) {
  // The context's own dungeon takes precedence over the current one. Without an arena or target
  // the answer is 2, the band that is neither near nor far.
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  if (!arena || !target) return 2;
  const Vyr::Point2D<float> at = target->GetPos();
  return arena->GetSpace().GetRangeRing(at.x, at.y);
}

bool DskCardBonusInfluenceBase::MatchesTagFilter(const DskCardContext& context) const {
  if (!context.cardClass) return false;
  const std::vector<std::string> words = Vyr::SplitWords(GetParamString(kTagFilter, ""), " ,\t\n\r");
  // Whole words are compared: the filter "fire, ice" accepts a card tagged ice but not one tagged
  // icy.
  const std::set<std::string> filter(words.begin(), words.end());
  for (const std::string& tag : context.cardClass->tags)
    if (!tag.empty() && filter.count(tag)) return true;
  return false;
}
