/*
 * Animates one letter by its own delay, scale and opacity; drawing is left to the logo, which
 * reads these fields.
 */
#include "launcher/menu/letter.h"

#include <algorithm>
#include <utility>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/render/video_player.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/launcher_logo.h"
#include "launcher/menu/pedestals.h"

using namespace OrvLauncherLogoShared;

VYR_IMPLEMENT_CLASS(OrvLetter, "OrvLetter", &Named<OrvLetter>, &Unnamed<OrvLetter>, nullptr, nullptr,
                    VYR_BASE(OrvLetter, Vyr::AppObject))

OrvLetter::OrvLetter(std::string name, int32_t spriteIndex, float letterDelay, Vyr::Point2D<float> at)
    : Vyr::AppObject(std::move(name)), pos(at), delay(letterDelay), sprite(spriteIndex) {}

int OrvLetter::Update(Vyr::VyrTime dt) {
  delay = std::max(0.0f, delay - dt);
  if (delay > 0) return 1;
  scale = std::min(1.0f, scale + dt);
  alpha = std::min(1.0f, alpha + 3.0f * dt);
  return 1;
}
