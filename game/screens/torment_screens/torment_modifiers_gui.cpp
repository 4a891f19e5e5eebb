/*
 * Hosts the torment window together with five preset ribbons and an input blocker, and runs their
 * opening and closing. Build loads the layout and prepares the ribbons, which stay out of the
 * widget tree until the window has fully appeared. Clicking a ribbon loads its preset into the
 * window, while a save event from the window writes the chosen rows back to the active ribbon. A
 * chosen event is passed on to the parents and starts the close timer; once the window is gone,
 * UpdateWidget reports the screen as closed.
 */
#include "game/screens/torment_screens/torment_modifiers_gui.h"

#include <algorithm>
#include <string>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/torment_screens/torment_selection_window.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/torment_screens/torment_modifiers_frame.h"
#include "game/screens/torment_screens/torment_modifiers_widget.h"
#include "launcher/gui/gui_utils.h"

// Only the address matters: it identifies the event kind, and the value is not read.
const char DskTormentEventScreenClosed::kKind = 0;

namespace {

constexpr int kKeyEscape = 27;
constexpr const char* kRibbonNames[] = {"First", "Second", "Third", "Fourth", "Fifth"};

}  // namespace

void DskTormentModifiersGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

namespace {

// Returns the first style object among the button's children, or null if it has none.
EmwGUIButtonParam* FindButtonParam(Vyr::GUIWidget* button) {
  std::vector<Vyr::Object*> children;
  button->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  for (Vyr::Object* child : children)
    if (auto* param = Vyr::Cast<EmwGUIButtonParam>(child)) return param;
  return nullptr;
}

// Back ease-out: overshoots a little before settling.
float EaseOutBack(float f) {
  // Runs from 0 at f = 0 to 1 at f = 1 and passes 1 in between: f = 0.5 gives t = -0.5 and a
  // result of about 1.088.
  const float t = f - 1;
  return 1 + t * t * (2.70158f * t + 1.70158f);
}

// Lifts the input block for the two queries so that Escape and the pad's B work even while input
// is blocked. The old value must be put back before returning, or the other widgets would see
// unblocked input.
bool CancelPressed() {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const uint8_t blocked = input.blocked;
  input.blocked = 0;
  const bool pressed = input.IsKeyPressed(kKeyEscape) ||
                       (input.activePad && input.activePad->IsPressed(Vyr::VyrController::BUTTON_B));
  input.blocked = blocked;
  return pressed;
}

}  // namespace

VYR_CLASS(DskTormentModifiersGUI, Vyr::GUIWidget)

DskTormentModifiersGUI::DskTormentModifiersGUI(std::string name) : GUIWidget(std::move(name)) {
  // The local reference keeps the new window alive until Build has inserted it.
  Vyr::StrongRef<DskTormentModifiersFrame> window(new DskTormentModifiersFrame("Torments"));
  Build(window.Get());
}

DskTormentModifiersGUI::DskTormentModifiersGUI(const std::vector<DskTormentClass*>& currentTorments)
    : GUIWidget("Torments") {
  Vyr::StrongRef<DskTormentModifiersFrame> window(new DskTormentModifiersFrame("Torments", currentTorments));
  Build(window.Get());
  Vyr::Root* root = Vyr::Root::Get();
  const float screenHeight = root ? static_cast<float>(root->GetSettings().DesignHeight()) : 0;
  const Vyr::Point3D<float> at = ribbons_->GetPosition();
  // Centres the ribbon group vertically, so a design height of 1080 and a group height of 500 give
  // y = 290. This has to follow Build, which binds ribbons_.
  ribbons_->SetPosition({at.x, screenHeight / 2 - ribbons_->GetSize().y / 2, at.z});
}

// Passes null instead of this, so the pad controller is not handed a pointer to a screen that is
// being destroyed.
DskTormentModifiersGUI::~DskTormentModifiersGUI() { NotifyGamepad(DskEventTormentModifiers::CLOSED, nullptr); }

void DskTormentModifiersGUI::NotifyGamepad(int32_t param, DskTormentModifiersGUI* screen) {
  if (Vyr::Object* controller = GetDskScreenEdges().PadController()) {
    DskEventTormentModifiers notice(param, screen);
    controller->ProcessEvent(&notice);
  }
}

void DskTormentModifiersGUI::Build(DskTormentModifiersFrame* window) {
  if (Vyr::GUIWidget* loaded = DskGUIHelpers::LoadVyrFile(kLayoutFile)) {
    Vyr::StrongRef<Vyr::GUIWidget> held = Vyr::AdoptRef(loaded);
    std::vector<Vyr::Object*> children;
    loaded->EnumObjects(WIDGETS, children);
    // These references keep the children alive between leaving the loaded root and joining this
    // widget. The loop runs over a copied list because removing objects changes the group itself.
    std::vector<Vyr::StrongRef<Vyr::Object>> kept(children.begin(), children.end());
    for (Vyr::Object* child : children) {
      loaded->RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
      InsertObject(child, WIDGETS, 1);
    }
  }
  ribbons_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "TormentRibbons"));
  // Back once the window has appeared.
  RemoveObject(ribbons_.Get(), Vyr::VYR_GROUP_MULTIPLE);

  DuskvaneGame* game = DuskvaneGame::Instance();
  const std::map<int32_t, std::set<std::string>> presets =
      game ? game->GetDuskvaneData().tormentPresets.presets : std::map<int32_t, std::set<std::string>>{};
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("torment_preset_ribbon_label");
  for (int32_t number = 1; number <= 5; ++number) {
    RibbonEntry& entry = entries_[number];
    entry.button = Vyr::AdoptRef(GetWidgetOrCreateButton(ribbons_.Get(), kRibbonNames[number - 1]));
    // Remembered as the resting place before Animate starts moving the button; each later position
    // is computed from it.
    entry.basePosition = entry.button->GetPosition();
    entry.button->SetEventId(number);
    // The label is finished text with the ribbon number filled in, so it must not be looked up as
    // a string table key.
    entry.button->SetUseTable(false);
    entry.button->SetLabel(Vyr::FormatString(pattern, 1, std::to_string(number)));
    entry.param = FindButtonParam(entry.button.Get());
    if (!entry.param) {
      // A ribbon without its style still tracks its active colour.
      Vyr::Log(Vyr::LOG_WARNING, "DskTormentModifiersGUI -> ribbon %s has no EmwGUIButtonParam",
               kRibbonNames[number - 1]);
      entry.param = new EmwGUIButtonParam("style");
    }
    const auto preset = presets.find(number);
    entry.preset = preset != presets.end() ? preset->second : std::set<std::string>{};
  }

  Vyr::StrongRef<Vyr::GUIFrame> blocker = Vyr::AdoptRef(GetWidgetOrCreateFrame(this, "InputBlocker"));
  inputBlocker_ = blocker.Get();
  blocker->SuspendPostProcess();
  for (const auto& [number, preset] : presets) entries_[number].preset = preset;

  window_ = window;
  window->SuspendPostProcess();
  InsertObject(window);
}

DskTormentModifiersFrame* DskTormentModifiersGUI::GetWindow() const {
  return window_.GetAs<DskTormentModifiersFrame>();
}

Vyr::GUIFrame* DskTormentModifiersGUI::GetInputBlocker() const { return inputBlocker_.GetAs<Vyr::GUIFrame>(); }

// A ribbon has no separate active flag: the background colour in its style is the state. Changing
// that colour elsewhere would also change which preset is saved to.
bool DskTormentModifiersGUI::IsActive(const RibbonEntry& entry) {
  return entry.param && entry.param->activeBackground == kActiveColour;
}

void DskTormentModifiersGUI::SetActive(RibbonEntry& entry, bool active) {
  if (entry.param) entry.param->activeBackground = active ? kActiveColour : kInactiveColour;
}

// With no ribbon active this logs an error and answers 1, so the caller still gets a valid ribbon
// number.
int32_t DskTormentModifiersGUI::GetActiveRibbonId() {
  for (const auto& [number, entry] : entries_)
    if (IsActive(entry)) return number;
  Vyr::Log(Vyr::LOG_ERROR, "DskTormentModifiersGUI::GetActiveRibbonId -> no ribbon was active");
  return 1;
}

// Stores class names rather than pointers, so a preset can outlive the class objects. The ribbon's
// copy and the game data are updated together, so clicking the ribbon again loads what was just
// saved.
void DskTormentModifiersGUI::SavePreset(int32_t ribbon) {
  std::set<std::string> names;
  if (DskTormentModifiersFrame* window = GetWindow())
    for (const auto& [cls, row] : window->Items())
      if (row->IsChosen()) names.insert(cls->GetName());
  entries_[ribbon].preset = names;
  if (DuskvaneGame* game = DuskvaneGame::Instance()) {
    game->GetDuskvaneData().tormentPresets.presets[ribbon] = names;
    game->SetPendingSave(true);
  }
}

// Does two separate jobs. Without apply it flips the enabled state of the ribbons and ignores the
// number; with apply it makes the given ribbon the active one, or switches it off if it already
// was.
void DskTormentModifiersGUI::ToggleRibbon(int32_t ribbon, bool apply) {
  if (!apply) {
    for (auto& [number, entry] : entries_) entry.button->SetEnabled(!entry.button->IsEnabled());
    return;
  }
  DskTormentModifiersFrame* window = GetWindow();
  for (auto& [number, entry] : entries_) {
    if (number != ribbon) {
      SetActive(entry, false);
      continue;
    }
    const bool nowActive = !IsActive(entry);
    SetActive(entry, nowActive);
    if (!window) continue;
    // Saving needs an active ribbon as its target, so the button follows the ribbon's state.
    // Switching a ribbon off leaves the chosen rows as they are.
    window->GetSaveButton()->SetEnabled(nowActive);
    if (!nowActive) continue;
    // The old choice goes first, so the preset replaces it instead of adding to it.
    window->ClearAll();
    // Names are resolved against the manager; names it no longer knows stay in the preset unused.
    int32_t sum = 0;
    bool anyChosen = false;
    if (DskTormentManager* manager = DskTormentManager::Instance())
      for (DskTormentClass* cls : manager->Regular().Members()) {
        if (!entry.preset.count(cls->GetName())) continue;
        DskTormentModifiersWidget* row = window->FindRow(cls);
        // A torment without a row is not unlocked, so it is skipped and costs nothing. If a preset
        // names torments of 2, 3 and 4 points and the last has no row, the sum is 5.
        if (!row) continue;
        row->SetChosen(true);
        window->AddTormentIcon(cls);
        sum += cls->tormentPoints;
        anyChosen = true;
      }
    // Rows and icons were set directly, without ToggleRow, so the total, the labels and the Clear
    // button that ClearAll had disabled are brought up to date here.
    window->SetPoints(sum);
    window->RefreshPointLabels();
    window->GetClearButton()->SetEnabled(anyChosen);
  }
}

void DskTormentModifiersGUI::BeginClose() {
  // Cancel may be seen on several updates in a row; without this check each one would restart the
  // timer and delay the close.
  if (closing_) return;
  closeTimer_ = kCloseTime;
  openTime_ = 1.0f;
  closing_ = true;
}

int DskTormentModifiersGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    // Ribbon buttons carry their number as event id, so values outside 1 to 5 are left to others.
    if (id < 1 || id > 5) return 1;
    ToggleRibbon(id, true);
    return 0;
  }
  if (event->kind == &DskTormentEventChosen::kKind) {
    // Passed on for a confirmed and a cancelled choice alike; the screen closes in both cases.
    SendEventToParents(event);
    BeginClose();
    return 0;
  }
  if (event->kind == &DskTormentEventSavePreset::kKind) SavePreset(GetActiveRibbonId());
  return 1;
}

int DskTormentModifiersGUI::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::GUIFrame* blocker = GetInputBlocker();
  if (blocker && blocker->IsPostProcessActive() && blocker->IsPostProcessSuspended()) blocker->ResumePostProcess();
  // The window stays up while the ribbons slide out. When the timer runs out, blocker and window
  // are told to swap back, and later updates wait for the window to go.
  if (closeTimer_ > 0) {
    closeTimer_ -= static_cast<float>(dt);
    if (closeTimer_ <= 0) {
      if (blocker) blocker->SwapBack(false);
      if (DskTormentModifiersFrame* window = GetWindow()) window->SwapBack(false);
      return 0;
    }
  }
  if (GetWindow()) {
    // Closing this way sends no DskTormentEventChosen; the parents hear of it through
    // DskTormentEventScreenClosed.
    if (CancelPressed()) BeginClose();
    Animate(dt);
    return GUIWidget::UpdateWidget(dt, offset);
  }
  // Reached when GetWindow gives null, which is the sign that the closing has finished.
  DskTormentEventScreenClosed closed(this);
  SendEventToParents(&closed);
  return 0;
}

void DskTormentModifiersGUI::Animate(Vyr::VyrTime dt) {
  if (ribbonsShown_ && closing_ && closeTimer_ <= 0) {
    RemoveObject(ribbons_.Get(), Vyr::VYR_GROUP_MULTIPLE);
    ribbonsShown_ = false;
  }
  DskTormentModifiersFrame* window = GetWindow();
  if (!window) return;
  const float appeared = window->GetProgress();
  if (!ribbonsShown_ && appeared >= 1) {
    InsertObject(ribbons_.Get());
    // Taken out and put back so that it draws above the ribbons.
    Vyr::StrongRef<DskTormentModifiersFrame> held(window);
    RemoveObject(window, Vyr::VYR_GROUP_MULTIPLE);
    InsertObject(window);
    // This flips the enabled states, so it must run once per showing; ribbonsShown_ guards against
    // a second flip that would undo the first.
    ToggleRibbon(0, false);
    ribbonsShown_ = true;
  }
  // Starts counting once the window has fully appeared, so the ribbons do not slide in behind a
  // window that is still opening.
  if (!closing_ && appeared >= 1) openTime_ += static_cast<float>(dt);
  int i = 0;
  for (auto& [number, entry] : entries_) {
    // Staggers the ribbons: the first has no delay, the third has 2 * kRibbonDelay.
    const float d = kRibbonDelay * static_cast<float>(i++);
    float f;
    if (closing_) {
      // The timer counts down, so f falls from near 1 to 0. A larger delay reaches 0 sooner, so
      // the later ribbons are out first.
      const float t = closeTimer_ - d;
      f = t < 0 ? 0 : std::min(t, kCloseTime) / kCloseTime;
    } else {
      // The factor 3 makes one slide last a third of a time unit; the third ribbon starts when 3 *
      // openTime_ passes 2 * kRibbonDelay.
      const float t = 3 * openTime_ - d;
      f = t < 0 ? 0 : std::min(t, 1.0f);
    }
    // At f = 0 the ribbon sits kRibbonTravel to the right of its resting place and at f = 1
    // exactly on it; the overshoot carries it slightly to the left in between.
    float x = entry.basePosition.x + kRibbonTravel * (1 - EaseOutBack(f));
    if (!entry.button->IsEnabled()) x -= kDisabledShift;
    entry.button->SetPosition({x, entry.basePosition.y, entry.basePosition.z});
  }
}
