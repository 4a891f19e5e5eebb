/*
 * Passes a mark on when its bearer dies. OnCardKillsMonster lights the influence if a card's
 * victim bears the mark. OnMonsterKilled tests the same link, plays the effects and, on the
 * server, creates the mark on another monster. Both find the mark by its configured name and
 * compare its linked id with the monster's id.
 */
#include "game/rules/influences/transfer_mark_on_monster_death_influence.h"

#include <cstdint>
#include <string>

#include "engine/core/log_sink.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/mark_influence.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMarkInfluenceShared;

VYR_CLASS(DskTransferMarkOnMonsterDeathInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskTransferMarkOnMonsterDeathInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

void DskTransferMarkOnMonsterDeathInfluence::OnCardKillsMonster(DskCharacterObj*, DskMonsterObj* monster,
                                                                DskCardContext context) {
  DskInfluenceInstanceBase* mark =
      DskMarks::FindMark(context.dungeon, GetParamString(kInfluenceName, kDefaultMarkName));
  // Also puts the light out when the victim is unmarked or no mark exists.
  SetActive(mark && monster && mark->GetLinkedCharacterId() == monster->id);
}

void DskTransferMarkOnMonsterDeathInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj*,
                                                             DskCardContextCache*) {
  const std::string name = GetParamString(kInfluenceName, kDefaultMarkName);
  DskInfluenceInstanceBase* mark = DskMarks::FindMark(arena, name);
  if (!mark || !monster || mark->GetLinkedCharacterId() != monster->id) return;
  NotifyUsed();
  TriggerOwnerEffects(arena);
  // The effects play on any machine that gets here, but the random choice below is made by the
  // server alone, so machines cannot choose different monsters.
  if (!arena->IsServer()) return;
  DskMonsterObj* next = DskMarks::RandomMonster(arena, monster);
  // With no other monster to take it, no mark is created.
  if (!next) return;
  // Counts across all groups, not just the owner's: a mark at 4 with two of these influences in
  // battle is created anew at 6.
  int32_t transfers = 0;
  for (DskInfluenceGroup* group : arena->GetInfluenceController()->Groups().Members())
    for (DskInfluenceInstanceBase* influence : group->Influences())
      if (Vyr::Cast<DskTransferMarkOnMonsterDeathInfluence>(static_cast<Vyr::Object*>(influence))) ++transfers;
  if (!DskMarks::CreateMark(arena, name, next, mark->GetCounter() + transfers))
    Vyr::Log(Vyr::LOG_ERROR, "DskTransferMarkOnMonsterDeathInfluence::OnMonsterKilled -> cannot find %s",
             name.c_str());
}
