/*
 * Saves and loads two progress records: kill counts with class names, and torment presets with a
 * disclaimer flag. Each starts with a version byte, refuses a version newer than its own and
 * leaves out the fields that version 1 lacks. Maps are stored as a count and then their entries,
 * and loading replaces the old entries.
 */
#include "game/rules/run/progress_records.h"

#include "engine/core/object_serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/unlock_data.h"

bool DskAchievementProgressRecord::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // Saving writes the current version; loading overwrites the local with the stored one, which
  // then decides what else is read.
  if (!s->SerializeBytes(&version, 1) || (s->IsLoading() && version > kVersion)) return false;
  uint32_t count = static_cast<uint32_t>(killCounts.size());
  if (!s->Serialize32(&count, 1)) return false;
  if (s->IsLoading()) {
    // A name length and a count per entry.
    if (!Vyr::CountFits(s, count, 8)) return false;
    // Cleared only after the count was accepted, so an impossible count leaves the old entries in
    // place.
    killCounts.clear();
    for (uint32_t i = 0; i < count; ++i) {
      std::string name;
      uint32_t kills = 0;
      if (!s->SerializeString(name) || !s->Serialize32(&kills, 1)) return false;
      killCounts.emplace(std::move(name), kills);
    }
  } else {
    for (auto& [name, kills] : killCounts) {
      // Map keys are const, while the serializer takes a reference it may write to, so it works on
      // copies.
      std::string key = name;
      uint32_t value = kills;
      if (!s->SerializeString(key) || !s->Serialize32(&value, 1)) return false;
    }
  }
  // A version 1 record ends before the class names; it loads successfully and leaves that list
  // untouched.
  return version < 2 || DskSerializeStringList(s, classNames);
}

bool DskTormentPresetsRecord::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || (s->IsLoading() && version > kVersion)) return false;
  bool ok = DskRecord::SerializeBool(s, disclaimerShown);
  // Version 1 holds only the disclaimer flag, so its result is the whole result.
  if (version < 2) return ok;
  uint32_t count = static_cast<uint32_t>(presets.size());
  if (!s->Serialize32(&count, 1)) return false;
  if (!s->IsLoading()) {
    for (auto& [id, names] : presets) {
      uint32_t key = static_cast<uint32_t>(id), size = static_cast<uint32_t>(names.size());
      ok = s->Serialize32(&key, 1) && ok;
      s->Serialize32(&size, 1);
      for (std::string name : names) ok = s->SerializeString(name) && ok;
    }
    return ok;
  }
  // Emptied before the count is checked, so a load that fails from here on has already dropped the
  // old presets.
  presets.clear();
  // An id and a name count per preset.
  if (!Vyr::CountFits(s, count, 8)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key = 0, size = 0;
    if (!s->Serialize32(&key, 1)) return false;
    // Creates the preset if the id is new; an id stored twice gathers both name lists in one set.
    std::set<std::string>& names = presets[static_cast<int32_t>(key)];
    // Each name needs at least its 4-byte length, so 5 names need 20 bytes left.
    if (!s->Serialize32(&size, 1) || !Vyr::CountFits(s, size, 4)) return false;
    for (uint32_t n = 0; n < size; ++n) {
      std::string name;
      if (!s->SerializeString(name)) return false;
      // The set drops a repeated name, so a preset may end up with fewer names than its stored
      // count.
      names.insert(std::move(name));
    }
  }
  return ok;
}
