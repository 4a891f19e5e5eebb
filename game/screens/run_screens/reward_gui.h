#pragma once
// The screen between a won battle and the floor's location screen: the hero's rewards as a summary,
// taken one by one (cards and companions through a choice window), recorded as run events, then left
// for the location screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/random_engine.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/reward_option.h"

class DskBattleEndedFrame;
class DskCardClass;
class DskRewardLayout;

// Sent by the summary frame: the player continues or skips the rest (sender: the frame).
extern const char DskGUIEventRewardsDone;
// Sent by the summary frame: the reward at the event id's index is to be taken (sender: the frame).
extern const char DskGUIEventRewardChosen;

class DskRewardGUI : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskRewardGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { CONTROLS = 0 };
  static constexpr const char* kInstanceName = "Rewards";
  static constexpr const char* kSummaryName = "Battle Ended Frame";
  static constexpr const char* kChoiceWindowName = "Card Reward";
  static constexpr const char* kCompanionWidgetName = "companion";
  // Where the screen stands in the hero's run.
  static constexpr uint8_t kLocationKind = 2;

  // The registered factories' form: no hero and an empty list, not for use.
  explicit DskRewardGUI(std::string name = "unnamed");
  // `mode` and `variant` are handed to the location screen unchanged.
  DskRewardGUI(int32_t mode, DskGameVariant variant);
  ~DskRewardGUI() override;

  // Starts the visit: records the entry, draws the seed, builds the list and shows the summary.
  // Called once, right after construction.
  void Open(DskCharacterInstanceBase* character);
  // What the end of a won battle does inside its transition's callback: makes the screen, opens it
  // for the hero and puts it into the application's GUI layer.
  static Vyr::StrongRef<DskRewardGUI> Show(int32_t mode, DskGameVariant variant, DskCharacterInstanceBase* hero);

  int Update(Vyr::VyrTime elapsed) override;
  // 0 when the event was consumed, 1 otherwise.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The controls from the last to the first.
  int Render(Vyr::VyrTime elapsed) override;

  // Lets the artifacts react to the final list and queues the transition to the location screen.
  void LeaveRewards();
  // No artifact demands an untaken reward, and skipping leaves the hero above 0 HP.
  bool CanSkipRewards();
  // The hero, then its teammates (co-op) or companions (single player).
  std::vector<DskCharacterInstanceBase*> GetCharacters();
  // The rarity bumps the boss of this floor gives the card choice.
  uint8_t DefeatedBoss();
  // Raises the rarity of chosen cards in place, one step per bump, with cards of the pool.
  static void ModifyCardRarities(std::vector<DskCardClass*>& choices, uint8_t bumps, std::vector<DskCardClass*> pool,
                                 Vyr::RandomEngine generator);
  // The cards offered for the card reward: forced rarities first, then by the floor's weights, bumped.
  std::vector<DskCardClass*> BuildCardChoices(const DskRewardOption& reward);
  void TakeReward(int32_t index, DskBattleEndedFrame* frame);
  void ShowRewardsSummary();
  void ShowCompanionChoices(int32_t index);
  void NotifyRewardSelected(const DskRewardOption& reward);
  // The builder of the screen that follows: the location screen in place of this one.
  void TransitionToLocation();

  DskCharacterInstanceBase* GetCharacter() const { return character_.Get(); }
  const std::vector<DskRewardOption>& GetRewards() const { return rewards_; }
  DskBattleEndedFrame* GetSummaryFrame() const;
  Vyr::StdVectorDynGroup<Vyr::GUIWidget>& Controls() { return controls_; }
  uint32_t GetSeed() const { return seed_; }
  bool IsOpen() const { return isOpen_ != 0; }
  bool IsLeaving() const { return leaving_; }
  float GetElapsedTime() const { return elapsedTime_; }
  int32_t GetMode() const { return mode_; }
  DskGameVariant GetVariant() const { return variant_; }

 private:
  void RecordCard(int32_t index, Vyr::Object* payload);
  void RecordArtifact(int32_t index, Vyr::Object* payload);
  void RecordCompanion(int32_t index, Vyr::Object* payload);
  void RefreshSummary(DskBattleEndedFrame* frame);
  bool ValidIndex(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < rewards_.size(); }

  Vyr::WeakRef summaryFrame_;
  Vyr::StrongRef<DskCharacterInstanceBase> character_;
  std::vector<DskRewardOption> rewards_;
  Vyr::StdVectorDynGroup<Vyr::GUIWidget> controls_;
  uint32_t seed_ = 0;
  int32_t isOpen_ = 0;
  float elapsedTime_ = 0;
  int32_t mode_ = 0;
  DskGameVariant variant_ = GAME_VARIANT_STANDARD;
  // The transition to the location screen is queued once.
  bool leaving_ = false;
};
