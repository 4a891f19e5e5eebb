/*
 * Declares a monster condition whose single setting, the wanted band, is stored in its stream and
 * compared in Evaluate.
 */
#pragma once
// The monster's distance band from the arena centre.
#include <cstdint>

#include "game/rules/monsters/operand.h"

class DskMonsterObj;
class EmwDungeonBase;

class DskDistanceOperand : public DskOperand {
  VYR_DECLARE_CLASS(DskDistanceOperand)
 public:
  using DskOperand::DskOperand;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  // Serialized as one byte; 0 unless set or loaded.
  uint8_t band = 0;
};
