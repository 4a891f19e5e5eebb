/*
 * Holds both halves of an influence's particle display: the effect that attaches particles to a
 * figure, and the board object that drives them afterwards. Spawning fills the tracker with weak
 * references to the figure and the influence plus the ids of the attached effects. Each update
 * then turns that state into emission on or off, until the influence or the figure is gone.
 */
#include "game/rules/influences/action_fx_tracking.h"

#include <memory>

#include "dungeon/objects/visual_objects.h"
#include "dungeon/scene/dungeon_scene.h"
#include "engine/anim/hier_attached_effects.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/nekomata_influence.h"

namespace {

Vyr::RefObj* CreateTracker() { return new DskActionFXHierEffectTrackingInfluenceTracker; }

}  // namespace

void DskActionFXHierEffectTrackingInfluence::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskActionFXHierEffectTrackingInfluence;
  Vyr::AddMemberField(cls, "Particle Path (Front)", &T::frontPath);
  Vyr::AddMemberField(cls, "Particle Path (Back)", &T::backPath);
}

namespace {

using EffectList = std::vector<std::unique_ptr<Vyr::HierAttachedEffect>>;

// The first record of the list with that id, or null.
Vyr::HierAttachedEffect* Find(EffectList& list, uint8_t id) {
  // An entry may be null, so it is tested before its id is read.
  for (auto& record : list)
    if (record && record->id == id) return record.get();
  return nullptr;
}

// The front and back ids are searched in their own lists, because an id is only looked for on the
// side it was attached to. A missing record is no error here.
template <class F>
void ForEachTracked(Vyr::HierHierarchyInstance& instance, const std::vector<uint8_t>& front,
                    const std::vector<uint8_t>& back, F apply) {
  for (uint8_t id : front)
    if (Vyr::HierAttachedEffect* record = Find(instance.front_effects, id)) apply(*record);
  for (uint8_t id : back)
    if (Vyr::HierAttachedEffect* record = Find(instance.back_effects, id)) apply(*record);
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskActionFXHierEffectTrackingInfluenceTracker, "DskActionFXHierEffectTrackingInfluenceTracker",
                    nullptr, &CreateTracker, nullptr, nullptr,
                    VYR_BASE(DskActionFXHierEffectTrackingInfluenceTracker, EmwDungObj))
VYR_CLASS(DskActionFXHierEffectTrackingInfluence, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXHierEffectTrackingInfluence)

// ---- the tracker ----

bool DskActionFXHierEffectTrackingInfluenceTracker::UpdateObj(float, EmwDungeonBase* dungeon) {
  auto* visual = figure.GetAs<EmwVisualBaseObj>();
  if (!visual) {
    // Nothing is left to switch without a figure, so the tracker removes itself; the scene test
    // avoids removing an object that is not on a board.
    if (dungeon && IsInScene()) dungeon->RemoveDungObj(this, 0.0f);
    return true;
  }
  Vyr::HierHierarchyInstance* instance = visual->GetInstance();
  if (Vyr::RefObj* dependent = influence.Get()) {
    auto* nekomata = Vyr::Cast<DskNekomataInfluence>(dependent);
    // A dependent object of another class leaves the effects as they were attached, neither
    // switched nor ended.
    if (!nekomata) return true;
    const int32_t repeat = nekomata->GetParamInt("Repeat count", 10);
    // Both conditions are needed: at the default repeat count of 10 a counter of 9 passes the
    // first test, yet an inactive influence still keeps the effects stopped.
    const bool burn = nekomata->GetCounter() + 1 >= repeat && nekomata->GetActive();
    if (instance)
      ForEachTracked(*instance, frontIds, backIds, [burn](Vyr::HierAttachedEffect& record) {
        // Only the stopped bit is cleared and the other flags survive, so repeating this on an
        // effect that already burns changes nothing.
        if (burn)
          record.effect_instance.flags &= static_cast<uint8_t>(~Vyr::EffectInstanceBase::FLAG_STOPPED);
        else
          record.effect_instance.Stop();
      });
    return true;
  }
  if (instance)
    ForEachTracked(*instance, frontIds, backIds, [](Vyr::HierAttachedEffect& record) {
      // Unlike the pause above, which can be undone by clearing the flag, this also marks the
      // record as dying.
      record.dying = 1;
      record.effect_instance.Stop();
    });
  // With the figure released, the next update finds no visual and removes the tracker.
  figure.Assign(nullptr);
  return true;
}

// ---- the effect ----

bool DskActionFXHierEffectTrackingInfluence::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Reading and writing share this order, and the first failing step ends the chain, so a new
  // field needs its place after the paths and a version check of its own.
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
  // The local strong reference keeps the tracker valid until the end of the function, since the
  // ids are added after the insert.
  Vyr::StrongRef<DskActionFXHierEffectTrackingInfluenceTracker> tracker(
      new DskActionFXHierEffectTrackingInfluenceTracker);
  tracker->figure.Assign(target);
  tracker->influence.Assign(dependent);
  const Vyr::Point2D<float> at = target->GetPos();
  // The position is copied once at spawn; updates do not move the tracker along with the figure.
  tracker->SetPos(at.x, at.y);
  if (dungeon) dungeon->InsertDungObj(tracker.Get(), false);
  // A failed attachment keeps its id (255) and is skipped by every lookup that finds no record.
  if (!frontPath.empty())
    tracker->frontIds.push_back(static_cast<uint8_t>(instance->AddEffect(frontPath.c_str(), true, "Effects", -1.0f)));
  if (!backPath.empty())
    tracker->backIds.push_back(static_cast<uint8_t>(instance->AddEffect(backPath.c_str(), false, "Effects", -1.0f)));
}
