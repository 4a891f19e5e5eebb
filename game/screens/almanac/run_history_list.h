#pragma once
// The scrolling rows; it owns the loaded runs, sorts them and lays them out.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/run_history_widget.h"
#include "game/screens/almanac/statistics_helpers.h"

namespace Vyr {
class GUIScrollbar;
class GUISpriteWidget;
}  // namespace Vyr
class DskCharacterInstanceBase;
class DskRunHistoryWidget;
class OrvWidgetList;

class DskRunHistoryList : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskRunHistoryList)
 public:
  static constexpr const char* kLayoutFile = "frames\\statistics\\run_history_list.vyr";
  struct Run {
    DskCharacterInstanceBase* hero;
    Vyr::StrongRef<DskRunHistoryWidget> row;
  };

  explicit DskRunHistoryList(std::string name = "unnamed");
  // Joins a worker still loading before the runs it fills go.
  ~DskRunHistoryList() override;

  void AddRun(DskCharacterInstanceBase* hero, DskRunHistoryWidget* row);
  void SetSortingFactor(int32_t factor);
  // Reverses every view's stored order in place.
  void Reverse();
  void Relayout();
  bool UpdateScrollbarVisibility();
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  void SetView(int32_t view) { view_ = view; }
  int32_t GetView() const { return view_; }
  void SetPadScrollAllowed(bool allowed) { padScrollAllowed_ = allowed; }
  const std::vector<Run>& GetRuns(int32_t view) const;
  OrvWidgetList* GetRowList() const { return list_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scroll_.Get(); }
  Vyr::GUISpriteWidget* GetSpinner() const { return spinner_.Get(); }
  DskSavedRunsThread* GetWorker() const { return worker_; }
  DskSavedRuns* GetSavedRuns() const { return saved_.Get(); }
  bool IsScrollEnabled() const { return scrollEnabled_; }

 private:
  // Rows for the loaded runs that took time, made and filled here (no device objects on the
  // worker), sorted by date.
  void TakeOver();

  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scroll_;
  Vyr::StrongRef<OrvWidgetList> list_;
  bool scrollEnabled_ = false;
  DskSavedRunsThread* worker_ = nullptr;
  Vyr::StrongRef<Vyr::GUISpriteWidget> spinner_;
  std::map<int32_t, std::vector<Run>> runs_;
  int32_t view_ = DskStatisticsHelpers::STANDARD;
  bool padScrollAllowed_ = true;
  Vyr::StrongRef<DskSavedRuns> saved_;
};
