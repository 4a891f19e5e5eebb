/*
 * Registers the battle figure types with the class registry and answers two questions about a
 * figure: whether its controllers still use a card context, and which battle character stands
 * behind a hero.
 */
#include "game/battle/battle_figures.h"

#include "game/battle/battle_character.h"

VYR_IMPLEMENT_INTERFACE(IDskBattleCharacter, "IDskBattleCharacter", nullptr)
VYR_IMPLEMENT_CLASS(DskDungeonObjController, "DskDungeonObjController", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskDungeonObjController, Vyr::RefObj))
VYR_IMPLEMENT_CLASS(DskMultiplayerObj, "DskMultiplayerObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMultiplayerObj, EmwDungObj))
VYR_IMPLEMENT_CLASS(DskCharacterObj, "DskCharacterObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskCharacterObj, DskMultiplayerObj))

bool DskMultiplayerObj::ControllersUseCardContext(const DskCardContext& context) const {
  // The running controller is held apart from the queue, so both places are asked. Either may hold
  // null, which counts as not using the context.
  if (runningController && runningController->UsesCardContext(context)) return true;
  for (const auto& queued : queuedControllers)
    if (queued && queued->UsesCardContext(context)) return true;
  return false;
}

void DskCharacterObj::Init(Vyr::Object* characterInstance) { characterInstance_ = characterInstance; }

IDskBattleCharacter* DskCharacterObj::GetCharacter() const {
  // The instance is kept as a plain object and cast on each call; callers test the result for
  // null.
  return Vyr::Cast<IDskBattleCharacter>(characterInstance_.Get());
}
