/*
 * Lets the player change the game's options in a window built from a layout file. Loading binds
 * the named controls to weak references and event ids, then Refresh fills them from the stored
 * values; an activated control comes back through ProcessEvent to OnActivated, which writes its
 * state to where it belongs. Launcher and analytics choices live in the config and are saved at
 * once, while gameplay settings live in the game's progress and only mark it for saving. A new
 * text size rebuilds the whole window, but not before the next UpdateWidget.
 */
#include "game/screens/common/options_window.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/select_list_widget.h"
#include "launcher/app/app.h"
#include "launcher/app/window_support.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/version.h"
#include "launcher/gui/window_options.h"
#include "platform/win32/clipboard.h"

// Group 0 is also the one UpdateWidget empties before it loads the layout again.
void DskOptionsWindow::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

namespace {

constexpr const char* kDrawer = "DskDuskvaneGUIDrawer";
constexpr int kLeftButton = 1, kControlKey = 17;
constexpr int kPadBack = 3;
// Indexed by the stored size: 0 small, 1 normal, 2 large.
constexpr const char* kSizeTexts[] = {"options_ui_choice_small", "options_ui_choice_normal",
                                      "options_ui_choice_large"};
// Indexed by Combo. Each name is also the stem of its placeholder in the layout: "CardUICombo"
// takes the place of "CardUIComboPlaceholder".
constexpr const char* kComboNames[] = {"TextUICombo", "CardUICombo", "BattleUICombo"};

// Points into the game's own progress data, so writes through it take effect directly; null while
// there is no game.
DskGameplaySettings* Settings() {
  IDskScreensGame* game = DskScreenEdges::Game();
  return game ? &game->GetDuskvaneData().settings : nullptr;
}

void ProgressChanged() {
  if (IDskScreensGame* game = DskScreenEdges::Game()) game->SetPendingSave(true);
}

// The control at `path`, when it is there and of class T; a missing one is told once, here.
template <class T>
T* FindRow(Vyr::Object* root, const std::string& path) {
  // A control of another class also ends up null here and is logged as missing.
  T* row = Vyr::Cast<T>(GUIUtils::FindByPath(root, path));
  if (!row) Vyr::Log(Vyr::LOG_ERROR, "DskOptionsWindow::BindRows -> %s missing from the layout", path.c_str());
  return row;
}

// Turns a combo's choice id back into a size. Adding 56 modulo 256 is the same as taking away 200:
// 200 gives 0, 201 gives 1 and 202 gives 2.
uint8_t SizeOfChoice(int32_t choice) { return static_cast<uint8_t>((choice + 56) % 256); }

}  // namespace

VYR_CLASS(DskOptionsWindow, Vyr::GUIFrame)

DskOptionsWindow::DskOptionsWindow(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}) { Build(); }

DskOptionsWindow::~DskOptionsWindow() {
  // The common GUI may already be gone when the window is destroyed. The event lives on the stack,
  // so it is valid only during the call.
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) {
    DskEventOptionsWindow closed(DskEventOptionsWindow::CLOSED);
    gui->ProcessEvent(&closed);
  }
}

void DskOptionsWindow::Build() {
  SetCustomDrawer(kDrawer);
  LoadLayout();
}

// Runs at construction and again after a change of text size. The order matters: rows can be bound
// only once the import has created them, and Refresh reaches them through the bound slots. If the
// file cannot be loaded, the lookups log what is missing and the later steps skip the null
// controls.
void DskOptionsWindow::LoadLayout() {
  const std::string name = GetName();
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(kLayout)) {
    Vyr::StrongRef<Vyr::File> held(file);
    Import(0, file);
  }
  // The common GUI and the gamepad find the window by the name it was made with.
  SetName(name);
  BindRows();
  CenterOnScreen();
  Refresh();
}

// Ties each control to a slot and to the id that OnActivated switches on. The slots are weak
// because the layout's tree owns the controls: when a reload drops them, the slots do not keep
// them alive.
void DskOptionsWindow::BindRows() {
  auto bind = [](Vyr::WeakRef& slot, Vyr::GUIWidget* row, int32_t id) {
    slot = row;
    if (row) row->SetEventId(id);
  };
  bind(val_, FindRow<Vyr::GUIButton>(this, "Buttons/VAL"), ID_VAL);
  bind(skipLauncher_, FindRow<Vyr::GUICheckbox>(this, "Buttons/SkipLauncher"), ID_SKIP_LAUNCHER);
  auto* slider = FindRow<Vyr::GUISlider>(this, "CameraSensitivity");
  bind(cameraSensitivity_, slider, ID_CAMERA_SENSITIVITY);
  // The resolution has to be set before Refresh runs, since Refresh limits the slider's position
  // by it.
  if (slider) {
    slider->SetResolution(kSliderResolution);
    slider->SetRequireFocusUnderPad(true);
  }
  bind(cameraScreenEdge_, FindRow<Vyr::GUICheckbox>(this, "Buttons/CameraScreenEdge"), ID_CAMERA_SCREEN_EDGE);
  bind(tutorials_, FindRow<Vyr::GUICheckbox>(this, "Buttons/Tutorials"), ID_TUTORIALS);
  bind(resetTutorials_, FindRow<Vyr::GUIButton>(this, "Buttons/ResetTutorials"), ID_RESET_TUTORIALS);
  bind(analytics_, FindRow<Vyr::GUICheckbox>(this, "Buttons/Analytics"), ID_ANALYTICS);
  bind(fastMonsterTurn_, FindRow<Vyr::GUICheckbox>(this, "Buttons/FastMonsterTurn"), ID_FAST_MONSTER_TURN);
  bind(pingWhileTargetting_, FindRow<Vyr::GUICheckbox>(this, "Buttons/PingWhileTargetting"),
       ID_PING_WHILE_TARGETTING);
  bind(back_, FindRow<Vyr::GUIButton>(this, "Bottom/Back"), ID_BACK);
  // The label gets no event id; CopyVersionToClipboard checks the mouse over it instead.
  version_ = FindRow<Vyr::GUITextWidget>(this, "Version");
  // Text has no small size, so only normal and large are offered; Refresh follows the same rule
  // when it selects the choice.
  BuildCombo(TEXT_COMBO, kComboNames[TEXT_COMBO], {1, 2});
  BuildCombo(CARD_COMBO, kComboNames[CARD_COMBO], {0, 1, 2});
  BuildCombo(BATTLE_COMBO, kComboNames[BATTLE_COMBO], {0, 1, 2});
}

// Replaces a placeholder from the layout with a combo of the same position and size. All combos
// share one event id, so ApplyInterfaceSizes reads every one of them again whichever was changed.
void DskOptionsWindow::BuildCombo(Combo combo, const char* name, std::initializer_list<uint8_t> sizes) {
  // Cleared first, so a failed build leaves GetCombo returning null, which its callers check for.
  combos_[combo] = nullptr;
  auto* buttons = Vyr::Cast<Vyr::GUIWidget>(FindObject("Buttons"));
  const std::string placeholderName = std::string(name) + "Placeholder";
  auto* placeholder = buttons ? Vyr::Cast<Vyr::GUIWidget>(buttons->FindObject(placeholderName.c_str())) : nullptr;
  if (!placeholder) {
    return Vyr::Fail<void>("DskOptionsWindow::BuildCombo -> Buttons/%s missing from the layout",
                           placeholderName.c_str());
  }
  Vyr::StrongRef<DskComboWidget> widget(new DskComboWidget(name));
  // Position and size are copied before the placeholder is removed, as removal may destroy it.
  widget->SetPosition(placeholder->GetPosition());
  widget->SetSize(placeholder->GetSize());
  widget->SetEventId(ID_INTERFACE_SIZE);
  buttons->RemoveObject(placeholder);
  buttons->InsertObject(widget.Get());
  for (uint8_t size : sizes)
    if (size <= 2) widget->AddChoice(kChoiceBase + size, kSizeTexts[size]);
  combos_[combo] = widget.Get();
}

DskComboWidget* DskOptionsWindow::GetCombo(Combo combo) const { return combos_[combo].GetAs<DskComboWidget>(); }

// Copies the stored values into the controls, skipping absent ones. The version and the config's
// checkboxes are filled even without a game; the rest needs its progress data.
void DskOptionsWindow::Refresh() {
  if (Vyr::GUITextWidget* version = GetVersion()) version->SetLabel(GetVersionLabel());
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  if (Vyr::GUICheckbox* skip = GetSkipLauncher()) skip->SetChecked(config->skipToGame > 0);
  if (Vyr::GUICheckbox* analytics = GetAnalytics()) analytics->SetChecked(config->gameAnalytics > 0);
  IDskScreensGame* game = DskScreenEdges::Game();
  if (!game) return;
  DskDuskvaneData& data = game->GetDuskvaneData();
  DskGameplaySettings& settings = data.settings;
  if (Vyr::GUISlider* slider = GetCameraSensitivity()) {
    // Slider position 0 stands for a sensitivity of 20, so 75 lands on 55 and 10 would give -10,
    // which becomes 0. With a resolution of 100, a value of 130 gives 110 and is cut to 99. The
    // signed 64-bit sums keep a resolution of 0 from wrapping: last is then -1, and the outer max
    // still yields 0.
    const int64_t position = int64_t(settings.cameraSensitivity) - 20;
    const int64_t last = int64_t(slider->GetResolution()) - 1;
    slider->SetScrollPos(static_cast<uint32_t>(std::max<int64_t>(0, std::min(position, last))));
  }
  // The sign alone tells on from off; the number behind it survives while the option is off.
  if (Vyr::GUICheckbox* edge = GetCameraScreenEdge()) edge->SetChecked(settings.cameraScreenEdge > 0);
  if (Vyr::GUICheckbox* tutorials = GetTutorials()) tutorials->SetChecked(data.tutorialsOn);
  if (Vyr::GUIButton* reset = GetResetTutorials()) reset->SetEnabled(!data.tutorialsSeen.empty());
  const DskInterfaceProfile& profile = settings.CurrentProfile();
  // Anything but 2 shows as normal, so a stored 0 still selects a choice the text combo has.
  if (DskComboWidget* text = GetCombo(TEXT_COMBO)) text->SetChoice(kChoiceBase + 1 + (profile.textUiSize == 2), false);
  if (DskComboWidget* card = GetCombo(CARD_COMBO)) card->SetChoice(kChoiceBase + profile.cardUiSize, false);
  if (DskComboWidget* battle = GetCombo(BATTLE_COMBO)) battle->SetChoice(kChoiceBase + profile.battleUiSize, false);
  if (Vyr::GUICheckbox* fast = GetFastMonsterTurn()) fast->SetChecked(settings.fastMonsterTurn);
  if (Vyr::GUICheckbox* ping = GetPingWhileTargetting()) ping->SetChecked(settings.pingWhileTargetting);
}

// The hashes stand between "\^cccccc" and "\^^" marks meant for the label. GetVersionText leaves
// the marks out, as its text goes to the clipboard.
std::string DskOptionsWindow::GetVersionLabel() {
  return "ver." + OrvVersion::GetVersionString(true) + " \\^cccccc" + OrvVersion::GetLauncherGitHash() + " / " +
         OrvVersion::GetFrameworkGitHash() + "\\^^";
}

std::string DskOptionsWindow::GetVersionText() {
  return OrvVersion::GetVersionString(true) + " " + OrvVersion::GetLauncherGitHash() + " / " +
         OrvVersion::GetFrameworkGitHash();
}

int DskOptionsWindow::ProcessEvent(Vyr::VyrEvent* event) {
  // Kinds are compared by address, and the cast is made only once the kind matches. The base still
  // receives the event afterwards, a null one included.
  if (event && event->kind == &Vyr::GUIEventActivated) OnActivated(static_cast<Vyr::Event*>(event)->param);
  // A window swapped in from here (the launcher's options) has closed.
  if (event && event->kind == &Vyr::GUIEventFrameSwapped) Refresh();
  return Vyr::GUIFrame::ProcessEvent(event);
}

void DskOptionsWindow::OnActivated(int32_t id) {
  // Ids outside the window's own range are ignored here.
  if (id < ID_VAL || id > ID_BACK) return;
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  IDskScreensGame* game = DskScreenEdges::Game();
  DskGameplaySettings* settings = Settings();
  // The handlers read the control's present state rather than anything carried by the event, so
  // the control must have changed before its event arrives.
  auto ticked = [](Vyr::GUICheckbox* box) { return box && box->IsChecked(); };
  switch (id) {
    case ID_VAL: {
      // The reference keeps the launcher's window alive while it is being swapped in. When it
      // closes, ProcessEvent refreshes this one, since both may show the same config.
      Vyr::StrongRef<OrvWindowOptions> launcherOptions(OrvWindowOptions::Open());
      SwapFrame(launcherOptions.Get(), true, 0, false);
      break;
    }
    case ID_SKIP_LAUNCHER:
      if (!GetSkipLauncher()) break;
      config->skipToGame = ticked(GetSkipLauncher()) ? 1 : 0;
      config->Save();
      break;
    case ID_CAMERA_SENSITIVITY:
      if (!GetCameraSensitivity() || !settings) break;
      settings->cameraSensitivity =
          DskGameplaySettings::SensitivityFromSlider(static_cast<int32_t>(GetCameraSensitivity()->GetScrollPos()));
      ProgressChanged();
      break;
    case ID_CAMERA_SCREEN_EDGE: {
      if (!GetCameraScreenEdge() || !settings) break;
      // Unticking turns 30 into -30 and ticking makes it 30 again, so the strength of the edge
      // scrolling is not lost.
      const int32_t magnitude = std::abs(settings->cameraScreenEdge);
      settings->cameraScreenEdge = ticked(GetCameraScreenEdge()) ? magnitude : -magnitude;
      ProgressChanged();
      break;
    }
    case ID_TUTORIALS:
      if (!GetTutorials() || !game) break;
      game->GetDuskvaneData().tutorialsOn = ticked(GetTutorials());
      ProgressChanged();
      break;
    case ID_RESET_TUTORIALS:
      ResetTutorials();
      break;
    case ID_INTERFACE_SIZE:
      ApplyInterfaceSizes();
      break;
    case ID_ANALYTICS:
      if (GetAnalytics()) SetAnalytics(ticked(GetAnalytics()));
      break;
    case ID_FAST_MONSTER_TURN:
      if (!GetFastMonsterTurn() || !settings) break;
      settings->fastMonsterTurn = ticked(GetFastMonsterTurn());
      ProgressChanged();
      break;
    case ID_PING_WHILE_TARGETTING:
      if (!GetPingWhileTargetting() || !settings) break;
      settings->pingWhileTargetting = ticked(GetPingWhileTargetting());
      ProgressChanged();
      break;
    case ID_BACK:
      SwapBack(false);
      break;
  }
}

// Writes the chosen sizes into the current profile. Text goes first, because FollowTextUiSize
// works from it; card and battle are written afterwards so that the player's own choices for them
// come last.
void DskOptionsWindow::ApplyInterfaceSizes() {
  DskGameplaySettings* settings = Settings();
  if (!settings) return;
  DskInterfaceProfile& profile = settings->CurrentProfile();
  if (DskComboWidget* text = GetCombo(TEXT_COMBO)) {
    const uint8_t size = SizeOfChoice(text->GetChoice());
    // The rebuild is only noted here: this call comes from a combo's event, and reloading now
    // would remove that combo while it is still handling it. An unchanged text size needs no
    // rebuild.
    if (size != profile.textUiSize) reloadPending_ = true;
    profile.textUiSize = size;
  }
  settings->FollowTextUiSize();
  if (OrvApp* app = OrvApp::Instance()) {
    Vyr::VyrEvent reload{&OrvEventUISettingsChanged};
    app->ProcessEvent(&reload);
  }
  if (DskComboWidget* card = GetCombo(CARD_COMBO)) settings->ApplyCardUiSize(SizeOfChoice(card->GetChoice()), true);
  if (DskComboWidget* battle = GetCombo(BATTLE_COMBO)) profile.battleUiSize = SizeOfChoice(battle->GetChoice());
  // The preset depends on both sizes, so it is picked after the card and battle choices are
  // stored.
  settings->cardHandLayout = DskCardHandLayout::GetPreset(profile.cardUiSize, profile.battleUiSize);
  ProgressChanged();
  OrvWindowSupport::BlockInputForFrame();
}

void DskOptionsWindow::ResetTutorials() {
  IDskScreensGame* game = DskScreenEdges::Game();
  if (!game) return;
  DskDuskvaneData& data = game->GetDuskvaneData();
  // Forgetting the seen tutorials also switches tutorials on, even if the player had turned them
  // off. The two affected controls are then set directly, without a full Refresh.
  data.tutorialsSeen.clear();
  data.tutorialsOn = true;
  ProgressChanged();
  if (Vyr::GUIButton* reset = GetResetTutorials()) reset->SetEnabled(false);
  if (Vyr::GUICheckbox* tutorials = GetTutorials()) tutorials->SetChecked(true);
  // The pad's points are made anew because the reset button has just been disabled.
  RebuildPadPoints(nullptr);
}

void DskOptionsWindow::SetAnalytics(bool on) {
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  config->gameAnalytics = on ? 1 : 0;
  // The choice is saved before anything else, so it holds even if there is no game or no common
  // GUI. Turning analytics on starts them at once when a game exists; turning them off goes on to
  // show a notice.
  config->Save();
  if (on) {
    if (IDskScreensGame* game = DskScreenEdges::Game()) game->StartAnalytics();
    return;
  }
  Vyr::StrongRef<DskMessageBox> box =
      DskMessageBox::CreateNotice("Message box", "options_analytics_title", "options_analytics_desc");
  if (Vyr::GUIButton* accept = box->GetAcceptButton()) {
    // The label is a key into the text table, not the words to show.
    accept->SetUseTable(true);
    accept->SetLabel("connection_lost_ok");
  }
  // Only a notice: its answer changes nothing.
  box->AddObserver(this);
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance())
    gui->InsertObject(box.Get());
  else
    Vyr::Log(Vyr::LOG_ERROR, "DskOptionsWindow::SetAnalytics -> no common GUI to show the notice");
}

void DskOptionsWindow::CopyVersionToClipboard() {
  Vyr::GUITextWidget* version = GetVersion();
  if (!version) return;
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // Called every frame, so the copy depends on the click being new: Control held and the left
  // button just pressed.
  if (!input.IsKeyDown(kControlKey) || !input.IsKeyPressed(kLeftButton)) return;
  const Vyr::Point3D<float> at = version->GetAbsolutePosition();
  const Vyr::Point2D<float> size = version->GetSize();
  const float x = static_cast<float>(input.cursorX), y = static_cast<float>(input.cursorY);
  // The edges count as inside: a label at (100, 50) with size (200, 20) takes x from 100 to 300
  // and y from 50 to 70.
  if (x < at.x || y < at.y || x > at.x + size.x || y > at.y + size.y) return;
  const std::string text = GetVersionText();
  if (!Win32::SetClipboardText(text))
    Vyr::Log(Vyr::LOG_ERROR, "Could not set clipboard data (%d)", Win32::GetLastClipboardError());
  Vyr::Log(Vyr::LOG_INFO, "Version copied to clipboard:");
  Vyr::Log(Vyr::LOG_INFO, "%s", text.c_str());
}

int DskOptionsWindow::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Done before any control is fetched, so nothing below works with a row that is about to be
  // removed. The children are listed first and removed afterwards, which keeps removal from
  // disturbing the enumeration.
  if (reloadPending_) {
    std::vector<Vyr::Object*> children;
    EnumObjects(0, children);
    for (Vyr::Object* child : children) RemoveObject(child, 0);
    LoadLayout();
    // The combos are new objects now, so the remembered one must not be compared with them.
    openCombo_ = nullptr;
    RebuildPadPoints(nullptr);
    reloadPending_ = false;
  }
  if (Vyr::GUIButton* back = GetBack()) {
    DskGamepadHelpers::UpdatePadLabel(back);
    DskGamepadHelpers::PressWidgetOnKeys(back, {kPadBack});
  }
  CopyVersionToClipboard();

  DskComboWidget* open = GetOpenCombo();
  // Acts only when the open combo changes. When the card combo opens, the pad's points are
  // replaced by the rows of its list; the following frames find it unchanged and do nothing. When
  // it closes, openCombo_ still names it, so the full set is rebuilt with that combo as the
  // current point.
  if (open != openCombo_.GetAs<DskComboWidget>()) {
    if (open) {
      DskSelectListWidget* list = open->GetOpenList();
      Vyr::GUIWidget* items = list ? list->GetItems() : nullptr;
      if (Vyr::PadNavigationList* navigation = GetNavigation()) navigation->Clear();
      if (!items) {
        Vyr::Log(Vyr::LOG_ERROR, "DskOptionsWindow::UpdateWidget -> select list is null");
      } else {
        std::vector<Vyr::Object*> rows;
        items->EnumObjects(0, rows);
        for (Vyr::Object* row : rows)
          if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(row)) AddPadPointForWidget(widget, false);
      }
    } else {
      RebuildPadPoints(openCombo_.GetAs<DskComboWidget>());
    }
    // Remembered even when the list had no items, so the error is logged once per opening and not
    // in every frame.
    openCombo_ = open;
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

// Asks the combos in enum order and returns the first with an open list, or null if none has one.
DskComboWidget* DskOptionsWindow::GetOpenCombo() const {
  for (int combo = TEXT_COMBO; combo < kComboCount; ++combo)
    if (DskComboWidget* widget = GetCombo(static_cast<Combo>(combo)); widget && widget->GetOpenList())
      return widget;
  return nullptr;
}

void DskOptionsWindow::RebuildPadPoints(DskComboWidget* openCombo) {
  // The general rebuild comes first; the combos and the slider are added to its result.
  RebuildPadNavigation(true);
  for (int combo = TEXT_COMBO; combo < kComboCount; ++combo)
    if (DskComboWidget* widget = GetCombo(static_cast<Combo>(combo))) AddPadPointForWidget(widget, widget == openCombo);
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation || !GetCameraSensitivity()) return;
  // AddPadTarget may add nothing. Without comparing the sizes, the directions below could be given
  // to another control's target, or taken from an empty list.
  const size_t before = navigation->targets.size();
  AddPadTarget("CameraSensitivity", nullptr, 0, 0, 0, 0, 0, 0);
  // The stick's left and right belong to the slider; up and down leave it.
  if (navigation->targets.size() > before) navigation->targets.back().allowedDirections = {{0, 1, 0.5f}, {0, -1, 0.5f}};
}

void DskOptionsWindow::AddPadPointForWidget(Vyr::GUIWidget* widget, bool current) {
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation || !widget) return;
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  // The target is the widget's centre together with its bounds: at (100, 50) with size (200, 20),
  // the centre is (200, 60) and the bounds run to (300, 70).
  Vyr::AddPadNavigationTarget(*navigation, current, widget, -1, at.x + size.x / 2, at.y + size.y / 2, at.x, at.y,
                              at.x + size.x, at.y + size.y, 0, 0);
}

int DskOptionsWindow::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // Set again before each draw, so a drawer put in place since Build does not reach the screen.
  SetCustomDrawer(kDrawer);
  return Vyr::GUIFrame::RenderWidget(dt, offset, param);
}
