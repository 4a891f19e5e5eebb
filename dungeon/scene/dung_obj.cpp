/*
 * Supplies the neutral answers a board object gives until a derived class overrides them, such as
 * empty drawing passes and no footprint. The real work lies in owning one light record, saving and
 * loading the object, and testing a point against a sprite. SetLightParams and Serialize both hand
 * new light records to SetLight, which frees the one it replaces.
 */
#include "dungeon/scene/dung_obj.h"

#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"

VYR_IMPLEMENT_CLASS(EmwDungObj, "EmwDungObj", nullptr, nullptr, nullptr, nullptr, VYR_BASE(EmwDungObj, Vyr::RefObj))

EmwDungObj::~EmwDungObj() {
  if (light) EmwLightParams::Free(light);
  light = nullptr;
}

bool EmwDungObj::UpdateObj(float, EmwDungeonBase*) { return true; }
void EmwDungObj::Render(float, EmwDungeonBase*) {}
void EmwDungObj::RenderFront(float, EmwDungeonBase*) {}
void EmwDungObj::RenderBack(float, EmwDungeonBase*) {}
void EmwDungObj::RenderTop(float, EmwDungeonBase*) {}
void EmwDungObj::RenderLight(float, EmwDungeonBase*) {}
void EmwDungObj::RenderFloor(float, EmwDungeonBase*) {}

void EmwDungObj::RenderPreview(float, const Vyr::GUIRect&) {
  Vyr::Log(Vyr::LOG_WARNING, "Preview not available for %s", GetClass()->GetName().c_str());
}

void EmwDungObj::OnPlaced(Vyr::Object*, EmwDungeonBase*, int) {}
int EmwDungObj::OnWallHit(EmwDungeonBase*, float, float, bool) { return 1; }
int EmwDungObj::OnHit(EmwDungeonBase*, int32_t, uint32_t) { return 0; }
bool EmwDungObj::IsDead() { return false; }
Vyr::Point2D<float> EmwDungObj::GetPos() { return {x, y}; }
Vyr::Point2D<float> EmwDungObj::GetAnchorPos() { return {x, y}; }

// Writes the coordinates alone: cellX, cellY and the sector links keep their old values, so the
// caller must not expect an object in a scene to change sector through this.
void EmwDungObj::SetPos(float newX, float newY) {
  x = newX;
  y = newY;
}

void EmwDungObj::OffsetPos(float dx, float dy) {
  x += dx;
  y += dy;
}

bool EmwDungObj::GetDeltoid(EmwDeltoidShape&) { return false; }
EmwDungObj* EmwDungObj::GetFollowedObj() { return nullptr; }
bool EmwDungObj::SerializeState(Vyr::ObjectSerializator*) { return true; }
void EmwDungObj::OnLoaded(EmwDungeonBase*) {}
bool EmwDungObj::HitTest(EmwDungeonBase*, float, float, bool, bool) { return false; }
bool EmwDungObj::IsUsable() { return true; }
float EmwDungObj::GetLightFactor() { return 1.0f; }
void EmwDungObj::MoveBy(float dx, float dy, EmwDungeonBase*) { OffsetPos(dx, dy); }
void EmwDungObj::SetActive(bool, bool) {}
void EmwDungObj::OnInsert(EmwDungeonBase*) {}
void EmwDungObj::OnRemove(EmwDungeonBase*) {}
int EmwDungObj::OnObjCollision(EmwDungObj*, EmwDungeonBase*) { return 1; }

void EmwDungObj::SetLight(EmwLightParams* record) {
  // Passing the record already held must change nothing; without this test it would be freed and
  // then kept as a dangling pointer.
  if (record == light) return;
  if (light) EmwLightParams::Free(light);
  light = record;
}

// The order of the calls is the stream's layout, and the same calls write and read it. Placing
// each call before `&& ok` makes it run even when an earlier field failed.
bool EmwDungObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase*) {
  bool ok = s->Serialize32(reinterpret_cast<uint32_t*>(&x), 1);
  ok = s->Serialize32(reinterpret_cast<uint32_t*>(&y), 1) && ok;
  ok = s->Serialize32(reinterpret_cast<uint32_t*>(&radius), 1) && ok;
  ok = s->Serialize32(&flags, 1) && ok;
  ok = s->SerializeBytes(&layer, 1) && ok;
  uint8_t hasLight = light ? 1 : 0;
  ok = s->SerializeBytes(&hasLight, 1) && ok;
  if (!ok) return false;
  if (hasLight != 1) return true;

  // A record read with no free light record left is read into a scratch record and dropped.
  EmwLightParams scratch{};
  EmwLightParams* record = light;
  if (s->IsLoading() && !record) {
    record = EmwLightParams::Allocate();
    if (record) {
      *record = EmwLightParams{};
      // Owned before its fields are read, so if a read below fails the record is still freed with
      // the object.
      SetLight(record);
    } else {
      // The light's bytes must still be consumed, or the next read would start in the wrong place.
      record = &scratch;
    }
  }
  ok = s->Serialize32(&record->color.argb, 1);
  ok = s->Serialize32(reinterpret_cast<uint32_t*>(&record->size), 1) && ok;
  ok = s->Serialize32(&record->lightSprite, 1) && ok;
  ok = s->Serialize32(reinterpret_cast<uint32_t*>(&record->time), 1) && ok;
  ok = s->Serialize32(reinterpret_cast<uint32_t*>(&record->fade), 1) && ok;
  ok = s->SerializeBytes(&record->flickerStyle, 1) && ok;
  ok = s->SerializeBytes(&record->lightFlags, 1) && ok;
  return ok;
}

void EmwDungObj::SetLightParams(float size, Vyr::Color color, uint8_t flickerStyle, bool firstSprite,
                                bool lightFlags) {
  if (size <= 0) {
    if (light) light->StartFadeOut();
    return;
  }
  // The new record is taken before SetLight frees the old one, so a replacement needs a spare
  // record in the pool.
  EmwLightParams* record = EmwLightParams::Init(EmwLightParams::Allocate(), size, color, flickerStyle, true,
                                                firstSprite, lightFlags ? 1 : 0);
  SetLight(record);
}

bool EmwDungObj::HitTestSprite(EmwDungeonBase* scene, float px, float py, bool broad, bool precise,
                               Vyr::Texture* texture, uint32_t sprite, int margin, float scaleX, float scaleY) {
  if (!texture || sprite >= texture->GetSpriteCount()) return false;
  float v = scene ? scene->verticalScale : 1.0f;
  if (broad) {
    const Vyr::SpriteRecord& record = texture->GetSprite(sprite);
    // With x 100, hotX 10, width 40 and scale 1 the box spans 90 to 130, and a margin of 5 accepts
    // 85 to 135. Vertical extents are also multiplied by the scene's vertical scale, the margin is
    // not.
    float left = x - static_cast<float>(record.hotX);
    float right = left + std::fabs(scaleX) * static_cast<float>(record.width);
    float top = y - static_cast<float>(record.hotY) * v;
    float bottom = top + std::fabs(scaleY) * static_cast<float>(record.height) * v;
    float m = static_cast<float>(margin);
    if (px < left - m || px > right + m || py < top - m || py > bottom + m) return false;
  }
  // Dividing both y values by the vertical scale undoes the board's squash, so the texels are
  // tested in the sprite's own proportions.
  if (precise && !texture->HitTest(sprite, px, py / v, x, y / v, 0.0f, scaleX, scaleY, true, 200)) return false;
  return true;
}
