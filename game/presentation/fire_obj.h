#pragma once
// A patch of burning floor: a disc of the object's board radius around its position that spawns
// flames while it lasts. The board asks whether a point burns; every live patch is also kept in the
// class's instance list. Its update and drawing are not part of this build: creators set the fields.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/singleton.h"

class DskFireObj : public EmwDungObj, public Vyr::AutoInstanceList<DskFireObj> {
  VYR_DECLARE_CLASS(DskFireObj)
 public:
  // The flags creators give a patch: drawn in the back pass, a prop.
  static constexpr uint32_t kCreatorFlags = FLAG_BACK_PASS | FLAG_PROP;
  static constexpr int kRingPoints = 12;

  DskFireObj() = default;

  // True when (px, py) lies strictly inside the patch's radius.
  bool Covers(float px, float py) const;

  float spawnInterval = 0.0f;  // seconds between flame attempts
  float spawnCountdown = 0.0f;
  float clock = 0.0f;      // seconds since creation
  float intensity = 0.0f;  // 0 to 1
  float visibility[kRingPoints] = {};
  float age = 0.0f;
  float lifetime = 0.0f;  // negative: endless
  float flare = 0.0f;     // 1 -> 0 after an ignition
  float flareStartSize = 0.0f;
  int8_t flameCounter = 0;  // 3 makes the next flame the ignition burst
};
