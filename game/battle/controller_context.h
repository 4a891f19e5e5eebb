#pragma once
// The card context an object controller keeps until it runs and sends to the peers: the play named
// by figure ids and the card class's name, with a copy of the card's parameter block. It travels in
// the card context cache's encoding.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "game/content/card_context.h"
#include "game/content/card_params.h"

namespace Vyr {
class File;
}
class DskDungeon;

class DskControllerContext {
 public:
  // A snapshot of the context.
  static DskControllerContext From(const DskCardContext& context);

  // The context again, on the live card of a local hero or on the copy otherwise; empty, with an
  // error line, without an arena or without the hero's figure. Figures that are gone are left out.
  std::optional<DskCardContext> Rebuild(DskDungeon* arena);
  // Whether this is the same play of the same card (card instance id and hero).
  bool Matches(const DskCardContext& context) const;

  void Encode(Vyr::File* stream) const;
  // False, leaving the snapshot as it was, when the stream ends early or holds a count larger than
  // the bytes left.
  bool Decode(Vyr::File* stream);

  uint32_t characterId = 0;
  std::vector<uint32_t> targetIds;
  std::optional<Vyr::Point2D<float>> targetPosition;
  int32_t cardInstanceId = 0;
  std::string cardClassName;
  DskCardParams params;
};
