/*
 * Draws a prop in two calls, with pass 2 left to the front one, and stores its tag and lit flag
 * behind the base record. Serialize both reads and writes, so the order of its fields is the saved
 * layout.
 */
#include "dungeon/objects/light_prop_obj.h"

#include <iterator>

#include "dungeon/objects/visual_objects.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"

using namespace EmwVisualObjectsShared;

namespace {
Vyr::RefObj* CreateLightProp() { return new EmwLightPropObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwLightPropObj, "EmwLightPropObj", nullptr, &CreateLightProp, nullptr, nullptr,
                    VYR_BASE(EmwLightPropObj, EmwVisualBaseObj))

void EmwLightPropObj::Render(float dt, EmwDungeonBase* scene) { RenderPasses(*this, dt, scene, {0, 1}); }

void EmwLightPropObj::RenderFront(float dt, EmwDungeonBase* scene) { RenderPasses(*this, dt, scene, {2}); }

bool EmwLightPropObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwVisualBaseObj::Serialize(s, scene)) return false;
  if (!s->SerializeBytes(&tag, 1) || !s->SerializeBools(&lit, 1)) return false;
  // This waits until lit has been read, and is skipped when the prop has no instance to switch.
  if (s->IsLoading() && GetInstance()) GetInstance()->ControlEmitters(lit ? 1 : 2);
  return true;
}
