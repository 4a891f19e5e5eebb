#pragma once
// The run history: one row per finished run saved here, eight sort buttons over the columns, a view
// selector between standard and endless runs, and a details button per row that opens the run's
// details. A worker loads the runs; the rows are made and filled on the main thread.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIScrollbar;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskCharacterInstanceBase;
class DskComboWidget;
class OrvWidgetList;

// Sent by a sort button to its parents when clicked; `param` is the button's event id.
extern const char DskRunSortButtonEventClicked;

namespace DskRunHistory {
enum Factor : int32_t { TIME = 0, SCORE = 1, TORMENT = 2, OUTCOME = 3, FLOOR = 4, RUN_TYPE = 5, CLASS = 6, DATE = 7 };
// Whether A goes before B in the stored order under the factor; the list shows that order reversed.
bool Before(int32_t factor, DskCharacterInstanceBase* a, DskCharacterInstanceBase* b);
}  // namespace DskRunHistory

class DskRunSortButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskRunSortButton)
 public:
  static constexpr const char* kLayoutFile = "frames\\statistics\\run_history_sort_btn.vyr";
  static constexpr uint32_t kActiveColour = 0xFF00A400u, kInactiveColour = 0xFF32353Eu;

  explicit DskRunSortButton(std::string name = "unnamed");
  ~DskRunSortButton() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  void SetActive();
  void SetInactive();
  // The arrow points up (π) for true.
  void SetDirection(bool direction);

  bool IsActive() const { return active_; }
  bool GetDirection() const { return direction_; }
  Vyr::GUIWidget* GetLayout() const { return layout_.Get(); }
  Vyr::GUISpriteWidget* GetArrow() const { return arrow_.Get(); }
  Vyr::GUIWidget* GetStyle() const { return style_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> arrow_;
  Vyr::StrongRef<Vyr::GUIWidget> style_;
  bool direction_ = false;
  bool active_ = false;
};

// One run's row.
class DskRunHistoryWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskRunHistoryWidget)
 public:
  static constexpr const char* kLayoutFile[2] = {"frames\\statistics\\run_history_widget.vyr",
                                                 "frames\\statistics\\run_history_widget_endless.vyr"};
  static constexpr int32_t kDetailsId = 1;
  static constexpr uint32_t kWonColour = 0xA0005E2Fu, kLostColour = 0xA06D3636u;
  // The outcome cell's icon: a won run's and a lost one's come from different atlases.
  static constexpr const char* kWonIconTexture = "textures\\gui_emw.tex";
  static constexpr const char* kLostIconTexture = "textures\\dsk_gui.tex";
  static constexpr uint32_t kWonIconSprite = 2241, kLostIconSprite = 105;

  explicit DskRunHistoryWidget(std::string name = "unnamed", int32_t view = 0);
  ~DskRunHistoryWidget() override;

  void ImportCharacterRunStats(DskCharacterInstanceBase* hero);
  // The details button opens the run's details over everything.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  Vyr::GUIWidget* GetLayout() const { return layout_.Get(); }
  Vyr::GUIWidget* GetDetailsButton() const { return details_.Get(); }
  DskCharacterInstanceBase* GetHero() const { return hero_.Get(); }

 private:
  int32_t view_;
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUIWidget> details_;
  Vyr::StrongRef<DskCharacterInstanceBase> hero_;
};

// The scrolling rows; it owns the loaded runs, sorts them and lays them out.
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

// The list of finished runs saved here; the statistics screen's frame 504.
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
