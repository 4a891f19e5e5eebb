/*
 * Takes a board prop from its random look, through the search for a free place, to its removal.
 * FindPlacement reads the radius and the deltoid fields, so a changed footprint has to be set
 * before that call. Disappear marks the prop as leaving and starts the exit mover, and later
 * UpdateObj calls watch that mover and take the prop off the board when it is gone.
 */
#include "game/rules/presentation/arena_visual_obj.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "dungeon/objects/appear_bounce_scale_mover.h"
#include "dungeon/objects/disappear_bounce_scale_mover.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"

namespace {
Vyr::RefObj* CreateProp() { return new DskArenaVisualObj; }
// How far into its ring a prop is first tried, from the inner towards the outer radius.
constexpr float kRingDepth = 0.55f;
}  // namespace

VYR_IMPLEMENT_CLASS(DskArenaVisualObj, "DskArenaVisualObj", nullptr, &CreateProp, nullptr, nullptr,
                    VYR_BASE(DskArenaVisualObj, EmwVisualBaseObj))

DskArenaVisualObj::DskArenaVisualObj() {
  // FindPlacement also uses this radius for its collision filter.
  radius = 30.0f;
  flags = FLAG_BLOCKING | FLAG_MAIN_PASS;
}

void DskArenaVisualObj::Init(const char* hierarchyName) {
  SetHierarchy(hierarchyName, 0);
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) {
    return Vyr::Fail<void>("DskArenaVisualObj::Init -> Cannot create hierarchy");
  }
  Vyr::HierHierarchy* hierarchy = Vyr::HierarchyManager::Get()->GetHierarchy(GetHierarchyName(), false);
  // The count is at least 1, so the remainder below never divides by zero. With 8 directions the
  // look is one of 0 to 7.
  const int32_t looks = hierarchy && hierarchy->direction_count > 0 ? hierarchy->direction_count : 1;
  instance->SetCurrentDir(static_cast<uint8_t>(Vyr::VisualRandomEngine().Next() % static_cast<uint32_t>(looks)));
  // The instance takes its own reference to the mover.
  instance->InsertMover(new EmwAppearBounceScaleMover(kBounceTime), false);
}

void DskArenaVisualObj::FindPlacement(DskDungeon* dungeon, int32_t sector, int ring) {
  if (!dungeon) return;
  // Only two rings are accepted, because the value indexes kRingRadii further down.
  if (ring < 0 || ring > 1) {
    return Vyr::Fail<void>("DskArenaVisualObj::FindPlacement -> no range ring %d", ring);
  }
  DskDungeonSpace& space = dungeon->GetSpace();
  namespace F = DskSpaceFilters;
  // The filters narrow the candidates to the sector and ring, with room for both the round radius
  // and the kite-shaped footprint.
  DskDungeonSpaceQuery query;
  query.AddFilter(std::make_shared<F::Sector>(std::vector<int32_t>{sector}));
  query.AddFilter(std::make_shared<F::Collision>(radius));
  query.AddFilter(std::make_shared<F::FloorTest>());
  query.AddFilter(std::make_shared<F::Range>(std::vector<uint8_t>{static_cast<uint8_t>(ring)}));
  query.AddFilter(std::make_shared<F::DeltoidCollision>(deltoidWidth, deltoidAbove, deltoidBelow, deltoidOffset));

  constexpr float kPi = std::numbers::pi_v<float>;
  // The sector count is raised to at least 1 to keep the division valid.
  const float angle = 2.0f * kPi / static_cast<float>(std::max<uint32_t>(1, space.GetSectorCount()));
  // Aims at the middle of the sector, counting from a quarter turn. With 6 sectors the angle is 60
  // degrees, so sector 0 points to 0 + 90 + 30 = 120 degrees and sector 1 to 180.
  const float start = angle * static_cast<float>(sector) + kPi / 2.0f + angle / 2.0f;
  const float inner = DskDungeonSpace::kRingRadii[ring][0], outer = DskDungeonSpace::kRingRadii[ring][1];
  // For radii of 100 and 200 this gives 100 + 0.55 * 100 = 155.
  const float distance = inner + kRingDepth * (outer - inner);
  const Vyr::Point2D<float> wanted(space.GetCentreX() + distance * std::cos(start),
                                   space.GetCentreY() + distance * std::sin(start));
  // The score is the inverse of the squared distance, so nearer points rank higher: 10 units away
  // scores 0.01, 20 units away 0.0025. The square root is not needed for ranking.
  const std::optional<Vyr::Point2D<float>> found =
      space.FindPosition(query, [wanted](Vyr::Point2D<float> at, DskDungeon*) {
        const float dx = at.x - wanted.x, dy = at.y - wanted.y;
        const float squared = dx * dx + dy * dy;
        // The wanted point itself scores above every other point.
        return squared > 0.0f ? 1.0f / squared : 1e30f;
      });
  if (!found) Vyr::Log(Vyr::LOG_ERROR, "DskArenaVisualObj::FindPlacement -> Cannot find point for bomb");
  // The fallback point has passed none of the filters, so it may overlap other objects.
  const Vyr::Point2D<float> at = found.value_or(wanted);
  SetPos(at.x, at.y);
  dungeon->InsertDungObj(this, false);
}

void DskArenaVisualObj::Disappear() {
  // Set before the instance check, so that a prop without a figure still leaves: its mover
  // reference stays empty and the next update in a scene removes it.
  leaving_ = true;
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return;
  auto* mover = new EmwDisappearBounceScaleMover(kBounceTime);
  // Kept weakly, so the reference empties by itself once the mover is destroyed; UpdateObj takes
  // that as the end of the exit.
  disappearMover_ = mover;
  instance->InsertMover(mover, false);
}

// Reports the same footprint that the placement search tested, at the prop's current position.
bool DskArenaVisualObj::GetDeltoid(EmwDeltoidShape& shape) {
  shape.x = x;
  shape.y = y;
  shape.width = deltoidWidth;
  shape.above = deltoidAbove;
  shape.below = deltoidBelow;
  shape.offset = deltoidOffset;
  shape.enabled = 1;
  return true;
}

bool DskArenaVisualObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  EmwVisualBaseObj::UpdateObj(dt, scene);
  if (leaving_ && !disappearMover_.Get() && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}
