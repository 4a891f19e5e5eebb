#pragma once
// The scrollable grid of class buttons; keeps exactly one selected.
#include <cstdint>
#include <string>
#include <vector>

#include "game/screens/characters/character_class_button.h"
#include "game/screens/common/scrollable_widget_grid.h"

class DskCharacterClassButton;

class DskSelectClassFrameGrid : public DskScrollableWidgetGrid {
  VYR_DECLARE_CLASS(DskSelectClassFrameGrid)
 public:
  static constexpr float kItemSize = 110, kSpacing = 30;

  explicit DskSelectClassFrameGrid(std::string name = "unnamed");

  // Loads the scrollable layout, then centres the inner grid's rows at the top in cells of one size.
  void Init() override;
  // Appends the button to the inner grid (building the layout first) and refreshes the scrollbar.
  void AddButton(DskCharacterClassButton* button);
  std::vector<DskCharacterClassButton*> GetButtons();
  DskCharacterClassButton* GetSelectedButton();
  // The button carrying the gamepad's highlight, or null.
  DskCharacterClassButton* GetHighlightedButton();
  // Moves the highlight `delta` buttons on or back in child order, clamped to the first and the last
  // button; nothing without a highlighted button.
  void MoveClassHighlight(int delta);
  // Columns and rows of the inner grid's last arrangement, at least one each.
  int32_t GetColumnCount();
  int32_t GetRowCount();

  // A choice moves the selection to its sender and goes on to the parents.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Keeps the pad's highlight (else the selection) in view, scrolls only under the pointer or for the pad, tells every
  // button whether the pointer is inside the grid, and takes the input while the pointer is over it.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

 protected:
  bool TakesScrollInput() override { return takesScroll_; }

 private:
  void KeepPadFocusInView();

  bool takesScroll_ = false;
};
