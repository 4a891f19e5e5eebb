/*
 * Registers three location actions under their content names and supplies the Execute that the
 * party artifact actions have in common. One template body serves three rows, and the row's kind
 * and giverGains fields steer it.
 */
#include "game/rules/coop_net/party_artifact_action.h"

#include "engine/core/class_registry.h"

// The registered names the content uses.
VYR_IMPLEMENT_TEMPLATE_CLASS(DskLocationActions::ReadAloud, "ReadAloud", &Vyr::NamedFactoryOf<DskLocationActions::ReadAloud>,
                             &Vyr::DefaultFactoryOf<DskLocationActions::ReadAloud>, nullptr, nullptr,
                             VYR_BASE(DskLocationActions::ReadAloud, DskLocationActions::MultiplayerAction))
VYR_IMPLEMENT_TEMPLATE_CLASS(DskLocationActions::FixYourGear, "FixYourGear",
                             &Vyr::NamedFactoryOf<DskLocationActions::FixYourGear>,
                             &Vyr::DefaultFactoryOf<DskLocationActions::FixYourGear>, nullptr, nullptr,
                             VYR_BASE(DskLocationActions::FixYourGear, DskLocationActions::ArtifactForEveryone))
VYR_IMPLEMENT_TEMPLATE_CLASS(DskLocationActions::Transcribe, "Transcribe",
                             &Vyr::NamedFactoryOf<DskLocationActions::Transcribe>,
                             &Vyr::DefaultFactoryOf<DskLocationActions::Transcribe>, nullptr, nullptr,
                             VYR_BASE(DskLocationActions::Transcribe, DskLocationActions::ArtifactForEveryone))

namespace DskLocationActions {

template <size_t Row>
bool PartyArtifactAction<Row>::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                                       DskLocationItemList&, IDskLocationScreen*) {
  ActOnParty(hero, locationOwner, kRow.kind, &Receive);
  // Receive is also the callback handed to ActOnParty; this direct call is the acting hero's own
  // share and passes NoPeerId for both ids.
  if (kRow.giverGains) Receive(hero, Vyr::NoPeerId(), Vyr::NoPeerId());
  return true;
}

// Execute is defined in this source file, so each row in use needs its explicit instantiation
// here; a further row used elsewhere without one would fail to link.
template class PartyArtifactAction<0>;
template class PartyArtifactAction<1>;
template class PartyArtifactAction<2>;

}  // namespace DskLocationActions
