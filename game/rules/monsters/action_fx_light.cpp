/*
 * Builds light objects from the effect's stored settings and inserts them into a dungeon. Both
 * spawn forms end in CreateLight: the point form places a fixed light, while the target form
 * either falls back to the point form or links the new light to its target. The link is made after
 * insertion, because CreateLight itself knows nothing of a target.
 */
#include "game/rules/monsters/action_fx_light.h"

#include <algorithm>
#include <cstdint>

#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/light_obj.h"
#include "game/rules/monsters/visual_monster_obj.h"

namespace {
// The arena centre, where a spawn without a target stands.
Vyr::Point2D<float> ArenaCentreOf(EmwDungeonBase* dungeon) {
  if (auto* arena = Vyr::Cast<DskDungeon>(dungeon)) return {arena->GetSpace().GetCentreX(), arena->GetSpace().GetCentreY()};
  // Anything that is not a battle board has no known centre here, so the origin is used.
  return {0.0f, 0.0f};
}
}  // namespace

void DskActionFXLight::RegisterProperties(Vyr::CppClass* cls) {
  using L = DskActionFXLight;
  Vyr::AddMemberField(cls, "Size", &L::size);
  Vyr::AddMemberField(cls, "Fade-in duration", &L::fadeInDuration);
  Vyr::AddMemberField(cls, "Duration", &L::duration);
  Vyr::AddMemberField(cls, "Fade-out duration", &L::fadeOutDuration);
  Vyr::AddMemberField(cls, "Color", &L::colour);
  Vyr::AddMemberField(cls, "Mode", &L::mode);
  Vyr::AddMemberField(cls, "Follow", &L::follow);
  Vyr::AddMemberField(cls, "Die with followed", &L::dieWithFollowed);
}
VYR_CLASS(DskActionFXLight, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXLight)

// ---- the light effect ----

bool DskActionFXLight::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The chain stops at the first failure and a version other than kVersion is refused. The field
  // order is the stream layout, so reordering or adding fields without a new version would misread
  // existing data.
  return DskActionFXBase::Serialize(s) && DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion &&
         DskRecord::SerializeFloat(s, size) && DskRecord::SerializeFloat(s, fadeInDuration) &&
         DskRecord::SerializeFloat(s, duration) && DskRecord::SerializeFloat(s, fadeOutDuration) &&
         DskRecord::SerializeU32(s, colour.argb) && DskRecord::SerializeBool(s, mode) &&
         DskRecord::SerializeBool(s, follow) && DskRecord::SerializeBool(s, dieWithFollowed);
}

// The attach offset is stored on the object and also added to its starting position: base (100,
// 200) with attachY -40 starts the light at (100, 160). Answers null without a dungeon.
DskLightObj* DskActionFXLight::CreateLight(EmwDungeonBase* dungeon, float px, float py, float attachX, float attachY) {
  if (!dungeon) return nullptr;
  Vyr::StrongRef<DskLightObj> object(new DskLightObj);
  object->flags = EmwDungObj::FLAG_NO_FLOOR_TEST | EmwDungObj::FLAG_PROP;
  object->size = size;
  object->duration = duration;
  object->colour = colour;
  // The record lights at the colour's alpha only; the object's update brings the colour in.
  if (EmwLightParams* record = EmwLightParams::Allocate())
    object->SetLight(EmwLightParams::Init(record, size, Vyr::Color(colour.argb & 0xFF000000u), 0, false, false,
                                          mode ? 1 : 0));
  else
    object->SetLight(nullptr);
  // A fade set to 0 or below is raised to 0.01, so the object is never given a zero-length fade.
  object->fadeIn = std::max(fadeInDuration, 0.01f);
  object->fadeOut = std::max(fadeOutDuration, 0.01f);
  object->SetPos(px, py);
  object->attachX = attachX;
  object->attachY = attachY;
  object->x += attachX;
  object->y += attachY;
  dungeon->InsertDungObj(object.Get(), false);
  // The local strong reference ends here, so the raw pointer handed back relies on the dungeon
  // holding the object.
  return object.Get();
}

void DskActionFXLight::SpawnDungObj(EmwDungeonBase* dungeon, float px, float py, float offsetX, float offsetY) {
  CreateLight(dungeon, px + offsetX, py + offsetY, 0.0f, 0.0f);
}

void DskActionFXLight::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  // Without a target, or with following off, the light stays put: at the target's position of this
  // moment, or at the arena centre when there is no target.
  if (!target || !follow) {
    const Vyr::Point2D<float> at = target ? target->GetPos() : ArenaCentreOf(dungeon);
    SpawnDungObj(dungeon, at.x, at.y, offsetX, offsetY);
    return;
  }
  float attachY = 0.0f;
  // Only a visual monster with a live figure instance gets a vertical offset; other targets keep 0
  // and are lit at their own position.
  if (dynamic_cast<DskVisualMonsterObj*>(target))
    if (auto* figure = Vyr::Cast<EmwVisualBaseObj>(target); figure && figure->GetInstance()) {
      Vyr::HierRect bounds;
      figure->GetInstance()->GetBounds(bounds);
      // Half the figure's height, negated: a top of -80 and a bottom of 0 give -40.
      attachY = -(bounds.bottom - bounds.top) / 2.0f;
    }
  const Vyr::Point2D<float> at = target->GetPos();
  DskLightObj* object = CreateLight(dungeon, at.x + offsetX, at.y + offsetY, 0.0f, attachY);
  // CreateLight answers null without a dungeon, and then there is nothing to link.
  if (!object) return;
  object->followed.Assign(target);
  object->SetPos(at.x, at.y);
  object->dieWithFollowed = dieWithFollowed;
}
