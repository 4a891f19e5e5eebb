#pragma once
// A self-contained scrolling list box: rows are widgets handed to it, drawn over striped background
// colours, scrolled by its own vertical scrollbar, the mouse wheel, touch and the page keys, and
// framed by the launcher drawer's box. The rows are not its children: it updates and draws them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Font;
class GUIScrollbar;
}  // namespace Vyr

class OrvWidgetListbox : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvWidgetListbox)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 2;
  // The parent link through which the scrollbar's events reach the list box.
  static constexpr Vyr::VyrGroup kScrollbarLink = 666;
  static constexpr float kScrollbarGap = 20, kScrollbarThickness = 20;
  static constexpr int32_t kWheelStep = 150;
  static constexpr uint32_t kPageMargin = 20;

  explicit OrvWidgetListbox(std::string name = "unnamed", Vyr::Point3D<float> position = {10, 10, 0},
                            float width = 250, float height = 250);
  ~OrvWidgetListbox() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void SetSize(Vyr::Point2D<float> size) override;
  void SetPosition(Vyr::Point3D<float> position) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // Appends the row, placed at (left inset, top gap) inside its own strip, and holds a reference to
  // it: a row just made is the box's from then on. Returns the row's index.
  int32_t AddItem(Vyr::GUIWidget* row, float leftInset, float topGap);
  void Clear();
  // Places the scrollbar beside the box and scrolls back to the top; it shows only while the rows
  // overflow an enabled box.
  void LayoutScrollbar();

  size_t GetRowCount() const { return rows_.size(); }
  Vyr::GUIWidget* GetRow(size_t index) const { return rows_[index].Get(); }
  float GetTotalHeight() const { return totalHeight_; }
  Vyr::GUIScrollbar* GetScrollbar() const { return scrollbar_; }
  bool IsScrollbarShown() const { return scrollbarShown_; }
  // The scrollbar's current position, 0 without one.
  uint32_t GetScrollAmount() const;
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool GetShowFrame() const { return showFrame_; }
  void SetShowFrame(bool show) { showFrame_ = show; }
  Vyr::Font* GetFont() const { return font_; }
  // Takes a reference on the new font and releases the old.
  void SetFont(Vyr::Font* font);

  Vyr::Color backgroundColour, firstRowColour, oddRowColour, evenRowColour;

 private:
  // Moves the position within what the scrollbar can show.
  void ScrollTo(int64_t position);
  void HandleKeys();
  // Calls `visit(index, row, top, height)` for every row overlapping the view scrolled by `scroll`;
  // top is the row's offset from the first row's.
  template <class Visit>
  void ForVisibleRows(uint32_t scroll, Visit visit);
  static float RowHeight(Vyr::GUIWidget* row);

  std::vector<Vyr::StrongRef<Vyr::GUIWidget>> rows_;
  float totalHeight_ = 0;
  Vyr::Font* font_ = nullptr;                 // one reference
  Vyr::GUIScrollbar* scrollbar_ = nullptr;    // one reference
  bool scrollbarShown_ = false;
  bool enabled_ = true;
  bool showFrame_ = true;
};
