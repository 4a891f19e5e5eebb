/*
 * Animates one image from a start to an end point, with sounds and a reveal on the way. Launch
 * returns an object that owns a reference to itself; Update moves its clock and fires the cues,
 * and Draw computes position, scale and brightness afresh from that clock. The flight ends in
 * Dismiss, which drops the self-reference, so a caller that keeps the pointer longer needs a
 * reference of its own.
 */
#include "launcher/achievements/avatar_flyer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/app/app_object.h"
#include "engine/app/pad_emulator.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/core/singleton.h"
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
#include "launcher/achievements/window_avatar_unlock.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/profile.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/share_dialog.h"
#include "launcher/services/share_windows.h"

using namespace OrvWindowAvatarUnlockShared;
using Vyr::Point3D;

namespace {
constexpr const char* kSwooshSound = "sound_emw\\card_fuse_upgrade\\card_join_swoosh.ogg";
constexpr const char* kImpactSound = "sound_emw\\card_fuse_upgrade\\card_join_impact.ogg";
constexpr const char* kLockBreakSound = "sound_emw\\lock_break.ogg";
}  // namespace

VYR_IMPLEMENT_CLASS(AvatarFlyer, "AvatarFlyer", nullptr, nullptr, nullptr, nullptr, VYR_BASE(AvatarFlyer, Vyr::RefObj))

AvatarFlyer* AvatarFlyer::Launch(Vyr::Texture* texture, int32_t sprite, OrvWindowAvatarUnlock* window,
                                 Point3D<float> start, Point3D<float> end, float startScale) {
  auto* flyer = new AvatarFlyer();
  // This is the flyer's hold on itself, given back in Dismiss.
  flyer->AddRef();
  // Adds a reference, so the caller keeps its own; the atlas below comes with one already.
  Hold(flyer->texture_, texture);
  flyer->atlas_ = Vyr::TextureManager::Get()->GetTexture(OrvGUIDrawer::kAtlasName, true);
  flyer->sprite_ = sprite;
  // Weak, so a flight does not keep a closed window alive; Update checks it at impact.
  flyer->window_ = Vyr::WeakRef(window);
  flyer->start_ = start;
  flyer->end_ = end;
  flyer->startScale_ = startScale;
  return flyer;
}

AvatarFlyer::~AvatarFlyer() {
  Hold<Vyr::Texture>(texture_, nullptr);
  Hold<Vyr::Texture>(atlas_, nullptr);
}

// An ease that overshoots: 0 gives 0, 0.5 gives about 1.088, the peak is about 1.1 near 0.58, and
// 1 gives 1.
float AvatarFlyer::Back(float x) {
  const float s = x - 1;
  return 2.70158f * s * s * s + 1.70158f * s * s + 1;
}

// Waits half a second, flies for one second, then rests. Back meets 0 and 1 at the ends, so there
// is no jump. From x 100 to 300 the image is at about 317.5 at time 1, past its target, and then
// comes back.
Point3D<float> AvatarFlyer::PositionAt(float t) const {
  if (t < 0.5f) return start_;
  if (t > 1.5f) return end_;
  const float k = Back(t - 0.5f);
  return start_ + Point3D<float>{(end_.x - start_.x) * k, (end_.y - start_.y) * k, (end_.z - start_.z) * k};
}

// Grows to 1.3 with the overshoot of Back, holds until 1.5, then eases down to 1 by time 2. At
// 1.75 e is 0.5, giving 1.3 - 0.3 * 0.75 = 1.075.
float AvatarFlyer::ScaleAt(float t) const {
  if (t < 1.0f) return startScale_ + (1.3f - startScale_) * Back(t);
  if (t < 1.5f) return 1.3f;
  if (t < 2.0f) {
    const float e = (t - 1.5f) * 2;
    return 1.3f - 0.3f * e * (2 - e);
  }
  return 1.0f;
}

// Rises from black in the first second, then swells to 1.6 at time 1.5 and returns to 1. Values
// above 1, including the small overshoot of Back, become the flash in Draw. The lower bound
// catches rounding under 0 at the start.
float AvatarFlyer::BrightnessAt(float t) const {
  if (t < 1.0f) return std::max(Back(t), 0.0f);
  if (t < 2.0f) return 1.0f + 0.6f * std::sin(3.1415927f * (t - 1.0f));
  return 1.0f;
}

void AvatarFlyer::Update(float dt) {
  if (!active_) return;
  // Dismiss may drop the last reference, so this one keeps the object alive until the method
  // returns.
  Vyr::StrongRef<AvatarFlyer> hold(this);
  const float before = time_;
  time_ += dt;
  // Tests whether this step crossed the mark, so each cue fires once however long the step is:
  // going from 0.3 to 0.7 crosses 0.5.
  if (before < kSwooshAt && kSwooshAt <= time_) Play(kSwooshSound);
  if (before < kImpactAt && kImpactAt <= time_) {
    if (auto* window = window_.GetAs<OrvWindowAvatarUnlock>()) window->StartReveal();
    Play(kImpactSound);
    Play(kLockBreakSound);
  }
  // Comes after the cues, so one long step past the end still fires them.
  if (time_ > kLifetime) Dismiss();
}

void AvatarFlyer::Dismiss() {
  if (!active_) return;
  // Cleared before the release, so a second call cannot give the same reference back twice. After
  // Release the object may be gone and no member may be touched.
  active_ = false;
  Release();
}

void AvatarFlyer::Draw() {
  if (!active_) return;
  const Point3D<float> at = PositionAt(time_);
  const float scale = ScaleAt(time_), bright = BrightnessAt(time_);
  // Flying left mirrors the atlas sprite through a negative x scale; the avatar's image is never
  // mirrored.
  const float mirror = end_.x < start_.x ? -1.0f : 1.0f;
  // A tint can only darken, so the brightness is capped at 1 here and the excess is drawn as the
  // flash. At the peak of 1.6 the flash has an alpha of about 153.
  const uint32_t level = static_cast<uint32_t>(std::clamp(bright, 0.0f, 1.0f) * 255.0f);
  const uint32_t colour = 0xFF000000u | (level << 16) | (level << 8) | level;
  Vyr::EnsureAlphaBlend();
  if (texture_) texture_->DrawEx(static_cast<uint32_t>(sprite_), at.x, at.y, 0, scale, scale, 0, colour);
  if (atlas_) atlas_->DrawEx(110, at.x, at.y, 0, scale * mirror, scale, 0, colour);
  if (bright > 1 && texture_) {
    // The flash: the same image once more, added.
    const uint32_t flash = (static_cast<uint32_t>(std::min(bright - 1, 1.0f) * 255.0f) << 24) | 0x00FFFFFFu;
    OrvDrawerParts::SetBlend(OrvDrawerParts::kBlendAdditive);
    texture_->DrawEx(static_cast<uint32_t>(sprite_), at.x, at.y, 0, scale, scale, 0, flash);
    // Flushed while the additive blend is still set, so the batched flash is not drawn with the
    // normal one.
    DX8::FlushBatch(false);
    OrvDrawerParts::SetBlend(OrvDrawerParts::kBlendNormal);
  }
}
