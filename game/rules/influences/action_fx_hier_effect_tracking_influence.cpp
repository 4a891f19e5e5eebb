/*
 * Attaches up to two particle effects to a figure's hierarchy and puts a tracker on the board that
 * holds their ids. The two paths are exposed as properties, serialized and listed as resources; an
 * empty path attaches nothing on its side. Spawning checks the target, its type and its hierarchy
 * before creating anything, so a failed check leaves neither an effect nor a tracker behind.
 */
#include "game/rules/influences/action_fx_hier_effect_tracking_influence.h"

#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/action_fx_hier_effect_tracking_influence_tracker.h"

VYR_CLASS(DskActionFXHierEffectTrackingInfluence, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXHierEffectTrackingInfluence)

void DskActionFXHierEffectTrackingInfluence::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskActionFXHierEffectTrackingInfluence;
  Vyr::AddMemberField(cls, "Particle Path (Front)", &T::frontPath);
  Vyr::AddMemberField(cls, "Particle Path (Back)", &T::backPath);
}

bool DskActionFXHierEffectTrackingInfluence::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The && chain fixes the stream order: base data, version, front path, back path. A version of 2
  // or above fails before either path is touched.
  return DskActionFXBase::Serialize(s) && DskRecord::SerializeVersion(s, kVersion, version) && version < 2 &&
         s->SerializeString(frontPath) && s->SerializeString(backPath);
}

void DskActionFXHierEffectTrackingInfluence::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::ParticleEffect::StaticClass(), frontPath, list);
  AddResourceEntry(Vyr::ParticleEffect::StaticClass(), backPath, list);
}

void DskActionFXHierEffectTrackingInfluence::SpawnDependentDungObj(EmwDungeonBase* dungeon, EmwDungObj* target,
                                                                   float, float, Vyr::RefObj* dependent) {
  if (!target) {
    return Vyr::Fail<void>("DskActionFXHierEffectTrackingInfluence::SpawnDependentDungObj -> object is null");
  }
  auto* visual = Vyr::Cast<EmwVisualBaseObj>(target);
  if (!visual) {
    return Vyr::Fail<void>(
        "DskActionFXHierEffectTrackingInfluence::SpawnDependentDungObj -> expecting visual object, got '%s'",
        target->GetClass()->GetName().c_str());
  }
  Vyr::HierHierarchyInstance* instance = visual->GetInstance();
  if (!instance) {
    return Vyr::Fail<void>("DskActionFXHierEffectTrackingInfluence::SpawnDependentDungObj -> missing hierarchy");
  }
  Vyr::StrongRef<DskActionFXHierEffectTrackingInfluenceTracker> tracker(
      new DskActionFXHierEffectTrackingInfluenceTracker);
  // Both references are weak, so the tracker keeps neither the figure nor the influence alive and
  // can notice when either is gone.
  tracker->figure.Assign(target);
  tracker->influence.Assign(dependent);
  const Vyr::Point2D<float> at = target->GetPos();
  tracker->SetPos(at.x, at.y);
  if (dungeon) dungeon->InsertDungObj(tracker.Get(), false);
  // A failed attachment keeps its id (255) and is skipped by every lookup that finds no record.
  if (!frontPath.empty())
    tracker->frontIds.push_back(static_cast<uint8_t>(instance->AddEffect(frontPath.c_str(), true, "Effects", -1.0f)));
  // The flag is true for the front path and false here; the tracker relies on this split when it
  // looks up front and back ids in separate lists.
  if (!backPath.empty())
    tracker->backIds.push_back(static_cast<uint8_t>(instance->AddEffect(backPath.c_str(), false, "Effects", -1.0f)));
}
