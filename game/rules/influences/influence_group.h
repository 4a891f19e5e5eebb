#pragma once
// The live influences of one hero, or of the battle as a whole, in the order they run. The group
// numbers its instances, merges a pushed influence into one of its class when the class stacks,
// forwards events between its instances and its parents and reads the co-op sync of its instances.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

namespace Vyr {
class File;
}
class IDskRunningBattle;

class DskInfluenceGroup : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskInfluenceGroup)
 public:
  enum Group : Vyr::VyrGroup { INFLUENCES = 0 };
  static constexpr const char* kGlobalName = "Global";

  // The battle's own group, without owner.
  DskInfluenceGroup();
  // A hero's group: named after the hero, holding a reference to it.
  explicit DskInfluenceGroup(Vyr::Object* owner);
  ~DskInfluenceGroup() override;

  // Adds a pushed instance (append 1 puts it last, 0 first), merging it into an instance of its
  // class by the class's multiplicity. False when the instance was not taken.
  bool AddInfluence(DskInfluenceInstanceBase* instance, uint32_t append);
  // The first instance whose influence class bears that name ("Nullptr" for none).
  DskInfluenceInstanceBase* FindInfluenceByClass(const std::string& className);
  std::vector<uint32_t> GetInfluenceIds();
  // Removes the instance after telling it so. A group run here is then sent whole at the next sync:
  // a removal alone changes no influence, and the peers would keep showing it.
  void RemoveInfluence(DskInfluenceInstanceBase* instance);
  // Takes the instances out and puts them back first (front) or last, in the order given; a group
  // run here is then sent whole. The parents hear of the change even when nothing moved.
  void MoveInfluences(const std::vector<DskInfluenceInstanceBase*>& instances, bool front);

  // One frame of the group's influences, over a copy of the list: highlight decay and Tick for
  // each, then the removal sweep when this player runs the group. The frame time is the one before
  // the battle's speed factor.
  void UpdateInfluences(float frameTime, IDskRunningBattle* controller);
  // Removes the influences marked for removal or whose owner is gone, each told first; the parents
  // hear of a change once.
  void RemoveFinished(IDskRunningBattle* controller);

  // Instance events go on to the parents; any other event reaches every instance.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Reads the co-op sync of the group's instances: existing ids read their state, new ones are
  // created by their registered class and appended, unlisted ones are removed. A damaged or
  // hostile record (count or name beyond the bytes left, a class that is not a concrete influence
  // or not the class of the instance it names, a state that cannot be read) is refused whole: no
  // instance changes, nothing is added or removed and the answer is false.
  bool Decode(Vyr::File* stream);
  // Writes the sync record Decode reads: every instance's id, and the state of those that changed
  // since the last sync (of all of them in a full sync). False when a write failed.
  bool Encode(Vyr::File* stream);

  Vyr::Object* GetOwner() const { return owner_.Get(); }
  bool IsExecutedLocally() const { return executedLocally_; }
  // Also given to every instance of the group.
  void SetExecutedLocally(bool local);
  bool IsFullSync() const { return fullSync_; }
  void SetFullSync(bool full) { fullSync_ = full; }
  // Whether an instance changed since the last sync.
  bool HasDirtyInfluence() const;

  const std::vector<DskInfluenceInstanceBase*>& Influences() const { return influences_.Members(); }

 private:
  void SendGroupChanged();
  // One reading of a sync record; without `apply` existing instances read into scratch copies and
  // nothing of the battle changes.
  bool ReadSync(Vyr::File* stream, bool apply);

  Vyr::StdVectorDynGroup<DskInfluenceInstanceBase> influences_;
  uint32_t nextId_ = 0;
  bool executedLocally_ = false;
  bool fullSync_ = false;
  Vyr::StrongRef<Vyr::Object> owner_;
};

// The sending object of an influence event record, or null for other events.
Vyr::Object* DskInfluenceEventSender(Vyr::VyrEvent* event);
