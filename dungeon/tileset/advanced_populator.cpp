/*
 * Scatters a tileset's objects over a board by drawing random points and trying to place a single
 * object or a group at each one on the floor. PopulateDungeon gets the count, fills a scratch
 * builder and calls TryPlace until the count is used up or too many tries fail. TryPlace passes
 * count and failures back by reference, so the two share the loop's state. The same generator
 * drives all these draws, so changing their number or order changes the boards a seed produces.
 */
#include "dungeon/tileset/advanced_populator.h"

#include <algorithm>
#include <cfloat>

#include "dungeon/scene/board.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

namespace {
// min + rand mod (max - min + 1); a range that is empty or reversed gives min.
int RandomInRange(Vyr::RandomEngine& random, int low, int high) {
  int span = high - low + 1;
  // Drawn even when the range is empty, so the generator advances by one either way. For 3 to 8
  // the span is 6, and a draw of 20 gives 3 + 2 = 5.
  uint32_t r = random.Next();
  return span > 0 ? low + static_cast<int>(r % static_cast<uint32_t>(span)) : low;
}
}  // namespace

VYR_CLASS(EmwAdvancedPopulator, EmwPopulatorBase)
VYR_BUILDABLE_FROM_STREAMS(EmwAdvancedPopulator)

void EmwAdvancedPopulator::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwAdvancedPopulator;
  Vyr::AddMemberField<P, uint8_t>(cls, "Group Mode", &P::groupMode);
  Vyr::AddMemberField<P, float>(cls, "Group Chance", &P::groupChance);
  Vyr::AddMemberField<P, uint8_t>(cls, "Uniform Group\\Min Width", &P::uniformMinWidth);
  Vyr::AddMemberField<P, uint8_t>(cls, "Uniform Group\\Max Width", &P::uniformMaxWidth);
  Vyr::AddMemberField<P, uint8_t>(cls, "Uniform Group\\Min Height", &P::uniformMinHeight);
  Vyr::AddMemberField<P, uint8_t>(cls, "Uniform Group\\Max Height", &P::uniformMaxHeight);
  Vyr::AddMemberField<P, float>(cls, "Uniform Group\\Element Chance", &P::uniformElementChance);
  Vyr::AddMemberField<P, Vyr::Point2D<int32_t>>(cls, "Uniform Group\\Stride", &P::uniformStride);
  Vyr::AddMemberField<P, float>(cls, "Non-Uniform Group\\Range", &P::nonUniformRange);
  Vyr::AddMemberField<P, uint8_t>(cls, "Non-Uniform Group\\Min Count", &P::nonUniformMinCount);
  Vyr::AddMemberField<P, uint8_t>(cls, "Non-Uniform Group\\Max Count", &P::nonUniformMaxCount);
}

bool EmwAdvancedPopulator::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!R::Version(s, kAdvancedVersion, 1, version)) return false;
  // Writing always uses version 2, so the other branch only reads version 1 records, which hold
  // the count fields inline and the path distances as floats.
  if (version == 2) {
    if (!SerializeBase(s)) return false;
  } else {
    float minPath = 0, maxPath = 0;
    if (!R::U8(s, countMode) || !R::F32(s, minMultiplier) || !R::F32(s, maxMultiplier) ||
        !R::Bool(s, capPathDistance) || !R::F32(s, minPath) || !R::F32(s, maxPath))
      return false;
    // Whole units now; an old record's value outside that range (or not a number) is clamped.
    auto whole = [](float value) { return value > 0 ? static_cast<uint16_t>(std::min(value, 65535.0f)) : uint16_t(0); };
    // 12.7 becomes 12 and 70000 becomes 65535; a negative value or NaN fails the test above and
    // becomes 0.
    minPathDistance = whole(minPath);
    maxPathDistance = whole(maxPath);
  }
  // Both versions share this tail. The order of the calls is the record's layout, and the first
  // failure stops the rest.
  return R::U8(s, groupMode) && R::F32(s, groupChance) && R::U8(s, uniformMinWidth) && R::U8(s, uniformMaxWidth) &&
         R::U8(s, uniformMinHeight) && R::U8(s, uniformMaxHeight) && R::F32(s, uniformElementChance) &&
         R::Point(s, uniformStride) && R::F32(s, nonUniformRange) && R::U8(s, nonUniformMinCount) &&
         R::U8(s, nonUniformMaxCount);
}

void EmwAdvancedPopulator::PopulateDungeon(EmwBoard* board, Vyr::RandomEngine& random, EmwTileset* tileset,
                                           float pathLength, int countArgument, float stairsFactor) {
  // Decides what count means: when set, each object placed uses one; otherwise each random point
  // tried does, whether or not anything is placed.
  bool exact = false;
  int count = ComputeCount(board, random, pathLength, countArgument, exact);
  if (count == 0) return;
  // A scratch builder of props only, at tile position (0, 0), drawing from the populator's generator.
  EmwDungeonBuilder builder(random, false, false, false, tileset);
  builder.ServeBoard(*board);
  if (!FillBuilder(builder)) return;
  int failures = 0;
  // A try on the floor adds a failure and a placement resets them to 0, so the loop gives up after
  // 101 such tries in a row without success.
  while (failures <= 100 && count > 0)
    if (TryPlace(board, builder, random, count, exact, failures, stairsFactor)) break;
}

bool EmwAdvancedPopulator::TryPlace(EmwBoard* board, EmwDungeonBuilder& builder, Vyr::RandomEngine& random,
                                    int& count, bool exact, int& failures, float stairsFactor) {
  // A cell spans 400 units, and the extra 1 lets the far edge be drawn: 10 cells give 0 to 4000.
  const uint32_t width = static_cast<uint32_t>(board->GetGridWidth()) * 400u + 1u;
  const uint32_t height = static_cast<uint32_t>(board->GetGridHeight()) * 400u + 1u;
  auto x = static_cast<int32_t>(random.Next() % width);
  auto y = static_cast<int32_t>(random.Next() % height);
  if (!exact) --count;
  if (!board->IsPointOnFloor(static_cast<float>(x), static_cast<float>(y))) return count <= 0;
  ++failures;
  // One placed member of a group: true when the count is used up.
  auto placed = [&]() {
    failures = 0;
    if (!exact) return false;
    --count;
    return count <= 0;
  };
  // Without a group mode the roll is skipped and draws nothing. A roll above the chance falls
  // through to the single placement at the end.
  if (groupMode != 0 && EmwRandom::Uniform(random) <= groupChance) {
    if (groupMode == 1) {
      int w = RandomInRange(random, uniformMinWidth, uniformMaxWidth);
      int h = RandomInRange(random, uniformMinHeight, uniformMaxHeight);
      for (int a = 0; a < h; ++a) {
        for (int b = 0; b < w; ++b) {
          // A roll above the element chance ends the whole group, keeping the members already
          // placed.
          if (EmwRandom::Uniform(random) > uniformElementChance) return false;
          // Turns grid steps into a diamond lattice: with a stride of 30, a step in b moves 30
          // right and a step in a 30 left, while both move down by 30 times the vertical scale.
          auto px = static_cast<float>(x + (b - a) * uniformStride.x);
          auto py = static_cast<float>(static_cast<int32_t>(
              static_cast<float>((a + b) * uniformStride.y) * board->verticalScale + static_cast<float>(y)));
          if (TryPlaceAt(board, builder, px, py, stairsFactor, -1) && placed()) return true;
        }
      }
      return false;
    }
    if (groupMode == 2) {
      int n = RandomInRange(random, nonUniformMinCount, nonUniformMaxCount);
      const float r = nonUniformRange;
      for (int i = 0; i < n; ++i) {
        float p = 0, q = 0;
        // Draws from the square and rejects points outside the circle, which spreads members
        // evenly over the disc; about 1.3 rounds are needed on average.
        do {
          p = static_cast<float>(EmwRandom::Uniform(random) * 2.0 * r - r);
          q = static_cast<float>(EmwRandom::Uniform(random) * 2.0 * r - r);
        } while (p * p + q * q > r * r);
        auto px = static_cast<float>(static_cast<int32_t>(static_cast<float>(x) + q));
        auto py = static_cast<float>(static_cast<int32_t>(static_cast<float>(y) + p));
        if (TryPlaceAt(board, builder, px, py, stairsFactor, -1) && placed()) return true;
      }
      return false;
    }
    return false;
  }
  // A count that reaches 0 here is noticed by the caller's loop condition, so false is still
  // returned.
  if (TryPlaceAt(board, builder, static_cast<float>(x), static_cast<float>(y), stairsFactor, -1)) {
    failures = 0;
    if (exact) --count;
  }
  return false;
}
