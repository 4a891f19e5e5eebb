/*
 * Builds a tooltip from stacked entries, then measures, places and draws it. BeginTooltip picks
 * the request that wins and hands out a tooltip; the Add methods append entries, each at the
 * height summed so far. Render calls Place, which measures the entries, and then draws back,
 * entries and front. Measuring and drawing must use the same drawer, so both go through the
 * system's drawer. A tooltip owns its entries, and a columns entry owns the nested tooltips that
 * form its columns.
 */
#include "engine/gui/tooltip_system.h"

#include <algorithm>

#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"

namespace Vyr {

namespace {
// Makes the tooltip system's drawer current for its scope when it has one.
class DrawerScope {
 public:
  // Switches only for a non-null drawer that is not already current, and the destructor undoes
  // only a real switch. Scopes can therefore nest, as when Render's measuring opens another in
  // GetContentHeight.
  explicit DrawerScope(IGUIDrawer* drawer) : previous_(IGUIDrawer::PeekCurrent()) {
    if (drawer && drawer != previous_) {
      IGUIDrawer::SetCurrent(drawer);
      switched_ = true;
    }
  }
  ~DrawerScope() {
    if (switched_) IGUIDrawer::SetCurrent(previous_);
  }

 private:
  IGUIDrawer* previous_;
  bool switched_ = false;
};

// Restores the transform it found.
class TransformScope {
 public:
  TransformScope() : saved_(DX8::GetTransform()) {}
  ~TransformScope() { DX8::SetTransform(saved_); }

 private:
  d3d9::D3DXMATRIX saved_;
};

// Screen position of the origin that tooltip drawing has moved to; clipping needs screen pixels.
float g_originX = 0, g_originY = 0;

TooltipSystem* System() { return TooltipSystem::Instance(); }

IGUIDrawer* TooltipDrawer() {
  TooltipSystem* system = System();
  return system ? system->GetDrawer() : IGUIDrawer::GetCurrent();
}

uint32_t ScaledAlpha(uint32_t argb, float alpha) {
  // Clamping keeps the result within a byte before the shift: 0x80FFFFFF at 0.5 gives 0x40FFFFFF.
  float a = static_cast<float>(argb >> 24) * std::clamp(alpha, 0.0f, 1.0f);
  return (argb & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
}
}  // namespace

void ToolTipContainer::SetMargins(int left, int top, int right, int bottom) {
  // A style outside the metrics table falls back to record 0. Only the exact kDefaultMargin asks
  // for a default, so 0 and other negative margins are taken literally.
  const GUIMetrics::Record& defaults =
      IGUIDrawer::GetCurrent()->GetMetrics().records[metricsStyle >= 0 && metricsStyle < GUIMetrics::kCount
                                                          ? metricsStyle
                                                          : 0];
  marginLeft = left == kDefaultMargin ? defaults.left : left;
  marginTop = top == kDefaultMargin ? defaults.top : top;
  marginRight = right == kDefaultMargin ? defaults.right : right;
  marginBottom = bottom == kDefaultMargin ? defaults.bottom : bottom;
}

ToolTipText::~ToolTipText() { SetIcons(nullptr); }

void ToolTipText::SetIcons(SpriteInfoArray* table) {
  // The new table is referenced before the old one is released, so setting the same table again
  // cannot drop its last reference.
  if (table) table->AddRef();
  if (icons) icons->Release();
  icons = table;
}

int ToolTipText::GetHeight() {
  // The wrapped height is computed once, so text, width, font or icons changed after the first
  // call no longer affect it. Margins are added outside the kept value and still count. The 10000
  // leaves room for the text to wrap downwards.
  if (!measured) {
    Font* font = TooltipDrawer()->GetFont(fontKind);
    TextRect rect{0, 0, static_cast<float>(width), 10000.0f};
    height = font ? static_cast<int>(font->GetTextHeightInRect(rect, 0, static_cast<uint32_t>(alignment), text.c_str(),
                                                               lineSpacing, icons ? icons->GetCount() : 0,
                                                               icons ? icons->GetElements() : nullptr))
                  : 0;
    measured = true;
  }
  return height + marginTop + marginBottom;
}

void ToolTipText::Draw(float alpha) {
  Font* font = TooltipDrawer()->GetFont(fontKind);
  if (!font) return;
  float left = static_cast<float>(x + marginLeft);
  float top = static_cast<float>(y + marginTop);
  TextRect rect{left, top, left + static_cast<float>(width), top + static_cast<float>(GetHeight() - marginTop -
                                                                                     marginBottom)};
  font->RenderTextInRect(rect, 0, static_cast<uint32_t>(alignment), text.c_str(), ScaledAlpha(colour, alpha),
                         lineSpacing, icons ? icons->GetCount() : 0, icons ? icons->GetElements() : nullptr);
}

int ToolTipDelimiter::GetHeight() {
  // A vertical line counts with its set height alone, without margins or a question to the drawer.
  if (vertical) return height;
  return static_cast<int>(TooltipDrawer()->GetTooltipDelimiterHeight(this)) + marginTop + marginBottom;
}

void ToolTipDelimiter::Draw(float alpha) {
  IGUIDrawer* drawer = TooltipDrawer();
  float left = static_cast<float>(x + marginLeft);
  float top = static_cast<float>(y + marginTop);
  GUIRect rect{left, top, left + static_cast<float>(width), top + drawer->GetTooltipDelimiterHeight(this)};
  if (vertical && owner) rect.bottom = static_cast<float>(y + owner->GetHeight(false));
  drawer->DrawTooltipDelimiter(caption, captionFontKind, captionPosition, rect, Color(0xFFFFFFFFu), alpha, vertical);
}

ToolTipColumns::~ToolTipColumns() {
  for (ToolTip* column : columns) delete column;
}

int ToolTipColumns::GetHeight() {
  int tallest = 0;
  for (ToolTip* column : columns) tallest = std::max(tallest, column->GetHeight(false));
  return tallest;
}

void ToolTipColumns::Draw(float alpha) {
  // The parent's transform is already active, so y is this row's offset inside the parent. It
  // replaces the column's own y, while Draw adds the column's x.
  for (ToolTip* column : columns) column->Draw(alpha, y);
}

ToolTip::ToolTip(int tipX, int tipY, int tipWidth) : x(tipX), y(tipY), width(tipWidth) {
  TooltipSystem* system = System();
  // The colour comes from the system's drawer when it has one, the margins from whichever drawer
  // is current.
  IGUIDrawer* drawer = system && system->drawer ? system->drawer : IGUIDrawer::GetCurrent();
  colour = drawer->GetColor(4).argb;
  const GUIMetrics::Record& m = IGUIDrawer::GetCurrent()->GetMetrics().records[6];
  marginLeft = m.left;
  marginRight = m.right;
  marginTop = m.top;
  marginBottom = m.bottom;
}

ToolTip::~ToolTip() {
  for (ToolTipContainer* entry : entries) delete entry;
}

int ToolTip::EntryWidth(const ToolTipContainer* entry) const {
  // With width 300, tooltip margins of 20 and entry margins of 10 a side, the entry gets 240.
  return width - marginLeft - marginRight - entry->marginLeft - entry->marginRight;
}

void ToolTip::Append(ToolTipContainer* entry) {
  // Read before the push, so the entry's own height is left out: after heights 40 and 25 it lands
  // at 65. The sum also measures every earlier text, which fixes their heights, so finish an entry
  // before appending the next.
  entry->y = GetContentHeight();
  entry->owner = this;
  entries.push_back(entry);
}

ToolTipText* ToolTip::AddText(const std::string& text, int fontKind, int alignment, uint32_t textColour,
                              SpriteInfoArray* icons, int left, int top, int right, int bottom, float lineSpacing) {
  auto* entry = new ToolTipText();
  entry->text = text;
  entry->fontKind = fontKind;
  entry->alignment = alignment;
  entry->colour = textColour;
  entry->SetIcons(icons);
  entry->lineSpacing = lineSpacing;
  entry->SetMargins(left, top, right, bottom);
  // Margins must be set first, because EntryWidth subtracts them.
  entry->SetWidth(EntryWidth(entry));
  Append(entry);
  return entry;
}

ToolTipDelimiter* ToolTip::AddDelimiter(int, int, int left, int top, int right, int bottom) {
  auto* entry = new ToolTipDelimiter();
  // This height counts only if the caller makes the delimiter vertical; a horizontal one asks the
  // drawer.
  entry->SetHeight(3);
  entry->SetMargins(left, top, right, bottom);
  entry->SetWidth(EntryWidth(entry));
  Append(entry);
  return entry;
}

ToolTipEmpty* ToolTip::AddEmpty(int16_t gap) {
  auto* entry = new ToolTipEmpty();
  entry->SetHeight(gap);
  entry->marginLeft = entry->marginRight = entry->marginTop = entry->marginBottom = 0;
  entry->SetWidth(width);
  Append(entry);
  return entry;
}

ToolTipColumns* ToolTip::AddColumns(const std::vector<int>& widths) {
  auto* entry = new ToolTipColumns();
  entry->SetWidth(width);
  entry->columnCount = static_cast<int>(widths.size());
  int columnX = 0;
  for (int columnWidth : widths) {
    // Columns lie edge to edge: widths 100 and 150 start at 0 and 100. They are still empty when
    // the row is appended, so fill them before adding an entry below, whose y depends on their
    // height.
    auto* column = new ToolTip(columnX, 0, columnWidth);
    column->ownerColumns = entry;
    entry->columns.push_back(column);
    columnX += columnWidth;
  }
  Append(entry);
  return entry;
}

void ToolTip::AddEntry(ToolTipContainer* entry) {
  // Replaces any margins the caller had set on the entry.
  entry->SetMargins(ToolTipContainer::kDefaultMargin, ToolTipContainer::kDefaultMargin,
                    ToolTipContainer::kDefaultMargin, ToolTipContainer::kDefaultMargin);
  entry->SetWidth(EntryWidth(entry));
  Append(entry);
}

int ToolTip::GetContentHeight() {
  TooltipSystem* system = System();
  DrawerScope scope(system ? system->drawer : nullptr);
  int sum = 0;
  for (ToolTipContainer* entry : entries) sum += entry->GetHeight();
  return sum;
}

int ToolTip::GetHeight(bool ignoreFixedHeight) {
  // A fixed height is used as it is, with no margins added.
  if (fixedHeight >= 0 && !ignoreFixedHeight) return static_cast<int>(fixedHeight);
  return GetContentHeight() + marginTop + marginBottom;
}

void ToolTip::Draw(float alpha, int drawY) {
  TransformScope transform;
  float savedX = g_originX, savedY = g_originY;
  float dx = static_cast<float>(marginLeft + x), dy = static_cast<float>(marginTop + drawY);
  DX8::Translate(dx, dy);
  g_originX += dx;
  g_originY += dy;
  {
    ClipRect clip;
    bool clipped = (flags & CLIP) != 0;
    if (clipped) {
      // A column is clipped to the height of the tooltip that holds the row, not to its own.
      int clipHeight = ownerColumns ? ownerColumns->owner->GetHeight(false) : GetHeight(false);
      clip = {g_originX, g_originY, g_originX + static_cast<float>(width - marginLeft - marginRight),
              g_originY + static_cast<float>(clipHeight)};
    }
    ClipRectScope* scope = clipped ? new ClipRectScope(&clip) : nullptr;
    for (ToolTipContainer* entry : entries) {
      float shift = 0;
      // Alignment applies only to columns, and centring wins if both flags are set. In a column
      // 200 wide, an entry 120 wide with its margins shifts by 40 when centred, 80 when
      // right-aligned.
      if (ownerColumns && (flags & ALIGN_CENTER))
        shift = static_cast<float>(width / 2 - entry->GetWidth() / 2);
      else if (ownerColumns && (flags & ALIGN_RIGHT))
        shift = static_cast<float>(width - entry->GetWidth());
      if (shift != 0) {
        TransformScope entryTransform;
        DX8::Translate(shift, 0);
        g_originX += shift;
        entry->Draw(alpha);
        g_originX -= shift;
      } else {
        entry->Draw(alpha);
      }
    }
    delete scope;
  }
  g_originX = savedX;
  g_originY = savedY;
}

TooltipSystem::TooltipSystem() = default;

TooltipSystem::~TooltipSystem() {
  delete tooltip;
  delete discarded;
}

IGUIDrawer* TooltipSystem::GetDrawer() const { return drawer ? drawer : IGUIDrawer::GetCurrent(); }

ToolTip* TooltipSystem::BeginTooltip(int x, int y, int tipWidth, int tipHeight, IGUIDrawer* tipDrawer, int,
                                     uint8_t tipPlacement, uint8_t priority) {
  // Priority 0 never wins. Against a pending tooltip a tie goes to the newcomer: a tooltip starts
  // at 128, so 128 replaces it and 100 does not.
  bool wins = priority != 0 && (!requested || !tooltip || tooltip->priority <= priority);
  if (!wins) {
    delete discarded;
    // A losing caller still gets a tooltip to fill, so it needs no null check. It is deleted at
    // the next losing request, so the pointer must not be kept.
    discarded = new ToolTip(0, 0, 0);
    return discarded;
  }
  // Set before the tooltip is constructed, because its constructor takes the colour from this
  // drawer.
  drawer = tipDrawer ? tipDrawer : IGUIDrawer::GetCurrent();
  width = tipWidth;
  height = tipHeight;
  anchorX = x;
  anchorY = y;
  // With this on, Place overwrites the requested height with the measured one; a caller wanting
  // its own height must clear it afterwards.
  autoHeight = true;
  requested = true;
  delete tooltip;
  tooltip = new ToolTip(x, y, tipWidth);
  placement = tipPlacement;
  return tooltip;
}

Point2D<int> TooltipSystem::Place() {
  IGUIDrawer* tipDrawer = GetDrawer();
  if (autoHeight) {
    height = tooltip ? tooltip->GetHeight(false) : 0;
    // The maximum is applied last and wins over a larger minimum; a negative limit means none.
    if (minimumHeight >= 0) height = std::max(height, minimumHeight);
    if (maximumHeight >= 0) height = std::min(height, maximumHeight);
  }
  anchorX = std::max(anchorX, minimumX);
  anchorY = std::max(anchorY, minimumY);
  int screenW = 0, screenH = 0;
  if (Root* root = Root::Instance()) {
    screenW = root->GetSettings().DesignWidth();
    screenH = root->GetSettings().DesignHeight();
  }
  int ox = tipDrawer->GetTooltipOffsetX();
  int oy = tipDrawer->GetTooltipOffsetY();
  int x, y;
  if (placement & BESIDE) {
    // With width 200, ox 5, gaps 15 and a screen 1024 wide, 210 units are needed: anchor 799 just
    // fits and gives x 814, anchor 800 flips to 575.
    if (width + 2 * ox <= screenW - gapRight - anchorX - minimumX)
      x = anchorX + gapRight;
    else
      x = anchorX - (width + 2 * ox) - gapLeft;
    if (screenH - anchorY - minimumY < height + 2 * oy)
      y = screenH - minimumY - 2 * oy - height;
    else
      y = anchorY;
    // A lifted anchor stays lifted; the horizontal flip is decided afresh each frame.
    anchorY = y;
  } else {
    if (placement & CENTER_X)
      x = anchorX - width / 2;
    else if (placement & LEFT)
      x = anchorX - width - ox;
    else
      x = anchorX + ox;
    if (placement & CENTER_Y)
      y = anchorY - height / 2;
    else if (placement & ABOVE)
      y = anchorY - height - oy;
    else
      y = anchorY + oy;
    // Callers place these by the height they saw; entries measured or added since can make it taller.
    // Its frame reaches oy below it: lifted as the beside placement lifts, never above the top.
    if (screenH > 0 && y + height + oy > screenH - minimumY) y = std::max(oy, screenH - minimumY - 2 * oy - height);
  }
  // Only x is stored; y travels through the return value and DrawContent to Draw.
  if (tooltip) tooltip->x = x;
  return {x, y};
}

void TooltipSystem::Render() {
  if (!visible || suppressed) return;
  DX8::SetBlendMode(1);
  DrawerScope scope(GetDrawer());
  IGUIDrawer* tipDrawer = IGUIDrawer::GetCurrent();
  // Must run before width and height are read below, since it may recompute the height.
  Point2D<int> placed = Place();
  float alpha = GetAlpha();
  Color colour(tooltip ? tooltip->colour : 0xFFFFFFFFu);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  {
    TransformScope transform;
    DX8::Translate(static_cast<float>(placed.x), static_cast<float>(placed.y));
    tipDrawer->DrawTooltipBack(w, h, colour, alpha);
  }
  // Drawn outside the translated blocks, because the tooltip adds its own position and would
  // otherwise be moved twice.
  if (!contentAfterFront) DrawContent(placed.y);
  {
    TransformScope transform;
    DX8::Translate(static_cast<float>(placed.x), static_cast<float>(placed.y));
    tipDrawer->DrawTooltipFront(w, h, colour, alpha);
  }
  if (contentAfterFront) DrawContent(placed.y);
  // The request for late content lasts one drawn frame and has to be renewed.
  contentAfterFront = false;
}

void TooltipSystem::DrawContent(int y) {
  if (tooltip) tooltip->Draw(GetAlpha(), y);
}

}  // namespace Vyr
