/*
 * Turns a live card context into a snapshot of ids, names and copied parameters, and back again.
 * From replaces the figure and class pointers, so the snapshot can wait in a queue or travel to a
 * peer. Encode and Decode carry the fields in one shared order, so a change to either needs the
 * same change in the other. Rebuild looks the ids up in the arena when the controller needs the
 * context.
 */
#include "game/battle/controller_context.h"

#include <cstring>

#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/battle/battle_character.h"
#include "game/battle/battle_figures.h"
#include "game/battle/character_dungeon_component.h"
#include "game/battle/dungeon.h"
#include "game/blocks/card_context_cache.h"
#include "game/content/card_class.h"
#include "game/content/card_instance.h"
#include "game/content/card_manager.h"
#include "game/content/content_record.h"
#include "game/battle/controller_stream.h"

namespace {

using DskControllerStream::WriteU32;
using DskControllerStream::WriteFloat;
using DskControllerStream::ReadU32;
using DskControllerStream::ReadFloat;
// A count read from a peer: no more entries than the bytes left could hold.
bool ReadCount(Vyr::File* stream, uint32_t& count, uint32_t entryBytes) {
  // Multiplied in 64 bits: a count of 0x40000001 with 4-byte entries would wrap to 4 in 32 bits
  // and pass the check.
  return ReadU32(stream, count) && int64_t(count) * entryBytes <= DskRecord::BytesLeft(stream);
}

// The live card of a local hero, or null.
DskCardInstance* LiveCard(DskCharacterObj* figure, int32_t cardInstanceId) {
  IDskBattleCharacter* character = figure ? figure->GetCharacter() : nullptr;
  // Only a local hero's piles are searched; for the others Rebuild falls back on the snapshot's
  // own parameters.
  if (!character || !figure->IsLocalCharacter()) return nullptr;
  DskCharacterDungeonComponent* piles = character->GetDungeonComponent();
  return piles ? piles->FindCardInstance(static_cast<uint16_t>(cardInstanceId)) : nullptr;
}

}  // namespace

DskControllerContext DskControllerContext::From(const DskCardContext& context) {
  DskControllerContext snapshot;
  if (context.params) snapshot.params = *context.params;
  // Slot 8 of the parameter block holds the card instance id. It is read after the copy above, so
  // a context without parameters gets the default block's value.
  snapshot.cardInstanceId = snapshot.params.values[8];
  snapshot.characterId = context.character ? context.character->id : 0;
  snapshot.cardClassName = context.cardClass ? context.cardClass->GetName() : std::string();
  snapshot.targetPosition = context.targetPosition;
  for (DskMultiplayerObj* target : context.targets)
    if (target) snapshot.targetIds.push_back(target->id);
  return snapshot;
}

std::optional<DskCardContext> DskControllerContext::Rebuild(DskDungeon* arena) {
  if (!arena) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCardContextCache::CreateContext -> nullptr dungeon");
    return std::nullopt;
  }
  auto* figure = Vyr::Cast<DskCharacterObj>(arena->GetObjectById(characterId));
  if (!figure) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCardContextCache::CreateContext -> nullptr character");
    return std::nullopt;
  }
  DskCardContext context;
  context.dungeon = arena;
  context.character = figure;
  DskCardInstance* live = LiveCard(figure, cardInstanceId);
  // The context points into the live card or into this snapshot, so it must not outlive whichever
  // one it uses.
  context.params = live ? &live->Params() : &params;
  DskCardManager* cards = DskCardManager::Instance();
  // An empty name is what From stores for a context without a card class, so it gives null again
  // without a lookup.
  context.cardClass = cards && !cardClassName.empty() ? cards->FindCardClass(cardClassName.c_str()) : nullptr;
  context.targetPosition = targetPosition;
  // The rebuilt list can be shorter than targetIds, so positions in the two need not agree.
  for (uint32_t id : targetIds)
    if (DskMultiplayerObj* target = arena->GetObjectById(id)) context.targets.push_back(target);
  return context;
}

bool DskControllerContext::Matches(const DskCardContext& context) const {
  // A context without parameters or without a character matches nothing. Targets and card class
  // are not compared.
  return context.params && context.params->values[8] == cardInstanceId && context.character &&
         context.character->id == characterId;
}

void DskControllerContext::Encode(Vyr::File* stream) const {
  WriteU32(stream, characterId);
  WriteU32(stream, static_cast<uint32_t>(cardInstanceId));
  stream->WriteString(cardClassName);
  DskCardContextSerialiator::EncodeParams(stream, params);
  // The flag tells Decode whether two coordinates follow.
  const uint8_t hasPoint = targetPosition ? 1 : 0;
  stream->Write(&hasPoint, 1);
  if (targetPosition) {
    WriteFloat(stream, targetPosition->x);
    WriteFloat(stream, targetPosition->y);
  }
  WriteU32(stream, static_cast<uint32_t>(targetIds.size()));
  for (uint32_t id : targetIds) WriteU32(stream, id);
}

bool DskControllerContext::Decode(Vyr::File* stream) {
  // Fields are read into a local and moved over only at the end, which is what leaves this
  // snapshot untouched on failure.
  DskControllerContext read;
  uint32_t instanceId = 0;
  if (!ReadU32(stream, read.characterId) || !ReadU32(stream, instanceId) ||
      !DskRecord::ReadBoundedString(stream, read.cardClassName) || !DskCardContextSerialiator::DecodeParams(stream, read.params))
    return false;
  read.cardInstanceId = static_cast<int32_t>(instanceId);
  uint8_t hasPoint = 0;
  if (stream->Read(&hasPoint, 1) != 1) return false;
  if (hasPoint) {
    Vyr::Point2D<float> point;
    if (!ReadFloat(stream, point.x) || !ReadFloat(stream, point.y)) return false;
    read.targetPosition = point;
  }
  uint32_t count = 0;
  // Checked before the resize, so a false count cannot cause a huge allocation: with 12 bytes left
  // a count of 3 passes and 4 fails.
  if (!ReadCount(stream, count, 4)) return false;
  read.targetIds.resize(count);
  for (uint32_t& id : read.targetIds)
    if (!ReadU32(stream, id)) return false;
  *this = std::move(read);
  return true;
}
