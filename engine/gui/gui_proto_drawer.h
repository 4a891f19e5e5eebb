#pragma once
// The toolkit's own drawer: the untextured look every standard widget has when no other drawer is
// current. Shapes are tinted from the widget's filter colour; texts use the debug font.
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/proto_drawer.h"

namespace Vyr {

class GUIProtoDrawer : public IGUIDrawer, public SingletonEx<GUIProtoDrawer> {
  VYR_DECLARE_CLASS(GUIProtoDrawer)
 public:
  static constexpr const char* kFontName = "debugfont.vyr";

  explicit GUIProtoDrawer(float tooltipDelay = 0.5f);
  ~GUIProtoDrawer() override;

  int DrawButton(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawFrame(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawFrameBackground(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawInputbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawKeySelectBox(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawCheckbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawScrollbar(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawListbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawSlider(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawProgressbar(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawSeparator(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;
  int DrawInnerFrame(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) override;

  int UpdateButton(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateTextWidget(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateSpriteWidget(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateInputbox(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateKeySelectBox(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateFrame(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateCheckbox(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateListbox(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateScrollbar(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateReserved(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateSlider(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateSeparator(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateInnerFrame(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }
  int UpdateProgressbar(GUIWidget*, VyrTime, Point3D<float>) override { return 1; }

  // The prototype look has no sounds or effects.
  void NotifyWidget(GUIWidget*, int&, Point3D<float>, int) override {}
  // The debug font, whatever the kind.
  Font* GetFont(int kind) override;
  void DrawTooltipBack(float width, float height, Color colour, float fade) override;
  void DrawTooltipFront(float width, float height, Color colour, float fade) override;
  void DrawTooltipDelimiter(const std::string& caption, int captionFontKind, float captionPosition,
                            const GUIRect& rect, Color colour, float alpha, bool vertical) override;
  float GetTooltipDelimiterHeight(ToolTipDelimiter* delimiter) override;
  float GetTooltipDelay() override { return tooltipDelay_; }
  void SetTooltipDelay(float seconds) override { tooltipDelay_ = seconds; }
  int GetTooltipOffsetX() override { return 2; }
  int GetTooltipOffsetY() override { return 2; }
  Color GetColor(int kind) override;
  float GetScale(int kind) override;
  void OnActivate(int) override {}
  virtual int DrawExtra(GUIWidget*, VyrTime, Point3D<float>, int) { return 1; }

  // What the frame look reads of a frame; a widget that is no frame shows as a plain open frame
  // in the widgets' filter colour, its contents left to the look.
  GUIFrameLook FrameLookOf(GUIWidget* widget, int param);
  // The frame looks over what a frame shows.
  int DrawFrameLook(GUIWidget* frame, const GUIFrameLook& look, VyrTime dt, Point3D<float> offset);
  int DrawFrameBackgroundLook(GUIWidget* frame, const GUIFrameBackgroundLook& look);

 private:
  // Lent to another drawer (a game look that falls back on these), the looks write in the current
  // drawer's fonts and colours rather than in the debug font.
  IGUIDrawer& Tables();

  float tooltipDelay_;
};

}  // namespace Vyr
