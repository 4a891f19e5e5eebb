/*
 * Ages a web and draws it on the floor until its life runs out. UpdateObj adds up the age and
 * removes the object, while RenderFloor derives scale and colour from age and life alone, so a
 * loaded web picks up at the same point of its animation.
 */
#include "dungeon/objects/spider_web.h"

#include "dungeon/objects/spider_objects.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/core/object_serializator.h"
#include "engine/render/texture.h"

using namespace EmwSpiderObjectsShared;

namespace {
Vyr::Object* CreateNamedWeb(const char*) { return nullptr; }

Vyr::RefObj* CreateWeb() { return new EmwSpiderWeb; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwSpiderWeb, "EmwSpiderWeb", &CreateNamedWeb, &CreateWeb, nullptr, nullptr,
                    VYR_BASE(EmwSpiderWeb, EmwDungObj))

EmwSpiderWeb::EmwSpiderWeb() { flags = FLAG_FLOOR_PASS | FLAG_SAVED | FLAG_PROP; }

bool EmwSpiderWeb::UpdateObj(float dt, EmwDungeonBase* scene) {
  age += dt;
  // The removal needs a scene that holds the object; without one the web just goes on ageing.
  if (life >= 0.0f && life <= age && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

void EmwSpiderWeb::RenderFloor(float, EmwDungeonBase* scene) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  // Nothing is drawn before the first update has given the web an age.
  if (age <= 0.0f || !texture) return;
  float scale = 1.0f;
  uint32_t colour = 0xFFFFFFFFu;
  // Doubling the age maps the half-second pop to 0..1 for the easing. The pop goes before the
  // fade, so a very short life starts fading only after 0.5 s. With life 5 and age 4.75 the alpha
  // is 0.25 * 2 * 255 = 127.5, cut to 127.
  if (age < kPopTime)
    scale = Vyr::EaseElastic(2.0f * age);
  else if (life >= 0.0f && age > life - kFadeTime)
    colour = Alpha((life - age) * 2.0f * 255.0f) << 24 | 0xFFFFFFu;
  texture->DrawEx(sprite, x, y / EmwView::VerticalScale(scene), 0, scale, scale, 0, colour);
}

bool EmwSpiderWeb::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  uint32_t reserved = 0;
  bool reservedFlag = false;
  // Reading stops at the first failure; the reserved values only keep the stream layout.
  bool ok = s->Serialize32(&sprite, 1) && s->Serialize32(&reserved, 1);
  ok = ok && Vyr::SerializeFloats(s, {&age, &life});
  return ok && s->SerializeBools(&reservedFlag, 1);
}
