/*
 * Decides which heroes and lobbies fit together, by game variant, torment points and floor. For a
 * player seeking a party, the query builders narrow the platform search and GetLobbyScore and
 * SelectBestLobbyIdx rank what it returns. SelectCharacterForLobby and SelectCharacterForMember
 * then pick one of the player's own heroes, both leaning on PickClosestCharacter, while
 * ShouldAcknowledgeCharacter checks an incoming hero against the present party. Nothing is stored
 * between calls; kTormentSpread limits the differences in torments and also, in the endless
 * variant, in floors.
 */
#include "game/rules/coop_net/lobby_utils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/storage/root.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/torment_manager.h"

namespace DskLobbyUtils {

namespace {

// Without a torment manager the total is 0, which pins the torment bounds of a quick-play search
// to 0.
int32_t TotalTormentPoints() {
  DskTormentManager* torments = DskTormentManager::Instance();
  return torments ? torments->GetTotalTormentPoints() : 0;
}

// The sum is cut to a signed 16-bit value, so comparisons hold for totals up to 32767.
int32_t TormentOf(DskCharacterInstanceBase* hero) { return static_cast<int16_t>(hero->SumTormentPoints()); }
// The floor stored in the hero's parameters and the current floor come from different sources.
// Searches and lobby ranges use the stored one; scoring, picking and acknowledging use the current
// one.
int32_t StoredFloorOf(DskCharacterInstanceBase* hero) { return static_cast<int16_t>(hero->GetCharParam(CP_FLOOR)); }
int32_t CurrentFloorOf(DskCharacterInstanceBase* hero) { return hero->GetCurrentFloor(); }
std::string ClassNameOf(DskCharacterInstanceBase* hero) {
  DskCharacterClass* cls = hero->GetCharacterClass();
  return cls ? cls->GetName() : std::string();
}

Vyr::LobbySearchNumberFilter Number(const char* key, int32_t comparison, int32_t value) {
  return Vyr::LobbySearchNumberFilter{key, comparison, value};
}

}  // namespace

// Only the owner's call writes anything; any other member's call ends with a warning and leaves
// the lobby's properties alone.
void UpdateLobbyMetadata(const Characters& characters, bool quickPlay, Vyr::MultiplayerLobby& lobby) {
  if (!lobby.IsOwner()) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyUtils::UpdateLobbyMetadata -> Trying to update metadata not being lobby owner");
    return;
  }
  DskLobbyDescription(characters, quickPlay).WriteProperties(lobby);
}

// These filters demand equality, so widening a quick-play search never reaches another matchmaking
// version or game variant.
DskLobbySearchQuery CreateBaseSearchQuery(int32_t gameVariant) {
  using F = Vyr::LobbySearchNumberFilter;
  DskLobbySearchQuery query;
  query.textFilters.push_back({DskLobbyKeys::kVersion, GetMatchmakingVersion()});
  query.numberFilters.push_back(Number(DskLobbyKeys::kRegion, F::EQUAL, 0));
  query.numberFilters.push_back(Number(DskLobbyKeys::kGameVariant, F::EQUAL, gameVariant));
  return query;
}

// Asks for lobbies whose range overlaps that of the given heroes, and widens the range as stage
// grows. The result holds one query, or none for a variant other than standard and endless.
std::vector<DskLobbySearchQuery> CreateQuickPlaySearchQueries(const Characters& characters, int32_t stage) {
  using F = Vyr::LobbySearchNumberFilter;
  int32_t minT = -1, maxT = -1, minF = -1, maxF = -1;
  // Without heroes the variant stays standard, and at stage 0 the clamps below lift the -1 bounds
  // to 0 for torments and 1 for floors.
  int32_t variant = GAME_VARIANT_STANDARD;
  bool first = true;
  for (DskCharacterInstanceBase* hero : characters) {
    if (!hero) continue;
    const int32_t torment = TormentOf(hero), floor = StoredFloorOf(hero);
    if (first) {
      // The first hero decides the variant for the whole search; the variants of later ones are
      // not compared.
      variant = hero->gameVariant;
      minT = maxT = torment;
      minF = maxF = floor;
      first = false;
      continue;
    }
    minT = std::min(minT, torment);
    maxT = std::max(maxT, torment);
    minF = std::min(minF, floor);
    maxF = std::max(maxF, floor);
  }
  DskLobbySearchQuery query = CreateBaseSearchQuery(variant);
  if (variant == GAME_VARIANT_STANDARD) {
    const int32_t total = TotalTormentPoints();
    // Torments stay exact through stage 11. Stage 12 allows 12 / 6 = 2 points on either side and
    // stage 18 allows 3, as far as kTormentSpread permits.
    const int32_t slack = stage >= 12 && total != 0 ? std::min(stage / 6, kTormentSpread) : 0;
    // The two floor bounds widen in turns, two floors at a time: stage 1 gives down 2 and up 0,
    // stage 2 gives 2 and 2, stage 3 gives 4 and 2.
    const int32_t down = 2 * ((stage + 1) / 2);
    const int32_t up = 2 * (stage / 2);
    // Two ranges overlap when each one's minimum is no greater than the other's maximum, hence the
    // lobby's minimum is tested against our maximum and the other way round. For heroes with 3 and
    // 5 torments and no slack, the lobby's minimum must be at most 5 and its maximum at least 3.
    query.numberFilters.push_back(
        Number(DskLobbyKeys::kMinTorment, F::LESS_OR_EQUAL, std::clamp(maxT + slack, 0, total)));
    query.numberFilters.push_back(
        Number(DskLobbyKeys::kMaxTorment, F::GREATER_OR_EQUAL, std::clamp(minT - slack, 0, total)));
    query.numberFilters.push_back(
        Number(DskLobbyKeys::kMinFloor, F::LESS_OR_EQUAL, std::clamp(maxF + up, 1, kFinalFloor)));
    query.numberFilters.push_back(
        Number(DskLobbyKeys::kMaxFloor, F::GREATER_OR_EQUAL, std::clamp(minF - down, 1, kFinalFloor)));
  } else if (variant == GAME_VARIANT_ENDLESS) {
    // Endless searches widen by one floor a stage up to kTormentSpread. The upper bound is not
    // held to kFinalFloor, and torments are not filtered.
    const int32_t widen = std::min(stage, kTormentSpread);
    query.numberFilters.push_back(Number(DskLobbyKeys::kMinFloor, F::LESS_OR_EQUAL, maxF + widen));
    query.numberFilters.push_back(Number(DskLobbyKeys::kMaxFloor, F::GREATER_OR_EQUAL, std::max(minF - widen, 1)));
  } else {
    return {};
  }
  return {query};
}

// Needs no heroes. Lobbies whose maximum torment is 0 are left out, and the minimum may exceed the
// points cap by up to kTormentSpread.
DskLobbySearchQuery CreateTormentLobbySearchQuery() {
  using F = Vyr::LobbySearchNumberFilter;
  DskLobbySearchQuery query;
  query.textFilters.push_back({DskLobbyKeys::kVersion, GetMatchmakingVersion()});
  query.numberFilters.push_back(Number(DskLobbyKeys::kRegion, F::EQUAL, 0));
  query.numberFilters.push_back(Number(DskLobbyKeys::kMaxTorment, F::GREATER, 0));
  query.numberFilters.push_back(
      Number(DskLobbyKeys::kMinTorment, F::LESS_OR_EQUAL, DskTormentManager::GetPointsCap() + kTormentSpread));
  query.numberFilters.push_back(Number(DskLobbyKeys::kGameVariant, F::EQUAL, GAME_VARIANT_STANDARD));
  return query;
}

// Rates how well one hero suits one lobby member; 0 means no match. Torment distance weighs most,
// then floor and class.
int32_t GetCharacterScore(const DskLobbyDescription::Character& member, DskCharacterInstanceBase* character) {
  if (!character) return 0;
  const int32_t mF = member.floor, mT = member.torment;
  const int32_t cF = CurrentFloorOf(character), cT = TormentOf(character);
  if (character->gameVariant == GAME_VARIANT_STANDARD) {
    // In the standard variant, a hero on the final floor only matches a member who is there too,
    // and one without torments only a member without torments.
    if ((mF == kFinalFloor) != (cF == kFinalFloor)) return 0;
    if ((mT == 0) != (cT == 0)) return 0;
  } else if (character->gameVariant == GAME_VARIANT_ENDLESS) {
    if (std::abs(mF - cF) > kTormentSpread) return 0;
  }
  // One torment point is worth 36. With a total of 100 and torments 10 and 12 the base is 98 * 36
  // = 3528. On the same floor, a different class gives 3552 and the same class 3540; three floors
  // apart gives 3537 whatever the classes.
  const int32_t base = (TotalTormentPoints() - std::abs(mT - cT)) * 36;
  if (mF == cF) return member.className == ClassNameOf(character) ? base + 12 : base + 24;
  return base + 12 - std::abs(mF - cF);
}

// Returns -1 for a lobby that is out of the question, otherwise the best score of any pairing of a
// hero with a member.
float GetLobbyScore(const Characters& characters, int32_t maxMembers, const Vyr::MultiplayerLobbySearchResult& result,
                    const Vyr::VariantId& ownLobbyId) {
  if (result.lobbyId == ownLobbyId || result.GetMemberCount() > maxMembers) return -1;
  // The bonus favours a player who is alone, but its 10 points stay below the 12 that separate a
  // different class from the same one on an equal floor.
  const float bonus = result.GetMemberCount() == 1 ? 10.0f : 0.0f;
  const DskLobbyDescription lobby(result);
  // Of two players alone in quick-play lobbies, only the one with the larger lobby moves.
  if (lobby.isQuickPlay && !(result.lobbyId < ownLobbyId) && Vyr::PeerIdIsValid(ownLobbyId)) return -1;
  int32_t best = 0;
  for (DskCharacterInstanceBase* character : characters) {
    if (!character) continue;
    // Outside quick play, both ends of the lobby's range must lie within kTormentSpread of the
    // hero, in torments or, for endless, in floors. Quick-play lobbies skip this and depend on the
    // member scores alone.
    if (!lobby.isQuickPlay) {
      const int32_t torment = TormentOf(character), floor = StoredFloorOf(character);
      if (lobby.gameVariant == GAME_VARIANT_STANDARD && (std::abs(lobby.minTorment - torment) > kTormentSpread ||
                                                         std::abs(lobby.maxTorment - torment) > kTormentSpread))
        continue;
      if (lobby.gameVariant == GAME_VARIANT_ENDLESS &&
          (std::abs(lobby.minFloor - floor) > kTormentSpread || std::abs(lobby.maxFloor - floor) > kTormentSpread))
        continue;
    }
    // The maximum is taken, not a sum, so a larger party does not score higher merely for having
    // more members.
    for (const DskLobbyDescription::Character& member : lobby.characters)
      best = std::max(best, GetCharacterScore(member, character));
  }
  // A best of 0 means that no pairing matched; it becomes -1 before the bonus could make such a
  // lobby look usable.
  return best == 0 ? -1.0f : static_cast<float>(best) + bonus;
}

int32_t SelectBestLobbyIdx(const Characters& characters, const SearchResults& results, int32_t maxMembers,
                           const Vyr::VariantId& ownLobbyId) {
  int32_t bestIndex = -1;
  float bestScore = 0;
  for (size_t i = 0; i < results.size(); ++i) {
    // Empty results are skipped but still counted, so the returned index is valid in the caller's
    // list.
    if (!results[i]) continue;
    const float score = GetLobbyScore(characters, maxMembers, *results[i], ownLobbyId);
    // The first result is taken whatever its score, even -1, and the check after the loop rejects
    // it if nothing better came. On equal scores the earlier lobby stays.
    if (bestIndex < 0 || score > bestScore) {
      bestIndex = static_cast<int32_t>(i);
      bestScore = score;
    }
  }
  if (bestIndex < 0 || bestScore < 0) return -1;
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyUtils::SelectBestLobbyIdx -> Best score: %f", static_cast<double>(bestScore));
  return bestIndex;
}

int32_t SelectBestLobby(const Characters& characters, const SearchResults& results, int32_t maxMembers,
                        const Vyr::VariantId& ownLobbyId) {
  return SelectBestLobbyIdx(characters, results, maxMembers, ownLobbyId);
}

// Returns null when the versions differ or no hero fits. Outside quick play the choice goes by the
// lobby's torment range instead of by its individual members.
DskCharacterInstanceBase* SelectCharacterForLobby(const Characters& characters, const DskLobbyDescription& lobby) {
  if (lobby.version != GetMatchmakingVersion()) return nullptr;
  if (!lobby.isQuickPlay) return SelectCharacterByTormentRange(characters, lobby);
  DskCharacterInstanceBase* chosen = nullptr;
  int32_t bestScore = 0;
  for (DskCharacterInstanceBase* character : characters) {
    if (!character) continue;
    for (const DskLobbyDescription::Character& member : lobby.characters) {
      // GetCharacterScore does not limit the torment distance itself, so the limit is applied here
      // for each pairing.
      if (std::abs(member.torment - TormentOf(character)) > kTormentSpread) continue;
      const int32_t score = GetCharacterScore(member, character);
      // Starting from 0 with a strict comparison means that a score of 0, a mismatch, never
      // selects a hero.
      if (score > bestScore) {
        bestScore = score;
        chosen = character;
      }
    }
  }
  return chosen;
}

// Looks for heroes inside the lobby's torment range first, then one point further out per round,
// so closeness in torments comes before floor and class.
DskCharacterInstanceBase* SelectCharacterByTormentRange(const Characters& characters,
                                                        const DskLobbyDescription& lobby) {
  // This is the room left before the party reaches its widest allowed spread. A range of 4 to 6
  // already uses 2 points, leaving kTormentSpread - 2 rounds of widening. A lobby without torments
  // gets round 0 only.
  const int32_t rounds = lobby.maxTorment != 0 ? lobby.minTorment - lobby.maxTorment + kTormentSpread : 0;
  // A party already spread wider than a party may be takes nobody.
  if (rounds < 0) return nullptr;
  for (int32_t step = 0; step <= rounds; ++step) {
    Characters candidates;
    for (DskCharacterInstanceBase* character : characters) {
      if (!character) continue;
      const int32_t torment = TormentOf(character);
      // The distance is 0 inside the range and otherwise counts from the nearer end: for a range
      // of 4 to 6, torments of 3 and 7 are both at distance 1.
      const int32_t distance = std::max({lobby.minTorment - torment, 0, torment - lobby.maxTorment});
      // A hero without torments only joins where it fits as it is.
      if (torment == 0 ? distance == 0 : distance <= step) candidates.push_back(character);
    }
    // The first round with a candidate settles the matter, even if PickClosestCharacter then turns
    // down its heroes because of their floors.
    if (!candidates.empty()) return PickClosestCharacter(candidates, lobby.characters);
  }
  return nullptr;
}

// Picks the hero whose current floor is nearest the members' mean floor, so members on floors 10
// and 13 give a target of 11.5.
DskCharacterInstanceBase* PickClosestCharacter(const Characters& characters,
                                               const std::vector<DskLobbyDescription::Character>& records) {
  // Without members there is no mean floor to be close to.
  if (records.empty()) return nullptr;
  uint16_t sum = 0;
  bool allRecordsFinal = true;
  for (const DskLobbyDescription::Character& record : records) {
    sum = static_cast<uint16_t>(sum + static_cast<uint16_t>(record.floor));
    allRecordsFinal = allRecordsFinal && record.floor == kFinalFloor;
  }
  const float mean = static_cast<float>(sum) / static_cast<float>(records.size());
  // The final-floor rule below applies only when the whole list is standard; a single hero of
  // another variant switches it off for the others too.
  const bool allRegular = std::all_of(characters.begin(), characters.end(), [](DskCharacterInstanceBase* c) {
    return !c || c->gameVariant == GAME_VARIANT_STANDARD;
  });
  auto classListed = [&records](DskCharacterInstanceBase* character) {
    const std::string name = ClassNameOf(character);
    return std::any_of(records.begin(), records.end(),
                       [&name](const DskLobbyDescription::Character& r) { return r.className == name; });
  };
  DskCharacterInstanceBase* chosen = nullptr;
  float bestDistance = FLT_MAX;
  for (DskCharacterInstanceBase* character : characters) {
    if (!character) continue;
    const int32_t floor = CurrentFloorOf(character);
    // If each member is on the final floor, only heroes there qualify. Otherwise heroes on the
    // final floor are left out, also when just some of the members have reached it.
    if (allRegular && (floor == kFinalFloor) != allRecordsFinal) continue;
    const float distance = std::fabs(static_cast<float>(floor) - mean);
    if (!chosen || distance < bestDistance) {
      chosen = character;
      bestDistance = distance;
    } else if (distance == bestDistance && classListed(chosen)) {
      // Of equally close heroes, one whose class the party lacks is preferred.
      chosen = character;
    }
  }
  return chosen;
}

// Keeps the heroes within allowed torment points of the joining one. Without a joining hero the
// result is empty.
Characters FilterCharactersByTorment(const Characters& characters, DskCharacterInstanceBase* joining, int32_t allowed) {
  Characters kept;
  if (!joining) return kept;
  const int32_t joiningTorment = TormentOf(joining);
  const bool joiningFinal = CurrentFloorOf(joining) == kFinalFloor;
  for (DskCharacterInstanceBase* character : characters) {
    if (!character) continue;
    const int32_t torment = TormentOf(character);
    // Zero torments is a class of its own: 0 and 1 are one point apart but never go together.
    if ((torment == 0) != (joiningTorment == 0)) continue;
    if (std::abs(torment - joiningTorment) > allowed) continue;
    // Only one direction is tested here. For a joining hero below the final floor,
    // PickClosestCharacter drops the final-floor heroes from an all-standard list.
    if (joiningFinal && CurrentFloorOf(character) != kFinalFloor) continue;
    kept.push_back(character);
  }
  return kept;
}

// The reverse of choosing a hero for a lobby: the joining hero is treated as a party of one, so
// its own floor becomes the mean to get close to.
DskCharacterInstanceBase* SelectCharacterForMember(const Characters& characters, DskCharacterInstanceBase* joining) {
  if (!joining) return nullptr;
  const std::vector<DskLobbyDescription::Character> record{
      {ClassNameOf(joining), CurrentFloorOf(joining), TormentOf(joining)}};
  if (joining->gameVariant == GAME_VARIANT_ENDLESS) {
    DskCharacterInstanceBase* chosen = PickClosestCharacter(characters, record);
    if (chosen && CurrentFloorOf(joining) - CurrentFloorOf(chosen) > kTormentSpread) return nullptr;
    return chosen;
  }
  if (joining->gameVariant != GAME_VARIANT_STANDARD) return nullptr;
  const int32_t widest = TormentOf(joining) == 0 ? 0 : kTormentSpread;
  // Widens one point at a time so that the nearest torments win. For a joining hero with 8 and own
  // heroes with 6 and 9, round 0 finds nothing and round 1 keeps the 9, provided kTormentSpread is
  // at least 1.
  for (int32_t allowed = 0; allowed <= widest; ++allowed) {
    Characters candidates = FilterCharactersByTorment(characters, joining, allowed);
    if (!candidates.empty()) return PickClosestCharacter(candidates, record);
  }
  return nullptr;
}

// The tests run from general to specific, and a refusal is logged with its reason, except for a
// null hero.
bool ShouldAcknowledgeCharacter(const Characters& lobbyCharacters, DskCharacterInstanceBase* incoming) {
  if (!incoming) return false;
  Characters party;
  // Null entries are dropped first, so the loops below and party.front() can use the heroes
  // directly.
  for (DskCharacterInstanceBase* character : lobbyCharacters)
    if (character) party.push_back(character);
  const std::string own = GetMatchmakingVersion();
  if (incoming->gameVersion != own) {
    Vyr::Log(Vyr::LOG_INFO, "DskLobbyUtils::ShouldAcknowledgeCharacter -> Game version mismatch: %s, %s",
             own.c_str(), incoming->gameVersion.c_str());
    return false;
  }
  for (DskCharacterInstanceBase* character : party) {
    if (character->gameVariant != incoming->gameVariant) {
      Vyr::Log(Vyr::LOG_INFO, "DskLobbyUtils::ShouldAcknowledgeCharacter -> Game variant mismatch");
      return false;
    }
  }
  const int32_t incomingFloor = CurrentFloorOf(incoming);
  if (incoming->gameVariant == GAME_VARIANT_ENDLESS) {
    for (DskCharacterInstanceBase* character : party) {
      // The incoming hero is compared with each member separately, so one member too far away is
      // enough for a refusal.
      if (std::abs(CurrentFloorOf(character) - incomingFloor) > kTormentSpread) {
        Vyr::Log(Vyr::LOG_INFO, "DskLobbyUtils::ShouldAcknowledgeCharacter -> Endless floor spread to wide");
        return false;
      }
    }
    return true;
  }
  if (incoming->gameVariant != GAME_VARIANT_STANDARD) return true;
  // An empty party has no range to violate, and party.front() below needs at least one hero.
  if (party.empty()) return true;
  int32_t min = TormentOf(party.front()), max = min;
  for (DskCharacterInstanceBase* character : party) {
    min = std::min(min, TormentOf(character));
    max = std::max(max, TormentOf(character));
  }
  const int32_t torment = TormentOf(incoming);
  // This is the spread the party would have with the newcomer, measured to the far end. For a
  // party of 4 to 6, an incoming 2 gives 6 - 2 = 4 and a 9 gives 9 - 4 = 5; a 5 lies inside and
  // gives 0.
  const int32_t spread = torment < min ? max - torment : torment > max ? torment - min : 0;
  if (spread > kTormentSpread) {
    Vyr::Log(Vyr::LOG_INFO,
             "DskLobbyUtils::ShouldAcknowledgeCharacter -> Difference between torments: (%d, %d) and %d is "
             "greater than limit (%d)",
             min, max, torment, kTormentSpread);
    return false;
  }
  // A party without torments refuses a hero with some, and a party whose members all have some
  // refuses a hero with none. A mixed party, with minimum 0 and a maximum above it, passes either
  // kind.
  if ((max == 0 && torment > 0) || (torment == 0 && min > 0)) {
    Vyr::Log(Vyr::LOG_INFO, "DskLobbyUtils::ShouldAcknowledgeCharacter -> Cannot match torments: (%d, %d) and %d",
             min, max, torment);
    return false;
  }
  const bool someBelowFinal = std::any_of(party.begin(), party.end(),
                                          [](DskCharacterInstanceBase* c) { return CurrentFloorOf(c) < kFinalFloor; });
  // A hero on the final floor gets in only if the whole party is there, and one below it only if
  // at least one member is below it as well.
  if (someBelowFinal != (incomingFloor < kFinalFloor)) {
    Vyr::LogScope scope(Vyr::LOG_INFO, "Matchmaking max floor mismatch");
    Vyr::Log(Vyr::LOG_INFO,
             "DskLobbyUtils::ShouldAcknowledgeCharacter -> One or more character on final floor, cannot match");
    Vyr::Log(Vyr::LOG_INFO, "Incoming: %d", incomingFloor);
    for (DskCharacterInstanceBase* character : party)
      Vyr::Log(Vyr::LOG_INFO, "Lobby: %d", CurrentFloorOf(character));
    return false;
  }
  return true;
}

// Goes by the lobby's published description, not by live heroes. A standard lobby that lists no
// characters counts as true, because all_of holds for an empty range.
bool AreAllMembersOnFinalFloor(const Vyr::MultiplayerLobby& lobby) {
  const DskLobbyDescription description(lobby);
  if (description.gameVariant != GAME_VARIANT_STANDARD) return false;
  return std::all_of(description.characters.begin(), description.characters.end(),
                     [](const DskLobbyDescription::Character& c) { return c.floor >= kFinalFloor; });
}

}  // namespace DskLobbyUtils
