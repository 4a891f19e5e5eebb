#pragma once
// What the main menu's pedestals and their manager share: one effect of a pedestal, loaded, shown,
// advanced and drawn where the pedestal stands.
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/gui/gui_sprite_widget.h"

// One effect of a pedestal: its instance, whether it is shown, and where it is drawn.
struct OrvPedestalEffect {
  std::unique_ptr<Vyr::EffectInstanceBase> instance;
  bool visible = true;
  Vyr::Point3D<float> at{0, 0, 0};  // where it was last drawn
  bool placed = false;              // drawn once: until then it has no place to emit at
  // Loads `path` (none: an instance without an effect, which draws and updates nothing).
  void Load(const std::string& path, bool shown);
  void Show(bool shown) { visible = shown; }
  void Restart();
  void Advance(float dt);
  void Draw(float x, float y, float alpha);
  bool HasEffect() const { return instance && instance->GetEffect(); }
};
