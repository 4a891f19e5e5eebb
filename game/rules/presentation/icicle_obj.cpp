/*
 * Each update steps the highlight and the animation, then either runs the break countdown to
 * removal or signals the linked objects. Rendering uses the highlight for brightness and the
 * hierarchy instance for the image.
 */
#include "game/rules/presentation/icicle_obj.h"

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/presentation/icicle_sarcophagus_objs.h"

using namespace DskIcicleSarcophagusObjsShared;

namespace {
Vyr::RefObj* CreateIcicle() { return new DskIcicleObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskIcicleObj, "DskIcicleObj", &CreateNamedNothing, &CreateIcicle, nullptr, nullptr,
                    VYR_BASE(DskIcicleObj, EmwVisualBaseObj))

void DskIcicleObj::Break(uint8_t breakPhase, float seconds) {
  // A standing phase is raised to the first breaking one, so Break(1, s) gives phase 3 and the
  // countdown always runs.
  phase = breakPhase > kLastStandingPhase ? breakPhase : kLastStandingPhase + 1;
  removalCountdown = seconds;
}

bool DskIcicleObj::AddLink(EmwDungObj* object) {
  if (!dynamic_cast<DskIcicleLink*>(object)) return false;
  // Held weakly, so a linked object may be destroyed first; the same object added twice is stored
  // twice.
  links.emplace_back(object);
  return true;
}

bool DskIcicleObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  StepHighlight(highlight, MayHighlight(scene, this), dt);
  if (Vyr::HierHierarchyInstance* instance = GetInstance())
    instance->Update(dt, x, y / EmwView::VerticalScale(scene));
  if (phase > kLastStandingPhase) {
    removalCountdown -= dt;
    if (removalCountdown <= 0.0f) {
      if (scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
      // Returns at once, so a removed icicle neither signals its links nor sets the cursor.
      return true;
    }
  }
  for (const Vyr::WeakRef& link : links) {
    auto* linked = dynamic_cast<DskIcicleLink*>(link.Get());
    // The flag is only ever raised here; a link that is gone casts to null and is skipped.
    if (linked && linked->GetLinkHighlight() >= 1.0f) linked->SetLinkedHighlight(true);
  }
  if (HasFlags(FLAG_HOVERABLE) && IsHovered(scene, this)) ShowCursor(kHoverCursorSprite);
  return true;
}

void DskIcicleObj::Render(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return;
  const float py = y / EmwView::VerticalScale(scene);
  RenderWithOutline(dt, scene, DskPropBrightness(highlight), OutlineColorOf(layer), x, py);
  instance->Render(dt, 2, Vyr::Color(0xFFFFFFFFu), false, x, py);
}
