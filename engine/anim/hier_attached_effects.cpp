/*
 * Attaches particle effects to a hierarchy instance, ages them and saves them. AddEffect creates a
 * record and ties it to an outline container, which records naming the same polygon group share
 * through a use count. Killing an effect or running out its time merely stops it; AgeEffects
 * removes the record once its particles are gone, and then the containers that nothing uses. The
 * front and back lists draw on the same containers, so a container may serve both.
 */
#include "engine/anim/hier_attached_effects.h"

#include <algorithm>

#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_inst_particle_instance.h"
#include "engine/anim/hier_polygon.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/log_sink.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/polygon_emitter.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

namespace {
// Ids run 1, 2, ..., 126, 0, 1, ...
constexpr uint8_t kIdWrap = 127;
// Bytes of the smallest saved attached-effect record: two empty names, the id, the flag, the ttl.
constexpr uint64_t kMinEffectRecord = 4 + 1 + 4 + 1 + 4;

std::vector<std::unique_ptr<HierAttachedEffect>>& ListOf(HierHierarchyInstance& instance, bool front) {
  return front ? instance.front_effects : instance.back_effects;
}

// Stopping does not remove the record: particles already in flight live on, and AgeEffects drops
// the record when their count reaches 0.
void StopRecord(HierAttachedEffect& record) {
  record.dying = 1;
  record.effect_instance.Stop();
}
}  // namespace

HierInstPartVectContainer::HierInstPartVectContainer(std::string groupName) : name(std::move(groupName)) {
  points.reserve(10);
}

void HierInstPartVectContainer::UpdateExtents() {
  perimeter = 0.0f;
  if (points.empty()) return;
  HierOutlineBounds(points, min, max);
  perimeter = OutlineLength(points, mode == IPolyProvider::kOpenOutline);
}

// Reuses the container whose name matches exactly, or builds one from the hierarchy's outline. On
// failure the record gets no container and no use is counted, so the caller can simply discard it.
bool HierHierarchyInstance::AttachContainer(HierAttachedEffect& record) {
  for (const auto& container : part_containers)
    if (container->name == record.poly_group_name) {
      record.effect_instance.container = container.get();
      ++container->use_count;
      return true;
    }
  auto container = std::make_unique<HierInstPartVectContainer>(record.poly_group_name);
  if (!hierarchy || !hierarchy->GetPolyGroupPoints(this, container->name.c_str(), container->points, x, y)) {
    Log(LOG_WARNING, "Failed to find poly %s in hierarchy %s", record.poly_group_name.c_str(),
        hierarchy ? hierarchy->GetName().c_str() : "");
    return false;
  }
  container->UpdateExtents();
  container->use_count = 1;
  // The record keeps a plain pointer while the list owns the container. Growing the list moves the
  // owning pointers, not the containers, so the address stays valid.
  record.effect_instance.container = container.get();
  part_containers.push_back(std::move(container));
  return true;
}

int8_t HierHierarchyInstance::AddEffect(const char* file, bool front, const char* polygonGroup, float ttl) {
  const uint8_t before = effect_counter;
  effect_counter = static_cast<uint8_t>(effect_counter + 1);
  // After 126 the counter becomes 127 and wraps to 0. Ids therefore fit a signed byte without
  // turning negative, which leaves -1 free to report failure.
  if (effect_counter == kIdWrap) effect_counter = 0;
  auto record = std::make_unique<HierAttachedEffect>();
  record->effect_name = file ? file : "";
  record->poly_group_name = polygonGroup ? polygonGroup : "";
  // A missing file leaves the record without an effect: it draws nothing and leaves once dying.
  record->effect_instance.SetEffect(EffectManager::Get()->GetEffect(record->effect_name, false));
  record->time_to_live = ttl;
  if (!AttachContainer(*record)) {
    // Gives the unused id back, so a failed call leaves no gap in the numbering.
    effect_counter = before;
    return -1;
  }
  record->id = effect_counter;
  ListOf(*this, front).push_back(std::move(record));
  return static_cast<int8_t>(effect_counter);
}

bool HierHierarchyInstance::KillEffect(uint8_t id, bool front) {
  // Stops the first match and leaves later ones running. New records go to the end of the list, so
  // that is the one added earliest.
  for (const auto& record : ListOf(*this, front))
    if (record->id == id) {
      StopRecord(*record);
      return true;
    }
  return false;
}

bool HierHierarchyInstance::KillEffectByName(const char* file, bool front) {
  if (!file) return false;
  for (const auto& record : ListOf(*this, front)) {
    const ParticleEffect* effect = record->effect_instance.GetEffect();
    // A record whose file could not be loaded has no effect and can't be found by name; its id
    // still works.
    if (effect && effect->GetName() == file) {
      StopRecord(*record);
      return true;
    }
  }
  return false;
}

// Refreshes the outlines inside the existing containers instead of replacing them, because the
// records hold pointers to them. A container whose group gives no outline is kept, with a
// perimeter of 0.
void HierHierarchyInstance::RebuildPartContainers() {
  for (const auto& container : part_containers) {
    // A direction for which the group gives no outline leaves the container without points.
    if (!hierarchy || !hierarchy->GetPolyGroupPoints(this, container->name.c_str(), container->points, x, y))
      container->points.clear();
    container->UpdateExtents();
  }
}

void HierHierarchyInstance::AgeEffects(float dt, float px, float py) {
  bool removed = false;
  for (auto* list : {&front_effects, &back_effects}) {
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = list->size(); i-- > 0;) {
      HierAttachedEffect& record = *(*list)[i];
      // A limit of 0.5 with steps of 0.2 goes to 0.3, 0.1 and about -0.1, and the third step stops
      // the effect. From then on this branch is skipped, as the value is no longer above 0.
      if (record.time_to_live > 0.0f) {
        record.time_to_live = std::max(record.time_to_live - dt, -1.0f);
        if (record.time_to_live <= 0.0f) StopRecord(record);
      }
      HierInstParticleInstance& effect = record.effect_instance;
      if (record.dying && effect.particleCount == 0) {
        // Gives back the use taken in AttachContainer; without this the container would outlive
        // its last record.
        if (effect.container && effect.container->use_count > 0) --effect.container->use_count;
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        continue;
      }
      if (effect.GetEffect()) effect.Update(dt, 0.0f, {px, py, 0.0f}, 1.0f);
    }
  }
  if (!removed) return;
  // Runs after both lists are done, since a container dropped by a front record may still be used
  // by a back one.
  for (size_t i = part_containers.size(); i-- > 0;)
    if (part_containers[i]->use_count < 1) part_containers.erase(part_containers.begin() + static_cast<std::ptrdiff_t>(i));
}

void HierHierarchyInstance::DrawEffects(const std::vector<std::unique_ptr<HierAttachedEffect>>& effects, float px,
                                        float py) {
  for (const auto& record : effects)
    if (record->effect_instance.GetEffect()) record->effect_instance.ApplyPendingTime(0.0f, {px, py, 0.0f}, 1.0f);
}

// Saving and loading must keep the same field order: effect name, id, group name, dying flag, time
// to live. Loaded records are appended to the list as it stands.
bool HierHierarchyInstance::SerializeEffects(ObjectSerializator* s,
                                             std::vector<std::unique_ptr<HierAttachedEffect>>& effects, bool front,
                                             int32_t& largestId) {
  int32_t count = static_cast<int32_t>(effects.size());
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(&count), 1)) return false;
  if (!s->IsLoading()) {
    for (const auto& record : effects) {
      bool dying = record->dying != 0;
      if (!s->SerializeString(record->effect_name) || !s->SerializeBytes(&record->id, 1) ||
          !s->SerializeString(record->poly_group_name) || !s->SerializeBools(&dying, 1) ||
          !s->Serialize32(reinterpret_cast<uint32_t*>(&record->time_to_live), 1))
        return false;
    }
    return true;
  }
  // Checks the count against the smallest possible record size before the loop, so a damaged count
  // can't drive a long run of allocations.
  if (count < 0 || !CountFits(s, static_cast<uint64_t>(count), kMinEffectRecord)) return false;
  // AttachContainer reuses a container without recomputing its points, so those already present
  // are refreshed before the records look them up.
  if (front && count > 0) RebuildPartContainers();
  for (int32_t i = 0; i < count; ++i) {
    auto record = std::make_unique<HierAttachedEffect>();
    bool dying = false;
    if (!s->SerializeString(record->effect_name)) return false;
    record->effect_instance.SetEffect(EffectManager::Get()->GetEffect(record->effect_name, false));
    if (!s->SerializeBytes(&record->id, 1) || !s->SerializeString(record->poly_group_name) ||
        !s->SerializeBools(&dying, 1) || !s->Serialize32(reinterpret_cast<uint32_t*>(&record->time_to_live), 1))
      return false;
    // Goes through StopRecord instead of just setting the flag, so that the new effect instance is
    // stopped as well.
    if (dying) StopRecord(*record);
    // A record whose polygon group is not found is dropped and loading goes on. Its fields have
    // all been read by now, so the next record starts at the right place.
    if (!AttachContainer(*record)) continue;
    // Ids above the wrap are never given out, so only those below it can repeat.
    if (record->id < kIdWrap) largestId = std::max<int32_t>(largestId, record->id);
    effects.push_back(std::move(record));
  }
  return true;
}

}  // namespace Vyr
