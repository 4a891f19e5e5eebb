/*
 * Draws a gauge in two passes: the whole background sprite first, then the fill sprite through a
 * clip rectangle that rises from the bottom edge of the parent widget. The texture reference is
 * taken in the constructor and given back in the destructor, and `fill` is set from outside, by
 * the section on each update.
 */
#include "game/screens/battle_gui/overlay/game_bottom_bar_heart.h"

#include <algorithm>
#include <list>
#include <utility>

#include "engine/core/property.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/edges/communication_events.h"

using namespace DskBottomBarSectionShared;

VYR_IMPLEMENT_CLASS(DskGameBottomBarHeart, "DskGameBottomBarHeart", &Vyr::NamedFactoryOf<DskGameBottomBarHeart>,
                    &Vyr::DefaultFactoryOf<DskGameBottomBarHeart>, nullptr, &RegisterSectionProperties,
                    VYR_BASE(DskGameBottomBarHeart, Vyr::GUIWidget))

DskGameBottomBarHeart::DskGameBottomBarHeart(std::string name, uint32_t backgroundSprite, uint32_t fillSprite)
    : Vyr::GUIWidget(std::move(name)), backgroundSprite_(backgroundSprite), fillSprite_(fillSprite) {
  texture_ = Vyr::TextureManager::FindTexture(kTexture);
  if (texture_) texture_->AddRef();
}

DskGameBottomBarHeart::~DskGameBottomBarHeart() {
  if (texture_) texture_->Release();
  texture_ = nullptr;
}

int DskGameBottomBarHeart::RenderWidget(Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  if (!texture_) return 1;
  const Vyr::Point3D<float> at = {offset.x + position_.x, offset.y + position_.y, offset.z + position_.z};
  const uint32_t count = texture_->GetSpriteCount();
  if (backgroundSprite_ < count) texture_->Draw(backgroundSprite_, at.x, at.y, at.z, 0xFFFFFFFFu);
  Vyr::ClipRect clip{0, -1, 0, -1};
  std::list<Vyr::Object*> parents;
  EnumParents(parents);
  Vyr::GUIWidget* wrapper = nullptr;
  for (Vyr::Object* parent : parents)
    if ((wrapper = Vyr::Cast<Vyr::GUIWidget>(parent))) break;
  if (!wrapper) return 1;
  const Vyr::Point2D<float> size = wrapper->GetSize();
  clip = {offset.x, offset.y, offset.x + size.x, offset.y + size.y};
  // Only the top edge moves, so the gauge empties downwards. With a parent 80 high at offset.y 100
  // and fill 0.25, y2 is 180 and y1 becomes 160, leaving the lowest 20 pixels. A fill of 0 gives
  // an empty rectangle, and the next line then leaves just the background.
  clip.y1 = clip.y2 - (clip.y2 - clip.y1) * std::clamp(fill, 0.0f, 1.0f);
  if (clip.y2 <= clip.y1) return 1;
  Vyr::ClipRectScope scope(&clip);
  if (fillSprite_ < count) texture_->Draw(fillSprite_, at.x, at.y, at.z, 0xFFFFFFFFu);
  return 1;
}
