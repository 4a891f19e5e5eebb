/*
 * Stores and reloads a hero's run log and holds the name and point tables for hero parameters and
 * score kinds. Each record carries its own length, so a reader can step over a record it cannot
 * use and go on with the next. ClassForType turns the stored type byte into a class, LoadEvent
 * makes and fills the event, and SerializeRunEventList drives both directions. Damage inside a
 * payload costs one event; damage to a record's frame costs the whole list.
 */
#include "game/rules/run/run_event.h"

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/battle_finished_event.h"
#include "game/rules/run/card_param_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/marker_run_event.h"
#include "game/rules/run/multiplayer_location_action_event.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/rules/run/remove_card_event.h"
#include "game/rules/run/score_run_event.h"
#include "game/rules/run/stayed_in_party_event.h"

VYR_IMPLEMENT_CLASS(DskRunEvent, "DskRunEvent", nullptr, &Vyr::UnnamedFactoryOf<DskRunEvent>, nullptr, nullptr,
                    VYR_BASE(DskRunEvent, Vyr::RefObj))

std::string DskRunEvent::ToString(DskCharacterInstanceBase*) { return "EMPTY_EVENT"; }

// The event kinds call this first from their own Serialize, so the flags byte leads their
// payloads.
bool DskRunEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t) { return s->SerializeBytes(&flags, 1); }

void DskRunEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}

Vyr::Class* DskRunEvent::ClassForType(uint32_t type) {
  // Indexed by type id, so the order must follow the Type enum: 5 gives DskRemoveArtifactEvent. A
  // new kind needs its entry at the matching place, or stored logs load as the wrong class.
  static Vyr::Class* const kTable[TYPE_COUNT] = {
      DskRunEvent::StaticClass(),           DskAddCardEvent::StaticClass(),
      DskRemoveCardEvent::StaticClass(),    DskCardParamEvent::StaticClass(),
      DskAddArtifactEvent::StaticClass(),   DskRemoveArtifactEvent::StaticClass(),
      DskCharParamEvent::StaticClass(),     DskEnterLocationEvent::StaticClass(),
      DskAdventureSelectionEvent::StaticClass(), DskCloseRunEvent::StaticClass(),
      DskScoreRunEvent::StaticClass(),      DskMarkerRunEvent::StaticClass(),
      DskStayedInPartyEvent::StaticClass(), DskBattleFinishedEvent::StaticClass(),
      DskMultiplayerLocationActionEvent::StaticClass()};
  return type < TYPE_COUNT ? kTable[type] : nullptr;
}

namespace {

// The smallest record: a type byte and a length of at least 5 (the length field and the flags).
constexpr int64_t kMinRecordBytes = 6;
constexpr uint32_t kMinRecordLength = 5;

// A seek by zero moves nothing and is used for the position it returns.
int64_t Position(Vyr::File* file) { return file->Seek(0, Vyr::File::SEEK_FROM_CURRENT); }

Vyr::StrongRef<DskRunEvent> EmptyEvent() { return Vyr::StrongRef<DskRunEvent>(new DskRunEvent); }

// Reads one record. A record that cannot be made or read becomes an empty event; the stream is
// always left at the record's recorded end. False when the record's frame itself is broken, which
// fails the whole list.
bool LoadEvent(Vyr::File* file, uint8_t version, Vyr::StrongRef<DskRunEvent>& out) {
  Vyr::StreamSerializator frame(file, true);
  uint8_t type = 0;
  uint32_t length = 0;
  if (!frame.SerializeBytes(&type, 1) || !frame.Serialize32(&length, 1)) {
    return Vyr::Fail("DskRunEvent::LoadEvent -> Record header cut short");
  }
  // The length counts its own four bytes, hence the step back by 4. For an empty event whose type
  // byte is at 100, the position is now 105 and the length 5, so the record ends at 105 - 4 + 5 =
  // 106, just after its flags byte.
  int64_t end = Position(file) - 4 + int64_t(length);
  if (length < kMinRecordLength || end > file->GetSize()) {
    return Vyr::Fail("DskRunEvent::LoadEvent -> Record length %u does not fit the stream", length);
  }
  // The seek is made on success too, since a payload may be read without using up all its recorded
  // bytes.
  auto skip = [&](Vyr::StrongRef<DskRunEvent> event) {
    file->Seek(int(end), Vyr::File::SEEK_FROM_START);
    out = std::move(event);
    return true;
  };
  Vyr::Class* cls = DskRunEvent::ClassForType(type);
  if (!cls) {
    Vyr::Log(Vyr::LOG_ERROR, "DskRunEvent::LoadEvent -> Could not find class for id: %d. Event will be skipped",
             int(type));
    // An empty event takes the place of the lost one, so the list keeps its count and the order of
    // the others.
    return skip(EmptyEvent());
  }
  Vyr::RefObj* object = cls->CreateRefInstance();
  auto* event = object ? static_cast<DskRunEvent*>(object->CastTo(DskRunEvent::StaticClass())) : nullptr;
  if (!event) {
    Vyr::Log(Vyr::LOG_ERROR, "DskRunEvent::LoadEvent -> Could not create class instance: %s",
             cls->GetName().c_str());
    // Nothing holds the new object yet; taking and dropping one reference frees it.
    if (object) {
      object->AddRef();
      object->Release();
    }
    return skip(EmptyEvent());
  }
  // Held before the payload is read, so the event is released when Serialize refuses it.
  Vyr::StrongRef<DskRunEvent> held(event);
  Vyr::StreamSerializator payload(file, true);
  // Stops a payload at its record's end, so an event that wants more bytes fails instead of eating
  // into the next record.
  payload.SetReadLimit(end);
  if (!event->Serialize(&payload, version)) {
    Vyr::Log(Vyr::LOG_ERROR, "DskRunEvent::LoadEvent -> Failed to load obj of class: %s", cls->GetName().c_str());
    return skip(EmptyEvent());
  }
  return skip(std::move(held));
}

}  // namespace

bool SerializeRunEventList(Vyr::ObjectSerializator* s, DskRunEventList& events) {
  Vyr::File* file = s->GetFile();
  if (!file) return false;
  // A stream of its own over the same file, running in the caller's direction; the records need
  // the file itself for seeking.
  Vyr::StreamSerializator stream(file, s->IsLoading());
  uint8_t version = DskRunEvent::kListVersion;
  if (!s->IsLoading()) {
    uint32_t count = static_cast<uint32_t>(events.size());
    if (!stream.SerializeBytes(&version, 1) || !stream.Serialize32(&count, 1)) return false;
    for (auto& event : events) {
      uint8_t type = event->GetType();
      if (!stream.SerializeBytes(&type, 1)) return false;
      // The payload's size is known only once it is written, so a zero length holds the place and
      // is overwritten afterwards. For a card removal with its type byte at 100, the length sits
      // at 101 to 104 and the four payload bytes end at 109, which gives 109 - 101 = 8.
      int64_t noted = Position(file);
      uint32_t length = 0;
      if (!stream.Serialize32(&length, 1)) return false;
      event->Serialize(&stream, DskRunEvent::kListVersion);
      length = static_cast<uint32_t>(Position(file) - noted);
      file->Seek(int(noted), Vyr::File::SEEK_FROM_START);
      if (!stream.Serialize32(&length, 1)) return false;
      // Back to the record's end, or the next event would overwrite this payload.
      file->Seek(int(noted + length), Vyr::File::SEEK_FROM_START);
    }
    return true;
  }
  // Cleared before the first read, so each refusal below leaves no old events behind.
  events.clear();
  uint32_t count = 0;
  if (!stream.SerializeBytes(&version, 1)) return false;
  if (version > DskRunEvent::kListVersion) return false;
  if (!stream.Serialize32(&count, 1)) return false;
  // Checked before the reserve, so a damaged count cannot ask for a huge allocation; ten events
  // need at least 60 bytes.
  if (!Vyr::CountFits(&stream, count, kMinRecordBytes)) {
    return Vyr::Fail("SerializeRunEventList -> %u events cannot fit the %lld bytes left", count,
                     static_cast<long long>(stream.BytesLeft()));
  }
  // Filled aside and handed over only when all records have loaded, so a broken frame halfway
  // leaves no partial list.
  DskRunEventList read;
  read.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    Vyr::StrongRef<DskRunEvent> event;
    if (!LoadEvent(file, version, event)) return false;
    read.push_back(std::move(event));
  }
  events = std::move(read);
  return true;
}

const char* DskCharParamName(uint32_t param) {
  // Indexed by parameter id, so the order matters: 3 is "Floor".
  static const char* const kNames[] = {"Gemstones", "Current HP", "Max HP", "Floor", "XP"};
  return param < 5 ? kNames[param] : "Unknown";
}

namespace {
struct ScoreType {
  uint32_t type;
  const char* name;
  int32_t points;
};
// Kinds 300, 301 and 400 have 0 points here; for 301 the retire code works out the amount. The ids
// have gaps, so they are searched for and not used as an index.
constexpr ScoreType kScoreTypes[] = {
    {0, "None", 0},
    {100, "BattleWon", 20},
    {101, "OwnBossDefeated", 50},
    {102, "OtherBossDefeated", 25},
    {103, "FinalBossDefeated", 100},
    {104, "NoDeathsInBattle", 10},
    {105, "QuickWinWithBoss", 20},
    {106, "QuickWinWithFinalBoss", 50},
    {200, "NoWounds", 100},
    {201, "NoHealing", 50},
    {202, "NoDuplicates", 50},
    {203, "NoRareCards", 100},
    {204, "NoExtraArtifacts", 100},
    {205, "PlentyArtifacts", 50},
    {206, "PlentyArtifacts", 50},
    {207, "PlentyArtifacts", 50},
    {208, "CardsCollector", 50},
    {209, "NoDeaths", 100},
    {300, "TormentBonus", 0},
    {301, "EndlessBonus", 0},
    {400, "Dev", 0},
};
const ScoreType* FindScoreType(uint32_t type) {
  for (const ScoreType& entry : kScoreTypes)
    if (entry.type == type) return &entry;
  // Callers turn this null into "Undefined" or 0 points.
  return nullptr;
}
}  // namespace

const char* DskScoreTypeName(uint32_t type) {
  const ScoreType* entry = FindScoreType(type);
  return entry ? entry->name : "Undefined";
}

int32_t DskScoreTypePoints(uint32_t type) {
  const ScoreType* entry = FindScoreType(type);
  return entry ? entry->points : 0;
}
