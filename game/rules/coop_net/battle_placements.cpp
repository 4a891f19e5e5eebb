/*
 * Chooses where heroes and monsters stand at the start of a battle and turns those choices into
 * figures. Heroes draw sectors from a shuffled list and stand around the arena's centre; monsters
 * are then searched a place inside their hero's sector. The choices can be held as plain placement
 * records, which the write and read functions carry through a stream, so that computing and
 * applying can happen apart. Heroes must have their start slot and figure before monster
 * placements are computed, because both are read from the hero there. Shuffles and number rolls
 * draw from the one shared random generator, so computing twice gives different results.
 */
#include "game/rules/coop_net/battle_placements.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "dungeon/objects/reserved_space_obj.h"
#include "game/rules/run/run_hooks.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/controller_stream.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/run/battle_heroes.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_balance_data.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/torments/monster_selection.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/modify_monsters_modifier_base.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_modifier.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kStartDistance = 55.0f;
constexpr uint32_t kSingleHeroFacing = 11;
// Also the fallback when a monster's own pattern finds no place: both rings are open and no
// neighbour is needed.
constexpr uint8_t kPatternBothRings = 2;
// Monsters with this pattern are placed after the rest of their hero's group, since they look for
// a place near one already reserved.
constexpr uint8_t kPatternLast = 3;
constexpr float kReservedMargin = 100.0f;
// The box at the bottom of the screen where the card hand is drawn.
constexpr float kHandHalfWidth = 350.0f, kHandHeight = 270.0f;

// min + r mod (max - min + 1) from the shared generator; max below min gives min.
int32_t Roll(Vyr::Point2D<int32_t> range) {
  // Computed in 64 bits because a full int32 range spans 2^32 values, which would overflow. For
  // the range 3 to 5 the span is 3, so the remainder 0 to 2 gives 3, 4 or 5. A reversed range
  // returns before the generator is touched.
  const int64_t span = int64_t(range.y) - int64_t(range.x) + 1;
  if (span <= 0) return range.x;
  return static_cast<int32_t>(int64_t(range.x) + int64_t(Vyr::SharedRandomEngine().Next() % uint64_t(span)));
}

// Placement records hold unsigned numbers; without this a content value of -1 would turn into
// 4294967295.
uint32_t NonNegative(int32_t value) { return static_cast<uint32_t>(std::max(value, 0)); }

// Where a world point is drawn on screen with the arena's current view.
Vyr::Point2D<float> ToScreen(DskDungeon* arena, Vyr::Point2D<float> p) {
  // Maps the point's share of the visible world rectangle onto the same share of the screen view.
  // With a visible left of 100, a width of 200 and a screen width of 800, x = 150 lands 200 to the
  // right of viewLeft. World y is first divided by verticalScale to match the rectangle's units.
  // An empty rectangle gives -1 instead of dividing by zero.
  const DskDungeon::WorldRect view = arena->GetVisibleWorldRect();
  const float w = view.right - view.left, h = view.bottom - view.top;
  const float sw = arena->viewRight - arena->viewLeft, sh = arena->viewBottom - arena->viewTop;
  const float y = p.y / arena->verticalScale;
  return {w > 0 ? arena->viewLeft + (p.x - view.left) / w * sw : -1.0f,
          h > 0 ? arena->viewTop + (y - view.top) / h * sh : -1.0f};
}

// 1 where the point shows on screen outside the card hand's box, else 0.
float OnScreenScore(Vyr::Point2D<float> p, DskDungeon* arena) {
  if (!arena) return 0;
  const float width = arena->viewRight - arena->viewLeft, height = arena->viewBottom - arena->viewTop;
  const Vyr::Point2D<float> s = ToScreen(arena, p);
  const bool onScreen = s.x >= arena->viewLeft && s.x < arena->viewLeft + width && s.y >= arena->viewTop &&
                        s.y < arena->viewTop + height;
  // The hand's box is centred at the bottom. In a 1280 by 720 view starting at 0, it covers x 290
  // to 990 and y 450 to 720, edges included, so a point at (640, 500) scores 0 and one at (640,
  // 400) scores 1.
  const float cx = arena->viewLeft + width / 2;
  const bool inHand = s.x >= cx - kHandHalfWidth && s.x <= cx + kHandHalfWidth &&
                      s.y >= arena->viewTop + height - kHandHeight && s.y <= arena->viewTop + height;
  return onScreen && !inHand ? 1.0f : 0.0f;
}

// Whether a reserved place lies within `distance` + 100 of the point.
bool NearReservation(DskDungeon* arena, Vyr::Point2D<float> p, float distance) {
  const float reach = distance + kReservedMargin;
  // The extra 1 lets a place at exactly the full reach count despite the strict comparison below.
  // For a distance of 50 the reach is 150 and the limit 22501, so a squared distance of 22500
  // still passes.
  const float limit = reach * reach + 1;
  const auto cell = [](float v, int count) {
    return std::clamp(static_cast<int>(std::floor(v / EmwDungeonBase::kSectorSize)), 0, std::max(count - 1, 0));
  };
  // Just the grid cells touched by the square around the point are walked. Clamping keeps the
  // indices on the grid when that square hangs over the arena's edge, and the loop conditions stop
  // at once on a grid without cells.
  const int x0 = cell(p.x - reach, arena->GetGridWidth()), x1 = cell(p.x + reach, arena->GetGridWidth());
  const int y0 = cell(p.y - reach, arena->GetGridHeight()), y1 = cell(p.y + reach, arena->GetGridHeight());
  for (int cx = x0; cx <= x1 && cx < arena->GetGridWidth(); ++cx)
    for (int cy = y0; cy <= y1 && cy < arena->GetGridHeight(); ++cy)
      for (EmwDungObj* object = arena->GetCell(cx, cy)->objects; object; object = object->nextInCell) {
        if (!Vyr::Cast<EmwReservedSpaceObj>(object)) continue;
        const float dx = object->x - p.x, dy = object->y - p.y;
        if (dx * dx + dy * dy < limit) return true;
      }
  return false;
}

}  // namespace

// One entry for each sector of the arena, in random order. Without an arena the list is empty, and
// DskTakeStartSlot then answers 0.
std::vector<uint32_t> DskShuffleStartSlots(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  const uint32_t sectors = arena ? arena->GetSpace().GetSectorCount() : 0;
  std::vector<uint32_t> slots(sectors);
  for (uint32_t i = 0; i < sectors; ++i) slots[i] = i;
  Vyr::Shuffle(Vyr::SharedRandomEngine(), slots.begin(), slots.end());
  return slots;
}

// Takes a slot off the list so that no later hero gets the same one. The hero itself is not
// changed; storing the slot is the caller's task.
uint32_t DskTakeStartSlot(std::vector<uint32_t>& slots, Vyr::Object* hero) {
  if (slots.empty()) return 0;
  auto* instance = Vyr::Cast<DskCharacterInstanceBase>(hero);
  // A hero that already has a slot keeps it while it is still in the list. Rotating moves it to
  // the back, where the next lines take it, and leaves the others in order: from {2, 0, 3, 1} with
  // start slot 0 the list becomes {2, 3, 1, 0}. If an earlier hero took that slot, the hero gets
  // whatever is last.
  if (instance && instance->startSlot) {
    auto it = std::find(slots.begin(), slots.end(), *instance->startSlot);
    if (it != slots.end()) std::rotate(it, it + 1, slots.end());
  }
  const uint32_t slot = slots.back();
  slots.pop_back();
  return slot;
}

// With one sector, or none, the hero stands in the centre with a fixed facing; this also keeps the
// division below away from zero.
DskStartPosition DskComputeStartPosition(uint32_t slot, uint32_t sectors, Vyr::Point2D<float> centre) {
  if (sectors <= 1) return {centre, kSingleHeroFacing};
  const float w = kTwoPi / static_cast<float>(sectors);
  // The half sector added at the end puts the hero in the middle of its sector instead of on a
  // border. With 4 sectors, slot 0 gives 90 + 45 = 135 degrees, an offset of about (-38.9, 38.9)
  // from the centre.
  const float angle = static_cast<float>(slot) * w + kPi / 2 + w / 2;
  const float dx = kStartDistance * std::cos(angle), dy = kStartDistance * std::sin(angle);
  // Facing out of the centre along the sector's middle, by the figures' one facing rule.
  return {{centre.x + dx, centre.y + dy}, DskDungeonHelpers::DirectionOfVector(dx, dy)};
}

// Places the hero figures directly, without going through placement records, and leaves on each
// hero the slot and figure that DskComputeMonsterPlacements reads later.
void DskPlaceCharactersSingle(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  if (!arena) return;
  std::vector<uint32_t> slots = DskShuffleStartSlots(controller);
  const DskDungeonSpace& space = arena->GetSpace();
  for (DskCharacterInstanceBase* instance : DskListBattleHeroes(controller)) {
    const uint32_t slot = DskTakeStartSlot(slots, instance);
    // Stored before the figure is made, so the hero holds its sector even when no figure could be
    // created.
    instance->startSlot = slot;
    if (DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer())
      renderer->SetSectorColor(slot, instance->GetSectorColor());
    Vyr::StrongRef<DskCharacterObj> figure = arena->CreateCharacterObj(instance);
    if (!figure) continue;
    const DskStartPosition start =
        DskComputeStartPosition(slot, space.GetSectorCount(), {space.GetCentreX(), space.GetCentreY()});
    figure->SetPos(start.position.x, start.position.y);
    DskDungeonHelpers::SetFacing(figure.Get(), static_cast<uint8_t>(start.facing));
    arena->InsertDungObj(figure.Get(), false);
    // Links the figure to the hero's piles. The monster placements look it up there to write the
    // hero's id into their records.
    if (DskCharacterDungeonComponent* piles = instance->GetDungeonComponent()) piles->SetCharacterObj(figure.Get());
  }
}

// Makes the same choice of slots and positions as DskPlaceCharactersSingle but only describes it:
// no figure is created, no sector is coloured and the heroes' start slots stay as they were. Each
// record names its hero by the player's peer id.
std::vector<DskCharacterPlacement> DskComputeCharacterPlacements(DskBattleControllerMulti* controller) {
  std::vector<DskCharacterPlacement> placements;
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  if (!arena) return placements;
  std::vector<uint32_t> slots = DskShuffleStartSlots(controller);
  const DskDungeonSpace& space = arena->GetSpace();
  for (DskCharacterInstanceBase* instance : DskListBattleHeroes(controller)) {
    DskCharacterPlacement placement;
    placement.player = controller->PeerOf(instance);
    placement.slot = DskTakeStartSlot(slots, instance);
    placement.colour = instance->GetSectorColor();
    const DskStartPosition start =
        DskComputeStartPosition(placement.slot, space.GetSectorCount(), {space.GetCentreX(), space.GetCentreY()});
    placement.position = start.position;
    placement.facing = start.facing;
    placements.push_back(placement);
  }
  return placements;
}

namespace {

using DskControllerStream::ReadByte;
using DskControllerStream::ReadFloat;
using DskControllerStream::ReadU32;
using DskControllerStream::WriteByte;
using DskControllerStream::WriteFloat;
using DskControllerStream::WriteU32;

// The smallest records on the wire: a character's with a text id of no bytes, a monster's with an
// empty class name.
constexpr int64_t kSmallestCharacterRecord = 4 + 20;
// An empty name's length takes 4 bytes, the position 8, the six numbers 24 and the two immunity
// flags 2, which makes 38. A field added to the record must be added here too.
constexpr int64_t kSmallestMonsterRecord = 4 + 8 + 24 + 2;

// Checks the count against the bytes left before the caller sizes a vector by it, so a damaged
// count cannot ask for billions of records. With 24-byte records and 100 bytes left, 4 records (96
// bytes) pass and 5 (120 bytes) are refused. The product is taken in 64 bits so that it cannot
// wrap. A count of 0 is valid and gives an empty list.
bool ReadCount(Vyr::File* stream, uint32_t& count, int64_t recordBytes, const char* what) {
  if (!ReadU32(stream, count)) return false;
  if (int64_t(count) * recordBytes <= DskRecord::BytesLeft(stream)) return true;
  Vyr::Log(Vyr::LOG_WARNING, "%s -> %u placements outrun the message", what, count);
  return false;
}

// NaN and infinity are refused as well as missing bytes, since such a value would otherwise end up
// as a figure's position.
bool ReadPosition(Vyr::File* stream, Vyr::Point2D<float>& position) {
  return ReadFloat(stream, position.x) && ReadFloat(stream, position.y) && std::isfinite(position.x) &&
         std::isfinite(position.y);
}

}  // namespace

// The order and width of the fields must match ReadCharacterPlacements exactly; the stream holds
// no field names or version, so a change on one side shifts everything read after it.
void WriteCharacterPlacements(Vyr::File* stream, const std::vector<DskCharacterPlacement>& placements) {
  WriteU32(stream, static_cast<uint32_t>(placements.size()));
  for (const DskCharacterPlacement& placement : placements) {
    Vyr::WritePeerId(placement.player, stream);
    WriteU32(stream, placement.slot);
    WriteU32(stream, placement.colour);
    WriteFloat(stream, placement.position.x);
    WriteFloat(stream, placement.position.y);
    WriteU32(stream, placement.facing);
  }
}

bool ReadCharacterPlacements(Vyr::File* stream, std::vector<DskCharacterPlacement>& placements) {
  // The caller's list is emptied first and filled only after the last record was read whole, so a
  // failed read leaves it empty, never half filled.
  placements.clear();
  constexpr const char* kWho = "ReadCharacterPlacements";
  uint32_t count = 0;
  if (!ReadCount(stream, count, kSmallestCharacterRecord, kWho)) return false;
  std::vector<DskCharacterPlacement> read(count);
  for (DskCharacterPlacement& placement : read) {
    placement.player = Vyr::NoPeerId();
    if (!Vyr::ReadPeerId(placement.player, stream) || !ReadU32(stream, placement.slot) ||
        !ReadU32(stream, placement.colour) || !ReadPosition(stream, placement.position) ||
        !ReadU32(stream, placement.facing)) {
      Vyr::Log(Vyr::LOG_WARNING, "%s -> a placement is cut short or not a place", kWho);
      return false;
    }
  }
  placements = std::move(read);
  return true;
}

// Mirrors ReadMonsterPlacements field by field. The order inside the braced list of six numbers is
// part of the format.
void WriteMonsterPlacements(Vyr::File* stream, const std::vector<DskMonsterPlacement>& placements) {
  WriteU32(stream, static_cast<uint32_t>(placements.size()));
  for (const DskMonsterPlacement& placement : placements) {
    stream->WriteString(placement.monsterClass);
    WriteFloat(stream, placement.position.x);
    WriteFloat(stream, placement.position.y);
    for (uint32_t value : {placement.startingHP, placement.strength, placement.drawnStrength, placement.block,
                           placement.maxHP, placement.hero})
      WriteU32(stream, value);
    WriteByte(stream, placement.freezeImmune ? 1 : 0);
    WriteByte(stream, placement.stunImmune ? 1 : 0);
  }
}

bool ReadMonsterPlacements(Vyr::File* stream, std::vector<DskMonsterPlacement>& placements) {
  placements.clear();
  constexpr const char* kWho = "ReadMonsterPlacements";
  uint32_t count = 0;
  if (!ReadCount(stream, count, kSmallestMonsterRecord, kWho)) return false;
  std::vector<DskMonsterPlacement> read(count);
  for (DskMonsterPlacement& placement : read) {
    // The immunities travel as whole bytes; on reading, any value other than 0 means true.
    uint8_t freeze = 0, stun = 0;
    if (!DskRecord::ReadBoundedString(stream, placement.monsterClass) || !ReadPosition(stream, placement.position) ||
        !ReadU32(stream, placement.startingHP) || !ReadU32(stream, placement.strength) ||
        !ReadU32(stream, placement.drawnStrength) || !ReadU32(stream, placement.block) ||
        !ReadU32(stream, placement.maxHP) || !ReadU32(stream, placement.hero) || !ReadByte(stream, freeze) ||
        !ReadByte(stream, stun)) {
      Vyr::Log(Vyr::LOG_WARNING, "%s -> a placement is cut short or not a place", kWho);
      return false;
    }
    placement.freezeImmune = freeze != 0;
    placement.stunImmune = stun != 0;
    // The hero whose sector holds the monster is a hero figure, or none.
    if (placement.hero >= DskDungeon::kFirstMonsterId) {
      Vyr::Log(Vyr::LOG_WARNING, "%s -> a placement names %u as its hero", kWho, placement.hero);
      return false;
    }
  }
  placements = std::move(read);
  return true;
}

// Searches the slot's sector for a spot that passes all filters. On failure `place` is left
// untouched, so the caller can try again with another pattern.
bool DskFindMonsterPlace(DskDungeon* arena, uint32_t slot, DskMonsterClass* monster, uint8_t pattern,
                         Vyr::Point2D<float>& place) {
  if (!arena || !monster) return false;
  DskDungeonSpace space = arena->GetSpace();
  DskDungeonSpaceQuery query;
  query.AddFilter(std::make_shared<DskSpaceFilters::Sector>(std::vector<int32_t>{static_cast<int32_t>(slot)}));
  // Pattern 0 searches ring 0, pattern 1 ring 1, and every other value both rings.
  std::vector<uint8_t> rings = pattern == 0 ? std::vector<uint8_t>{0}
                               : pattern == 1 ? std::vector<uint8_t>{1}
                                              : std::vector<uint8_t>{0, 1};
  query.AddFilter(std::make_shared<DskSpaceFilters::Range>(rings));
  query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(monster->monsterRadius));
  query.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(
      monster->colliderSize.x, monster->colliderSize.y, monster->colliderSize.z, monster->colliderCenterOffset));
  query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
  // The last pattern must also stand near a reserved place: within the balance data's social
  // radius plus the margin, or within the margin alone when there is no balance data. With nothing
  // reserved yet this search finds no place, and DskComputeMonsterPlacements falls back to both
  // rings.
  if (pattern == kPatternLast) {
    DskMonsterManager* manager = DskMonsterManager::Instance();
    DskMonsterBalanceData* balance = manager ? manager->GetBalanceData() : nullptr;
    const float distance = balance ? static_cast<float>(balance->socialRadius) : 0.0f;
    query.AddFilter(std::make_shared<DskSpaceFilters::LambdaTest>(
        [distance](Vyr::Point2D<float> p, DskDungeon* dungeon) {
          return dungeon && NearReservation(dungeon, p, distance);
        },
        1));
  }
  // Visibility is passed as a score and not as a filter, apart from the conditions a place has to
  // meet.
  std::optional<Vyr::Point2D<float>> found = space.FindPosition(query, &OnScreenScore);
  if (!found) return false;
  place = *found;
  return true;
}

// Needs a monster class that is not null; the hero may be null, which is recorded as id 0.
DskMonsterPlacement DskMakeMonsterPlacement(DskMonsterClass* monster, Vyr::Point2D<float> place,
                                            DskCharacterObj* hero) {
  DskMonsterPlacement record;
  record.monsterClass = monster->GetName();
  record.position = place;
  record.maxHP = NonNegative(monster->maxHp);
  record.startingHP = NonNegative(Roll(monster->startingHp));
  // Rolled once and stored twice, so both strengths start out equal; two separate rolls could
  // differ.
  record.strength = record.drawnStrength = NonNegative(Roll(monster->strength));
  record.hero = hero ? hero->id : 0;
  return record;
}

// Picks the monsters for each hero and finds their places one after another, each choice taking
// account of those before it. Placeholders stand in the arena while this runs and are gone when it
// returns; the result is records, not figures.
std::vector<DskMonsterPlacement> DskComputeMonsterPlacements(DskBattleControllerBase* controller) {
  std::vector<DskMonsterPlacement> placements;
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  if (!arena) return placements;
  const std::vector<DskCharacterInstanceBase*> heroes = DskListBattleHeroes(controller);
  std::vector<DskCharacterInstanceBase*> shuffled = heroes;
  // Shuffled so that it is not always the same hero whose monsters get first choice of places. The
  // selection is built from this shuffled list, which is why index h means the same hero in both.
  Vyr::Shuffle(Vyr::SharedRandomEngine(), shuffled.begin(), shuffled.end());

  DskMonsterSelectionForBattle selection(shuffled);
  selection.Run();
  std::vector<Vyr::StrongRef<EmwReservedSpaceObj>> reservations;
  for (size_t h = 0; h < shuffled.size() && h < selection.GetSelections().size(); ++h) {
    DskCharacterInstanceBase* hero = shuffled[h];
    std::vector<DskMonsterClass*> group = selection.GetSelections()[h];
    // Moves the monsters of the last pattern behind the others, so that reservations exist for
    // them to stand near; the order within both parts is kept. Null entries go to the front part
    // and are skipped below.
    std::stable_partition(group.begin(), group.end(),
                          [](DskMonsterClass* m) { return !m || m->spawnPattern != kPatternLast; });
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
    // A hero without a start slot would have its monsters searched in sector 0.
    const uint32_t slot = hero->startSlot.value_or(0);
    for (DskMonsterClass* monster : group) {
      if (!monster) continue;
      Vyr::Point2D<float> place;
      // First the monster's own pattern, then both rings without the nearness condition. If both
      // searches fail, the monster gets no record and is missing from the battle.
      if (!DskFindMonsterPlace(arena, slot, monster, monster->spawnPattern, place) &&
          !DskFindMonsterPlace(arena, slot, monster, kPatternBothRings, place)) {
        Vyr::Log(Vyr::LOG_WARNING, "Failed to find place for monster '%s'", monster->GetName().c_str());
        continue;
      }
      // Holds the place with the monster's radius and collider shape, so that later monsters of
      // the last pattern can find it through NearReservation. It is kept for removal only if the
      // arena accepted it.
      Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj());
      reserved->Init(monster->monsterRadius, 1, "position_algorithm", 0, place.x, place.y);
      reserved->footprint.width = monster->colliderSize.x;
      reserved->footprint.above = monster->colliderSize.y;
      reserved->footprint.below = monster->colliderSize.z;
      reserved->footprint.offset = monster->colliderCenterOffset;
      reserved->footprint.enabled = 1;
      if (arena->InsertDungObj(reserved.Get(), false)) reservations.push_back(reserved);
      // Modifiers receive the untouched roll and the result so far, so they can work from the
      // original numbers while their changes add up. Two that each add half the base strength take
      // 10 to 15 and then to 20. Owners are walked in the unshuffled order, so the shuffle does
      // not change the order in which modifiers apply.
      const DskMonsterPlacement base = DskMakeMonsterPlacement(monster, place, figure);
      DskMonsterPlacement record = base;
      // Every hero's torments see every placement: some act on the other heroes' shares too.
      for (DskCharacterInstanceBase* owner : heroes)
        for (const auto& torment : DskRunHooks::GetTorments(owner))
          if (DskTormentClass* cls = torment->GetTormentClass())
            for (DskTormentModifier* modifier : cls->Modifiers().Members())
              if (auto* modify = Vyr::Cast<DskModifyMonstersModifierBase>(modifier))
                record = modify->ModifyMonsterEntry(base, record, monster, hero, owner, torment.Get(),
                                                    arena->GetRandom());
      placements.push_back(record);
    }
  }
  // The placeholders must go before the real monsters arrive, or they would still occupy those
  // same spots.
  for (auto& reserved : reservations) arena->RemoveDungObj(reserved.Get(), 0);
  return placements;
}

// Builds the monster figures from the records, which may have been computed here or read from a
// stream. Nothing is rolled or searched again, so the same records give the same positions and
// numbers.
void DskApplyMonsterPlacements(DskDungeon* arena, const std::vector<DskMonsterPlacement>& placements) {
  if (!arena) return;
  DskMonsterManager* manager = DskMonsterManager::Instance();
  const DskDungeonSpace& space = arena->GetSpace();
  for (const DskMonsterPlacement& record : placements) {
    DskMonsterClass* cls = manager ? manager->FindByName(record.monsterClass.c_str()) : nullptr;
    // An unknown class costs only its own monster; the remaining records are still placed.
    if (!cls) {
      Vyr::Log(Vyr::LOG_ERROR, "DskApplyMonsterPlacements -> unknown monster class '%s', not placed",
               record.monsterClass.c_str());
      continue;
    }
    Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
    if (!monster) continue;
    monster->Init(cls);
    monster->SetPos(record.position.x, record.position.y);
    // The sector comes from the position itself, not from the hero named in the record.
    monster->originSector = space.GetSectorIndex(record.position.x, record.position.y);
    DskDungeonHelpers::TurnObjTowards(
        monster.Get(), {space.GetCentreX() - record.position.x, space.GetCentreY() - record.position.y});
    // Records are unsigned and figures signed, so each number is capped before the cast:
    // 3000000000 becomes 2147483647 instead of a negative value.
    monster->maxHitPoints = static_cast<int32_t>(std::min<uint32_t>(record.maxHP, INT32_MAX));
    monster->hitPoints = static_cast<int32_t>(std::min<uint32_t>(record.startingHP, INT32_MAX));
    monster->strength = static_cast<int32_t>(std::min<uint32_t>(record.strength, INT32_MAX));
    monster->SetBarMaxHP(monster->maxHitPoints);
    monster->SetBarHP(monster->hitPoints);
    monster->SetBarStrength(monster->strength);
    // The numbers the monster comes in with are no change: a changed number is drawn tinted.
    monster->CompleteBarAnimations();
    monster->SetBlock(static_cast<int32_t>(std::min<uint32_t>(record.block, INT32_MAX)));
    monster->radius = cls->monsterRadius;
    monster->ownerCharacterId = record.hero;
    monster->stunImmune = record.stunImmune;
    monster->freezeImmune = record.freezeImmune;
    // Inserted last, so the monster enters the arena with its position, numbers, owner and
    // immunities already set.
    arena->InsertDungObj(monster.Get(), false);
  }
}
