#pragma once
// A battle figure's block display: a shield icon with the block value on it, popping in and out with
// an overshooting scale, and shattering when the block is broken. The figure sets the block when it
// changes, updates every frame and draws it with its overlay.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

class DskBlockIndicator {
 public:
  static constexpr const char* kTexture = "textures\\dsk_gui.tex";
  static constexpr const char* kFont = "fonts\\dungeon_character_gui.vyr";
  static constexpr const char* kCrushEffect = "effects\\dung_shield_crush_fx.vyr";

  DskBlockIndicator() = default;
  DskBlockIndicator(const DskBlockIndicator&) = delete;
  DskBlockIndicator& operator=(const DskBlockIndicator&) = delete;

  // Fetches the texture, the font and a stopped crush effect, and resets the fields.
  void Init();
  // Fades the indicator in (kind 1 or a block of 1 or more) or out; a block that grows or shrinks
  // while shown pops its number, a block that is gone plays the crush.
  void SetBlock(int32_t block, int32_t kind);
  // Advances the fade, the pop and the crush.
  void Update(float dt);
  // The icon and number scaled by the fade about (x, y), then the crush's particles over the icon.
  void Draw(uint32_t colour, float x, float y);

  // The visibility: 0 hidden, 1 shown.
  float GetAppearValue() const { return from + (to - from) * progress; }
  bool IsHiding() const { return to <= from; }
  int32_t GetBlock() const { return block; }
  int32_t GetKind() const { return kind; }
  // None when the effect is not known.
  Vyr::EffectInstanceBase* GetCrushEffect() const { return crushEffect_.get(); }
  // The figure's overhead numbers share the indicator's font; null before Init or when not known.
  Vyr::Font* GetFont() const { return font_.Get(); }

  // Plain digits below 10000, else thousands with "k", millions with "M".
  static std::string ShortNumberText(int32_t value);

  // The icon drawn normally and the one drawn for kind 1.
  uint32_t spriteA = 0;
  uint32_t spriteB = 0;
  int32_t previousKind = 0;
  int32_t kind = 0;
  int32_t block = 0;
  float from = 0;
  float to = 0;
  float progress = 1;
  bool justShown = false;
  float pop = 1;

 private:
  Vyr::StrongRef<Vyr::Texture> texture_;
  Vyr::StrongRef<Vyr::Font> font_;
  std::unique_ptr<Vyr::EffectInstanceBase> crushEffect_;
};
