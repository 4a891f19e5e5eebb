/*
 * Draws one curved bolt from the source to each receiver, with the curve set by a single control
 * point beside the middle of the line. Prepare chooses a seed under the block's id and Execute
 * takes it back and hands it to CastLightning. There a fresh engine supplies two numbers for each
 * bolt, first the side and then the strength of the bend. The same seed therefore gives the same
 * curves only while the receivers come in the same order.
 */
#include "game/rules/blocks/lightning_card_block.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/lightning_obj.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/visual_effect_blocks.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;
using namespace DskVisualEffectBlocksShared;

namespace {
// The height of a figure's drawing: the height of its instance's bounding box. A caster that is no
// drawn figure counts the fallback height.
float AnchorHeight(DskMultiplayerObj* figure) {
  Vyr::HierHierarchyInstance* instance = figure ? figure->GetInstance() : nullptr;
  if (!instance) return DskLightningCardBlock::kDefaultAnchorHeight;
  Vyr::HierRect bounds;
  instance->GetBounds(bounds);
  return bounds.bottom - bounds.top;
}

// The saved preset byte is an index into this table, so reordering or inserting entries changes
// what existing blocks draw. The strings go to the bolt's Setup exactly as spelled here.
constexpr const char* kPresetNames[] = {"Mass Dispell",    "Urn Heal",         "Urn Crush",    "Disarmor",
                                        "Hell Obelisk",    "Teleport Others",  "Antipope",     "HellGate",
                                        "Antipope Dispate", "Hell Dispate",    "Rune Fusion",  "Discharge",
                                        "Mana Burn"};
}  // namespace

VYR_CLASS(DskLightningCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskLightningCardBlock)

void DskLightningCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskLightningCardBlock;
  Vyr::AddMemberField(cls, "Receivers", &C::receivers);
  Vyr::AddMemberField(cls, "Preset", &C::preset);
  Vyr::AddMemberField(cls, "Bend min", &C::bendMin);
  // Edits of the maximum go through the setter, while Serialize fills both bend fields directly.
  Vyr::AddMemberField(cls, "Bend max", &C::bendMax, &C::SetBendMax);
  Vyr::AddMemberField(cls, "Source anchor relative height", &C::sourceAnchorHeight);
  Vyr::AddMemberField(cls, "Target anchor relative height", &C::targetAnchorHeight);
}

const char* DskLightningCardBlock::PresetName(uint8_t preset) {
  // Derived from the table, so an entry added at the end is reachable at once. With 13 names it is
  // 12, and a preset of 200 is cut to 12.
  constexpr size_t last = sizeof(kPresetNames) / sizeof(kPresetNames[0]) - 1;
  return kPresetNames[std::min<size_t>(preset, last)];
}

// Compares with bendMin as it stands at the time of the call: with a minimum of 0.3, a value of
// 0.2 is stored as 0.3.
void DskLightningCardBlock::SetBendMax(float value) { bendMax = std::max(value, bendMin); }

bool DskLightningCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeByte(s, preset) && DskRecord::SerializeFloat(s, bendMin) &&
         DskRecord::SerializeFloat(s, bendMax) && DskRecord::SerializeFloat(s, sourceAnchorHeight) &&
         DskRecord::SerializeFloat(s, targetAnchorHeight);
}

bool DskLightningCardBlock::Prepare(DskCardContext context, uint32_t) {
  // Runs whatever the flags are, since Execute takes its seed under the same id.
  DskBlockSeed::Choose(context, GetId());
  return true;
}

void DskLightningCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  CastLightning(context, effectOrigin, DskBlockSeed::TakeForExecute(context, GetId()));
}

void DskLightningCardBlock::CastLightning(const DskCardContext& context, const EffectOrigin& effectOrigin,
                                          int16_t seed) {
  DskDungeon* dungeon = context.dungeon;
  if (!dungeon) return;
  Vyr::RandomEngine engine = SeededEngine(seed);
  Vyr::Point2D<float> source{0.0f, 0.0f};
  // An explicit origin takes precedence over the character's position; with neither, the bolt
  // starts from (0, 0).
  if (effectOrigin)
    source = *effectOrigin;
  else if (context.character)
    source = context.character->GetPos();
  // The height comes from the character even when the origin was given. Without a drawn character
  // the fallback of 50 and the default factor of 0.75 lift the start by 37.5.
  source.y -= sourceAnchorHeight * AnchorHeight(context.character);
  const char* presetName = PresetName(preset);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    // Skipped before any number is drawn, so a null receiver does not shift the bends of the later
    // ones.
    if (!receiver) continue;
    Vyr::StrongRef<EmwLightningObj> bolt(new EmwLightningObj());
    Vyr::Point2D<float> target = receiver->GetPos();
    target.y -= targetAnchorHeight * AnchorHeight(receiver);
    const Vyr::Point2D<float> mid{(target.x + source.x) / 2.0f, (target.y + source.y) / 2.0f};
    const float dx = target.x - source.x, dy = target.y - source.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // When source and target coincide, the direction stays (0, 0) instead of dividing by zero, and
    // the control point falls on the midpoint.
    const Vyr::Point2D<float> unit = length != 0.0f ? Vyr::Point2D<float>{dx / length, dy / length}
                                                     : Vyr::Point2D<float>{dx, dy};
    // Both choices are perpendicular to the bolt: a direction of (1, 0) gives (0, -1) or (0, 1).
    // This draw must stay ahead of the bend's, or the same seed gives other curves.
    const Vyr::Point2D<float> side =
        Unit(engine.Next()) < 0.5f ? Vyr::Point2D<float>{unit.y, -unit.x} : Vyr::Point2D<float>{-unit.y, unit.x};
    // The bend is a fraction of the length, so long and short bolts curve alike. A draw of 0.5
    // between 0.1 and 0.4 gives 0.25; from (0, 0) to (200, 0) the control point is then 50 to the
    // side of (100, 0).
    const float bend = (Unit(engine.Next()) * (bendMax - bendMin) + bendMin) * length;
    const Vyr::Point2D<float> control{mid.x + side.x * bend, mid.y + side.y * bend};
    bolt->Setup(receiver, presetName, source.x, source.y, target.x, target.y, control.x, control.y);
    dungeon->InsertDungObj(bolt.Get(), false);
  }
}
