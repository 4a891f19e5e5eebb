#pragma once
// A grid of card widgets beside a vertical scrollbar kept in step with it, showing a card's tooltip
// after a short rest of the cursor.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/common/scrollable_widget_base.h"

class CardGrid;
class DskCardClass;

class DskScrollableWidgetCardGrid : public DskScrollableWidgetBase {
  VYR_DECLARE_CLASS(DskScrollableWidgetCardGrid)
 public:
  static constexpr const char* kLayoutFile = "frames\\misc\\scrollable_card_grid_widget.vyr";
  static constexpr float kTooltipDelay = 0.2f;

  explicit DskScrollableWidgetCardGrid(std::string name = "unnamed");

  // A card widget of a fresh instance of the class, highlightable but not draggable and shown locked
  // while the player has not unlocked the card, appended to the card grid.
  Vyr::VyrGroup AddCard(DskCardClass* card);
  CardGrid* GetCardGrid() const;
  // Jumps by `delta` pixels (negative: up) without gliding.
  void ScrollBy(float delta);
  // Its grid's chosen cards go on to the parents.
  int ProcessEvent(Vyr::VyrEvent* event) override;

 protected:
  Vyr::GUIWidget* BindContent() override;
  void PrepareContent() override;
  float ContentHeight() override;
  void ApplyScroll(float position) override;
  void AfterScroll(Vyr::Point3D<float> offset) override;
};
