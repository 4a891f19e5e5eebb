#pragma once
// The card targeting that aims at the monster under the cursor and every monster whose edge lies
// within the radius of its centre, with the circle drawn on the floor.
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/card_context.h"
#include "game/screens/battle_gui/battle/card_targetting.h"
#include "game/screens/battle_gui/battle/single_card_targetting.h"

class CardWidget;
class DskMonsterObj;

class DskMonsterProximityCardTargetting : public DskSingleCardTargetting {
  VYR_DECLARE_CLASS(DskMonsterProximityCardTargetting)
 public:
  explicit DskMonsterProximityCardTargetting(std::string name = "unnamed");
  DskMonsterProximityCardTargetting(CardWidget* widget, const DskCardContext& cardContext);

  int Update(Vyr::VyrTime dt) override;
  void UpdateTarget() override;
  // Collects the targets around the monster (the hovered one when none is given).
  void Recollect(DskMonsterObj* centre);
  void UpdateCircle();
  void OnUse() override;
  void OnCancel() override;

  float radius = 100.0f;
  Vyr::Color circleColor;
  std::optional<Vyr::Point2D<float>> circleCentre;
  Vyr::WeakRef circleRenderer;
  float refreshTimer = 0.0f;
};
