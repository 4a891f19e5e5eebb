/*
 * Flies a missile along a timed path and delivers its result on arrival. Init creates the optional
 * view and trail and fixes the start and end on the battle clock; Update derives the position from
 * that clock, moves both objects to it and calls Hit at the end of the path. Hit and Abort both
 * stop the trail and set `done`, which makes later updates return at once. Without an arena no
 * flight progresses.
 */
#include "game/rules/presentation/projectile_logic_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/monster_action_base.h"

namespace {
Vyr::RefObj* MakeProjectile() { return new DskProjectileLogicObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskProjectileLogicObj, "DskProjectileLogicObj", nullptr, &MakeProjectile, nullptr, nullptr,
                    VYR_BASE(DskProjectileLogicObj, DskDungeonLogicObj))

EmwDungObj* DskProjectileLogicObj::LiveTarget() const {
  // IsDead is not asked here: a figure counts as the target for as long as the reference resolves.
  return params.target.GetAs<EmwDungObj>();
}

void DskProjectileLogicObj::Init(DskDungeon* arena, const DskProjectileParams& launch) {
  params = launch;
  EmwDungObj* target = LiveTarget();
  const Vyr::Point2D<float> aim = target ? target->GetPos() : params.targetPoint;
  position = params.start;
  // Without a view the flight and its hit still run; only the visible missile and its sounds are
  // left out.
  if (!params.noView && arena) {
    EmwMissileViewInit init;
    init.x = params.start.x;
    init.y = params.start.y;
    float dx = aim.x - params.start.x, dy = aim.y - params.start.y;
    if (const float length = std::hypot(dx, dy); length > 0.0f) dx /= length, dy /= length;
    init.dirX = dx;
    init.dirY = dy;
    init.kind = params.kind;
    init.variant = params.variant;
    init.missileFlags = static_cast<uint32_t>(params.missileFlags);
    view = new EmwMissileViewObj(arena, init);
    view->PlayShootSound(arena);
    arena->InsertDungObj(view.Get(), false);
  }
  if (!params.effectPath.empty() && arena) {
    Vyr::StrongRef<EmwPartFXObj> effect(new EmwPartFXObj);
    effect->SetEffect(params.effectPath.c_str(), 0.0f, 0.0f, 0.0f);
    // A trail that fails to load is logged and dropped, and the flight goes on without it.
    if (effect->GetEffectInstance()) {
      effect->SetPos(params.start.x, params.start.y);
      arena->InsertDungObj(effect.Get(), false);
      effect->flags |= EmwDungObj::FLAG_MAIN_PASS | EmwDungObj::FLAG_NO_MISSILES | EmwDungObj::FLAG_IGNORES_SPECIAL_EDGES;
      effect->autoRelease = true;
      effect->emitterOffset = {0.0f, -48.0f};
      trail = effect;
    } else {
      Vyr::Log(Vyr::LOG_ERROR, "DskProjectileLogicObj::Init -> Failed to load particle effect: %s",
               params.effectPath.c_str());
    }
  }
  startTime = arena ? arena->battleClock : 0;
  // Measured once at launch. The flight time stays fixed, so a missile whose target walks away
  // covers the longer path in the same time.
  delta = aim - params.start;
  distance = std::hypot(delta.x, delta.y);
  // A missile that cannot move arrives at once rather than never.
  const float seconds = params.speed > 0.0f ? distance / params.speed : 0.0f;
  // Milliseconds: 250 units at speed 500 take 500. The cap keeps the conversion within 32 bits.
  endTime = startTime + static_cast<uint32_t>(std::min(seconds * 1000.0f, 4.0e9f));
}

void DskProjectileLogicObj::Update(float, DskDungeon* arena) {
  if (done || !arena) return;
  EmwDungObj* target = LiveTarget();
  // A flight to a bare point needs `abortWithoutTarget` cleared, or its first update ends it here.
  if (abortWithoutTarget && !target) {
    Abort(arena);
    return;
  }
  const uint32_t now = arena->battleClock;
  float t = 1.0f;
  if (endTime > startTime)
    t = std::clamp(static_cast<float>(static_cast<int64_t>(now) - static_cast<int64_t>(startTime)) /
                       static_cast<float>(endTime - startTime),
                   0.0f, 1.0f);
  const Vyr::Point2D<float> aim = target ? target->GetPos() : params.targetPoint;
  // The bend keeps the launch direction while the line follows a moving target.
  const Vyr::Point2D<float> unit = distance > 0.0f ? Vyr::Point2D<float>{delta.x / distance, delta.y / distance} : delta;
  // The bend is 0 at both ends and widest halfway: an arc of 0.25 over 400 units gives 100 at t =
  // 0.5.
  const float side = params.arc * distance * std::sin(std::numbers::pi_v<float> * t);
  position = {params.start.x + (aim.x - params.start.x) * t - side * unit.y,
              params.start.y + (aim.y - params.start.y) * t + side * unit.x * arena->verticalScale};
  for (EmwDungObj* object : {static_cast<EmwDungObj*>(view.Get()), static_cast<EmwDungObj*>(trail.Get())})
    if (object && object->IsInScene()) arena->MoveDungObj(object, position.x - object->x, position.y - object->y);
  if (t >= 1.0f) Hit(arena);
}

bool DskProjectileLogicObj::UsesCardContext(const DskCardContext& context) {
  // Init does not fill this cache; whoever launches a card's missile has to, because Hit builds
  // the on-hit context from it.
  return contextCache.Matches(context);
}

void DskProjectileLogicObj::StopTrail() {
  if (trail) trail->Kill();
}

void DskProjectileLogicObj::Abort(DskDungeon* arena) {
  // A view already finished leaves no second puff.
  if (view && view->IsInScene()) view->Finish(arena, true);
  StopTrail();
  done = true;
}

void DskProjectileLogicObj::Hit(DskDungeon* arena) {
  if (view) {
    view->PlayTargetHitSound(arena);
    view->Finish(arena, false);
  }
  StopTrail();
  done = true;
  // The strong reference keeps the block alive while its children execute, whatever they do to the
  // board.
  if (Vyr::StrongRef<DskCardBlockBase> holder(params.onHitBlocks.GetAs<DskCardBlockBase>()); holder) {
    std::optional<DskCardContext> context = contextCache.CreateContext(true);
    // Without a context the method ends here, so an attack action is not landed either.
    if (!context) return;
    const DskCardBlockBase::EffectOrigin arrival = position;
    for (DskCardBlockBase* block : holder->ChildBlocks(1)) block->Execute(*context, arrival);
  }
  auto* action = params.attackAction.GetAs<DskMonsterActionBase>();
  auto* hero = Vyr::Cast<DskCharacterObj>(LiveTarget());
  // Only a character takes the attack's hit; a flight that ended at a point or at another kind of
  // object lands none.
  if (action && hero) action->LandMissile(arena, params.attacker.GetAs<DskMultiplayerObj>(), hero);
}
