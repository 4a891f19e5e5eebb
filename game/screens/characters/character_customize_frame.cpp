/*
 * Fills and drives the panel on which a new hero's outfit, starting artifacts and torments are set
 * up. The constructor imports the layout and binds the widgets; callers then fill outfits and
 * artifacts for a class and pass in torment points. A click on an artifact button reaches
 * ProcessEvent, which updates the chosen list and the highlight and tells the parents. The
 * gemstone budget lives only in the counter's text, which is read back before a purchase. The
 * offered artifacts and their buttons are parallel lists, so they have to be rebuilt together.
 */
#include "game/screens/characters/character_customize_frame.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/widgets/artifact_bar.h"
#include "game/screens/battle_gui/widgets/artifact_button.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/characters/outfit_list_item.h"
#include "game/screens/common/character_widgets.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "launcher/gui/gui_utils.h"

// The address of each constant identifies its event kind, since receivers compare kind pointers;
// the stored 0 means nothing. The extern declarations in the header give these constants external
// linkage, so the address is the same in each source file.
const char DskStartingArtifactEvent = 0;
const char DskOpenTormentsEvent = 0;

namespace {

using DskCharacterWidgets::SetAlpha;

}  // namespace

void DskCharacterCustomizeFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

namespace {

// The starting artifacts a class may buy: the shared rule's, shown and unlocked.
std::vector<DskArtifactClass*> StartingArtifacts(DskCharacterClass* cls) {
  std::vector<DskArtifactClass*> offer = DskUnlocks::GetStartingArtifactsForCharacterClass(cls);
  // The vector is a local copy, so erasing from it leaves the shared rule's own list untouched.
  std::erase_if(offer, [](DskArtifactClass* artifact) {
    return !artifact->isVisible || !DskUnlocks::IsArtifactUnlocked(artifact);
  });
  return offer;
}

}  // namespace

VYR_CLASS(DskCharacterCustomizeFrame, Vyr::GUIFrame)

DskCharacterCustomizeFrame::DskCharacterCustomizeFrame(std::string name)
    : Vyr::GUIFrame(name, {300, 200, 0}, true, true, false, false) {
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(kFrameFile)) {
    Vyr::StrongRef<Vyr::File> held(file);
    ImportLayout(file);
  }
  // Binding has to follow the import, because the lookups by path can only find the layout's
  // widgets once they are in the frame. It also runs when no file was loaded.
  BindControls();
}

DskCharacterCustomizeFrame::~DskCharacterCustomizeFrame() = default;

void DskCharacterCustomizeFrame::BindControls() {
  outfitList_ = Vyr::AdoptRef(GetWidgetOrCreate<DskOutfitList>(this, "Outfit", "DskOutfitList"));
  outfitList_->BindControls();
  artifactBar_ = Vyr::AdoptRef(GetWidgetOrCreate<DskArtifactBar>(this, "Artifacts", "DskArtifactBar"));
  gemsValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Gems Left/Resource Value"));
  torments_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Torments"));
  tormentButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Torments/Torment Button"));
  // ProcessEvent checks this id together with the sender before it asks the parents to open the
  // torments.
  tormentButton_->SetEventId(kTormentButtonEventId);
  tormentGrid_ = Vyr::AdoptRef(GetWidgetOrCreate<DskTormentGrid>(this, "Torments/TormentGrid", "DskTormentGrid"));
  // These two are looked up but not created, so a layout without them leaves the references null.
  separator_ = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(this, "Torments/Separator"));
  exclamation_ = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(this, "Torments/Exclamation"));
}

// The flag is kept apart from the bounds because 0 to 0 is a requirement too: it allows no torment
// points at all, whereas without a requirement no number of points counts as missed.
void DskCharacterCustomizeFrame::SetTormentRequirement(uint32_t min, uint32_t max) {
  minTormentPoints_ = min;
  maxTormentPoints_ = max;
  hasTormentRequirement_ = true;
  if (separator_) {
    Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
    // The label set below is finished text, so the widget must not look it up as a string table
    // key.
    separator_->SetUseTable(false);
    // Equal bounds use the pattern with one number: 4 and 4 show a single 4, while 4 and 7 fill
    // both places of the other pattern.
    if (min == max)
      separator_->SetLabel(Vyr::FormatString(strings.GetString("create_char_outfit_torments_required_single"), 1,
                                             std::to_string(min)));
    else
      separator_->SetLabel(Vyr::FormatString(strings.GetString("create_char_outfit_torments_required_multi"), 2,
                                             std::to_string(min), std::to_string(max)));
  }
  // Refreshes the label and the mark as if no torment were chosen. With a minimum above 0 the
  // exclamation mark therefore shows at once, until a caller passes the real points.
  UpdateTormentButton(0);
}

void DskCharacterCustomizeFrame::FillOutfits(DskCharacterClass* cls) {
  // A null class keeps the earlier outfits and list items, unlike FillArtifacts, which then
  // empties its bar.
  if (!cls) return;
  outfits_.clear();
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance())
    for (DskCharacterLook* look : looks->GetLooksOfClass(cls->GetName()))
      if (look->rarity == DskCharacterLook::kRarityStarter || DskUnlocks::IsUnlocked(UNLOCK_OUTFIT, look->GetName()))
        outfits_.push_back(look);
  // The stable sort keeps the manager's order among looks of equal rarity.
  std::stable_sort(outfits_.begin(), outfits_.end(),
                   [](DskCharacterLook* a, DskCharacterLook* b) { return a->rarity < b->rarity; });
  // The draw needs at least two looks. With fewer, index 0 stands, which also avoids a modulo by
  // zero on an empty list. With 3 looks, a random 7 selects index 7 % 3 = 1.
  size_t selected = 0;
  if (outfits_.size() >= 2) selected = Vyr::SharedRandomEngine().Next() % static_cast<uint32_t>(outfits_.size());
  outfitList_->ClearLooks();
  for (size_t i = 0; i < outfits_.size(); ++i) {
    Vyr::StrongRef<DskOutfitListItem> item(new DskOutfitListItem("Outfit List Item Section"));
    item->GetNameLabel()->SetUseTable(false);
    item->GetNameLabel()->SetLabel(GetOutfitDisplayName(outfits_[i]));
    item->GetNameLabel()->SetColor(Vyr::Color(DskGUIHelpers::GetColorOfRarity(outfits_[i]->rarity)));
    // GetSelectedOutfit finds the look again by this name, not by the item's position.
    item->SetLookName(outfits_[i]->GetName());
    item->selected = i == selected;
    outfitList_->AddOutfitListItem(item.Get());
  }
}

std::string DskCharacterCustomizeFrame::GetOutfitDisplayName(const DskCharacterLook* look) {
  return Vyr::Root::Get()->GetStringTable().GetString("outfit_" + look->GetName() + "_name");
}

DskCharacterLook* DskCharacterCustomizeFrame::GetSelectedOutfit() const {
  DskOutfitListItem* item = outfitList_->GetSelectedItem();
  DskCharacterLookManager* looks = DskCharacterLookManager::Instance();
  return item && looks ? looks->FindByName(item->GetLookName()) : nullptr;
}

// An index past the end returns before a flag is touched, so the old selection stays. Otherwise
// all flags are cleared first, which leaves exactly one item selected.
void DskCharacterCustomizeFrame::SelectOutfit(size_t index) {
  std::vector<DskOutfitListItem*> items = outfitList_->GetItems();
  if (index >= items.size()) return;
  for (DskOutfitListItem* item : items) item->selected = false;
  items[index]->selected = true;
}

// Rebuilds the bar from scratch and forgets earlier choices without sending the parents an event
// for them. A null class ends with no buttons, the no-artifacts notice and a counter of 0.
void DskCharacterCustomizeFrame::FillArtifacts(DskCharacterClass* cls) {
  offered_.clear();
  chosen_.clear();
  // The bar must give up the buttons before the list is cleared, as the list is what tells which
  // objects to remove.
  for (auto& button : artifactButtons_) artifactBar_->RemoveObject(button.Get());
  artifactButtons_.clear();
  if (cls) {
    offered_ = StartingArtifacts(cls);
    // Sorting has to be done before the buttons are made: button i belongs to offered_[i], and
    // GetArtifactButton relies on it.
    std::stable_sort(offered_.begin(), offered_.end(),
                     [](DskArtifactClass* a, DskArtifactClass* b) { return a->unlockExp < b->unlockExp; });
  }
  for (DskArtifactClass* artifact : offered_) {
    Vyr::StrongRef<DskArtifactButton> button(new DskArtifactButton("Artifact Button"));
    // ProcessEvent gets from a clicked button back to its artifact through this name.
    button->artifactName = artifact->GetName();
    button->GetIcon()->SetArtifactClass(artifact);
    button->GetInnerButton()->SetEnabled(DskUnlocks::IsArtifactUnlocked(artifact));
    SetAlpha(button->GetHighlight(), 0);
    artifactBar_->InsertObject(button.Get(), Vyr::GUIWidget::WIDGETS, 1);
    artifactButtons_.push_back(button);
  }
  artifactBar_->Layout();
  SetNoArtifacts(offered_.empty());
  // This puts the counter back to the full budget, so RestoreArtifacts has to run after this
  // method, not before it.
  SetGemsLeft(cls ? static_cast<int32_t>(cls->startGemstones) : 0);
  if (!offered_.empty())
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
      common->QueueTutorial("starting_artifact", DskTutorialManager::FULL, {}, false);
}

void DskCharacterCustomizeFrame::SetNoArtifacts(bool empty) {
  // The old notice is removed in either case, so repeated calls with true do not stack several of
  // them.
  if (noArtifacts_) artifactBar_->RemoveObject(noArtifacts_.Get());
  noArtifacts_.Reset();
  if (empty) {
    noArtifacts_ = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kNoArtifactsFile));
    if (noArtifacts_) artifactBar_->InsertObject(noArtifacts_.Get(), Vyr::GUIWidget::WIDGETS);
  }
  // The counter is made transparent rather than removed, so its text can still be read and set
  // while it is hidden.
  for (const char* path : {"Gems Left/Resource Label", "Gems Left/Resource Value", "Gems Left/Resource Icon"})
    SetAlpha(GUIUtils::FindByPath(this, path), empty ? 0 : 255);
}

std::optional<int32_t> DskCharacterCustomizeFrame::ReadGemsLeft() const {
  const std::string& text = gemsValue_->GetLabel();
  int32_t gems = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that does not fit, so stop is compared with end to refuse
  // trailing text: "12" gives 12, but "12x" gives nothing although 12 was parsed. A number too
  // large for int32_t sets failure.
  auto [stop, failure] = std::from_chars(text.data(), end, gems);
  if (text.empty() || failure != std::errc() || stop != end) return std::nullopt;
  return gems;
}

int32_t DskCharacterCustomizeFrame::GetGemsLeft() const { return ReadGemsLeft().value_or(0); }

void DskCharacterCustomizeFrame::SetGemsLeft(int32_t gems) {
  gemsValue_->SetUseTable(false);
  gemsValue_->SetLabel(std::to_string(gems));
}

// The position in offered_ is the index into artifactButtons_: an artifact found at position 2
// gets the third button. One that is not offered gives null.
DskArtifactButton* DskCharacterCustomizeFrame::GetArtifactButton(DskArtifactClass* artifact) const {
  auto it = std::find(offered_.begin(), offered_.end(), artifact);
  return it == offered_.end() ? nullptr : artifactButtons_[static_cast<size_t>(it - offered_.begin())].Get();
}

int DskCharacterCustomizeFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  // The cast by itself reads nothing; sender and param are used only after the kind has matched.
  auto* sent = static_cast<Vyr::Event*>(event);
  if (event->kind == &DskArtifactEventBarActivated) {
    // The button's name only looks its artifact up: a name the manager lacks, or an artifact this
    // frame does not offer, changes nothing.
    auto* button = Vyr::Cast<DskArtifactButton>(sent->sender);
    DskArtifactManager* artifacts = DskArtifactManager::Instance();
    if (!artifacts) {
      return Vyr::Fail("DskCharacterCustomizeFrame -> Couldn't find artifact manager");
    }
    DskArtifactClass* artifact = button ? artifacts->FindByName(button->artifactName) : nullptr;
    if (!artifact || !DskUnlocks::IsArtifactUnlocked(artifact)) return 0;
    if (sent->param == 0)
      ChooseArtifact(artifact);
    else
      RemoveArtifact(artifact);
    // The click counts as handled even when the choice was refused.
    return 0;
  }
  // The sender is compared as well as the id, so an activation with the same id from another
  // widget goes on to the base frame.
  if (event->kind == &Vyr::GUIEventActivated && sent->sender == tormentButton_.Get() &&
      sent->param == kTormentButtonEventId) {
    Vyr::Event open(&DskOpenTormentsEvent, 0, this);
    SendEventToParents(&open);
    return 0;
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

std::vector<Vyr::GUIWidget*> DskCharacterCustomizeFrame::GetPadTargets() const {
  std::vector<Vyr::GUIWidget*> targets{outfitList_.Get()};
  // The parent search from the torment section must end at this very frame; otherwise the button
  // is left out even while enabled.
  if (tormentButton_->IsEnabled() && torments_->FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true) == this)
    targets.push_back(tormentButton_.Get());
  for (const auto& button : artifactButtons_) targets.push_back(button.Get());
  return targets;
}

// Changes only what the button shows. The chosen list and the events are left to the callers,
// which is what lets RestoreArtifacts mark artifacts without telling the parents.
void DskCharacterCustomizeFrame::ShowChosen(DskArtifactClass* artifact, bool chosen) {
  DskArtifactButton* button = GetArtifactButton(artifact);
  if (!button) return;
  button->selected = chosen;
  SetAlpha(button->GetHighlight(), chosen ? 255 : 0);
}

// All refusals come before the first change, so a false result leaves the list, the button and the
// parents as they were. The cost is only compared here, not subtracted from the counter.
bool DskCharacterCustomizeFrame::ChooseArtifact(DskArtifactClass* artifact) {
  if (std::find(offered_.begin(), offered_.end(), artifact) == offered_.end()) return false;
  // The counter is the one store of the budget: a counter that is no number buys nothing.
  const std::optional<int32_t> left = ReadGemsLeft();
  if (!left) return Vyr::Fail("DskCharacterCustomizeFrame -> the gemstones counter is not a number");
  const int32_t gems = *left;
  // With 0 left the choice is refused before the cost is looked at, so even an artifact that costs
  // 0 is turned down.
  if (gems == 0) {
    Vyr::Log(Vyr::LOG_WARNING, "Can't select more artifacts, not enough gemstones");
    return false;
  }
  // Spending everything is allowed: with 5 left, a cost of 5 passes and a cost of 6 is refused.
  if (static_cast<int32_t>(artifact->startingCost) > gems) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCharacterCustomizeFrame::ChooseArtifact -> selected artifact is too expensive");
    return false;
  }
  chosen_.push_back(artifact);
  ShowChosen(artifact, true);
  DskStartingArtifact event(true, artifact, this);
  // Sent after the list and the button are updated, so a parent that queries the frame while
  // handling it sees the new state. The event is a local object, so a receiver must not keep its
  // address.
  SendEventToParents(&event);
  return true;
}

// Goes by the chosen list, not the offer: an artifact that was not chosen returns false and sends
// no event.
bool DskCharacterCustomizeFrame::RemoveArtifact(DskArtifactClass* artifact) {
  auto it = std::find(chosen_.begin(), chosen_.end(), artifact);
  if (it == chosen_.end()) return false;
  std::erase(chosen_, artifact);
  ShowChosen(artifact, false);
  DskStartingArtifact event(false, artifact, this);
  SendEventToParents(&event);
  return true;
}

void DskCharacterCustomizeFrame::UpdateTormentButton(uint32_t points) {
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("torment_button_label");
  tormentButton_->SetUseTable(false);
  tormentButton_->SetLabel(Vyr::FormatString(pattern, 1, std::to_string(points)));
  if (DskUnlocks::GetUnlockedTormentClasses().empty()) {
    // One lock overlay, however often the class changes.
    if (!noTorments_) {
      // If the file gives no widget, the reference stays null and the next call tries again.
      noTorments_ = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kNoTormentsFile));
      if (noTorments_) torments_->InsertObject(noTorments_.Get(), Vyr::GUIWidget::WIDGETS);
    }
  } else {
    tormentButton_->SetEnabled(true);
  }
  // Both bounds are inclusive: for 3 to 5, the points 2 and 6 show the mark, while 3, 4 and 5 hide
  // it.
  const bool missed = hasTormentRequirement_ && (points < minTormentPoints_ || points > maxTormentPoints_);
  SetAlpha(exclamation_.Get(), missed ? 255 : 0);
}

// Replaces the grid's content, so an empty list just clears it; null entries are skipped.
void DskCharacterCustomizeFrame::ShowTorments(const std::vector<DskTormentClass*>& torments) {
  tormentGrid_->RemoveAllWidgets();
  for (DskTormentClass* cls : torments) {
    if (!cls) continue;
    Vyr::StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
    icon->SetTormentClass(cls);
    tormentGrid_->InsertObject(icon.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
  }
}

// The costs come off whatever the counter shows now, so it must hold the full budget, as
// FillArtifacts leaves it. With 10 gemstones and bought artifacts costing 3 and 4, the counter
// ends at 3.
void DskCharacterCustomizeFrame::RestoreArtifacts(const std::vector<DskArtifactClass*>& bought) {
  int32_t gems = GetGemsLeft();
  for (DskArtifactClass* artifact : bought) {
    // An artifact without a button in the current offer is passed over and its cost is not
    // counted.
    if (!artifact || !GetArtifactButton(artifact)) continue;
    if (std::find(chosen_.begin(), chosen_.end(), artifact) == chosen_.end()) chosen_.push_back(artifact);
    ShowChosen(artifact, true);
    gems -= static_cast<int32_t>(artifact->startingCost);
  }
  SetGemsLeft(gems);
}
