#pragma once
// One product's logo on an open pedestal: the logo sprite under a gentle noise warp with an additive
// glow copy, the product's name, and a hint for each click it answers.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

class OrvPedestal;

class OrvPedestalLogo : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvPedestalLogo)
 public:
  using Callback = std::function<void(OrvPedestal* pedestal)>;
  enum HoverKind : int32_t { HOVERED = 0, NONE_HOVERED = 1, OTHER_HOVERED = 2 };
  static constexpr float kWidth = 220.0f, kHeight = 240.0f;
  static constexpr float kVerticalOffset = -50.0f;
  static constexpr float kWarp = 5.0f;  // the most a corner moves, in layout units

  explicit OrvPedestalLogo(std::string name = "Logo", int32_t sprite = 0, const std::string& productName = {},
                           Vyr::Color colour = Vyr::Color(0xFFFFFFFFu), bool launcherGuiOff = false);
  ~OrvPedestalLogo() override;

  // The logo and its glow at `fade` (0 invisible .. 1 full), warped at `time`.
  void Render(float fade, float time);
  using Vyr::AppObject::Render;
  void DrawTexts(float fade);
  // The height of the text drawn in the rectangle.
  float DrawText(Vyr::Font* font, const std::string& text, float left, float top, float right, float bottom,
                 float fade);
  // The hint of a click: "lclick" / "rclick" (or "..._param" with a parameter) and the device suffix.
  static std::string GetClickHint(bool right, const std::string& parameter);
  static std::string ClickHintId(bool right, bool withParameter);
  // The scale of a logo at hover amount `h` (-1 .. 1): 0.95 .. 1.05.
  static float HoverScale(float h);
  // The warped position of a grid corner at `time`.
  static Vyr::Point2D<float> Warp(float x, float y, float time);

  float left = 0, top = 0, right = 0, bottom = 0;
  int32_t sprite = 0;
  float hoverAmount = 0;
  int32_t hoverKind = NONE_HOVERED;
  std::string name;
  Vyr::Color colour{0xFFFFFFFFu};
  bool launcherGuiOff = false;
  float verticalOffset = kVerticalOffset;
  std::string subtitle;
  Callback primary, secondary;

 private:
  Vyr::Texture* texture_ = nullptr;    // one reference
  Vyr::Font* titleFont_ = nullptr;     // one reference
  Vyr::Font* smallFont_ = nullptr;     // one reference
  bool bigUi_ = false;
};

// The quadratic ease-in-out of the pedestal drawing, 0..1.
float OrvPedestalEase(float u);
