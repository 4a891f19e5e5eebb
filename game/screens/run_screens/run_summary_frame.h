#pragma once
// The paper frame in the middle of the run summary: the victory or defeat banner, the run's
// statistics and torments, one row per score kind, and the bottom button that first skips the wait
// and then leaves the screen.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/common/scrollable_widget_base.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/run_screens/unlock_sequence.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"

namespace Vyr {
class GUIButton;
}  // namespace Vyr
class DskTormentGrid;
struct DskRetireSummary;

class DskRunSummaryFrame : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskRunSummaryFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kSingleFrameFile = "frames\\run_summary\\run_summary_single.proto_frm";
  static constexpr const char* kMultiFrameFile = "frames\\run_summary\\run_summary_multi.proto_frm";
  static constexpr const char* kTopVictoryFile = "frames\\run_summary\\top_victory.vyr";
  static constexpr const char* kTopDefeatFile = "frames\\run_summary\\top_defeat.vyr";
  enum ButtonEvent : int32_t { BOTTOM = 0, DETAILS = 1 };
  static constexpr float kEntrySpacing = 8.0f;

  explicit DskRunSummaryFrame(std::string name = "unnamed");
  ~DskRunSummaryFrame() override;

  // Loads the layout for the run, fills it and places the frame; called once.
  void Setup(float unlockDelay, const DskRetireSummary& info, bool multiplayerCharacter, int32_t gameVariant);

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The bottom and details buttons become the screen's continue and details events.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  bool IsStarted() const { return started_; }
  float GetCountdown() const { return countdown_; }
  // The pad's stick scrolls the score rows.
  void SetPadScrolling(bool on) { padScrolling_ = on; }
  Vyr::GUIButton* GetBottomButton() const { return bottom_.Get(); }
  Vyr::GUIButton* GetDetailsButton() const { return details_.Get(); }
  DskTormentGrid* GetTormentGrid() const { return torments_.Get(); }
  DskScrollableWidgetList* GetScoreList() const { return scores_.Get(); }
  // The unlock sequence in the layout's "Unlocks" widget (made when the layout has none).
  DskUnlockSequenceWidget* GetUnlocks() const { return unlocks_.Get(); }

 private:
  void BuildLayout(const DskRetireSummary& info);
  void AddTopBanner(bool defeated);
  void FillStats(const DskRetireSummary& info);
  void FillTorments(const DskRetireSummary& info);
  void FillScores(const DskRetireSummary& info);
  // Puts the unlock widget into the frame's group below or above the paper treatment.
  void MoveUnlocks(Vyr::VyrGroup group);

  bool started_ = false;
  float countdown_ = 0;
  bool padScrolling_ = false;
  Vyr::StrongRef<DskUnlockSequenceWidget> unlocks_;
  Vyr::StrongRef<Vyr::GUIButton> bottom_;
  Vyr::StrongRef<Vyr::GUIButton> details_;
  Vyr::StrongRef<DskTormentGrid> torments_;
  Vyr::StrongRef<DskScrollableWidgetList> scores_;
  bool multiplayerCharacter_ = false;
  int32_t gameVariant_ = 0;
};
