/*
 * Runs the sarcophagus prop: its figure, hover highlight and sliding lid. OpenLid puts a mover
 * into the figure, and UpdateObj advances the figure first and then reads that mover's progress to
 * decide whether the board shakes. Drawing is split between RenderBack and Render, which use
 * different layers of the same figure.
 */
#include "game/rules/presentation/sarcophagus_obj.h"

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/presentation/icicle_sarcophagus_objs.h"
#include "game/rules/presentation/sarco_klapa_mover.h"
#include "launcher/core/mod_config.h"

using namespace DskIcicleSarcophagusObjsShared;

namespace {
Vyr::RefObj* CreateSarcophagus() { return new DskSarcophagusObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskSarcophagusObj, "DskSarcophagusObj", &CreateNamedNothing, &CreateSarcophagus, nullptr,
                    nullptr, VYR_BASE(DskSarcophagusObj, EmwVisualBaseObj))

DskSarcoKlapaMover* DskSarcophagusObj::OpenLid(bool shakeBoard) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return nullptr;
  auto* mover = new DskSarcoKlapaMover;
  instance->InsertMover(mover);
  // Only a weak reference is kept, so GetLidMover has to be checked for null at each use. It
  // follows the latest mover if the lid is opened again.
  lidMover = mover;
  shake = shakeBoard;
  return mover;
}

bool DskSarcophagusObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return true;
  // The records are built at the origin; only the drawing places the figure.
  instance->Update(dt, 0.0f, 0.0f);
  const DskSarcoKlapaMover* lid = GetLidMover();
  if (shake && lid && lid->progress < kShakeUntil && Vyr::Cast<DskDungeon>(scene) &&
      DuskvaneConfig::Instance()->dungeonShake) {
    // The lid keeps a short shake going rather than lengthening it.
    if (scene->shakeTime <= 0.0f) EmwDungeonBase::PlayShakeSound(kShakeTime);
    // Set anew on each update until the lid reaches 0.7, so the shake has at most 0.2 seconds left
    // after that.
    scene->shakeTime = kShakeTime;
  }
  // Without the hoverable flag the highlight condition holds regardless of the pointer.
  StepHighlight(highlight, !HasFlags(FLAG_HOVERABLE) || MayHighlight(scene, this), dt);
  const bool hovered = IsHovered(scene, this);
  if (hovered) ShowCursor(kHoverCursorSprite);
  instance->SetBodyPartShow(kSelectPart, hovered, 0.0f);
  return true;
}

void DskSarcophagusObj::RenderBack(float dt, EmwDungeonBase* scene) {
  // Layer 0 is drawn in plain white, so the highlight brightens layer 1 alone.
  if (Vyr::HierHierarchyInstance* instance = GetInstance())
    instance->Render(dt, 0, Vyr::Color(0xFFFFFFFFu), false, x, y / EmwView::VerticalScale(scene));
}

void DskSarcophagusObj::Render(float dt, EmwDungeonBase* scene) {
  if (Vyr::HierHierarchyInstance* instance = GetInstance())
    instance->Render(dt, 1, DskPropBrightness(highlight), false, x, y / EmwView::VerticalScale(scene));
}
