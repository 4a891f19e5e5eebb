/*
 * Lays out child widgets in square cells and draws them shifted by a scroll offset. The layout
 * setters store their value and call Arrange, which picks a cell size, places the children by rows
 * or by columns, and records the cell size, dimensions and content size for the getters. The
 * content offset is added only while updating and drawing, so scrolling rearranges nothing.
 * Several layout fields are public: writing one directly has no effect on the children until
 * Arrange runs.
 */
#include "launcher/gui/widget_grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/render/sprite_clip_scope.h"
#include "launcher/gui/gui_utils.h"

using Vyr::GetSetMemberProp;
using Vyr::Point2D;
using Vyr::Point3D;

namespace {

// A std::string must not be built from a null pointer, so a null name becomes an empty one.
Vyr::Object* NamedGrid(const char* name) { return new OrvWidgetGrid(name ? name : ""); }
Vyr::RefObj* UnnamedGrid() { return new OrvWidgetGrid("unnamed"); }

// Lines that fit are a quotient of sizes from a layout file: a size of 0, an infinity or a NaN
// must not make the conversion undefined.
int32_t Truncated(float v) { return Vyr::Saturate<int32_t>(v); }

// Candidates tried between the largest and the smallest cell size, each a 64th of the range below
// the last: the range itself may be too fine for a float to step through.
constexpr int kCellSizeSteps = 64;

// The offsets of the full lines and of the last one (by its own length) for an alignment.
std::pair<float, float> LineOffsets(uint8_t alignment, float inner, float fullLength, float lastLength,
                                    int32_t lines) {
  // With 100 inside the margins, full lines of 90 and a last line of 40, alignment 1 gives {5, 30}
  // and alignment 2 gives {10, 60}. Any other value starts every line at the margin.
  if (alignment != 1 && alignment != 2) return {0, 0};
  const float factor = alignment == 1 ? 0.5f : 1.0f;
  const float last = (inner - lastLength) * factor;
  // A single line is the first and the last at once, so it must start at the last line's offset or
  // a short one would be misplaced.
  return {lines > 1 ? (inner - fullLength) * factor : last, last};
}

// Free space of 30 gives 15 centred and 30 at the far end. It is negative when the block is larger
// than the area, and these two alignments then move the block out past the near margin.
float BlockOffset(uint8_t alignment, float free) {
  return alignment == 1 ? free * 0.5f : alignment == 2 ? free : 0.0f;
}

}  // namespace

// Writes go through the setters rather than the fields, so that an edited layout value rearranges
// the grid at once.
void OrvWidgetGrid::RegisterProperties(Vyr::CppClass* cls) {
  using G = OrvWidgetGrid;
  cls->AddGroupProperty(new Vyr::GroupProperty("Items", G::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<G, Point2D<float>>(
      "Margins", 0, [](G& g) { return g.margins; }, [](G& g, const Point2D<float>& v) { g.SetMargins(v.x, v.y); }));
  cls->AddValueProperty(new GetSetMemberProp<G, Point2D<float>>(
      "Spacing", 0, [](G& g) { return g.spacing; }, [](G& g, const Point2D<float>& v) { g.SetSpacing(v.x, v.y); }));
  cls->AddValueProperty(new GetSetMemberProp<G, float>(
      "Min item size", 0, [](G& g) { return g.minCellSize; }, [](G& g, const float& v) { g.SetMinCellSize(v); }));
  cls->AddValueProperty(new GetSetMemberProp<G, float>(
      "Max item size", 0, [](G& g) { return g.maxCellSize; }, [](G& g, const float& v) { g.SetMaxCellSize(v); }));
  cls->AddValueProperty(new GetSetMemberProp<G, bool>(
      "Lock controls", 0, [](G& g) { return g.GetLockControls(); }, [](G& g, const bool& v) { g.SetLockControls(v); }));
  cls->AddValueProperty(new GetSetMemberProp<G, uint8_t>(
      "Direction", 0, [](G& g) { return g.direction; }, [](G& g, const uint8_t& v) { g.SetDirection(v); }));
  cls->AddValueProperty(new GetSetMemberProp<G, uint8_t>(
      "Horizontal Alignment", 0, [](G& g) { return g.horizontalAlignment; },
      [](G& g, const uint8_t& v) { g.SetHorizontalAlignment(v); }));
  cls->AddValueProperty(new GetSetMemberProp<G, uint8_t>(
      "Vertical Alignment", 0, [](G& g) { return g.verticalAlignment; },
      [](G& g, const uint8_t& v) { g.SetVerticalAlignment(v); }));
  cls->AddValueProperty(new GetSetMemberProp<G, bool>(
      "Clip content", 0, [](G& g) { return g.GetClipContent(); }, [](G& g, const bool& v) { g.SetClipContent(v); }));
  cls->AddValueProperty(new GetSetMemberProp<G, Point2D<float>>(
      "Content size", Vyr::ValueProperty::FLAG_READ_ONLY, [](G& g) { return g.GetContentSize(); }));
  cls->AddValueProperty(new GetSetMemberProp<G, Point2D<int32_t>>(
      "Grid dimensions", Vyr::ValueProperty::FLAG_READ_ONLY, [](G& g) { return g.GetGridDimensions(); }));
  cls->AddValueProperty(new GetSetMemberProp<G, Point2D<float>>(
      "Content offset", 0, [](G& g) { return g.GetContentOffset(); },
      [](G& g, const Point2D<float>& v) { g.SetContentOffset(v.x, v.y); }));
}

VYR_IMPLEMENT_CLASS(OrvWidgetGrid, "OrvWidgetGrid", &NamedGrid, &UnnamedGrid, nullptr,
                    &OrvWidgetGrid::RegisterProperties,
                    VYR_BASE(OrvWidgetGrid, Vyr::GUIWidget))
// Layout files hold grids.
VYR_BUILDABLE_FROM_STREAMS(OrvWidgetGrid)

OrvWidgetGrid::OrvWidgetGrid(std::string name, Point3D<float> position, float width, float height)
    : GUIWidget(std::move(name), position) {
  // A virtual call in a constructor stops at this class, so a derived class's SetSize is not
  // reached from here.
  SetSize({width, height});
}

Vyr::VyrGroup OrvWidgetGrid::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                          Vyr::Object* parameter) {
  // The base class changes the member list first, because Arrange counts and places whatever is in
  // the list at that moment. RemoveObject keeps the same order.
  const Vyr::VyrGroup result = GUIWidget::InsertObject(object, group, flags, parameter);
  Arrange();
  return result;
}

int OrvWidgetGrid::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  const int result = GUIWidget::RemoveObject(object, group, flags);
  Arrange();
  return result;
}

void OrvWidgetGrid::SetSize(Point2D<float> size) {
  GUIWidget::SetSize(size);
  Arrange();
}

void OrvWidgetGrid::SetMargins(float x, float y) {
  margins = {x, y};
  Arrange();
}

void OrvWidgetGrid::SetSpacing(float x, float y) {
  spacing = {x, y};
  Arrange();
}

void OrvWidgetGrid::SetMinCellSize(float size) {
  minCellSize = size;
  // Keeps the minimum at or below the maximum, the range ComputeCellSize searches. With a maximum
  // of 200, a minimum of 250 makes both 250.
  maxCellSize = std::max(maxCellSize, size);
  Arrange();
}

void OrvWidgetGrid::SetMaxCellSize(float size) {
  maxCellSize = size;
  minCellSize = std::min(minCellSize, size);
  Arrange();
}

void OrvWidgetGrid::SetDirection(uint8_t value) {
  direction = value;
  Arrange();
}

void OrvWidgetGrid::SetHorizontalAlignment(uint8_t alignment) {
  horizontalAlignment = alignment;
  Arrange();
}

void OrvWidgetGrid::SetVerticalAlignment(uint8_t alignment) {
  verticalAlignment = alignment;
  Arrange();
}

// Values set and items added while locked are kept, and take effect together in the one
// arrangement made on unlocking. This spares a layout pass per change when filling a grid.
void OrvWidgetGrid::SetLockControls(bool locked) {
  lockControls_ = locked;
  if (!locked) Arrange();
}

void OrvWidgetGrid::Arrange() {
  // Returning here leaves cell size, dimensions and content size as the last arrangement set them.
  // The same holds for a direction that is neither of the two known ones.
  if (ItemCount() == 0 || lockControls_) return;
  if (direction == ROWS_FIRST)
    ArrangeByRows();
  else if (direction == COLUMNS_FIRST)
    ArrangeByColumns();
}

// Steps down from the maximum and stops at the first size whose columns times rows hold every
// item. Four items in 250 x 250 without margins or spacing, limits 10 and 200: the step is
// 2.96875, two columns need at most 125, and the 26th step reaches 122.8125, which is returned as
// 122.
float OrvWidgetGrid::ComputeCellSize(float left, float top, float right, float bottom) {
  float candidate = maxCellSize;
  // 0.015625 is 1/64 and belongs to kCellSizeSteps: the two must change together, or the search
  // ends short of the minimum or takes steps of the wrong size.
  const float step = (maxCellSize - minCellSize) * 0.015625f;
  const size_t count = ItemCount();
  if (maxCellSize > minCellSize) {
    for (int tried = 0; tried <= kCellSizeSteps; ++tried) {
      // n cells have n - 1 gaps between them, so one spacing is added to the length before
      // dividing by cell plus spacing. The counts are 64-bit because the product of two saturated
      // 32-bit values would overflow.
      const int64_t columns = Truncated((right - left + spacing.x) / (spacing.x + candidate));
      const int64_t rows = Truncated((bottom - top + spacing.y) / (spacing.y + candidate));
      if (static_cast<int64_t>(count) <= columns * rows) break;
      candidate -= step;
      if (!(candidate > minCellSize)) break;
    }
    // Rounding in the steps may leave the last candidate a hair below the minimum.
    candidate = std::max(candidate, minCellSize);
  }
  // Rounded down to whole units, which can go below a fractional minimum: with both limits at 10.5
  // the cell is 10.
  return std::floor(candidate);
}

void OrvWidgetGrid::ArrangeByRows() {
  const Point2D<float> size = GetSize();
  const float c = ComputeCellSize(margins.x, margins.y, size.x - margins.x, size.y - margins.y);
  cellSize_ = c;
  const int32_t count = static_cast<int32_t>(ItemCount());
  const float innerWidth = size.x - 2 * margins.x;
  // An area too narrow for one cell still gets one column.
  const int32_t columns = std::max(1, Truncated((spacing.x + innerWidth) / (spacing.x + c)));
  // Five items in the default 250 x 250 grid get cells of 81: 3 columns, remainder 2, so 2 rows.
  // The block is 243 by 162 and the last row is 162 wide. The columns are at least 1, so the
  // division is defined.
  const int32_t remainder = count % columns;
  const int32_t rows = count / columns + (remainder ? 1 : 0);
  dimensions_ = {columns, rows};
  const float rowWidth = static_cast<float>(columns - 1) * (spacing.x + c) + c;
  const float height = static_cast<float>(rows - 1) * (c + spacing.y) + c;
  const float lastWidth = remainder ? static_cast<float>(remainder - 1) * (spacing.x + c) + c : rowWidth;
  contentSize_ = {rowWidth, height};
  const float top = BlockOffset(verticalAlignment, size.y - 2 * margins.y - height);
  // In that example, centring starts the full row at 3.5 and the shorter last row at 44.
  const auto [first, last] = LineOffsets(horizontalAlignment, innerWidth, rowWidth, lastWidth, rows);

  float x = margins.x + first, y = margins.y + top;
  int32_t placed = 0;
  // Walks a copy of the member list, so a child whose SetSize or SetPosition changes the list
  // cannot invalidate the loop's iterators.
  for (GUIWidget* item : std::vector<GUIWidget*>(Widgets().Members().begin(), Widgets().Members().end())) {
    item->SetSize({c, c});
    item->SetPosition({x, y, 0});
    ++placed;
    x += c + spacing.x;
    // Wraps when the next cell would cross the right margin. By then placed / columns is the index
    // of the row about to begin: after 3 of 5 items it is 1, the last of 2 rows, so the last row's
    // offset applies.
    if (x + c > size.x - margins.x) {
      y += c + spacing.y;
      x = margins.x + (placed / columns == rows - 1 ? last : first);
    }
  }
}

// The mirror of ArrangeByRows. The lines are now columns, so the horizontal alignment moves the
// whole block and the vertical one moves the items within each column. A change to one method
// usually needs its counterpart in the other.
void OrvWidgetGrid::ArrangeByColumns() {
  const Point2D<float> size = GetSize();
  const float c = ComputeCellSize(margins.x, margins.y, size.x - margins.x, size.y - margins.y);
  cellSize_ = c;
  const int32_t count = static_cast<int32_t>(ItemCount());
  const float innerHeight = size.y - 2 * margins.y;
  const int32_t perColumn = std::max(1, Truncated((spacing.y + innerHeight) / (spacing.y + c)));
  const int32_t remainder = count % perColumn;
  const int32_t columns = count / perColumn + (remainder ? 1 : 0);
  // Columns come first in both directions. The second number is how many cells a column can hold,
  // not how many are filled: two items where three fit give {1, 3}.
  dimensions_ = {columns, perColumn};
  const float width = static_cast<float>(columns - 1) * (c + spacing.x) + c;
  const float columnHeight = static_cast<float>(perColumn - 1) * (spacing.y + c) + c;
  const float lastHeight = remainder ? static_cast<float>(remainder - 1) * (spacing.y + c) + c : columnHeight;
  contentSize_ = {width, columnHeight};
  const float left = BlockOffset(horizontalAlignment, size.x - 2 * margins.x - width);
  const auto [first, last] = LineOffsets(verticalAlignment, innerHeight, columnHeight, lastHeight, columns);

  float x = margins.x + left, y = margins.y + first;
  int32_t placed = 0;
  for (GUIWidget* item : std::vector<GUIWidget*>(Widgets().Members().begin(), Widgets().Members().end())) {
    item->SetSize({c, c});
    item->SetPosition({x, y, 0});
    ++placed;
    y += c + spacing.y;
    if (y + c > size.y - margins.y) {
      x += c + spacing.x;
      // placed / perColumn is the index of the column being entered, so the last, possibly shorter
      // column gets its own start.
      y = margins.y + (placed / perColumn == columns - 1 ? last : first);
    }
  }
}

int32_t OrvWidgetGrid::GetColumnCount() {
  const Point2D<float> size = GetSize();
  if (direction == COLUMNS_FIRST) {
    // Uses the current size but the cell size of the last arrangement. The division below rounds
    // up: 5 items at 3 per column make 2 columns.
    const int32_t perColumn =
        std::max(1, Truncated((size.y - 2 * margins.y + spacing.y) / (spacing.y + cellSize_)));
    const int32_t count = static_cast<int32_t>(ItemCount());
    return (count + perColumn - 1) / perColumn;
  }
  return Truncated((size.x - 2 * margins.x + spacing.x) / (spacing.x + cellSize_));
}

int OrvWidgetGrid::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  // Items are hit-tested where they are drawn.
  return GUIWidget::UpdateWidget(dt, {offset.x + contentOffset_.x, offset.y + contentOffset_.y, offset.z});
}

void OrvWidgetGrid::DrawItems(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Point3D<float> p = GetPosition();
  // Item positions are relative to the grid, so the grid's own position is added here along with
  // the scroll offset.
  const Point3D<float> itemOffset{offset.x + p.x + contentOffset_.x, offset.y + p.y + contentOffset_.y,
                                  offset.z + p.z};
  std::vector<Vyr::Object*> items;
  EnumObjects(WIDGETS, items);
  for (Vyr::Object* object : items)
    if (auto* item = Vyr::Cast<GUIWidget>(object)) item->RenderWidget(dt, itemOffset, param);
}

int OrvWidgetGrid::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  if (!clipContent_) {
    DrawItems(dt, offset, param);
    return 1;
  }
  // The grid's own rectangle, not shifted by the content offset, within the clip in force.
  const Vyr::GUIRect rect = GetRect(offset);
  const Vyr::ClipRect clip{rect.left, rect.top, rect.right, rect.bottom};
  // The clip is tied to this object's lifetime, so the items have to be drawn before it goes out
  // of scope.
  Vyr::ClipRectScope scope(&clip);
  DrawItems(dt, offset, param);
  return 1;
}

void OrvWidgetGrid::RemoveAllWidgets() {
  std::vector<Vyr::Object*> items;
  EnumObjects(WIDGETS, items);
  // The strong references keep each item alive until the loop is done, even if the grid held the
  // last one. The list is collected beforehand because every removal changes the group, and unless
  // the grid is locked also rearranges what remains.
  std::vector<Vyr::StrongRef<Vyr::Object>> held(items.begin(), items.end());
  for (Vyr::Object* item : items) RemoveObject(item, Vyr::VYR_GROUP_MULTIPLE);
}

bool OrvWidgetGrid::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // Older versions are accepted and newer ones refused. When saving, the version is the current
  // one, so the old layout below is only ever read.
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  if (!Vyr::SerializeFiniteFloats(s, {&margins.x, &margins.y, &spacing.x, &spacing.y, &minCellSize, &maxCellSize}) ||
      !s->SerializeBytes(&direction, 1))
    return false;
  if (version >= 2) {
    if (!s->SerializeBytes(&horizontalAlignment, 1) || !s->SerializeBytes(&verticalAlignment, 1) ||
        !s->SerializeBools(&clipContent_, 1))
      return false;
  } else {
    // Older records hold one alignment, across the direction of the lines.
    uint8_t alignment = 0;
    if (!s->SerializeBytes(&alignment, 1)) return false;
    // The other axis is centred. A stored 2 becomes right and centred vertically for rows, but
    // bottom and centred horizontally for columns. The direction must therefore have been read
    // already.
    horizontalAlignment = direction == ROWS_FIRST ? alignment : 1;
    verticalAlignment = direction == ROWS_FIRST ? 1 : alignment;
  }
  // The fields were filled directly, without the setters, so the layout is made once here when all
  // of them are known.
  if (s->IsLoading()) Arrange();
  return true;
}

OrvWidgetGrid* GetWidgetOrCreateGrid(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreate<OrvWidgetGrid>(root, path, "OrvWidgetGrid");
}
