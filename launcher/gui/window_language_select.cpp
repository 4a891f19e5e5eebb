/*
 * Builds one toggle button per language from a template and makes the chosen language the main one
 * on accepting. An index into entries_ ties everything together: the selection, the event ids and
 * the pressed states. RefreshButtons mounts each language's package to read its own texts, so
 * Setup follows it with ReloadStrings, which drops those packages and refills the string table. A
 * click on a language only moves the selection; Accept applies it, then saves and closes, or asks
 * for a restart whose answer comes back through ProcessEvent.
 */
#include "launcher/gui/window_language_select.h"

#include <algorithm>
#include <cmath>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "launcher/core/game_info.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_events.h"
#include "launcher/core/game_base.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/icon_helper.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/window_languages.h"
#include "launcher/gui/window_options.h"

namespace {

using Vyr::Root;

constexpr int kOkId = 1;
constexpr int kFirstLanguageId = 1000;
constexpr int kButtonsPerColumn = 6;
constexpr int kKeyEscape = 27;
constexpr int kPadConfirmButton = 1;


bool PadMode() {
  Root* root = Root::Instance();
  if (!root) return false;
  const Vyr::InputState& input = root->GetInputState();
  return input.padMode && input.cursorUsers >= 0;
}

// Looks for the package under both spellings, for example lang_de and lang_de.pac, and removes
// whichever is found.
void RemovePackage(const std::string& name) {
  Root* root = Root::Get();
  for (const std::string& candidate : {name, name + ".pac"}) {
    if (Vyr::Object* package = root->FindObject(candidate.c_str(), Vyr::Package::StaticClass()))
      root->RemoveObject(package, Vyr::VYR_GROUP_MULTIPLE);
  }
}

// Only the first load decides the result; when it fails the second is not tried, and
// RefreshButtons skips that language.
bool MountLanguage(const std::string& name) {
  Root* root = Root::Get();
  if (!root->LoadPackage(name, false, true)) return false;
  root->LoadPackage(name, false, false);
  return true;
}

// Reads the string table as it stands at the moment, so the same code can give another text once a
// different language's strings are loaded. Without an entry the bare code is returned, such as
// "de".
std::string LanguageName(const std::string& code) {
  Vyr::StringTable& table = Root::Get()->GetStringTable();
  std::string id = "lang_" + code;
  return table.HasString(id) ? table.GetString(id) : code;
}

}  // namespace

OrvWindowLanguageSelect::OrvWindowLanguageSelect(std::string code)
    : Vyr::GUIFrame("launcher language", {300, 200, 0}, true, true, false, false) {
  gameId_ = OrvGameInfo::kThisGameId;
  Setup(code);
}

OrvWindowLanguageSelect::~OrvWindowLanguageSelect() {
  if (tooltipIcon_) tooltipIcon_->Release();
}

Vyr::GUIButton* OrvWindowLanguageSelect::GetOkButton() const {
  return static_cast<Vyr::GUIButton*>(okButton_.Get());
}

void OrvWindowLanguageSelect::Setup(const std::string& code) {
  if (Vyr::File* file = GUIUtils::OpenFrameFile(kFrameFile)) {
    Vyr::StrongRef<Vyr::File> hold(file);
    std::vector<Vyr::Object*> children;
    EnumObjects(WIDGETS, children);
    for (Vyr::Object* child : children) RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
    // Dropped together with the child widgets they refer to, so that a repeated Setup starts its
    // indexes from 0 again.
    entries_.clear();
    Import(0, file);
  }
  OrvUseLauncherDrawer(*this);
  selectedIndex_ = -1;
  OrvGuiHooks& hooks = GetOrvGuiHooks();
  // Read before the end of Setup may show the cursor; Accept puts this state back when it closes
  // the window.
  savedCursorHidden_ = hooks.getCursorHidden();

  auto* ok = Vyr::Cast<Vyr::GUIButton>(FindObject("btnOk", Vyr::GUIButton::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  okButton_ = Vyr::WeakRef(ok);
  if (ok) {
    if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance()) GUIUtils::SetTextIcons(ok, drawer->GetInlineIcons());
    ok->SetEventId(kOkId);
  }
  if (Vyr::Object* url = FindObject("txtUrl", nullptr, Vyr::VYR_GROUP_MULTIPLE)) RemoveObject(url, Vyr::VYR_GROUP_MULTIPLE);

  OrvSettings* settings = OrvSettings::Instance();
  auto* templ =
      Vyr::Cast<Vyr::GUIButton>(FindObject("btnLangTemplate", Vyr::GUIButton::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  // The template supplies the size and the origin of the buttons. Without it none are made,
  // selectedIndex_ stays -1, and Accept returns without doing anything.
  if (templ) {
    const Vyr::Point2D<float> size = templ->GetSize();
    const Vyr::Point3D<float> origin = templ->GetPosition();
    settings->ListGameLanguages(gameId_);
    // This is a reference to the settings' own list, so the fallback "en" is added there too,
    // while the reordering below works on a copy.
    std::vector<std::string>& listed = OrvSettings::GameLanguages();
    if (listed.empty()) listed.push_back("en");
    std::vector<std::string> codes = listed;
    const std::string chosen = code.empty() ? settings->GetMainLanguage() : code;

    auto en = std::find(codes.begin(), codes.end(), "en");
    // Puts English first and sorts the others by code: fr, de, en becomes en, de, fr. Without "en"
    // the first listed code stays in front and only those after it are sorted.
    if (en != codes.end()) std::iter_swap(codes.begin(), en);
    if (codes.size() >= 2) std::sort(codes.begin() + 1, codes.end());

    float x = origin.x, y = origin.y;
    for (size_t i = 0; i < codes.size(); ++i) {
      // Six buttons fill a column. With eight languages, index 6 moves x on by the button width
      // plus 40 and sets y back to the top, and index 7 goes below it.
      if (i > 0 && i % kButtonsPerColumn == 0) {
        x += size.x + 40;
        y = origin.y;
      }
      const std::string name = "lang_" + codes[i];
      Vyr::GUIButton* button = Vyr::Cast<Vyr::GUIButton>(templ->Duplicate(name));
      // A plain button stands in for a failed copy, so entries_ still gets one entry per code and
      // the event ids keep matching its indexes.
      if (!button) {
        Vyr::Log(Vyr::LOG_ERROR, "LanguageSelect Window: failed to duplicate template button");
        button = new Vyr::GUIButton(name, {0, 0, 0}, 0, 1.0f, true, false, {200, 40});
        button->SetLabel(name);
      }
      button->SetPosition({x, y, origin.z});
      // The id carries the index, so id 1003 means entries_[3]; ProcessEvent and
      // ShowCommunityTooltip subtract the base again.
      button->SetEventId(kFirstLanguageId + static_cast<int32_t>(i));
      button->SetToggle(true);
      // If the chosen code is not in the list, nothing is selected, and RefreshButtons and Accept
      // return at once until a button is clicked.
      if (codes[i] == chosen) selectedIndex_ = static_cast<int32_t>(i);
      y += size.y + 25;
      auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(
          button->FindObject("icoComunity", Vyr::GUISpriteWidget::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
      entries_.push_back({codes[i], Vyr::WeakRef(button), Vyr::WeakRef(icon)});
      InsertObject(button, Vyr::VYR_GROUP_DEFAULT);
    }

    const float n = static_cast<float>(codes.size());
    const Vyr::Point2D<float> current = GetSize();
    // The imported size already has room for one button, so only the further columns and rows are
    // added. Eight languages with a 100 by 40 template make 2 columns and 6 rows: the width grows
    // by 140 and the height by 5 * 65 = 325.
    const float columns = std::ceil(n / kButtonsPerColumn);
    const float rows = std::min(n, static_cast<float>(kButtonsPerColumn));
    // The template has to go once its copies exist, or it would remain as a further button and
    // RebuildPadTargets would offer it to the gamepad.
    RemoveObject(templ, Vyr::VYR_GROUP_MULTIPLE);
    SetSize({current.x + (columns - 1) * (size.x + 40), current.y + (rows - 1) * (size.y + 25)});
    CenterOnScreen();
  }

  // The window owns one reference, so the icon of an earlier Setup is released before the pointer
  // is overwritten; the destructor releases the last one.
  if (tooltipIcon_) tooltipIcon_->Release();
  tooltipIcon_ = GUIUtils::MakeInlineIcon(Vyr::TextureManager::Get()->GetTexture(OrvGUIDrawer::kAtlasName, false), 177,
                                          4, 0, 4, 0.75f);
  tooltipIcon_->AddRef();

  // RefreshButtons can leave the strings of the last mounted language in the table, so the reload
  // must come after it and before the main language is loaded.
  RefreshButtons();
  ReloadStrings();
  settings->LoadLanguage(false);
  if (!PadMode()) hooks.setCursorHidden(false);
}

// Works in two passes because the string table changes along the way. The first collects the names
// from the strings loaded on entry; the second mounts each package and reads the name again in
// that language. With English as the main language the German button would read "Deutsch
// (German)", while the main language's button keeps the plain name.
void OrvWindowLanguageSelect::RefreshButtons() {
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int32_t>(entries_.size())) return;
  std::vector<std::string> plainLabels(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    plainLabels[i] = LanguageName(entries_[i].code);
    if (auto* button = static_cast<Vyr::GUIButton*>(entries_[i].button.Get())) {
      button->SetLabel(plainLabels[i]);
      button->down = static_cast<int32_t>(i) == selectedIndex_;
    }
  }
  OrvSettings* settings = OrvSettings::Instance();
  Root* root = Root::Get();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    // A language that does not mount keeps the plain label of the first pass, and its icon is left
    // as it was.
    if (!MountLanguage("lang_" + entry.code)) continue;
    // Loaded before the flags and the name are read, so that these can come from the package just
    // mounted.
    root->LoadStrings("launcher.utf8");
    root->LoadStrings("config.utf8");
    const bool community = settings->GetConfigString(gameId_, "is_comunity") == "true";
    const bool stale = settings->GetConfigString(gameId_, "is_stale") == "true";
    // Stale wins when both flags are set, and with neither the colour has zero alpha.
    // ShowCommunityTooltip later reads this colour to choose its text, so the two must use the
    // same constants.
    if (auto* icon = static_cast<Vyr::GUISpriteWidget*>(entry.icon.Get()))
      icon->SetColor(Vyr::Color(stale ? kStaleColour : community ? kCommunityColour : 0x00FFFFFFu));
    if (entry.code != settings->GetMainLanguage()) {
      if (auto* button = static_cast<Vyr::GUIButton*>(entry.button.Get()))
        button->SetLabel(LanguageName(entry.code) + " (" + plainLabels[i] + ")");
    }
  }
}

// Rebuilds the string table from nothing. The packages mounted by RefreshButtons are removed
// first, so that the loads below do not read from them. English is loaded before the main
// language, so its texts are there for entries a translation lacks.
void OrvWindowLanguageSelect::ReloadStrings() {
  Root* root = Root::Get();
  for (const Entry& entry : entries_) RemovePackage("lang_" + entry.code);
  const std::string game = OrvGameInfo::GetGameName(OrvGameInfo::kThisGameId);
  const std::string credits = "credits_" + game + ".utf8";
  const std::string creditsTranslation = "credits_trans_" + game + ".utf8";
  const std::string intro = game + "_intro.utf8";
  root->GetStringTable().Clear();
  // The loop above removes lang_en too when it is among the entries, so it is mounted afresh
  // before its files are read.
  MountLanguage("lang_en");
  root->LoadStrings("international.utf8");
  root->LoadStrings("launcher.utf8");
  root->LoadStrings("achievements_" + game + "_en.utf8");
  OrvSettings* settings = OrvSettings::Instance();
  MountLanguage(settings->GetMainLanguagePackageName());
  for (const std::string& file : {std::string("launcher.utf8"), credits, creditsTranslation, intro,
                                  std::string("config.utf8"),
                                  "achievements_" + game + "_" + settings->GetMainLanguage() + ".utf8"})
    root->LoadStrings(file);
  GetOrvGuiHooks().loadSupporterStrings();
}

void OrvWindowLanguageSelect::Accept() {
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int32_t>(entries_.size())) return;
  OrvSettings* settings = OrvSettings::Instance();
  OrvGuiHooks& hooks = GetOrvGuiHooks();
  // Runs while the previous main language is still set; the new one is stored and loaded only
  // after the table has been rebuilt.
  ReloadStrings();
  settings->SetMainLanguage(entries_[static_cast<size_t>(selectedIndex_)].code, false);
  settings->LoadLanguage(false);
  if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance()) drawer->LoadFonts();
  if (OrvWindowOptions* options = OrvWindowOptions::Instance()) options->RefreshCaptions();
  // The new language is set but not yet saved here. The box's answer decides in ProcessEvent: OK
  // saves and restarts, anything else loads the saved settings again.
  if (OrvGameBase* game = OrvGameBase::Instance(); game && settings->IsLanguageDataPackageStale(game->gameId)) {
    OrvWindowLanguages::AskRestart(this);
    return;
  }
  settings->Save();
  hooks.setCursorHidden(savedCursorHidden_);
  hooks.reloadLauncherConfig();
  SwapBack(false);
}

// Takes the parameter of any tooltip request, so ids outside the language buttons are turned away,
// as are languages whose icon has neither the stale nor the community colour.
void OrvWindowLanguageSelect::ShowCommunityTooltip(int32_t id) {
  const int32_t index = id - kFirstLanguageId;
  if (index < 0 || index >= static_cast<int32_t>(entries_.size())) return;
  const Entry& entry = entries_[static_cast<size_t>(index)];
  auto* icon = static_cast<Vyr::GUISpriteWidget*>(entry.icon.Get());
  auto* button = static_cast<Vyr::GUIButton*>(entry.button.Get());
  if (!icon || !button) return;
  const uint32_t colour = icon->GetColor().argb;
  if (colour != kStaleColour && colour != kCommunityColour) return;
  Vyr::TooltipSystem* tooltips = Vyr::TooltipSystem::Instance();
  if (!tooltips) return;
  const Vyr::Point3D<float> window = GetPosition(), at = button->GetPosition();
  // Button positions are relative to the window. A window at x 300 with a 200 wide button at 40
  // gives 300 + 40 + 100 = 440, the button's middle; y lies 22 above its top edge.
  const float x = window.x + at.x + button->GetSize().x * 0.5f;
  const float y = window.y + at.y - 22;
  const char* textId = colour == kStaleColour ? "wnd_lang_comunity_transl_stale_tip" : "wnd_lang_comunity_transl_tip";
  // One icon array serves all the tooltips, so it takes the colour of the button's icon each time;
  // an empty array has no element to colour.
  if (tooltipIcon_ && tooltipIcon_->GetCount() > 0) (*tooltipIcon_)[0].colour = colour;
  Vyr::ToolTip* tooltip = tooltips->BeginTooltip(static_cast<int>(x), static_cast<int>(y), 300, 90,
                                                 OrvGUIDrawer::Instance(), 0, 9, 128);
  if (!tooltip) return;
  tooltip->AddText(Root::Get()->GetStringTable().GetString(textId), 0, 18, 0xFFFFFFFFu, tooltipIcon_, -10000, -10000,
                   -10000, -10000, 1.2f);
}

// Moves the OK button along with the frame. It must read the old size before the base class stores
// the new one: the height difference keeps the distance to the bottom edge, and x is centred anew,
// so a 100 wide button in a 500 wide window lands at 200.
void OrvWindowLanguageSelect::SetSize(Vyr::Point2D<float> size) {
  if (Vyr::GUIButton* ok = GetOkButton()) {
    const Vyr::Point2D<float> old = GetSize();
    Vyr::Point3D<float> p = ok->GetPosition();
    p.y += size.y - old.y;
    p.x = (size.x - ok->GetSize().x) * 0.5f;
    ok->SetPosition(p);
  }
  Vyr::GUIFrame::SetSize(size);
}

int OrvWindowLanguageSelect::ProcessEvent(Vyr::VyrEvent* event) {
  Vyr::Event* widgetEvent = OrvAsWidgetEvent(event);
  if (!widgetEvent) return Vyr::GUIFrame::ProcessEvent(event);
  if (event->kind == &OrvResolutionChangedEvent) {
    CenterOnScreen();
    return 0;
  }
  if (event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = widgetEvent->param;
    // The message box answers with the same event kind as the buttons, so the sender is tested
    // before the id is compared with this window's own ids.
    if (Vyr::Cast<OrvMessageBox>(widgetEvent->sender)) {
      OrvSettings* settings = OrvSettings::Instance();
      OrvGuiHooks& hooks = GetOrvGuiHooks();
      if (id == ORV_MSGBOX_EVENT_OK) {
        settings->Save();
        hooks.restart();
      } else {
        // Load must come first: it replaces the unsaved main language set by Accept, and
        // LoadLanguage then loads the strings for the restored one.
        settings->Load();
        settings->LoadLanguage(false);
        hooks.reloadLauncherConfig();
        SwapBack(true);
      }
      return 0;
    }
    if (id == kOkId) {
      Accept();
      return 0;
    }
    const int32_t index = id - kFirstLanguageId;
    if (index >= 0 && index < static_cast<int32_t>(entries_.size())) {
      if (index != selectedIndex_) {
        selectedIndex_ = index;
        // Makes the toggle buttons act as one choice: the button at the selected index is down and
        // the others are up.
        for (size_t i = 0; i < entries_.size(); ++i)
          if (auto* button = static_cast<Vyr::GUIButton*>(entries_[i].button.Get()))
            button->down = static_cast<int32_t>(i) == selectedIndex_;
      } else if (auto* button = Vyr::Cast<Vyr::GUIButton>(widgetEvent->sender)) {
        // A click on the language already selected would release its toggle, so it is pressed down
        // again.
        button->down = true;
      }
      return 0;
    }
    return Vyr::GUIFrame::ProcessEvent(event);
  }
  if (event->kind == &Vyr::GUIEventTooltipRequest) ShowCommunityTooltip(widgetEvent->param);
  return Vyr::GUIFrame::ProcessEvent(event);
}

void OrvWindowLanguageSelect::RebuildPadTargets() {
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation) return;
  // Fetched before Clear empties the list, so that the same object can be marked as selected in
  // the new one.
  Vyr::Object* selected = OrvSelectedPadObject(*navigation);
  navigation->Clear();
  std::vector<Vyr::Object*> children;
  EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  const Vyr::Point3D<float> window = GetPosition();
  for (Vyr::Object* child : children) {
    auto* button = Vyr::Cast<Vyr::GUIButton>(child);
    if (!button) continue;
    const Vyr::Point3D<float> p = button->GetPosition();
    const Vyr::Point2D<float> size = button->GetSize();
    const float left = window.x + p.x, top = window.y + p.y;
    const float cx = left + size.x * 0.5f, cy = top + size.y * 0.5f;
    // The target's box is a small area around the button's centre, not the whole button: for a 200
    // wide button at 100 it runs from 180 to 220, and 5 up and down from the middle.
    Vyr::AddPadNavigationTarget(*navigation, child == selected, button, -1, cx, cy, left + 0.4f * size.x, cy - 5,
                                left + 0.6f * size.x, cy + 5, 0, 0);
  }
}

// The label is a string id with an optional "_pad" variant. In pad mode the ending is added once,
// and only if the table has that id; outside it the last four characters are cut off again.
// Running this on each update therefore does not pile up endings.
void OrvWindowLanguageSelect::UpdateOkLabel() {
  Vyr::GUIButton* ok = GetOkButton();
  if (!ok) return;
  if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance()) drawer->OnMadeCurrent(false);
  Root* root = Root::Get();
  const std::string label = ok->GetLabel();
  const bool endsWithPad = label.size() >= 4 && label.compare(label.size() - 4, 4, "_pad") == 0;
  if (root->GetInputState().padMode) {
    if (!endsWithPad && root->GetStringTable().HasString(label + "_pad")) ok->SetLabel(label + "_pad");
  } else if (endsWithPad) {
    ok->SetLabel(label.substr(0, label.size() - 4));
  }
}

int OrvWindowLanguageSelect::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Accept can swap this window out further down, so a reference keeps it alive until the update
  // ends.
  Vyr::StrongRef<OrvWindowLanguageSelect> hold(this);
  RebuildPadTargets();
  UpdateOkLabel();
  OrvGuiHooks& hooks = GetOrvGuiHooks();
  if (!hooks.mainMenuExists()) OrvIconHelper::Instance()->Update(dt);

  if (GetState() == OPEN) {
    Root* root = Root::Get();
    const Vyr::InputState& input = root->GetInputState();
    // A click outside, Escape and the pad button all accept the selection rather than cancel it;
    // the outside click counts only while no game instance exists.
    bool accept = !OrvGameBase::Instance() && IsPressedOutside(offset);
    accept = accept || input.IsKeyPressed(kKeyEscape);
    accept = accept || (input.activePad && input.activePad->IsPressed(kPadConfirmButton));
    if (accept) Accept();
  }
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  // The input is blocked last, after this window and its base class have read it.
  if (GetBlockInput()) {
    if (Root* root = Root::Instance()) {
      root->GetInputState().blocked = 1;
      root->GetInputState().autoUnblock = 1;
    }
  }
  return 1;
}

VYR_CLASS(OrvWindowLanguageSelect, Vyr::GUIFrame)
