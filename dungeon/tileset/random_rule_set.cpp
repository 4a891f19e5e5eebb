/*
 * Grows a random board layout tile by tile from a seed and hands an accepted layout to the board
 * to build. Providers push weighted templates into table_, and RebuildConnectors links the entries
 * whose connectors are counterparts. GenerateRandomBoard runs TryGenerateDungeon with one seed
 * after another and loosens the request between passes. A try keeps a queue of open connectors,
 * picks a weighted link for the front one and tests it with PlacementFits. Links hold indices into
 * table_ and picks point into it, so the table must not change during a try. Both pickers share
 * candidates_ as scratch space.
 */
#include "dungeon/tileset/random_rule_set.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/i_dung_populator.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/i_random_tile_provider.h"
#include "dungeon/tileset/tile_function.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/log.h"

namespace R = EmwTileRecord;
using Outline = std::vector<Vyr::Point2D<int32_t>>;

namespace {

// Counts failures in a row, as a successful placement resets it. With 0 to 9 failures function
// items may be tried, with 10 to 18 only function 0 is requested, and with 19 the record's first
// link is taken. One more failure ends the try.
constexpr int kMaxFailedPlacements = 20;

// The bounds are inclusive, so ranges 0..10 and 10..20 overlap. This is the cheap filter in front
// of the outline test, which also counts touching as crossing.
bool RectsOverlap(const EmwLayoutTile& a, const EmwLayoutTile& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

Outline MovedOutline(const EmwTileTemplate* tile, int32_t x, int32_t y) {
  Outline out = tile->outline;
  for (auto& p : out) {
    p.x += x;
    p.y += y;
  }
  return out;
}
}  // namespace


void EmwRandomRuleSet::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwRandomRuleSet;
  cls->AddGroupProperty(new Vyr::GroupProperty("Tiles", T::TILES, EmwIRandomTileProvider::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Populators", T::POPULATORS, EmwIDungPopulator::StaticClass()));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<T>("Rebuild Connectors", [](T& t) { t.RebuildConnectors(); }));
  // The window is stored in bytes, so it goes through accessors, and a value may read back
  // slightly lower: 0.333 is kept as 66 and returns 0.33.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, float>(
      "Start Mod Norm", 0, [](T& t) { return t.GetStartModNorm(); }, [](T& t, const float& v) { t.SetStartModNorm(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, float>(
      "End Mod Norm", 0, [](T& t) { return t.GetEndModNorm(); }, [](T& t, const float& v) { t.SetEndModNorm(v); }));
  Vyr::AddMemberField<T, float>(cls, "Sarcophagus Multiplier", &T::sarcophagusMultiplier);
}

VYR_CLASS(EmwRandomRuleSet, Vyr::Object, Vyr::CPreviewable, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(EmwRandomRuleSet)

// ---- EmwRandomRuleSet: records and the tile table ----

EmwRandomRuleSet::EmwRandomRuleSet(std::string name) : DynGroupHelper(std::move(name)) {
  const uint32_t kFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  tiles_.flags = kFlags;
  populators_.flags = kFlags;
  SetGroupCount(2);
  SetGroup(TILES, &tiles_);
  SetGroup(POPULATORS, &populators_);
}

// The base was given the addresses of tiles_ and populators_, which are destroyed before the base
// is, so the groups are removed while both still exist.
EmwRandomRuleSet::~EmwRandomRuleSet() { RemoveAllGroups(true); }

uint8_t EmwRandomRuleSet::WindowByte(float value) {
  // Written as a negated comparison so that NaN ends up here too, along with zero and negatives,
  // and never reaches the cast.
  if (!(value > 0)) return 0;
  float scaled = value * 200.0f;
  // The upper limit is tested before the cast, because converting a float outside the byte range
  // is undefined. In between the fraction is cut off: 0.5 gives 100.
  return scaled >= 200.0f ? 200 : static_cast<uint8_t>(scaled);
}

bool EmwRandomRuleSet::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 3, version)) return false;
  for (auto& list : versionLists) {
    // The stored count has 16 bits, so a longer list is written as its first 65535 bytes.
    auto count = static_cast<uint16_t>(std::min<size_t>(list.size(), 0xFFFF));
    if (!R::U16(s, count)) return false;
    if (s->IsLoading()) {
      // The count is checked before the resize, so a damaged stream cannot force an allocation
      // that its data does not back.
      if (!R::CountFits(s, count, 1)) return false;
      list.resize(count);
    }
    if (count && !s->SerializeBytes(list.data(), count)) return false;
  }
  if (!R::U8(s, windowStart) || !R::U8(s, windowEnd)) return false;
  // Version 3 streams end at the window bytes; the multiplier is then set to 1 explicitly, so that
  // an earlier value does not survive loading.
  if (version >= 4) return R::F32(s, sarcophagusMultiplier);
  sarcophagusMultiplier = 1.0f;
  return true;
}

// Appends without looking for duplicates: a template offered twice gets two entries, and their
// weights add up in the picks. Connectors and path length stay empty until RebuildConnectors fills
// them.
void EmwRandomRuleSet::ReceiveTile(EmwTileTemplate* tile, float weight) {
  Entry entry;
  entry.tile = tile;
  entry.weight = weight;
  table_.push_back(std::move(entry));
}

EmwTileset* EmwRandomRuleSet::FindTileset() {
  return Vyr::Cast<EmwTileset>(EmwFindAncestor(this, EmwTileset::StaticClass()));
}

bool EmwRandomRuleSet::Serves(EmwTileTemplate* tile, uint8_t function) {
  if (!tile) return false;
  if (tile->tileFunction == function) return true;
  // Only a template of this kind is searched through its function children; the others serve just
  // their own number.
  if (tile->tileFunction != EmwTileTemplate::kFunctionsTile) return false;
  for (EmwTileFunction* f : tile->Functions().Members())
    if (f->function == function) return true;
  return false;
}

// Links each connector of entry a to its counterparts in entry b and enters the link on both
// sides. RebuildConnectors calls it once for each unordered pair.
void EmwRandomRuleSet::Connect(int a, int b) {
  // A record is created only when a link is about to go into it, so links is never empty and
  // links.front() is valid elsewhere. Records are keyed by connector, so connectors.size() counts
  // distinct linked connectors, not instances. The returned reference is used at once, since a
  // later push_back may move the records.
  auto recordFor = [](Entry& entry, EmwConnector* connector) -> ConnectorRecord& {
    for (ConnectorRecord& record : entry.connectors)
      if (record.connector == connector) return record;
    entry.connectors.push_back({connector, {}});
    return entry.connectors.back();
  };
  EmwTileTemplate* tileA = table_[static_cast<size_t>(a)].tile;
  EmwTileTemplate* tileB = table_[static_cast<size_t>(b)].tile;
  for (EmwPrefabInstElement* instA : tileA->Connectors().Members()) {
    auto* ca = Vyr::Cast<EmwConnector>(instA->GetPrefab());
    if (!ca) {
      Vyr::Log(Vyr::LOG_WARNING, "Bad connector object in tile %s", tileA->GetName().c_str());
      continue;
    }
    for (EmwPrefabInstElement* instB : tileB->Connectors().Members()) {
      auto* cb = Vyr::Cast<EmwConnector>(instB->GetPrefab());
      if (!cb || cb->GetOtherSide() != ca) continue;
      // The offset from tile a to tile b that makes the two reference points meet. With the point
      // at 100 in a and at 20 in b, dx is 80, and b placed 80 to the right of a has its point on
      // a's.
      int32_t dx = (instA->position.x + ca->refPoint.x) - (instB->position.x + cb->refPoint.x);
      int32_t dy = (instA->position.y + ca->refPoint.y) - (instB->position.y + cb->refPoint.y);
      recordFor(table_[static_cast<size_t>(a)], ca).links.push_back({b, dx, dy, cb});
      // For a tile paired with itself the two loops meet the pair in both orders, so a mirrored
      // entry would double the link.
      if (a != b) recordFor(table_[static_cast<size_t>(b)], cb).links.push_back({a, -dx, -dy, ca});
    }
  }
}

// A dead end is a function 0 tile with a single record, so it closes an opening without adding
// one. The answer is final only once all pairs are connected.
bool EmwRandomRuleSet::IsDeadEnd(const Link& link) const {
  const Entry& target = table_[static_cast<size_t>(link.target)];
  return target.tile->tileFunction == 0 && target.connectors.size() == 1;
}

void EmwRandomRuleSet::RebuildConnectors() {
  Vyr::Log(Vyr::LOG_INFO, "EmwRandomRuleSet %s - Rebuilding connectors...", GetName().c_str());
  table_.clear();
  auto& members = tiles_.Members();
  // This order fixes the entry indices and with them the order of candidates, so changing it
  // changes the layout a seed gives.
  for (auto it = members.rbegin(); it != members.rend(); ++it) (*it)->ProvideTiles(*this);
  if (!FindTileset()) return;
  for (size_t i = 0; i < table_.size(); ++i) {
    // Starting at j = i covers each pair once and also lets a tile join a copy of itself. Three
    // entries give 00, 01, 02, 11, 12 and 22.
    for (size_t j = i; j < table_.size(); ++j) Connect(static_cast<int>(i), static_cast<int>(j));
    table_[i].pathLength = table_[i].tile->GetPathLength();
  }
  // The first link of every record becomes the smallest dead end that closes it.
  for (Entry& entry : table_) {
    for (ConnectorRecord& record : entry.connectors) {
      int best = -1;
      int64_t bestArea = 0;
      for (size_t k = 0; k < record.links.size(); ++k) {
        if (!IsDeadEnd(record.links[k])) continue;
        Vyr::Point2D<int32_t> low, high;
        table_[static_cast<size_t>(record.links[k].target)].tile->GetBoundingRect(low, high);
        int64_t area = static_cast<int64_t>(high.x - low.x) * (high.y - low.y);
        if (best < 0 || area < bestArea) {
          best = static_cast<int>(k);
          bestArea = area;
        }
      }
      // With best at 0 the link is already in front. With -1 the record has no dead end and an
      // ordinary link stays first, which is why users of the first link test it with IsDeadEnd.
      if (best > 0) std::swap(record.links[0], record.links[static_cast<size_t>(best)]);
    }
  }
  Vyr::Log(Vyr::LOG_INFO, "Rebuilding connectors... DONE");
}

// ---- EmwRandomRuleSet: generation ----

bool EmwRandomRuleSet::OutlinesCross(const Outline& a, const Outline& b) {
  if (a.empty() || b.empty()) return false;
  // Compares each edge of one polygon with each edge of the other; the modulo joins the last point
  // to the first. Only edges are compared, so an outline wholly inside the other without contact
  // gives false.
  for (size_t i = 0; i < a.size(); ++i) {
    auto ax1 = static_cast<float>(a[i].x), ay1 = static_cast<float>(a[i].y);
    auto ax2 = static_cast<float>(a[(i + 1) % a.size()].x), ay2 = static_cast<float>(a[(i + 1) % a.size()].y);
    for (size_t j = 0; j < b.size(); ++j) {
      auto bx1 = static_cast<float>(b[j].x), by1 = static_cast<float>(b[j].y);
      auto bx2 = static_cast<float>(b[(j + 1) % b.size()].x), by2 = static_cast<float>(b[(j + 1) % b.size()].y);
      // d is the cross product of the two edge directions, and na / d and nb / d are the positions
      // of the meeting point along each edge, from 0 to 1. For (0,0)-(10,0) and (5,-5)-(5,5), d is
      // 100 and na and nb are 50, so both are 0.5 and the edges cross.
      float d = (by2 - by1) * (ax2 - ax1) - (bx2 - bx1) * (ay2 - ay1);
      float na = (bx2 - bx1) * (ay1 - by1) - (by2 - by1) * (ax1 - bx1);
      float nb = (ax2 - ax1) * (ay1 - by1) - (ax1 - bx1) * (ay2 - ay1);
      // Parallel edges must not reach the division below. They count as touching only when they
      // lie on one line.
      if (std::fabs(d) < 0.001f) {
        if (std::fabs(na) < 0.001f && std::fabs(nb) < 0.001f) return true;
        continue;
      }
      float ua = na / d, ub = nb / d;
      if (ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1) return true;
    }
  }
  return false;
}

EmwLayoutTile EmwLayoutTile::At(EmwTileTemplate* tile, int32_t x, int32_t y, uint8_t function, int entry) {
  EmwLayoutTile placed;
  Vyr::Point2D<int32_t> low, high;
  tile->GetBoundingRect(low, high);
  placed.tile = tile;
  // Saved positions and template outlines come from files: the sums saturate instead of wrapping, and
  // a board that far out is then too large for the grid.
  auto add = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
  };
  placed.x0 = add(low.x, x);
  placed.y0 = add(low.y, y);
  placed.x1 = add(high.x, x);
  placed.y1 = add(high.y, y);
  placed.x = x;
  placed.y = y;
  placed.function = function;
  placed.entry = entry;
  return placed;
}

EmwLayoutTile EmwRandomRuleSet::Place(int entry, int32_t x, int32_t y, uint8_t function) const {
  return EmwLayoutTile::At(table_[static_cast<size_t>(entry)].tile, x, y, function, entry);
}

// Returns an index into candidates_, or -1 without drawing a number when it is empty. With weights
// 2, 1 and 1, a draw of 0.6 gives 2.4; taking off 2 leaves 0.4, which is below 1, so index 1 is
// picked.
int EmwRandomRuleSet::PickWeighted(Vyr::RandomEngine& random) {
  if (candidates_.empty()) return -1;
  float total = 0;
  for (const auto& candidate : candidates_) total += candidate.second;
  auto remainder = static_cast<float>(EmwRandom::Uniform(random) * total);
  for (size_t i = 0; i < candidates_.size(); ++i) {
    if (remainder < candidates_[i].second) return static_cast<int>(i);
    remainder -= candidates_[i].second;
  }
  // Reached when all weights are 0, or when rounding leaves a remainder past the last weight; the
  // first candidate is used then.
  return 0;
}

int EmwRandomRuleSet::PickStart(Vyr::RandomEngine& random, uint8_t function) {
  candidates_.clear();
  // Runs parallel to candidates_ and turns the picked position back into a table index, since a
  // start tile has no link to carry it.
  std::vector<int> entries;
  for (size_t i = 0; i < table_.size(); ++i) {
    if (!Serves(table_[i].tile, function)) continue;
    candidates_.emplace_back(nullptr, table_[i].weight);
    entries.push_back(static_cast<int>(i));
  }
  int pick = PickWeighted(random);
  return pick < 0 ? -1 : entries[static_cast<size_t>(pick)];
}

// The bounds apply to the target's record count, including the record it is joined by: 1 closes
// the end, 2 continues it, 3 or more branch. The result points into record.links, so it outlives
// the next reuse of candidates_.
const EmwRandomRuleSet::Link* EmwRandomRuleSet::PickLink(Vyr::RandomEngine& random, const ConnectorRecord& record,
                                                         size_t cMin, size_t cMax, uint8_t function) {
  candidates_.clear();
  for (const Link& link : record.links) {
    const Entry& target = table_[static_cast<size_t>(link.target)];
    size_t records = target.connectors.size();
    if (Serves(target.tile, function) && records >= cMin && records <= cMax)
      candidates_.emplace_back(&link, target.weight);
  }
  int pick = PickWeighted(random);
  return pick < 0 ? nullptr : candidates_[static_cast<size_t>(pick)].first;
}

bool EmwRandomRuleSet::PlacementFits(const std::vector<EmwLayoutTile>& layout, const std::deque<OpenEnd>& openEnds,
                                     const EmwLayoutTile& joined, const Link& link) {
  const EmwLayoutTile placed = Place(link.target, joined.x + link.dx, joined.y + link.dy, 0);
  Outline outline;
  // The moved outline is made at the first rectangle overlap and then kept, so a tile clear of its
  // neighbours costs no copy.
  bool outlineMade = false;
  auto crosses = [&](const EmwTileTemplate* other, int32_t x, int32_t y) {
    if (!outlineMade) {
      outline = MovedOutline(placed.tile, placed.x, placed.y);
      outlineMade = true;
    }
    return OutlinesCross(outline, MovedOutline(other, x, y));
  };
  for (const EmwLayoutTile& tile : layout) {
    // The joined tile meets the new one at their connector and would count as crossing, so it is
    // left out, recognised by its position.
    if (tile.x == joined.x && tile.y == joined.y) continue;
    if (RectsOverlap(tile, placed) && crosses(tile.tile, tile.x, tile.y)) return false;
  }
  // Each queued end keeps room for its smallest dead end. Without this a later tile could block an
  // opening that then could not be closed.
  for (const OpenEnd& end : openEnds) {
    const ConnectorRecord& record = table_[static_cast<size_t>(end.tile.entry)].connectors[end.record];
    const Link& first = record.links.front();
    if (!IsDeadEnd(first)) continue;
    EmwLayoutTile dead = Place(first.target, end.tile.x + first.dx, end.tile.y + first.dy, 0);
    if (RectsOverlap(dead, placed) && crosses(dead.tile, dead.x, dead.y)) return false;
  }
  // The new tile's other connectors must also have room for their dead ends. A dead end's single
  // record is the one it is joined by, so the recursion stops after one level.
  for (const ConnectorRecord& record : table_[static_cast<size_t>(link.target)].connectors) {
    if (record.connector == link.connector) continue;
    const Link& first = record.links.front();
    if (IsDeadEnd(first) && !PlacementFits(layout, openEnds, placed, first)) return false;
  }
  return true;
}

void EmwRandomRuleSet::CandidateBounds(bool need, size_t openEndsLeft, uint32_t items, uint32_t sarcophagi,
                                       uint32_t placed, size_t& cMin, size_t& cMax) {
  cMax = need ? 100 : 1;
  // The sum is the number of items left that are not sarcophagi, provided each one asked for has
  // an item: 5 left, 4 asked for and 1 placed gives 2. At the last open end such a tile must lead
  // on, or the rest would have nowhere to go.
  if (items - sarcophagi + placed >= 2 && openEndsLeft == 0) {
    cMin = 2;
    if (!need) cMax = 4;
    return;
  }
  // While path is still missing, the last open end may not be closed.
  cMin = need && openEndsLeft == 0 ? 2 : 1;
  // Many waiting ends curb branching: from 13 on a tile may at most continue, from 9 to 12 it may
  // add one end. The minimum keeps an upper bound of 1 when no more path is needed.
  if (openEndsLeft > 12)
    cMax = std::min<size_t>(cMax, 2);
  else if (openEndsLeft > 8)
    cMax = std::min<size_t>(cMax, 3);
}

EmwDungeonBase* EmwRandomRuleSet::GenerateRandomDungeon(EmwGenerationOptions& options, EmwDungeonBase* scene) {
  if (!scene) return nullptr;
  scene->AddRef();
  if (GenerateRandomBoard(options, *scene)) return scene;
  scene->Release();  // the reference taken for the caller goes with the failure
  return nullptr;
}

// Changes the caller's options: on success they hold the seed that worked and the counts and path
// length as relaxed by then.
bool EmwRandomRuleSet::GenerateRandomBoard(EmwGenerationOptions& options, EmwBoard& board) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "EmwRandomRuleSet::GenerateRandomDungeon(num_tries=%d)", kTryBudget);
  // Weights and links are copied into the table, so later edits to the providers take effect only
  // after another RebuildConnectors.
  if (table_.empty()) RebuildConnectors();
  Vyr::Log(Vyr::LOG_INFO, "Dung Class: %s", board.GetBoardClassName().c_str());
  for (int budget = kTryBudget;; budget += kTryBudget) {
    for (int tryIndex = 0; tryIndex < budget; ++tryIndex) {
      if (TryGenerateDungeon(options, &board, tryIndex)) return true;
      ++options.seed;
    }
    // Gives up only with all counts at 0 and a pass above kMaxBudget. Passes grow by 5000 tries,
    // so the earliest last pass has 55000.
    if (options.sarcophagusCount == 0 && options.shrineCount == 0 && options.bookcaseCount == 0 &&
        budget > kMaxBudget)
      return false;
    // One count drops per pass: sarcophagi first, then the larger of the other two, with shrines
    // losing a tie. Shrines and bookcases at 2 and 2 go to 1 and 2, 1 and 1, 0 and 1, then 0 and
    // 0.
    if (options.sarcophagusCount != 0) {
      --options.sarcophagusCount;
      Vyr::Log(Vyr::LOG_INFO, "Relaxing sarcophagus count: %d", options.sarcophagusCount);
    } else if (options.shrineCount < options.bookcaseCount) {
      --options.bookcaseCount;
      Vyr::Log(Vyr::LOG_INFO, "Relaxing bookcase count: %d", options.bookcaseCount);
    } else if (options.shrineCount != 0) {
      --options.shrineCount;
      Vyr::Log(Vyr::LOG_INFO, "Relaxing shrine count: %d", options.shrineCount);
    }
    // A longer request keeps need true for longer in the next pass, so more path is laid before
    // the ends are closed.
    options.pathLength *= 1.05f;
    Vyr::Log(Vyr::LOG_INFO, "Path length increased by 5%% to: %1.3f", options.pathLength);
    Vyr::Log(Vyr::LOG_INFO, "Num tries increased to: %d", budget + kTryBudget);
  }
}

bool EmwRandomRuleSet::TryGenerateDungeon(EmwGenerationOptions& options, EmwBoard* board, int tryIndex) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "EmwRandomRuleSet::TryGenerateDungeon");
  EmwTileset* tileset = FindTileset();
  if (!tileset) return Vyr::Fail("EmwRandomRuleSet::TryGenerateDungeon -> Failed - Could not find parent tileset");
  // Each try has its own engine, and all draws come from it, so a seed repeats its layout only
  // while the order of the draws stays the same.
  Vyr::RandomEngine random(static_cast<uint32_t>(options.seed));
  int start = PickStart(random, options.startFunction);
  if (start < 0) return Vyr::Fail("Could not find starting tile (function = %d)", options.startFunction);
  board->generationOptions = options;
  board->generationOptions.tilesetName = tileset->GetName();
  board->generationOptions.ruleSetName = GetName();

  std::vector<EmwLayoutTile> layout{Place(start, 0, 0, options.startFunction)};
  std::deque<OpenEnd> openEnds;
  for (size_t r = 0; r < table_[static_cast<size_t>(start)].connectors.size(); ++r) openEnds.push_back({layout[0], r});
  float laid = table_[static_cast<size_t>(start)].pathLength;
  // A start tile without connectors is a whole board by itself: growth, function items and the
  // AcceptLayout test are skipped.
  const bool noOpenEnds = openEnds.empty();
  std::vector<EmwFunctionItem> items;
  const uint32_t sarcophagi = options.sarcophagusCount;
  uint32_t sarcophagiPlaced = 0;
  if (!noOpenEnds) {
    board->CollectFunctionItems(items, random);
    // Puts the smallest minimum path length at the back, where the scan below starts, so it can
    // stop at the first item not yet reached. The stable sort keeps equal items in collection
    // order.
    std::stable_sort(items.begin(), items.end(), [](const EmwFunctionItem& a, const EmwFunctionItem& b) {
      return a.minPathLength > b.minPathLength;
    });
    float deadEndTotal = 0;
    int deadEnds = 0;
    for (const Entry& entry : table_) {
      if (entry.connectors.size() != 1) continue;
      deadEndTotal += entry.pathLength;
      ++deadEnds;
    }
    const float deadEndMean = deadEnds ? deadEndTotal / static_cast<float>(deadEnds) : 0.0f;

    int failed = 0;
    while (!openEnds.empty() && failed < kMaxFailedPlacements) {
      OpenEnd end = openEnds.front();
      openEnds.pop_front();
      const size_t left = openEnds.size();
      // Estimates the path if all open ends, including the one just taken, were closed now. With 3
      // left, a mean of 10 and 50 laid that is 90, so a request of 100 still needs more.
      const bool need = options.pathLength > static_cast<float>(left + 1) * deadEndMean + laid;
      size_t cMin = 1, cMax = 1;
      CandidateBounds(need, left, static_cast<uint32_t>(items.size()), sarcophagi, sarcophagiPlaced, cMin, cMax);
      const ConnectorRecord& record = table_[static_cast<size_t>(end.tile.entry)].connectors[end.record];
      const Link* chosen = nullptr;
      int item = -1;
      if (failed == kMaxFailedPlacements - 1) {
        // The last attempt ignores bounds and functions and takes the first link, the smallest
        // dead end if there is one.
        chosen = &record.links.front();
      } else {
        if (failed < 10) {
          for (int j = static_cast<int>(items.size()) - 1; j >= 0; --j) {
            if (items[static_cast<size_t>(j)].minPathLength > laid) break;
            if ((chosen = PickLink(random, record, cMin, cMax, items[static_cast<size_t>(j)].function))) {
              item = j;
              break;
            }
            if (j > 0 && items[static_cast<size_t>(j)].function != 5 && items[static_cast<size_t>(j - 1)].function == 5)
              std::swap(items[static_cast<size_t>(j)], items[static_cast<size_t>(j - 1)]);
          }
        }
        if (!chosen && !(chosen = PickLink(random, record, cMin, cMax, 0))) {
          Vyr::Log(Vyr::LOG_WARNING, "Map generation failed... no tile found for open end");
          return false;
        }
      }
      if (!PlacementFits(layout, openEnds, end.tile, *chosen)) {
        ++failed;
        // The end goes to the back of the queue, so the others get their turn before it is tried
        // again.
        openEnds.push_back(end);
        continue;
      }
      uint8_t function = item >= 0 ? items[static_cast<size_t>(item)].function : 0;
      layout.push_back(Place(chosen->target, end.tile.x + chosen->dx, end.tile.y + chosen->dy, function));
      const Entry& placed = table_[static_cast<size_t>(chosen->target)];
      laid += placed.pathLength;
      // All connectors but the joined one become open ends. Each holds its own copy of the tile,
      // as layout may move its elements when it grows.
      for (size_t r = 0; r < placed.connectors.size(); ++r)
        if (placed.connectors[r].connector != chosen->connector) openEnds.push_back({layout.back(), r});
      if (item >= 0) {
        if (function == 5) ++sarcophagiPlaced;
        items.erase(items.begin() + item);
      }
      failed = 0;
    }
    if (failed == kMaxFailedPlacements) {
      Vyr::Log(Vyr::LOG_WARNING, "Map Generation failed...");
      return false;
    }
  }
  if (!items.empty()) {
    // Leftover items are dropped only if missing sarcophagi can account for them. With 4 asked for
    // and 1 placed, 3 left over pass and 4 fail the try. Signed 64-bit values keep the difference
    // from wrapping.
    if (static_cast<int64_t>(items.size()) <= static_cast<int64_t>(sarcophagi) - sarcophagiPlaced) {
      Vyr::Log(Vyr::LOG_WARNING, "Map generation warning - %d function tiles (sarcophagi) discarded",
               static_cast<int>(items.size()));
    } else {
      Vyr::Log(Vyr::LOG_WARNING,
               "Map Generation failed... could not place function tiles (num functions: %d, first function number: %d)",
               static_cast<int>(items.size()), items.front().function);
      return false;
    }
  }
  if (!noOpenEnds && !board->AcceptLayout(static_cast<int>(laid), tryIndex)) {
    Vyr::Log(Vyr::LOG_WARNING, "Map Generation failed... path length = %1.1f (requested %1.1f)", laid,
             options.pathLength);
    return false;
  }
  Vyr::Log(Vyr::LOG_INFO, "Layout generation success!!!");
  Vyr::Log(Vyr::LOG_INFO, " - Requested path length = %1.1f", options.pathLength);
  Vyr::Log(Vyr::LOG_INFO, " - Generated path length = %1.1f", laid);
  // The old tile list is replaced only after the last check, so a failed try does not clear it
  // here.
  board->placedTiles.clear();
  for (const EmwLayoutTile& tile : layout)
    board->placedTiles.push_back({tile.tile->GetName(), tile.x, tile.y, tile.function});
  board->SetTileset(tileset);
  board->BuildFromLayout(layout, random, laid, this, noOpenEnds);
  return true;
}
