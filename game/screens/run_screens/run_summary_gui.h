#pragma once
// The screen shown when a run ends, by victory, defeat or retirement: uploads the run to the
// leaderboards, plays the outcome's videos and effects behind the summary frame, and leaves for the
// main menu (through the final torment victory frame after a win at the highest torment level).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/retire_helpers.h"
#include "game/screens/run_screens/octopus_voiceline_class.h"
#include "game/screens/run_screens/octopus_voicelines.h"

namespace Vyr {
class VyrVideoPlayer2;
}  // namespace Vyr
class DskCharacterInstanceBase;
class DskFinalTormentVictoryFrame;
class DskRunSummaryFrame;

// Sent by the summary frame's bottom button: skip the wait, or leave.
struct DskRunSummaryContinueEvent : Vyr::Event {
  static const char kKind;
  DskRunSummaryContinueEvent() : Vyr::Event(&kKind, 0, nullptr) {}
};
// Sent by the summary frame's run details button.
struct DskRunSummaryDetailsEvent : Vyr::Event {
  static const char kKind;
  DskRunSummaryDetailsEvent() : Vyr::Event(&kKind, 0, nullptr) {}
};

class DskRunSummaryGUI : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskRunSummaryGUI)
 public:
  enum Group : Vyr::VyrGroup { CONTROLS = 0, EFFECTS = 1 };
  // Seconds from the setup to the voiceline and the unlock sequence's wait beyond the voiceline.
  static constexpr float kVoicelineDelay = 4.0f;
  static constexpr float kUnderFrameEffectDelay = 1.0f;
  // The summary frame sits this far right of the screen's centre, clear of the videos' figure.
  static constexpr float kFrameOffsetX = 433.0f;
  // The clip played once when the screen opens and the one looping after it, by outcome (victory, defeat).
  static constexpr const char* kBallVideos[2] = {"octopus_ball_victory.ogv", "octopus_ball_defeat.ogv"};
  static constexpr const char* kLoopVideos[2] = {"octopus_loop_victory.ogv", "octopus_loop_defeat.ogv"};
  // What the screen shows under the frame while no background video plays.
  static constexpr uint32_t kBackdropColour = 0xFF000000u;

  explicit DskRunSummaryGUI(bool multiplayerCharacter = false, int32_t gameVariant = 0);
  ~DskRunSummaryGUI() override;

  // Builds the screen for the finished run; called once, before the screen joins the application.
  void Setup(const DskRetireSummary& info);
  // A summary screen set up with the run and inserted into the application object; the opening step
  // of the transition that ends a run. Null without an application object.
  static Vyr::StrongRef<DskRunSummaryGUI> Open(const DskRetireSummary& info, bool multiplayerCharacter,
                                               int32_t gameVariant);
  // Takes the player from the current screen to the run summary of the retired hero (a defeat): the
  // screens give way to the town zooming out, the summary is set up and the defeat jingle plays; the
  // standard fade unless fades are off. Nothing without a hero or a navigator.
  static void OpenForRetired(DskCharacterInstanceBase* hero);

  // Whether a saved hero other than the run's finished a run of the same class, torment points and
  // outcome: then the narrator's line is not the first one.
  static bool IsSameFinish(DskCharacterInstanceBase* other, const DskRetireSummary& info);

  // The leaderboard step of Setup.
  void UploadLeaderboards(const DskRetireSummary& info);

  int Update(Vyr::VyrTime dt) override;
  // 0 when the screen consumed the event.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime dt) override;

  // Queues the transition to the main menu.
  void GoToMainMenu();
  // Speaks the chosen run-finish line with its balloon; nothing without one.
  void PlayRunFinishVoiceline();

  const DskRetireSummary& GetInfo() const { return info_; }
  DskRunSummaryFrame* GetFrame() const { return frame_.Get(); }
  DskFinalTormentVictoryFrame* GetFinalTormentFrame() const { return finalTorment_.Get(); }
  Vyr::VyrVideoPlayer2* GetVideo(bool loop) const { return loop ? loopVideo_.Get() : background_.Get(); }
  Vyr::EffectInstObj* GetUnderFrameEffect() const { return underFrame_.Get(); }
  float GetElapsed() const { return elapsed_; }
  float GetVoicelineLength() const { return voicelineLength_; }
  DskOctopusVoicelineClass* GetVoiceline() const { return voiceline_.Get(); }
  Vyr::GUIWidget* GetDetailsFrame() const { return details_.Get(); }
  bool IsLoopStarted() const { return loopStarted_; }
  bool IsUnderFrameStarted() const { return underFrameStarted_; }
  bool HasLeft() const { return left_; }
  bool IsMultiplayerCharacter() const { return multiplayerCharacter_; }
  int32_t GetGameVariant() const { return gameVariant_; }
  Vyr::StdVectorDynGroup<Vyr::GUIWidget, CONTROLS>& Widgets() { return widgets_; }
  // The narrator's balloons, updated and drawn over the frame.
  Vyr::GUIWidget& GetBalloons() { return *balloons_; }

 private:
  void SetupBackgroundVideos(uint8_t defeated);
  void SetupBackgroundEffects(uint8_t defeated);
  // The narrator's line for this outcome: a first one when no other saved hero of the variant finished
  // a run of the class at these torment points with the same outcome.
  Vyr::StrongRef<DskOctopusVoicelineClass> ChooseVoiceline(const DskRetireSummary& info) const;

  Vyr::StdVectorDynGroup<Vyr::GUIWidget, CONTROLS> widgets_;
  Vyr::StdVectorDynGroup<Vyr::EffectInstObj, EFFECTS> effects_;
  Vyr::StrongRef<Vyr::EffectInstObj> underFrame_;
  Vyr::StrongRef<Vyr::EffectInstObj> initialFrame_;
  Vyr::StrongRef<DskRunSummaryFrame> frame_;
  Vyr::StrongRef<Vyr::GUIWidget> balloons_;
  DskRetireSummary info_;
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> background_;
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> loopVideo_;
  Vyr::StrongRef<DskOctopusVoicelineClass> voiceline_;
  DskOctopusVoicelineSystem::Player voice_;
  Vyr::StrongRef<Vyr::GUIWidget> details_;
  float voicelineLength_ = 0;
  float elapsed_ = 0;
  bool loopStarted_ = false;
  bool underFrameStarted_ = false;
  bool fourSecondsDone_ = false;
  // The main menu transition is queued once.
  bool left_ = false;
  Vyr::StrongRef<DskFinalTormentVictoryFrame> finalTorment_;
  bool multiplayerCharacter_ = false;
  int32_t gameVariant_ = 0;
};
