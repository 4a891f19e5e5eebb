/*
 * The list keeps its rows in a vector and uses the scroll bar's position as the index of the first
 * row shown. Changes to size, position or rows end in LayoutScrollbar, which sets the bar up
 * again. UpdateWidget turns the mouse and, with the focus, the keys into a new selected_ and
 * scroll position, then tells the outside through SendWidgetEvent and Notify. A selected_ of -1
 * means no row is selected.
 */
#include "engine/gui/gui_listbox.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

namespace {
// Windows virtual-key codes of the navigation keys.
constexpr int kKeyEnter = 13, kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37,
              kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
}  // namespace

void GUIListbox::RegisterProperties(CppClass* cls) {
  using W = GUIListbox;
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "Filter Color", 0, [](W& w) { return w.GetFilterColor(); }, [](W& w, const Color& v) { w.SetFilterColor(v); }));
  // Written straight into the member, as SetEnabled does; the scroll bar takes the new state at
  // the next LayoutScrollbar.
  cls->AddValueProperty(new MemberProp<bool>("Enabled", 0, static_cast<uint32_t>(offsetof(GUIListbox, enabled_))));
  cls->AddValueProperty(new GetSetPointerProp<W, Font>(
      "Font", 0, Font::StaticClass(), [](W& w) { return w.GetFont(); }, [](W& w, Font* f) { w.SetFont(f); }));
}

GUIListbox::GUIListbox(std::string name, Point3D<float> position, Point2D<float> size)
    : GUIWidget(std::move(name), position, std::string(), 0, false) {
  IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
  // The font comes before SetSize, which rounds the height by it, and the scroll bar too, since
  // SetSize lays it out.
  SetFont(drawer->GetFont(drawer->GetFontKind(1)));
  filterColor_ = drawer->GetColor(1);
  scrollbar_ = new GUIScrollbar("sb", {10, 10, 0}, {150, 15});
  scrollbar_->AddRef();
  LinkChild(scrollbar_, kScrollbarLink, false);
  SetSize(size);
  selected_ = -1;
}

GUIListbox::~GUIListbox() {
  // Unlinked while the list's own reference still keeps the bar alive.
  UnlinkChild(scrollbar_, kScrollbarLink);
  scrollbar_->Release();
  SetFont(nullptr);
}

void GUIListbox::SetFont(Font* font) {
  if (font) font->AddRef();
  if (font_) font_->Release();
  font_ = font;
}

// A font height of 13 gives 19.5, cut to 19; without a font the result is 0, which callers must
// handle before dividing.
float GUIListbox::RowHeight() const {
  return font_ ? std::trunc(1.5f * static_cast<float>(font_->GetFontHeight())) : 0.0f;
}

uint32_t GUIListbox::GetVisibleRows() {
  if (!font_ || font_->GetFontHeight() == 0) return 1;
  // A frame file's height may be anything: past the count's range the conversion was undefined.
  return Saturate<uint32_t>(std::trunc(GetSize().y / (1.5f * static_cast<float>(font_->GetFontHeight())) + 1));
}

void GUIListbox::SetSize(Point2D<float> size) {
  float h = RowHeight();
  if (h <= 0) h = 10;
  // Rounds to the nearest whole number of rows and to at least one: with rows of 19, a height of
  // 250 becomes 13 rows, or 247. Without a font, rows count as 10 high.
  size.y = h * std::trunc(std::max(size.y, h) / h + 0.5f);
  GUIWidget::SetSize(size);
  LayoutScrollbar();
}

void GUIListbox::SetPosition(Point3D<float> position) {
  GUIWidget::SetPosition(position);
  LayoutScrollbar();
}

void GUIListbox::LayoutScrollbar() {
  if (!scrollbar_) return;
  Point3D<float> p = GetPosition();
  Point2D<float> size = GetSize();
  scrollbar_->SetPosition({p.x + size.x - 18, p.y + 2, p.z});
  // The length comes first, then the thickness: a list 247 high gets a bar of 243 by 16.
  scrollbar_->SetSize({size.y - 4, 16});
  uint32_t visible = GetVisibleRows();
  if (!enabled_) {
    scrollbar_->SetEnabled(false);
  } else if (visible < rows_.size()) {
    scrollbar_->SetEnabled(true);
    // Each layout with more rows than fit goes back to the top, so adding a row or moving the list
    // also resets the scrolling.
    scrollbar_->SetScrollPos(0);
    scrollbar_->SetResolution(static_cast<uint32_t>(rows_.size()));
    scrollbar_->SetDisplayed(visible);
  } else {
    scrollbar_->SetDisplayed(0);
    scrollbar_->SetStoredPos(0);
    scrollbar_->SetEnabled(false);
  }
}

// Null texts become empty strings. Returns the index of the new row.
int GUIListbox::AddItem(const char* text, const char* secondText, uint32_t data) {
  rows_.push_back({text ? text : "", secondText ? secondText : "", data});
  LayoutScrollbar();
  return static_cast<int>(rows_.size()) - 1;
}

void GUIListbox::ClearItems() {
  rows_.clear();
  // The selection is dropped without an event or a notification.
  selected_ = -1;
  LayoutScrollbar();
}

void GUIListbox::ScrollTo(int64_t position) {
  // While every row fits, the first row stays at the top whatever the keys ask for.
  if (GetVisibleRows() >= rows_.size()) position = 0;
  // Callers may pass a negative position, which becomes 0; no upper limit is applied here.
  scrollbar_->SetScrollPos(static_cast<uint32_t>(std::max<int64_t>(position, 0)));
}

void GUIListbox::Notify() {
  int code = NOTIFY_LIST_EVENT;
  IGUIDrawer::GetCurrent()->NotifyWidget(this, code, {}, 0);
}

// A row outside the list or already selected is ignored without an event, so a right click on the
// selected row sends nothing. The selection is stored first, so receivers read the new one.
void GUIListbox::Select(int32_t row, const void* kind) {
  if (row < 0 || row >= static_cast<int32_t>(rows_.size()) || row == selected_) return;
  selected_ = row;
  SendWidgetEvent(kind);
  Notify();
}

void GUIListbox::HandleKeys() {
  InputState& input = Root::Instance()->GetInputState();
  const int64_t count = static_cast<int64_t>(rows_.size());
  const int64_t visible = GetVisibleRows();
  // Unlike Select, this does not compare with the old row: Down on the last row sends the event
  // again.
  auto changed = [this](int64_t selected) {
    selected_ = static_cast<int32_t>(selected);
    SendWidgetEvent(&GUIEventSelectionChanged);
    Notify();
  };
  // An empty list has no row to select: the selection keys leave it at -1.
  if (count > 0) {
    if (input.IsKeyPressed(kKeyUp)) {
      // With nothing selected, -1 - 1 is raised to 0, so Up picks the first row.
      int64_t selected = std::max<int64_t>(selected_ - 1, 0);
      int64_t shown = scrollbar_->GetScrollPos();
      changed(selected);
      if (selected < shown) ScrollTo(std::max<int64_t>(shown - 1, 0));
    }
    if (input.IsKeyPressed(kKeyPageDown) || input.IsKeyPressed(kKeyRight)) {
      int64_t selected = std::min<int64_t>(selected_ + visible, count - 1);
      changed(selected);
      // Puts the new selection on the last visible row: from row 5 of 100 with 13 visible, the
      // selection goes to 18 and the scroll position to 6.
      ScrollTo(selected - visible + 1);
    }
    if (input.IsKeyPressed(kKeyDown)) {
      int64_t selected = std::min<int64_t>(selected_ + 1, count - 1);
      int64_t shown = scrollbar_->GetScrollPos();
      changed(selected);
      // With 13 rows visible from row 0, selecting row 13 is the first step that scrolls, by one
      // row.
      if (selected - shown >= visible) ScrollTo(shown + 1);
    }
    if (input.IsKeyPressed(kKeyPageUp) || input.IsKeyPressed(kKeyLeft)) {
      if (selected_ - visible < 0) {
        changed(0);
        ScrollTo(0);
      } else {
        changed(selected_ - visible);
        // selected_ already holds the new row here, so that row becomes the first one shown.
        ScrollTo(selected_);
      }
    }
    if (input.IsKeyPressed(kKeyHome)) {
      changed(0);
      ScrollTo(0);
    }
    if (input.IsKeyPressed(kKeyEnd)) {
      changed(count - 1);
      ScrollTo(count - 1);
    }
  }
  // Outside the row check above, so Enter also sends its event for an empty list; receivers must
  // expect a selection of -1.
  if (input.IsKeyPressed(kKeyEnter)) {
    SendWidgetEvent(&GUIEventActivated);
    Notify();
  }
}

int GUIListbox::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  Root* root = Root::Instance();
  if (root) {
    InputState& input = root->GetInputState();
    Point3D<float> p = GetPosition();
    GUIRect rect{offset.x + p.x, offset.y + p.y, 0, 0};
    // Leaves out the strip of 20 at the right edge, where the scroll bar lies.
    rect.right = rect.left + GetSize().x - 20;
    rect.bottom = rect.top + GetSize().y;
    bool skipKeys = false;
    if (IsMouseInRect(rect)) {
      float wheel = std::trunc(input.wheel);
      // A positive wheel value moves towards the first row: position 5 and wheel 1 give 4. This
      // needs neither the focus nor an enabled list.
      if (!input.blocked && wheel != 0 && GetVisibleRows() < rows_.size())
        ScrollTo(static_cast<int64_t>(scrollbar_->GetScrollPos()) - static_cast<int64_t>(wheel));
      float rowHeight = RowHeight();
      // With rows of 19 and scroll position 6, a cursor 45 below the top is in row 2 of the view,
      // so row 8 of the list. Space below the last row gives an index past the end, which Select
      // ignores.
      auto rowAtCursor = [&]() -> int32_t {
        if (rowHeight <= 0) return -1;
        float row = std::trunc((static_cast<float>(input.cursorY) - rect.top) / rowHeight);
        return static_cast<int32_t>(scrollbar_->GetScrollPos()) + static_cast<int32_t>(row);
      };
      // A left click selects only if the list has or obtains the focus; the right click below does
      // not ask for it.
      if (input.IsKeyPressed(1) && font_ && enabled_ && (HasFocus(this) || SetFocus(this)))
        Select(rowAtCursor(), &GUIEventSelectionChanged);
      if (input.IsKeyPressed(2) && font_ && enabled_) Select(rowAtCursor(), &GUIEventRightClicked);
      if (input.IsKeyPressed(InputState::kLeftDoubleClick) && font_) {
        if (!enabled_) {
          skipKeys = true;
        } else {
          SendWidgetEvent(&GUIEventActivated);
          Notify();
        }
      }
    }
    // The focus is tested after the mouse handling, so a click that obtains it lets the keys work
    // in the same update.
    if (!skipKeys && enabled_ && HasFocus(this)) HandleKeys();
  }
  // The bar gets the list's own offset because LayoutScrollbar places it in the same coordinates
  // as the list.
  scrollbar_->UpdateWidget(dt, offset);
  IGUIDrawer::GetCurrent()->UpdateListbox(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUIListbox::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawListbox(this, dt, offset, param);
}

// Stores the enabled state, the colour and the font's name after the base record; the rows and the
// selection are not part of it.
bool GUIListbox::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version == 0) return false;
  uint32_t colour = filterColor_.argb;
  if (!s->SerializeBools(&enabled_, 1) || !s->Serialize32(&colour, 1)) return false;
  filterColor_ = Color(colour);
  // A version 1 record ends before the font, so loading one leaves the current font in place.
  if (version >= 2) {
    bool hasFont = font_ != nullptr;
    if (!s->SerializeBools(&hasFont, 1)) return false;
    if (hasFont) {
      std::string name = font_ ? font_->GetName() : std::string();
      if (!s->SerializeString(name)) return false;
      if (s->IsLoading()) {
        Font* font = FontManager::Get()->GetFont(name, true);
        SetFont(font);
        // SetFont has taken its own reference, so the one from GetFont is given back.
        if (font) font->Release();
      }
    }
  }
  // Loading may have changed enabled_ and the font, and the bar's state and displayed row count
  // depend on both.
  if (s->IsLoading()) LayoutScrollbar();
  return true;
}

VYR_CLASS(GUIListbox, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUIListbox)

}  // namespace Vyr
