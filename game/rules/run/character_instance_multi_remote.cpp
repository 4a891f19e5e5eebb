/*
 * Stands in for a hero that is played on another machine. CreateForPlayer builds it with a fixed
 * name and a lobby component, and takes the player id from its caller where the local hero asks
 * the multiplayer service. Both save methods only write a log line, so no save slot is touched
 * from here.
 */
#include "game/rules/run/character_instance_multi_remote.h"

#include <utility>

#include "engine/core/property.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_lobby_component.h"

using namespace DskCharacterVariantsShared;

VYR_CLASS(DskCharacterInstanceMultiRemote, DskCharacterInstanceMulti)
VYR_BUILDABLE_FROM_STREAMS(DskCharacterInstanceMultiRemote)

void DskCharacterInstanceMultiRemote::RegisterProperties(Vyr::CppClass* cls) { AddBaseGroups(cls, false, "", false); }

DskCharacterInstanceMultiRemote::DskCharacterInstanceMultiRemote(std::string name)
    : DskCharacterInstanceMulti(std::move(name)) {
  InitGroups();
}

DskCharacterInstanceMultiRemote::~DskCharacterInstanceMultiRemote() { RemoveAllGroups(true); }

void DskCharacterInstanceMultiRemote::InitGroups() {
  // One group fewer than the local hero: PARTY is not set here, and the torment groups are kHeld
  // where the local hero has kSaved.
  SetGroupCount(6);
  InstallBaseGroups();
  InstallTormentGroups(kHeld, kHeld);
}

DskCharacterInstanceMultiRemote* DskCharacterInstanceMultiRemote::CreateForPlayer(const Vyr::VariantId& playerId) {
  auto* hero = new DskCharacterInstanceMultiRemote("Unknown");
  hero->playerId_ = playerId;
  // This reference keeps the component alive until the hero's group holds it. The hero itself is
  // returned without one, so the caller must take it.
  Vyr::StrongRef<DskCharacterLobbyComponent> component(new DskCharacterLobbyComponent("Lobby Component"));
  hero->InsertObject(component.Get(), COMPONENTS, 0);
  return hero;
}

int DskCharacterInstanceMultiRemote::ProcessEvent(Vyr::VyrEvent* event) {
  return ForwardEventToParents(event, {DskCharacterInstanceBase::StaticClass()});
}

void DskCharacterInstanceMultiRemote::SaveContinuingRun() {
  Vyr::Log(Vyr::LOG_WARNING, "DskCharacterInstanceMultiRemote -> SaveAlive called, ignoring");
}

void DskCharacterInstanceMultiRemote::SaveFinishedRun() {
  Vyr::Log(Vyr::LOG_WARNING, "DskCharacterInstanceMultiRemote -> SaveDead called, ignoring");
}
