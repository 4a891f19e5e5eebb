/*
 * Slides the lid by shifting draw records: Update advances `progress`, and Apply turns it into an
 * eased offset for the parts of body type 0.
 */
#include "game/rules/presentation/sarco_klapa_mover.h"

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/app_hooks.h"
#include "game/rules/presentation/icicle_sarcophagus_objs.h"

using namespace DskIcicleSarcophagusObjsShared;

namespace {
Vyr::RefObj* CreateKlapa() { return new DskSarcoKlapaMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskSarcoKlapaMover, "DskSarcoKlapaMover", &CreateNamedNothing, &CreateKlapa, nullptr, nullptr,
                    VYR_BASE(DskSarcoKlapaMover, Vyr::HierMover))

void DskSarcoKlapaMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, kRate, dt); }

void DskSarcoKlapaMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  // This is the full distance from the closed position, not a step per frame: progress 0.5 gives
  // 75 units.
  const float shift = Vyr::EaseInOutQuad(progress) * kSlide;
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = EmwMoverFrame::BodyPartOf(record, instance);
    if (part && part->m_BodyType == 0) record.x -= shift;
  }
}
