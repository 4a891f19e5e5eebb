/*
 * Turns the cursor's floor point into a list of monsters for three shapes: a circle, a cone and a
 * subsector of the arena. An Update refreshes the base state first, then moves the shape, gathers
 * the monsters inside it into the shared card context, and ends in the base class's Update. Circle
 * and cone gather on a timer, while the subsector is worked out in each Update until the
 * controller is finished. AimAtPointer does the same aiming outside the timer, and OnUse and
 * OnCancel take the outlines off whatever the context lists at that moment.
 */
#include "game/screens/battle_gui/battle/card_targetting_areas.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/card_target_types.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/influences/area_contraptions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"

VYR_CLASS(DskAreaCardTargetting, DskCardTargetting)
VYR_CLASS(DskConeCardTargetting, DskCardTargetting)
VYR_CLASS(DskSubsectorCardTargetting, DskCardTargetting)

// ---- the circle around the cursor ----

DskAreaCardTargetting::DskAreaCardTargetting(std::string name) : DskCardTargetting(std::move(name)) {}

DskAreaCardTargetting::DskAreaCardTargetting(CardWidget* widget, const DskCardContext& cardContext)
    : DskCardTargetting(widget, cardContext), texture(LoadGuiTexture()), color(DskConeRendererObj::kAreaColor) {
  // Without a card class the lookup gets target type 0, and its result replaces the default radius
  // of 100.
  radius = DskCardTargetTypes::GetAreaRadius(context.cardClass ? context.cardClass->targetType : 0);
}

// The timer starts at 0, so the first Update already collects. With frames of 0.016 s the next
// collection comes on the seventh frame, when 0.1 - 7 * 0.016 falls below zero. The circle itself
// still moves every frame.
int DskAreaCardTargetting::Update(Vyr::VyrTime dt) {
  // This has to come first: it drops a board that is gone, and the null checks on context.dungeon
  // below rely on that.
  BeginUpdate();
  UpdateCircle();
  refreshTimer -= dt;
  if (refreshTimer <= 0.0f) {
    Recollect();
    refreshTimer = kRefreshInterval;
  }
  return DskCardTargetting::Update(dt);
}

void DskAreaCardTargetting::UpdateCircle() {
  if (context.dungeon) {
    const Vyr::Point2D<float> cursor = context.dungeon->GetCursorWorldPos();
    centreX = cursor.x;
    centreY = cursor.y;
  }
  // Called even when not aiming, because the false flag is what makes a shown circle fade out.
  ShowCircle(circleRenderer, IsAiming(), {centreX, centreY}, radius, color);
}

void DskAreaCardTargetting::Recollect() {
  // Once finished, the target list is frozen, so later updates cannot change what the card was
  // played on.
  if (!context.dungeon || finished) return;
  // Cleared before the aiming test, so a controller that is not aiming ends up with no targets and
  // HasValidTarget turns false.
  context.targets.clear();
  context.targetPosition = Vyr::Point2D<float>(centreX, centreY);
  if (!IsAiming()) return;
  CollectMonsters([&](DskMonsterObj& monster) {
    return !monster.IsDead() &&
           DskAreaContraption::IsInCircle(centreX, centreY, radius, monster.x, monster.y, monster.radius);
  });
}

void DskAreaCardTargetting::AimAtPointer() {
  // The circle moves first because Recollect tests against centreX and centreY, not the cursor.
  UpdateCircle();
  Recollect();
}

void DskAreaCardTargetting::OnUse() {
  Vyr::Log(Vyr::LOG_TRACE, "DskAreaCardTargetting::OnUse");
  // If the caller has already set finished, this returns at once and the targets of the last aim
  // stand. The targets stay in the context afterwards; only their outlines go.
  Recollect();
  ClearTargetHighlights(context.targets);
}

void DskAreaCardTargetting::OnCancel() {
  Vyr::Log(Vyr::LOG_TRACE, "DskAreaCardTargetting::OnCancel");
  Recollect();
  ClearTargetHighlights(context.targets);
}

// ---- the cone from the arena centre ----

DskConeCardTargetting::DskConeCardTargetting(std::string name) : DskCardTargetting(std::move(name)) {}

DskConeCardTargetting::DskConeCardTargetting(CardWidget* widget, const DskCardContext& cardContext)
    : DskCardTargetting(widget, cardContext), texture(LoadGuiTexture()), color(DskConeRendererObj::kAreaColor) {
  if (context.cardClass) {
    // The card's own values pass through the contraption helpers; width comes out as an angle in
    // radians. Without a card class both stay 0.
    width = DskAreaContraption::ConeWidth(context.cardClass->targetConeWidth);
    length = DskAreaContraption::ConeLength(context.cardClass->targetConeLength);
  }
}

int DskConeCardTargetting::Update(Vyr::VyrTime dt) {
  BeginUpdate();
  UpdateCone();
  refreshTimer -= dt;
  if (refreshTimer <= 0.0f) {
    Recollect();
    refreshTimer = kRefreshInterval;
  }
  return DskCardTargetting::Update(dt);
}

void DskConeCardTargetting::UpdateCone() {
  if (DskDungeon* dungeon = context.dungeon) {
    const DskDungeonSpace& space = dungeon->GetSpace();
    apexX = space.GetCentreX();
    apexY = space.GetCentreY();
    const Vyr::Point2D<float> cursor = dungeon->GetCursorWorldPos();
    directionX = cursor.x - apexX;
    directionY = cursor.y - apexY;
    // A cursor 30 right and 40 along y from the apex has norm 50 and gives the direction (0.6,
    // 0.8). On the apex itself the division is skipped, which leaves a zero vector instead of NaN.
    if (const float norm = std::sqrt(directionX * directionX + directionY * directionY); norm != 0.0f) {
      directionX /= norm;
      directionY /= norm;
    }
    // The target position is the cursor itself, even when it lies beyond the cone's length.
    context.targetPosition = cursor;
  }
  if (!IsAiming() || !context.dungeon) {
    EndRenderer(coneRenderer);
    return;
  }
  // While the renderer lives, only its direction and colour are updated; apex, width and radii
  // stay as set at creation. If the weak reference has gone empty, a new renderer is built below.
  if (auto* cone = coneRenderer.GetAs<DskConeRendererObj>()) {
    cone->directionX = directionX;
    cone->directionY = directionY;
    cone->color = color;
    return;
  }
  Vyr::StrongRef<DskConeRendererObj> cone(new DskConeRendererObj);
  cone->SetApex(apexX, apexY);
  cone->directionX = directionX;
  cone->directionY = directionY;
  cone->width = width;
  cone->innerRadius = 0.0f;
  cone->outerRadius = length;
  cone->color = color;
  cone->fade.owner = this;
  // The local strong reference ends with this function and coneRenderer is weak, so the board must
  // receive the object here for it to live on.
  context.dungeon->InsertDungObj(cone.Get(), false);
  coneRenderer = cone.Get();
}

void DskConeCardTargetting::Recollect() {
  if (!context.dungeon || finished) return;
  context.targets.clear();
  if (!IsAiming()) return;
  DskAreaContraption::Cone cone;
  cone.length = length;
  // The cone's angle is the same width the renderer draws, so the picture and the hit test agree.
  cone.angle = width;
  cone.originX = apexX;
  cone.originY = apexY;
  cone.directionX = directionX;
  cone.directionY = directionY;
  CollectMonsters([&](DskMonsterObj& monster) {
    return !monster.IsDead() && DskAreaContraption::IsInCone(cone, monster.x, monster.y, monster.radius);
  });
}

void DskConeCardTargetting::AimAtPointer() {
  UpdateCone();
  Recollect();
}

void DskConeCardTargetting::OnUse() {
  Vyr::Log(Vyr::LOG_TRACE, "DskConeCardTargetting::OnUse");
  Recollect();
  ClearTargetHighlights(context.targets);
}

void DskConeCardTargetting::OnCancel() {
  Vyr::Log(Vyr::LOG_TRACE, "DskConeCardTargetting::OnCancel");
  Recollect();
  ClearTargetHighlights(context.targets);
}

// ---- the subsector under the cursor ----

DskSubsectorCardTargetting::DskSubsectorCardTargetting(std::string name) : DskCardTargetting(std::move(name)) {}

DskSubsectorCardTargetting::DskSubsectorCardTargetting(CardWidget* widget, const DskCardContext& cardContext)
    : DskCardTargetting(widget, cardContext), texture(LoadGuiTexture()) {}

void DskSubsectorCardTargetting::AimAtPointer() {
  DskDungeon* dungeon = context.dungeon;
  // Leaving early when finished also keeps changed false in Update, so no new outline appears
  // after the play.
  if (!dungeon || finished) return;
  const DskDungeonSpace& space = dungeon->GetSpace();
  const Vyr::Point2D<float> cursor = dungeon->GetCursorWorldPos();
  const int ring = space.GetRangeRing(cursor.x, cursor.y);
  const int32_t previousSector = sector;
  const uint8_t previousRing = rangeRing;
  if (ring == 0 || ring == 1) {
    context.targetPosition = cursor;
    sector = space.GetSectorIndex(cursor.x, cursor.y);
    rangeRing = static_cast<uint8_t>(ring);
  } else {
    // Outside rings 0 and 1 the position is reset, which makes HasValidTarget false. An empty
    // subsector in ring 0 or 1 is still a valid target.
    context.targetPosition.reset();
    sector = -1;
    rangeRing = 2;
  }
  // Sector -1 and ring 2 are the starting values, so the first aim at a real subsector counts as a
  // change. Moving from ring 0 to ring 1 within one sector counts too.
  changed = changed || sector != previousSector || rangeRing != previousRing;
  context.targets.clear();
  // Dying monsters standing in the subsector count too.
  CollectMonsters([&](DskMonsterObj& monster) {
    return space.GetRangeRing(monster.x, monster.y) == rangeRing && space.GetSectorIndex(monster.x, monster.y) == sector;
  });
}

int DskSubsectorCardTargetting::Update(Vyr::VyrTime dt) {
  BeginUpdate();
  DskDungeon* dungeon = context.dungeon;
  changed = false;
  AimAtPointer();
  if (changed && dungeon) {
    // The outline is replaced only on a change, since it is made for one fixed subsector. When no
    // new one can be created, the old one just fades out.
    EndRenderer(coneRenderer);
    if (Vyr::StrongRef<DskConeRendererObj> cone = DskConeRendererObj::CreateForSubsector(dungeon, sector, rangeRing)) {
      cone->fade.owner = this;
      dungeon->InsertDungObj(cone.Get(), false);
      coneRenderer = cone.Get();
    }
  }
  return DskCardTargetting::Update(dt);
}

void DskSubsectorCardTargetting::EndCone() {
  if (context.dungeon) EndRenderer(coneRenderer);
}

void DskSubsectorCardTargetting::OnUse() {
  Vyr::Log(Vyr::LOG_TRACE, "DskSubsectorCardTargetting::OnUse");
  // The outline must be ended here, because Update ends it only when the subsector changes, and
  // that stops once finished is set.
  EndCone();
  ClearTargetHighlights(context.targets);
}

void DskSubsectorCardTargetting::OnCancel() {
  Vyr::Log(Vyr::LOG_TRACE, "DskSubsectorCardTargetting::OnCancel");
  EndCone();
  ClearTargetHighlights(context.targets);
}
