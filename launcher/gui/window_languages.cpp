/*
 * Shows a product entry with its language and applies the languages to the launcher and a running
 * game. A click on the entry swaps in the selection window; OK applies, then saves and closes or
 * asks for a restart, whose answer returns to ProcessEvent. productLanguages_ is indexed by
 * number: slot 0 for the launcher, the game id for a running game. LoadLanguage takes no language
 * code, so the main language setting is switched for a moment around calls and put back
 * afterwards.
 */
#include "launcher/gui/window_languages.h"

#include <cmath>

#include "engine/app/pad_emulator.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/app/app.h"
#include "launcher/core/game_base.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/window_language_select.h"
#include "launcher/gui/window_options.h"

namespace {

using Vyr::Root;

constexpr size_t kProductLanguageCount = 9;

// Zero means the aspect is unknown, with no root or no positive height; 1920 by 1080 gives about
// 1.78.
float ScreenAspect() {
  Root* root = Root::Instance();
  if (!root) return 0;
  const Vyr::GraphicsSettings& settings = root->GetSettings();
  return settings.height > 0 ? static_cast<float>(settings.width) / static_cast<float>(settings.height) : 0.0f;
}

}  // namespace

void OrvWindowLanguages::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

OrvWindowLanguages::OrvWindowLanguages(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true, false, false) {
  // Only the regular layout exists for this window.
  if (Vyr::File* file = Root::Get()->OpenFile(kFrameFile, false)) {
    Vyr::StrongRef<Vyr::File> hold(file);
    // ok_ and products_ refer to child widgets, so they are reset before those children are
    // removed.
    ok_ = nullptr;
    products_.clear();
    OrvRemoveChildWidgets(*this);
    Vyr::GUIFrame::Import(0, file);
  } else {
    Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", kFrameFile);
  }
  productLanguages_.reserve(8);
  const std::string main = OrvSettings::Instance()->GetMainLanguage();
  // Each slot starts with the main language, so slot 0 and the slots of game ids below 9 hold a
  // usable code from the start.
  productLanguages_.assign(kProductLanguageCount, main);

  buttons_ = OrvFindChild<Vyr::GUIWidget>(this, "grp_buttons");
  languages_ = OrvFindChild<Vyr::GUIWidget>(this, "grp_langs");
  if (languages_) {
    auto* entry = Vyr::Cast<Vyr::GUIWidget>(languages_->FindObject("product_0", nullptr, Vyr::GUIWidget::WIDGETS));
    products_.reserve(8);
    // Added even when product_0 was not found; SetupProduct then reports the failure and sets
    // nothing.
    products_.push_back({"launcher", entry});
    SetupProduct(0);
  }
  if (buttons_) {
    ok_ = Vyr::Cast<Vyr::GUIButton>(buttons_->FindObject("btn_ok", Vyr::GUIButton::StaticClass(), Vyr::GUIWidget::WIDGETS));
    more_ =
        Vyr::Cast<Vyr::GUIButton>(buttons_->FindObject("btn_more", Vyr::GUIButton::StaticClass(), Vyr::GUIWidget::WIDGETS));
    if (ok_) ok_->SetEventId(ID_OK);
    if (more_) more_->SetEventId(ID_MORE);
  }
  aspect_ = ScreenAspect();
  CenterOnScreen();
}

OrvWindowLanguages::~OrvWindowLanguages() = default;

// Resets the references into the child widgets before removing them, as the constructor does for
// its own import.
bool OrvWindowLanguages::Import(int type, const std::string& path) {
  ok_ = nullptr;
  products_.clear();
  OrvRemoveChildWidgets(*this);
  return Vyr::GUIFrame::Import(type, path);
}

void OrvWindowLanguages::SetupProduct(uint32_t index) {
  if (index >= products_.size()) return;
  const Product& product = products_[index];
  if (!product.entry) {
    return Vyr::Fail<void>("WindowLanguages: setup product (%u - %s) failed", index, product.name.c_str());
  }
  auto* title = Vyr::Cast<Vyr::GUITextWidget>(
      product.entry->FindObject("lbl_title", Vyr::GUITextWidget::StaticClass(), Vyr::GUIWidget::WIDGETS));
  auto* language = Vyr::Cast<Vyr::GUIButton>(
      product.entry->FindObject("btn_lang", Vyr::GUIButton::StaticClass(), Vyr::GUIWidget::WIDGETS));
  Vyr::StringTable& table = Root::Get()->GetStringTable();
  const std::string main = OrvSettings::Instance()->GetMainLanguage();
  const std::string languageName = table.HasString("lang_" + main) ? table.GetString("lang_" + main) : main;
  if (title) {
    // The label below is finished text from the table, so the widget's own lookup is switched off
    // and does not take it for a string id.
    title->SetUseTable(false);
    title->SetLabel(table.GetString("product_" + product.name));
  }
  if (language) {
    language->SetUseTable(false);
    language->SetLabel(languageName);
    // The index is carried in the id, which puts a click on this button into the product range
    // that ProcessEvent checks.
    language->SetEventId(ID_FIRST_PRODUCT + static_cast<int32_t>(index));
  }
}

// Loads the launcher's language with slot 0 set as the main language, then puts the setting back.
// A running game is told of the change while its own slot's language is set, so that it can read
// that one. On return the main language is what it was on entry, and nothing has been saved.
void OrvWindowLanguages::ApplyLanguages() {
  OrvSettings* settings = OrvSettings::Instance();
  const std::string main = settings->GetMainLanguage();
  settings->SetMainLanguage(productLanguages_[0], false);
  settings->LoadLanguage(true);
  settings->SetMainLanguage(main, false);
  if (OrvGameBase* game = OrvGameBase::Instance()) {
    const std::string remembered = settings->GetMainLanguage();
    const auto id = static_cast<size_t>(game->gameId);
    // A game id without a slot leaves the main language in place; the game is notified either way.
    if (id < productLanguages_.size()) settings->SetMainLanguage(productLanguages_[id], false);
    game->OnLanguageChanged();
    settings->SetMainLanguage(remembered, false);
  }
}

// The answer goes to the listener as an event whose sender is the box, which is how both language
// windows recognise it. The listener must therefore handle both OK and refusal, since nothing is
// saved or restored here.
void OrvWindowLanguages::AskRestart(Vyr::GUIFrame* listener) {
  auto* box = new OrvMessageBox("wnd_langs_confirm_title");
  // Keeps the box alive during its setup; without an application to insert it into, this reference
  // is dropped on return.
  Vyr::StrongRef<OrvMessageBox> hold(box);
  box->Setup(listener, "wnd_langs_confirm_msg", ORV_MSGBOX_BTN_OK | ORV_MSGBOX_BTN_CANCEL, true, true);
  box->SetCustomDrawer("OrvGUIDrawer");
  for (auto [button, label] : {std::pair{box->GetCancelButton(), "wnd_btn_reject"},
                               std::pair{box->GetOkButton(), "wnd_btn_accept"}})
    if (button) {
      // These labels are string ids, so the table lookup has to be on for both buttons.
      button->SetLabel(label);
      button->SetUseTable(true);
    }
  if (Vyr::App* app = GetOrvLauncherHooks().application()) app->InsertObject(box, Vyr::VYR_GROUP_DEFAULT);
}

// Sends the id through ProcessEvent as if a button had been pressed, so that Escape and a click
// outside take the same path as OK.
void OrvWindowLanguages::Activate(int32_t id) {
  Vyr::Event event(&Vyr::GUIEventActivated, id, this);
  ProcessEvent(&event);
}

int OrvWindowLanguages::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind != &Vyr::GUIEventActivated) return Vyr::GUIFrame::ProcessEvent(event);
  auto* widgetEvent = static_cast<Vyr::Event*>(event);
  const int32_t id = widgetEvent->param;
  OrvSettings* settings = OrvSettings::Instance();
  OrvGuiHooks& hooks = GetOrvGuiHooks();
  Vyr::StrongRef<OrvWindowLanguages> hold(this);
  // The sender is tested first because the box's ids arrive in the same parameter as this window's
  // own.
  if (Vyr::Cast<OrvMessageBox>(widgetEvent->sender)) {
    if (id == ORV_MSGBOX_EVENT_OK) {
      settings->Save();
      hooks.restart();
    } else {
      settings->Load();
      settings->LoadLanguage(false);
      SwapBack(true);
    }
    return 0;
  }
  if (id == ID_OK) {
    settings->LoadLanguage(false);
    OrvGameBase* game = OrvGameBase::Instance();
    if (game && settings->IsLanguageDataPackageStale(game->gameId)) {
      // Applied but not saved in this case: the settings are written only when the box is answered
      // with OK, and otherwise loaded again.
      ApplyLanguages();
      AskRestart(this);
    } else {
      ApplyLanguages();
      // Comes after ApplyLanguages has put the main language back, so that language is saved and
      // not the code of a product's slot.
      settings->Save();
      settings->LoadLanguage(false);
      if (OrvWindowOptions* options = OrvWindowOptions::Instance()) options->RefreshCaptions();
      SwapBack(false);
    }
    hooks.reloadLauncherConfig();
    return 1;
  }
  if (id >= ID_FIRST_PRODUCT && id <= ID_LAST_PRODUCT) {
    const std::string main = settings->GetMainLanguage();
    // The selection window reads the main language while it is being built, so slot 0 is set for
    // that time and for the swap. The real main language is passed separately as the one to
    // preselect.
    settings->SetMainLanguage(productLanguages_[0], false);
    Vyr::StrongRef<OrvWindowLanguageSelect> select(new OrvWindowLanguageSelect(main));
    SwapFrame(select.Get(), true, 0, false);
    settings->SetMainLanguage(main, false);
    ApplyLanguages();
  }
  // Passed on to the caller, which offers it to the next parent.
  return 1;
}

void OrvWindowLanguages::RebuildPadTargets() {
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation) return;
  Vyr::Object* selected = OrvSelectedPadObject(*navigation);
  navigation->Clear();
  const Vyr::Point3D<float> frame = GetPosition();
  // Frame, group and widget positions are each relative to their parent and are added up. Product
  // entries aim at three quarters of their width instead of the middle: an entry 400 wide at x 100
  // gets its point at 400.
  auto add = [&](Vyr::GUIWidget* group, Vyr::GUIWidget* widget, bool centred) {
    const Vyr::Point3D<float> p = frame + group->GetPosition() + widget->GetPosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    const float cx = centred ? p.x + size.x * 0.5f : p.x + 0.75f * size.x;
    Vyr::AddPadNavigationTarget(*navigation, widget == selected, widget, -1, cx, p.y + 0.5f * size.y, p.x, p.y,
                                p.x + size.x, p.y + size.y, 0, 0);
  };
  if (buttons_)
    if (auto* ok = OrvFindChild<Vyr::GUIButton>(buttons_, "btn_ok")) add(buttons_, ok, true);
  if (languages_) {
    std::vector<Vyr::Object*> entries;
    languages_->EnumObjects(Vyr::VYR_GROUP_DEFAULT, entries);
    for (Vyr::Object* child : entries)
      if (auto* entry = Vyr::Cast<Vyr::GUIWidget>(child)) add(languages_, entry, false);
  }
}

int OrvWindowLanguages::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvWindowLanguages> hold(this);
  const float aspect = ScreenAspect();
  // Recentres only when the aspect ratio moves by more than 0.01, as from 1920 by 1080 (1.78) to
  // 1024 by 768 (1.33).
  if (std::fabs(aspect - aspect_) > 0.01f) {
    aspect_ = aspect;
    CenterOnScreen();
  }
  RebuildPadTargets();
  if (GetState() == OPEN) {
    const bool escape = OrvWindowInput::KeyPressed(OrvWindowInput::kKeyEscape);
    const bool outside = !OrvWindowInput::GameRuns() && IsPressedOutside(offset);
    // Escape and a click outside accept the languages shown.
    if (escape || outside) {
      Activate(ID_OK);
      if (outside) SwapBack(true);
    }
  }
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  // Must stay behind the Escape test and the base class's update, since KeyPressed finds nothing
  // once the input is consumed.
  if (GetBlockInput()) OrvWindowInput::Consume();
  return 1;
}

VYR_CLASS(OrvWindowLanguages, Vyr::GUIFrame)
