/*
 * Adds bosses to a hero's selection, more of them the further the hero has come on the map. Both
 * Extend methods take their number from CountExtraBosses and draw through PickBoss, which receives
 * the bosses already taken so that none comes twice within a call. They append to the caller's
 * lists and leave the point budgets alone.
 */
#include "game/rules/torments/multiple_bosses_torment_modifier.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_map.h"
#include "game/rules/run/run_map_generator.h"
#include "game/rules/torments/torment_modifiers.h"

using namespace DskTormentModifiersShared;

namespace {
Vyr::Object* MakeNamedBosses(const char*) { return new DskMultipleBossesTormentModifier("Modifier"); }

Vyr::RefObj* MakeDefaultBosses() { return new DskMultipleBossesTormentModifier("Modifier"); }

// A boss for the map floor, none of `excluded`, among the families when some are given.
DskMonsterClass* PickBoss(DskCharacterInstanceBase* hero, const std::vector<DskMonsterClass*>& excluded,
                          const std::vector<std::string>& families) {
  // The total is clamped before it is narrowed, since 65536 would otherwise become 0 in 16 bits.
  const auto points = static_cast<uint16_t>(std::clamp<int32_t>(hero->SumTormentPoints(), 0, UINT16_MAX));
  // A vector of plain pointers does not convert to a vector of pointers to const, so the list is
  // copied element by element.
  const std::vector<const DskMonsterClass*> copy(excluded.begin(), excluded.end());
  return DskRunMapGenerator::MakePaths(hero->GetMapFloorIndex(), points, copy, families);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskMultipleBossesTormentModifier, "DskMultipleBossesTormentModifier", &MakeNamedBosses,
                    &MakeDefaultBosses, nullptr, &DskMultipleBossesTormentModifier::RegisterProperties,
                    VYR_BASE(DskMultipleBossesTormentModifier, DskTormentModifier))
VYR_BUILDABLE_FROM_STREAMS(DskMultipleBossesTormentModifier)

void DskMultipleBossesTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskMultipleBossesTormentModifier;
  Vyr::AddMemberField(cls, "Multiplier", &M::multiplier, &M::SetMultiplier);
  Vyr::AddMemberField(cls, "Extend final boss", &M::extendFinalBoss, &M::SetExtendFinalBoss);
  Vyr::AddMemberField(cls, "Extend minibosses", &M::extendMinibosses, &M::SetExtendMinibosses);
}

bool DskMultipleBossesTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  // The order of the calls is the layout of the stream. The chain stops at the first failure, and
  // the fields after it are not touched.
  return SerializeVersionOne(s) && DskRecord::SerializeI32(s, multiplier) &&
         DskRecord::SerializeBool(s, extendFinalBoss) && DskRecord::SerializeBool(s, extendMinibosses);
}

int32_t DskMultipleBossesTormentModifier::CountExtraBosses(DskCharacterInstanceBase* hero) const {
  if (!hero) return 0;
  // Whole-number division gives 0 for floors 1 to 12, 1 for 13 to 24 and 2 for floor 25, so a
  // multiplier of 3 asks for 6 bosses there. The 64-bit type keeps the product from overflowing.
  const int64_t blocks = (int64_t(hero->GetMapFloorIndex()) - 1) / 12;
  // A multiplier from a file must not run the picks billions of times.
  return DskContentBounds::Count(blocks * multiplier, GetName(), "Multiplier");
}

void DskMultipleBossesTormentModifier::ExtendFinalBossSelection(DskMonsterClass* boss, DskCharacterInstanceBase* hero,
                                                                std::vector<DskMonsterClass*>& selection) {
  if (!hero) return;
  std::vector<DskMonsterClass*> excluded{boss};
  for (int32_t i = CountExtraBosses(hero); i > 0; --i) {
    DskMonsterClass* picked = PickBoss(hero, excluded, {});
    // A pick that finds nothing still uses up its turn, so fewer bosses than counted may be added.
    if (!picked) continue;
    Vyr::Log(Vyr::LOG_INFO, "DskMultipleBossesTormentModifier::ExtendFinalBossSelection: %s",
             picked->GetName().c_str());
    // Without this the next turn could draw the same boss again.
    excluded.push_back(picked);
    selection.push_back(picked);
  }
}

void DskMultipleBossesTormentModifier::ExtendMinibossSelection(DskCharacterInstanceBase* hero,
                                                               std::vector<DskMonsterClass*>& selection,
                                                               std::vector<DskMonsterClass*>& chosen) {
  if (!hero) return;
  const int32_t extra = CountExtraBosses(hero);
  if (extra <= 0) return;
  // The families come from the floor parameter, whereas the number of bosses and the pick itself
  // use the map floor index.
  const int32_t floor = hero->GetCharParam(CP_FLOOR);
  std::vector<std::string> families;
  for (int32_t f : {floor + 1, floor, floor - 1}) {
    std::vector<std::string> around = DskRunMap::GetFloorMonsterFamilies(f, hero);
    // A family found on several of the three floors is listed more than once.
    families.insert(families.end(), around.begin(), around.end());
  }
  for (int32_t i = extra; i > 0; --i) {
    DskMonsterClass* picked = PickBoss(hero, chosen, families);
    if (!picked) continue;
    Vyr::Log(Vyr::LOG_INFO, "DskMultipleBossesTormentModifier::ExtendMinibossSelection: %s",
             picked->GetName().c_str());
    // The caller hands the same list to the modifiers of every hero, so a boss recorded here is
    // also barred for the heroes that follow.
    chosen.push_back(picked);
    selection.push_back(picked);
  }
}
