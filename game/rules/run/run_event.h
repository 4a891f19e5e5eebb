#pragma once
// One entry of a hero's run log. Every change to a hero's run is recorded as an event of one of
// fifteen kinds, applied at once and applied again (with the replay flag) when the log is read
// back. A stored event is its type id, a length and its payload; the list is a version byte, a
// count and the records.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class ObjectSerializator;
}
class DskCharacterInstanceBase;

class DskRunEvent : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskRunEvent)
 public:
  // The list version written; readers accept it and every older one.
  static constexpr uint8_t kListVersion = 4;
  enum Type : uint8_t {
    TYPE_EMPTY = 0,
    TYPE_ADD_CARD = 1,
    TYPE_REMOVE_CARD = 2,
    TYPE_CARD_PARAM = 3,
    TYPE_ADD_ARTIFACT = 4,
    TYPE_REMOVE_ARTIFACT = 5,
    TYPE_CHAR_PARAM = 6,
    TYPE_ENTER_LOCATION = 7,
    TYPE_ADVENTURE_SELECTION = 8,
    TYPE_CLOSE_RUN = 9,
    TYPE_SCORE = 10,
    TYPE_MARKER = 11,
    TYPE_STAYED_IN_PARTY = 12,
    TYPE_BATTLE_FINISHED = 13,
    TYPE_MULTIPLAYER_LOCATION_ACTION = 14,
    TYPE_COUNT = 15
  };
  // Bit 0 of the flags: made by the hero itself for a card or artifact inserted or removed directly.
  enum Flags : uint8_t { FLAG_FROM_HERO = 1 };

  DskRunEvent() = default;

  // One line describing the event; `hero` is the hero whose log holds it (may be null).
  virtual std::string ToString(DskCharacterInstanceBase* hero);
  // Writes or reads the payload (the flags byte first) for a list of `version`; false refuses it.
  virtual bool Serialize(Vyr::ObjectSerializator* serializator, uint8_t version);
  virtual uint8_t GetType() const { return TYPE_EMPTY; }
  // Applies the event; outside effects happen only when `replay` is false.
  virtual void ExecuteLogic(DskCharacterInstanceBase* hero, bool replay);

  // The class registered for a type id, or null.
  static Vyr::Class* ClassForType(uint32_t type);

  uint8_t flags = 0;
};

using DskRunEventList = std::vector<Vyr::StrongRef<DskRunEvent>>;

// Reads or writes a hero's list of run events through the serializator's stream. Reading refuses
// a version above 4, a count the bytes left cannot hold, and a record shorter than 5 bytes or
// reaching past the stream; on refusal the list is left empty. A record whose type is unknown,
// whose class cannot be made or whose kind refuses its payload (also by reading past its recorded
// end) becomes an empty event; every record is left at its recorded end.
bool SerializeRunEventList(Vyr::ObjectSerializator* serializator, DskRunEventList& events);

// Shared text tables.
const char* DskCharParamName(uint32_t param);
const char* DskScoreTypeName(uint32_t type);
int32_t DskScoreTypePoints(uint32_t type);
