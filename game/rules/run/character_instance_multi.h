#pragma once
// A co-op hero: the part the hero of the player at this computer and the other players' heroes share.
#include <optional>
#include <string>

#include "engine/online/peer_id.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"

class DskCharacterInstanceMulti : public DskCharacterInstanceBase {
  VYR_DECLARE_CLASS(DskCharacterInstanceMulti)
 public:
  explicit DskCharacterInstanceMulti(std::string name);
  ~DskCharacterInstanceMulti() override;
  Vyr::VariantId GetPlayerId() const { return playerId_; }
  void SetPlayerId(const Vyr::VariantId& playerId) { playerId_ = playerId; }
  // IDskInfluenceCharacter: the peer that plays this hero.
  std::optional<Vyr::VariantId> GetPlayerId() override { return playerId_; }

 protected:
  Vyr::VariantId playerId_ = Vyr::NoPeerId();
};
