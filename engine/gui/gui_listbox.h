#pragma once
// A vertical list of text rows with one selectable row and a scroll bar along its right edge;
// mouse, wheel, double click and, while focused, the navigation keys drive it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class Font;
class GUIScrollbar;

class GUIListbox : public GUIWidget {
  VYR_DECLARE_CLASS(GUIListbox)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 2;
  // The scroll bar's link to the list: it reaches the list's ProcessEvent, not its widget group.
  static constexpr VyrGroup kScrollbarLink = 666;

  struct Row {
    std::string text;
    std::string secondText;
    uint32_t data = 0;
  };

  explicit GUIListbox(std::string name = "unnamed", Point3D<float> position = {10, 10, 0},
                      Point2D<float> size = {250, 250});
  ~GUIListbox() override;

  bool Serialize(ObjectSerializator* serializator) override;
  void SetSize(Point2D<float> size) override;
  void SetPosition(Point3D<float> position) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  int AddItem(const char* text, const char* secondText, uint32_t data);
  void ClearItems();
  uint32_t GetVisibleRows();
  void LayoutScrollbar();

  std::vector<Row>& Rows() { return rows_; }
  int32_t GetSelected() const { return selected_; }
  void SetSelected(int32_t selected) { selected_ = selected; }
  GUIScrollbar* GetScrollbar() const { return scrollbar_; }
  Font* GetFont() const { return font_; }
  // Takes a reference on the new font and releases the old one.
  void SetFont(Font* font);
  Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Color colour) { filterColor_ = colour; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  float RowHeight() const;
  // Sets the scroll bar's position as its own setter does.
  void ScrollTo(int64_t position);
  void Select(int32_t row, const void* kind);
  void Notify();
  void HandleKeys();

  std::vector<Row> rows_;
  int32_t selected_ = -1;
  Font* font_ = nullptr;  // one reference held
  Color filterColor_{0xFFFFFFFFu};
  GUIScrollbar* scrollbar_ = nullptr;  // one reference held
  bool enabled_ = true;
};

}  // namespace Vyr
