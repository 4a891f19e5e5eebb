#pragma once
// What a co-op lobby advertises of its party in the platform lobby's key/value metadata, so that a
// searching or invited player can judge the lobby without joining it. Written by the lobby's owner,
// read back from the joined lobby, a search result or a metadata check.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/online/multiplayer.h"
#include "game/rules/run/matchmaking.h"

class DskCharacterInstanceBase;
class DskCharacterInstanceMultiLocal;

// The metadata keys; the lobby search filters use the same texts.
namespace DskLobbyKeys {
inline constexpr const char* kNumCharacters = "Num_characters";
inline constexpr const char* kIsQuickPlay = "Is_quick_play";
inline constexpr const char* kVersion = "Version";
inline constexpr const char* kRegion = "Region";
inline constexpr const char* kGameVariant = "GameVariant";
inline constexpr const char* kMinFloor = "MinFloor";
inline constexpr const char* kMaxFloor = "MaxFloor";
inline constexpr const char* kMinTorment = "MinTorment";
inline constexpr const char* kMaxTorment = "MaxTorment";
}  // namespace DskLobbyKeys

struct DskLobbyDescription {
  // One hero of the lobby.
  struct Character {
    std::string className;
    int32_t floor = 0;
    int32_t torment = 0;
  };
  // A party has three places: another player's lobby never sizes more entries than that.
  static constexpr int32_t kMaxCharacters = kDskPartyPlaces;
  enum CharacterKey : int32_t { KEY_CLASS = 0, KEY_FLOOR = 1, KEY_TORMENT = 2 };

  DskLobbyDescription() = default;
  // The party's summary; `heroes` holds at least the local hero.
  DskLobbyDescription(const std::vector<DskCharacterInstanceBase*>& heroes, bool quickPlay);
  explicit DskLobbyDescription(const Vyr::MultiplayerLobby& lobby);
  explicit DskLobbyDescription(const Vyr::MultiplayerLobbySearchResult& result);
  explicit DskLobbyDescription(const Vyr::MultiplayerLobbyMetadataCheck& check);

  // Replaces every field by what the source holds; a missing or malformed number takes its default
  // with one error line naming the key.
  void ReadProperties(const Vyr::MultiplayerLobby& lobby);
  void ReadProperties(const Vyr::MultiplayerLobbySearchResult& result);
  void ReadProperties(const Vyr::MultiplayerLobbyMetadataCheck& check);
  // Every field into the lobby; the caller owns it.
  void WriteProperties(Vyr::MultiplayerLobby& lobby) const;

  // "Char_<index>_class", "_floor" or "_torment" for the kinds above; empty for any other kind.
  static std::string GetCharacterKey(int32_t kind, int32_t index);
  // An optional '-' and at least one digit, read up to the first other character, within 32 bits.
  static std::optional<int32_t> ParseNumber(const std::string& text);

  // A new hero of the local player, made to fit this lobby; null when none can be made. In a quick-play
  // lobby it suits the least advanced hero below the final floor; otherwise it is of a class the party
  // lacks, at the party's average torment (none when no hero is listed).
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> CreateFittingCharacter(const Vyr::VariantId& localPeer) const;

  std::vector<Character> characters;
  bool isQuickPlay = false;
  int32_t region = 0;
  std::string version = "1.0";
  int32_t gameVariant = 0;
  int32_t minFloor = 1;
  int32_t maxFloor = 1;
  int32_t minTorment = 0;
  int32_t maxTorment = 0;

 private:
  using Getter = std::function<std::string(const std::string&)>;
  void Read(const Getter& get);
};
