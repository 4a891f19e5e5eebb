/*
 * Picks the living monsters inside a circle around the cursor as a card's targets. Update moves
 * the circle each frame but rebuilds context.targets only when the refresh timer runs out, while
 * AimAtPointer, OnUse and OnCancel rebuild it at once. HasValidTarget reads that same list, so its
 * answer is as old as the last Recollect.
 */
#include "game/screens/battle_gui/battle/area_card_targetting.h"

#include <utility>

#include "engine/render/texture.h"
#include "game/rules/board/card_target_types.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/influences/area_contraptions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"

VYR_CLASS(DskAreaCardTargetting, DskCardTargetting)

DskAreaCardTargetting::DskAreaCardTargetting(std::string name) : DskCardTargetting(std::move(name)) {}

DskAreaCardTargetting::DskAreaCardTargetting(CardWidget* widget, const DskCardContext& cardContext)
    : DskCardTargetting(widget, cardContext), texture(LoadGuiTexture()), color(DskConeRendererObj::kAreaColor) {
  radius = DskCardTargetTypes::GetAreaRadius(context.cardClass ? context.cardClass->targetType : 0);
}

int DskAreaCardTargetting::Update(Vyr::VyrTime dt) {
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
  ShowCircle(circleRenderer, IsAiming(), {centreX, centreY}, radius, color);
}

void DskAreaCardTargetting::Recollect() {
  // Once the targeting is finished the list stays as it is, so a late call cannot change the
  // chosen targets.
  if (!context.dungeon || finished) return;
  context.targets.clear();
  context.targetPosition = Vyr::Point2D<float>(centreX, centreY);
  // Tested after the clearing, so a card that is not being aimed ends with no targets.
  if (!IsAiming()) return;
  CollectMonsters([&](DskMonsterObj& monster) {
    return !monster.IsDead() &&
           DskAreaContraption::IsInCircle(centreX, centreY, radius, monster.x, monster.y, monster.radius);
  });
}

void DskAreaCardTargetting::AimAtPointer() {
  // The circle moves first because Recollect measures against centreX and centreY.
  UpdateCircle();
  Recollect();
}

void DskAreaCardTargetting::OnUse() {
  Vyr::Log(Vyr::LOG_TRACE, "DskAreaCardTargetting::OnUse");
  Recollect();
  ClearTargetHighlights(context.targets);
}

void DskAreaCardTargetting::OnCancel() {
  Vyr::Log(Vyr::LOG_TRACE, "DskAreaCardTargetting::OnCancel");
  Recollect();
  ClearTargetHighlights(context.targets);
}
