/*
 * Supplies the logo's parts with the one colour they tint their sprites with, a white whose
 * opacity is given as a fraction.
 */
#include "launcher/menu/launcher_logo.h"

#include <algorithm>
#include <cstdint>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/render/video_player2.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/pedestals.h"

namespace OrvLauncherLogoShared {

// The alpha goes into the top byte and is cut, not rounded: 0.5 gives 127, so 0x7FFFFFFF. The
// clamp comes first because a negative float has no defined conversion to an unsigned integer and
// a value above 1 would overflow the byte.
uint32_t White(float alpha) {
  return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24 | 0x00FFFFFFu;
}

}  // namespace OrvLauncherLogoShared

// --- points ----------------------------------------------------------------------------------------

// --- gate ------------------------------------------------------------------------------------------

// --- letters and glints ----------------------------------------------------------------------------

// --- logo ------------------------------------------------------------------------------------------
