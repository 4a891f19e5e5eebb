/*
 * Stores and exposes the fixed answer of a constant condition.
 */
#include "game/rules/monsters/dummy_operand.h"

#include <cstdint>

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/record_helpers.h"

VYR_CLASS(DskDummyOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskDummyOperand)

void DskDummyOperand::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "True", &DskDummyOperand::value);
}

bool DskDummyOperand::Serialize(Vyr::ObjectSerializator* s) {
  // The flag is kept as the low byte of a 32-bit word.
  uint32_t word = value ? 1u : 0u;
  // A failure leaves the current value untouched.
  if (!DskSerializeExactVersion(s, kVersion) || !DskRecord::SerializeU32(s, word)) return false;
  // Only the low byte counts: 0x00000001 gives true, 0x00000100 gives false.
  value = (word & 0xFFu) != 0;
  return true;
}
