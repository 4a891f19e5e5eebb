/*
 * Targets the hovered monster together with the monsters inside a circle around it. Update re-aims
 * each frame and repeats the collection on a timer, while UpdateCircle draws the floor circle from
 * the centre that Recollect stored. The centre monster goes first in context.targets, and
 * UpdateTarget relies on that order.
 */
#include "game/screens/battle_gui/battle/monster_proximity_card_targetting.h"

#include <utility>

#include "game/rules/board/card_target_types.h"
#include "game/rules/content/card_class.h"
#include "game/rules/influences/area_contraptions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"
#include "game/screens/battle_gui/cards/card_widget.h"

VYR_CLASS(DskMonsterProximityCardTargetting, DskSingleCardTargetting)

DskMonsterProximityCardTargetting::DskMonsterProximityCardTargetting(std::string name)
    : DskSingleCardTargetting(std::move(name)), circleColor(DskConeRendererObj::kAreaColor) {}

DskMonsterProximityCardTargetting::DskMonsterProximityCardTargetting(CardWidget* widget,
                                                                     const DskCardContext& cardContext)
    : DskSingleCardTargetting(widget, cardContext), circleColor(DskConeRendererObj::kAreaColor) {
  // Without a card class the radius keeps its default of 100.
  if (context.cardClass) radius = DskCardTargetTypes::GetAreaRadius(context.cardClass->targetType);
}

int DskMonsterProximityCardTargetting::Update(Vyr::VyrTime dt) {
  // Goes past DskSingleCardTargetting::Update to its base, because that method would advance the
  // arrow and aim a second time.
  BeginUpdate();
  AdvanceArrow(dt);
  UpdateTarget();
  refreshTimer -= dt;
  // UpdateTarget leaves the list alone while the same monster stays hovered, so this timer is what
  // picks up others that moved into or out of the circle.
  if (refreshTimer <= 0.0f) {
    Recollect(nullptr);
    refreshTimer = kRefreshInterval;
  }
  UpdateCircle();
  return DskCardTargetting::Update(dt);
}

void DskMonsterProximityCardTargetting::UpdateTarget() {
  if (!context.dungeon || finished) return;
  DskMonsterObj* hovered = HoveredMonster();
  if (hovered && !context.targets.empty() && context.targets.front() == hovered && !hovered->IsDead()) return;
  Recollect(hovered);
}

void DskMonsterProximityCardTargetting::Recollect(DskMonsterObj* centre) {
  // A finished controller outlines nothing more: its last outlines were cleared at the drop.
  if (!context.dungeon || finished) return;
  if (!centre) centre = HoveredMonster();
  // Unlights from the old list before emptying it; afterwards nothing would tell which monsters
  // were outlined.
  ClearTargetHighlights(context.targets);
  ClearTargets();
  circleCentre.reset();
  // Without a living centre the list stays empty and the circle has no centre, so a drop at this
  // point is cancelled.
  if (!centre || centre->IsDead()) return;
  const Vyr::Point2D<float> at(centre->x, centre->y);
  context.targetPosition = at;
  circleCentre = at;
  context.targets.push_back(centre);
  Outline(centre);
  CollectMonsters(
      [&](DskMonsterObj& monster) {
        return !monster.IsDead() && DskAreaContraption::IsInCircle(at.x, at.y, radius, monster.x, monster.y, monster.radius);
      },
      centre);
}

void DskMonsterProximityCardTargetting::UpdateCircle() {
  const bool shown = IsAiming() && circleCentre.has_value();
  // The (0, 0) fallback goes along with shown being false, since shown requires a centre.
  ShowCircle(circleRenderer, shown, circleCentre.value_or(Vyr::Point2D<float>(0, 0)), radius, circleColor);
}

void DskMonsterProximityCardTargetting::OnUse() {
  DskSingleCardTargetting::OnUse();
  Vyr::Log(Vyr::LOG_TRACE, "DskMonsterProximityCardTargetting::OnUse");
}

void DskMonsterProximityCardTargetting::OnCancel() {
  DskSingleCardTargetting::OnCancel();
  Vyr::Log(Vyr::LOG_TRACE, "DskMonsterProximityCardTargetting::OnCancel");
}
