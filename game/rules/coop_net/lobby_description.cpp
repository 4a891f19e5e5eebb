/*
 * Turns a party into the key/value texts a lobby carries, and such texts back into a party
 * summary. The hero constructor gathers the summary and WriteProperties stores it. The three
 * sources that can be read back each wrap their metadata lookup in a Getter, so that one Read
 * parses them by the same rules. Read treats the texts as foreign input: numbers go through
 * ParseNumber and fall back to defaults, and the hero count is capped. CreateFittingCharacter
 * works on the filled summary alone, so the description must be built or read before it is called.
 */
#include "game/rules/coop_net/lobby_description.h"

#include <algorithm>
#include <climits>
#include <set>

#include "engine/storage/root.h"
#include "game/rules/coop_net/lobby_new_character.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/torment_manager.h"

namespace {

// Used for numbers that are absent and for numbers that do not parse; the text itself is not
// logged, only its key.
void LogMissing(const std::string& key) {
  Vyr::Log(Vyr::LOG_ERROR, "DskLobbyDescription::ReadProperties -> properties_container property missing (%s)",
           key.c_str());
}

}  // namespace

DskLobbyDescription::DskLobbyDescription(const std::vector<DskCharacterInstanceBase*>& heroes, bool quickPlay)
    : isQuickPlay(quickPlay), version(DskLobbyUtils::GetMatchmakingVersion()) {
  // Null heroes are skipped, so the first non-null one seeds the variant and both ranges. Seeding
  // matters: starting from the default minFloor of 1, a party on floors 9 and 12 would advertise 1
  // to 12. When no hero is left, the defaults stay.
  bool first = true;
  for (DskCharacterInstanceBase* hero : heroes) {
    if (!hero) continue;
    DskCharacterClass* cls = hero->GetCharacterClass();
    // Both values are narrowed to 16 bits and widened again with their sign, so a number beyond
    // that range wraps: 70000 would become 4464.
    const int32_t torment = static_cast<int16_t>(hero->SumTormentPoints());
    const int32_t storedFloor = static_cast<int16_t>(hero->GetCharParam(CP_FLOOR));
    // The entry lists the hero's current floor, while the floor range below is built from the
    // stored CP_FLOOR value. The two may differ, so the range cannot be recomputed from the
    // entries.
    characters.push_back(
        Character{cls ? cls->GetName() : std::string(), static_cast<int16_t>(hero->GetCurrentFloor()), torment});
    if (first) {
      gameVariant = hero->gameVariant;
      minFloor = maxFloor = storedFloor;
      minTorment = maxTorment = torment;
      first = false;
      continue;
    }
    // Stored floors 12, 9 and 15 give minFloor 12, then 9, and maxFloor 12, then 15. The variant
    // is not compared; the first hero's stands for the party.
    minFloor = std::min(minFloor, storedFloor);
    maxFloor = std::max(maxFloor, storedFloor);
    minTorment = std::min(minTorment, torment);
    maxTorment = std::max(maxTorment, torment);
  }
}

DskLobbyDescription::DskLobbyDescription(const Vyr::MultiplayerLobby& lobby) { ReadProperties(lobby); }
DskLobbyDescription::DskLobbyDescription(const Vyr::MultiplayerLobbySearchResult& result) { ReadProperties(result); }
DskLobbyDescription::DskLobbyDescription(const Vyr::MultiplayerLobbyMetadataCheck& check) { ReadProperties(check); }

void DskLobbyDescription::ReadProperties(const Vyr::MultiplayerLobby& lobby) {
  Read([&lobby](const std::string& key) { return lobby.GetMetadata(key); });
}

void DskLobbyDescription::ReadProperties(const Vyr::MultiplayerLobbySearchResult& result) {
  Read([&result](const std::string& key) { return result.GetMetadata(key); });
}

void DskLobbyDescription::ReadProperties(const Vyr::MultiplayerLobbyMetadataCheck& check) {
  Read([&check](const std::string& key) { return check.GetMetadata(key); });
}

// Digits after the optional sign are gathered until another character ends them: "12abc" gives 12,
// while "-", "+5" and an empty text give nothing. The limit is tested after each digit, so the
// 64-bit magnitude cannot overflow however long the text is. "-2147483648" reaches its limit
// exactly and is accepted; the same digits without the sign are refused.
std::optional<int32_t> DskLobbyDescription::ParseNumber(const std::string& text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  // Accumulated as a magnitude so that the most negative value still fits.
  const int64_t limit = negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX};
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// The one place that builds these keys for both Read and WriteProperties, so the two sides cannot
// drift apart. Index 0 with KEY_FLOOR gives "Char_0_floor".
std::string DskLobbyDescription::GetCharacterKey(int32_t kind, int32_t index) {
  const char* suffix = nullptr;
  switch (kind) {
    case KEY_CLASS:
      suffix = "class";
      break;
    case KEY_FLOOR:
      suffix = "floor";
      break;
    case KEY_TORMENT:
      suffix = "torment";
      break;
    default:
      return std::string();
  }
  return "Char_" + std::to_string(index) + "_" + suffix;
}

void DskLobbyDescription::Read(const Getter& get) {
  // A number that is missing or does not parse is logged by its key.
  auto number = [&get](const std::string& key) {
    std::optional<int32_t> value = ParseNumber(get(key));
    if (!value) LogMissing(key);
    return value;
  };
  // The failed lookup is logged inside number, so a caller that takes the fallback needs no report
  // of its own.
  auto numberOr = [&number](const std::string& key, int32_t fallback) { return number(key).value_or(fallback); };

  // Kept optional instead of defaulted: a missing count is logged here and then ends the read at
  // the same early return as a count below 1.
  const std::optional<int32_t> count = number(DskLobbyKeys::kNumCharacters);
  isQuickPlay = numberOr(DskLobbyKeys::kIsQuickPlay, 0) > 0;
  version = get(DskLobbyKeys::kVersion);
  if (version.empty())
    Vyr::Log(Vyr::LOG_ERROR, "DskLobbyDescription::Read -> version property missing (%s)",
             DskLobbyKeys::kVersion);
  region = numberOr(DskLobbyKeys::kRegion, 0);
  minFloor = numberOr(DskLobbyKeys::kMinFloor, 1);
  maxFloor = numberOr(DskLobbyKeys::kMaxFloor, 1);
  minTorment = numberOr(DskLobbyKeys::kMinTorment, 0);
  maxTorment = numberOr(DskLobbyKeys::kMaxTorment, 0);
  gameVariant = numberOr(DskLobbyKeys::kGameVariant, 0);

  // Cleared before the early return, so that re-reading into a used description does not keep
  // heroes of the previous source.
  characters.clear();
  if (!count || *count < 1) return;
  // The count comes from another player: more entries than a party has places are not read.
  int32_t entries = *count;
  if (entries > kMaxCharacters) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyDescription::Read -> %d characters listed, reading %d", entries,
             kMaxCharacters);
    entries = kMaxCharacters;
  }
  // A listed count of 7 is cut to the party's three places, and exactly that many entries exist
  // afterwards. An entry whose keys are missing stays in the list with zeros and an empty class
  // name; only its numbers are logged.
  characters.resize(static_cast<size_t>(entries));
  for (int32_t i = 0; i < entries; ++i) {
    Character& entry = characters[static_cast<size_t>(i)];
    entry.torment = numberOr(GetCharacterKey(KEY_TORMENT, i), 0);
    entry.floor = numberOr(GetCharacterKey(KEY_FLOOR, i), 0);
    entry.className = get(GetCharacterKey(KEY_CLASS, i));
  }
}

// Numbers are written in the plain decimal form ParseNumber accepts. When the party shrinks from
// three heroes to two, the Char_2 keys are not cleared here; a reader ignores them because it
// stops at the count, so the count has to be written along with the entries.
void DskLobbyDescription::WriteProperties(Vyr::MultiplayerLobby& lobby) const {
  lobby.SetMetadata(DskLobbyKeys::kNumCharacters, std::to_string(static_cast<uint32_t>(characters.size())));
  lobby.SetMetadata(DskLobbyKeys::kIsQuickPlay, isQuickPlay ? "1" : "0");
  lobby.SetMetadata(DskLobbyKeys::kVersion, version);
  lobby.SetMetadata(DskLobbyKeys::kRegion, std::to_string(region));
  lobby.SetMetadata(DskLobbyKeys::kGameVariant, std::to_string(gameVariant));
  lobby.SetMetadata(DskLobbyKeys::kMinFloor, std::to_string(minFloor));
  lobby.SetMetadata(DskLobbyKeys::kMaxFloor, std::to_string(maxFloor));
  lobby.SetMetadata(DskLobbyKeys::kMinTorment, std::to_string(minTorment));
  lobby.SetMetadata(DskLobbyKeys::kMaxTorment, std::to_string(maxTorment));
  for (size_t i = 0; i < characters.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i);
    lobby.SetMetadata(GetCharacterKey(KEY_FLOOR, index), std::to_string(characters[i].floor));
    lobby.SetMetadata(GetCharacterKey(KEY_TORMENT, index), std::to_string(characters[i].torment));
    lobby.SetMetadata(GetCharacterKey(KEY_CLASS, index), characters[i].className);
  }
}

Vyr::StrongRef<DskCharacterInstanceMultiLocal> DskLobbyDescription::CreateFittingCharacter(
    const Vyr::VariantId& localPeer) const {
  if (isQuickPlay) {
    // The hero is made for the least advanced member it can still play with.
    const int32_t tormentLimit = DskTormentManager::GetPointsCap() + DskLobbyUtils::kTormentSpread;
    const Character* chosen = nullptr;
    // Members at or past the final floor, or with torment above the cap plus the spread, are
    // passed over. The strict comparison keeps the first of several members on the same lowest
    // floor. With nobody left there is no hero to fit, and the result is null.
    for (const Character& entry : characters) {
      if (entry.floor >= DskLobbyUtils::kFinalFloor || entry.torment > tormentLimit) continue;
      if (!chosen || entry.floor < chosen->floor) chosen = &entry;
    }
    if (!chosen) return nullptr;
    // Only the chosen member's class is handed over here, where the other branch passes the
    // classes of the whole party.
    return CreateRandomLobbyCharacter(chosen->torment, gameVariant, {chosen->className}, localPeer);
  }
  std::set<std::string> excluded;
  // Summed in 64 bits because torment read from metadata may be any 32-bit number, and three of
  // them could overflow. The division drops the fraction: 5, 6 and 6 give 17 / 3 = 5. Members of
  // the same class count once in the set but each in the average.
  int64_t sum = 0;
  for (const Character& entry : characters) {
    excluded.insert(entry.className);
    sum += entry.torment;
  }
  // A lobby that lists no heroes has no average: its hero is made without torment.
  const int32_t average = characters.empty() ? 0 : static_cast<int32_t>(sum / static_cast<int64_t>(characters.size()));
  return CreateRandomLobbyCharacter(average, gameVariant, excluded, localPeer);
}
