/*
 * Animates and draws the stand, and reacts to the pointer. UpdateObj advances the instance and
 * compares the scene's hovered object with this one, keeping the result in selected so that the
 * part is switched only when the pointer arrives or leaves. The draw methods share DrawPass, and
 * Serialize restores the look of a used stand.
 */
#include "dungeon/objects/prize_stand_view_obj.h"

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"
#include "launcher/app/app.h"

namespace {
// Creation by name gives no object; only the plain factory below builds a stand.
Vyr::Object* CreateNamedStand(const char*) { return nullptr; }
Vyr::RefObj* CreateStand() { return new EmwPrizeStandViewObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwPrizeStandViewObj, "EmwPrizeStandViewObj", &CreateNamedStand, &CreateStand, nullptr, nullptr,
                    VYR_BASE(EmwPrizeStandViewObj, EmwVisualBaseObj))

EmwPrizeStandViewObj::EmwPrizeStandViewObj() {
  radius = 100.0f;
  flags = FLAG_MAIN_PASS | FLAG_FRONT_PASS | FLAG_NO_FLOOR_TEST | FLAG_HOVERABLE;
}

bool EmwPrizeStandViewObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return true;
  const float step = EmwView::FrameStep(scene, dt);
  instance->Update(step, x, y / EmwView::VerticalScale(scene));
  // Without a scene nothing counts as hovered, so a selected stand drops its selection.
  EmwDungObj* hovered = scene ? scene->GetHoveredObject() : nullptr;
  if (selected) {
    // The cursor is requested again on each update while selected, beginning with the one after
    // the pointer arrives.
    if (OrvApp* app = OrvApp::Instance()) app->SetCursorSprite(kSelectCursorSprite);
    if (hovered != this) {
      selected = false;
      instance->SetBodyPartShow(kSelectPart, false, 0.0f);
    }
  } else if (hovered == this) {
    selected = true;
    instance->SetBodyPartShow(kSelectPart, true, 0.0f);
  }
  return true;
}

void EmwPrizeStandViewObj::DrawPass(float dt, int32_t pass, EmwDungeonBase* scene) {
  if (Vyr::HierHierarchyInstance* instance = GetInstance())
    instance->Render(dt, pass, Vyr::Color(0xFFFFFFFFu), false, x, y / EmwView::VerticalScale(scene));
}

void EmwPrizeStandViewObj::Render(float dt, EmwDungeonBase* scene) {
  // Pass 0 holds the shadow parts, so it goes first and pass 1 is drawn over it.
  DrawPass(dt, 0, scene);
  DrawPass(dt, 1, scene);
}

void EmwPrizeStandViewObj::RenderFront(float dt, EmwDungeonBase* scene) { DrawPass(dt, 2, scene); }

bool EmwPrizeStandViewObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwVisualBaseObj::Serialize(s, scene)) return false;
  uint8_t flag = consumed ? 1 : 0;
  if (!s->Serialize32(&valueA, 1) || !s->Serialize32(&valueB, 1) || !s->SerializeBytes(&flag, 1)) return false;
  consumed = flag != 0;
  // The flag alone does not change the picture, so loading also puts the instance into the state,
  // with a time of 0.
  if (s->IsLoading() && consumed && GetInstance()) GetInstance()->SetState(kConsumedState, 0.0f);
  return true;
}
