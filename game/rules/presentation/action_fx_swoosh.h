/*
 * Holds the settings of a slash trail and declares two ways to spawn it, at a point or on an
 * object. Serialize and CollectResources work on the same record, and the private SpawnAt takes
 * both a point and an object pointer.
 */
#pragma once
// Action effect that draws a slash trail over its target. Its fields come only from its record.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/action_fx_base.h"

class DskActionFXSwoosh : public DskActionFXBase {
  VYR_DECLARE_CLASS(DskActionFXSwoosh)
 public:
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXSwoosh(std::string name = "unnamed") : DskActionFXBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  // The answer is fixed and does not depend on the record's fields.
  bool IsTargetted() override { return false; }
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;

  int32_t look = 0;
  uint32_t ribbonSprite = 18;
  uint32_t ribbonColour = 0xFFFFFFFFu;
  int32_t blendMode = 1;
  uint32_t tintColour = 0;
  int32_t colourOperation = 1;
  // By default the tail is a fifth narrower than the head.
  float headWidth = 1.0f;
  float tailWidth = 0.8f;
  int32_t element = 3;
  bool impact = false;
  std::string effectPath;

 private:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y, EmwDungObj* target);
};
