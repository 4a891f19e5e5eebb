#pragma once
// What the screen between floors showed when the hero was last saved: per location widget the
// location, its uses and what each option button shows, plus the seed that rebuilds the screen and
// a pending byte. Objects are stored as a kind and a value text and found again on load.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Vyr {
class ObjectSerializator;
}
class DskCharacterInstanceBase;

struct DskLocationOptionObject {
  Vyr::StrongRef<Vyr::Object> object;
  bool firstFlag = false;
  bool secondFlag = false;
};

struct DskLocationWidgetState {
  std::string locationName;
  int32_t maxUses = 0;
  int32_t usesLeft = 0;
  // Six lists of one length: element i belongs to option button i.
  std::vector<uint8_t> optionStates;
  std::vector<std::vector<DskLocationOptionObject>> optionObjects;
  std::vector<int32_t> optionPrices;
  std::vector<int32_t> optionPriceAdditions;
  std::vector<uint8_t> optionFreeFlags;
  std::vector<uint8_t> optionSecondFlags;

  // Every per-option list holds `count` entries.
  bool HasOptionCount(size_t count) const {
    return optionStates.size() == count && optionObjects.size() == count && optionPrices.size() == count &&
           optionPriceAdditions.size() == count && optionFreeFlags.size() == count && optionSecondFlags.size() == count;
  }
};

struct DskLocationScreenState {
  // Reads or writes the state inside the hero's record of `version`; records before version 5 hold
  // only the pending byte and the seed. Counts the bytes left cannot hold fail the read.
  static bool Serialize(DskLocationScreenState& state, Vyr::ObjectSerializator* serializator, uint8_t version,
                        DskCharacterInstanceBase* character);
  // One object as a kind and a value text; a kind or value that no longer resolves gives null.
  static Vyr::StrongRef<Vyr::Object> ReadObjectReference(Vyr::ObjectSerializator* serializator,
                                                         DskCharacterInstanceBase* character, bool* ok = nullptr);
  static bool WriteObjectReference(Vyr::ObjectSerializator* serializator, Vyr::Object* object);

  // Phase, records and seed in one step; the old records (and the objects they hold) go.
  void Set(uint8_t phase, std::vector<DskLocationWidgetState> records, int32_t newSeed) {
    pending = phase;
    widgetStates = std::move(records);
    seed = newSeed;
  }

  // 0 no offer, 1 rewards due after a won battle, 2 an offer was built.
  uint8_t pending = 0;
  std::vector<DskLocationWidgetState> widgetStates;
  int32_t seed = 0;
};
