/*
 * Moves a monster in a jump whose steps hang on the progress marks 0.25 and 0.75. NotifyStart sets
 * the jump state, crouches the figure and turns it; Update slides it along the ground and attaches
 * the arc and the landing squash as movers on its instance; NotifyFinish puts it exactly on the
 * destination. lastProgress links one update to the next, so each mark acts once.
 */
#include "game/rules/monsters/monster_jump_controller.h"

#include <algorithm>

#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/jump_flex_mover.h"
#include "dungeon/objects/jump_float_mover.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/visual_monster_obj.h"

using namespace DskMonsterMovementControllersShared;

namespace {
// Puts the mover at the head of the figure's mover list; nothing without an instance.
void Attach(DskMultiplayerObj* figure, Vyr::HierMover* mover) {
  // Holds the new mover during the call, so that one no instance takes is freed here.
  Vyr::StrongRef<Vyr::HierMover> keep(mover);
  if (Vyr::HierHierarchyInstance* instance = figure ? figure->GetInstance() : nullptr) instance->InsertMover(mover);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterJumpController, "DskMonsterJumpController", nullptr, &Vyr::UnnamedFactoryOf<DskMonsterJumpController>,
                    nullptr, nullptr, VYR_BASE(DskMonsterJumpController, DskMonsterMoveController))

uint32_t DskMonsterJumpController::GetDuration() {
  // A factor of 2 gives 500 ms. Create keeps the factor at 0.1 or more, so its jumps last 10
  // seconds at most.
  return DskBattleTiming::WholeMs(1000.0f / speedFactor, 1);
}

float DskMonsterJumpController::GetJumpHeight() const { return std::clamp(0.4f * Distance(), kMinHeight, kMaxHeight); }

void DskMonsterJumpController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterJumpController> self(this);
  SetState(figure, DMS_JUMP);
  Attach(figure, new EmwJumpFlexMover(kCrouchFlex, kCrouchRate * speedFactor));
  // A jump on the spot has no direction to turn to.
  if (figure && (to.x != from.x || to.y != from.y))
    DskDungeonHelpers::TurnObjTowards(figure, {to.x - from.x, to.y - from.y});
  DskMonsterMoveController::NotifyStart(arena, figure);
}

bool DskMonsterJumpController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (!arena || !figure) return false;
  const float t = GetProgress(arena);
  const float p = lastProgress;
  lastProgress = t;
  // Maps progress 0.25..0.75 to 0..1. At 0.5, s is 0.5 and e is 0.875, so most of the way is
  // covered early.
  const float s = std::clamp((t - 0.25f) * 2.0f, 0.0f, 1.0f);
  const float e = 1.0f + (s - 1.0f) * (s - 1.0f) * (s - 1.0f);
  MoveFigureTo(arena, figure, {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e});
  if (Crossed(p, t, 0.25f)) {
    // The arc lasts a quarter of the jump: up in one half of it, down in the other.
    const float arcTime = static_cast<float>(GetDuration()) / 1000.0f * 0.5f * 0.5f;
    Attach(figure, new EmwJumpFloatMover(GetJumpHeight(), arcTime * 0.5f, 0.0f, arcTime * 0.5f));
  }
  // Not an else: a long frame from 0.2 to 0.8 crosses both marks and must start both movers.
  if (Crossed(p, t, 0.75f)) {
    Attach(figure, new EmwJumpFlexMover(kLandingFlex, kLandingRate * speedFactor));
    NotifyCue(arena, figure, {}, 0);
  }
  return false;
}

void DskMonsterJumpController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  SnapAndSettle(arena, figure);
  DskMonsterMoveController::NotifyFinish(arena, figure);
}
