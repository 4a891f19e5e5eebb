#include "dungeon/scene/board_records.h"

#include <array>
#include <bit>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"

void EmwGenerationOptions::Write(Vyr::File* stream) const {
  stream->WriteString(tilesetName);
  stream->WriteString(ruleSetName);
  const uint32_t words[3] = {static_cast<uint32_t>(seed), std::bit_cast<uint32_t>(pathLength),
                             std::bit_cast<uint32_t>(buildModifier)};
  stream->WriteU32Array(words, 3);
  uint8_t bytes[10];
  int i = 0;
  for (const uint8_t* setting : SettingsOf(*this)) bytes[i++] = *setting;
  stream->Write(bytes, 10);
}

bool EmwGenerationOptions::Read(Vyr::File* stream) {
  EmwGenerationOptions read;
  uint32_t words[3] = {};
  uint8_t bytes[10] = {};
  // The strings are bounded by the bytes left; the names are only ever looked up in the tileset manager.
  if (!stream->ReadString(read.tilesetName) || !stream->ReadString(read.ruleSetName) ||
      stream->ReadU32Array(words, 3) != 3 || stream->Read(bytes, 10) != 10)
    return false;
  read.seed = static_cast<int32_t>(words[0]);
  read.pathLength = std::bit_cast<float>(words[1]);
  read.buildModifier = std::bit_cast<float>(words[2]);
  // The generator grows the path length by 5 % each round until it fits: it must be a finite, positive length.
  if (!std::isfinite(read.pathLength) || !(read.pathLength > 0) || !std::isfinite(read.buildModifier)) {
    return Vyr::Fail("EmwGenerationOptions::Read -> path length %g or build modifier %g refused",
                     double(read.pathLength), double(read.buildModifier));
  }
  int i = 0;
  for (uint8_t* setting : SettingsOf(read)) *setting = bytes[i++];
  *this = std::move(read);
  return true;
}
