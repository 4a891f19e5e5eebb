#pragma once
// One row of the run details' floor list: a battle's floor with the party, the enemy and the location,
// boss markers, and on the last row the colour of the outcome.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIRectWidget;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskBattleFinishedEvent;
class DskCharacterClass;
class DskCharacterInstanceBase;
struct DskRunMapPath;

class DskFloorWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskFloorWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\run_details\\floor_list_item.vyr";
  static constexpr const char* kEndBossMarker = "frames\\run_details\\boss_marker_end.vyr";
  static constexpr const char* kEarlyBossMarker = "frames\\run_details\\boss_marker_early.vyr";
  static constexpr uint32_t kWonColour = 0x28F0FF0Du, kLostColour = 0x28F30D0Du, kEarlyBossColour = 0x28AA0DFFu;
  struct Slot {
    Vyr::StrongRef<Vyr::GUISpriteWidget> member, enemy, location;
  };

  explicit DskFloorWidget(std::string name = "unnamed");
  ~DskFloorWidget() override;

  // The floor and its label ("floor_no"); a floor equal to the row's changes nothing.
  void SetFloor(int32_t floor);
  void FillFromEvent(const DskBattleFinishedEvent& event, DskCharacterInstanceBase* hero);
  // A party slot from a member's class and chosen path; without either the slot is cleared.
  void FillCharacter(uint32_t slot, const DskCharacterClass* member, const DskRunMapPath* path);
  void AddEndBossMarker(uint32_t slot);
  void AddEarlyBossMarker(uint32_t slot);

  int32_t GetFloor() const { return floor_; }
  const Slot& GetSlot(uint32_t slot) const { return slots_[slot < 3 ? slot : 0]; }
  Vyr::GUIRectWidget* GetGroupColour() const { return groupColour_.Get(); }
  Vyr::GUITextWidget* GetFloorLabel() const { return floorLabel_.Get(); }
  Vyr::GUIWidget* GetLayout() const { return layout_.Get(); }

 private:
  void AddMarker(const char* file, Vyr::GUISpriteWidget* enemy, float dx, float dy);

  int16_t floor_ = 0;
  std::array<Slot, 3> slots_;
  Vyr::StrongRef<Vyr::GUIRectWidget> groupColour_;
  Vyr::StrongRef<Vyr::GUITextWidget> floorLabel_;
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
};
