#pragma once
// The launcher's GUI drawer: draws every widget of the launcher's windows from one sprite atlas
// ("textures\launcher_gui.tex") and three fonts, answers the toolkit's style questions and plays the
// interface sounds of GUI events.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/gui/i_gui_drawer.h"

namespace Vyr {
class Font;
class SpriteInfoArray;
class Texture;
}  // namespace Vyr

class OrvGUIDrawer : public Vyr::IGUIDrawer, public Vyr::SingletonEx<OrvGUIDrawer> {
  VYR_DECLARE_CLASS(OrvGUIDrawer)
 public:
  static constexpr const char* kAtlasName = "textures\\launcher_gui.tex";
  static constexpr int kInlineIconCount = 7;

  OrvGUIDrawer();
  ~OrvGUIDrawer() override;

  // (Re)loads the three launcher fonts; the language windows call it after a language change.
  void LoadFonts();

  int DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawFrame(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawFrameBackground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawInputbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawKeySelectBox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawCheckbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawListbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawSlider(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawProgressbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawSeparator(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawInnerFrame(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  int UpdateButton(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateTextWidget(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateSpriteWidget(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateInputbox(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateKeySelectBox(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateFrame(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateCheckbox(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateListbox(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateScrollbar(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateReserved(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateSlider(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int UpdateSeparator(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateInnerFrame(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateProgressbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Interface sounds by event id.
  void NotifyWidget(Vyr::GUIWidget* widget, int& code, Vyr::Point3D<float> offset, int param) override;
  // Font 0, 1 or 2; any other kind gets font 0 rather than reading past the table.
  Vyr::Font* GetFont(int kind) override { return fonts_[(kind >= 0 && kind < 3) ? kind : 0]; }
  int GetFontKind(int) override { return 0; }
  void DrawTooltipBack(float width, float height, Vyr::Color colour, float fade) override;
  void DrawTooltipFront(float width, float height, Vyr::Color colour, float fade) override;
  void DrawTooltipDelimiter(const std::string& caption, int captionFontKind, float captionPosition,
                            const Vyr::GUIRect& rect, Vyr::Color colour, float alpha, bool vertical) override;
  float GetTooltipDelimiterHeight(Vyr::ToolTipDelimiter* delimiter) override;
  float GetTooltipDelay() override { return tooltipDelay_; }
  void SetTooltipDelay(float seconds) override { tooltipDelay_ = seconds; }
  int GetTooltipOffsetX() override { return 2; }
  int GetTooltipOffsetY() override { return 2; }
  Vyr::Color GetColor(int kind) override;
  float GetScale(int kind) override;
  // Input-device icons follow the active device each time the drawer becomes current.
  void OnActivate(int param) override;
  void OnMadeCurrent(bool flag) { OnActivate(flag ? 1 : 0); }

  // The sound file of an event id, or null for a silent one.
  static const char* SoundForEvent(int code);
  // The band of light that runs over a frame while it opens, closes or swaps, and its glow outline.
  void DrawFrameSweep(float x0, float y0, float width, float height, float progress, int32_t state, float titleWidth);
  // The fill colour of untextured areas under the renderer's current colour operation.
  uint32_t UntexturedFill();
  // The two-style box of tooltips and several controls (style clamped to 0..1).
  void DrawBox(float x0, float y0, float width, float height, int style, float alpha);

  Vyr::SpriteInfoArray* GetInlineIcons() const { return inlineIcons_; }
  // The glow level (0..1) that the slider hook advances (progress bars keep their own).
  float GetGlowLevel(Vyr::GUIWidget* widget);
  Vyr::Texture* GetAtlas() const { return atlas_; }

 private:
  void BuildInlineIcons();
  float& GlowLevel(Vyr::GUIWidget* widget);

  Vyr::Font* fonts_[3] = {nullptr, nullptr, nullptr};  // one reference each
  Vyr::SpriteInfoArray* inlineIcons_ = nullptr;      // one reference
  float tooltipDelay_ = 0.5f;
  Vyr::Texture* atlas_ = nullptr;  // one reference
  std::vector<std::pair<Vyr::WeakRef, float>> glowLevels_;
};
