/*
 * Registers the hero interface and uses it to reach a hero's piles.
 */
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_dungeon_component.h"

VYR_IMPLEMENT_INTERFACE(IDskBattleCharacter, "IDskBattleCharacter", nullptr)

DskCharacterDungeonComponent* DskBattlePiles::PilesOf(Vyr::Object* hero) {
  auto* character = Vyr::Cast<IDskBattleCharacter>(hero);
  // A hero outside a battle gives null here too.
  return character ? character->GetDungeonComponent() : nullptr;
}
