#pragma once
// The battle-start state of the heroes' torments: their battle-start hooks run, then the influences
// of their push-influence modifiers are put on the heroes; the round transition follows.
#include "engine/core/geometry.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/torments/push_influence_torment_modifier.h"

class DskCharacterInstanceBase;
class DskCharacterObj;
class DskDungeon;
class DskPushInfluenceTormentModifier;

class DskTormentInfluencesBattleState : public DskBattleState {
  VYR_DECLARE_CLASS(DskTormentInfluencesBattleState)
 public:
  // Applies every hero's torments.
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Hands over to the round transition into the monsters' first preparation.
  void Update(float step, DskBattleControllerBase* controller) override;

  // Pushes the modifier's influence on the hero behind the figure, when its filter allows.
  static void CreateInfluence(DskPushInfluenceTormentModifier* modifier, DskTormentInstance* torment,
                              DskBattleControllerBase* controller, DskCharacterInstanceBase* hero,
                              DskCharacterObj* figure);
  // Whether the hero's selected path on its current floor is a boss's.
  static bool FightsBoss(DskCharacterInstanceBase* hero);
  // Where a new influence of the figure starts on screen: the figure's board position seen through
  // the arena's camera, 50 units up.
  static Vyr::Point2D<float> StartPosition(DskDungeon* arena, DskCharacterObj* figure);

  bool handedOver = false;
};
