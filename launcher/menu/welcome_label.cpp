/*
 * Times and draws the greeting for the current profile. Activate sets a delay; Update then counts
 * down the delay and the hold time and moves the fade, and Render multiplies fade and opacity into
 * the text colour's alpha. Until Activate is called, Update just follows changes in the screen's
 * shape.
 */
#include "launcher/menu/welcome_label.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"

namespace {
// A null name becomes an empty one, since a std::string cannot be built from a null pointer.
Vyr::Object* CreateNamed(const char* name) { return new OrvWelcomeLabel(name ? name : ""); }
Vyr::RefObj* CreateDefault() { return new OrvWelcomeLabel("unnamed"); }

float Aspect() {
  const float h = static_cast<float>(OrvUtils::GetScreenHeight());
  return h > 0.0f ? static_cast<float>(OrvUtils::GetScreenWidth()) / h : 0.0f;
}
}  // namespace

VYR_IMPLEMENT_CLASS(OrvWelcomeLabel, "OrvWelcomeLabel", &CreateNamed, &CreateDefault, nullptr, nullptr,
                    VYR_BASE(OrvWelcomeLabel, Vyr::AppObject))

OrvWelcomeLabel::OrvWelcomeLabel(std::string name) : Vyr::AppObject(std::move(name)) {
  if (Vyr::FontManager* fonts = Vyr::FontManager::Get()) font_ = fonts->GetFont(kFont, true);
  UpdateLayout();
}

OrvWelcomeLabel::~OrvWelcomeLabel() {
  if (font_) font_->Release();
}

void OrvWelcomeLabel::UpdateLayout() { scale_ = static_cast<float>(OrvUtils::GetScreenWidth()) / 1920.0f; }

int OrvWelcomeLabel::Update(Vyr::VyrTime dt) {
  const float aspect = Aspect();
  // lastAspect_ starts at 0, so the first update with a real screen size lays out again.
  if (std::fabs(aspect - lastAspect_) >= 0.01f) {
    UpdateLayout();
    lastAspect_ = aspect;
  }
  if (!active_) return 1;
  delay_ = std::max(0.0f, delay_ - dt);
  if (delay_ > 0.0f) return 1;
  // The hold time includes the fade in: at 2 per second the text is opaque after half a second of
  // the four.
  holdTime_ -= dt;
  if (holdTime_ >= 0.0f) {
    alpha_ = std::min(1.0f, alpha_ + kFadeRate * dt);
  } else {
    alpha_ = std::max(0.0f, alpha_ - kFadeRate * dt);
    // Zero opacity is final, as neither Activate nor Update restores it or the hold time.
    if (alpha_ <= 0.0f) opacity_ = 0.0f;
  }
  return 1;
}

int OrvWelcomeLabel::Render(Vyr::VyrTime dt) {
  OrvProfile* profile = OrvProfile::GetCurrent();
  if (!profile || !font_ || GetAlpha() <= 0.0f) return 1;
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("welcome_player");
  const std::string name = profile->GetName();
  const std::string text = Vyr::FormatString(pattern, 1, std::string_view(name));
  const float w = static_cast<float>(OrvUtils::GetScreenWidth()), h = static_cast<float>(OrvUtils::GetScreenHeight());
  // On a 1920 x 1080 screen the text band runs from 1080 - 150 = 930 to 980.
  const float top = h - std::trunc(scale_ * 150.0f);
  const auto alpha = static_cast<uint32_t>(GetAlpha() * 255.0f);
  font_->RenderTextInRectScaled(Vyr::TextRect{0, top, w, top + 50}, 0, 2, text.c_str(), 1.2f,
                                (alpha << 24) | 0x00FFFFFFu, 1.0f, 0, nullptr);
  return 1;
}
