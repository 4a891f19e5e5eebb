#pragma once
// The party action that gives a row's artifact of kPartyArtifacts to every teammate, one class per row; its
// instances are registered under the names the content uses (ReadAloud, FixYourGear, Transcribe).
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/online/peer_id.h"
#include "game/rules/coop_net/artifact_for_everyone.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

// The action of row `Row` of the table, registered under its own class name.
template <size_t Row>
class PartyArtifactAction
    : public std::conditional_t<kPartyArtifacts[Row].giverGains, ArtifactForEveryone, MultiplayerAction> {
  VYR_DECLARE_CLASS(PartyArtifactAction)
  using Base = std::conditional_t<kPartyArtifacts[Row].giverGains, ArtifactForEveryone, MultiplayerAction>;

 public:
  static constexpr const PartyArtifactRow& kRow = kPartyArtifacts[Row];
  static constexpr const char* kActionId = kRow.actionId;
  static constexpr const char* kArtifactName = kRow.artifactName;
  explicit PartyArtifactAction(std::string name) : Base(std::move(name)) {}
  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return kActionId; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  static void Receive(DskCharacterInstanceBase* hero, const Vyr::VariantId& from, const Vyr::VariantId& locationOwner) {
    ReceivePartyArtifact(kRow, hero, from, locationOwner);
  }
};
#define DSK_PARTY_ARTIFACT_ACTION(Row)                                       \
  template <>                                                                \
  ::Vyr::CppClass* PartyArtifactAction<Row>::StaticClass();                  \
  template <>                                                                \
  ::Vyr::Class* PartyArtifactAction<Row>::GetClass() const;                  \
  template <>                                                                \
  void* PartyArtifactAction<Row>::CastTo(const ::Vyr::Class* target);
DSK_PARTY_ARTIFACT_ACTION(0)
DSK_PARTY_ARTIFACT_ACTION(1)
DSK_PARTY_ARTIFACT_ACTION(2)
#undef DSK_PARTY_ARTIFACT_ACTION

// Only the teammates gain the artifact.
using ReadAloud = PartyArtifactAction<0>;
using FixYourGear = PartyArtifactAction<1>;
using Transcribe = PartyArtifactAction<2>;

}  // namespace DskLocationActions
