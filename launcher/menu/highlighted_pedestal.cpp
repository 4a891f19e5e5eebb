/*
 * Adds a timed entrance and a lasting highlight to the ordinary pedestal. Once entranceStarted is
 * set, Update runs two countdowns, one for the falling effects and one for the landing.
 * HandleInput lets the base class react to the input and then puts the highlight's colours and
 * hover state back. This goes on until a press on the body or an open logo sets interacted, after
 * which input is left to the base class.
 */
#include "launcher/menu/highlighted_pedestal.h"

#include <algorithm>
#include <utility>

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
#include "launcher/menu/pedestal.h"
#include "launcher/menu/pedestal_logo.h"
#include "launcher/menu/pedestal_slots.h"
#include "launcher/menu/window_game_management.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/survey_widget.h"

namespace {
Vyr::Object* CreateHighlighted(const char* name) { return new OrvHighlightedPedestal(name ? name : ""); }

Vyr::RefObj* CreateDefaultHighlighted() { return new OrvHighlightedPedestal("unnamed"); }

// The featured pedestal's entrance: effects and sounds of this program's own.
constexpr const char* kFallEffect = "effects\\pedestal_fall_fx.vyr";
constexpr const char* kStillEffect = "effects\\pedestal_still_fx.vyr";
constexpr const char* kEntranceSounds[2] = {"sound\\pedestal_fall.ogg", "sound\\pedestal_whoosh.ogg"};
constexpr const char* kChoirSound = "sound\\pedestal_choir.ogg";
constexpr const char* kLandingSound = "sound\\pedestal_land.ogg";
}  // namespace

VYR_IMPLEMENT_CLASS(OrvHighlightedPedestal, "OrvHighlightedPedestal", &CreateHighlighted, &CreateDefaultHighlighted,
                    nullptr, nullptr, VYR_BASE(OrvHighlightedPedestal, OrvPedestal))

OrvHighlightedPedestal::OrvHighlightedPedestal(std::string name) : OrvPedestal(std::move(name)) {
  fallEffect.Load(kFallEffect, false);
  stillEffect.Load(kStillEffect, false);
}

int OrvHighlightedPedestal::Update(Vyr::VyrTime dt) {
  if (entranceStarted) {
    // The values from before the step show when a timer crosses zero, so each event fires once:
    // 0.05 with a step of 0.1 becomes -0.05 and fires, and the next call starts below zero. Both
    // timers run from the same moment, so by default the effects start after 0.4 seconds and the
    // landing follows at 3. One very long step can fire both, in that order.
    const float show = showTimer, land = landingTimer;
    showTimer = std::max(-1.0f, showTimer - dt);
    landingTimer = std::max(-1.0f, landingTimer - dt);
    if (show > 0.0f && showTimer <= 0.0f) {
      for (OrvPedestalEffect* effect : {&fallEffect, &stillEffect}) {
        effect->Restart();
        effect->Show(true);
      }
      for (const char* sound : kEntranceSounds) PlaySound(sound);
    }
    if (land > 0.0f && landingTimer <= 0.0f) {
      // From the landing on the pedestal looks hovered without a pointer over it, and HandleInput
      // keeps it so until the first touch.
      StartHoverTransition(colour, pedestalFilter);
      hovered = true;
      for (OrvPedestalEffect* effect : {&stateEffect, &dustEffect}) {
        effect->Show(true);
        effect->Restart();
      }
      PlaySound(kChoirSound);
      PlaySound(kLandingSound, 1.5f);
      PlaySound("sound\\book_thump.ogg");
    }
  }
  fallEffect.Advance(dt);
  stillEffect.Advance(dt);
  if (!interacted) {
    // Before the first touch the pointer only lightens the filter a fifth of the way to white. It
    // is set before the base update so that the base works with this target.
    const bool inBody = IsPointerInRect(bboxLT.x, bboxLT.y, bboxRB.x, bboxRB.y);
    colourBTo = inBody ? Vyr::Color::Lerp(pedestalFilter, Vyr::Color(0xFFFFFFFFu), 0.2f) : pedestalFilter;
  }
  return OrvPedestal::Update(dt);
}

bool OrvHighlightedPedestal::HandleInput() {
  if (interacted) return OrvPedestal::HandleInput();
  // Until the first touch the pedestal keeps its highlight: hover changes nothing and a close
  // returns to its own colours.
  const bool wasOpen = open;
  // Presses, hit tests and the highlight are read before the base handler, which may change them:
  // onLogo depends on open, so a press that closes the pedestal would no longer be found on its
  // logo.
  const bool primary = IsPrimaryPress(), secondary = IsSecondaryPress();
  const bool inBody = IsPointerInRect(bboxLT.x, bboxLT.y, bboxRB.x, bboxRB.y);
  const bool onLogo = open && std::any_of(logos_.begin(), logos_.end(), [&](const auto& logo) {
                        return IsPointerInRect(logo->left, logo->top + logo->verticalOffset, logo->right, logo->bottom);
                      });
  const Vyr::Color keptB = colourBTo, keptA = colourATo;
  const float keptTime = colourTime;
  const bool keptState = stateEffect.visible, keptHover = hovered;
  const bool result = OrvPedestal::HandleInput();
  // shown and launching are read after the base handler and so include what this press has caused;
  // a press that leaves launching set does not end the highlight.
  if ((primary || secondary) && (inBody || onLogo) && shown && !launching) interacted = true;
  if (interacted) return result;
  if (wasOpen && !open) {
    // Closes again with the pedestal's own colours as the target, in place of those the base
    // handler chose.
    Close(colour, pedestalFilter);
  } else {
    // Takes back any hover transition the base handler began. The time is restored with the
    // colours, or a transition under way would jump or start over.
    colourBTo = keptB;
    colourATo = keptA;
    colourTime = keptTime;
  }
  stateEffect.Show(keptState);
  hovered = keptHover;
  return result;
}
