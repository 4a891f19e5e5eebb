/*
 * Applies an HP change to a living hero through the battle component, then plays the heal effect
 * and starts the death if no HP is left.
 */
#include "game/rules/board/character_hp_controller.h"

#include <numbers>

#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"

VYR_IMPLEMENT_CLASS(DskCharacterHPController, "DskCharacterHPController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskCharacterHPController>, nullptr, nullptr,
                    VYR_BASE(DskCharacterHPController, DskCharacterObjController))

void DskCharacterHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  if (!hero || !hero->IsAlive()) return;
  // Keeps the controller, and with it the reason string passed to SetHP, alive through the calls
  // below.
  Vyr::StrongRef<DskCharacterHPController> self(this);
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterDungeonComponent* component = hero->GetBattleComponent();
  const int32_t before = component->hitPoints;
  // The lower bound is 1 with keepAlive and 0 otherwise, the upper one the hero's maximum HP.
  const int16_t after = Changed(before, keepAlive ? 1 : 0, component->maxHitPoints);
  component->SetHP(after, reason.c_str());
  // Only healing from the hero itself is tallied, and by the real gain: 28 to 30 counts 2 even if
  // the change was 5. CountHealed ignores losses.
  if (sourceId == hero->id) component->CountHealed(after - before);
  if (defaultEffect) {
    if (change > 0)
      GetDskBoardEdges().CommonEffect("player_heal", arena, hero);
    else if (change < 0)
      Vyr::Log(Vyr::LOG_WARNING, "DskCharacterHPController::NotifyStart -> change < 0 not implemented");
  }
  // Comes last, so the HP event is out before the death begins.
  if (after < 1) hero->Die(arena);
}

template <class S>
bool DskCharacterHPController::Fields(S& s) {
  return s(reason);
}

void DskCharacterHPController::Encode(Vyr::File* stream) {
  DskCharacterValueController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterHPController::Decode(Vyr::File* stream) {
  return DskCharacterValueController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
