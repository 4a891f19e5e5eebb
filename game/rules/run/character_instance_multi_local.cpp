/*
 * Builds, restarts and saves the hero of the local user. The constructor installs the object
 * groups and then takes over the platform user's id and display name, stopping at the first thing
 * that is absent. Events and restarts go to helpers that the single-player hero uses too. The two
 * save methods differ only in the slot number they pass to DskLoaderSaver, picked from gameVariant
 * and earlierEndless.
 */
#include "game/rules/run/character_instance_multi_local.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/online/multiplayer.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/loader_saver.h"
#include "platform/steam/steam_api.h"

using namespace DskCharacterVariantsShared;

VYR_CLASS(DskCharacterInstanceMultiLocal, DskCharacterInstanceMulti)
VYR_BUILDABLE_FROM_STREAMS(DskCharacterInstanceMultiLocal)

void DskCharacterInstanceMultiLocal::RegisterProperties(Vyr::CppClass* cls) {
  AddBaseGroups(cls, true, "Teammates", false);
}

DskCharacterInstanceMultiLocal::DskCharacterInstanceMultiLocal(std::string name)
    : DskCharacterInstanceMulti(std::move(name)) {
  // The groups come before the early returns below, so a hero without a game, multiplayer service
  // or signed-in user still has them.
  InitGroups();
  IDskGame* game = DskGameEdges::Game();
  Vyr::Multiplayer* multiplayer = game ? game->GetMultiplayer() : nullptr;
  if (!multiplayer) return;
  // No user signed in: the hero stays nobody's until one is.
  const Vyr::VariantId self = multiplayer->GetLocalPeerId();
  if (!Vyr::PeerIdIsValid(self)) return;
  playerId_ = self;
  SetNativePlatformId(Vyr::PeerIdToString(playerId_));
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  // Only a number id can be turned into a CSteamID; another kind keeps the id set above but gets
  // no username here.
  if (!friends || playerId_.GetKind() != Vyr::VariantId::KIND_NUMBER) return;
  const char* persona = friends->GetFriendPersonaName(Steam::CSteamID(playerId_.GetNumber()));
  SetUsername(persona ? persona : "");
}

// teammates_ belongs to this class and is destroyed before the base, so the groups are emptied
// while it still exists.
DskCharacterInstanceMultiLocal::~DskCharacterInstanceMultiLocal() { RemoveAllGroups(true); }

void DskCharacterInstanceMultiLocal::InitGroups() {
  SetGroupCount(7);
  InstallBaseGroups();
  teammates_.flags = kHeld;
  SetGroup(PARTY, &teammates_);
  InstallTormentGroups(kSaved, kSaved);
}

int DskCharacterInstanceMultiLocal::ProcessEvent(Vyr::VyrEvent* event) { return OwnHeroProcessEvent(*this, event); }

bool DskCharacterInstanceMultiLocal::ReInit() {
  if (!DskCharacterInstanceBase::ReInit()) return false;
  return OwnHeroReInit(*this);
}

void DskCharacterInstanceMultiLocal::SaveContinuingRun() {
  DskLoaderSaver::SaveCharacter(this, gameVariant == GAME_VARIANT_STANDARD ? 1 : 9, GetSaveId());
}

void DskCharacterInstanceMultiLocal::SaveFinishedRun() {
  DskLoaderSaver::SaveCharacter(this, earlierEndless ? 6 : gameVariant == GAME_VARIANT_ENDLESS ? 10 : 2, GetSaveId());
}

void DskCharacterInstanceMultiLocal::AfterLoad() {
  DskCharacterInstanceMulti::AfterLoad();
  if (gameVariant != GAME_VARIANT_ENDLESS) return;
  // Holding references in a copy lets RemoveObject change the group during the loop. At floor 10 a
  // modifier that begins at 10 or 12 goes and one that begins at 9 stays.
  std::vector<Vyr::StrongRef<DskEndlessModifierInstance>> modifiers(endlessModifiers_.Members().begin(),
                                                                    endlessModifiers_.Members().end());
  for (auto& modifier : modifiers)
    if (modifier->GetFloorBegin() >= GetCharParam(CP_FLOOR)) RemoveObject(modifier.Get(), ENDLESS_MODIFIERS, 0);
}

std::vector<Vyr::Object*> DskCharacterInstanceMultiLocal::GetTeammates() {
  return {teammates_.Members().begin(), teammates_.Members().end()};
}
