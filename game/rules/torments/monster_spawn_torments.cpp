/*
 * Passes a monster that is about to be summoned through the torments of the heroes on the board
 * and returns the rewritten spawn. Each matching modifier receives the result of the one before
 * it, so their order can affect the outcome. BindMonsterEdges must run before the monsters can
 * reach Apply through their edge.
 */
#include "game/rules/torments/monster_spawn_torments.h"

#include <vector>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/modify_monsters_modifier_base.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

namespace DskMonsterSpawnTorments {

DskMonsterSpawn Apply(DskDungeon* dungeon, const DskMonsterSpawn& spawn, DskMonsterObj* summoner) {
  DskMonsterSpawn current = spawn;
  if (!dungeon) return current;
  // This stays null when there is no summoner, when its owner id is 0, or when that id does not
  // lead to a character with a fitting instance.
  DskCharacterInstanceBase* summonerOwner = nullptr;
  if (summoner && summoner->ownerCharacterId != 0)
    if (auto* owner = Vyr::Cast<DskCharacterObj>(dungeon->GetObjectById(summoner->ownerCharacterId)))
      summonerOwner = Vyr::Cast<DskCharacterInstanceBase>(owner->GetCharacterInstance());
  for (const auto& [id, ref] : dungeon->CharacterMap()) {
    auto* figure = ref.GetAs<DskCharacterObj>();
    auto* holder = figure ? Vyr::Cast<DskCharacterInstanceBase>(figure->GetCharacterInstance()) : nullptr;
    if (!holder) continue;
    // The extra references keep the hero, the torment and its modifiers alive while the modifiers'
    // own code runs.
    Vyr::StrongRef<DskCharacterInstanceBase> keepHolder(holder);
    for (Vyr::VyrGroup group : {Vyr::VyrGroup(DskCharacterInstanceBase::TORMENTS),
                                Vyr::VyrGroup(DskCharacterInstanceBase::BATTLE_TORMENTS)}) {
      // The group number is checked against the count before the group is asked for.
      Vyr::IDynGroup* torments = uint32_t(group) < holder->GetGroupCount() ? holder->GetGroup(group) : nullptr;
      if (!torments) continue;
      std::vector<Vyr::Object*> members;
      torments->EnumInto(members);
      for (Vyr::Object* member : members) {
        auto* torment = Vyr::Cast<DskTormentInstance>(member);
        DskTormentClass* tormentClass = torment ? torment->GetTormentClass() : nullptr;
        if (!tormentClass) continue;
        Vyr::StrongRef<DskTormentInstance> keepTorment(torment);
        // The loop runs over a copy, so a change to the class's own modifier list does not disturb
        // it.
        std::vector<Vyr::StrongRef<DskTormentModifier>> modifiers(tormentClass->Modifiers().Members().begin(),
                                                                 tormentClass->Modifiers().Members().end());
        for (auto& modifier : modifiers)
          if (auto* rewrite = Vyr::Cast<DskModifyMonstersModifierBase>(modifier.Get()))
            current = rewrite->ModifyMonsterSpawn(spawn, current, summoner, summonerOwner, holder, torment);
      }
    }
  }
  return current;
}

void BindMonsterEdges() { GetDskMonsterEdges().TormentSpawnModifiers = &Apply; }

}  // namespace DskMonsterSpawnTorments
