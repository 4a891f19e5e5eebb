/*
 * Fills the options window from the stored settings and carries the user's changes back to them.
 * Init ties the frame file's widgets to weak references and event ids; from then on buttons, keys
 * and pad sliders meet as activation events in ProcessEvent, which changes settings or swaps in
 * another window. Volumes and the launcher skip are stored at once, while scaling, vertical sync
 * and the large interface wait in pending members for Apply. Init must run after the frame file is
 * loaded, because neither the constructor nor Import looks the controls up.
 */
#include "launcher/gui/window_options.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/pad_emulator.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "launcher/core/game_info.h"
#include "launcher/core/game_platform_manager.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/version.h"
#include "launcher/gui/window_extras.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/window_language_select.h"
#include "launcher/gui/window_resolution.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/window_resolution_confirm.h"
#include "launcher/gui/window_resolution_mode.h"

namespace {

using Vyr::Root;

// Indexed by Control, so the order here must match the enum exactly. The strings are the widget
// names Init searches for in the frame file and the names the pad targets use.
constexpr const char* kControlNames[OrvWindowOptions::kControlCount] = {
    "SFX",       "Music", "VO",        "Language",      "Extras", "Resolution",       "Display", "separator",
    "Fix screen", "VSync", "UI Scheme", "Skip launcher", "OK",     "separator bottom", "Version"};

// Empty until the first question, then the remembered answer. Three states are needed, as "not
// there" must be told apart from "not asked yet".
std::optional<bool> peripheralFile;

const char* OnOff(bool on) { return on ? "on" : "off"; }

// Gives null when the widget is gone or is not a T, which is why callers test the result before
// use.
template <class T>
T* As(const Vyr::WeakRef& ref) {
  return Vyr::Cast<T>(static_cast<Vyr::Object*>(ref.Get()));
}

// The slider's sound volume group: effects, music, voice.
int VolumeGroup(OrvWindowOptions::Control control) {
  return control == OrvWindowOptions::SFX ? 0 : control == OrvWindowOptions::MUSIC ? 1 : 2;
}

// Writes the volume to the settings without saving them. A control that is not one of the three
// volumes matches no line and changes nothing.
void SetVolume(OrvWindowOptions::Control control, int32_t percent) {
  OrvSettings* settings = OrvSettings::Instance();
  if (control == OrvWindowOptions::SFX) settings->SetSfxVolume(percent);
  if (control == OrvWindowOptions::MUSIC) settings->SetMusicVolume(percent);
  if (control == OrvWindowOptions::VO) settings->SetVoiceVolume(percent);
}

// Mode 0 and any value other than 1 or 2 read as a plain window.
std::string WindowModeText(uint8_t mode) {
  if (mode == 1) return OrvLocalizedText("wnd_opt_mode_fullscreen");
  if (mode == 2) return OrvLocalizedText("wnd_opt_mode_borderless");
  return OrvLocalizedText("wnd_opt_mode_window");
}

}  // namespace

// Bounds are checked because kControlCount is itself a value of the enum; it yields an empty name
// instead of a read past the table.
const char* OrvWindowOptions::ControlName(Control control) {
  return control >= 0 && control < kControlCount ? kControlNames[control] : "";
}

OrvWindowOptions::OrvWindowOptions(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true, false, false) {
  // These are neutral starting values; the user's real settings arrive with Init, which the
  // constructor does not call.
  ResetPending();
  OrvLoadFrameFile(*this, kFrameFile, true);
  OrvUseLauncherDrawer(*this);
}

OrvWindowOptions::~OrvWindowOptions() {
  // voice_ owns one reference taken in Init, so it is given back here exactly once.
  if (voice_) voice_->Release();
  voice_ = nullptr;
}

OrvWindowOptions* OrvWindowOptions::Open() {
  auto* window = new OrvWindowOptions("Options");
  window->Init();
  return window;
}

// Puts the members back to the state before Init. A voiceInstance_ of -1 means that no voice
// sample was started, and PlayRequestedSamples then has nothing to stop.
void OrvWindowOptions::ResetPending() {
  voiceInstance_ = -1;
  playEffects_ = playVoice_ = stickDeflected_ = false;
  pendingScaling_ = false;
  pendingVSync_ = true;
  pendingBigUI_ = false;
}

bool OrvWindowOptions::Import(int type, const std::string& path) {
  ResetPending();
  // The old children go first, otherwise a second import would leave them beside the newly loaded
  // ones.
  OrvRemoveChildWidgets(*this);
  return Vyr::GUIFrame::Import(type, path);
}

bool OrvWindowOptions::PeripheralFileExists() {
  // The disk is asked on the first call alone. A file that appears or vanishes later goes
  // unnoticed until ForgetPeripheralFile, so Init and RebuildPadTargets agree on whether there is
  // an extras button.
  if (!peripheralFile) peripheralFile = DiskUtils::Exists(kPeripheralFile);
  return *peripheralFile;
}

void OrvWindowOptions::ForgetPeripheralFile() { peripheralFile.reset(); }

Vyr::GUIWidget* OrvWindowOptions::GetControl(Control control) const {
  return control >= 0 && control < kControlCount ? As<Vyr::GUIWidget>(controls_[control]) : nullptr;
}

Vyr::GUIFrame* OrvWindowOptions::GetLanguageWindow() const { return As<Vyr::GUIFrame>(languageWindow_); }

// Looks up the controls, closes the gap of an absent extras button, loads the values and gives out
// the event ids. The lookup has to come first, since every later step goes through GetControl.
void OrvWindowOptions::Init() {
  playEffects_ = playVoice_ = false;
  OrvSettings* settings = OrvSettings::Instance();
  pendingScaling_ = settings->GetScreenPropScaling();
  pendingVSync_ = settings->GetVSync();
  pendingBigUI_ = settings->GetBigUI();

  for (int i = 0; i < kControlCount; ++i) {
    const auto control = static_cast<Control>(i);
    Vyr::Object* found = nullptr;
    if (control == OK || control == SEPARATOR_BOTTOM || control == VERSION) {
      // Never missing: a stand-in nobody shows takes the place of an absent one.
      Vyr::GUIWidget* widget = control == OK                 ? static_cast<Vyr::GUIWidget*>(GetWidgetOrCreateButton(this, kControlNames[i]))
                               : control == SEPARATOR_BOTTOM ? static_cast<Vyr::GUIWidget*>(GetWidgetOrCreateSeparator(this, kControlNames[i]))
                                                             : static_cast<Vyr::GUIWidget*>(GetWidgetOrCreateText(this, kControlNames[i]));
      controls_[i] = Vyr::WeakRef(widget);
      // Gives back the reference that came with the lookup or creation; controls_ holds the widget
      // weakly and does not keep it alive.
      widget->Release();
      continue;
    }
    // The class follows from the enum's order: SFX to VO are sliders, FIX_SCREEN to SKIP_LAUNCHER
    // are checkboxes, and what is left besides the separator are buttons. Moving a Control to
    // another place in the enum can therefore change the class searched for here.
    const Vyr::Class* cls = control <= VO                          ? Vyr::GUISlider::StaticClass()
                            : control == SEPARATOR                 ? Vyr::GUISeparator::StaticClass()
                            : control >= FIX_SCREEN && control <= SKIP_LAUNCHER ? Vyr::GUICheckbox::StaticClass()
                                                                   : Vyr::GUIButton::StaticClass();
    found = FindObject(kControlNames[i], cls, Vyr::VYR_GROUP_MULTIPLE);
    // A control that is missing or of another class leaves an empty reference, and the rest of the
    // window works without it.
    controls_[i] = Vyr::WeakRef(Vyr::Cast<Vyr::GUIWidget>(found));
  }

  // Without the file the extras button goes and the controls listed here move up by its row: one
  // at y 300 ends at 230, and a window 600 high becomes 530. The volumes and the language button
  // keep their places. The shift is relative to the current position, so it belongs once to each
  // loaded frame.
  if (!PeripheralFileExists()) {
    if (Vyr::GUIWidget* extras = GetControl(EXTRAS)) extras->DetachFromParents();
    for (Control moved : {RESOLUTION, DISPLAY, SEPARATOR, FIX_SCREEN, VSYNC, UI_SCHEME, OK, SEPARATOR_BOTTOM, VERSION,
                          SKIP_LAUNCHER}) {
      if (Vyr::GUIWidget* widget = GetControl(moved)) {
        Vyr::Point3D<float> p = widget->GetPosition();
        p.y -= kExtrasRowHeight;
        widget->SetPosition(p);
      }
    }
    const Vyr::Point2D<float> size = GetSize();
    SetSize({size.x, size.y - kExtrasRowHeight});
    CenterOnScreen();
  }

  SetUseTable(false);

  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  for (Control control : {SFX, MUSIC, VO}) {
    auto* slider = Vyr::Cast<Vyr::GUISlider>(GetControl(control));
    if (!slider) continue;
    const float volume = sounds->IsMuted() ? 0.0f : sounds->GetGroupVolume(static_cast<uint32_t>(VolumeGroup(control)));
    // Rounds to the nearest percent: 0.736 gives 73.6 + 0.5 and so 74, 0.734 gives 73. The cast
    // goes through a signed type so that a negative value is raised to 0 before it becomes
    // unsigned.
    const auto position = static_cast<uint32_t>(std::max(0, static_cast<int32_t>(volume * 100.0f + 0.5f)));
    // Positions count from 0, so a resolution of 101 ends at 100. A resolution of 0 is caught
    // apart, as subtracting 1 from it would wrap to a huge number.
    const uint32_t last = slider->GetResolution() > 0 ? slider->GetResolution() - 1 : 0;
    slider->SetScrollPos(std::min(position, last));
    slider->SetEventId(control == SFX ? ID_SFX : control == MUSIC ? ID_MUSIC : ID_VO);
    slider->SetRequireFocusUnderPad(true);
    slider->SetPadMultiplier(control == VO ? 2.0f : 1.0f);
    if (control == VO) {
      Vyr::Sound* sample = sounds->GetSound(kVoiceSample, true);
      // Init can run more than once; the earlier sample's reference is dropped after the new one
      // is taken, so voice_ still owns just one.
      if (voice_) voice_->Release();
      voice_ = sample;
    }
  }

  const std::pair<Control, EventId> ids[] = {{LANGUAGE, ID_LANGUAGE}, {RESOLUTION, ID_RESOLUTION},
                                             {DISPLAY, ID_DISPLAY},   {OK, ID_OK},
                                             {FIX_SCREEN, ID_FIX_SCREEN}, {VSYNC, ID_VSYNC},
                                             {UI_SCHEME, ID_UI_SCHEME}};
  // The id set here comes back as the event's param and picks the case in ProcessEvent.
  for (const auto& [control, id] : ids)
    if (Vyr::GUIWidget* widget = GetControl(control)) widget->SetEventId(id);
  if (Vyr::GUIWidget* version = GetControl(VERSION)) version->SetLabel(GetVersionText());
  if (Vyr::GUIWidget* extras = GetControl(EXTRAS)) extras->SetEventId(ID_EXTRAS);
  if (Vyr::GUIWidget* skip = GetControl(SKIP_LAUNCHER)) skip->SetEventId(ID_SKIP_LAUNCHER);

  RefreshCaptions();
  RefreshState();
  // Centred at the end, when the size is final.
  CenterOnScreen();
}

std::string OrvWindowOptions::GetVersionText() {
  return std::string("ver.") + "\n" + OrvVersion::GetVersionString(true) + "\n" + "\\^cccccc" +
         OrvVersion::GetLauncherGitHash() + " / " + OrvVersion::GetFrameworkGitHash() + "\\^^";
}

std::string OrvWindowOptions::GetTitleText() {
  OrvGamePlatformManager::Instance();
  // The product's name is a localized text of its own, found under "product_" plus the game's
  // name, and is then put into the title text.
  const std::string product = OrvLocalizedText("product_" + OrvGameInfo::GetGameName(OrvGameInfo::kThisGameId));
  return Vyr::FormatString(OrvLocalizedText("wnd_opt_title"), 1, product);
}

void OrvWindowOptions::SetCaption(Control control, const std::string& text) {
  if (Vyr::GUIWidget* widget = GetControl(control)) {
    // A finished text: the string table is not asked again.
    widget->SetUseTable(false);
    widget->SetLabel(text);
  }
}

void OrvWindowOptions::RefreshCaptions() {
  SetLabel(GetTitleText());
  OrvSettings* settings = OrvSettings::Instance();
  SetCaption(LANGUAGE,
             OrvLocalizedText("wnd_opt_btn_caption_lang") + OrvLocalizedText("lang_" + settings->GetMainLanguage()));
  SetCaption(RESOLUTION,
             OrvLocalizedText("wnd_opt_btn_caption_resolution") +
                 OrvSettings::FormatResolution(settings->GetResolutionWidth(), settings->GetResolutionHeight()));
  SetCaption(DISPLAY, OrvLocalizedText("wnd_opt_btn_caption_window_mode") + WindowModeText(settings->GetFullscreen()));
}

// Reads the settings back into captions and checkboxes, also after another window has changed the
// resolution or mode. The pending values are overwritten too, so a tick that was not yet applied
// returns to the stored setting.
void OrvWindowOptions::RefreshState() {
  OrvSettings* settings = OrvSettings::Instance();
  SetCaption(RESOLUTION,
             OrvLocalizedText("wnd_opt_btn_caption_resolution") +
                 OrvSettings::FormatResolution(settings->GetResolutionWidth(), settings->GetResolutionHeight()));
  SetCaption(DISPLAY, OrvLocalizedText("wnd_opt_btn_caption_window_mode") + WindowModeText(settings->GetFullscreen()));
  const uint8_t mode = settings->GetFullscreen();
  if (auto* box = Vyr::Cast<Vyr::GUICheckbox>(GetControl(FIX_SCREEN))) {
    pendingScaling_ = settings->GetScreenPropScaling();
    box->SetChecked(pendingScaling_);
    box->SetTooltipText("wnd_opt_tip_proportional_scalling");
    // Scaling can be chosen in fullscreen and borderless mode, vertical sync in fullscreen alone.
    // RebuildPadTargets leaves a disabled box out of the pad's targets.
    box->SetEnabled(mode != 0);
  }
  if (auto* box = Vyr::Cast<Vyr::GUICheckbox>(GetControl(VSYNC))) {
    pendingVSync_ = settings->GetVSync();
    box->SetChecked(pendingVSync_);
    box->SetTooltipText("wnd_opt_tip_vsync");
    box->SetEnabled(mode == 1);
  }
  if (auto* box = Vyr::Cast<Vyr::GUICheckbox>(GetControl(UI_SCHEME))) {
    pendingBigUI_ = settings->GetBigUI();
    box->SetChecked(pendingBigUI_);
  }
  if (auto* box = Vyr::Cast<Vyr::GUICheckbox>(GetControl(SKIP_LAUNCHER)))
    box->SetChecked(DuskvaneConfig::Instance()->skipToGame > 0);
}

// Lets keys and outside presses take the same path as a button. The sender is the window itself,
// so this suits ids whose case does not need a slider or checkbox as sender.
void OrvWindowOptions::Activate(int32_t id) {
  Vyr::Event event(&Vyr::GUIEventActivated, id, this);
  ProcessEvent(&event);
}

// Takes over the sliders and pending ticks, then either saves and leaves or hands over to the
// confirmation window. For example, clearing vertical sync in mode 1 stores it, applies it and
// opens the confirmation; the same change in mode 0 is applied, saved and the window goes back.
void OrvWindowOptions::Apply() {
  OrvSettings* settings = OrvSettings::Instance();
  for (Control control : {SFX, MUSIC, VO})
    if (auto* slider = Vyr::Cast<Vyr::GUISlider>(GetControl(control)))
      SetVolume(control, static_cast<int32_t>(std::min<uint32_t>(slider->GetScrollPos(), 100)));

  const uint8_t mode = settings->GetFullscreen();
  const Vyr::GraphicsSettings& applied = Root::Get()->GetSettings();
  bool displayChanged = false;
  // Compared with what the engine has in use rather than with the stored settings, so the display
  // is set up again only when something really differs.
  if (pendingScaling_ != applied.proportionalScaling || pendingVSync_ != applied.vsync) {
    // A window is never scaled.
    pendingScaling_ = mode != 0 && pendingScaling_;
    settings->SetScreenPropScaling(pendingScaling_, false);
    settings->SetVSync(pendingVSync_, false);
    GetOrvGuiHooks().applyDisplaySettings();
    displayChanged = true;
  }
  if (pendingBigUI_ != settings->GetBigUI()) settings->SetBigUI(pendingBigUI_);

  if (displayChanged && mode != 0) {
    Vyr::StrongRef<OrvWindowResolutionConfirm> confirm(OrvWindowResolutionConfirm::Open());
    SwapFrame(confirm.Get(), true, 0, false);
    // Leaves before Save: a display change outside window mode is not written to disk here while
    // the confirmation is open.
    return;
  }
  settings->Save();
  SwapBack(false);
}

int OrvWindowOptions::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &OrvResolutionChangedEvent) {
    CenterOnScreen();
    RefreshState();
    return 0;
  }
  // Other notifications fall through to the next test and are left alone with a result of 1.
  if (event->kind == &Root::kNotifyEvent && static_cast<Vyr::RootEvent*>(event)->parameter == 1001) {
    CenterOnScreen();
    RefreshState();
    return 1;
  }
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  auto* widgetEvent = static_cast<Vyr::Event*>(event);
  OrvSettings* settings = OrvSettings::Instance();
  // SwapBack and SwapFrame may let go of this window while the switch is still running; the extra
  // reference keeps it alive until the function returns.
  Vyr::StrongRef<OrvWindowOptions> hold(this);
  switch (widgetEvent->param) {
    case ID_OK:
      Apply();
      break;
    // Closing keeps what was stored at once, such as volumes, and drops pending ticks, as Apply is
    // not called.
    case ID_CLOSE:
      settings->Save();
      SwapBack(false);
      break;
    case ID_SFX:
    case ID_MUSIC:
    case ID_VO:
      if (auto* slider = Vyr::Cast<Vyr::GUISlider>(widgetEvent->sender)) {
        const Control control = widgetEvent->param == ID_SFX ? SFX : widgetEvent->param == ID_MUSIC ? MUSIC : VO;
        // The limit here only keeps the conversion to a signed number in range; the cap of 100 is
        // applied in Apply.
        SetVolume(control, static_cast<int32_t>(std::min<uint32_t>(slider->GetScrollPos(), INT32_MAX)));
        // The sound is merely requested; PlayRequestedSamples plays it when the drag is over.
        // Music asks for no sample.
        if (control == SFX) playEffects_ = true;
        if (control == VO) playVoice_ = true;
      }
      break;
    case ID_LANGUAGE: {
      Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(std::string(settings->GetMainLanguage())));
      SwapFrame(window.Get(), true, 0, false);
      // A weak reference, so it empties by itself once the language window is gone. Until then
      // SwapBack refuses to leave.
      languageWindow_ = Vyr::WeakRef(window.Get());
      break;
    }
    case ID_RESOLUTION: {
      Vyr::StrongRef<OrvWindowResolution> window(new OrvWindowResolution("Game Resolution"));
      // The constructor of this window leaves its list empty; Init has to fill it before it is
      // shown.
      window->Init();
      SwapFrame(window.Get(), true, 0, false);
      break;
    }
    case ID_DISPLAY: {
      Vyr::StrongRef<OrvWindowResolutionMode> window(new OrvWindowResolutionMode("Window Mode"));
      SwapFrame(window.Get(), true, 0, false);
      break;
    }
    case ID_FIX_SCREEN:
    case ID_VSYNC:
    case ID_UI_SCHEME:
      if (auto* box = Vyr::Cast<Vyr::GUICheckbox>(widgetEvent->sender)) {
        // The tick is kept in the pending member and reaches the settings in Apply.
        const bool on = box->IsChecked();
        if (widgetEvent->param == ID_FIX_SCREEN) {
          pendingScaling_ = on;
          Vyr::Log(Vyr::LOG_INFO, "ChangeScreenScalling: %s", OnOff(on));
        } else if (widgetEvent->param == ID_VSYNC) {
          pendingVSync_ = on;
          Vyr::Log(Vyr::LOG_INFO, "ChangeVSync: %s", OnOff(on));
        } else {
          pendingBigUI_ = on;
          Vyr::Log(Vyr::LOG_INFO, "ChangeLargeUI: %s", OnOff(on));
        }
      }
      break;
    case ID_EXTRAS: {
      Vyr::StrongRef<OrvWindowExtras> window(new OrvWindowExtras("Languages"));
      SwapFrame(window.Get(), true, 0, false);
      break;
    }
    case ID_SKIP_LAUNCHER:
      if (auto* box = Vyr::Cast<Vyr::GUICheckbox>(widgetEvent->sender)) {
        DuskvaneConfig* config = DuskvaneConfig::Instance();
        // Stored and saved straight away, so closing the window without OK does not undo it.
        config->skipToGame = box->IsChecked() ? 1 : 0;
        config->Save();
      }
      break;
    default:
      break;
  }
  return 1;
}

void OrvWindowOptions::SwapBack(bool force) {
  // Apply and ID_CLOSE save before they call this, so an ignored call still leaves the settings
  // written.
  if (languageWindow_.IsAlive()) return;
  Vyr::GUIFrame::SwapBack(force);
}

void OrvWindowOptions::RebuildPadTargets() {
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation) return;
  // Read before Clear empties the list, then handed to each AddPadTarget call so that the
  // selection can survive the rebuild.
  auto* selected = Vyr::Cast<Vyr::GUIWidget>(OrvSelectedPadObject(*navigation));
  navigation->Clear();
  auto add = [&](Control control, float dx, float left) {
    if (GetControl(control)) AddPadTarget(ControlName(control), selected, dx, 0, left, 0, 0, 0);
  };
  add(LANGUAGE, 0, 0);
  add(DISPLAY, 0, 0);
  add(OK, -100, -100);
  add(RESOLUTION, 0, 0);
  if (PeripheralFileExists()) add(EXTRAS, 0, 0);
  for (Control box : {VSYNC, FIX_SCREEN, UI_SCHEME, SKIP_LAUNCHER}) {
    auto* check = Vyr::Cast<Vyr::GUICheckbox>(GetControl(box));
    if (check && check->IsEnabled()) add(box, -110, 0);
  }
  // The stick's left and right belong to the slider; only the listed directions leave it.
  using Direction = Vyr::PadNavigationTarget::Direction;
  auto slider = [&](Control control, std::vector<Direction> exits) {
    // A missing slider adds no target. Without comparing the sizes, its directions would land on
    // the target added before it, or on none if the list were empty.
    const size_t before = navigation->targets.size();
    add(control, 0, 0);
    if (navigation->targets.size() > before) navigation->targets.back().allowedDirections = std::move(exits);
  };
  slider(VO, {{0, 1.0f, 0.5f}, {0, -1.0f, 0.5f}});
  slider(MUSIC, {{0, 1.0f, 0.5f}, {0, -1.0f, 0.5f}});
  slider(SFX, {{0, 1.0f, 0.5f}});
}

// Turns the pad's stick into slider events while the cursor lies on a slider inside the window. It
// handles one slider per call and returns after it.
void OrvWindowOptions::UpdatePadSliders() {
  Root* root = Root::Instance();
  if (!root) return;
  const Vyr::InputState& input = root->GetInputState();
  if (!input.IsPadCursor() || !input.activePad || input.blocked) return;
  const float cx = static_cast<float>(input.cursorX), cy = static_cast<float>(input.cursorY);
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  if (!Vyr::GUIRect{p.x, p.y, p.x + size.x, p.y + size.y}.Contains(cx, cy)) return;
  for (Control control : {SFX, MUSIC, VO}) {
    Vyr::GUIWidget* slider = GetControl(control);
    if (!slider) continue;
    const Vyr::Point3D<float> at = slider->GetAbsolutePosition();
    const Vyr::Point2D<float> extent = slider->GetSize();
    if (!Vyr::GUIRect{at.x, at.y, at.x + extent.x, at.y + extent.y}.Contains(cx, cy)) continue;
    // Music is sent on every call while the cursor is on it, so the volume follows the slider
    // live; there is no sample that would be started again and again.
    if (control == MUSIC) {
      Vyr::Event event(&Vyr::GUIEventActivated, ID_MUSIC, slider);
      ProcessEvent(&event);
      return;
    }
    // Counts as deflected beyond 0.3 to either side. With the stick at 0.8 the flag is set and
    // nothing is sent; when it falls to 0.1 the flag clears and one event goes out.
    const bool deflected = std::fabs(input.activePad->leftStickX) > 0.3f;
    if (deflected != stickDeflected_) {
      stickDeflected_ = deflected;
      // The volume is taken and the sample played once the stick lets go.
      if (!deflected) {
        Vyr::Event event(&Vyr::GUIEventActivated, control == SFX ? ID_SFX : ID_VO, slider);
        ProcessEvent(&event);
      }
    }
    return;
  }
}

// Plays each requested sample once the mouse has let go of its slider, so a long drag with many
// events ends in a single sound.
void OrvWindowOptions::PlayRequestedSamples() {
  auto* effects = Vyr::Cast<Vyr::GUISlider>(GetControl(SFX));
  if (playEffects_ && effects && !effects->IsDragging()) {
    if (Vyr::Audio::IsReady())
      if (Vyr::Sound* click = Vyr::SoundManager::Instance()->GetSound(kEffectsSample, true)) {
        click->Play(1.0f, 0, false, 1.0f, 0, 0, false, false, Vyr::SP_MEDIUM);
        click->Release();
      }
    // Cleared even when audio is not ready, so that an old request does not sound much later.
    playEffects_ = false;
  }
  auto* voice = Vyr::Cast<Vyr::GUISlider>(GetControl(VO));
  if (playVoice_ && voice && !voice->IsDragging()) {
    if (voice_) {
      // Stops the previous run first, so that quick changes do not stack the voice on itself.
      if (voiceInstance_ >= 0) voice_->Stop(voiceInstance_);
      voiceInstance_ = voice_->Play(1.0f, 0, false, 1.0f, 2, 0, false, false, Vyr::SP_MEDIUM);
    }
    playVoice_ = false;
  }
}

int OrvWindowOptions::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvWindowOptions> hold(this);
  if (GetState() == OPEN) {
    if (OrvWindowInput::KeyPressed(OrvWindowInput::kKeyEscape))
      Activate(ID_CLOSE);
    else if (!OrvWindowInput::GameRuns() && IsPressedOutside(offset))
      Activate(ID_CLOSE);
    // The state is asked again because the close above may already have started to take the window
    // away.
    if (GetState() == OPEN && OrvWindowInput::KeyPressed(OrvWindowInput::kKeyEnter) &&
        !OrvWindowInput::KeyDown(OrvWindowInput::kKeyAlt))
      Activate(ID_OK);
  }
  RebuildPadTargets();
  // Comes before the samples, so a sound requested by the stick is played in the same update.
  UpdatePadSliders();
  PlayRequestedSamples();
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  // Comes last, after this window and its children have had their chance to read the input.
  if (GetBlockInput()) OrvWindowInput::Consume();
  return 1;
}

int OrvWindowOptions::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  int result = Vyr::GUIFrame::RenderWidget(dt, offset, param);
  Vyr::VyrPadEmulator::Get();
  return result;
}

VYR_CLASS(OrvWindowOptions, Vyr::GUIFrame)
