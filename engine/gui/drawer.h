#pragma once
// The drawer interface: how every widget type looks, sounds and animates. One drawer is current at
// a time; widgets ask for it each time they draw or need a look parameter.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/gui/widget.h"

namespace Vyr {

class Font;
class GUIInputWidget;
class GUIScrollbar;
class SpriteInfoArray;
class ToolTipDelimiter;
struct SpriteInfo;

// Default margins of tooltip parts, one record per style: left, right, top, bottom.
struct GUIMetrics {
  struct Record {
    int32_t left = 20, right = 20, top = 20, bottom = 20;
  };
  static constexpr int kCount = 7;
  Record records[kCount];
};

// How a text widget's text is drawn (filled by the text widget, read by RenderWidgetText).
struct GUITextOptions {
  uint32_t flags = 0;
  float lineSpacing = 1.0f;
  float fontScale = 1.0f;
  // The colour's alpha as a number 0-255.
  float alpha = 1.0f;
  uint32_t colour = 0xFFFFFFFFu;
  float shadowX = 0, shadowY = 0;
  float shadowAlpha = 1.0f;
  float progress = 1.0f;
  uint32_t progressChars = 3;
  // The widget's text-icon table, handed to the font for inline icons.
  uint32_t iconCount = 0;
  const SpriteInfo* icons = nullptr;
};

// Codes of IGUIDrawer::NotifyWidget.
enum GUINotifyCode : int {
  NOTIFY_HOVER = 0,
  NOTIFY_PRESSED = 1,
  NOTIFY_PRESSED_INACTIVE = 2,
  NOTIFY_RELEASED = 3,
  NOTIFY_FRAME_OPENED = 4,
  NOTIFY_FRAME_APPEARING = 5,
  NOTIFY_FRAME_CLOSED = 6,
  NOTIFY_FRAME_DISAPPEARING = 7,
  NOTIFY_FRAME_SWAP_STARTED = 8,
  NOTIFY_FRAME_SWAP_FINISHED = 9,
  NOTIFY_CHECK_FLIPPED = 10,
  NOTIFY_TEXT_CHANGED = 11,
  NOTIFY_TEXT_REFUSED = 12,
  NOTIFY_ENTER = 13,
  NOTIFY_FOCUS_GAINED = 14,
  NOTIFY_FOCUS_LOST = 15,
  NOTIFY_LIST_EVENT = 16,
};

// Holds 1 while the large-interface text setting is on; widget tooltips read it.
extern std::optional<int32_t> GUILargeTextVariant;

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

// What sets the single-line field layouts apart. Both draw the text from 5 pixels inside the left
// edge, show the end of a text wider than the area and keep the caret in view.
struct GUIFieldTextStyle {
  // The caret line's distance from the field's top and bottom.
  float caretInset = 4;
  // On: an overflowing text switches clipping on and the clip rectangle and switch are put back
  // after. Off: only the rectangle is set, and put back when one was set in screen space, else
  // cleared.
  bool switchesClipping = true;
};

// Draws a field's text and caret; returns the text's rectangle.
GUIRect DrawFieldText(const GUIRect& rect, Font* font, const std::string& text, int cursorOffset, bool enabled,
                      bool focused, float appear, const GUIFieldTextStyle& style);

// Draws a widget's text with its options: shadow first, then the text, through the font operation
// that the scale and the reveal progress select.
void RenderWidgetText(const std::string& text, Font* font, const GUITextOptions& options, const GUIRect& rect);

// Alpha blending (mode 1) unless it is already set; skipped while the device is not usable.
void EnsureAlphaBlend();
// Releases the bound texture so that shapes draw untextured.
void UnbindTexture();

}  // namespace Vyr
