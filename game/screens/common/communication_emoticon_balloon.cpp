/*
 * Shows a bubble sprite with an emoticon centred on it for as long as the balloon's life lasts.
 * The bubble texture is fetched once and gives the widget its size, while the emoticon's texture
 * changes with the emoticon. The update advances the life and the drawing reads scale and opacity
 * from it, so both sprites pop and fade together.
 */
#include "game/screens/common/communication_emoticon_balloon.h"

#include <cstdint>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/screens/common/communication_voiceline_balloon.h"

using namespace DskCommunicationBalloonsShared;

VYR_CLASS(DskCommunicationEmoticonBalloon, Vyr::GUIWidget)

DskCommunicationEmoticonBalloon::DskCommunicationEmoticonBalloon(std::string name)
    : Vyr::GUIWidget(std::move(name)) {
  bubble_ = Vyr::TextureManager::FindTexture(DskCommunicationVoicelineBalloon::kTexture);
  const Vyr::Point2D<float> size = SpriteSize(bubble_.Get(), kBubbleSprite);
  if (size.x > 0) size_ = size;
}

DskCommunicationEmoticonBalloon::~DskCommunicationEmoticonBalloon() = default;

void DskCommunicationEmoticonBalloon::SetEmoticon(DskEmoticonClass* emoticon) {
  emoticon_ = emoticon;
  // Cleared first, so a null emoticon leaves no texture behind and only the bubble is drawn.
  emoticonTexture_ = nullptr;
  if (!emoticon) return;
  emoticonTexture_ = Vyr::TextureManager::FindTexture(
      emoticon->textureOverride.empty() ? DskCommunicationVoicelineBalloon::kTexture : emoticon->textureOverride);
}

DskEmoticonClass* DskCommunicationEmoticonBalloon::GetEmoticon() const {
  return Vyr::Cast<DskEmoticonClass>(emoticon_.Get());
}

int DskCommunicationEmoticonBalloon::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  life.Fade(dt);
  life.CountDown(dt);
  if (life.remove) {
    // Detaching can release the last reference to this balloon; this one keeps it alive until the
    // function returns.
    Vyr::StrongRef<Vyr::Object> keep(this);
    DetachFromParents();
    return 0;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCommunicationEmoticonBalloon::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  DX8::SetBlendMode(1);
  // Lives until the function returns, so the bubble, the emoticon and the base class's drawing all
  // happen within its scope.
  ScopedPop pop(r, life.PopScale());
  const uint32_t colour = WithAlpha(0xFFFFFFFFu, life.fade);
  const Vyr::Point2D<float> bubble = SpriteSize(bubble_.Get(), kBubbleSprite);
  DrawStretched(bubble_.Get(), kBubbleSprite, r.left, r.top, bubble.x, bubble.y, colour);
  DskEmoticonClass* emoticon = GetEmoticon();
  Vyr::Texture* texture = emoticonTexture_.Get();
  // With 10 sprites in the texture, ids 1 to 9 are drawn; 0 and negative ids mean no picture.
  if (emoticon && texture && emoticon->spriteId > 0 &&
      static_cast<uint32_t>(emoticon->spriteId) < texture->GetSpriteCount()) {
    const Vyr::Point2D<float> size = SpriteSize(texture, emoticon->spriteId);
    // Centred on both axes: between 100 and 180, a sprite 40 wide starts at (100 + 180 - 40) * 0.5
    // = 120.
    DrawStretched(texture, emoticon->spriteId, (r.left + r.right - size.x) * 0.5f, (r.top + r.bottom - size.y) * 0.5f,
                  size.x, size.y, colour);
  }
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}
