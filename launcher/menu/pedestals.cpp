/*
 * Implements the life of one pedestal effect, from loading through advancing to drawing. Load
 * creates the instance, Draw records the place, and Advance runs the effect at that recorded
 * place. An effect therefore has to pass through Draw once before time moves it. Without a loaded
 * effect, Restart, Advance and the drawing itself do nothing.
 */
#include "launcher/menu/pedestals.h"

#include <memory>
#include <string>

#include "engine/app/app_object.h"
#include "engine/app/pad_emulator.h"
#include "engine/app/touch_input_source.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/geometry.h"
#include "engine/core/property.h"
#include "engine/core/singleton.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/widget.h"
#include "engine/online/internet.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "launcher/core/game_info.h"
#include "launcher/core/game_platform_manager.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/menu/pedestal_logo.h"
#include "launcher/menu/pedestal_slots.h"
#include "launcher/menu/window_game_management.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/survey_widget.h"

// --- effects ---------------------------------------------------------------------------------------

void OrvPedestalEffect::Load(const std::string& path, bool shown) {
  // A new instance replaces and frees the previous one. The recorded place stays, so an effect
  // reloaded on a drawn pedestal can advance at once.
  instance = std::make_unique<Vyr::EffectInstanceBase>();
  Vyr::ParticleEffect* effect = path.empty() ? nullptr : Vyr::EffectManager::Get()->GetEffect(path, false);
  // An empty path or a failed lookup leaves the instance without an effect, which HasEffect then
  // reports.
  if (effect) instance->SetEffect(effect);
  visible = shown;
}

void OrvPedestalEffect::Restart() {
  if (HasEffect()) instance->Reset(true);
}

void OrvPedestalEffect::Advance(float dt) {
  if (HasEffect() && placed) instance->Update(dt, 0.0f, at, 1.0f);
}

void OrvPedestalEffect::Draw(float x, float y, float alpha) {
  // Recorded before the tests below, so a hidden or fully faded effect still follows its pedestal
  // and goes on advancing there.
  at = {x, y, 0.0f};
  placed = true;
  if (!HasEffect() || !visible || alpha <= 0.0f) return;
  instance->ApplyPendingTime(0.0f, at, alpha);
}

// --- manager ---------------------------------------------------------------------------------------

// --- pedestal --------------------------------------------------------------------------------------

// --- featured pedestal -----------------------------------------------------------------------------
