#pragma once
// The label as text in the widget's rectangle: font, alignment, wrapping, clipping, shadow, scale
// and a typewriter reveal.
#include <cstdint>
#include <string>

#include "engine/gui/drawer.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class Font;

class GUITextWidget : public GUIWidget {
  VYR_DECLARE_CLASS(GUITextWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 3;

  // Without a font name the current drawer's font for ordinary texts is used.
  explicit GUITextWidget(std::string name = "unnamed", std::string label = "text", bool useTable = false,
                         const char* fontName = nullptr, Point3D<float> position = {},
                         Color colour = Color(0xFFFFFFFFu), uint32_t textFlags = 0x10, float width = 200,
                         float height = 200);
  ~GUITextWidget() override;

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  GUITextOptions GetTextOptions() const;

  Font* GetFont() const { return font_; }
  // Takes a reference on the new font and releases the old one.
  void SetFont(Font* font);
  Color GetColor() const { return colour_; }
  void SetColor(Color colour) { colour_ = colour; }
  uint32_t GetTextFlags() const { return textFlags_; }
  void SetTextFlags(uint32_t flags) { textFlags_ = flags; }
  Point2D<float> GetShadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(Point2D<float> offset) { shadowOffset_ = offset; }
  float GetShadowAlpha() const { return shadowAlpha_; }
  // Clamped to 0-1.
  void SetShadowAlpha(float alpha);
  float GetLineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  float GetFontScale() const { return fontScale_; }
  // Also marks the widget unscaled when the scale is exactly 1.
  void SetFontScale(float scale);
  float GetProgress() const { return progress_; }
  // Clamped to 0-1.
  void SetProgress(float progress);
  uint32_t GetProgressChars() const { return progressChars_; }
  void SetProgressChars(uint32_t chars) { progressChars_ = chars; }
  bool IsUnscaled() const { return unscaled_; }
  // The alignment properties: horizontal 0 left, 1 justified, 2 centred, 3 right; vertical 0 top,
  // 1 centred, 2 bottom.
  int GetHorizontalAlign() const;
  void SetHorizontalAlign(int align);
  int GetVerticalAlign() const;
  void SetVerticalAlign(int align);

 private:
  Font* font_ = nullptr;  // one reference held
  Color colour_{0xFFFFFFFFu};
  uint32_t textFlags_ = 0x10;
  Point2D<float> shadowOffset_{-2, 2};
  float shadowAlpha_ = 0;
  float lineSpacing_ = 1.0f;
  float fontScale_ = 1.0f;
  float progress_ = 1.0f;
  uint32_t progressChars_ = 3;
  bool unscaled_ = false;
};

}  // namespace Vyr
