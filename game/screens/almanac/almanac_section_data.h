#pragma once
// What the almanac's five sections show, read from the content and the player's progress: which
// artifacts, companions, cards and cosmetics each list holds, in order, whether each is unlocked, and
// the completion counts. Only data: the almanac's worker collects it while the frame opens, and the
// main thread makes the section widgets from it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class DskArtifactClass;
class DskCardClass;
class DskCharacterClass;
class DskCharacterLook;
class DskCompanionClass;
class DskEmoticonClass;
class DskVoicelineClass;

// One item of a list and whether the player has unlocked it.
template <class T>
struct DskAlmanacShown {
  T* item = nullptr;
  bool unlocked = false;
};

// A group of the artifacts section: an artifact kind (1 to 3, 4 for the temporary "others"), or a
// hero class's starting artifacts (kind 0).
struct DskAlmanacArtifactGroup {
  int32_t kind = 0;
  const DskCharacterClass* heroClass = nullptr;
  std::vector<DskAlmanacShown<DskArtifactClass>> artifacts;
};

struct DskAlmanacCompanionGroup {
  const DskCharacterClass* heroClass = nullptr;
  std::vector<DskAlmanacShown<DskCompanionClass>> companions;
};

struct DskAlmanacCount {
  int32_t unlocked = 0;
  int32_t total = 0;
  bool operator==(const DskAlmanacCount&) const = default;
};

// One completion widget's rows: a hero class's, or everything's for a null class (which alone has
// the companion, avatar and monster rows).
struct DskAlmanacCompletion {
  const DskCharacterClass* heroClass = nullptr;
  DskAlmanacCount cards, artifacts, companions, emotes, outfits, voicelines, avatars, monsters;
};

// The cosmetics lists, each ordered by rarity with locked seasonal items (and hidden outfits) left
// out.
struct DskAlmanacOutfitGroup {
  const DskCharacterClass* heroClass = nullptr;
  std::vector<DskAlmanacShown<DskCharacterLook>> outfits;
};
struct DskAlmanacEmoteGroup {
  bool battle = false;
  std::vector<DskAlmanacShown<DskEmoticonClass>> emotes;
};
struct DskAlmanacVoicelineGroup {
  const DskCharacterClass* heroClass = nullptr;
  std::vector<DskAlmanacShown<DskVoicelineClass>> voicelines;
};
struct DskAlmanacCosmeticLists {
  // One group per hero class.
  std::vector<DskAlmanacOutfitGroup> outfits;
  // The battle emotes, then the universal ones.
  std::vector<DskAlmanacEmoteGroup> emotes;
  // The hero classes that have voicelines.
  std::vector<DskAlmanacVoicelineGroup> voicelines;
};

// The card grids: one per hero class by class name in manager order, then the cards of no class
// (empty name), each in the almanac's first order.
using DskAlmanacCardLists = std::vector<std::pair<std::string, std::vector<DskCardClass*>>>;

struct DskAlmanacSectionData {
  std::vector<DskAlmanacArtifactGroup> artifacts;
  std::vector<DskAlmanacCompanionGroup> companions;
  std::vector<DskAlmanacCompletion> completion;
  DskAlmanacCosmeticLists cosmetics;
  DskAlmanacCardLists cards;

  // Everything the sections show, read now; makes no widget, so a worker may call it.
  static DskAlmanacSectionData Collect();
};
