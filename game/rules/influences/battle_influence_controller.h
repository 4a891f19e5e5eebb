#pragma once
// The battle's container of live influences (DskInfluenceController) with its groups: one for the
// battle as a whole, one per hero.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/online/peer_id.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_group.h"

class DskBattleInfluenceController : public DskInfluenceController {
  VYR_DECLARE_CLASS(DskBattleInfluenceController)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);

  explicit DskBattleInfluenceController(std::string name);
  ~DskBattleInfluenceController() override;

  void CreateGroups(IDskInfluenceBattle* battle) override;
  bool PushInfluence(DskInfluenceInstanceBase* influence, Vyr::Object* owner, uint32_t position) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void UpdateInfluences(float frameTime, IDskRunningBattle* battle) override;
  DskInfluenceGroup* GetGroup(Vyr::Object* owner) override;
  DskInfluenceGroup* GetGlobalGroup() override;
  int32_t CountInfluence(const std::string& name, uint32_t linkedCharacterId, int32_t mode) override;
  int32_t CountInfluenceByTag(uint32_t linkedCharacterId, int32_t mode, const char* tag) override;
  DskInfluenceInstanceBase* FindInfluence(const std::string& name) override;
  DskInfluenceInstanceBase* FindCharacterInfluence(const std::string& name, uint32_t linkedCharacterId) override;
  bool NeedsSync() override;
  bool EncodeInstance(Vyr::File* stream) override;
  void MarkSynced() override;
  DskInfluenceGroup* DecodeInstance(Vyr::File* stream, const Vyr::VariantId& sender) override;
  bool DecodeSync(Vyr::File* stream, const Vyr::VariantId& sender) override;
  void SetServer(bool server) override;
  void SetServerPeer(const Vyr::VariantId& peer) override { serverPeer_ = peer; }
  void SetGroupRunner(Vyr::Object* hero, const std::optional<Vyr::VariantId>& peer) override;

  Vyr::StdVectorDynGroup<DskInfluenceGroup>& Groups() override { return groups_; }

 private:
  // Reads a group's owner; false, with an error line, when the message ends inside it.
  static bool ReadOwner(Vyr::File* stream, Vyr::VariantId& owner);
  // The group of that owner when `sender` may send it (see DecodeInstance), else null.
  DskInfluenceGroup* GroupSentBy(const Vyr::VariantId& owner, const Vyr::VariantId& sender);

  Vyr::StdVectorDynGroup<DskInfluenceGroup> groups_;
  Vyr::VariantId serverPeer_ = Vyr::NoPeerId();
  std::map<const Vyr::Object*, Vyr::VariantId> runners_;
};
