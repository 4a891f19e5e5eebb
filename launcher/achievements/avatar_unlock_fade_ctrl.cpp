/*
 * Drives the fade behind the unlock window: Update moves the fade value between 0 and 1, and
 * Render draws the scene with it. The constructor and destructor pair a scene fade request with
 * its release, passing the same flag to both. HoldSelf keeps the object alive until Update has
 * finished the fade-out.
 */
#include "launcher/achievements/avatar_unlock_fade_ctrl.h"

#include <algorithm>
#include <utility>

#include "engine/app/app.h"
#include "engine/app/pad_emulator.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/geometry.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "launcher/achievements/avatar_list.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/avatar_utils.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/achievements/avatar_widgets.h"
#include "launcher/achievements/widget_lookup.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/profile.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/share_dialog.h"
#include "launcher/services/share_windows.h"

VYR_CLASS(OrvAvatarUnlockFadeCtrl, Vyr::AppObject)

OrvAvatarUnlockFadeCtrl::OrvAvatarUnlockFadeCtrl(std::string name) : AppObject(std::move(name)) {
  OrvDrawerParts::RequestSceneFade(countsDesaturation_);
}

OrvAvatarUnlockFadeCtrl::~OrvAvatarUnlockFadeCtrl() { OrvDrawerParts::ReleaseSceneFade(countsDesaturation_); }

void OrvAvatarUnlockFadeCtrl::HoldSelf() {
  if (holdsSelf_) return;
  holdsSelf_ = true;
  AddRef();
}

void OrvAvatarUnlockFadeCtrl::ReleaseSelf() {
  if (!holdsSelf_) return;
  // The flag is cleared first because Release may destroy the object, after which no member can be
  // touched.
  holdsSelf_ = false;
  Release();
}

int OrvAvatarUnlockFadeCtrl::Update(Vyr::VyrTime dt) {
  if (fadingIn) {
    fade = std::min(fade + dt, 1.0f);
    return 1;
  }
  const float before = fade;
  // Fading out runs twice as fast as fading in: with a dt of 0.1, a fade of 0.5 drops to 0.3.
  fade = std::max(fade - 2 * dt, 0.0f);
  // Testing the earlier value ties the release to the step that reaches 0, so a control that has
  // not begun to fade in keeps its reference.
  if (before > 0 && fade <= 0) ReleaseSelf();
  return 1;
}

int OrvAvatarUnlockFadeCtrl::Render(Vyr::VyrTime) {
  if (!DX8::IsDeviceUsable()) return 1;
  if (!DX8::ShadersSupported()) {
    // Without shaders a black layer stands in, with an alpha of at most 168; a fade of 0.5 gives
    // 84.
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(fade, 0.0f, 1.0f) * 168.0f);
    Vyr::UnbindTexture();
    Vyr::EnsureAlphaBlend();
    Vyr::FillScreen(true, 0, alpha << 24);
    return 1;
  }
  OrvDrawerParts::FadeScene(fade);
  return 1;
}
