/*
 * Keeps the live influences in groups, an ownerless one for the battle and one per hero, and
 * routes additions, events, updates and lookups to them. CreateGroups has to run first, since
 * pushing an influence needs an existing group. On the sending side NeedsSync and EncodeInstance
 * pick the locally executed groups with changes, and MarkSynced then clears the marks. On the
 * receiving side DecodeSync and DecodeInstance both ask GroupSentBy, which checks the sender
 * against serverPeer_ and runners_.
 */
#include "game/rules/influences/battle_influence_controller.h"

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/root.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"

void DskBattleInfluenceController::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Groups", DskInfluenceController::GROUPS, DskInfluenceGroup::StaticClass()));
}

namespace {

// A group in the body holds at least its owner id and its influence count.
int64_t SmallestGroupRecord() { return int64_t(Vyr::NoPeerId().GetKind() == Vyr::VariantId::KIND_NUMBER ? 8 : 4) + 4; }

// Copies, so that the callbacks may change the lists.
template <class Visit>
void ForEachInfluence(Vyr::StdVectorDynGroup<DskInfluenceGroup>& groups, Visit visit) {
  // Strong references keep each group and influence alive while visit runs. A group's influences
  // are copied only when its turn comes, so one added to a later group during the walk is still
  // visited, but one added to the current group is not.
  std::vector<Vyr::StrongRef<DskInfluenceGroup>> groupCopy(groups.Members().begin(), groups.Members().end());
  for (auto& group : groupCopy) {
    std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>> copy(group->Influences().begin(), group->Influences().end());
    // A false from visit ends the whole walk, not just this group.
    for (auto& influence : copy)
      if (!visit(influence.Get())) return;
  }
}

}  // namespace

VYR_CLASS(DskBattleInfluenceController, DskInfluenceController)

DskBattleInfluenceController::DskBattleInfluenceController(std::string name) : DskInfluenceController(std::move(name)) {
  groups_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(GROUPS, &groups_);
}

// The body runs before the members are destroyed, so groups_ still exists while its groups are
// removed.
DskBattleInfluenceController::~DskBattleInfluenceController() { RemoveAllGroups(true); }

void DskBattleInfluenceController::CreateGroups(IDskInfluenceBattle* battle) {
  if (!battle) return;
  serverPeer_ = battle->GetServerPeerId();
  Vyr::StrongRef<DskInfluenceGroup> global(new DskInfluenceGroup());
  // The battle's own group is executed by the server alone; the other machines receive it through
  // DecodeSync.
  global->SetExecutedLocally(battle->IsServer());
  InsertObject(global.Get(), GROUPS, 0);

  Vyr::Object* local = battle->GetLocalCharacter();
  // The global group is already inserted here, so it stays even when there is no local character.
  if (!local) {
    return Vyr::Fail<void>("DskInfluenceController::CreateGroups -> no local character");
  }
  Vyr::StrongRef<DskInfluenceGroup> own(new DskInfluenceGroup(local));
  own->SetExecutedLocally(true);
  InsertObject(own.Get(), GROUPS, 1);
  auto* character = Vyr::Cast<IDskInfluenceCharacter>(local);
  if (!character) return;
  for (Vyr::Object* teammate : character->GetTeammates()) {
    Vyr::StrongRef<DskInfluenceGroup> group(new DskInfluenceGroup(teammate));
    // In single player this machine also executes the teammates' groups; otherwise they are left
    // to other peers.
    group->SetExecutedLocally(battle->IsSinglePlayer());
    InsertObject(group.Get(), GROUPS, 1);
  }
}

bool DskBattleInfluenceController::PushInfluence(DskInfluenceInstanceBase* influence, Vyr::Object* owner,
                                                 uint32_t position) {
  if (!influence) return false;
  // Holds the influence for the whole call, through the insertion and the event posted below.
  Vyr::StrongRef<DskInfluenceInstanceBase> held(influence);
  DskInfluenceGroup* group = owner ? GetGroup(owner) : GetGlobalGroup();
  if (!group) {
    return Vyr::Fail("DskInfluenceController::PushInfluence -> no group for %s, influence %s dropped",
                     owner ? owner->GetName().c_str() : "the battle", influence->GetName().c_str());
  }
  group->AddInfluence(influence, position);
  // Influences of the battle as a whole have no owner and post no achievement event.
  if (owner) {
    DskAchievementEvents::InfluencePushed pushed(this, influence, owner);
    DskGameEvents::Post(&pushed);
  }
  return true;
}

// An addition request is consumed here. Events sent by an influence or a group go up to the
// parents, because handing them down would return them to where they came from. Everything else
// goes down to each group.
int DskBattleInfluenceController::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventInfluenceAdded::kKind) {
    auto* added = static_cast<DskEventInfluenceAdded*>(event);
    Vyr::StrongRef<DskInfluenceInstanceBase> influence(added->influence);
    Vyr::StrongRef<Vyr::Object> owner(added->owner);
    PushInfluence(influence.Get(), owner.Get(), added->position);
    return 1;
  }
  Vyr::Object* sender = DskInfluenceEventSender(event);
  if (Vyr::Cast<DskInfluenceInstanceBase>(sender) || Vyr::Cast<DskInfluenceGroup>(sender))
    return SendEventToParents(event);
  // Handling an event may add or remove groups, so the loop runs over a copy that holds
  // references.
  std::vector<Vyr::StrongRef<DskInfluenceGroup>> copy(groups_.Members().begin(), groups_.Members().end());
  for (auto& group : copy) group->ProcessEvent(event);
  return 1;
}

void DskBattleInfluenceController::UpdateInfluences(float frameTime, IDskRunningBattle* battle) {
  std::vector<Vyr::StrongRef<DskInfluenceGroup>> copy(groups_.Members().begin(), groups_.Members().end());
  for (auto& group : copy) group->UpdateInfluences(frameTime, battle);
}

DskInfluenceGroup* DskBattleInfluenceController::GetGroup(Vyr::Object* owner) {
  // A null owner matches the group without an owner, which is how GetGlobalGroup finds its group.
  // A miss is logged as an error, so this is not meant for asking whether a group exists.
  for (DskInfluenceGroup* group : groups_.Members())
    if (group->GetOwner() == owner) return group;
  return Vyr::Fail("DskInfluenceController::GetGroup -> no group of %s",
                   owner ? owner->GetName().c_str() : "the battle");
}

DskInfluenceGroup* DskBattleInfluenceController::GetGlobalGroup() { return GetGroup(nullptr); }

int32_t DskBattleInfluenceController::CountInfluence(const std::string& name, uint32_t linkedCharacterId,
                                                     int32_t mode) {
  // A mode that is neither of the two counts as 0. With two matching influences at counters 3 and
  // 4, COUNT_SUM_COUNTERS gives 7 and COUNT_INSTANCES gives 2.
  if (mode != COUNT_SUM_COUNTERS && mode != COUNT_INSTANCES) return 0;
  int32_t total = 0;
  ForEachInfluence(groups_, [&](DskInfluenceInstanceBase* influence) {
    if (influence->GetInfluenceClassName() == name && influence->GetLinkedCharacterId() == linkedCharacterId)
      total += mode == COUNT_SUM_COUNTERS ? influence->GetCounter() : 1;
    return true;
  });
  return total;
}

int32_t DskBattleInfluenceController::CountInfluenceByTag(uint32_t linkedCharacterId, int32_t mode, const char* tag) {
  if (mode != COUNT_SUM_COUNTERS && mode != COUNT_INSTANCES) return 0;
  int32_t total = 0;
  ForEachInfluence(groups_, [&](DskInfluenceInstanceBase* influence) {
    DskInfluenceClass* cls = influence->GetInfluenceClass();
    // Influences without a class are skipped, since they have no tags to test.
    if (cls && cls->HasTag(tag) && influence->GetLinkedCharacterId() == linkedCharacterId)
      total += mode == COUNT_SUM_COUNTERS ? influence->GetCounter() : 1;
    return true;
  });
  return total;
}

// Compares the instance's own name, whereas CountInfluence compares the class name. The first
// match in group order wins.
DskInfluenceInstanceBase* DskBattleInfluenceController::FindInfluence(const std::string& name) {
  for (DskInfluenceGroup* group : groups_.Members())
    for (DskInfluenceInstanceBase* influence : group->Influences())
      if (influence->GetName() == name) return influence;
  return nullptr;
}

DskInfluenceInstanceBase* DskBattleInfluenceController::FindCharacterInfluence(const std::string& name,
                                                                               uint32_t linkedCharacterId) {
  for (DskInfluenceGroup* group : groups_.Members())
    for (DskInfluenceInstanceBase* influence : group->Influences())
      if (influence->GetName() == name && influence->GetLinkedCharacterId() == linkedCharacterId) return influence;
  return nullptr;
}

// Uses the same condition by which EncodeInstance picks its groups. Keep the two alike, or a sync
// could be announced with no group in it, or a changed group could be left unsent.
bool DskBattleInfluenceController::NeedsSync() {
  for (DskInfluenceGroup* group : groups_.Members())
    if (group->IsExecutedLocally() && (group->IsFullSync() || group->HasDirtyInfluence())) return true;
  return false;
}

// Writes a 32-bit group count, then for each group its owner id and its body, the order in which
// DecodeSync reads them. The groups are gathered first because the count precedes them. The marks
// are not reset here, as that is the job of MarkSynced.
bool DskBattleInfluenceController::EncodeInstance(Vyr::File* stream) {
  std::vector<DskInfluenceGroup*> sent;
  for (DskInfluenceGroup* group : groups_.Members())
    if (group->IsExecutedLocally() && (group->IsFullSync() || group->HasDirtyInfluence())) sent.push_back(group);
  auto failed = [] {
    return Vyr::Fail("DskInfluenceController::EncodeInstance -> write failed, nothing is sent");
  };
  uint32_t count = uint32_t(sent.size());
  if (stream->WriteU32Array(&count, 1) != 1) return failed();
  for (DskInfluenceGroup* group : sent) {
    // The battle's own group goes out under the "no peer" id, which GroupSentBy matches to the
    // group without an owner.
    Vyr::VariantId owner = Vyr::NoPeerId();
    if (Vyr::Object* hero = group->GetOwner()) {
      auto* character = Vyr::Cast<IDskInfluenceCharacter>(hero);
      std::optional<Vyr::VariantId> peer = character ? character->GetPlayerId() : std::nullopt;
      if (peer)
        owner = *peer;
      else
        Vyr::Log(Vyr::LOG_ERROR, "DskInfluenceController::EncodeInstance -> encoding singleplayer instance?");
    }
    if (!Vyr::WritePeerId(owner, stream) || !group->Encode(stream)) return failed();
  }
  return true;
}

// Clears the marks of all groups, including those executed elsewhere. Call it only after the
// encoded state is on its way, since NeedsSync no longer reports those changes afterwards.
void DskBattleInfluenceController::MarkSynced() {
  for (DskInfluenceGroup* group : groups_.Members()) {
    group->SetFullSync(false);
    for (DskInfluenceInstanceBase* influence : group->Influences()) influence->SetDirty(false);
  }
}

bool DskBattleInfluenceController::ReadOwner(Vyr::File* stream, Vyr::VariantId& owner) {
  owner = Vyr::NoPeerId();
  if (Vyr::ReadPeerId(owner, stream)) return true;
  // What a cut id reads as is no peer's: the message is damaged from here on.
  return Vyr::Fail("DskInfluenceController::ReadOwner -> the group's owner cannot be read");
}

// Reads only the owner id and leaves the stream at the group's body for the caller. Null can mean
// an unreadable id, an unknown owner or a sender that may not send this group.
DskInfluenceGroup* DskBattleInfluenceController::DecodeInstance(Vyr::File* stream, const Vyr::VariantId& sender) {
  Vyr::VariantId owner;
  return ReadOwner(stream, owner) ? GroupSentBy(owner, sender) : nullptr;
}

// Only the server may send the global group. A hero's group is accepted from its own player, or
// from the runner alone once one is set: with owner 2 and runner 5, a message from 5 passes and
// one from 2 is refused.
DskInfluenceGroup* DskBattleInfluenceController::GroupSentBy(const Vyr::VariantId& owner,
                                                             const Vyr::VariantId& sender) {
  for (DskInfluenceGroup* group : groups_.Members()) {
    Vyr::Object* hero = group->GetOwner();
    if (!hero) {
      if (owner != Vyr::NoPeerId()) continue;
      if (sender == serverPeer_) return group;
      return Vyr::Fail("DskInfluenceController::GroupSentBy -> global group sent by %s, not the server",
                       Vyr::PeerIdToString(sender).c_str());
    }
    auto* character = Vyr::Cast<IDskInfluenceCharacter>(hero);
    std::optional<Vyr::VariantId> peer = character ? character->GetPlayerId() : std::nullopt;
    if (!peer) {
      return Vyr::Fail("DskInfluenceController::GroupSentBy -> decoding singleplayer instance?");
    }
    if (*peer != owner) continue;
    auto runner = runners_.find(hero);
    if (sender == (runner == runners_.end() ? owner : runner->second)) return group;
    return Vyr::Fail("DskInfluenceController::GroupSentBy -> group of %s sent by %s",
                     Vyr::PeerIdToString(owner).c_str(), Vyr::PeerIdToString(sender).c_str());
  }
  return nullptr;
}

bool DskBattleInfluenceController::DecodeSync(Vyr::File* stream, const Vyr::VariantId& sender) {
  uint32_t count = 0;
  // The check comes before any group is read, and the product is taken in 64 bits so that a huge
  // count cannot wrap around. At 12 bytes per smallest group, a count of 10 needs 120 bytes and is
  // refused when 100 are left.
  if (stream->ReadU32Array(&count, 1) != 1 || int64_t(count) * SmallestGroupRecord() > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail("DskInfluenceController::DecodeSync -> group count %u beyond the message", count);
  }
  for (uint32_t i = 0; i < count; ++i) {
    Vyr::VariantId owner;
    if (!ReadOwner(stream, owner)) return false;
    Vyr::StrongRef<DskInfluenceGroup> group(GroupSentBy(owner, sender));
    if (!group) {
      Vyr::Log(Vyr::LOG_ERROR, "DskInfluenceController::DecodeSync -> Error, decoding to ad-hoc group");
      // The body of a group that was not accepted must still be read to reach the next one, so it
      // goes into a temporary group that is dropped at the end of this pass.
      group = new DskInfluenceGroup();
    }
    // Groups decoded earlier in the message keep their new state when a later one fails.
    if (!group->Decode(stream)) return false;
  }
  return true;
}

// Changes only whose messages GroupSentBy accepts, not which machine executes the group. Without a
// peer, the hero's own player becomes the accepted sender again.
void DskBattleInfluenceController::SetGroupRunner(Vyr::Object* hero,
                                                  const std::optional<Vyr::VariantId>& peer) {
  if (peer)
    runners_[hero] = *peer;
  else
    runners_.erase(hero);
}

void DskBattleInfluenceController::SetServer(bool server) {
  DskInfluenceGroup* global = nullptr;
  for (DskInfluenceGroup* group : groups_.Members())
    if (!group->GetOwner()) {
      global = group;
      break;
    }
  if (!global) return;
  global->SetExecutedLocally(server);
  // A machine that takes over as server sends the whole global group once, not just later changes.
  // The accepted server id is set separately through SetServerPeer.
  if (server) global->SetFullSync(true);
}
