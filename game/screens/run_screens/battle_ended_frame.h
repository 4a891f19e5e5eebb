#pragma once
// The small frame that lists a battle's rewards, one row per reward, with a skip (or continue)
// button: a row asks the reward screen to take its reward, the button ends the rewards. The frame
// only shows a copy of the list; every decision is the reward screen's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/rules/run/reward_option.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/run_screens/reward_widget.h"

namespace Vyr {
class GUIButton;
}  // namespace Vyr
class DskRewardWidget;

class DskBattleEndedFrame : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskBattleEndedFrame)
 public:
  static constexpr const char* kFrameFile = "frames\\rewards_summary\\rewards_summary.proto_frm";
  static constexpr const char* kIconFolder = "frames\\rewards_summary\\";
  static constexpr const char* kRarityFile = "frames\\rewards_summary\\rarity_text.vyr";
  static constexpr const char* kMinibossFile = "frames\\rewards_summary\\boss_reward_text.vyr";
  static constexpr float kRowX = 50, kRowPitch = 83;
  // The frame sits this far above the screen's centre.
  static constexpr float kRaise = 50;
  static constexpr uint32_t kContinueColour = 0x96008026;

  explicit DskBattleEndedFrame(std::string name = "unnamed");
  ~DskBattleEndedFrame() override;

  // Imports the frame file and binds the row container and the skip button.
  void LoadFrame();
  // Rebuilds the rows for the list and keeps it.
  void SetRewards(const std::vector<DskRewardOption>& rewards);
  // Disables the skip button and tells the parents the rewards are done; true when all accepted it.
  bool SkipRewards();
  // Disables row n (1-based) and asks the parents to take its reward.
  bool ChooseReward(int32_t n);
  void SetSkipEnabled(bool enabled);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  const std::vector<DskRewardOption>& GetRewards() const { return rewards_; }
  Vyr::GUIWidget* GetRewardsList() const { return rewardsList_.Get(); }
  Vyr::GUIButton* GetSkipButton() const { return skipButton_.Get(); }
  const std::vector<Vyr::StrongRef<Vyr::GUIButton>>& GetRowButtons() const { return rowButtons_; }

  // The row text of a reward (a string id, or "" for none) and its icon file (under the folder).
  static std::string RowText(const DskRewardOption& reward);
  static const char* IconFile(uint8_t kind);

 private:
  void Place();
  DskRewardWidget* MakeRow(const DskRewardOption& reward, size_t index);

  std::vector<DskRewardOption> rewards_;
  Vyr::StrongRef<Vyr::GUIWidget> rewardsList_;
  Vyr::StrongRef<Vyr::GUIButton> skipButton_;
  std::vector<Vyr::StrongRef<Vyr::GUIButton>> rowButtons_;
  // Cleared when the bottom button turns from Skip Rewards into Continue: the pointer may be in the
  // middle of a double click whose first click took the last reward, and its second press, where the
  // pointer was then, must not leave the rewards. The next other press sets it again.
  bool continueTakesClicks_ = true;
  int32_t turnedAtX_ = 0, turnedAtY_ = 0;
};
