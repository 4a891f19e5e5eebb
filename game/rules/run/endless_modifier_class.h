/*
 * Declares the modifier's record as plain public fields, with the torment class kept private so
 * that outside code only reads it.
 */
#pragma once
// An endless mode modifier as content: it applies one torment over a range of floors.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/rules/run/torment_class.h"

class DskEndlessModifierClass : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskEndlessModifierClass)
 public:
  static constexpr uint8_t kVersion = 1;
  struct Anchor {
    int32_t floor = 1, durationMin = 1, paramMin = 0, durationMax = 1, paramMax = 1;
  };

  explicit DskEndlessModifierClass(std::string name);
  ~DskEndlessModifierClass() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  DskTormentClass* GetTormentClass() const { return torment_.Get(); }

  bool isPermanent = false;
  int32_t minimumFloor = 1;
  // Kept apart from 0: an absent value is stored as absent.
  std::optional<int32_t> extraMinimumFloor;
  bool hasDuration = true;
  bool singlePathFloorsOnly = false;
  bool isExclusive = false;
  // The array length is part of the stored format, because Serialize writes both anchors without a
  // count.
  Anchor anchors[2];
  bool hasParamCap = false;
  // Stored even when hasParamCap is false.
  int32_t paramCap = 1;
  std::string reservedText;

 private:
  Vyr::SingleObjectDynGroup<DskTormentClass> torment_;
};
