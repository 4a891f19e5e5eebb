/*
 * Filters the controller's characters down to the heroes, in the order GetCharacters gives them.
 */
#include "game/rules/run/battle_heroes.h"

#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/run/character_instance_base.h"

std::vector<DskCharacterInstanceBase*> DskListBattleHeroes(DskBattleControllerBase* controller) {
  std::vector<DskCharacterInstanceBase*> heroes;
  if (!controller) return heroes;
  std::vector<Vyr::Object*> objects;
  controller->GetCharacters(objects);
  // The cast drops characters that are not heroes; the pointers returned carry no ownership.
  for (Vyr::Object* object : objects)
    if (auto* hero = Vyr::Cast<DskCharacterInstanceBase>(object)) heroes.push_back(hero);
  return heroes;
}
