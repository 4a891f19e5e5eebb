#pragma once
// The prop element that builds a sound source: a sound played, looped or repeated, at its position.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/tileset/prop_elements.h"

class EmwDungeonBuilder;

class EmwSoundElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwSoundElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  explicit EmwSoundElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;

  // Limited to [0, 100].
  void SetVolume(int32_t value) { volume = value < 0 ? 0 : (value > 100 ? 100 : value); }
  // Never below 0.
  void SetInterval(float value) { interval = value > 0 ? value : 0.0f; }

  std::string soundName;
  int32_t volume = 100;
  float interval = 0.0f;
  float distanceMultiplier = 1.0f;
  bool loop = false;
  bool shared = false;
};
