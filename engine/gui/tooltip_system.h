#pragma once
// Tooltips composed per frame: whoever wants one in this frame asks the system for a fresh tooltip
// and fills it with entries; the system places the winning request beside its anchor and draws it
// on top of everything.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/allocator.h"
#include "engine/core/geometry.h"
#include "engine/core/singleton.h"

namespace Vyr {

class IGUIDrawer;
class SpriteInfoArray;
class ToolTip;

// An entry of a tooltip: placed at (x, y) inside it, with margins and a height.
class ToolTipContainer {
 public:
  static constexpr int kDefaultMargin = -10000;

  explicit ToolTipContainer(int metricsStyle) : metricsStyle(metricsStyle) {}
  virtual ~ToolTipContainer() = default;
  // Height including the top and bottom margins.
  virtual int GetHeight() { return height + marginTop + marginBottom; }
  // Width plus the left and right margins.
  virtual int GetWidth() { return width + marginLeft + marginRight; }
  virtual void SetHeight(int value) { height = value; }
  virtual void SetWidth(int value) { width = value; }
  virtual void Draw(float alpha) {}
  // Each value of kDefaultMargin takes the current drawer's metrics record of the entry's style.
  void SetMargins(int left, int top, int right, int bottom);

  int x = 0, y = 0, width = 0;
  int marginLeft = 20, marginRight = 20, marginTop = 20, marginBottom = 20;
  ToolTip* owner = nullptr;
  int metricsStyle;
  int height = 0;
};

// Wrapped text in one of the drawer's fonts.
class ToolTipText : public ToolTipContainer, public Allocator<ToolTipText, 32, 16, ToolTipText> {
 public:
  using Allocator<ToolTipText, 32, 16, ToolTipText>::operator new;
  using Allocator<ToolTipText, 32, 16, ToolTipText>::operator delete;
  ToolTipText() : ToolTipContainer(0) {}
  ~ToolTipText() override;
  // The font's wrapped height of the text at the entry's width, plus the margins; kept once known.
  int GetHeight() override;
  void Draw(float alpha) override;
  void SetIcons(SpriteInfoArray* table);

  std::string text;
  int fontKind = 0;
  int alignment = 0;
  uint32_t colour = 0xFFFFFFFFu;
  float lineSpacing = 1.2f;
  SpriteInfoArray* icons = nullptr;  // one reference held
  bool measured = false;
};

// A dividing line, optionally captioned; a vertical one runs down to the tooltip's bottom.
class ToolTipDelimiter : public ToolTipContainer, public Allocator<ToolTipDelimiter, 32, 16, ToolTipDelimiter> {
 public:
  using Allocator<ToolTipDelimiter, 32, 16, ToolTipDelimiter>::operator new;
  using Allocator<ToolTipDelimiter, 32, 16, ToolTipDelimiter>::operator delete;
  ToolTipDelimiter() : ToolTipContainer(2) {}
  int GetHeight() override;
  void Draw(float alpha) override;

  std::string caption;
  int captionFontKind = 0;
  float captionPosition = 0;
  bool vertical = false;
};

// A gap of a set height without margins.
class ToolTipEmpty : public ToolTipContainer, public Allocator<ToolTipEmpty, 32, 16, ToolTipEmpty> {
 public:
  using Allocator<ToolTipEmpty, 32, 16, ToolTipEmpty>::operator new;
  using Allocator<ToolTipEmpty, 32, 16, ToolTipEmpty>::operator delete;
  ToolTipEmpty() : ToolTipContainer(3) {}
  int GetHeight() override { return height; }
};

// Side-by-side column tooltips; as tall as the tallest column.
class ToolTipColumns : public ToolTipContainer, public Allocator<ToolTipColumns, 32, 16, ToolTipColumns> {
 public:
  using Allocator<ToolTipColumns, 32, 16, ToolTipColumns>::operator new;
  using Allocator<ToolTipColumns, 32, 16, ToolTipColumns>::operator delete;
  ToolTipColumns() : ToolTipContainer(4) {}
  ~ToolTipColumns() override;
  int GetHeight() override;
  void Draw(float alpha) override;

  int columnCount = 0;
  std::vector<ToolTip*> columns;
};

class ToolTip {
 public:
  enum Flags : uint8_t { ALIGN_RIGHT = 0x01, ALIGN_CENTER = 0x02, CLIP = 0x10 };

  ToolTip(int x, int y, int width);
  ~ToolTip();
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  ToolTipText* AddText(const std::string& text, int fontKind, int alignment, uint32_t colour, SpriteInfoArray* icons,
                       int left, int top, int right, int bottom, float lineSpacing);
  ToolTipDelimiter* AddDelimiter(int unused1, int unused2, int left, int top, int right, int bottom);
  ToolTipEmpty* AddEmpty(int16_t height);
  ToolTipColumns* AddColumns(const std::vector<int>& widths);
  // Appends an entry of the caller's own class; the tooltip owns it.
  void AddEntry(ToolTipContainer* entry);
  // The entries' heights with the tooltip system's drawer current.
  int GetContentHeight();
  int GetHeight(bool ignoreFixedHeight);
  // Draws the entries from (x + left margin, y + top margin) with the given alpha.
  void Draw(float alpha, int y);

  float fixedHeight = -1;
  ToolTipContainer* ownerColumns = nullptr;
  uint8_t flags = 0;
  int x = 0, y = 0, width = 0;
  std::vector<ToolTipContainer*> entries;
  uint32_t colour = 0xFFFFFFFFu;
  int marginLeft = 20, marginRight = 20, marginTop = 20, marginBottom = 20;
  uint8_t priority = 128;

 private:
  // Width of an entry: the tooltip's inner width less the entry's own margins.
  int EntryWidth(const ToolTipContainer* entry) const;
  void Append(ToolTipContainer* entry);
};

// The process-wide tooltip builder; the application creates it and draws it after its layers.
class TooltipSystem : public SingletonEx<TooltipSystem> {
 public:
  enum Placement : uint8_t { CENTER_X = 0x01, LEFT = 0x02, CENTER_Y = 0x04, ABOVE = 0x08, BESIDE = 0x80 };

  TooltipSystem();
  virtual ~TooltipSystem();
  TooltipSystem(const TooltipSystem&) = delete;
  TooltipSystem& operator=(const TooltipSystem&) = delete;

  // The tooltip to fill in this frame: the shown one when the request wins, else a discarded one.
  ToolTip* BeginTooltip(int anchorX, int anchorY, int width, int height, IGUIDrawer* drawer, int unused,
                        uint8_t placement, uint8_t priority);
  // Measures, places and draws the current tooltip; called at the end of every rendered frame.
  void Render();
  // Draws the current tooltip's entries at the placed y with the current alpha.
  virtual void DrawContent(int y);
  // Measures and places without drawing; Render runs it first. Returns the placed position.
  Point2D<int> Place();
  ToolTip* GetTooltip() const { return tooltip; }
  // The drawer the tooltip is measured and drawn with: its own, else the current one.
  IGUIDrawer* GetDrawer() const;
  float GetAlpha() const { return fadeDuration > 0 ? fadeTime / fadeDuration : 1.0f; }

  IGUIDrawer* drawer = nullptr;
  int width = 0, height = 0;
  int anchorX = 0, anchorY = 0;
  ToolTip* tooltip = nullptr;
  ToolTip* discarded = nullptr;
  float lingerTime = 0.2f;
  float lingerDuration = 0.2f;
  float fadeTime = 0;
  float fadeDuration = 0.2f;
  int gapLeft = 15, gapRight = 15;
  int minimumX = 0, minimumY = 0;
  int minimumHeight = -1, maximumHeight = -1;
  uint8_t placement = BESIDE;
  bool visible = false;
  bool autoHeight = true;
  bool requested = false;
  bool requestedBefore = false;
  bool suppressed = false;
  bool contentAfterFront = false;
};

}  // namespace Vyr
