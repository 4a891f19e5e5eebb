#include "launcher/services/side_button.h"

#include <algorithm>

#include "engine/app/app_hooks.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/gui/events.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/gui/settings.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/service_windows.h"
#include "launcher/services/window_newsletter.h"

namespace {
Vyr::Object* CreateNamed(const char* name) { return new OrvSideButton(name ? name : "", 1); }
Vyr::RefObj* CreateDefault() { return new OrvSideButton("unnamed", 1); }

constexpr float kQuarterTurn = 1.57079632679f;

}  // namespace

void OrvSideButton::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Objects", 0, Vyr::GUIWidget::StaticClass()));
}

VYR_IMPLEMENT_CLASS(OrvSideButton, "OrvSideButton", &CreateNamed, &CreateDefault, nullptr,
                    &OrvSideButton::RegisterProperties, VYR_BASE(OrvSideButton, Vyr::AppObject))

OrvSideButton::OrvSideButton(std::string name, int32_t kindValue) : Vyr::AppObject(std::move(name)), kind(kindValue) {
  SetGroupCount(1);
  SetGroup(0, &objects_);
  CreateButton();
}

OrvSideButton::~OrvSideButton() {
  RemoveAllGroups(true);
  if (button_) button_->Release();
}

void OrvSideButton::CreateButton() {
  bool big = OrvSettings::Instance()->GetBigUI();
  Vyr::Point2D<float> size = big ? Vyr::Point2D<float>{320, 48} : Vyr::Point2D<float>{240, 32};
  button_ = new Vyr::GUIButton("feedback_btn", {0, 0, 0}, kind, 1.0f, true, false, size);
  button_->AddRef();
  button_->SetLabel(kind == 2 ? "newsletter" : "feedback");
  auto* style = new OrvGUIParamObject("style");
  style->SetButtonType(4);
  button_->InsertObject(style, Vyr::VYR_GROUP_DEFAULT);
  if (InsertObject(button_, Vyr::VYR_GROUP_DEFAULT) == Vyr::VYR_GROUP_NONE)
    Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject into default group failed...");
}

void OrvSideButton::Place() {
  Vyr::Point2D<float> size = button_->GetSize();
  float w = size.x, h = size.y;
  float e = Vyr::EaseInOutQuad(1.0f - slide_);
  const float screenHeight = static_cast<float>(OrvUtils::GetScreenHeight());
  button_->SetPosition({3.0f - e * 0.75f * h - (w - h) / 2.0f, (screenHeight - h) / 2.0f + verticalOffset, 0.0f});
}

Vyr::GUIRect OrvSideButton::GetRect(Vyr::Point3D<float> offset) {
  Vyr::Point3D<float> p = button_->GetPosition();
  Vyr::Point2D<float> size = button_->GetSize();
  float cx = offset.x + p.x + size.x / 2.0f;
  float cy = offset.y + p.y + size.y / 2.0f;
  return {cx - size.y / 2.0f, cy - size.x / 2.0f, cx + size.y / 2.0f, cy + size.x / 2.0f};
}

Vyr::GUIRect OrvSideButton::GetHoverRect() {
  Vyr::GUIRect footprint = GetRect({});
  return {0.0f, footprint.top, button_->GetSize().y, footprint.bottom};
}

int OrvSideButton::Update(Vyr::VyrTime dt) {
  if (shownTime > 0.0f) {
    slide_ += 4.0f * dt;
    if (slide_ >= 1.0f) {
      slide_ = 1.0f;
      shownTime -= dt;
    }
    button_->SetFilterColor(Vyr::Color{0xFFFFFFFFu});
  } else {
    slide_ -= 2.0f * dt;
    if (slide_ <= 0.0f) {
      slide_ = 0.0f;
      shownTime = -1.0f;
      button_->SetFilterColor(Vyr::Color{0x00FFFFFFu});
    }
  }
  fade_ = std::clamp(fade_ + (hideCount > 0 ? -3.0f : 3.0f) * dt, 0.0f, 1.0f);
  Place();
  if (hideCount > 0) return 1;

  // Input must match the rotated footprint: the button takes it for its own update.
  Vyr::Point3D<float> savedPosition = button_->GetPosition();
  Vyr::Point2D<float> savedSize = button_->GetSize();
  Vyr::GUIRect footprint = GetRect({});
  button_->SetPosition({footprint.left, footprint.top, 0.0f});
  button_->SetSize({savedSize.y, savedSize.x});
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::InputState& input = root->GetInputState();
  uint8_t savedBlocked = input.blocked;
  if (shownTime < 0.0f) input.blocked = 1;  // a tucked-away tab takes no clicks
  Vyr::StrongRef<Vyr::GUIButton> hold(button_);
  button_->UpdateWidget(dt, {});
  input.blocked = savedBlocked;
  // Back to its own place and size first: the strip is measured from them, not from the footprint's.
  button_->SetPosition(savedPosition);
  button_->SetSize(savedSize);
  if (Vyr::IsMouseInRect(GetHoverRect())) {
    shownTime = 2.0f;
    if (input.IsKeyDown(1)) input.blocked = 1;  // clicks in the strip do not reach what lies beneath
  }
  return 1;
}

int OrvSideButton::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) OpenWindow(static_cast<Vyr::Event*>(event)->param);
  return 0;
}

void OrvSideButton::OpenWindow(int32_t kindValue) {
  // No check for a window already open: every opener makes a new one.
  Vyr::StrongRef<Vyr::GUIFrame> window;
  if (kindValue == 1)
    window = new OrvFeedbackWindow("feedback");
  else if (kindValue == 2)
    window = new OrvWindowNewsletter("newsletter");
  if (window) OrvServiceWindows::InsertIntoApp(window.Get());
}

int OrvSideButton::Render(Vyr::VyrTime dt) {
  if (fade_ <= 0.0f) return 1;
  Vyr::Color saved = button_->GetFilterColor();
  // Tucked away the tab's colour is fully transparent: the drawer paints a button's body in its state
  // colour alone, so the quarter left on screen would otherwise stay in sight over whatever runs.
  if (saved.a() == 0) return 1;
  // The fade scales the tab's own colour while it is below 1.
  auto alpha = static_cast<uint32_t>(saved.a() * Vyr::EaseInOutQuad(fade_));
  button_->SetFilterColor(Vyr::Color{(saved.argb & 0x00FFFFFFu) | (alpha << 24)});
  // The pad glyph of the window's shortcut, fading in during the second half of the slide.
  if (Vyr::Root::Get()->GetInputState().GetDeviceKind() == Vyr::InputState::DEVICE_PAD) {
    Vyr::Texture* atlas = Vyr::TextureManager::Get()->GetTexture("textures\\launcher_gui.tex", false);
    if (atlas) {
      Vyr::GUIRect footprint = GetRect({});
      auto glyphAlpha = static_cast<uint32_t>(std::max(slide_ - 0.5f, 0.0f) * 2.0f * 255.0f);
      atlas->Draw(kind == 1 ? 272 : 267, (footprint.left + footprint.right) / 2.0f + 2.0f,
                  footprint.top - (kind == 1 ? 10.0f : 15.0f), 0.0f, (glyphAlpha << 24) | 0x00FFFFFFu);
    }
  }
  // Drawn a quarter turn about its centre so that the label reads from bottom to top, with the
  // launcher's drawer.
  d3d9::D3DXMATRIX transform = DX8::GetTransform();
  Vyr::Point3D<float> p = button_->GetPosition();
  Vyr::Point2D<float> size = button_->GetSize();
  DX8::Rotate(p.x + size.x / 2.0f, p.y + size.y / 2.0f, kQuarterTurn);
  Vyr::IGUIDrawer* previous = Vyr::IGUIDrawer::PeekCurrent();
  Vyr::IGUIDrawer* launcherDrawer = Vyr::IGUIDrawer::FindDrawer("OrvGUIDrawer");
  if (launcherDrawer) Vyr::IGUIDrawer::SetCurrent(launcherDrawer);
  button_->Render(dt);
  if (launcherDrawer && previous) Vyr::IGUIDrawer::SetCurrent(previous);
  DX8::SetTransform(transform);
  button_->SetFilterColor(saved);
  return 1;
}
