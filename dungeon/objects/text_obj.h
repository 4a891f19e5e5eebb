#pragma once
// A line of text (with inline icons) that rises from a point and fades: the battle's damage numbers
// and short notices.
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/text/font.h"

class EmwTextObj : public EmwDungObj, public Vyr::Allocator<EmwTextObj, 8, 0, EmwTextObj> {
  VYR_DECLARE_CLASS(EmwTextObj)
 public:
  static constexpr const char* kDefaultFont = "fonts\\fontin14pt.vyr_fnt";
  static constexpr float kRiseSpeed = 50.0f;  // units per second
  static constexpr float kFadeIn = 0.25f;
  static constexpr float kFadeOut = 0.5f;
  // The height of the rectangle the line is centred in, at scale 1.
  static constexpr float kLineHeight = 20.0f;

  // With no font given, the default font from the font manager.
  explicit EmwTextObj(Vyr::Font* textFont = nullptr);
  ~EmwTextObj() override;

  // Starts the text over again (age 0) with its starting height, colour, lifetime in seconds and
  // the icons it may embed (or none).
  void SetText(float heightOffset, const std::string& text, Vyr::Color color, float lifetime,
               Vyr::SpriteInfoArray* sprites = nullptr);
  // Counts the delay down, then ages; removed from the scene once the lifetime is reached.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Both passes draw the same rising, fading line.
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  void RenderTop(float dt, EmwDungeonBase* scene) override;
  // The opacity factor of the fade in and out, at the current age.
  float Fade() const;
  Vyr::Font* GetFont() const { return font.Get(); }

  Vyr::StrongRef<Vyr::SpriteInfoArray> spriteTable;
  Vyr::StrongRef<Vyr::Font> font;
  Vyr::Color color{0xFFFFFFFFu};
  std::string text;
  float heightOffset = 20.0f;
  float lifetime = 2.0f;
  float age = 0.0f;
  float delay = 0.0f;
  float scale = 1.0f;

 private:
  void Draw(EmwDungeonBase* scene);
};
