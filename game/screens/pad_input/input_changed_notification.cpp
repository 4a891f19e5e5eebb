/*
 * Runs a toast as a small state machine: Update advances the phase and its clock, and Render turns
 * that clock into scales, alphas and a clip through Progress. The first Update also sets the size
 * and starts the appearance, and nothing is drawn before it. Appearing takes two seconds,
 * disappearing one, and the shown phase lasts `holdTime` seconds or, if that is not positive,
 * until someone sets it. The Update after the last phase ends detaches the widget and returns 0.
 */
#include "game/screens/pad_input/input_changed_notification.h"

#include <algorithm>

#include "dungeon/scene/sound_output.h"
#include "engine/app/app_hooks.h"
#include "engine/anim/easing.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"

VYR_CLASS(DskInputChangedNotification, Vyr::GUIWidget)

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

DskInputChangedNotification::DskInputChangedNotification(std::string name) : Vyr::GUIWidget(std::move(name)) {
  // Both resources are kept as plain pointers whose references the destructor gives back.
  Vyr::AppRenderer& renderer = Vyr::GetAppRenderer();
  font_ = renderer.LoadFont("fonts\\fontin15ptbold.vyr_fnt");
  texture_ = renderer.LoadTexture("textures\\gui_emw.tex");
}

DskInputChangedNotification::~DskInputChangedNotification() {
  if (font_) font_->Release();
  if (texture_) texture_->Release();
}

const char* DskInputChangedNotification::GetTextId() const {
  return mode == GAMEPAD ? "notif_input_gamepad" : "notif_input_mouse_keyboard";
}

int DskInputChangedNotification::Update(Vyr::VyrTime elapsed) {
  float dt = static_cast<float>(elapsed);
  if (!started_) {
    float width = 200.0f;
    // The sprites are the bar and its two caps, the same ones Render lays out. A missing texture
    // or sprite adds nothing, which leaves at least the base width of 200.
    if (auto* texture = Vyr::Cast<Vyr::Texture>(texture_))
      for (uint32_t sprite : {754u, 1192u, 1193u})
        if (sprite < texture->GetSpriteCount()) width += static_cast<float>(texture->GetSprite(sprite).width);
    SetSize({width, 200.0f});
    phase_ = APPEARING;
    phaseTime_ = 0.0f;
    started_ = true;
  }
  switch (phase_) {
    case APPEARING:
      // Half speed: the clock still runs from 0 to 1, but over two seconds.
      phaseTime_ += dt * 0.5f;
      if (phaseTime_ >= 1.0f) {
        phaseTime_ = 0.0f;
        phase_ = SHOWN;
      }
      break;
    case SHOWN:
      phaseTime_ += dt;
      if (holdTime > 0.0f) {
        // The hold time itself is counted down, so it is used up when the toast closes. A positive
        // value set while the toast is up starts the countdown then.
        holdTime -= dt;
        if (holdTime <= 0.0f) {
          phaseTime_ = 0.0f;
          phase_ = DISAPPEARING;
          EmwSoundOutput::Get()->PlayOnce(kCloseSound);
        }
      }
      break;
    case DISAPPEARING:
      phaseTime_ += dt;
      if (phaseTime_ >= 1.0f) {
        phaseTime_ = 0.0f;
        phase_ = FINISHED;
      }
      break;
    default: {
      // Keeps the object alive until the return, even if the parents held the last references.
      Vyr::StrongRef<DskInputChangedNotification> self(this);
      DetachFromParents();
      return 0;
    }
  }
  return 1;
}

// Each part has its own window of the phase clock. Coming in, the bar opens over 0 to 0.34, the
// backdrop over 0 to 0.5, the icon over 0.25 to 0.75 and the text over 0.5 to 0.8. Going out, the
// icon leaves over 0.125 to 0.5, the text over 0.25 to 0.5, the backdrop over 0.5 to 1 and the bar
// last, from 0.66.
float DskInputChangedNotification::Progress(Part part) const {
  auto ease = [](float p) {
    // Quadratic ease in and out: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875, so the
    // halves meet without a jump.
    const float u = 2.0f * p;
    return u < 1.0f ? 0.5f * u * u : -0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
  };
  const float t = phaseTime_;
  const bool in = phase_ == APPEARING, out = phase_ == DISAPPEARING;
  if (!in && !out) return 1.0f;
  switch (part) {
    case BACKDROP:
      return ease(in ? std::min(1.0f, 2.0f * t) : 1.0f - std::min(1.0f, std::max(0.0f, 2.0f * (t - 0.5f))));
    case BAR:
      return Vyr::EaseBack(in ? std::min(1.0f, t / 0.34f) : 1.0f - Clamp01((t - 0.66f) / 0.34f));
    case TEXT:
      return ease(in ? Clamp01((t - 0.5f) / 0.3f) : 1.0f - Clamp01((t - 0.25f) * 4.0f));
    case ICON:
      return Vyr::EaseBack(in ? Clamp01((t - 0.25f) * 2.0f) : 1.0f - Clamp01((t - 0.125f) / 0.375f));
  }
  return 1.0f;
}

int DskInputChangedNotification::Render(Vyr::VyrTime) {
  // Progress answers 1 in the finished phase, so without this check the whole toast would flash up
  // again before it is removed.
  if (!started_ || phase_ == FINISHED) return 1;
  Vyr::AppRenderer& renderer = Vyr::GetAppRenderer();
  renderer.EnsureAlphaBlend();
  const Vyr::Point3D<float> centre = GetAbsolutePosition();
  auto* texture = Vyr::Cast<Vyr::Texture>(texture_);
  auto white = [](float alpha) { return (static_cast<uint32_t>(Clamp01(alpha) * 255.0f) << 24) | 0x00FFFFFFu; };
  auto width = [texture](uint32_t sprite) {
    return sprite < texture->GetSpriteCount() ? static_cast<float>(texture->GetSprite(sprite).width) : 0.0f;
  };
  if (texture) {
    const float backdrop = Progress(BACKDROP);
    if (backdrop > 0.0f)
      texture->DrawEx(kBackground, centre.x, centre.y, 0, 4.0f * backdrop, 4.0f * backdrop, 0, white(backdrop));
    // The bar opens from its middle: the clip grows with the bar's progress (past 1 as it overshoots).
    const float left = width(kLeftCap), middle = width(kBar), right = width(kRightCap);
    // `x0` is the left end of the three pieces centred on the widget's position. The bar and the
    // left cap are both placed at `x0 + left`, the seam between them.
    const float total = left + middle + right, x0 = centre.x - total / 2;
    const float half = total / 2 * std::max(0.0f, Progress(BAR));
    if (half > 0.0f) {
      const Vyr::ClipRect clip{centre.x - half, centre.y - 100.0f, centre.x + half, centre.y + 100.0f};
      Vyr::ClipRectScope scope(&clip);
      texture->DrawEx(kBar, x0 + left, centre.y, 0, 1, 1, 0, 0xFFFFFFFFu);
      texture->DrawEx(kLeftCap, x0 + left, centre.y, 0, 1, 1, 0, 0xFFFFFFFFu);
      texture->DrawEx(kRightCap, x0 + left + middle, centre.y, 0, 1, 1, 0, 0xFFFFFFFFu);
      // The caps' glow follows the text in and out.
      const uint32_t glow = white(Progress(TEXT));
      texture->DrawEx(kLeftCapGlow, x0 + left, centre.y, 0, 1, 1, 0, glow);
      texture->DrawEx(kRightCapGlow, x0 + left + middle, centre.y, 0, 1, 1, 0, glow);
    }
    const float icon = std::max(0.0f, Progress(ICON));
    if (icon > 0.0f)
      texture->DrawEx(mode == GAMEPAD ? kGamepadIcon : kMouseIcon, x0 + left + 10.0f, centre.y, 0, icon, icon, 0,
                      0xFFFFFFFFu);
  }
  const float text = Progress(TEXT);
  if (font_ && text > 0.0f) {
    Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent();
    // Only the drawer's red, green and blue are used; the alpha comes from the text's progress.
    // Without a drawer the text is white.
    const uint32_t rgb = (drawer ? drawer->GetColor(kTextColour).argb : 0xFFFFFFFFu) & 0x00FFFFFFu;
    renderer.DrawTextInRect(font_, centre.x - 40.0f, centre.y - 26.0f, centre.x + 120.0f, centre.y + 26.0f, 0, 0,
                            Vyr::Root::Get()->GetStringTable().GetString(GetTextId()), (white(text) & 0xFF000000u) | rgb,
                            1.0f);
  }
  return 1;
}
