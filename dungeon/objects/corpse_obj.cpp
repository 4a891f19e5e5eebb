/*
 * Holds a corpse back until its delay has run out, plays the appearance once, and from then on
 * leaves updating to the visual base. Serialize clears the appeared mark on loading, which sends a
 * restored corpse through the same path.
 */
#include "dungeon/objects/corpse_obj.h"

#include "dungeon/objects/appear_bounce_mover.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"

namespace {
Vyr::RefObj* CreateCorpse() { return new EmwCorpseObj; }

struct AppearEffect {
  const char* file;
  float delay;
  float dy;
  bool back;  // drawn in the back pass
};
constexpr AppearEffect kAppearEffects[] = {
    {"effects\\stomp_b.vyr", 0.35f, -1.0f, false},
    {"effects\\stomp_f.vyr", 0.35f, 1.0f, false},
    {"effects\\tombstone_blood.vyr", 0.4f, -1.0f, true},
};
}  // namespace

VYR_IMPLEMENT_CLASS(EmwCorpseObj, "EmwCorpseObj", nullptr, &CreateCorpse, nullptr, nullptr,
                    VYR_BASE(EmwCorpseObj, EmwVisualBaseObj))

EmwCorpseObj::EmwCorpseObj() {
  radius = 25.0f;
  flags = FLAG_MAIN_PASS | FLAG_SAVED | FLAG_PROP;
  layer = 0;
}

bool EmwCorpseObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (appeared) return EmwVisualBaseObj::UpdateObj(dt, scene);
  appearDelay -= dt;
  if (appearDelay <= 0.0f) {
    appearDelay = 0.0f;
    Appear(scene);
  }
  return true;
}

// The mark is set even without a figure or a scene, so the appearance is not tried again.
void EmwCorpseObj::Appear(EmwDungeonBase* scene) {
  if (Vyr::HierHierarchyInstance* instance = GetInstance()) instance->InsertMover(new EmwAppearBounceMover, true);
  if (scene) {
    for (const AppearEffect& effect : kAppearEffects) {
      EmwPartFXObj* object = scene->AddFxOnPos(effect.file, x, y + effect.dy, effect.delay);
      if (!object) continue;
      // The effect takes over the corpse's own step flag; for the back effect the next line then
      // sets that flag regardless and moves it out of the main pass.
      object->flags = (object->flags & ~FLAG_EFFECT_STEP) | (flags & FLAG_EFFECT_STEP);
      if (effect.back) object->flags = (object->flags & ~FLAG_MAIN_PASS) | FLAG_EFFECT_STEP | FLAG_BACK_PASS;
    }
  }
  appeared = true;
}

void EmwCorpseObj::Render(float dt, EmwDungeonBase* scene) {
  if (appearDelay > 0.0f) return;
  RenderWithOutline(dt, scene, Vyr::Color(0xFFFFFFFFu), OutlineColorOf(layer), x, y / EmwView::VerticalScale(scene));
}

bool EmwCorpseObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  // This calls EmwDungObj directly, past the visual base, so the hierarchy name is all that is
  // stored about the figure.
  if (!EmwDungObj::Serialize(s, scene)) return false;
  std::string name = hierarchyName;
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    hierarchyName = name;
    appeared = false;
    // A name that yields no figure does not fail the load; the corpse just stays without a pose.
    if (SetHierarchy(name.c_str(), 0) && GetInstance()) GetInstance()->SetState(kDeathState, 0.0f);
  }
  return true;
}
