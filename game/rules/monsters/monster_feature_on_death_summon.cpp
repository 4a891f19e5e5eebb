/*
 * Hands the death of the monster to the shared summoning code, with this feature's own stored
 * fields as the settings.
 */
#include "game/rules/monsters/monster_feature_on_death_summon.h"

#include <cinttypes>

#include "engine/core/property.h"
#include "engine/storage/log.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterSummonShared;

VYR_CLASS(DskMonsterFeatureOnDeath_Summon, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_Summon)

void DskMonsterFeatureOnDeath_Summon::RegisterProperties(Vyr::CppClass* cls) {
  RegisterSummonFields<DskMonsterFeatureOnDeath_Summon>(cls);
}

bool DskMonsterFeatureOnDeath_Summon::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The chain stops at the first failure. A record with a version above kVersion is refused before
  // its summon fields are touched, and the version goes along because it decides which of them are
  // stored.
  return DskMonsterFeatureOnDeath::Serialize(s) && DskRecord::SerializeVersion(s, kVersion, version) &&
         version <= kVersion && SerializeSummonRecord(s, version);
}

void DskMonsterFeatureOnDeath_Summon::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj*,
                                              const DskCardContext&, bool) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskMonsterFeatureOnDeath_Summon::Execute");
  // The killer and the card play have no part in the summoning.
  Summon(Vyr::Cast<DskDungeon>(dungeon), monster, this);
}
