/*
 * Keeps the running influences of one owner in order and carries them between co-op peers. A
 * pushed instance is merged into one of its class, refused, or inserted with a fresh id; each
 * frame then ticks the members, and the player running the group sweeps out finished ones. Dirty
 * marks and fullSync_ collect what the peers must learn: Encode writes it, and Decode checks a
 * record in one pass before a second applies it. Events sent by instances travel up to the
 * parents, other events down to the instances.
 */
#include "game/rules/influences/influence_group.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

namespace {

void RegisterInfluenceGroupProperties(Vyr::CppClass* cls) {
  using G = DskInfluenceGroup;
  cls->AddGroupProperty(new Vyr::GroupProperty("Influences", G::INFLUENCES, DskInfluenceInstanceBase::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<G, bool>(
      "Is executed by local player", Vyr::ValueProperty::FLAG_READ_ONLY, [](G& g) { return g.IsExecutedLocally(); }));
}

// One factory serves both creations; the name is not used.
Vyr::Object* CreateGroup(const char*) { return new DskInfluenceGroup(); }
Vyr::RefObj* CreateDefaultGroup() { return new DskInfluenceGroup(); }

// An instance record holds at least its id and its changed byte.
constexpr int64_t kSmallestRecord = 5;

}  // namespace

VYR_IMPLEMENT_CLASS(DskInfluenceGroup, "DskInfluenceGroup", &CreateGroup, &CreateDefaultGroup, nullptr,
                    &RegisterInfluenceGroupProperties, VYR_BASE(DskInfluenceGroup, Vyr::Object))

Vyr::Object* DskInfluenceEventSender(Vyr::VyrEvent* event) {
  if (!event) return nullptr;
  // Kinds are compared by address, and the match has to come before the cast: static_cast checks
  // nothing, so it may run just for kinds known to be Vyr::Event records. The answer can be a
  // group as well as an instance, as with InfluenceGroupChanged, so callers cast it themselves.
  for (const char* kind : {&InfluenceInstanceChanged, &InfluenceInstanceUsed, &InfluenceHoverBegin, &InfluenceHoverEnd,
                           &InfluenceInstanceRemoved, &InfluenceGroupChanged,
                           // An influence asking the heroes' turn for more cards.
                           &DskEventDrawCards::kKind})
    if (event->kind == kind) return static_cast<Vyr::Event*>(event)->sender;
  // The requests an influence sends up to the battle.
  for (const char* kind : {&DskEventCardPlayabilityChanged::kKind, &DskEventPushInfluence::kKind,
                           &DskEventDrawCards::kKind})
    if (event->kind == kind) return static_cast<Vyr::Event*>(event)->sender;
  return nullptr;
}

DskInfluenceGroup::DskInfluenceGroup() : DynGroupHelper(kGlobalName) {
  // The group holds its members by reference. Taking one out drops that reference, which is why
  // the methods below hold their own while they move or remove instances.
  influences_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(INFLUENCES, &influences_);
}

DskInfluenceGroup::DskInfluenceGroup(Vyr::Object* owner) : DskInfluenceGroup() {
  owner_ = owner;
  SetName(owner ? owner->GetName() : std::string(kGlobalName));
}

// Emptied here because influences_ is already destroyed when the base class destructor runs.
DskInfluenceGroup::~DskInfluenceGroup() { RemoveAllGroups(true); }

bool DskInfluenceGroup::AddInfluence(DskInfluenceInstanceBase* instance, uint32_t append) {
  if (!instance) return false;
  Vyr::StrongRef<DskInfluenceInstanceBase> held(instance);
  DskInfluenceClass* cls = instance->GetInfluenceClass();
  // The class decides about a second instance: 2 keeps both side by side, 1 merges the counters,
  // and other values, such as the 0 used without a class, refuse the newcomer.
  int32_t multiplicity = cls ? cls->GetMultiplicity() : 0;
  if (DskInfluenceInstanceBase* existing = FindInfluenceByClass(instance->GetInfluenceClassName());
      existing && multiplicity != 2) {
    if (multiplicity != 1) return false;
    // Counters 3 and 2 leave the existing instance at 5, linked to the newcomer's character. The
    // answer is still false because the pushed object itself was not taken, so false does not mean
    // that nothing changed.
    existing->SetLinkedCharacterId(instance->GetLinkedCharacterId());
    existing->SetCounter(existing->GetCounter() + instance->GetCounter());
    existing->SetDirty(true);
    return false;
  }
  if (InsertObject(instance, INFLUENCES, append == 1 ? 1 : 0) == Vyr::VYR_GROUP_NONE) return false;
  // Ids only grow and stay above every id present, also those a decode brought in.
  uint32_t largest = nextId_;
  // With nextId_ at 3 and a decoded member numbered 7, the new instance gets 8. It is passed over
  // in the search, being already inserted with an id that is about to be replaced.
  for (DskInfluenceInstanceBase* other : influences_.Members())
    if (other != instance) largest = std::max(largest, other->GetInstanceId());
  nextId_ = largest + 1;
  instance->SetInstanceId(nextId_);
  // Marked dirty so that the next record carries its class name and state, which a peer without
  // this id needs to create it.
  instance->SetDirty(true);
  instance->SetExecutedLocally(executedLocally_);
  SendGroupChanged();
  return true;
}

DskInfluenceInstanceBase* DskInfluenceGroup::FindInfluenceByClass(const std::string& className) {
  for (DskInfluenceInstanceBase* instance : influences_.Members())
    if (instance->GetInfluenceClassName() == className) return instance;
  return nullptr;
}

std::vector<uint32_t> DskInfluenceGroup::GetInfluenceIds() {
  std::vector<uint32_t> ids;
  for (DskInfluenceInstanceBase* instance : influences_.Members()) ids.push_back(instance->GetInstanceId());
  return ids;
}

void DskInfluenceGroup::RemoveInfluence(DskInfluenceInstanceBase* instance) {
  if (!instance) return;
  Vyr::StrongRef<DskInfluenceInstanceBase> held(instance);
  // The instance is told while still a member, and the event carries its id. No group change is
  // sent from here, so callers that remove several can announce them once.
  Vyr::Event removed(&InfluenceInstanceRemoved, int32_t(instance->GetInstanceId()), this);
  instance->ProcessEvent(&removed);
  if (RemoveObject(instance, Vyr::VYR_GROUP_MULTIPLE) > 0 && executedLocally_) fullSync_ = true;
}

void DskInfluenceGroup::MoveInfluences(const std::vector<DskInfluenceInstanceBase*>& instances, bool front) {
  std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>> held(instances.begin(), instances.end());
  for (auto& instance : held) RemoveObject(instance.Get(), Vyr::VYR_GROUP_MULTIPLE);
  // From X, A, Y, B, moving A and B to the front takes both out, inserts B and then A, and ends as
  // A, B, X, Y.
  if (front) {
    // Each goes to the front, the last one first, so they end up first in the order given.
    for (auto it = held.rbegin(); it != held.rend(); ++it) InsertObject(it->Get(), INFLUENCES, 0);
  } else {
    for (auto& instance : held) InsertObject(instance.Get(), INFLUENCES, 1);
  }
  if (executedLocally_) fullSync_ = true;
  SendGroupChanged();
}

void DskInfluenceGroup::UpdateInfluences(float frameTime, IDskRunningBattle* controller) {
  // A tick may add or remove influences, which would break a loop over the live list. One added
  // meanwhile first ticks at the next call, and one removed meanwhile still gets its tick from the
  // copy.
  std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>> copy(influences_.Members().begin(),
                                                             influences_.Members().end());
  for (auto& instance : copy) {
    instance->UpdateHighlight(frameTime);
    instance->Tick(controller);
  }
  // Other peers do not judge removal themselves; their instances leave when a decoded record no
  // longer lists them.
  if (executedLocally_) RemoveFinished(controller);
}

void DskInfluenceGroup::RemoveFinished(IDskRunningBattle* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  // Gathered first and removed afterwards, because RemoveInfluence changes the list being walked.
  // Without a controller ShouldBeRemoved gets a null dungeon.
  std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>> finished;
  for (DskInfluenceInstanceBase* instance : influences_.Members())
    if (instance->IsMarkedForRemoval() || instance->ShouldBeRemoved(arena)) finished.emplace_back(instance);
  for (auto& instance : finished) RemoveInfluence(instance.Get());
  if (!finished.empty()) SendGroupChanged();
}

int DskInfluenceGroup::ProcessEvent(Vyr::VyrEvent* event) {
  if (Vyr::Cast<DskInfluenceInstanceBase>(DskInfluenceEventSender(event))) return SendEventToParents(event);
  std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>> copy(influences_.Members().begin(),
                                                             influences_.Members().end());
  for (auto& instance : copy) instance->ProcessEvent(event);
  return 1;
}

void DskInfluenceGroup::SetExecutedLocally(bool local) {
  executedLocally_ = local;
  for (DskInfluenceInstanceBase* instance : influences_.Members()) instance->SetExecutedLocally(local);
}

// Looks at the instances alone. After a plain removal it can answer false while fullSync_ is set,
// so IsFullSync has to be asked as well before a sync is skipped.
bool DskInfluenceGroup::HasDirtyInfluence() const {
  return std::any_of(influences_.Members().begin(), influences_.Members().end(),
                     [](DskInfluenceInstanceBase* instance) { return instance->IsDirty(); });
}

// The record is the count, then for each instance four id bytes and a changed byte, followed by
// class name and state if changed. Three instances with one dirty thus take 4 + 15 bytes plus one
// name and state. fullSync_ is left as it was.
bool DskInfluenceGroup::Encode(Vyr::File* stream) {
  uint32_t count = uint32_t(influences_.Members().size());
  if (stream->WriteU32Array(&count, 1) != 1) return false;
  for (DskInfluenceInstanceBase* influence : influences_.Members()) {
    uint32_t id = influence->GetInstanceId();
    uint8_t changed = fullSync_ || influence->IsDirty() ? 1 : 0;
    if (stream->WriteU32Array(&id, 1) != 1 || stream->Write(&changed, 1) != 1) return false;
    // The id of an unchanged instance still had to be written, as Decode removes whatever the
    // record does not list.
    if (!changed) continue;
    if (!stream->WriteString(influence->GetClassName()) || !influence->EncodeState(stream)) return false;
  }
  return true;
}

bool DskInfluenceGroup::Decode(Vyr::File* stream) {
  // The record has no lengths: it is read once to check it whole, then again to apply it, so that a
  // message refused half way changes no instance.
  const int start = stream->Seek(0, Vyr::File::SEEK_FROM_CURRENT);
  {
    DskInfluenceSupport::DecodeCheck checking;
    if (!ReadSync(stream, false)) return false;
  }
  // Both passes must start at the same byte, so the stream has to be seekable. The check guard has
  // ended with its block by now.
  stream->Seek(start, Vyr::File::SEEK_FROM_START);
  return ReadSync(stream, true);
}

bool DskInfluenceGroup::ReadSync(Vyr::File* stream, bool apply) {
  uint32_t count = 0;
  // At 5 bytes an instance, a count of 100 needs 500 bytes left, so a wild count is refused before
  // the loop starts.
  if (stream->ReadU32Array(&count, 1) != 1 || !stream->CountFits(count, kSmallestRecord)) {
    return Vyr::Fail("DskInfluenceGroup::ReadSync -> instance count %u beyond the message", count);
  }
  std::vector<uint32_t> received;
  std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>> created;
  // Also searches the instances made during this pass, so that while applying, a new id listed
  // twice finds the first one instead of creating a second.
  auto findById = [&](uint32_t id) -> DskInfluenceInstanceBase* {
    for (DskInfluenceInstanceBase* instance : influences_.Members())
      if (instance->GetInstanceId() == id) return instance;
    for (auto& instance : created)
      if (instance->GetInstanceId() == id) return instance.Get();
    return nullptr;
  };
  // A new instance of the class named, or null with the reason logged.
  auto make = [](const std::string& className) -> Vyr::StrongRef<DskInfluenceInstanceBase> {
    Vyr::Class* cls = className.empty() ? nullptr : Vyr::Class::FindClass(className);
    if (!cls || cls->IsAbstract() || !cls->IsKindOf(DskInfluenceInstanceBase::StaticClass())) {
      return Vyr::Fail("DskInfluenceGroup::ReadSync -> <%s> is not an influence class, message dropped",
                       className.c_str());
    }
    Vyr::StrongRef<Vyr::Object> object(cls->CreateObjInstance(className.c_str()));
    return Vyr::Cast<DskInfluenceInstanceBase>(object.Get());
  };
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    uint8_t changed = 0;
    if (stream->ReadU32Array(&id, 1) != 1 || stream->Read(&changed, 1) != 1) {
      return Vyr::Fail("DskInfluenceGroup::ReadSync -> message ends inside instance %u", i);
    }
    received.push_back(id);
    if (!changed) continue;
    std::string className;
    if (!DskRecord::ReadBoundedString(stream, className)) {
      return Vyr::Fail("DskInfluenceGroup::ReadSync -> class name beyond the message");
    }
    DskInfluenceInstanceBase* target = findById(id);
    // The state record carries no length: a class this program cannot make, or another than the
    // instance's, leaves the rest unreadable.
    if (target && className != target->GetClassName()) {
      return Vyr::Fail("DskInfluenceGroup::ReadSync -> instance %u is a <%s>, not a <%s>: message dropped", id,
                       target->GetClassName().c_str(), className.c_str());
    }
    if (!target || !apply) {
      // While checking, an instance that exists reads into a scratch copy of its class and influence.
      Vyr::StrongRef<DskInfluenceInstanceBase> instance = make(className);
      if (!instance) return false;
      if (target) instance->Init(target->GetInfluenceClass(), target->GetLinkedCharacterId());
      instance->SetInstanceId(id);
      created.push_back(instance);
      target = instance.Get();
    }
    if (!target->DecodeState(stream)) {
      return Vyr::Fail("DskInfluenceGroup::ReadSync -> state of instance %u unreadable, message dropped", id);
    }
    // Set again after the state was read, so the instance is found under the id it was listed
    // with.
    target->SetInstanceId(id);
  }
  if (!apply) return true;

  const std::vector<uint32_t> before = GetInfluenceIds();
  for (auto& instance : created) {
    instance->SetExecutedLocally(executedLocally_);
    InsertObject(instance.Get(), INFLUENCES, 1);
  }
  std::vector<DskInfluenceInstanceBase*> gone;
  // New instances stay, since their ids are in received. Members the record left out are gathered
  // here and removed after the loop, because removal changes the list.
  for (DskInfluenceInstanceBase* instance : influences_.Members())
    if (std::find(received.begin(), received.end(), instance->GetInstanceId()) == received.end())
      gone.push_back(instance);
  for (DskInfluenceInstanceBase* instance : gone) RemoveInfluence(instance);
  // Members 1, 2, 3 and a record of 1, 3 remove 2 and announce one group change; the same ids in
  // the same order announce none, even if states changed.
  if (!created.empty() || !gone.empty() || before != received) SendGroupChanged();
  return true;
}

void DskInfluenceGroup::SendGroupChanged() {
  Vyr::Event changed(&InfluenceGroupChanged, 0, this);
  SendEventToParents(&changed);
}
