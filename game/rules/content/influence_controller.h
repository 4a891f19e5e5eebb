#pragma once
// The container of a battle's live influences: one group for the battle as a whole, one per hero.
// Card blocks, monsters, artifacts and torments push influences into it; influence code counts and
// finds them through it; events reach every influence through it; in co-op its groups are sent to
// the other players and read back from them. The influences' code holds the groups
// (DskBattleInfluenceController, game/rules/influences/battle_influence_controller.h); the board and
// the monsters below it reach the container through this.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/online/peer_id.h"
#include "game/rules/content/influence_battle_hooks.h"

namespace Vyr {
class File;
}
class DskInfluenceGroup;
class DskInfluenceInstanceBase;
class IDskRunningBattle;

class DskInfluenceController : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskInfluenceController)
 public:
  enum Group : Vyr::VyrGroup { GROUPS = 0 };
  enum CountMode : int32_t { COUNT_SUM_COUNTERS = 0, COUNT_INSTANCES = 1 };

  explicit DskInfluenceController(std::string name);
  ~DskInfluenceController() override;

  // The global group first, then the local hero's, then one per teammate.
  virtual void CreateGroups(IDskInfluenceBattle* battle) = 0;

  // Hands the influence to the owner's group, or to the global group without an owner; with an
  // owner the game object hears of it. Without a matching group the error is logged and the
  // influence dropped (false).
  virtual bool PushInfluence(DskInfluenceInstanceBase* influence, Vyr::Object* owner, uint32_t position) = 0;
  // One frame of every group in order (the highlight decay, Tick and removal sweep of each).
  virtual void UpdateInfluences(float frameTime, IDskRunningBattle* battle) = 0;

  // The first group of that owner, or the first without owner; null with an error when none.
  virtual DskInfluenceGroup* GetGroup(Vyr::Object* owner) = 0;
  virtual DskInfluenceGroup* GetGlobalGroup() = 0;

  // Over the influences of that influence-class name ("Nullptr" for those without class) and linked
  // character: the sum of their counters (mode 0) or their number (mode 1); 0 for other modes.
  virtual int32_t CountInfluence(const std::string& name, uint32_t linkedCharacterId, int32_t mode) = 0;
  // The same over influences whose class carries the tag.
  virtual int32_t CountInfluenceByTag(uint32_t linkedCharacterId, int32_t mode, const char* tag) = 0;
  virtual DskInfluenceInstanceBase* FindInfluence(const std::string& name) = 0;
  virtual DskInfluenceInstanceBase* FindCharacterInfluence(const std::string& name, uint32_t linkedCharacterId) = 0;

  // Whether a group run here is in full sync or holds a changed influence.
  virtual bool NeedsSync() = 0;
  // Writes the sync body: the groups run here that are in full sync or hold a changed influence.
  // False, with an error line, when a write failed: the body is then incomplete and is not sent.
  virtual bool EncodeInstance(Vyr::File* stream) = 0;
  // Clears every group's full sync and every influence's changed flag, after a sync went out.
  virtual void MarkSynced() = 0;
  // Reads an owner peer id and answers the group it names, when `sender` may send that group: a
  // hero's group only the peer that runs it (its own player unless another was set), the global
  // group only the server. Null otherwise, and when the message ends inside the id.
  virtual DskInfluenceGroup* DecodeInstance(Vyr::File* stream, const Vyr::VariantId& sender) = 0;
  // Reads a whole sync body from `sender`. Groups the sender may not write are read into a
  // temporary group and dropped. A damaged group stops the read (false).
  virtual bool DecodeSync(Vyr::File* stream, const Vyr::VariantId& sender) = 0;
  // This player starts or stops running the battle: the global group follows, in full when it starts.
  virtual void SetServer(bool server) = 0;
  // The peer that runs the battle now, whose global group is taken from here on.
  virtual void SetServerPeer(const Vyr::VariantId& peer) = 0;
  // The peer that runs a hero's group while its own player is away; none gives it back to the player.
  virtual void SetGroupRunner(Vyr::Object* hero, const std::optional<Vyr::VariantId>& peer) = 0;

  virtual Vyr::StdVectorDynGroup<DskInfluenceGroup>& Groups() = 0;
};
