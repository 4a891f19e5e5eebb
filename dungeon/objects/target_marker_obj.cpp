/*
 * Marks a point with four bracket sprites that close in on it over the marker's duration.
 * UpdateObj only advances the age and asks the scene to remove the marker at the end, while
 * RenderBack works out spread, size and opacity afresh from age and duration. Saving those two
 * with the size and variant is therefore enough for a loaded marker to go on where it stopped.
 */
#include "dungeon/objects/target_marker_obj.h"

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/core/object_serializator.h"
#include "engine/render/texture.h"

namespace {
Vyr::Object* CreateNamedMarker(const char*) { return nullptr; }
Vyr::RefObj* CreateMarker() { return new EmwTargetMarkerObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwTargetMarkerObj, "EmwTargetMarkerObj", &CreateNamedMarker, &CreateMarker, nullptr, nullptr,
                    VYR_BASE(EmwTargetMarkerObj, EmwDungObj))

EmwTargetMarkerObj::EmwTargetMarkerObj() {
  radius = 10.0f;
  flags = FLAG_BACK_PASS | FLAG_SAVED | FLAG_PROP;
  layer = 0;
}

bool EmwTargetMarkerObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  age += dt;
  if (duration <= age && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

void EmwTargetMarkerObj::RenderBack(float, EmwDungeonBase* scene) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  // A marker without a duration has nothing to show (and would divide by it).
  if (!texture || age <= 0.0f || !(duration > 0.0f)) return;
  // The eased value runs from 1 down to 0 over the duration. Halfway it is 0.5, which puts the
  // brackets 7.5 units out on each axis and adds 0.2 to the scale.
  const float e = Vyr::EaseInOutQuad(1.0f - age / duration);
  float scale = size + 0.4f * e;
  const float spread = kSpread * e;
  uint32_t alpha = 255;
  if (age < kFadeTime) {
    // The factor 4 is one over kFadeTime: an age of 0.125 gives 127 of 255. This test comes first,
    // so with a duration under half a second the growing opacity wins over the shrinking.
    alpha = static_cast<uint32_t>(static_cast<int32_t>(age * 255.0f * 4.0f)) & 0xFFu;
  } else if (duration - age < kFadeTime) {
    // The end is shown by size alone, with the opacity staying at 255: with 0.125 seconds left the
    // brackets are at half scale.
    scale *= (duration - age) * 4.0f;
  }
  const float v = EmwView::VerticalScale(scene);
  const uint32_t* sprites = variant ? kVariantSprites : kPlainSprites;
  // The corners run left then right, first at the smaller y and then at the larger; both sprite
  // tables must keep this order or brackets land on the wrong corners.
  const float xs[4] = {x - spread, x + spread, x - spread, x + spread};
  const float ys[4] = {y - spread, y - spread, y + spread, y + spread};
  for (int i = 0; i < 4; ++i) texture->DrawEx(sprites[i], xs[i], ys[i] / v, 0.0f, scale, scale, 0.0f, alpha << 24 | 0xFFFFFFu);
}

bool EmwTargetMarkerObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  bool ok = s->Serialize32(reinterpret_cast<uint32_t*>(&size), 1);
  ok = ok && s->Serialize32(reinterpret_cast<uint32_t*>(&age), 1);
  ok = ok && s->Serialize32(reinterpret_cast<uint32_t*>(&duration), 1);
  uint8_t flag = variant ? 1 : 0;
  ok = ok && s->SerializeBytes(&flag, 1);
  variant = flag != 0;
  return ok;
}
