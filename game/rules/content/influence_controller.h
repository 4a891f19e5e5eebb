#pragma once
// The container of a battle's live influences: one group for the battle as a whole, one per hero.
// Card blocks, monsters, artifacts and torments push influences into it; influence code counts and
// finds them through it; events reach every influence through it; in co-op its groups are sent to
// the other players and read back from them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/online/peer_id.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/influences/influence_group.h"

namespace Vyr {
class File;
}
class IDskRunningBattle;

class DskInfluenceController : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskInfluenceController)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { GROUPS = 0 };
  enum CountMode : int32_t { COUNT_SUM_COUNTERS = 0, COUNT_INSTANCES = 1 };

  explicit DskInfluenceController(std::string name);
  ~DskInfluenceController() override;

  // The global group first, then the local hero's, then one per teammate.
  void CreateGroups(IDskInfluenceBattle* battle);

  // Hands the influence to the owner's group, or to the global group without an owner; with an
  // owner the game object hears of it. Without a matching group the error is logged and the
  // influence dropped (false).
  bool PushInfluence(DskInfluenceInstanceBase* influence, Vyr::Object* owner, uint32_t position);
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // One frame of every group in order (the highlight decay, Tick and removal sweep of each).
  void UpdateInfluences(float frameTime, IDskRunningBattle* battle);

  // The first group of that owner, or the first without owner; null with an error when none.
  DskInfluenceGroup* GetGroup(Vyr::Object* owner);
  DskInfluenceGroup* GetGlobalGroup();

  // Over the influences of that influence-class name ("Nullptr" for those without class) and linked
  // character: the sum of their counters (mode 0) or their number (mode 1); 0 for other modes.
  int32_t CountInfluence(const std::string& name, uint32_t linkedCharacterId, int32_t mode);
  // The same over influences whose class carries the tag.
  int32_t CountInfluenceByTag(uint32_t linkedCharacterId, int32_t mode, const char* tag);
  DskInfluenceInstanceBase* FindInfluence(const std::string& name);
  DskInfluenceInstanceBase* FindCharacterInfluence(const std::string& name, uint32_t linkedCharacterId);

  // Whether a group run here is in full sync or holds a changed influence.
  bool NeedsSync();
  // Writes the sync body: the groups run here that are in full sync or hold a changed influence.
  // False, with an error line, when a write failed: the body is then incomplete and is not sent.
  bool EncodeInstance(Vyr::File* stream);
  // Clears every group's full sync and every influence's changed flag, after a sync went out.
  void MarkSynced();
  // Reads an owner peer id and answers the group it names, when `sender` may send that group: a
  // hero's group only the peer that runs it (its own player unless another was set), the global
  // group only the server. Null otherwise, and when the message ends inside the id.
  DskInfluenceGroup* DecodeInstance(Vyr::File* stream, const Vyr::VariantId& sender);
  // Reads a whole sync body from `sender`. Groups the sender may not write are read into a
  // temporary group and dropped. A damaged group stops the read (false).
  bool DecodeSync(Vyr::File* stream, const Vyr::VariantId& sender);
  // This player starts or stops running the battle: the global group follows, in full when it starts.
  void SetServer(bool server);
  // The peer that runs the battle now, whose global group is taken from here on.
  void SetServerPeer(const Vyr::VariantId& peer) { serverPeer_ = peer; }
  // The peer that runs a hero's group while its own player is away; none gives it back to the player.
  void SetGroupRunner(Vyr::Object* hero, const std::optional<Vyr::VariantId>& peer);

  Vyr::StdVectorDynGroup<DskInfluenceGroup>& Groups() { return groups_; }

 private:
  // Reads a group's owner; false, with an error line, when the message ends inside it.
  static bool ReadOwner(Vyr::File* stream, Vyr::VariantId& owner);
  // The group of that owner when `sender` may send it (see DecodeInstance), else null.
  DskInfluenceGroup* GroupSentBy(const Vyr::VariantId& owner, const Vyr::VariantId& sender);

  Vyr::StdVectorDynGroup<DskInfluenceGroup> groups_;
  Vyr::VariantId serverPeer_ = Vyr::NoPeerId();
  std::map<const Vyr::Object*, Vyr::VariantId> runners_;
};
