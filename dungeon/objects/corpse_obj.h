#pragma once
// A corpse drawn by its hierarchy that drops onto the floor with a bounce, dust and blood the first
// time it shows, a loaded one included.
#include <string>

#include "dungeon/objects/visual_base_obj.h"

class EmwCorpseObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwCorpseObj)
 public:
  static constexpr const char* kDeathState = "death";

  EmwCorpseObj();

  // Counts the appear delay down and runs the appearance once; afterwards the figure animates.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Outlined in its layer's colour while hovered; nothing before the appearance.
  void Render(float dt, EmwDungeonBase* scene) override;
  // The bounce mover on the figure and the stomp dust and blood under it.
  void Appear(EmwDungeonBase* scene);
  // After the base record the hierarchy's name; a loaded corpse is posed dead and appears again.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  std::string hierarchyName;
  float appearDelay = 0;
  bool appeared = false;
};
