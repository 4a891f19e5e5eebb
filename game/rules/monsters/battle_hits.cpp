/*
 * Turns one hit description into the hit controller of a monster or a hero and puts it on that
 * figure's queue. The two Queue overloads fill in what differs between the sides, then Push sets
 * the shared fields and queues the controller.
 */
#include "game/rules/monsters/battle_hits.h"

#include "game/rules/board/character_hit_controller.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace DskBattleHits {
namespace {

// The fields every side's hit shares, then the figure's queue.
template <class Controller, class Figure>
Controller* Push(Figure* figure, Controller* controller, const DskHit& hit) {
  // Holds the new controller while it is being filled and pushed, before the figure takes it.
  Vyr::StrongRef<Controller> held(controller);
  controller->sourceObjectId = hit.sourceId;
  controller->duration = hit.durationMs;
  if (hit.context) controller->SetContext(*hit.context);
  if (hit.observer) controller->AddObserver(hit.observer);
  // Read before the push, so the hit's own duration is not counted. An explicit start time of 0 is
  // still honoured.
  controller->startTime = hit.startTime ? *hit.startTime : figure->GetControllersEndTime();
  figure->PushController(controller);
  return controller;
}

}  // namespace

DskMonsterHitController* Queue(DskMonsterObj* monster, const DskHit& hit) {
  if (!monster) return nullptr;
  auto* controller = new DskMonsterHitController();
  // Amounts must fit 16 bits: up to 65535 here, up to 32767 for a hero.
  controller->damage = static_cast<uint16_t>(hit.amount);
  controller->damageFlags = hit.flags;
  controller->showSwoosh = hit.swoosh.has_value();
  // Kind 0 can be a real choice, so showSwoosh is what tells it from no swoosh.
  controller->swooshKind = hit.swoosh.value_or(0);
  return Push(monster, controller, hit);
}

DskCharacterHitController* Queue(DskCharacterObj* hero, const DskHit& hit) {
  if (!hero) return nullptr;
  auto* controller = new DskCharacterHitController();
  controller->hit.amount = static_cast<int16_t>(hit.amount);
  controller->hit.flags = hit.flags;
  controller->swoosh = hit.swoosh;
  return Push(hero, controller, hit);
}

}  // namespace DskBattleHits
