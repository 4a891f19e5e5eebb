#pragma once
// What the heroes' battle states share: the end of the screen's input, the achievement posts and the
// figures this machine changes.
#include <cstdint>

#include "game/rules/battle/battle_state.h"
#include "game/rules/content/card_context.h"
#include "game/rules/edges/achievement_event.h"

class DskBattleControllerBase;
class DskCharacterObj;

namespace DskPlayerTurnStatesShared {

// The player has asked to end the turn, or it was ended for them: no more input until it is over.
void StopScreenInput(DskBattleControllerBase* controller);
void PostAchievement(DskAchievementEvents::AchievementEvent&& event);

// A hero figure of the arena that this machine changes, by id; null otherwise.
DskCharacterObj* OwnedFigure(DskBattleControllerBase* controller, uint32_t id);

}  // namespace DskPlayerTurnStatesShared
