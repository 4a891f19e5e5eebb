#include "game/rules/monsters/monster_movement_controllers.h"

#include <algorithm>
#include <cmath>

#include "dungeon/objects/jump_flex_mover.h"
#include "dungeon/objects/jump_float_mover.h"
#include "dungeon/objects/reserved_space_obj.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/storage/field_stream.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
// Controllers are made by their default factory only.
template <class T>
Vyr::RefObj* MakeMove() {
  return new T;
}
}  // namespace

VYR_CLASS(DskMonsterMoveController, DskMonsterObjController)
VYR_IMPLEMENT_CLASS(DskMonsterWalkController, "DskMonsterWalkController", nullptr, &MakeMove<DskMonsterWalkController>,
                    nullptr, nullptr, VYR_BASE(DskMonsterWalkController, DskMonsterMoveController))
VYR_IMPLEMENT_CLASS(DskMonsterJumpController, "DskMonsterJumpController", nullptr, &MakeMove<DskMonsterJumpController>,
                    nullptr, nullptr, VYR_BASE(DskMonsterJumpController, DskMonsterMoveController))
VYR_IMPLEMENT_CLASS(DskMonsterTeleportController, "DskMonsterTeleportController", nullptr,
                    &MakeMove<DskMonsterTeleportController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterTeleportController, DskMonsterMoveController))

namespace {

constexpr float kMinSpeedFactor = 0.1f;
constexpr float kJumpSpeedScale = 0.67f;
constexpr uint32_t kThawMs = 200;

// Whether progress crossed the mark between the last update and this one.
bool Crossed(float last, float now, float mark) { return last < mark && mark <= now; }

Vyr::Point2D<float> ArenaCentre(DskDungeon* arena) {
  return {arena->GetSpace().GetCentreX(), arena->GetSpace().GetCentreY()};
}

void SetState(DskMultiplayerObj* figure, uint32_t state) {
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->SetState(state, -1);
}

void FaceCentre(DskDungeon* arena, DskMultiplayerObj* figure) {
  const Vyr::Point2D<float> centre = ArenaCentre(arena);
  DskDungeonHelpers::TurnObjTowards(figure, {centre.x - figure->x, centre.y - figure->y});
}

// Puts the mover at the head of the figure's mover list; nothing without an instance.
void Attach(DskMultiplayerObj* figure, Vyr::HierMover* mover) {
  Vyr::StrongRef<Vyr::HierMover> keep(mover);
  if (Vyr::HierHierarchyInstance* instance = figure ? figure->GetInstance() : nullptr) instance->InsertMover(mover);
}

}  // namespace

// ---- creation ----

DskMonsterMoveController* DskMonsterMoveController::Create(float speed, uint8_t style, Vyr::Object* observer,
                                                           Vyr::Point2D<float> from, Vyr::Point2D<float> to) {
  const float scaled = speed * DskBattleTiming::CurrentSpeed();
  DskMonsterMoveController* move = nullptr;
  switch (style) {
    case STYLE_JUMP: {
      auto* jump = new DskMonsterJumpController();
      const float factor = scaled * kJumpSpeedScale;
      jump->speedFactor = factor > kMinSpeedFactor ? factor : kMinSpeedFactor;
      move = jump;
      break;
    }
    case STYLE_TELEPORT: {
      auto* teleport = new DskMonsterTeleportController();
      teleport->speedFactor = scaled > kMinSpeedFactor ? scaled : kMinSpeedFactor;
      move = teleport;
      break;
    }
    default: {
      if (style != STYLE_WALK)
        Vyr::Log(Vyr::LOG_ERROR,
                 "DskMonsterMoveController::Create -> undefined move style (%d), defaulting to walk",
                 style);
      auto* walk = new DskMonsterWalkController();
      walk->speed = std::max(scaled, kMinSpeedFactor) * DskMonsterWalkController::kUnitsPerSecond;
      walk->from = from;
      walk->to = to;
      walk->walkTime = walk->Distance() / walk->speed;
      move = walk;
      break;
    }
  }
  if (observer) move->AddObserver(observer);
  move->from = from;
  move->to = to;
  return move;
}

// ---- shared ----

float DskMonsterMoveController::Distance() const { return std::hypot(to.x - from.x, to.y - from.y); }

void DskMonsterMoveController::MoveFigureTo(DskDungeon* arena, DskMultiplayerObj* figure, Vyr::Point2D<float> point) {
  if (!arena || !figure) return;
  if (figure->IsInScene())
    arena->MoveDungObj(figure, point.x - figure->x, point.y - figure->y);
  else
    figure->SetPos(point.x, point.y);
}

void DskMonsterMoveController::SnapAndSettle(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (!arena || !figure) return;
  MoveFigureTo(arena, figure, to);
  SetState(figure, DMS_IDLE);
  FaceCentre(arena, figure);
  DskMonsterOpacity::FadeTo(figure, 1.0f);
}

void DskMonsterMoveController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (auto* reserved = attachedObject.GetAs<EmwDungObj>(); reserved && arena) arena->RemoveDungObj(reserved, 0.0f);
  attachedObject = Vyr::WeakRef();
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterMoveController::Fields(S& s) {
  bool ok = s(from, to);
  for (int i = 0; i < SentFloats(); ++i) ok = s(Floats()[i]) && ok;
  return ok;
}

void DskMonsterMoveController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterMoveController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

// ---- walk ----

uint32_t DskMonsterWalkController::GetDuration() {
  return DskBattleTiming::WholeMs(walkTime * 1000.0f, 1);
}

void DskMonsterWalkController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterWalkController> self(this);
  DskMonsterMoveController::NotifyStart(arena, figure);
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->speedMultiplier = speed;
  SetState(figure, DMS_MOVE_TO_DEST);
  MoveFigureTo(arena, figure, from);
}

bool DskMonsterWalkController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (!arena || !figure) return false;
  const float t = GetProgress(arena);
  Vyr::Point2D<float> point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
  const float dx = point.x - figure->x, dy = point.y - figure->y;
  if (dx != 0 || dy != 0) DskDungeonHelpers::TurnObjTowards(figure, {dx, dy});
  MoveFigureTo(arena, figure, point);
  return false;
}

void DskMonsterWalkController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  SnapAndSettle(arena, figure);
  NotifyCue(arena, figure, {}, 0);
  DskMonsterMoveController::NotifyFinish(arena, figure);
}

// ---- jump ----

uint32_t DskMonsterJumpController::GetDuration() {
  return DskBattleTiming::WholeMs(1000.0f / speedFactor, 1);
}

float DskMonsterJumpController::GetJumpHeight() const { return std::clamp(0.4f * Distance(), kMinHeight, kMaxHeight); }

void DskMonsterJumpController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterJumpController> self(this);
  SetState(figure, DMS_JUMP);
  Attach(figure, new EmwJumpFlexMover(kCrouchFlex, kCrouchRate * speedFactor));
  if (figure && (to.x != from.x || to.y != from.y))
    DskDungeonHelpers::TurnObjTowards(figure, {to.x - from.x, to.y - from.y});
  DskMonsterMoveController::NotifyStart(arena, figure);
}

bool DskMonsterJumpController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (!arena || !figure) return false;
  const float t = GetProgress(arena);
  const float p = lastProgress;
  lastProgress = t;
  const float s = std::clamp((t - 0.25f) * 2.0f, 0.0f, 1.0f);
  const float e = 1.0f + (s - 1.0f) * (s - 1.0f) * (s - 1.0f);
  MoveFigureTo(arena, figure, {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e});
  if (Crossed(p, t, 0.25f)) {
    // The arc lasts a quarter of the jump: up in one half of it, down in the other.
    const float arcTime = static_cast<float>(GetDuration()) / 1000.0f * 0.5f * 0.5f;
    Attach(figure, new EmwJumpFloatMover(GetJumpHeight(), arcTime * 0.5f, 0.0f, arcTime * 0.5f));
  }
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

// ---- teleport ----

uint32_t DskMonsterTeleportController::GetDuration() {
  return DskBattleTiming::WholeMs(2000.0f / speedFactor, 1);
}

void DskMonsterTeleportController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterTeleportController> self(this);
  DskMonsterOpacity::FadeTo(figure, 0.0f);
  // The effect plays at the teleport's pace.
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->TeleportEffect(false, 1.0f / speedFactor);
  DskMonsterMoveController::NotifyStart(arena, figure);
}

bool DskMonsterTeleportController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (!arena || !figure) return false;
  const float t = GetProgress(arena);
  const float p = lastProgress;
  lastProgress = t;
  if (Crossed(p, t, 0.4f)) SetState(figure, DMS_HIDDEN);
  if (Crossed(p, t, 0.5f)) {
    MoveFigureTo(arena, figure, to);
    FaceCentre(arena, figure);
  }
  if (Crossed(p, t, 0.66f)) {
    SetState(figure, DMS_IDLE);
    if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->TeleportEffect(true, 1.0f / speedFactor);
  }
  return false;
}

void DskMonsterTeleportController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  SnapAndSettle(arena, figure);
  NotifyCue(arena, figure, {}, 0);
  DskMonsterMoveController::NotifyFinish(arena, figure);
}

// ---- moving a monster ----

namespace DskDungeonHelpers {

bool MoveMonsterTo(DskDungeon* arena, DskMonsterObj* monster, float speed, uint8_t style, Vyr::Object* observer,
                   Vyr::Point2D<float> destination) {
  if (!arena || !monster) return false;
  if (observer) {
    if (DskDungeonObjController* freeze = monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE)) {
      monster->StopParallelController(arena, freeze);
      Vyr::StrongRef<DskMonsterWaitController> thaw(new DskMonsterWaitController(nullptr, kThawMs));
      thaw->startTime = monster->GetControllersEndTime();
      thaw->AddObserver(observer);
      monster->PushController(thaw.Get());
      return false;
    }
  }
  Vyr::StrongRef<DskMonsterMoveController> move(
      DskMonsterMoveController::Create(speed, style, observer, {monster->x, monster->y}, destination));
  move->startTime = monster->GetControllersEndTime();

  Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj());
  reserved->Init(monster->radius, 0, "monster_move", -1.0f, destination.x, destination.y);
  reserved->owner = Vyr::WeakRef(monster);
  if (DskMonsterClass* cls = monster->GetMonsterClass()) {
    reserved->footprint.width = cls->colliderSize.x;
    reserved->footprint.above = cls->colliderSize.y;
    reserved->footprint.below = cls->colliderSize.z;
    reserved->footprint.offset = cls->colliderCenterOffset;
    reserved->footprint.enabled = 1;
  }
  if (arena->InsertDungObj(reserved.Get(), false)) move->attachedObject = Vyr::WeakRef(reserved.Get());
  monster->PushController(move.Get());

  int32_t intentIndex = -1;
  if (auto* intent = Vyr::Cast<DskMonsterBlockBase>(monster->GetIntent())) {
    intentIndex = intent->GetId();
  } else {
    for (auto& queued : monster->queuedControllers)
      if (auto* choose = Vyr::Cast<DskMonsterChooseIntentController>(queued.Get())) {
        intentIndex = choose->intentIndex;
        break;
      }
  }
  if (intentIndex < 0) return true;
  Vyr::StrongRef<DskMonsterChooseIntentController> choose(new DskMonsterChooseIntentController());
  choose->intentIndex = intentIndex;
  choose->checkUsability = true;
  choose->startTime = monster->GetControllersEndTime();
  monster->PushController(choose.Get());
  return true;
}

}  // namespace DskDungeonHelpers
