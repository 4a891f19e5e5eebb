#pragma once
// A missile on the board: it flies from a start point to a target figure (followed while it lives)
// or to a point, bent sideways by an arc, keeps the battle busy while it flies and, when a monster's
// attack launched it, lands that attack's hit on the hero it reaches; when a card block launched it,
// runs that block's on-hit blocks in the card's stored context from the point of arrival.
#include <cstdint>
#include <string>

#include "dungeon/objects/missile_view_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/rules/board/dungeon_logic_obj.h"
#include "game/rules/board/card_context_cache.h"

class EmwDungObj;

struct DskProjectileParams {
  int32_t kind = 0;
  int32_t variant = 0;
  int32_t missileFlags = 0;
  bool noView = false;
  std::string effectPath;
  float speed = 500.0f;  // board units per second
  float arc = 0.0f;      // sideways bend as a fraction of the flight length; the sign picks the side
  Vyr::Point2D<float> start{0.0f, 0.0f};
  Vyr::WeakRef target;  // an EmwDungObj
  Vyr::Point2D<float> targetPoint{0.0f, 0.0f};
  Vyr::WeakRef onHitBlocks;   // a card block whose second child group runs on arrival
  Vyr::WeakRef attacker;      // the monster whose attack lands on arrival
  Vyr::WeakRef attackAction;  // its action, which lands the hit (DskMonsterActionBase::LandMissile)
};

class DskProjectileLogicObj : public DskDungeonLogicObj {
  VYR_DECLARE_CLASS(DskProjectileLogicObj)
 public:
  // Launches from the start towards the target (or the target point) on the arena's clock.
  void Init(DskDungeon* arena, const DskProjectileParams& launch);
  void Update(float dt, DskDungeon* arena) override;
  bool IsFinished(DskDungeon*) override { return done; }
  // Evaporates the view and stops the trail.
  void Abort(DskDungeon* arena) override;
  bool IsBusy() override { return true; }
  // The stored context's hero and card.
  bool UsesCardContext(const DskCardContext& context) override;

  // Where the missile is now.
  Vyr::Point2D<float> GetPosition() const { return position; }

  DskProjectileParams params;
  uint32_t startTime = 0;
  uint32_t endTime = 0;
  // Ends the flight at once, with no hit, when the target figure goes away.
  bool abortWithoutTarget = true;
  bool done = false;
  Vyr::Point2D<float> delta{0.0f, 0.0f};
  float distance = 100.0f;
  Vyr::Point2D<float> position{0.0f, 0.0f};
  // The card context the on-hit blocks run in.
  DskCardContextCache contextCache;
  // The flying view, and the particle effect trailing it.
  Vyr::StrongRef<EmwMissileViewObj> view;
  Vyr::StrongRef<EmwPartFXObj> trail;

 private:
  EmwDungObj* LiveTarget() const;
  void Hit(DskDungeon* arena);
  // Stops the trail emitting; its object leaves once its particles are gone.
  void StopTrail();
};
