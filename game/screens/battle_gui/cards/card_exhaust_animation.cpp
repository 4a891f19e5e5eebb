/*
 * Runs the burning off progress: the first Apply inserts the flames and plays the sound, crossing
 * kHideProgress hides the card, and reaching 1 detaches it. At the default rate of 0.4 that takes
 * 2.5 seconds, with the card gone after about 0.43.
 */
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"

#include <utility>

#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/fx/effect_manager.h"

namespace {
void PlayExhaustSound() {
  EmwSoundOutput* out = EmwSoundOutput::Get();
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (!out || !sounds || !out->IsReady()) return;
  // Two separate draws, so the two varied arguments of Play do not move together.
  const float r1 = static_cast<float>(EmwRandom::VisualUniform());
  const float r2 = static_cast<float>(EmwRandom::VisualUniform());
  if (Vyr::Sound* sound = sounds->GetSound(DskCardExhaustAnimation::kSound, true)) {
    out->Play(sound, 0.8f - 0.7f * r2, 0.0f, false, 0.8f + 0.4f * r1, 0, 0.0f, false, false, Vyr::SP_MEDIUM);
    // The manager keeps the sound cached; one only this lookup held would stop as it is released.
    if (sound->GetRefCount() > 1) sound->Release();
  }
}
}  // namespace

VYR_CLASS(DskCardExhaustAnimation, CardWidgetAnimBase)

DskCardExhaustAnimation::DskCardExhaustAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {
  rate = kDefaultRate;
}

int DskCardExhaustAnimation::Apply(CardWidget& owner, float) {
  if (!started) {
    Vyr::EffectInstObj* flames =
        Vyr::EffectManager::Get()->CreateObjInstance(kEffect, "exhaust", {0, 0, 0}, false, false);
    if (flames) flames->scale = {kFlameScale * owner.zoomTarget, kFlameScale * owner.zoomTarget};
    Vyr::StrongRef<CardWidgetEffect> effect(new CardWidgetEffect("exhaust", flames));
    owner.InsertObject(effect.Get(), CardWidget::EFFECTS, 1);
    PlayExhaustSound();
    started = true;
  }
  // True only in the step that crosses the mark: 0.15 to 0.18 hides the card, 0.18 to 0.21 does
  // not. lastProgress therefore has to be stored after this test.
  if (progress >= kHideProgress && lastProgress < kHideProgress) owner.ZoomTo(0, 0);
  if (progress >= 1.0f) {
    lastProgress = progress;
    owner.DetachFromParents();
    return 0;
  }
  lastProgress = progress;
  return 1;
}
