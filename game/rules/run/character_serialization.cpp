// The hero's two outside forms: its record in an object tree (the save slots) and the co-op state
// stream. Neither stores cards or artifacts: the reader rebuilds them by applying the event log.
#include <algorithm>
#include <cctype>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/root.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/matchmaking.h"
#include "game/rules/run/torment_manager.h"

// DecodeState sends the addresses of these three as event kinds, so what counts is that they are
// distinct objects, not their value.
const char DskCharacterRunMapDecoded = 0;
const char DskCharacterBattleTormentsDecoded = 0;
const char DskCharacterEndlessModifiersDecoded = 0;

namespace {

// HeroLookA becomes hero_look_a: "_" before every later upper-case letter, then ASCII lower case.
std::string LowerSnakeCase(const std::string& name) {
  std::string result;
  for (size_t i = 0; i < name.size(); ++i) {
    // Capitals in a row are split one by one, so UILook gives u_i_look. A name already in lower
    // snake case comes out unchanged, which lets SerializeBaseRecord convert a stored name without
    // checking its form.
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) result.push_back('_');
    result.push_back(name[i]);
  }
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

// Null becomes an empty name, and the readers turn an empty class name back into null, so having
// no class survives the round trip.
std::string NameOf(const Vyr::Object* object) { return object ? object->GetName() : std::string(); }

bool I32(Vyr::ObjectSerializator* s, int32_t& value) { return DskRecord::SerializeI32(s, value); }
bool F32(Vyr::ObjectSerializator* s, float& value) { return DskRecord::SerializeFloat(s, value); }

DskCharacterLook* FindLook(const std::string& name) {
  DskCharacterLookManager* manager = DskCharacterLookManager::Instance();
  return manager && !name.empty() ? manager->FindByName(name) : nullptr;
}

}  // namespace

void DskCharacterInstanceBase::ResetRunContent() {
  for (Vyr::VyrGroup group : {CARDS, ARTIFACTS}) {
    std::vector<Vyr::Object*> members;
    EnumObjects(group, members);
    // EnumObjects gives plain pointers; the references keep the members alive while they are taken
    // out. The qualified call goes straight to DynGroupHelper's version, past any override further
    // down.
    std::vector<Vyr::StrongRef<Vyr::Object>> held(members.begin(), members.end());
    for (auto& member : held) DynGroupHelper::RemoveObject(member.Get(), group, 0);
  }
  std::fill(std::begin(params_), std::end(params_), 0);
  cardIdValid_ = false;
  eventLog_.clear();
  unsentEvents_.clear();
}

bool DskCharacterInstanceBase::Serialize(Vyr::ObjectSerializator* s) { return SerializeBaseRecord(s); }

// Reads and writes with the same statements, so their order is the record format. Fields that
// older records lack are guarded by version checks, and a skipped member keeps the value it had
// before loading. A failed read returns false at once and leaves what was already read in place.
bool DskCharacterInstanceBase::SerializeBaseRecord(Vyr::ObjectSerializator* s) {
  const bool loading = s->IsLoading();
  Vyr::HandOverMembersBackToFront(*this, s);
  // The run map stands ahead of the version byte, so its reading cannot depend on the version of
  // the hero's record.
  if (!runMap_.Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (loading && version > kRecordVersion) return false;
  if (loading) storedRecordVersion = version;
  if (!I32(s, creationTime) || !I32(s, lastSaveTime) || !s->Serialize32(&sectorColor_, 1)) return false;

  std::string className = NameOf(class_.Get());
  if (!s->SerializeString(className)) return false;
  if (loading) {
    class_ = className.empty() ? nullptr : DskCharacterManager::FindByName(className);
    if (!class_ && !className.empty())
      Vyr::Log(Vyr::LOG_ERROR,
               "DskCharacterInstanceBase::SerializeBaseRecord -> Trying to load character class - %s - but it's not "
               "present in the manager",
               className.c_str());
  }
  std::string lookName = NameOf(look_.Get());
  uint32_t reserved = 0;
  if (!s->SerializeString(lookName) || !s->Serialize32(&reserved, 1)) return false;
  // Without a class the look's name has still been read, to keep the stream in step, but look_ is
  // left as it was. With a class, an unknown or empty name clears look_.
  if (loading && class_) {
    std::string converted = LowerSnakeCase(lookName);
    look_ = FindLook(converted);
    if (!look_ && !converted.empty())
      Vyr::Log(Vyr::LOG_ERROR,
               "DskCharacterInstanceBase::SerializeBaseRecord -> Trying to load character look - %s - but it's not "
               "present in the character class",
               lookName.c_str());
  }

  if (!SerializeRunEventList(s, eventLog_)) return false;
  if (loading) {
    // The replay walks a copy, since an event's logic could add to eventLog_ and upset the loop;
    // the size check afterwards reports such a change. The class is already set at this point,
    // while the fields below are read later and so overwrite anything the events wrote to them.
    DskRunEventList copy = eventLog_;
    for (auto& event : copy) event->ExecuteLogic(this, true);
    if (eventLog_.size() != copy.size())
      Vyr::Log(Vyr::LOG_ERROR, "DskCharacterInstanceBase::SerializeBaseRecord -> logical error: run events queue "
                               "changed during loading");
  }

  // Records up to version 6 hold the times as two lists of `count` floats, battle first, then
  // location, and loading folds each list into its sum. With count 2 and the values 10, 20, 5 and
  // 7, battleTime becomes 30 and locationTime 12. The 8 in CountFits is one float from each list.
  if (version <= 6) {
    uint32_t count = 0;
    if (!s->Serialize32(&count, 1) || (loading && !Vyr::CountFits(s, count, 8))) return false;
    float sums[2] = {0, 0};
    for (float& sum : sums)
      for (uint32_t i = 0; i < count; ++i) {
        float value = 0;
        if (!F32(s, value)) return false;
        sum += value;
      }
    battleTime = sums[0];
    locationTime = sums[1];
  } else if (!F32(s, battleTime) || !F32(s, locationTime)) {
    return false;
  }
  if (!F32(s, lobbyTime)) return false;
  if (version >= 2) {
    if (!DskLocationScreenState::Serialize(locationState, s, version, this)) return false;
    uint32_t count = static_cast<uint32_t>(teammatePathChoices.size());
    // Two name lengths and two 16-bit values at least.
    if (!s->Serialize32(&count, 1) || (loading && !Vyr::CountFits(s, count, 12))) return false;
    if (loading) teammatePathChoices.assign(count, {});
    for (DskTeammatePathChoice& choice : teammatePathChoices) {
      if (!DskRunMap::SerializeMonsterClass(s, choice.monsterClass) ||
          !DskRunMap::SerializeLocationClass(s, choice.locationClass) || !s->Serialize16(&choice.floor, 1) ||
          !s->Serialize16(&choice.barSlot, 1))
        return false;
      if (version >= 3 && !Vyr::SerializePeerId(s, choice.playerId, version, 7)) return false;
    }
    // One entry per teammate: a party has two besides the hero, and each entry becomes a column of
    // the location screen, which has room for the party alone.
    constexpr size_t kMaxTeammates = kDskPartyPlaces - 1;
    if (loading && teammatePathChoices.size() > kMaxTeammates) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskCharacterInstanceBase::SerializeBaseRecord -> %u teammate path choices for a party of %d; the first "
               "%u kept",
               unsigned(count), int(kDskPartyPlaces), unsigned(kMaxTeammates));
      // The cut comes after the whole list was read: stopping earlier would leave the stream
      // inside the list and shift the fields that follow. Four stored entries for a party of three
      // leave the first two.
      teammatePathChoices.resize(kMaxTeammates);
    }
  }
  if (version >= 4 && (!I32(s, blockGained) || !I32(s, monstersKilled))) return false;
  if (version >= 9) {
    // One byte holds three states: 0 is false, 1 is true and 2 is unset. When loading, another
    // value such as 3 counts as true. When saving, the lines below store the same state again.
    uint8_t contraption = contraptionOnly ? (*contraptionOnly ? 1 : 0) : 2;
    if (!s->SerializeBytes(&contraption, 1)) return false;
    if (contraption == 2) contraptionOnly.reset();
    else contraptionOnly = contraption != 0;
  }
  // Fields stand in record order, not in version order: gameVariant, present from version 6,
  // follows the byte that is present from version 9.
  if (version >= 6 && !I32(s, gameVariant)) return false;
  if (version >= 10 && !DskRecord::SerializeBool(s, soloPopupShown)) return false;
  return true;
}

// ---- variants ----

bool DskCharacterInstanceSingle::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 2;
  if (!s->SerializeBytes(&version, 1) || version != 2) return false;
  if (!SerializeBaseRecord(s)) return false;
  return GetAdventureMap(0).Serialize(s) && GetAdventureMap(1).Serialize(s) &&
         s->SerializeBytes(&companionMapChanges, 1);
}

bool DskCharacterInstanceMultiLocal::Serialize(Vyr::ObjectSerializator* s) {
  // This variant puts no version byte of its own around the base record, unlike the single-player
  // and remote heroes.
  return SerializeBaseRecord(s) && GetAdventureMap(0).Serialize(s) && GetAdventureMap(1).Serialize(s);
}

bool DskCharacterInstanceMultiRemote::Serialize(Vyr::ObjectSerializator* s) {
  if (!SerializeBaseRecord(s)) return false;
  // Version 1 carried one more value that nothing used; version 2 is the same record without it.
  uint8_t version = 2;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (!s->IsLoading()) return true;
  if (version == 1) {
    // The value is read only to move past its four bytes; a version other than 1 or 2 fails.
    uint32_t dropped = 0;
    return s->Serialize32(&dropped, 1);
  }
  return version == 2;
}

// ---- state stream ----

namespace {

// Writes a count and then the members' records, the layout that readEndless and readBattleTorments
// in DecodeState expect; an empty group is just a zero count.
bool WriteInstances(Vyr::StreamSerializator& w, const std::vector<Vyr::Object*>& members) {
  uint32_t count = static_cast<uint32_t>(members.size());
  if (!w.Serialize32(&count, 1)) return false;
  for (Vyr::Object* member : members)
    if (!member->Serialize(&w)) return false;
  return true;
}

}  // namespace

// Writes the flags and then the chosen sections in a fixed order. No length or marker is put
// between sections, so DecodeState has to read the same fields in the same order, and a change to
// one method needs the matching change in the other.
void DskCharacterInstanceBase::EncodeState(Vyr::File* stream, uint32_t flags) {
  Vyr::StreamSerializator w(stream, false);
  w.Serialize32(&flags, 1);
  auto members = [this](Vyr::VyrGroup group) {
    std::vector<Vyr::Object*> out;
    EnumObjects(group, out);
    return out;
  };
  if (flags & STATE_BASE) {
    std::string className = NameOf(class_.Get());
    w.SerializeString(className);
    std::vector<Vyr::Object*> torments = members(TORMENTS);
    uint32_t count = static_cast<uint32_t>(torments.size());
    w.Serialize32(&count, 1);
    for (Vyr::Object* torment : torments) {
      // Only the name travels, and the reader looks a torment class up by it; battle torments and
      // endless modifiers are sent as whole records instead.
      std::string name = torment->GetName();
      w.SerializeString(name);
    }
    WriteInstances(w, members(ENDLESS_MODIFIERS));
    WriteInstances(w, members(BATTLE_TORMENTS));
    std::string name = GetName(), look = NameOf(look_.Get());
    I32(&w, creationTime);
    w.SerializeString(gameVersion);
    w.SerializeString(name);
    w.SerializeString(look);
    I32(&w, gameVariant);
    w.SerializeString(username_);
    w.SerializeString(nativePlatformId_);
    I32(&w, damageTaken);
    I32(&w, healingReceived);
    I32(&w, deaths);
  }
  if (flags & STATE_RUN_MAP) runMap_.Serialize(&w);
  if (flags & STATE_FULL_EVENTS) SerializeRunEventList(&w, eventLog_);
  if (flags & STATE_UPDATED_EVENTS) {
    // `total` is the length of the full log, not of the list that follows; from it the receiver
    // works out how many events it lacks. unsentEvents_ is not cleared here, so encoding again
    // sends the same ones.
    uint32_t total = static_cast<uint32_t>(eventLog_.size());
    w.Serialize32(&total, 1);
    SerializeRunEventList(&w, unsentEvents_);
  }
  if (flags & STATE_ADVENTURE_MAPS) {
    adventureMaps_[0].Serialize(&w);
    adventureMaps_[1].Serialize(&w);
  }
  if (flags & STATE_SECTOR_COLOR) w.Serialize32(&sectorColor_, 1);
  if (flags & STATE_BATTLE_TORMENTS) WriteInstances(w, members(BATTLE_TORMENTS));
  if (flags & STATE_ENDLESS_MODIFIERS) WriteInstances(w, members(ENDLESS_MODIFIERS));
}

// Applies the sections while reading them. When a later section fails, the earlier ones stay
// applied and their events have already gone out, so false does not mean that the hero is
// unchanged.
bool DskCharacterInstanceBase::DecodeState(Vyr::File* stream) {
  Vyr::StreamSerializator r(stream, true);
  uint32_t flags = 0;
  if (!r.Serialize32(&flags, 1)) return Vyr::Fail("DskCharacterInstanceBase::DecodeState -> stream without flags");
  auto stop = [](uint32_t section) {
    return Vyr::Fail("DskCharacterInstanceBase::DecodeState -> section 0x%02x reaches past the stream's end", section);
  };
  auto notify = [this](const char* kind) {
    Vyr::Event event(kind, 0, this);
    SendEventToParents(&event);
  };
  auto announce = [this](DskRunEvent* event) {
    DskCharacterRunEventPushedEvent pushed(this, event);
    SendEventToParents(&pushed);
  };
  // Replaces group 5 or group 4 by the instances the stream carries.
  auto readEndless = [&]() {
    std::vector<Vyr::Object*> old;
    EnumObjects(ENDLESS_MODIFIERS, old);
    // References are taken first because RemoveObject changes the group being emptied. The old
    // modifiers go before the count is read, so a failed read leaves the group empty or partly
    // filled.
    std::vector<Vyr::StrongRef<Vyr::Object>> held(old.begin(), old.end());
    for (auto& modifier : held) RemoveObject(modifier.Get(), ENDLESS_MODIFIERS, 0);
    uint32_t count = 0;
    // An instance's record is at least its version byte and class name length.
    if (!r.Serialize32(&count, 1) || !Vyr::CountFits(&r, count, 5)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      Vyr::StrongRef<DskEndlessModifierInstance> modifier(new DskEndlessModifierInstance("unnamed"));
      if (!modifier->Serialize(&r)) return false;
      InsertObject(modifier.Get(), ENDLESS_MODIFIERS, 1);
    }
    return true;
  };
  auto readBattleTorments = [&]() {
    ClearBattleTorments();
    uint32_t count = 0;
    if (!r.Serialize32(&count, 1) || !Vyr::CountFits(&r, count, 5)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      Vyr::StrongRef<DskTormentInstance> torment(new DskTormentInstance("unnamed"));
      if (!torment->Serialize(&r)) return false;
      // The instance starts as "unnamed"; once the record has told its class, it takes the class's
      // name.
      torment->SetName(NameOf(torment->GetTormentClass()));
      InsertObject(torment.Get(), BATTLE_TORMENTS, 1);
    }
    return true;
  };

  if (flags & STATE_BASE) {
    std::string className;
    if (!r.SerializeString(className)) return stop(STATE_BASE);
    class_ = className.empty() ? nullptr : DskCharacterManager::FindByName(className);
    uint32_t count = 0;
    if (!r.Serialize32(&count, 1) || !Vyr::CountFits(&r, count, 4)) return stop(STATE_BASE);
    DskTormentManager* torments = DskTormentManager::Instance();
    for (uint32_t i = 0; i < count; ++i) {
      std::string name;
      if (!r.SerializeString(name)) return stop(STATE_BASE);
      DskTormentClass* cls = torments ? torments->FindTormentClass(name, false) : nullptr;
      if (!cls) {
        Vyr::Log(Vyr::LOG_ERROR, "DskCharacterInstanceBase::DecodeState -> unknown torment '%s'", name.c_str());
        // The name has already been read, so skipping an unknown torment leaves the stream in step
        // for the next one; the hero goes without it.
        continue;
      }
      Vyr::StrongRef<DskTormentInstance> torment(
          new DskTormentInstance(cls, static_cast<int16_t>(GenerateTormentInstanceId())));
      InsertObject(torment.Get(), TORMENTS, 1);
    }
    if (!readEndless() || !readBattleTorments()) return stop(STATE_BASE);
    std::string name, look;
    if (!I32(&r, creationTime) || !r.SerializeString(gameVersion) || !r.SerializeString(name) ||
        !r.SerializeString(look))
      return stop(STATE_BASE);
    Vyr::Object::SetName(name);
    // The name is looked up as sent, without the LowerSnakeCase step of the save record, and an
    // unknown one clears look_ without a log line.
    look_ = FindLook(look);
    if (!I32(&r, gameVariant) || !r.SerializeString(username_) || !r.SerializeString(nativePlatformId_) ||
        !I32(&r, damageTaken) || !I32(&r, healingReceived) || !I32(&r, deaths))
      return stop(STATE_BASE);
  }
  if (flags & STATE_RUN_MAP) {
    if (!runMap_.Serialize(&r)) return stop(STATE_RUN_MAP);
    notify(&DskCharacterRunMapDecoded);
  }
  if (flags & STATE_FULL_EVENTS) {
    DskRunEventList received;
    if (!SerializeRunEventList(&r, received)) return stop(STATE_FULL_EVENTS);
    // The whole log is applied to a fresh run, so nothing applied before is applied twice; the
    // parents hear only of the events they have not seen.
    size_t known = eventLog_.size();
    // The old length has to be taken before this call, which empties the log. With 5 events known
    // and 7 received, all 7 are executed but only those at index 5 and 6 are announced, each after
    // it has run.
    ResetRunContent();
    eventLog_ = received;
    for (size_t i = 0; i < received.size(); ++i) {
      received[i]->ExecuteLogic(this, true);
      if (i >= known) announce(received[i].Get());
    }
    Vyr::Log(Vyr::LOG_INFO, "CharacterInstance::DecodeEvents: FULL");
  }
  if (flags & STATE_UPDATED_EVENTS) {
    uint32_t total = 0;
    DskRunEventList received;
    if (!r.Serialize32(&total, 1) || !SerializeRunEventList(&r, received)) return stop(STATE_UPDATED_EVENTS);
    uint64_t length = eventLog_.size(), n = received.size();
    // A log already as long as `total` lacks nothing, so a repeated update is ignored. With 10
    // events here, a total of 13 and 5 received, `missing` is 3 and the loop runs over indexes 2
    // to 4.
    if (length < total) {
      uint64_t missing = total - length;
      // Only the last `missing` received events are new; older missing ones were not carried.
      for (uint64_t index = missing > n ? 0 : n - missing; index < n; ++index) {
        DskRunEvent* event = received[index].Get();
        eventLog_.emplace_back(event);
        event->ExecuteLogic(this, true);
        announce(event);
      }
    }
    Vyr::Log(Vyr::LOG_INFO, "CharacterInstance::DecodeEvents: UPDATED (recv=%u, total=%u)",
             static_cast<unsigned>(n), static_cast<unsigned>(eventLog_.size()));
  }
  if (flags & STATE_ADVENTURE_MAPS) {
    if (!adventureMaps_[0].Serialize(&r) || !adventureMaps_[1].Serialize(&r)) return stop(STATE_ADVENTURE_MAPS);
  }
  if (flags & STATE_SECTOR_COLOR) {
    uint32_t color = 0;
    if (!r.Serialize32(&color, 1)) return stop(STATE_SECTOR_COLOR);
    // The colour goes through SetSectorColor, not straight into the member as in the save record,
    // so the parents hear of a change.
    SetSectorColor(color);
  }
  if (flags & STATE_BATTLE_TORMENTS) {
    if (!readBattleTorments()) return stop(STATE_BATTLE_TORMENTS);
    // Sent for this section only: battle torments that come with STATE_BASE replace the group
    // without this event.
    notify(&DskCharacterBattleTormentsDecoded);
  }
  if (flags & STATE_ENDLESS_MODIFIERS) {
    if (!readEndless()) return stop(STATE_ENDLESS_MODIFIERS);
    notify(&DskCharacterEndlessModifiersDecoded);
  }
  return true;
}
