#pragma once
// The dungeon's scrolling list: sections stacked under title bands, a scroll bar at the right,
// parchment fades at the top and bottom and a title band that sticks to the top while its section
// is in view. Scrolled by the wheel, the bar and pointer drags.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Font;
class GUIScrollbar;
class Texture;
}

class EmwGUIListBox : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwGUIListBox)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr Vyr::VyrGroup kScrollbarGroup = 666;
  static constexpr uint8_t kRecordVersion = 3;
  static constexpr const char* kTitleFont = "fonts\\fontin15ptbold.vyr_fnt";
  static constexpr float kWheelStep = 75.0f;
  static constexpr float kDragFactor = 0.15f;

  explicit EmwGUIListBox(std::string name = "unnamed", Vyr::Point3D<float> position = {10, 10, 0},
                         Vyr::Point2D<float> size = {250, 250});
  ~EmwGUIListBox() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  void SetSize(Vyr::Point2D<float> size) override;
  void SetPosition(Vyr::Point3D<float> position) override;

  // Sections, their title bands and the fade over them; the sticky title and the fades.
  void DrawBackground(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  void DrawForeground(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  // Places the bar at the right and sets its range; every layout returns the list to its top.
  void LayoutScrollbar();
  // One quad of paper in the frame's dark ink, alpha running from a0 at the top to a1 at the bottom.
  void DrawFadeBand(float x0, float y0, float x1, float y1, float z, float a0, float a1);
  void DrawSectionHeader(Vyr::Point3D<float> position, const std::string& label);

  Vyr::GUIScrollbar* GetScrollbar() const { return scrollbar_; }
  Vyr::Font* GetFont() const { return font_; }
  void SetFont(Vyr::Font* font);
  float GetContentHeight() const { return contentHeight_; }
  bool GetLayoutOn() const { return layoutOn_; }
  void SetLayoutOn(bool on) { layoutOn_ = on; }
  Vyr::Point2D<float> GetPaperOrigin() const { return paperOrigin_; }

  float headerHeight = 40.0f;
  float fadeHeight = 13.0f;
  float headerRightMargin = 13.0f;
  float GetScrollbarTopMargin() const { return scrollbarTop_; }
  void SetScrollbarTopMargin(float margin);
  float GetScrollbarBottomMargin() const { return scrollbarBottom_; }
  void SetScrollbarBottomMargin(float margin);

 private:
  // The sections: the widgets of the first group, in order.
  std::vector<Vyr::GUIWidget*> Sections();
  void UpdatePaperOrigin(Vyr::Point3D<float> offset);
  void ScrollBy(int64_t delta);
  // The sticky title's y for the list drawn at `top`; `visible` tells whether any section shows.
  float StickyHeaderY(float top, bool* visible);

  Vyr::Font* font_ = nullptr;           // one reference
  Vyr::Texture* paperTexture_ = nullptr;  // one reference
  Vyr::Point2D<float> paperOrigin_{0, 0};
  float contentHeight_ = 0;
  Vyr::GUIScrollbar* scrollbar_ = nullptr;  // one reference, linked at kScrollbarGroup
  float scrollbarTop_ = 0, scrollbarBottom_ = 0;
  bool layoutOn_ = true;
};
