#pragma once
// The drawer interface: how every widget type looks, sounds and animates. One drawer is current at
// a time; widgets ask for it each time they draw or need a look parameter.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class Font;
class GUIInputWidget;
class GUIScrollbar;
class SpriteInfoArray;
class ToolTipDelimiter;

class IGUIDrawer : public RefObj {
  VYR_DECLARE_CLASS(IGUIDrawer)
 public:
  IGUIDrawer();
  ~IGUIDrawer() override;

  virtual bool UsesBigFonts() { return false; }
  virtual void UseBigFonts(bool big);

  // Draw operations: (widget, dt, offset of the parent, render parameter) -> 1.
  virtual int DrawChildren(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param);
  virtual int DrawButton(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawSpriteWidget(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param);
  virtual int DrawText(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param);
  virtual int DrawFrame(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawFrameBackground(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawInputbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawKeySelectBox(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawCheckbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawScrollbar(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawListbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawSlider(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawProgressbar(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawSeparator(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;
  virtual int DrawInnerFrame(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) = 0;

  // Per-frame hooks, called by the widgets before their base update; results are ignored.
  virtual int UpdateButton(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateTextWidget(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateSpriteWidget(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateInputbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateKeySelectBox(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateFrame(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateCheckbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateListbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateScrollbar(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateReserved(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateSlider(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateSeparator(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateInnerFrame(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;
  virtual int UpdateProgressbar(GUIWidget* widget, VyrTime dt, Point3D<float> offset) = 0;

  // State changes for sounds and effects (codes: GUINotifyCode).
  virtual void NotifyWidget(GUIWidget* widget, int& code, Point3D<float> offset, int param) = 0;
  // A font of the given kind, not counted.
  virtual Font* GetFont(int kind) = 0;
  // Roles: 0 frame titles, 1 ordinary texts, 2 button captions.
  virtual int GetFontKind(int role) { return 0; }
  virtual void DrawTooltipBack(float width, float height, Color colour, float fade) = 0;
  virtual void DrawTooltipFront(float width, float height, Color colour, float fade) = 0;
  virtual void DrawTooltipDelimiter(const std::string& caption, int captionFontKind, float captionPosition,
                                    const GUIRect& rect, Color colour, float alpha, bool vertical) = 0;
  virtual float GetTooltipDelimiterHeight(ToolTipDelimiter* delimiter) = 0;
  virtual float GetTooltipDelay() = 0;
  virtual void SetTooltipDelay(float seconds) = 0;
  virtual int GetTooltipOffsetX() = 0;
  virtual int GetTooltipOffsetY() = 0;
  // Kinds: 1 widgets' filter colour, 2 frames' post-process colour, 3 frames' fade colour without
  // shaders, 4 tooltips, 7 buttons.
  virtual Color GetColor(int kind) = 0;
  // Kinds: 0 appear, 1 disappear and 2 swap speed of frames, 3 default blur, 4 default desaturation.
  virtual float GetScale(int kind) = 0;
  virtual GUIMetrics& GetMetrics() { return metrics_; }
  // Called with 0 each time the drawer is made current.
  virtual void OnActivate(int param) = 0;
  // The sprite table of icons that texts may embed, or null; not counted.
  virtual SpriteInfoArray* GetTextIcons() { return nullptr; }
  // Draws an input field's text and caret; returns the text's rectangle.
  virtual GUIRect DrawInputboxText(const GUIRect& rect, Font* font, const std::string& text, int cursorOffset,
                                   bool enabled, bool focused, float appear);
  virtual std::string GetInputboxDisplayText(GUIInputWidget* widget);
  // The cursor offset (code points from the end, as a negative number) nearest to x.
  virtual int GetCharIndexAt(const GUIRect& textRect, Font* font, const std::string& text, float x, float y);
  virtual GUIRect GetBarRect(GUIScrollbar* bar, Point3D<float> offset);
  virtual GUIRect GetScrollbarThumbRect(GUIScrollbar* bar, Point3D<float> offset);
  virtual void AfterDraw(GUIWidget* widget, Point3D<float> offset, int extra) {}

  Font* GetDefaultFont() const { return defaultFont_; }
  // Takes a reference on the new font and releases the old one.
  void SetDefaultFont(Font* font);

  // The current drawer; a prototype drawer is made current (with a warning) when none is.
  static IGUIDrawer* GetCurrent();
  // Activates the drawer and makes it current; neither registers it nor takes a reference.
  static void SetCurrent(IGUIDrawer* drawer);
  // The current drawer without creating one.
  static IGUIDrawer* PeekCurrent();
  // Links the drawer at the head of the instance list with one reference.
  static void Register(IGUIDrawer* drawer);
  // Unlinks it, clears the current drawer when it is this one, and releases the list's reference.
  static void Unregister(IGUIDrawer* drawer);
  // Unregisters every drawer of the list.
  static void UnregisterAll();
  // A registered drawer of that class, else a new one made through the class registry and
  // registered; null for an unknown class or one that is not a drawer. Not made current.
  static IGUIDrawer* FindDrawer(const std::string& className);
  static IGUIDrawer* FirstRegistered();
  IGUIDrawer* NextRegistered() const { return next_; }

 protected:
  IGUIDrawer* next_ = nullptr;
  IGUIDrawer* previous_ = nullptr;
  GUIMetrics metrics_;
  Font* defaultFont_ = nullptr;  // one reference held
};

}  // namespace Vyr
