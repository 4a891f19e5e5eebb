/*
 * Takes the torment points of the first character that answers as the local player and compares
 * them with the configured amount.
 */
#include "game/rules/monsters/torment_operand.h"

#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

VYR_CLASS(DskTormentOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskTormentOperand)

void DskTormentOperand::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Torment", &DskTormentOperand::torment);
}

bool DskTormentOperand::Serialize(Vyr::ObjectSerializator* s) {
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, comparison) && DskRecord::SerializeI32(s, torment);
}

int32_t DskTormentOperand::GetLocalTormentLevel(EmwDungeonBase* dungeon) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!arena) return -1;
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    auto* source = Vyr::Cast<IDskTormentSource>(hero->GetCharacterInstance());
    // Characters whose instance offers no torment source, or who are not local, are passed over;
    // the first match ends the search.
    if (source && source->IsLocalPlayer()) return source->SumTormentPoints();
  }
  return -1;
}

bool DskTormentOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj*) {
  // The -1 of a missing local hero is compared like any other level, so EQUAL with a torment of -1
  // is true then.
  return Compare(comparison, GetLocalTormentLevel(dungeon), torment);
}
