/*
 * Lists a battle's rewards as rows and turns clicks, digit keys and Enter into events for the
 * parents. Rows and the bottom button share one id scheme: 0 leaves the rewards, 1 and up is a
 * row, and the event sent upward carries the zero-based index. LoadFrame finds the container and
 * the button, so it has to run before SetRewards, which rebuilds the rows, keeps a copy of the
 * list and turns the button from skip into continue once everything is taken. A change of the UI
 * settings runs both again from that copy.
 */
#include "game/screens/run_screens/battle_ended_frame.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/input_box.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/companion_class.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/rewards/reward_input.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/run_screens/reward_widget.h"
#include "game/screens/run_screens/rewards_summary_frame.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

using namespace DskRewardsSummaryFrameShared;

namespace {
constexpr int kKeyEnter = 13;
constexpr int kMouseLeft = 1;
// How far the pointer may move between the two clicks of a double click.
constexpr int32_t kDoubleClickSlop = 4;
constexpr int kKeyDigitOne = '1';
// The digits 1 to 9 reach the first nine rows; a tenth row has no key of its own.
constexpr size_t kHotkeyRows = 9;
// The item's name moves up to make room for the rarity or miniboss line under it.
constexpr float kRarityShift = 13, kMinibossShift = 10;

// The rarity word's string id and colour: common, rare and legendary from the lowest value up.
struct RarityLook {
  const char* word = nullptr;
  uint32_t colour = 0;
};

// Steps count from 0, so step 2 gives the word "artifact_type3" and its gold colour. A value
// outside 0 to 2 gives a null word, which MakeRow leaves out of the line.
RarityLook LookOf(int32_t step) {
  switch (step) {
    case 0: return {"artifact_type1", 0xffe17728};
    case 1: return {"artifact_type2", 0xff8ecbcc};
    case 2: return {"artifact_type3", 0xffffd700};
    default: return {};
  }
}

// The chosen item's name and its rarity line, or false for content of no known class.
bool DescribeContent(Vyr::Object* content, std::string& name, RarityLook& look, const char*& ending) {
  // The outputs are written only on a match; when the result is false, the caller's variables keep
  // their starting values.
  if (auto* card = Vyr::Cast<DskCardClass>(content)) {
    name = card->GetTitle();
    look = LookOf(card->rarity);
    ending = "rewards_summary_card_end";
    return true;
  }
  if (auto* artifact = Vyr::Cast<DskArtifactClass>(content)) {
    name = OrvLocalizedText(artifact->utfPrefix + "_name");
    // Artifact types count from 1 while card and companion rarities count from 0. Type 3 becomes
    // step 2 and so gets the same look as rarity 2.
    look = LookOf(static_cast<int32_t>(artifact->type) - 1);
    ending = "rewards_summary_artifact_end";
    return true;
  }
  if (auto* companion = Vyr::Cast<DskCompanionClass>(content)) {
    name = companion->GetLocalizedName();
    look = LookOf(companion->rarity);
    ending = "rewards_summary_companion_end";
    return true;
  }
  return false;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskBattleEndedFrame, "DskBattleEndedFrame", &Vyr::NamedFactoryOf<DskBattleEndedFrame>,
                    &Vyr::DefaultFactoryOf<DskBattleEndedFrame>, nullptr, &RegisterRewardsSummaryFrameProperties,
                    VYR_BASE(DskBattleEndedFrame, DskGUIFrame))

DskBattleEndedFrame::DskBattleEndedFrame(std::string name) : DskGUIFrame(std::move(name)) { LoadFrame(); }

DskBattleEndedFrame::~DskBattleEndedFrame() = default;

void DskBattleEndedFrame::LoadFrame() {
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(kFrameFile)); file) ImportLayout(file.Get());
  // Escape belongs to the pause menu, not to closing the list.
  SetCloseOnEscape(false);
  // A part the file lacks stays empty: the frame then shows no rows or no button.
  rewardsList_ = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(this, "Rewards"));
  skipButton_ = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(this, "Bottom/Skip Rewards"));
  // Id 0 marks this button for ProcessEvent. Rows get ids from 1, so the two cannot be confused.
  if (skipButton_) skipButton_->SetEventId(0);
}

// The result is text already looked up in the string table, which is why MakeRow turns the label's
// own lookup off. An amount of 1 takes the singular pattern, while 25 takes the plural one with
// "25" filled in.
std::string DskBattleEndedFrame::RowText(const DskRewardOption& reward) {
  switch (reward.kind) {
    case RewardGemstones: {
      const std::string pattern =
          OrvLocalizedText(reward.amount == 1 ? "rewards_summary_gem_single" : "rewards_summary_gem_multiple");
      return Vyr::FormatString(pattern, 1, std::to_string(reward.amount));
    }
    case RewardCardChoice: return OrvLocalizedText("rewards_summary_card_pick");
    case RewardArtifactChoice: return OrvLocalizedText("rewards_summary_artifact_pick");
    case RewardCompanionChoice: return OrvLocalizedText("rewards_summary_companion");
    default: return "";
  }
}

// The names are relative to kIconFolder, which MakeRow puts in front. An artifact choice and a
// plain artifact share one icon.
const char* DskBattleEndedFrame::IconFile(uint8_t kind) {
  switch (kind) {
    case RewardGemstones: return "gem_icon.vyr";
    case RewardCardChoice: return "unknown_card_icon.vyr";
    case RewardArtifactChoice:
    case RewardArtifact: return "artifact_icon.vyr";
    case RewardCompanionChoice: return "companion_icon.vyr";
    default: return "";
  }
}

// Builds a row in steps: the general text for the reward's kind, then the item's name in its place
// if the content is known, then at most one extra line for the rarity or the miniboss. The row
// comes back as a raw pointer, and SetRewards puts it into a strong reference at once.
DskRewardWidget* DskBattleEndedFrame::MakeRow(const DskRewardOption& reward, size_t index) {
  auto* row = new DskRewardWidget("Reward");
  Vyr::GUIButton* button = row->GetButton();
  Vyr::GUITextWidget* text = row->GetText();
  if (text) {
    text->SetUseTable(false);
    text->SetLabel(RowText(reward));
  }
  // A taken reward keeps its row and its number. The disabled button also makes UpdateWidget
  // ignore the row's digit key.
  if (button) button->SetEnabled(reward.taken == 0);
  const std::string iconPath = std::string(kIconFolder) + IconFile(reward.kind);
  if (Vyr::StrongRef<Vyr::GUIWidget> icon = Vyr::AdoptRef(LoadFromPackages(iconPath)); icon)
    row->SetIcon(icon.Get());

  std::string name;
  RarityLook look;
  const char* ending = nullptr;
  // The range test depends on the order of the reward kinds. DescribeContent is tested last, so it
  // runs only for a reward that has content and a kind within the range.
  if (reward.content && reward.kind >= RewardCardChoice && reward.kind <= RewardCompanionChoice &&
      DescribeContent(reward.content.Get(), name, look, ending)) {
    if (text) text->SetLabel(name);
    // This line and the miniboss line exclude each other, so the name moves up only once, by 13
    // here or by 10 below.
    if (reward.showMinibossLine == 0 && button) {
      if (text) text->SetPosition(text->GetPosition() - Vyr::Point3D<float>{0, kRarityShift, 0});
      Vyr::StrongRef<Vyr::GUIWidget> loaded = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kRarityFile));
      if (auto* line = Vyr::Cast<Vyr::GUITextWidget>(loaded.Get())) {
        button->InsertObject(line, WIDGETS);
        line->SetUseTable(false);
        // Without a rarity word the line is the ending alone, with no leading space.
        line->SetLabel((look.word ? OrvLocalizedText(look.word) + " " : std::string()) + OrvLocalizedText(ending));
        line->SetColor(Vyr::Color(look.colour));
      }
    }
  }
  if (reward.showMinibossLine != 0 && button) {
    if (text) text->SetPosition(text->GetPosition() - Vyr::Point3D<float>{0, kMinibossShift, 0});
    Vyr::StrongRef<Vyr::GUIWidget> loaded = Vyr::AdoptRef(LoadFromPackages(kMinibossFile));
    if (auto* line = Vyr::Cast<Vyr::GUITextWidget>(loaded.Get())) {
      button->InsertObject(line, WIDGETS);
      line->SetUseTable(false);
      line->SetLabel(Vyr::FormatString(OrvLocalizedText("rewards_summary_miniboss_reward"), 2,
                                       std::to_string(reward.minibossTextArg1),
                                       std::to_string(reward.minibossTextArg2)));
    }
  }
  // Index 2 is placed at y 166, two pitches of 83, and gets event id 3, which ChooseReward turns
  // back into index 2.
  row->SetPosition({kRowX, kRowPitch * static_cast<float>(index), 0});
  row->SetEventId(static_cast<int32_t>(index) + 1);
  if (reward.tooltip) row->SetLiteralTooltip(OrvLocalizedText(*reward.tooltip));
  return row;
}

void DskBattleEndedFrame::SetRewards(const std::vector<DskRewardOption>& rewards) {
  rowButtons_.clear();
  if (rewardsList_) {
    // The rows are collected first, so the container is not changed while it is being enumerated.
    std::vector<Vyr::Object*> rows;
    rewardsList_->EnumObjects(WIDGETS, rows);
    for (Vyr::Object* row : rows) rewardsList_->RemoveObject(row);
  }
  for (size_t i = 0; i < rewards.size(); ++i) {
    Vyr::StrongRef<DskRewardWidget> row(MakeRow(rewards[i], i));
    // A row without its file is an empty widget; it still holds its place in the list.
    if (rewardsList_) rewardsList_->InsertObject(row.Get(), WIDGETS);
    // One entry is added per reward even if the row has no button, so position i in rowButtons_
    // stays matched to reward i. Users of the list therefore test each entry for null.
    rowButtons_.emplace_back(row->GetButton());
  }
  if (skipButton_) {
    // An empty list also counts as all taken, so the button then reads continue.
    const bool allTaken = std::all_of(rewards.begin(), rewards.end(), [](const DskRewardOption& r) { return r.taken; });
    // Only the change to continue arms the double-click guard and notes the pointer. Another call
    // with the label already changed must not arm it again, or a later click could be swallowed.
    if (allTaken && skipButton_->GetLabel() != "rewards_summary_continue") {
      continueTakesClicks_ = false;
      if (const Vyr::InputState* input = DskRewardInput()) {
        turnedAtX_ = input->cursorX;
        turnedAtY_ = input->cursorY;
      }
    }
    skipButton_->SetUseTable(true);
    if (allTaken) {
      if (EmwGUIButtonParam* param = EmwGUIButtonParam::Of(skipButton_.Get()))
        param->activeBackground = kContinueColour;
      skipButton_->SetLabel("rewards_summary_continue");
    } else {
      skipButton_->SetLabel("rewards_summary_skip");
    }
    DskGamepadHelpers::UpdatePadLabel(skipButton_.Get());
  }
  Place();
  // The copy is taken last: the list given may be this frame's own.
  std::vector<DskRewardOption> kept(rewards);
  rewards_ = std::move(kept);
}

// Starts from the centre each time, so running it again after a resolution change does not add up
// the lift of 50.
void DskBattleEndedFrame::Place() {
  CenterOnScreen();
  SetPosition(GetPosition() - Vyr::Point3D<float>{0, kRaise, 0});
}

void DskBattleEndedFrame::SetSkipEnabled(bool enabled) {
  if (skipButton_) skipButton_->SetEnabled(enabled);
}

// The button is disabled before the event goes out. UpdateWidget accepts Enter only while the
// button is enabled, so holding or repeating the key does not end the rewards twice;
// SetSkipEnabled can open it again.
bool DskBattleEndedFrame::SkipRewards() {
  SetSkipEnabled(false);
  Vyr::Event done(&DskGUIEventRewardsDone, 0, this);
  return SendEventToParents(&done) == 0;
}

// Row 3 is sent as index 2. Its button is disabled before the parents hear of it, so the same
// digit does nothing more until SetRewards builds a new row.
bool DskBattleEndedFrame::ChooseReward(int32_t n) {
  if (n >= 1 && static_cast<size_t>(n) <= rowButtons_.size() && rowButtons_[n - 1])
    rowButtons_[n - 1]->SetEnabled(false);
  Vyr::Event chosen(&DskGUIEventRewardChosen, n - 1, this);
  return SendEventToParents(&chosen) == 0;
}

int DskBattleEndedFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    // Parents may let go of the frame while they handle the event; this reference keeps it alive
    // until the method returns.
    Vyr::StrongRef<DskBattleEndedFrame> held(this);
    if (id == 0) {
      SkipRewards();
      return 0;
    }
    if (id > 0) {
      ChooseReward(id);
      return 0;
    }
    return 1;
  }
  if (event->kind == &OrvResolutionChangedEvent) {
    Place();
    return 1;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    Vyr::StrongRef<DskBattleEndedFrame> held(this);
    std::vector<Vyr::Object*> widgets;
    // The old layout is removed as a whole and imported again, then the rows are rebuilt.
    // LoadFrame replaces the container and button references itself, but not the row buttons, so
    // those are cleared here.
    EnumObjects(WIDGETS, widgets);
    for (Vyr::Object* widget : widgets) RemoveObject(widget, WIDGETS);
    rowButtons_.clear();
    LoadFrame();
    SetRewards(std::vector<DskRewardOption>(rewards_));
    return 1;
  }
  return DskGUIFrame::ProcessEvent(event);
}

// Keys are handled before the children are updated. After a choice the method returns at once,
// because the parents may have rebuilt the rows or removed the frame during the event.
int DskBattleEndedFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskBattleEndedFrame> held(this);
  if (skipButton_) DskGamepadHelpers::UpdatePadLabel(skipButton_.Get());
  Vyr::InputState* input = DskRewardInput();
  if (input && DskRewardKeysFree()) {
    if (skipButton_ && skipButton_->IsEnabled() && input->IsKeyPressed(kKeyEnter)) {
      SkipRewards();
      return 0;
    }
    const size_t rows = std::min(rowButtons_.size(), kHotkeyRows);
    for (size_t i = 0; i < rows; ++i)
      if (rowButtons_[i] && rowButtons_[i]->IsEnabled() && input->IsKeyPressed(kKeyDigitOne + static_cast<int>(i))) {
        ChooseReward(static_cast<int32_t>(i) + 1);
        return 0;
      }
  }
  // The second press of a double click does not reach a Continue that appeared since its first one:
  // the press is taken here, so the button never goes down and its release presses nothing.
  if (input && (input->keys[kMouseLeft] & Vyr::KEY_PRESSED)) {
    // If the button turned with the pointer at 400, 300, a second press at 403, 304 still belongs
    // to the double click. One at 405, 300 counts as a new press and lets Continue take clicks
    // again.
    const bool secondOfDouble = (input->keys[Vyr::InputState::kLeftDoubleClick] & Vyr::KEY_PRESSED) &&
                                std::abs(input->cursorX - turnedAtX_) <= kDoubleClickSlop &&
                                std::abs(input->cursorY - turnedAtY_) <= kDoubleClickSlop;
    if (!secondOfDouble)
      continueTakesClicks_ = true;
    else if (!continueTakesClicks_ && skipButton_ &&
             skipButton_->IsMouseOver(skipButton_->GetAbsolutePosition() - skipButton_->GetPosition()))
      input->keys[kMouseLeft] &= static_cast<uint8_t>(~Vyr::KEY_PRESSED);
  }
  // The children see the mouse state in this call, so a press that is to be withheld must be
  // cleared before it.
  return DskGUIFrame::UpdateWidget(dt, offset);
}
