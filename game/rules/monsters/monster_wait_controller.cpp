/*
 * Holds the monster's queue for a set time and can run a mover on the figure meanwhile.
 * NotifyStart inserts the mover and NotifyFinish kills it, while the duration alone sets the
 * length of the pause.
 */
#include "game/rules/monsters/monster_wait_controller.h"

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_controllers.h"

VYR_IMPLEMENT_CLASS(DskMonsterWaitController, "DskMonsterWaitController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterWaitController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterWaitController, DskMonsterObjController))

DskMonsterWaitController::DskMonsterWaitController(Vyr::HierMover* mover, uint32_t durationMs)
    : attachedMover(mover), duration(durationMs) {}

DskMonsterWaitController::~DskMonsterWaitController() = default;

void DskMonsterWaitController::Setup(Vyr::Object* observer, float seconds) {
  AddObserver(observer);
  duration = DskBattleTiming::WholeMs(seconds * 1000.0f);
  // Drops a mover given to the constructor, so after Setup the controller is a plain pause.
  attachedMover = nullptr;
}

void DskMonsterWaitController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  // The extra reference keeps this controller alive until the method returns, even if a call below
  // releases the others.
  Vyr::StrongRef<DskMonsterWaitController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  // The wait runs its course without a mover or a figure; only the animation is left out.
  if (!attachedMover || !figure) return;
  if (Vyr::HierHierarchyInstance* instance = figure->GetInstance()) instance->InsertMover(attachedMover.Get());
}

void DskMonsterWaitController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterWaitController> self(this);
  if (attachedMover) attachedMover->Kill(0.2f);
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterWaitController::Fields(S& s) {
  // The mover is not sent, so a controller decoded from a stream gets the pause only.
  return s(duration);
}

void DskMonsterWaitController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterWaitController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
