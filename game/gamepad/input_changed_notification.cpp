/*
 * Shows a short notice of the input device now in use, as a widget that removes itself. Update
 * moves it through appearing, shown, disappearing and finished; Render derives the background size
 * and text opacity from the phase and its time. The creator sets `mode` and `holdTime` before the
 * first update.
 */
#include "game/gamepad/input_changed_notification.h"

#include <algorithm>

#include "engine/app/app_hooks.h"
#include "engine/audio/sound_manager.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"

VYR_IMPLEMENT_CLASS(DskInputChangedNotification, "DskInputChangedNotification",
                    &Vyr::NamedFactoryOf<DskInputChangedNotification>,
                    &Vyr::DefaultFactoryOf<DskInputChangedNotification>, nullptr, nullptr,
                    VYR_BASE(DskInputChangedNotification, Vyr::GUIWidget))

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

DskInputChangedNotification::DskInputChangedNotification(std::string name) : Vyr::GUIWidget(std::move(name)) {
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
    // Without a usable texture the width stays at 200.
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
      // Half speed, so appearing takes twice as long as disappearing.
      phaseTime_ += dt * 0.5f;
      if (phaseTime_ >= 1.0f) {
        phaseTime_ = 0.0f;
        phase_ = SHOWN;
      }
      break;
    case SHOWN:
      phaseTime_ += dt;
      // Only a positive hold time counts down; one that starts at zero or below leaves the notice
      // shown.
      if (holdTime > 0.0f) {
        holdTime -= dt;
        if (holdTime <= 0.0f) {
          phaseTime_ = 0.0f;
          phase_ = DISAPPEARING;
          if (Vyr::SoundManager* sounds = Vyr::SoundManager::Instance()) sounds->PlaySound(kCloseSound, 1.0f);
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
      // Detaching may drop the last other reference, so this one keeps the object alive until the
      // call is over.
      Vyr::StrongRef<DskInputChangedNotification> self(this);
      DetachFromParents();
      return 0;
    }
  }
  return 1;
}

int DskInputChangedNotification::Render(Vyr::VyrTime) {
  if (!started_ || phase_ == FINISHED) return 1;
  // Eases in and out: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875, with 0 and 1
  // unchanged.
  auto ease = [](float p) {
    float u = 2.0f * p;
    return u < 1.0f ? 0.5f * u * u : -0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
  };
  float shown = 1.0f, text = 1.0f;
  if (phase_ == APPEARING) {
    // The background opens during the first half of the phase, then the text fades in between 0.5
    // and 0.8.
    shown = ease(std::min(1.0f, 2.0f * phaseTime_));
    text = ease(Clamp01((phaseTime_ - 0.5f) / 0.3f));
  } else if (phase_ == DISAPPEARING) {
    // The reverse order: the text is gone by 0.5, and only then does the background start to
    // close.
    shown = ease(1.0f - std::min(1.0f, std::max(0.0f, 2.0f * (phaseTime_ - 0.5f))));
    text = ease(1.0f - Clamp01((phaseTime_ - 0.25f) * 4.0f));
  }
  Vyr::AppRenderer& renderer = Vyr::GetAppRenderer();
  renderer.EnsureAlphaBlend();
  Vyr::Point3D<float> centre = GetAbsolutePosition();
  if (texture_ && shown > 0.0f) renderer.DrawSprite(texture_, kBackground, centre.x, centre.y, 4.0f * shown);
  if (texture_) renderer.DrawSprite(texture_, mode == GAMEPAD ? kGamepadIcon : kMouseIcon, centre.x, centre.y, 1.0f);
  if (font_ && text > 0.0f) {
    // The opacity becomes the top byte over white: 0.5 gives 127, so the colour is 0x7FFFFFFF.
    uint32_t alpha = static_cast<uint32_t>(text * 255.0f);
    renderer.DrawTextInRect(font_, centre.x - 40.0f, centre.y - 26.0f, centre.x + 120.0f, centre.y + 26.0f, 0, 0,
                            Vyr::Root::Get()->GetStringTable().GetString(GetTextId()), (alpha << 24) | 0x00FFFFFFu,
                            1.0f);
  }
  return 1;
}
