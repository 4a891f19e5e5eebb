/*
 * Moves monsters between the near and far rings of the linked hero's sector at turn start, and can
 * hit and stun them too. Both the executing and the decoding path end in Move, which collects
 * candidates, cuts them down to the counter and triggers the effects. It then goes through the
 * chosen monsters one by one, ordering the move first, then the hit, then the stun. The hit and
 * the stun take their times from the monster's controllers, so this order matters.
 */
#include "game/rules/influences/move_monster_influence.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_push_stun_controller.h"
#include "game/rules/monsters/monster_move_controller.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kPush = "Push";
constexpr const char* kPull = "Pull";
constexpr const char* kStun = "Stun";
constexpr const char* kDamage = "Damage";
}  // namespace

VYR_CLASS(DskMoveMonsterInfluence, DskInfluenceInstanceBase)

void DskMoveMonsterInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPush));
  DeclareParam(influenceClass, new ParamObjectBool(kPull));
  DeclareParam(influenceClass, new ParamObjectBool(kStun));
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
}

// A counter at zero or below ends the influence, whatever the base class would decide.
bool DskMoveMonsterInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskMoveMonsterInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  Move(ArenaOf(execution.controller));
  presentationTimer_.Set(kPresentationTime);
}

// Repeats the move for a decoded execution, but does not set the presentation timer. Nothing is
// read from the stream here.
void DskMoveMonsterInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) Move(ArenaOf(execution.controller));
}

// With both flags set, near and far monsters qualify together; with neither, the list stays empty.
// A missing hero also gives an empty list, which makes Move do nothing.
std::vector<DskMonsterObj*> DskMoveMonsterInfluence::FindCandidates(DskDungeon* arena) {
  std::vector<DskMonsterObj*> candidates;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero) return candidates;
  const bool push = GetParamBool(kPush, false), pull = GetParamBool(kPull, false);
  const int32_t sector = arena->GetSpace().GetSectorIndex(hero->x, hero->y);
  for (DskMonsterObj* monster : LivingMonsters(arena)) {
    if (arena->GetSpace().GetSectorIndex(monster->x, monster->y) != sector) continue;
    const DskDungeonSpace::Ring ring = arena->GetSpace().GetRing(monster->x, monster->y);
    if ((push && ring == DskDungeonSpace::RING_NEAR) || (pull && ring == DskDungeonSpace::RING_FAR))
      candidates.push_back(monster);
  }
  return candidates;
}

void DskMoveMonsterInfluence::Move(DskDungeon* arena) {
  std::vector<DskMonsterObj*> targets = FindCandidates(arena);
  // Returns before any effect or use notice, so a turn without a suitable monster passes
  // unnoticed.
  if (targets.empty()) return;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  TriggerOwnerEffects(arena);
  NotifyUsed();
  // The counter is limited to the range from 0 to the number of candidates. With counter 2 and 5
  // candidates, 2 are kept; with counter 4 and 3 candidates, all 3 are.
  const size_t k = static_cast<size_t>(std::clamp<int64_t>(GetCounter(), 0, int64_t(targets.size())));
  if (targets.size() > k) {
    // Shuffling before the cut makes the choice random. When every candidate fits, no random
    // numbers are drawn.
    Vyr::Shuffle(Vyr::SharedRandomEngine(), targets.begin(), targets.end());
    targets.resize(k);
  }
  TriggerTargetEffects(arena, std::vector<EmwDungObj*>(targets.begin(), targets.end()));

  const uint16_t damage = HitAmount(GetParamInt(kDamage, 0));
  const bool stun = GetParamBool(kStun, false);
  for (DskMonsterObj* monster : targets) {
    // Without authority the work ends here: the effects above have been triggered, but no move,
    // hit or stun is ordered.
    if (!monster->authoritative) break;
    // Holds the monster for the whole step, so that it stays valid through the calls below.
    Vyr::StrongRef<DskMonsterObj> held(monster);
    // The ring the monster stands in decides its direction, so one loop serves both push and pull.
    const bool inFarRing = arena->GetSpace().GetRing(monster->x, monster->y) == DskDungeonSpace::RING_FAR;
    DskDungeonSpaceQuery query;
    query.AddFilter(std::make_shared<DskSpaceFilters::Sector>(
        std::vector<int32_t>{arena->GetSpace().GetSectorIndex(monster->x, monster->y)}));
    // Selects the opposite band: 0 for a monster in the far ring, 1 for one in the near ring. The
    // sector filter keeps it in its own sector.
    query.AddFilter(std::make_shared<DskSpaceFilters::Range>(std::vector<uint8_t>{uint8_t(inFarRing ? 0 : 1)}));
    query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(monster->radius));
    // The monster's own collider is tested only when its class is known; the plain radius test
    // applies either way.
    if (DskMonsterClass* cls = monster->GetMonsterClass())
      query.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(
          cls->colliderSize.x, cls->colliderSize.y, cls->colliderSize.z, cls->colliderCenterOffset));
    query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
    // If no free position is found the monster stays where it is, but it can still be hit and
    // stunned below.
    if (std::optional<Vyr::Point2D<float>> destination = arena->GetSpace().FindRandomFreePosition(query))
      DskDungeonHelpers::MoveMonsterTo(arena, monster, kMoveSpeed, DskMonsterMoveController::STYLE_WALK, nullptr,
                                       *destination);

    // The hit is queued for the end time of the monster's controllers, read after the move has
    // been ordered.
    if (damage > 0) {
      DskInfluenceSupport::QueueMonsterHit(monster, damage, 0, hero ? hero->id : GetLinkedCharacterId(), kSwooshKind,
                                           monster->GetControllersEndTime());
    }
    if (stun && monster->CanBeStunned(arena)) {
      Vyr::StrongRef<DskMonsterPushStunController> push(new DskMonsterPushStunController());
      // The end time is read again here, so the stun takes account of what the steps above have
      // added to the monster's controllers.
      push->startTime = monster->GetControllersEndTime();
      monster->PushController(push.Get());
    }
  }
}
