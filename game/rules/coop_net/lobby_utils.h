#pragma once
// Rules of who plays with whom: the matchmaking version that separates builds, the lobby searches of
// quick play and of the torment lobbies, the score that ranks found lobbies, the choice of a hero for
// a lobby or for a joining player, the host's test of a joining hero and the lobby's metadata.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/online/multiplayer.h"
#include "game/rules/coop_net/lobby_description.h"
#include "game/rules/run/matchmaking.h"

class DskCharacterInstanceBase;

// The filters of one lobby search.
struct DskLobbySearchQuery {
  std::vector<Vyr::LobbySearchTextFilter> textFilters;
  std::vector<Vyr::LobbySearchNumberFilter> numberFilters;
};

namespace DskLobbyUtils {

// The last floor of a regular run, whose heroes only play with heroes on it.
inline constexpr int32_t kFinalFloor = 12;
// The widest torment gap between heroes of one party.
inline constexpr int32_t kTormentSpread = 4;

using Characters = std::vector<DskCharacterInstanceBase*>;
using SearchResults = std::vector<std::shared_ptr<Vyr::MultiplayerLobbySearchResult>>;

// The owner writes the description of `characters` into the lobby; anybody else only logs a warning.
void UpdateLobbyMetadata(const Characters& characters, bool quickPlay, Vyr::MultiplayerLobby& lobby);

// Same version, region 0 and the game variant.
DskLobbySearchQuery CreateBaseSearchQuery(int32_t gameVariant);
// The search of quick play for a group of heroes; a higher stage widens the floors and, from stage
// 12 in a game with torments, the torment levels. Empty for a variant other than 0 and 1.
std::vector<DskLobbySearchQuery> CreateQuickPlaySearchQueries(const Characters& characters, int32_t stage);
// Regular lobbies with torments up to 4 above what the player may choose.
DskLobbySearchQuery CreateTormentLobbySearchQuery();

// How well the hero suits a lobby member; 0 when they must not play together.
int32_t GetCharacterScore(const DskLobbyDescription::Character& member, DskCharacterInstanceBase* character);
// The best score of any hero against any member of the found lobby (plus 10 for a lobby of one);
// -1 for the own lobby, a lobby with more members than `maxMembers`, one nobody suits, and of two
// quick-play lobbies the one with the larger id (its owner comes to the other).
float GetLobbyScore(const Characters& characters, int32_t maxMembers, const Vyr::MultiplayerLobbySearchResult& result,
                    const Vyr::VariantId& ownLobbyId);
// The first result of the highest score, or -1 when all are refused (or there are none).
int32_t SelectBestLobbyIdx(const Characters& characters, const SearchResults& results, int32_t maxMembers,
                           const Vyr::VariantId& ownLobbyId);
int32_t SelectBestLobby(const Characters& characters, const SearchResults& results, int32_t maxMembers,
                        const Vyr::VariantId& ownLobbyId);

// The hero to bring into the described lobby; null when none suits or the lobby is of another version.
DskCharacterInstanceBase* SelectCharacterForLobby(const Characters& characters, const DskLobbyDescription& lobby);
// For a lobby not made by quick play: the heroes within its torment range, widened step by step.
DskCharacterInstanceBase* SelectCharacterByTormentRange(const Characters& characters, const DskLobbyDescription& lobby);
// The local hero that suits a joining hero best; null when none does.
DskCharacterInstanceBase* SelectCharacterForMember(const Characters& characters, DskCharacterInstanceBase* joining);
// The hero whose floor is closest to the members' mean floor, keeping final-floor heroes with their
// like; null without heroes or members.
DskCharacterInstanceBase* PickClosestCharacter(const Characters& characters,
                                               const std::vector<DskLobbyDescription::Character>& records);
// The heroes as tormented as the joining one, within `allowed` points, and on the final floor when it is.
Characters FilterCharactersByTorment(const Characters& characters, DskCharacterInstanceBase* joining, int32_t allowed);
// The host's test whether a joining hero may play with the lobby's heroes.
bool ShouldAcknowledgeCharacter(const Characters& lobbyCharacters, DskCharacterInstanceBase* incoming);
// A regular lobby whose every listed hero stands on the final floor (or that lists none).
bool AreAllMembersOnFinalFloor(const Vyr::MultiplayerLobby& lobby);

}  // namespace DskLobbyUtils
