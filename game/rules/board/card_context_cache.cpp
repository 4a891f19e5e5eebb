/*
 * Turns a card play into ids, a card name and an owned parameter block, and back into live
 * pointers. Assign takes the snapshot, GetParams picks the block to run on, and CreateContext
 * looks the ids up again in an arena. The second half moves the same data through a stream: Writer
 * and Reader handle single values in little-endian order, while WriteParams and DecodedParams
 * handle the block that both record forms contain. Decoders read into locals and commit after the
 * last read succeeds. The fields carry no tags, so an encoder and its decoder must change
 * together.
 */
#include "game/rules/board/card_context_cache.h"

#include <cstring>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"

// ---- the cache ----

DskCardContextCache::DskCardContextCache() : params(std::make_unique<DskCardParams>()) {}

// The block itself is copied, so two caches do not share one. A moved-from source has no block;
// its copy gets a default one.
DskCardContextCache::DskCardContextCache(const DskCardContextCache& other)
    : characterId(other.characterId),
      targetIds(other.targetIds),
      targetPosition(other.targetPosition),
      cardInstanceId(other.cardInstanceId),
      cardClassName(other.cardClassName),
      params(std::make_unique<DskCardParams>(other.params ? *other.params : DskCardParams())) {}

DskCardContextCache& DskCardContextCache::operator=(const DskCardContextCache& other) {
  // The copy is made in a temporary and then moved in, so a copy that throws leaves this cache as
  // it was.
  if (this != &other) *this = DskCardContextCache(other);
  return *this;
}

DskCardContextCache::DskCardContextCache(DskCardContextCache&& other) noexcept
    : characterId(other.characterId),
      targetIds(std::move(other.targetIds)),
      targetPosition(other.targetPosition),
      cardInstanceId(other.cardInstanceId),
      cardClassName(std::move(other.cardClassName)),
      params(std::move(other.params)) {
  // A moved-from string holds an unspecified value, hence the explicit clear. The source's params
  // is null from here on, unlike in a newly constructed cache.
  other.cardClassName.clear();
}

DskCardContextCache& DskCardContextCache::operator=(DskCardContextCache&& other) noexcept {
  characterId = other.characterId;
  targetIds = std::move(other.targetIds);
  targetPosition = other.targetPosition;
  cardInstanceId = other.cardInstanceId;
  cardClassName = std::move(other.cardClassName);
  other.cardClassName.clear();
  // Frees the block held until now, which ends the life of a pointer GetParams returned for it.
  params = std::move(other.params);
  return *this;
}

DskCardContextCache::~DskCardContextCache() = default;

void DskCardContextCache::Assign(const DskCardContext& context) {
  *this = DskCardContextCache();
  if (context.params) *params = *context.params;
  // Slot 8 of the block carries the card instance id; Matches compares the same slot.
  cardInstanceId = params->values[8];
  characterId = context.character ? static_cast<int32_t>(context.character->id) : 0;
  cardClassName = context.cardClass ? context.cardClass->GetName() : std::string();
  targetPosition = context.targetPosition;
  // A null target is kept as id 0, so the ids line up position for position with the context's
  // targets.
  for (DskMultiplayerObj* target : context.targets) targetIds.push_back(target ? static_cast<int32_t>(target->id) : 0);
}

DskCardParams* DskCardContextCache::GetParams(bool useCached, DskDungeon* arena) {
  // The cached path needs neither arena nor character, so it still answers after both are gone.
  if (useCached) return params.get();
  if (!arena) arena = DskDungeon::GetCurrentArena();
  if (!arena) {
    return Vyr::Fail("DskCardContextCache::GetParams -> nullptr dungeon");
  }
  auto* character = Vyr::Cast<DskCharacterObj>(arena->GetObjectById(static_cast<uint32_t>(characterId)));
  if (!character) {
    return Vyr::Fail("DskCardContextCache::GetParams -> nullptr character");
  }
  // A remote player's card is not in this machine's piles: the copy is all there is.
  IDskBattleCharacter* hero = character->GetCharacter();
  if (!character->GetCharacterInstance() || !hero || !hero->HoldsLocalPiles()) return params.get();
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  // The cast brings back an id that went negative in a signed 16-bit value: -25536 is looked up as
  // 40000.
  DskCardInstance* card = piles ? piles->FindCardInstance(static_cast<uint16_t>(cardInstanceId)) : nullptr;
  if (!card) {
    return Vyr::Fail("DskCardContextCache::GetParams -> No card with the given id");
  }
  // Points into the card in the piles, so writes through it change the live card and not the
  // snapshot.
  return &card->Params();
}

std::optional<DskCardContext> DskCardContextCache::CreateContext(bool useCached, DskDungeon* arena) {
  if (!arena) arena = DskDungeon::GetCurrentArena();
  if (!arena) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCardContextCache::CreateContext -> nullptr dungeon");
    return std::nullopt;
  }
  auto* character = Vyr::Cast<DskCharacterObj>(arena->GetObjectById(static_cast<uint32_t>(characterId)));
  if (!character) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCardContextCache::CreateContext -> nullptr character");
    return std::nullopt;
  }
  DskCardContext context;
  context.dungeon = arena;
  context.character = character;
  if (DskCardManager* cards = DskCardManager::Instance()) context.cardClass = cards->FindCardClass(cardClassName.c_str());
  // No context is built on a missing block: GetParams has logged why.
  context.params = GetParams(useCached, arena);
  if (!context.params) return std::nullopt;
  // On the live block the values stay the card's current ones, but the snapshot's memo and cache
  // replace the card's own. With the cached block both sides are one object and there is nothing
  // to copy.
  if (context.params != params.get()) {
    context.params->memo = params->memo;
    context.params->cache = params->cache;
  }
  // Order and repeats follow targetIds: ids 7, 3, 7 with figure 3 gone give the targets 7, 7.
  for (int32_t id : targetIds)
    if (DskMultiplayerObj* target = arena->GetObjectById(static_cast<uint32_t>(id))) context.targets.push_back(target);
  context.targetPosition = targetPosition;
  // The context only borrows its block, from this cache or from the live card, so that owner must
  // outlive it.
  return context;
}

// Targets, position and class name are not compared: the same card aimed elsewhere still matches.
// A context without a character or a block matches nothing.
bool DskCardContextCache::Matches(const DskCardContext& context) const {
  return context.character && context.params && static_cast<int32_t>(context.character->id) == characterId &&
         context.params->values[8] == cardInstanceId;
}

// ---- byte forms ----

namespace {

class Writer {
 public:
  explicit Writer(Vyr::File* stream) : stream_(stream) {}
  template <class T>
  void Put(T value) {
    using U = std::make_unsigned_t<T>;
    // The type T alone sets the width in the record: a uint16_t 258 goes out as the bytes 02 01.
    // Changing the type of a value passed to Put changes the format.
    uint8_t bytes[sizeof(T)];
    Vyr::StoreLE<U>(bytes, static_cast<U>(value));
    stream_->Write(bytes, sizeof bytes);
  }
  void PutFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put(bits);
  }
  void PutString(const std::string& text) {
    Put(static_cast<uint32_t>(text.size()));
    if (!text.empty()) stream_->Write(text.data(), static_cast<int>(text.size()));
  }
  void PutPoint(const std::optional<Vyr::Point2D<float>>& point) {
    // The explicit uint8_t keeps the flag to one byte; deduced from the conditional it would be an
    // int of four. A present point takes 9 bytes, an absent one 1.
    Put<uint8_t>(point ? 1 : 0);
    if (!point) return;
    PutFloat(point->x);
    PutFloat(point->y);
  }

 private:
  Vyr::File* stream_;
};

// Every read is checked; counts are checked against the bytes left before anything is sized.
class Reader {
 public:
  explicit Reader(Vyr::File* stream) : stream_(stream) {}
  template <class T>
  bool Get(T& value) {
    using U = std::make_unsigned_t<T>;
    uint8_t bytes[sizeof(T)];
    // A short read fails before the assignment, so the caller's value keeps what it had.
    if (stream_->Read(bytes, sizeof bytes) != static_cast<int>(sizeof bytes)) return false;
    value = static_cast<T>(Vyr::LoadLE<U>(bytes));
    return true;
  }
  bool GetFloat(float& value) {
    uint32_t bits = 0;
    if (!Get(bits)) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
  }
  bool GetString(std::string& text) { return DskRecord::ReadBoundedString(stream_, text); }
  bool GetPoint(std::optional<Vyr::Point2D<float>>& point) {
    uint8_t flag = 0;
    if (!Get(flag) || flag > 1) return false;
    if (flag == 0) {
      point.reset();
      return true;
    }
    Vyr::Point2D<float> p;
    if (!GetFloat(p.x) || !GetFloat(p.y)) return false;
    point = p;
    return true;
  }
  // A count whose entries of at least `entryBytes` each could not be in the bytes left fails.
  bool GetCount(uint32_t& count, uint32_t entryBytes) {
    // The product is taken in 64 bits. In 32 bits a count of 1073741825 with 4-byte entries would
    // wrap to 4 and pass.
    return Get(count) && static_cast<int64_t>(count) * entryBytes <= DskRecord::BytesLeft(stream_);
  }

 private:
  Vyr::File* stream_;
};

// A parameter block as read from a stream, merged into a live one only once it was read whole.
struct DecodedParams {
  int16_t values[DskCardParams::kValueCount] = {};
  bool webbed = false;
  std::vector<std::pair<int32_t, int16_t>> cache;
  std::vector<std::pair<int32_t, std::vector<int32_t>>> memo;

  bool Read(Reader& in) {
    for (int16_t& value : values)
      if (!in.Get(value)) return false;
    uint8_t flag = 0;
    uint32_t count = 0;
    // An entry is a 4-byte id and a 2-byte value, hence 6. The memo's 8 below is an id plus a list
    // length, the least an entry with an empty list takes.
    if (!in.Get(flag) || !in.GetCount(count, 6)) return false;
    webbed = flag != 0;
    cache.resize(count);
    for (auto& [id, value] : cache)
      if (!in.Get(id) || !in.Get(value)) return false;
    if (!in.GetCount(count, 8)) return false;
    memo.resize(count);
    for (auto& [id, pairs] : memo) {
      uint32_t n = 0;
      if (!in.Get(id) || !in.GetCount(n, 4)) return false;
      pairs.resize(n);
      for (int32_t& item : pairs)
        if (!in.Get(item)) return false;
    }
    return true;
  }

  // Values and flag are overwritten, but entries are merged by id: {1:5, 2:6} merged with a read
  // {2:9} gives {1:5, 2:9}. An id repeated in the record keeps its last entry. The lists are moved
  // out, so this runs once per decoded block.
  void MergeInto(DskCardParams& params) && {
    std::copy(std::begin(values), std::end(values), params.values);
    params.webbed = webbed;
    for (auto& [id, value] : cache) params.cache[id] = value;
    for (auto& [id, pairs] : memo) params.memo[id] = std::move(pairs);
  }
};

// Must mirror DecodedParams::Read field for field. With no entries the block takes two bytes per
// value plus 9: the flag and two counts.
void WriteParams(Writer& out, const DskCardParams& params) {
  for (int16_t value : params.values) out.Put(value);
  out.Put<uint8_t>(params.webbed ? 1 : 0);
  out.Put(static_cast<uint32_t>(params.cache.size()));
  for (const auto& [id, value] : params.cache) {
    out.Put(static_cast<uint32_t>(id));
    out.Put(value);
  }
  out.Put(static_cast<uint32_t>(params.memo.size()));
  for (const auto& [id, pairs] : params.memo) {
    out.Put(static_cast<uint32_t>(id));
    out.Put(static_cast<uint32_t>(pairs.size()));
    for (int32_t item : pairs) out.Put(item);
  }
}

void AppendMatching(const std::map<uint32_t, Vyr::WeakRef>& map, const std::vector<uint32_t>& ids,
                    std::vector<DskMultiplayerObj*>& out) {
  // Walks the map rather than the ids, so the result is in map order and a repeated id adds its
  // figure once. Figures whose weak reference no longer resolves are skipped.
  for (const auto& [id, figure] : map) {
    auto* object = figure.GetAs<DskMultiplayerObj>();
    if (object && std::find(ids.begin(), ids.end(), object->id) != ids.end()) out.push_back(object);
  }
}

}  // namespace

void DskCardContextSerialiator::EncodeParams(Vyr::File* stream, const DskCardParams& params) {
  Writer out(stream);
  WriteParams(out, params);
}

bool DskCardContextSerialiator::DecodeParams(Vyr::File* stream, DskCardParams& params) {
  Reader in(stream);
  DecodedParams decoded;
  // On failure params is untouched, but the stream stays advanced past what was read.
  if (!decoded.Read(in)) return false;
  std::move(decoded).MergeInto(params);
  return true;
}

void DskCardContextSerialiator::EncodeContext(Vyr::File* stream, const DskCardContext& context) {
  Writer out(stream);
  // A missing block or class is written as a default block or an empty name, so the fields that
  // follow keep their place.
  WriteParams(out, context.params ? *context.params : DskCardParams());
  out.PutString(context.cardClass ? context.cardClass->GetName() : std::string());
  out.PutPoint(context.targetPosition);
  out.Put(static_cast<uint32_t>(context.targets.size()));
  for (DskMultiplayerObj* target : context.targets) out.Put(target ? target->id : 0u);
}

bool DskCardContextSerialiator::DecodeContext(DskDungeon* arena, Vyr::File* stream, DskCardContext& context) {
  Reader in(stream);
  DecodedParams decoded;
  std::string name;
  std::optional<Vyr::Point2D<float>> point;
  uint32_t count = 0;
  std::vector<uint32_t> ids;
  bool ok = decoded.Read(in) && in.GetString(name) && in.GetPoint(point) && in.GetCount(count, 4);
  if (ok) {
    ids.resize(count);
    // Once one read fails, the short-circuit stops the remaining ones.
    for (uint32_t& id : ids) ok = ok && in.Get(id);
  }
  // The caller's block is checked after reading, so a context without one fails with the stream
  // already advanced.
  if (!ok || !context.params) return Vyr::Fail("DskCardContextSerialiator::DecodeContext -> malformed card context");
  std::move(decoded).MergeInto(*context.params);
  DskCardManager* cards = DskCardManager::Instance();
  context.cardClass = cards ? cards->FindCardClass(name.c_str()) : nullptr;
  // An unknown card does not fail the decode: the result is true with a null cardClass, which the
  // caller has to check.
  if (!context.cardClass)
    Vyr::Log(Vyr::LOG_ERROR, "DskCardContextSerialiator::DecodeContext -> card '%s' not found", name.c_str());
  context.targetPosition = point;
  context.targets.clear();
  // Without an arena the ids cannot be resolved, and the decode succeeds with no targets.
  if (!ids.empty() && arena) {
    AppendMatching(arena->CharacterMap(), ids, context.targets);
    AppendMatching(arena->MonsterMap(), ids, context.targets);
  }
  return true;
}

void DskCardContextSerialiator::EncodeCache(Vyr::File* stream, DskCardContextCache& cache) {
  Writer out(stream);
  out.Put(static_cast<uint32_t>(cache.characterId));
  out.Put(static_cast<uint32_t>(cache.cardInstanceId));
  out.PutString(cache.cardClassName);
  // A card that has left the piles has no live block: its copy is what there is to send.
  const DskCardParams* params = cache.GetParams(false);
  // GetParams was given no arena, so it searched the current one, and it has logged an error line
  // before this fallback is taken.
  if (!params) params = cache.params.get();
  WriteParams(out, params ? *params : DskCardParams());
  out.PutPoint(cache.targetPosition);
  out.Put(static_cast<uint32_t>(cache.targetIds.size()));
  for (int32_t id : cache.targetIds) out.Put(static_cast<uint32_t>(id));
}

bool DskCardContextSerialiator::DecodeCache(Vyr::File* stream, DskCardContextCache& cache) {
  Reader in(stream);
  uint32_t characterId = 0, cardInstanceId = 0, count = 0;
  std::string name;
  DecodedParams decoded;
  std::optional<Vyr::Point2D<float>> point;
  std::vector<int32_t> ids;
  bool ok = in.Get(characterId) && in.Get(cardInstanceId) && in.GetString(name) && decoded.Read(in) &&
            in.GetPoint(point) && in.GetCount(count, 4);
  if (ok) {
    ids.resize(count);
    for (int32_t& id : ids) ok = ok && in.Get(id);
  }
  if (!ok) return Vyr::Fail("DskCardContextSerialiator::DecodeCache -> malformed card context cache");
  cache.characterId = static_cast<int32_t>(characterId);
  cache.cardInstanceId = static_cast<int32_t>(cardInstanceId);
  cache.cardClassName = std::move(name);
  // A cache that was moved from has no block to merge into.
  if (!cache.params) cache.params = std::make_unique<DskCardParams>();
  std::move(decoded).MergeInto(*cache.params);
  cache.targetPosition = point;
  cache.targetIds = std::move(ids);
  return true;
}
