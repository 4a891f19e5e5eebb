#pragma once
// The records a board build shares between the layout generator and the scene: the generation
// options, the placed tiles a saved board is rebuilt from, and the function tiles a scene asks for.
#include <array>
#include <cstdint>
#include <string>

namespace Vyr {
class File;
}

// One arena generation's parameters; the co-op battle start sends them to every peer.
struct EmwGenerationOptions {
  std::string tilesetName;
  std::string ruleSetName;
  int32_t seed = 0;
  float pathLength = 0;
  float buildModifier = 0;
  // How many function tiles of functions 6, 7, 5 and 8 the scene asks for.
  uint8_t bookcaseCount = 0;
  uint8_t shrineCount = 0;
  uint8_t sarcophagusCount = 0;
  uint8_t function8Count = 0;
  uint8_t startFunction = 0;
  uint8_t endFunction = 0;
  uint8_t function11Count = 0;
  uint8_t function12Count = 0;
  uint8_t function13Count = 0;
  uint8_t function14Count = 0;

  // The ten one-byte settings in their stream order (the board's save and the co-op message alike).
  template <class Options>
  static auto SettingsOf(Options& o) {
    return std::array{&o.bookcaseCount,  &o.shrineCount,     &o.sarcophagusCount, &o.function8Count,
                      &o.startFunction,  &o.endFunction,     &o.function11Count,  &o.function12Count,
                      &o.function13Count, &o.function14Count};
  }

  // Little-endian, no padding: both names length-prefixed, the seed, both floats, the ten settings.
  void Write(Vyr::File* stream) const;
  // False, the record unchanged, when the bytes do not read whole or the path length is not a finite,
  // positive number (logged).
  bool Read(Vyr::File* stream);
};

struct EmwPlacedTileRecord {
  std::string templateName;
  int32_t x = 0, y = 0;
  uint8_t function = 0;
};

struct EmwFunctionItem {
  uint8_t function = 0;
  float minPathLength = 0;
};
