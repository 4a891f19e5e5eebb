#pragma once
// The run screens' small bar at the top left: the floor number, the torment points with their icon
// and one icon per torment of the hero.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

class DskCharacterInstanceBase;
class DskTormentGrid;

class DskGameInfoBar : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskGameInfoBar)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kLayoutFile = "frames\\common_gui\\game_info_bar.vyr";
  static constexpr float kTooltipWidth = 250;
  // The grid sits beside the torment points, or at the left edge in endless mode.
  static constexpr float kGridX = 83, kEndlessGridX = 0, kGridY = 5;

  explicit DskGameInfoBar(std::string name = "unnamed");
  ~DskGameInfoBar() override;

  void SetFloor(int32_t floor);
  int32_t GetFloor() const { return floor_; }
  void SetTormentPoints(int32_t points);
  int32_t GetTormentPoints() const { return tormentPoints_; }
  // Writes the points; the torment group leaves the layout when they drop below 1 and comes back,
  // in front, when they reach 1 again.
  void UpdateTormentDisplay(int32_t oldPoints);
  // Refills the grid with the hero's torments, then its battle torments; in endless mode the
  // points and their icon are hidden and the grid moves to the left edge.
  void SetTorments(DskCharacterInstanceBase* character);

  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Written by the overlay when it moves the bar in or out.
  bool shown = false;

  Vyr::GUIWidget* GetLayout() const { return layout_.Get(); }
  Vyr::GUIWidget* GetTormentGroup() const { return torment_.Get(); }
  Vyr::GUITextWidget* GetTormentValue() const { return tormentValue_.Get(); }
  Vyr::GUISpriteWidget* GetTormentIcon() const { return tormentIcon_.Get(); }
  Vyr::GUITextWidget* GetFloorValue() const { return floorValue_.Get(); }
  DskTormentGrid* GetTormentGrid() const { return grid_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUIWidget> torment_;
  Vyr::StrongRef<Vyr::GUITextWidget> tormentValue_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> tormentIcon_;
  Vyr::StrongRef<Vyr::GUITextWidget> floorValue_;
  Vyr::StrongRef<DskTormentGrid> grid_;
  int32_t floor_ = 1;
  int32_t tormentPoints_ = 1;
};
