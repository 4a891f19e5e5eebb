#pragma once
// Everything the game keeps between runs that belongs to no single hero: class progress, the hero
// creation counters, the settings, seen tutorials, unlocks, voicelines heard, the Twitch link, the
// almanac's records and the game-mode flag. Stored as "duskvane.dat" in the current profile.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/rules/content/class_unlock_record.h"
#include "game/rules/presentation/card_hand_layout.h"
#include "game/rules/run/progress_records.h"
#include "game/rules/run/unlock_data.h"

namespace Vyr {
class ObjectSerializator;
}

// Text, card and battle interface sizes, in their stored order; 0 small, 1 normal, 2 large. A text size
// of 2 is the large interface: its frame files, fonts and tooltips.
struct DskInterfaceProfile {
  uint8_t textUiSize = 0;
  uint8_t cardUiSize = 0;
  uint8_t battleUiSize = 0;
};

struct DskGameplaySettings {
  static constexpr uint8_t kVersion = 7;
  // The options slider's value plus 20, at most 100.
  static uint32_t SensitivityFromSlider(int32_t slider);

  // Reads or writes the settings block; versions 0 to 6 are read as far as they go, above 7 fails.
  // `analyticsOff` tells whether a block of version 4 or lower stored the analytics switch off.
  bool Serialize(Vyr::ObjectSerializator* serializator, bool* analyticsOff = nullptr);
  DskInterfaceProfile& CurrentProfile() { return steamDeck ? steamDeckProfile : desktopProfile; }
  // Stores `size` as the current profile's card interface size, lays the hand out for it and sets
  // the card renderers to it. With `notify` (the options window) the application hears that the
  // interface changed and every live card widget takes the new front renderer.
  void ApplyCardUiSize(uint8_t size, bool notify);
  // The large interface follows the current profile's text size: the current drawer's big fonts
  // and the toolkit's large tooltips.
  void FollowTextUiSize();

  uint32_t cameraSensitivity = 50;
  // Magnitude: the edge-scrolling amount; sign: the switch.
  int32_t cameraScreenEdge = 15;
  bool fastMonsterTurn = false;
  bool pingWhileTargetting = true;
  DskInterfaceProfile desktopProfile{1, 0, 0};
  DskInterfaceProfile steamDeckProfile{2, 2, 2};
  // Not stored: chosen when the settings are read.
  bool steamDeck = false;
  // Not stored: follows the current profile's card and text interface sizes.
  DskCardHandLayout cardHandLayout = DskCardHandLayout::GetPreset(0, 0);
};

class DskDuskvaneData {
 public:
  static constexpr uint8_t kVersion = 8;
  static constexpr const char* kFileName = "duskvane.dat";

  // Reads or writes the whole record. A failing block makes the result false; reading goes on with
  // the next block, except past a too-new file version, which reads nothing.
  bool Serialize(Vyr::ObjectSerializator* serializator);
  // Back to a freshly constructed record.
  void Reset() { *this = DskDuskvaneData(); }
  // A read record comes to be kept: an older file's analytics switch that was off moves into the
  // custom settings, which now hold it. Nothing is written for a read that is thrown away.
  void KeepRead();

  std::map<std::string, DskClassUnlockRecord> classProgress;
  uint32_t creationCounters[2] = {0, 0};
  DskGameplaySettings settings;
  std::set<std::string> tutorialsSeen;
  bool tutorialsOn = true;
  DskUnlockData unlockData;
  std::vector<std::string> octopusVoicelines;
  std::string twitchLink;
  bool twitchFlag = false;
  DskAchievementProgressRecord achievements;
  DskTormentPresetsRecord tormentPresets;
  bool gameModeFlag = false;
  // Set by a read of a file whose settings kept the analytics switch off; not stored.
  bool analyticsOffRead = false;
};

// The sum of the first value (companion experience) over every class record.
uint64_t SumMapCounts(const std::map<std::string, DskClassUnlockRecord>& classes);
