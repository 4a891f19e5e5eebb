/*
 * Computes how a speech balloon fades, pops and expires, and holds the sprite helpers the balloons
 * share. CountDown lowers the remaining life that Fade reads, and the fade from there drives
 * PopScale, so the scale follows both the appearance and the disappearance.
 */
#include "game/screens/common/communication_balloons.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

using namespace DskCommunicationBalloonsShared;

namespace {
constexpr int kLeftButton = 1;
// A limited life under 0.4 s never reaches full opacity, because the two fades then overlap.
constexpr float kFadeTime = 0.2f;
}  // namespace

namespace DskCommunicationBalloonsShared {

Vyr::Point2D<float> SpriteSize(Vyr::Texture* texture, int sprite) {
  // A zero size stands for a null texture or an index out of range, and DrawStretched draws
  // nothing for it.
  if (!texture || sprite < 0 || static_cast<uint32_t>(sprite) >= texture->GetSpriteCount()) return {0, 0};
  const auto& record = texture->GetSprite(static_cast<uint32_t>(sprite));
  return {static_cast<float>(record.width), static_cast<float>(record.height)};
}

// Sprite drawn from its top-left corner, stretched to the size.
void DrawStretched(Vyr::Texture* texture, int sprite, float x, float y, float width, float height, uint32_t colour) {
  const Vyr::Point2D<float> size = SpriteSize(texture, sprite);
  if (size.x <= 0 || size.y <= 0 || width <= 0 || height <= 0) return;
  const auto& record = texture->GetSprite(static_cast<uint32_t>(sprite));
  const float sx = width / size.x, sy = height / size.y;
  // DrawEx places a sprite by its hot spot, so the offset grows with the scale: hotX 10 in a
  // sprite 20 wide, drawn 60 wide, shifts x by 30.
  texture->DrawEx(static_cast<uint32_t>(sprite), x + record.hotX * sx, y + record.hotY * sy, 0, sx, sy, 0,
                  colour);
}

uint32_t WithAlpha(uint32_t colour, float alpha) {
  // The colour's own alpha is scaled, not replaced: 0x80FFFFFF at 0.5 becomes 0x40FFFFFF.
  const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * static_cast<float>(colour >> 24));
  return (a << 24) | (colour & 0xFFFFFFu);
}

}  // namespace DskCommunicationBalloonsShared

// ---- life

void DskBalloonLife::Fade(float dt) {
  elapsed += dt;
  const float in = std::clamp(elapsed / kFadeTime, 0.0f, 1.0f);
  const float out = remaining >= 0 ? std::clamp(remaining / kFadeTime, 0.0f, 1.0f) : 1.0f;
  // The product lets both fades act at once: 0.5 in and 0.25 out give 0.125.
  fade = in * out;
}

void DskBalloonLife::CountDown(float dt) {
  // A negative life is unlimited and is never counted, while a life of exactly 0 ends on the first
  // call.
  if (remaining < 0) return;
  remaining -= dt;
  if (remaining <= 0) remove = true;
}

float DskBalloonLife::PopScale() const {
  const float t = fade - 1.0f;
  // Fade 0 gives scale 0, fade 0.58 the peak of about 1.1, and fade 1 gives 1.
  return 1.0f + 2.70158f * t * t * t + 1.70158f * t * t;
}

// ---- voiceline balloon

// ---- emoticon balloon
