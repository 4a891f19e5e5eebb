/*
 * Answers the placement tests of a build from recipes and logs each accepted step. PlaceBuilt
 * appends the object and a PLACE step; BuiltPlaced then finds that object through index_ and
 * appends an ANNOUNCE step, so a placement comes before its announcements in steps_. Both kinds of
 * step refer to objects_ by position, so entries must never be reordered or removed.
 */
#include "dungeon/scene/board_plan.h"

#include "dungeon/scene/drop_collider_obj.h"

bool EmwBoardPlan::FindBlockingObj(float radius, float x, float y) {
  if (!HasGrid()) return false;
  // The sectors a scene searches: a blocker is found by the sector it stands in.
  int x0, x1, y0, y1;
  ReachWindow(x, y, radius + 100.0f, x0, x1, y0, y1);
  for (const Placed& placed : objects_) {
    const EmwObjectRecipe& o = *placed.recipe;
    if (!(o.flags & EmwDungObj::FLAG_BLOCKING)) continue;
    // The sector stored at placement decides, so a blocker outside the window is ignored even when
    // its circle reaches in.
    if (placed.cellX < x0 || placed.cellX >= x1 || placed.cellY < y0 || placed.cellY >= y1) continue;
    if (CirclesOverlap(radius, x, y, o.radius, o.x, o.y)) return true;
  }
  return false;
}

bool EmwBoardPlan::HasDropColliderAt(float x, float y) {
  // No sector filter here: a wide collider counts however far away its centre lies.
  for (const Placed& placed : objects_) {
    const EmwObjectRecipe& o = *placed.recipe;
    if (o.dropCollider && EmwDropColliderObj::Covers(o.x, o.y, o.width, o.height, x, y)) return true;
  }
  return false;
}

bool EmwBoardPlan::PlaceBuilt(EmwBuiltObject& built, bool test) {
  // A builder for a plan hands recipes only.
  if (!built.recipe || !HasGrid()) return false;
  const EmwObjectRecipe& o = *built.recipe;
  if (test && !Admits(o.x, o.y, o.radius, o.flags)) return false;
  int cx, cy;
  PlacementSector(o.x, o.y, cx, cy);
  // Read before the push_back below, so the size equals the slot the object is about to take.
  index_[built.recipe.get()] = objects_.size();
  steps_.push_back({Step::PLACE, objects_.size(), nullptr, -1});
  objects_.push_back({built.recipe, built.companion, cx, cy});
  return true;
}

void EmwBoardPlan::BuiltPlaced(EmwBuiltObject& built, EmwIDungPopulator* populator, int referencePoint) {
  auto found = built.recipe ? index_.find(built.recipe.get()) : index_.end();
  // A recipe that was refused has no index entry, and its announcement is dropped.
  if (found != index_.end()) steps_.push_back({Step::ANNOUNCE, found->second, populator, referencePoint});
}

void EmwBoardPlan::MoveBuilt(EmwBuiltObject& built, float dx, float dy) {
  if (!built.recipe) return;
  // As the object's own move would: the position offset, then replayed on the object when made.
  built.recipe->x += dx;
  built.recipe->y += dy;
  built.recipe->moves.push_back({dx, dy});
}

void EmwBoardPlan::SetBuildState(EmwTileset*, EmwRandomRuleSet* ruleSet, const EmwBuildState& state) {
  buildState_ = state;
  hasBuildState_ = true;
  ruleSet_ = ruleSet;
}
