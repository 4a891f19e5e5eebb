/*
 * Slides the survey panel in and out and answers its two buttons. The constructor builds both
 * buttons in code, and their event ids 1 and 2 come back through ProcessEvent. showCount is the
 * switch: UpdateWidget moves slideProgress_ towards shown or hidden from it, RenderWidget skips
 * the panel once it is hidden and fully out, and ProcessEvent ignores presses while it is below 1.
 * The second button records the choice in the profile and takes the panel out of its parents.
 */
#include "launcher/services/survey_widget.h"

#include <algorithm>

#include "engine/app/app_hooks.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/services/service_windows.h"
#include "launcher/services/services_hooks.h"

namespace {
Vyr::Object* CreateNamed(const char* name) { return new OrvSurveyWidget(name ? name : ""); }
Vyr::RefObj* CreateDefault() { return new OrvSurveyWidget("unnamed"); }
}  // namespace

VYR_IMPLEMENT_CLASS(OrvSurveyWidget, "OrvSurveyWidget", &CreateNamed, &CreateDefault, nullptr,
                    &OrvServiceWindows::RegisterControls, VYR_BASE(OrvSurveyWidget, Vyr::GUIFrame))

OrvSurveyWidget::OrvSurveyWidget(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  SetSize({kWidth, kHeight});
  SetFadeBackground(false);  // it never dims the screen
  SetBlockInput(false);
  SetCloseOnEscape(false);
  SetCustomDrawer("OrvGUIDrawer");
  // The colour comes from the panel's own drawer, or from the current one when it has none; with
  // neither, background_ keeps its dark grey default.
  Vyr::IGUIDrawer* drawer = GetCustomDrawerObject() ? GetCustomDrawerObject() : Vyr::IGUIDrawer::GetCurrent();
  if (drawer) background_ = drawer->GetColor(1);
  PlaceOnScreen();
  struct ButtonLayout {
    const char* name;
    const char* label;
    Vyr::Point3D<float> position;
    Vyr::Point2D<float> size;
    int32_t eventId;
  };
  const ButtonLayout buttons[] = {{"btn_survey_show", "survey_show", {20, 30, 0}, {260, 50}, 1},
                                {"btn_survey_hide", "survey_hide", {50, 105, 0}, {200, 30}, 2}};
  for (const ButtonLayout& layout : buttons) {
    auto* button = new Vyr::GUIButton(layout.name, layout.position, layout.eventId, 1.0f, true, true, layout.size);
    button->SetLabel(layout.label);
    if (layout.eventId == 2) {
      auto* style = new OrvGUIParamObject("style");
      style->SetButtonType(4);
      button->InsertObject(style, Vyr::VYR_GROUP_DEFAULT);
    }
    InsertObject(button, Vyr::VYR_GROUP_DEFAULT);
  }
  // The main menu navigates to the panel; it takes no gamepad from the menu.
  LeavePadNavigation();
  GetOrvServicesHooks().setCursorHidden(false);
}

OrvSurveyWidget::~OrvSurveyWidget() = default;

// Reads the screen height on each call, so the panel follows a change of resolution: on a screen
// 1080 high y is 1080 - 160 - 30 = 890.
void OrvSurveyWidget::PlaceOnScreen() {
  Vyr::Point3D<float> p = GetPosition();
  SetPosition({40.0f, static_cast<float>(OrvUtils::GetScreenHeight()) - GetSize().y - 30.0f, p.z});
}

int OrvSurveyWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Has to come before the slide: it sets y for the current screen and x to the resting 40, and
  // the slide then replaces x alone.
  PlaceOnScreen();
  if (showCount >= 1)
    slideProgress_ = std::min(slideProgress_ + 2.0f * dt, 1.0f);
  else
    slideProgress_ = std::max(slideProgress_ - 2.0f * dt, 0.0f);
  Vyr::Point3D<float> p = GetPosition();
  // At progress 0 x is 40 - 350 = -310, which puts the right edge of the 300 wide panel at -10,
  // just off the screen; at progress 1 it rests at 40.
  SetPosition({40.0f - (1.0f - Vyr::EaseInOutQuad(slideProgress_)) * 350.0f, p.y, p.z});
  // While the panel slides out it is still drawn, but its children are no longer updated.
  if (showCount >= 1) Vyr::GUIWidget::UpdateWidget(dt, offset);
  return 1;
}

int OrvSurveyWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (showCount < 1 && slideProgress_ <= 0.0f) return 1;
  if (!DX8::IsDeviceUsable()) return 1;
  return OrvServiceWindows::DrawPanel(*this, background_, dt, offset, param);
}

int OrvSurveyWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (showCount < 1 || !event || event->kind != &Vyr::GUIEventActivated) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (e->param == 1) {
    std::string url = GetOrvServicesHooks().surveyAddress(false);
    // Without an address nothing opens, yet the press counts as handled.
    if (!url.empty()) OrvUtils::OpenURL({}, url);
    return 0;
  }
  if (e->param == 2) {
    if (OrvProfile* profile = OrvProfile::GetCurrent()) {
      profile->SetShowSurvey(false);
      profile->SetDirty(true);
    }
    // Removed for good; the hold keeps the panel alive until this call has returned.
    Vyr::StrongRef<OrvSurveyWidget> hold(this);
    DetachFromParents();
    return 0;
  }
  return 1;
}
