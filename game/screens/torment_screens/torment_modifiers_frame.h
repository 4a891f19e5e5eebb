#pragma once
// The torment selection window: one row per unlocked torment, chosen and unchosen within the points
// cap, the chosen ones as icons in a torment grid, the level and the points left. It reports the
// outcome to its parents and writes nothing itself.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"
#include "game/screens/torment_screens/torment_modifiers_widget.h"

namespace Vyr {
class GUIButton;
class GUIScrollbar;
class GUITextWidget;
}  // namespace Vyr
class DskTormentClass;
class DskTormentGrid;
class DskTormentModifiersWidget;
class OrvWidgetList;

class DskTormentModifiersFrame : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskTormentModifiersFrame)
 public:
  static constexpr const char* kFrameFile = "frames\\char_creat\\torments_wnd.proto_frm";
  enum ButtonId : int32_t { OK_ID = 1, CANCEL_ID = 2, SAVE_ID = 3, CLEAR_ID = 4 };
  static constexpr float kRowHeight = 60;
  // Rows shown without scrolling; the window grows for at most this many more.
  static constexpr int32_t kVisibleRows = 9;
  static constexpr float kMaxGrowth = 480;

  explicit DskTormentModifiersFrame(std::string name = "unnamed");
  DskTormentModifiersFrame(std::string name, const std::vector<DskTormentClass*>& initialSelection);
  ~DskTormentModifiersFrame() override;

  void Init(const std::vector<DskTormentClass*>& initialSelection);
  void ClearAll();
  void RefreshItemHighlights();
  void RefreshPointLabels();
  void ScrollToItem(DskTormentModifiersWidget* row);
  // The first row of the list with the focus, or null.
  DskTormentModifiersWidget* FindHoveredItem() const;
  void AddTormentIcon(DskTormentClass* tormentClass);
  void RemoveTormentIcon(DskTormentClass* tormentClass);
  // The row showing the class, or null.
  DskTormentModifiersWidget* FindRow(const DskTormentClass* tormentClass) const;
  void Confirm();
  void Cancel();
  // Asks the host to store the chosen rows as the active preset.
  void Save();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  const std::vector<std::pair<Vyr::StrongRef<DskTormentClass>, Vyr::StrongRef<DskTormentModifiersWidget>>>& Items()
      const {
    return items_;
  }
  int32_t GetPoints() const { return points_; }
  void SetPoints(int32_t points) { points_ = points; }
  int32_t GetItemCount() const { return itemCount_; }
  Vyr::GUIButton* GetOkButton() const { return ok_.Get(); }
  Vyr::GUIButton* GetCancelButton() const { return cancel_.Get(); }
  Vyr::GUIButton* GetSaveButton() const { return save_.Get(); }
  Vyr::GUIButton* GetClearButton() const { return clear_.Get(); }
  Vyr::GUIWidget* GetBottomSection() const { return bottom_.Get(); }
  OrvWidgetList* GetTormentList() const { return list_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scroll_.Get(); }
  Vyr::GUITextWidget* GetPointsLeftLabel() const { return pointsLeft_.Get(); }
  Vyr::GUITextWidget* GetPointsMaxLabel() const { return pointsMax_.Get(); }
  Vyr::GUITextWidget* GetLevelLabel() const { return level_.Get(); }
  DskTormentGrid* GetTormentGrid() const { return grid_.Get(); }
  bool IsScrollbarShown() const { return scrollShown_; }

 private:
  void Bind();
  void AddItem(DskTormentClass* tormentClass);
  void LayoutList();
  void ApplyInitialSelection(const std::vector<DskTormentClass*>& selection);
  // 0 when the row was toggled, 1 when the click was refused.
  int ToggleRow(DskTormentModifiersWidget* row);
  bool AnyChosen() const;

  Vyr::StrongRef<Vyr::GUIWidget> bottom_;
  Vyr::StrongRef<Vyr::GUIButton> ok_, cancel_, save_, clear_;
  Vyr::StrongRef<OrvWidgetList> list_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scroll_;
  Vyr::StrongRef<Vyr::GUITextWidget> pointsLeft_, pointsMax_, level_;
  Vyr::StrongRef<DskTormentGrid> grid_;
  std::vector<std::pair<Vyr::StrongRef<DskTormentClass>, Vyr::StrongRef<DskTormentModifiersWidget>>> items_;
  int32_t points_ = 0;
  int32_t itemCount_ = 0;
  bool scrollShown_ = false;
};
