/*
 * Plays a ping off a single clock: UpdateObj advances age, and the light, the bracket layout and
 * the icon's pop are all computed from it, so the render passes ignore their time argument.
 * Without SetEmoticon the light and brackets still play and no icon is drawn. Once age passes
 * kLife the marker takes itself out of the scene.
 */
#include "game/screens/coop_screens/communication_rose_marker.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/light_params.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/core/class_registry.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/screens/common/communication_balloons.h"
#include "game/screens/common/communication_voiceline_balloon.h"

namespace {

constexpr float kPi = 3.14159265358979f;

Vyr::RefObj* CreateMarker() { return new DskCommunicationRoseMarker(); }

// A channel grows by a quarter and stops at 255, so 200 becomes 250 and 220 becomes 255 instead of
// spilling into its neighbour. The alpha byte of colour is dropped for the argument.
uint32_t Brightened(uint32_t colour, uint32_t alpha) {
  auto channel = [colour](int shift) {
    return std::min<uint32_t>(255, static_cast<uint32_t>(static_cast<float>((colour >> shift) & 0xFF) * 1.25f));
  };
  return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskCommunicationRoseMarker, "DskCommunicationRoseMarker", nullptr, &CreateMarker, nullptr,
                    nullptr, VYR_BASE(DskCommunicationRoseMarker, EmwDungObj))

DskCommunicationRoseMarker::DskCommunicationRoseMarker() {
  radius = 20;
  flags = FLAG_PROP | FLAG_TOP_PASS | FLAG_BACK_PASS;
}

DskCommunicationRoseMarker::~DskCommunicationRoseMarker() = default;

void DskCommunicationRoseMarker::SetEmoticon(DskEmoticonClass* emoticon) {
  emoticon_ = emoticon;
  icons_ = emoticon ? Vyr::TextureManager::FindTexture(emoticon->textureOverride.empty()
                                                           ? DskCommunicationVoicelineBalloon::kTexture
                                                           : emoticon->textureOverride)
                    : nullptr;
}

DskEmoticonClass* DskCommunicationRoseMarker::GetEmoticon() const {
  return Vyr::Cast<DskEmoticonClass>(emoticon_.Get());
}

// Peaks near 1.1 at about u = -0.42.
float DskCommunicationRoseMarker::BackEase(float u) { return u * u * (2.70158f * u + 1.70158f) + 1; }

void DskCommunicationRoseMarker::BracketLayout(float a, float& scale, float& offset) {
  if (a >= kBracketsEnd) {
    scale = offset = 0;
    return;
  }
  // k falls along half a cosine: at age 0 the scale is 1.4 and the offset 21, at 0.525 they are
  // 1.2 and 9.
  const float k = (std::cos(kPi * a / kBracketsEnd) + 1) / 2;
  const float s = 1 + 0.4f * k;
  // The closing shrink starts at factor 1 with 0.25 s left, so the size does not jump.
  scale = kBracketsEnd - a < 0.25f ? (kBracketsEnd - a) * 4 * s : s;
  offset = 15 * s * k;
}

// After kBracketsEnd the back ease runs in reverse: the icon swells to about 1.1, then reaches 0
// at 1.5 s, just as kLife ends.
float DskCommunicationRoseMarker::IconPop(float a) {
  return a < kBracketsEnd ? 1.0f : BackEase(-(a - kBracketsEnd) / 0.45f);
}

bool DskCommunicationRoseMarker::UpdateObj(float dt, EmwDungeonBase* scene) {
  age += dt;
  if (age <= 0.25f) lightRadius = kLightRadius * BackEase(std::clamp(age * 4, 0.0f, 1.0f) - 1);
  if (age >= 1.25f) lightRadius = kLightRadius * BackEase(std::clamp(1 - (age - 1.25f) * 4, 0.0f, 1.0f) - 1);
  if (light) light->size = lightRadius;
  if (age > kLife && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

void DskCommunicationRoseMarker::RenderBack(float, EmwDungeonBase* scene) {
  Vyr::Texture* texture = scene ? scene->GetInterfaceTexture() : nullptr;
  if (!texture || age >= kBracketsEnd) return;
  float scale = 0, o = 0;
  BracketLayout(age, scale, o);
  const uint32_t c = Brightened(colour, static_cast<uint32_t>(std::clamp(age * 4, 0.0f, 1.0f) * 255));
  const float v = EmwView::VerticalScale(scene);
  // The order matters: corner i takes sprite kFirstBracket + i, so (-o, -o) is sprite 700 and (o,
  // o) is 703.
  const float corners[4][2] = {{-o, -o}, {o, -o}, {-o, o}, {o, o}};
  for (int i = 0; i < 4; ++i)
    texture->DrawEx(static_cast<uint32_t>(kFirstBracket + i), x + corners[i][0], (y + corners[i][1]) / v, 0, scale,
                    scale, 0, c);
}

void DskCommunicationRoseMarker::RenderTop(float, EmwDungeonBase* scene) {
  DskEmoticonClass* emoticon = GetEmoticon();
  if (!emoticon) return;
  Vyr::Texture* texture = icons_.Get();
  if (!texture) return;
  const float a = std::clamp(age * 4, 0.0f, 1.0f);
  const float bob = -5 * Vyr::EaseInOutQuad(std::sin(age));
  const float rise = height - 40 * age;
  const float pop = IconPop(age);
  const float v = EmwView::VerticalScale(scene);
  // The colour variants of an emoticon must follow each other in its sheet, starting at spriteId.
  const auto sprite = static_cast<uint32_t>(emoticon->spriteId + colourIndex);
  const auto alpha = static_cast<uint32_t>(a * 255);
  texture->DrawEx(sprite, x, y / v + bob + rise, 0, pop, pop, 0, (alpha << 24) | 0xFFFFFFu);
  // The icon is drawn again at three quarters of its alpha in blend mode 2; mode 1 is set
  // afterwards so later draws do not inherit it.
  DX8::SetBlendMode(2);
  texture->DrawEx(sprite, x, y / v + bob + rise, 0, pop, pop, 0,
                  (static_cast<uint32_t>(a * 0.75f * 255) << 24) | 0xFFFFFFu);
  DX8::SetBlendMode(1);
}
