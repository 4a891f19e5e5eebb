#pragma once
// The general statistics of every finished run saved here; the statistics screen's frame 505.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIScrollbar;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskCharacterClass;
class DskComboWidget;
class DskGeneralStatisticsWidget;
class DskTormentSelectorWidget;
class OrvWidgetList;

class DskGeneralStatisticsFrame : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskGeneralStatisticsFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\statistics\\wnd_statistics_general.proto_frm";
  static constexpr const char* kClosePath = "Close";
  enum : int32_t { kCloseId = 1 };

  explicit DskGeneralStatisticsFrame(std::string name = "unnamed");
  // Joins a worker still loading before the runs it fills go.
  ~DskGeneralStatisticsFrame() override;

  void BindWidgets();
  void StartThread();
  // The close button asks the screen to leave the frame; the view selector and the torment
  // selector change what the blocks show.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Builds the blocks of both views once the runs are in.
  void FillStatistics();
  void SetView(int32_t view);
  int OnTormentChanged(int32_t torment);
  bool UpdateScrollbarVisibility();
  // B at the view selector, F and G beside the torment selector's buttons.
  void CreatePadMarks();
  const std::vector<Vyr::StrongRef<Vyr::GUITextWidget>>& GetPadMarks() const { return marks_; }

  Vyr::GUIWidget* GetCloseButton() const { return close_.Get(); }
  OrvWidgetList* GetList() const { return list_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scroll_.Get(); }
  Vyr::GUISpriteWidget* GetSpinner() const { return spinner_.Get(); }
  DskComboWidget* GetViewSelector() const { return variant_.Get(); }
  DskTormentSelectorWidget* GetTormentSelector() const { return torment_.Get(); }
  int32_t GetView() const { return view_; }
  const std::vector<Vyr::StrongRef<DskGeneralStatisticsWidget>>& GetBlocks(int32_t view) const;
  DskSavedRuns* GetRuns() const { return runs_.Get(); }
  DskSavedRunsThread* GetWorker() const { return worker_; }
  bool IsScrollEnabled() const { return scrollEnabled_; }

 private:
  void AddClassBlock(int32_t view, DskCharacterClass* heroClass);

  Vyr::StrongRef<Vyr::GUIWidget> close_;
  Vyr::StrongRef<OrvWidgetList> list_;
  DskSavedRunsThread* worker_ = nullptr;
  Vyr::StrongRef<Vyr::GUIScrollbar> scroll_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> spinner_;
  Vyr::StrongRef<DskComboWidget> variant_;
  Vyr::StrongRef<DskTormentSelectorWidget> torment_;
  int32_t view_ = DskStatisticsHelpers::STANDARD;
  std::map<int32_t, std::vector<Vyr::StrongRef<DskGeneralStatisticsWidget>>> blocks_;
  Vyr::StrongRef<DskSavedRuns> runs_;
  bool scrollEnabled_ = false;
  std::vector<Vyr::StrongRef<Vyr::GUITextWidget>> marks_;
};
