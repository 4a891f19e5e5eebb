#pragma once
// The run details' floor list: one row per battle of the run with the party, the enemy and the
// location of its floor, boss markers, and on the last row the colour of the outcome.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIRectWidget;
class GUIScrollbar;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskBattleFinishedEvent;
class DskCharacterClass;
class DskCharacterInstanceBase;
struct DskRunMapPath;
class OrvWidgetList;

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

class DskFloorList : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskFloorList)
 public:
  static constexpr const char* kLayoutFile = "frames\\run_details\\floor_list.vyr";
  // With fewer rows than this the list needs no scrollbar.
  static constexpr size_t kScrollRows = 13;

  explicit DskFloorList(std::string name = "unnamed");
  ~DskFloorList() override;

  void Fill(DskCharacterInstanceBase* hero);
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  OrvWidgetList* GetRowList() const { return list_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scroll_.Get(); }
  bool IsScrollEnabled() const { return scrollEnabled_; }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> history_;
  Vyr::StrongRef<OrvWidgetList> list_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scroll_;
  bool scrollEnabled_ = false;
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
};
