#pragma once
// The list of finished runs saved here; the statistics screen's frame 504.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/run_history_list.h"
#include "game/screens/almanac/run_sort_button.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUITextWidget;
}  // namespace Vyr
class DskComboWidget;
class DskRunHistoryList;
class DskRunSortButton;

class DskRunHistoryFrame : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskRunHistoryFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\statistics\\wnd_statistics_run.proto_frm";
  static constexpr const char* kClosePath = "Close";
  enum : int32_t { kCloseId = 1 };
  struct SortButtonPlace {
    const char* name;
    Vyr::Point3D<float> position;
    int32_t eventId;
  };
  // In creation order: date, class, run type, floor, outcome, torment, score, time.
  static const SortButtonPlace kSortButtons[8];

  explicit DskRunHistoryFrame(std::string name = "unnamed");
  ~DskRunHistoryFrame() override;

  void BindWidgets();
  void CreateSortButtons();
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void ProcessSortEvent(Vyr::Object* sender);
  static int32_t GetSortingFactor(int32_t eventId);
  void OnViewChanged();
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // The pad's marks over the sort buttons: B at the view selector, F, A and G on the previous, the
  // focused and the next button; a mark at (0, 0, 0) is hidden.
  enum Mark : size_t { MARK_B = 0, MARK_F = 1, MARK_A = 2, MARK_G = 3 };
  void CreatePadMarks();
  // The endless view has no outcome or torment column to stand on.
  bool CanPadMarkMoveTo(size_t position) const;
  DskRunSortButton* GetPadFocusedSortButton() const;
  void MovePadFocusLeft();
  void MovePadFocusRight();
  Vyr::GUITextWidget* GetPadMark(Mark mark) const { return marks_[mark].Get(); }
  const std::vector<Vyr::Point3D<float>>& GetMarkPositions() const { return markPositions_; }

  Vyr::GUIWidget* GetCloseButton() const { return close_.Get(); }
  DskRunHistoryList* GetList() const { return list_.Get(); }
  DskComboWidget* GetViewSelector() const { return variant_.Get(); }
  const std::vector<Vyr::StrongRef<DskRunSortButton>>& GetSortButtons() const { return sortButtons_; }
  Vyr::GUIWidget* GetOutcomeTitle() const { return outcomeTitle_.Get(); }
  Vyr::GUIWidget* GetTormentTitle() const { return tormentTitle_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> close_;
  Vyr::StrongRef<DskRunHistoryList> list_;
  Vyr::StrongRef<DskComboWidget> variant_;
  std::vector<Vyr::StrongRef<DskRunSortButton>> sortButtons_;
  Vyr::StrongRef<Vyr::GUIWidget> outcomeTitle_, outcomeButton_;
  Vyr::StrongRef<Vyr::GUIWidget> tormentTitle_, tormentButton_;
  std::vector<Vyr::StrongRef<Vyr::GUITextWidget>> marks_;
  std::vector<Vyr::Point3D<float>> markPositions_;
};
