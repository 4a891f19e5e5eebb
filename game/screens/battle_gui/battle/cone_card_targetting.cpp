/*
 * Aims a card at a cone that starts at the centre of the dungeon's space and points at the cursor.
 * Update turns the cone and its floor outline first, then refills context.targets with the living
 * monsters inside it once kRefreshInterval has run down. That list decides whether the card has a
 * valid target. AimAtPointer runs both steps without waiting for the timer.
 */
#include "game/screens/battle_gui/battle/cone_card_targetting.h"

#include <cmath>
#include <utility>

#include "engine/render/texture.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/influences/area_contraptions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"

VYR_CLASS(DskConeCardTargetting, DskCardTargetting)

DskConeCardTargetting::DskConeCardTargetting(std::string name) : DskCardTargetting(std::move(name)) {}

DskConeCardTargetting::DskConeCardTargetting(CardWidget* widget, const DskCardContext& cardContext)
    : DskCardTargetting(widget, cardContext), texture(LoadGuiTexture()), color(DskConeRendererObj::kAreaColor) {
  // Without a card class, width and length both stay 0.
  if (context.cardClass) {
    width = DskAreaContraption::ConeWidth(context.cardClass->targetConeWidth);
    length = DskAreaContraption::ConeLength(context.cardClass->targetConeLength);
  }
}

int DskConeCardTargetting::Update(Vyr::VyrTime dt) {
  BeginUpdate();
  UpdateCone();
  // The timer starts at 0, so the first update collects targets straight away.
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
    // With the cursor 3 right and 4 down of the apex, norm is 5 and the direction becomes (0.6,
    // 0.8). At norm 0 the division is skipped and the direction stays zero.
    if (const float norm = std::sqrt(directionX * directionX + directionY * directionY); norm != 0.0f) {
      directionX /= norm;
      directionY /= norm;
    }
    context.targetPosition = cursor;
  }
  if (!IsAiming() || !context.dungeon) {
    EndRenderer(coneRenderer);
    return;
  }
  // An outline that still exists takes just the new direction and colour; its apex, width and
  // radii were set when it was created.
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
  context.dungeon->InsertDungObj(cone.Get(), false);
  // The local strong reference ends here and coneRenderer is weak, so the insertion into the
  // dungeon has to come first.
  coneRenderer = cone.Get();
}

void DskConeCardTargetting::Recollect() {
  // Once finished is set, the targets found last are kept.
  if (!context.dungeon || finished) return;
  context.targets.clear();
  if (!IsAiming()) return;
  DskAreaContraption::Cone cone;
  cone.length = length;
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
