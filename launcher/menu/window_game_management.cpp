/*
 * Shows a small product window whose buttons turn into a launch request for the pedestal that
 * opened it. Clicks arrive in ProcessEvent as activation events carrying a button id; a play or
 * replay click sends an event to the weakly held listener, then the window closes itself. The
 * shared helpers set up the frame, the close button, the action buttons and literal titles. The
 * mode must be set before BuildButtons, which reads it once to choose the action.
 */
#include "launcher/menu/window_game_management.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "engine/text/text_markup.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"

using namespace OrvWindowGameManagementShared;

namespace OrvWindowGameManagementShared {

void RegisterWindowGameManagementProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

void InitProductWindow(Vyr::GUIFrame& window) {
  // The frame takes its own reference and releases the font the frame part chose.
  if (Vyr::Font* font = OrvProductWindowFont()) window.SetFont(font);
  window.SetUseTable(true);
  window.InitDefaultColors();
}

void AddCloseButton(Vyr::GUIFrame& window, int32_t eventId) {
  auto* close = new Vyr::GUIButton("X", {362, 10, 0}, eventId, 1.0f, true, false, {40, 40});
  close->SetLabel("X");
  auto* style = new OrvGUIParamObject("style");
  style->SetButtonType(5);
  close->InsertObject(style, Vyr::VYR_GROUP_DEFAULT);
  window.InsertObject(close, Vyr::GUIWidget::WIDGETS);
}

// The label is either a string table id, passed on untouched, or outside text, escaped so that
// markup characters in it are drawn and not interpreted.
void AddButton(Vyr::GUIFrame& window, const std::string& label, int32_t eventId, float y, bool textId) {
  auto* button = new Vyr::GUIButton(label, {Layout::kButtonX, y, 0}, eventId, 1.0f, true, textId, {330, 55});
  button->SetLabel(textId ? label : Vyr::TextMarkup::Escape(label));
  window.InsertObject(button, Vyr::GUIWidget::WIDGETS);
}

void SetLiteralTitle(Vyr::GUIFrame& window, const std::string& text) {
  // With the table left on, the text would be looked up as a string id.
  window.SetUseTable(false);
  window.SetLabel(Vyr::TextMarkup::Escape(text));
}

}  // namespace OrvWindowGameManagementShared

VYR_IMPLEMENT_CLASS(OrvWindowGameManagement, "OrvWindowGameManagement", &Vyr::NamedFactoryOf<OrvWindowGameManagement>,
                    &Vyr::DefaultFactoryOf<OrvWindowGameManagement>, nullptr, &RegisterWindowGameManagementProperties,
                    VYR_BASE(OrvWindowGameManagement, Vyr::GUIFrame))

Vyr::Font* OrvProductWindowFont() {
  const char* fontName =
      OrvSettings::Instance()->GetBigUI() ? "fonts\\tiresias17pt.vyr_fnt" : "fonts\\tiresias12pt.vyr_fnt";
  return Vyr::FontManager::Get()->GetFont(fontName, false);
}

OrvWindowGameManagement::OrvWindowGameManagement(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true, false, false) {
  InitProductWindow(*this);
}

OrvWindowGameManagement::~OrvWindowGameManagement() = default;

void OrvWindowGameManagement::BuildButtons() {
  // Clearing the old children first lets the window be built again, for instance after a change of
  // mode, without doubled buttons.
  OrvRemoveChildWidgets(*this);
  AddCloseButton(*this, CLOSE);
  float y = Layout::kFirstButtonY;
  if (mode != 0)
    AddButton(*this, "btn_replay_intro", REPLAY_INTRO, y);
  else
    AddButton(*this, "btn_prod_play", PLAY, y);
  // The step past the button doubles as the window height: 66 + 96 = 162.
  y += Layout::kButtonStep;
  SetSize({Layout::kWidth, y});
}

void OrvWindowGameManagement::SetTitle(const std::string& textId, const std::string& fallback) {
  // A product this build has no text for (one the launcher only advertises) keeps the
  // configuration's name.
  if (Vyr::Root::Get()->GetStringTable().HasString(textId)) {
    // An earlier literal title may have switched the table off.
    SetUseTable(true);
    SetLabel(textId);
  } else {
    SetLiteralTitle(*this, fallback);
  }
}

void OrvWindowGameManagement::Close() { SwapBack(true); }

int OrvWindowGameManagement::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  // Close can drop the last outside reference to the window, so this one keeps it alive until the
  // method returns.
  Vyr::StrongRef<OrvWindowGameManagement> self(this);
  const int32_t id = static_cast<Vyr::Event*>(event)->param;
  if (id == PLAY || id == REPLAY_INTRO) {
    // A first launch always shows the intro.
    OrvProfile* profile = OrvProfile::GetCurrent();
    // A play click therefore launches with the intro when there is no profile, or when the profile
    // has not recorded the game as played.
    const bool intro = id == REPLAY_INTRO || !profile || !profile->GetGamePlayedEmw();
    // The strong reference keeps the pedestal alive during the call; if it is already gone,
    // nothing is launched and the window just closes.
    if (Vyr::StrongRef<Vyr::Object> pedestal{GetListener()}) {
      Vyr::Event launch(&Vyr::GUIEventActivated, intro ? kLaunchWithIntro : kLaunch, this);
      pedestal->ProcessEvent(&launch);
    }
    Close();
  } else if (id == CLOSE) {
    Close();
  }
  return 1;
}

int OrvWindowGameManagement::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // The base update still runs after a press outside has closed the window, so the window must
  // outlive Close.
  Vyr::StrongRef<OrvWindowGameManagement> self(this);
  if (IsPressedOutside(offset)) Close();
  return GUIFrame::UpdateWidget(dt, offset);
}
