#pragma once
// A card context that outlives its call chain or travels to a peer: figures and the card class are
// named by id and name, and the cache owns a copy of the parameter block.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/storage/field_stream.h"
#include "game/rules/content/card_context.h"
#include "game/rules/content/card_params.h"

class DskDungeon;

class DskCardContextCache {
 public:
  DskCardContextCache();
  DskCardContextCache(const DskCardContextCache& other);
  DskCardContextCache& operator=(const DskCardContextCache& other);
  DskCardContextCache(DskCardContextCache&& other) noexcept;
  DskCardContextCache& operator=(DskCardContextCache&& other) noexcept;
  ~DskCardContextCache();

  // Takes a snapshot of a live context.
  void Assign(const DskCardContext& context);
  // The parameter block to run on: the cached copy, or (unless `useCached`) the live card's block
  // when the character is this machine's and still holds the card. Null with an error line when
  // the arena, the figure or the local card is gone. `arena` is the board the work runs on; null
  // means the current arena (co-op tests keep one board per peer in one process).
  DskCardParams* GetParams(bool useCached, DskDungeon* arena = nullptr);
  // A live context again; empty with an error line when the arena, the character figure or the
  // parameter block to use is gone. Targets that have left the arena are left out.
  std::optional<DskCardContext> CreateContext(bool useCached, DskDungeon* arena = nullptr);
  // Whether the context is this play: the same card instance played by the same character.
  bool Matches(const DskCardContext& context) const;

  int32_t characterId = 0;
  std::vector<int32_t> targetIds;
  std::optional<Vyr::Point2D<float>> targetPosition;
  int32_t cardInstanceId = 0;
  std::string cardClassName;
  std::unique_ptr<DskCardParams> params;
};

// The byte forms of a context and of a cache, as peers exchange them and controllers save them.
class DskCardContextSerialiator {
 public:
  static void EncodeContext(Vyr::File* stream, const DskCardContext& context);
  // Reads into the block `context.params` points at (the caller provides it) and fills the card
  // class, the target point and the targets found in the arena (characters, then monsters, each in
  // id order). False, with nothing changed, when the record is cut short or a count or length
  // outruns the bytes left.
  static bool DecodeContext(DskDungeon* arena, Vyr::File* stream, DskCardContext& context);
  // Writes the live card's block for a local character, else the cached copy.
  static void EncodeCache(Vyr::File* stream, DskCardContextCache& cache);
  // False, with the cache unchanged, on a short or inconsistent record.
  static bool DecodeCache(Vyr::File* stream, DskCardContextCache& cache);

  // The parameter block alone, inside both forms.
  static void EncodeParams(Vyr::File* stream, const DskCardParams& params);
  static bool DecodeParams(Vyr::File* stream, DskCardParams& params);
};

// A cache as one field of a record's field list, in its byte form above.
template <>
struct Vyr::FieldCodec<DskCardContextCache> {
  static bool Write(Vyr::File* stream, DskCardContextCache& cache) {
    DskCardContextSerialiator::EncodeCache(stream, cache);
    return true;
  }
  static bool Read(Vyr::File* stream, DskCardContextCache& cache) {
    return DskCardContextSerialiator::DecodeCache(stream, cache);
  }
  // Ids and the name's length, the parameter values, the flag and the two counts, the point's flag
  // and the target count.
  static uint64_t MinBytes() { return 12 + 2 * DskCardParams::kValueCount + 9 + 1 + 4; }
};
