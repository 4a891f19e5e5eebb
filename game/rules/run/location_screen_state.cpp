/*
 * Saves and restores the location screen with one routine for both directions, in which the
 * serializer's loading flag decides whether lists are sized from the record or checked before
 * writing. Lists go as a count followed by their elements, and a loaded count is tested against
 * the bytes left before memory is sized from it. Objects go as two strings, which are looked up or
 * rebuilt on load with the help of the hero passed in. The order of the calls is the record's
 * format, so it cannot change without a new version.
 */
#include "game/rules/run/location_screen_state.h"

#include <cstdlib>

#include "engine/core/object_serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/run/character_instance_base.h"

namespace {

// An empty list succeeds without touching the serializer, since its data pointer may be null. The
// length comes from the vector, so it must have its final size before a load.
bool Bytes(Vyr::ObjectSerializator* s, std::vector<uint8_t>& values) {
  return values.empty() || s->SerializeBytes(values.data(), static_cast<uint32_t>(values.size()));
}

// Signed values travel as unsigned words with the same bits: -1 goes out as 0xFFFFFFFF and comes
// back as -1.
bool Words(Vyr::ObjectSerializator* s, std::vector<int32_t>& values) {
  return values.empty() ||
         s->Serialize32(reinterpret_cast<uint32_t*>(values.data()), static_cast<uint32_t>(values.size()));
}

// When saving, `count` is the current size; when loading, it is replaced by the stored one, which
// must fit the remaining bytes at `minBytes` per element.
bool Count(Vyr::ObjectSerializator* s, uint32_t& count, size_t current, int64_t minBytes) {
  count = static_cast<uint32_t>(current);
  if (!s->Serialize32(&count, 1)) return false;
  return !s->IsLoading() || Vyr::CountFits(s, count, minBytes);
}

// The C library's decimal reading: leading space and a sign, digits up to the first other byte.
long Decimal(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

bool DskLocationScreenState::Serialize(DskLocationScreenState& state, Vyr::ObjectSerializator* s, uint8_t version,
                                       DskCharacterInstanceBase* character) {
  uint32_t seed = static_cast<uint32_t>(state.seed);
  if (!s->SerializeBytes(&state.pending, 1) || !s->Serialize32(&seed, 1)) return false;
  state.seed = static_cast<int32_t>(seed);
  // Older records end here, and the widget list is left as it was.
  if (version < 5) return true;
  // The minimum of 16 is 4 bytes of name length, 8 of uses and 4 of option count.
  uint32_t widgets = 0;
  // A widget holds at least its name length, two uses and its option count.
  if (!Count(s, widgets, state.widgetStates.size(), 16)) return false;
  if (s->IsLoading()) state.widgetStates.resize(widgets);
  for (DskLocationWidgetState& widget : state.widgetStates) {
    uint32_t uses[2] = {static_cast<uint32_t>(widget.maxUses), static_cast<uint32_t>(widget.usesLeft)};
    if (!s->SerializeString(widget.locationName) || !s->Serialize32(uses, 2)) return false;
    widget.maxUses = static_cast<int32_t>(uses[0]);
    widget.usesLeft = static_cast<int32_t>(uses[1]);
    // The minimum of 15 is 1 state byte, 8 bytes of prices, 2 flag bytes and 4 of object count, so
    // 3 options need at least 45 bytes left.
    uint32_t options = 0;
    // An option holds at least its state, two prices, two flags and its object count.
    if (!Count(s, options, widget.optionStates.size(), 15)) return false;
    // All six lists get their size before any is read, because the helpers below take the length
    // from the vector and would skip an empty one.
    if (s->IsLoading()) {
      widget.optionStates.assign(options, 0);
      widget.optionObjects.assign(options, {});
      widget.optionPrices.assign(options, 0);
      widget.optionPriceAdditions.assign(options, 0);
      widget.optionFreeFlags.assign(options, 0);
      widget.optionSecondFlags.assign(options, 0);
    } else if (widget.optionObjects.size() != options || widget.optionPrices.size() != options ||
               widget.optionPriceAdditions.size() != options || widget.optionFreeFlags.size() != options ||
               widget.optionSecondFlags.size() != options) {
      return false;  // the lists must stay parallel, or the reader would misplace every later field
    }
    // The fields are stored list by list, not option by option: all states, then all prices, and
    // so on, with the objects last.
    if (!Bytes(s, widget.optionStates) || !Words(s, widget.optionPrices) || !Words(s, widget.optionPriceAdditions) ||
        !Bytes(s, widget.optionFreeFlags) || !Bytes(s, widget.optionSecondFlags))
      return false;
    for (auto& objects : widget.optionObjects) {
      uint32_t count = 0;
      // An entry holds two flags and two string lengths.
      if (!Count(s, count, objects.size(), 10)) return false;
      if (s->IsLoading()) objects.resize(count);
      for (DskLocationOptionObject& entry : objects) {
        bool flags[2] = {entry.firstFlag, entry.secondFlag};
        if (!s->SerializeBools(flags, 2)) return false;
        entry.firstFlag = flags[0];
        entry.secondFlag = flags[1];
        // A failed read ends the load, while a reference that was read but no longer resolves
        // keeps its entry with a null object, so the entry's flags survive.
        if (s->IsLoading()) {
          bool ok = true;
          entry.object = ReadObjectReference(s, character, &ok);
          if (!ok) return false;
        } else if (!WriteObjectReference(s, entry.object.Get())) {
          return false;
        }
      }
    }
  }
  return true;
}

bool DskLocationScreenState::WriteObjectReference(Vyr::ObjectSerializator* s, Vyr::Object* object) {
  std::string kind, value;
  // Null is written as two empty strings, which match no kind on reading and give null again.
  if (!object) {
  } else if (Vyr::Cast<DskCardClass>(object)) {
    kind = "card", value = object->GetName();
  } else if (auto* card = Vyr::Cast<DskCardInstance>(object)) {
    kind = "card_inst", value = std::to_string(card->GetInstanceId());
  } else if (Vyr::Cast<DskArtifactClass>(object)) {
    kind = "artifact", value = object->GetName();
  } else if (auto* artifact = Vyr::Cast<DskArtifactInstance>(object)) {
    // Cut to 16 bits as the reader does, so an id of -1 would be written as 65535 and looked up as
    // the same 16-bit value.
    kind = "artifact_inst", value = std::to_string(static_cast<uint16_t>(artifact->GetId()));
  } else if (auto* number = Vyr::Cast<ParamObjectInt>(object)) {
    kind = "int", value = std::to_string(number->value);
  } else if (auto* text = Vyr::Cast<ParamObjectString>(object)) {
    kind = "text", value = text->value;
  } else {
    // Other types keep only their name and come back as a plain Vyr::Object.
    kind = "object", value = object->GetName();
  }
  return s->SerializeString(kind) && s->SerializeString(value);
}

Vyr::StrongRef<Vyr::Object> DskLocationScreenState::ReadObjectReference(Vyr::ObjectSerializator* s,
                                                                        DskCharacterInstanceBase* character, bool* ok) {
  std::string kind, value;
  bool read = s->SerializeString(kind) && s->SerializeString(value);
  // `ok` tells only whether both strings were read; an unknown kind or a vanished card leaves it
  // true with a null result.
  if (ok) *ok = read;
  if (!read) return nullptr;
  if (kind == "card") {
    DskCardManager* manager = DskCardManager::Instance();
    return manager ? manager->FindCardClass(value.c_str()) : nullptr;
  }
  // Instances are looked up in the hero's own cards, so without a hero the reference gives null.
  if (kind == "card_inst") return character ? character->FindCard(static_cast<uint16_t>(Decimal(value))) : nullptr;
  if (kind == "artifact") return DskArtifactManager::FindArtifactClass(value);
  if (kind == "artifact_inst")
    return character ? character->FindArtifact(static_cast<uint16_t>(Decimal(value))) : nullptr;
  if (kind == "int") {
    Vyr::StrongRef<ParamObjectInt> number(new ParamObjectInt(value));
    number->value = static_cast<int32_t>(Decimal(value));
    // The returned reference is made before the local one is released, which keeps the new object
    // alive.
    return number.Get();
  }
  if (kind == "text") {
    Vyr::StrongRef<ParamObjectString> text(new ParamObjectString(value));
    text->value = value;
    return text.Get();
  }
  if (kind == "object") return Vyr::StrongRef<Vyr::Object>(new Vyr::Object(value));
  return nullptr;
}
