/*
 * Keeps a column of row widgets and shows the part of it that the scrollbar's position selects.
 * AddItem and Clear maintain the rows and their total height, and LayoutScrollbar compares that
 * total with the box to decide whether the bar shows. Wheel, touch and keys move the bar through
 * ScrollTo, and update and render both read the position back and walk the overlapping rows with
 * ForVisibleRows. Since rows are not children, the box itself passes each one its screen offset
 * and keeps it alive during the call.
 */
#include "launcher/gui/widget_listbox.h"

#include <algorithm>
#include <cmath>

#include "engine/app/touch_input_source.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/font_record.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/primitives.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/gui/gui_drawer.h"

using Vyr::GetSetMemberProp;
using Vyr::Point2D;
using Vyr::Point3D;

namespace {

// Windows virtual-key codes of the paging keys.
constexpr int kKeyPageUp = 0x21, kKeyPageDown = 0x22, kKeyEnd = 0x23, kKeyHome = 0x24;

Vyr::Object* NamedListbox(const char* name) { return new OrvWidgetListbox(name ? name : ""); }
Vyr::RefObj* UnnamedListbox() { return new OrvWidgetListbox("unnamed"); }

// Falls back to opaque white when there is no current drawer, so a list box can be built before
// one exists.
Vyr::Color DrawerColour() {
  Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::PeekCurrent();
  return drawer ? drawer->GetColor(6) : Vyr::Color(0xFFFFFFFFu);
}

}  // namespace

// A static member, because offsetof needs access to the private enabled_ and showFrame_.
void OrvWidgetListbox::RegisterProperties(Vyr::CppClass* cls) {
  using L = OrvWidgetListbox;
  // The stored accessors take the member pointer by value: they are called long after this
  // function and its locals are gone.
  auto colour = [cls](const char* name, Vyr::Color L::*field) {
    cls->AddValueProperty(new GetSetMemberProp<L, Vyr::Color>(
        name, 0, [field](L& l) { return l.*field; }, [field](L& l, const Vyr::Color& v) { l.*field = v; }));
  };
  colour("Background Color", &L::backgroundColour);
  colour("First Item Color", &L::firstRowColour);
  colour("Odd Item Color", &L::oddRowColour);
  colour("Even Color", &L::evenRowColour);
  cls->AddValueProperty(new Vyr::MemberProp<bool>("Enabled", 0, static_cast<uint32_t>(offsetof(L, enabled_))));
  cls->AddValueProperty(new Vyr::MemberProp<bool>("Show frame", 0, static_cast<uint32_t>(offsetof(L, showFrame_))));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<L, Vyr::Font>(
      "Font", 0, Vyr::Font::StaticClass(), [](L& l) { return l.GetFont(); }, [](L& l, Vyr::Font* f) { l.SetFont(f); }));
}

VYR_IMPLEMENT_CLASS(OrvWidgetListbox, "OrvWidgetListbox", &NamedListbox, &UnnamedListbox, nullptr,
                    &OrvWidgetListbox::RegisterProperties, VYR_BASE(OrvWidgetListbox, Vyr::GUIWidget))
// Layout files hold list boxes.
VYR_BUILDABLE_FROM_STREAMS(OrvWidgetListbox)

OrvWidgetListbox::OrvWidgetListbox(std::string name, Point3D<float> position, float width, float height)
    : GUIWidget(std::move(name), position) {
  rows_.reserve(16);
  // SetFont and the destructor release this font later, and no reference is added here, so the one
  // font_ owns has to come with this call.
  font_ = Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, true);
  backgroundColour = firstRowColour = oddRowColour = evenRowColour = DrawerColour();
  scrollbar_ = new Vyr::GUIScrollbar("sb", {10, 10, 0}, {150, 15});
  scrollbar_->AddRef();
  scrollbar_->SetVertical(true);
  LinkChild(scrollbar_, kScrollbarLink, false);
  GUIWidget::SetSize({width, height});
  LayoutScrollbar();
}

OrvWidgetListbox::~OrvWidgetListbox() {
  // The link goes before the box's own reference, as that release may destroy the scrollbar.
  UnlinkChild(scrollbar_, kScrollbarLink);
  rows_.clear();
  scrollbar_->Release();
  SetFont(nullptr);
}

void OrvWidgetListbox::SetFont(Vyr::Font* font) {
  // Adding before releasing keeps the font alive when the same one is set again and this box holds
  // its last reference.
  if (font) font->AddRef();
  if (font_) font_->Release();
  font_ = font;
}

void OrvWidgetListbox::SetEnabled(bool enabled) {
  enabled_ = enabled;
  LayoutScrollbar();
}

void OrvWidgetListbox::SetSize(Point2D<float> size) {
  GUIWidget::SetSize(size);
  LayoutScrollbar();
}

void OrvWidgetListbox::SetPosition(Point3D<float> position) {
  GUIWidget::SetPosition(position);
  LayoutScrollbar();
}

// The height of a row's whole strip: the gap above it, stored as its y position, plus its own
// height. It is read live from the row.
float OrvWidgetListbox::RowHeight(Vyr::GUIWidget* row) { return row->GetPosition().y + row->GetSize().y; }

// Size the row before adding it: totalHeight_ takes its height once, here, and does not follow
// later changes, while drawing uses the live height. A null row adds nothing and returns the last
// index, -1 for an empty box. In an enabled box each call also scrolls back to the top.
int32_t OrvWidgetListbox::AddItem(Vyr::GUIWidget* row, float leftInset, float topGap) {
  if (!row) return static_cast<int32_t>(rows_.size()) - 1;
  row->SetPosition({leftInset, topGap, 0});
  rows_.emplace_back(row);
  totalHeight_ += topGap + row->GetSize().y;
  LayoutScrollbar();
  return static_cast<int32_t>(rows_.size()) - 1;
}

void OrvWidgetListbox::Clear() {
  rows_.clear();
  totalHeight_ = 0;
  LayoutScrollbar();
}

void OrvWidgetListbox::LayoutScrollbar() {
  if (!scrollbar_) return;
  const Point3D<float> p = GetPosition();
  const Point2D<float> size = GetSize();
  // The bar is placed in the same space as the box, not inside it, so moving the box has to lay it
  // out again. A box of 250 x 250 at (10, 10) puts it at (280, 13).
  scrollbar_->SetPosition({p.x + size.x + kScrollbarGap, p.y + 3, 0});
  // The first component is the length along the bar, though it stands upright; 3 pixels stay free
  // at either end.
  scrollbar_->SetSize({size.y - 6, kScrollbarThickness});
  scrollbarShown_ = false;
  // A disabled box hides the bar but leaves its position as it was; enabling the box again comes
  // through here and resets it.
  if (!enabled_) return;
  scrollbar_->SetStoredPos(0);
  // A box 250 high shows the bar from a total of 246 on.
  if (totalHeight_ < size.y - 4) {
    scrollbar_->SetDisplayed(0);
    return;
  }
  scrollbarShown_ = true;
  scrollbar_->SetResolution(static_cast<uint32_t>(totalHeight_ + 10));
  scrollbar_->SetDisplayed(static_cast<uint32_t>(size.y + 0.5f));
}

uint32_t OrvWidgetListbox::GetScrollAmount() const { return scrollbar_ ? scrollbar_->GetScrollPos() : 0; }

// Takes a signed 64-bit position so that a step above the top arrives as a negative number and is
// clamped to 0; in unsigned arithmetic 30 - 230 would wrap to a huge position.
void OrvWidgetListbox::ScrollTo(int64_t position) {
  const int64_t last = scrollbar_->GetRange();
  scrollbar_->SetScrollPos(static_cast<uint32_t>(std::clamp<int64_t>(position, 0, last)));
}

void OrvWidgetListbox::HandleKeys() {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const uint32_t displayed = scrollbar_->GetDisplayed();
  // A page leaves 20 pixels of the old view visible: 250 displayed gives 230. The test keeps the
  // unsigned subtraction from wrapping in a tiny box.
  const int64_t page = displayed > kPageMargin ? displayed - kPageMargin : 0;
  // Read once, so keys pressed together start from the same position and the last one tested wins:
  // End over Home over Page Up over Page Down.
  const int64_t at = scrollbar_->GetStoredPos();
  if (input.IsKeyPressed(kKeyPageDown)) ScrollTo(at + page);
  if (input.IsKeyPressed(kKeyPageUp)) ScrollTo(at - page);
  if (input.IsKeyPressed(kKeyHome)) ScrollTo(0);
  if (input.IsKeyPressed(kKeyEnd)) ScrollTo(scrollbar_->GetRange());
}

template <class Visit>
void OrvWidgetListbox::ForVisibleRows(uint32_t scroll, Visit visit) {
  const float s = static_cast<float>(scroll), height = GetSize().y;
  float top = 0;
  // Rows are reached by index and the size is tested each round, so a visit may add or clear rows.
  // With scroll 100, height 250 and rows 60 high, the row at 60 is the first visited and the one
  // at 300 the last.
  for (size_t i = 0; i < rows_.size(); ++i) {
    Vyr::GUIWidget* row = rows_[i].Get();
    const float h = RowHeight(row);
    if (top + h > s && s + height > top) visit(i, row, top, h);
    top += h;
  }
}

int OrvWidgetListbox::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::InputState& input = root->GetInputState();
  Vyr::GUIRect hit = GetRect(offset);
  hit.right -= kScrollbarGap;

  if (!input.blocked && Vyr::IsMouseInRect(hit)) {
    // Only whole notches count: 1.9 moves 150 pixels and 0.6 nothing. A positive wheel scrolls up.
    const int64_t step = static_cast<int64_t>(std::trunc(input.wheel)) * kWheelStep;
    if (step != 0) {
      // Marks the input as used, which also keeps HandleKeys from running in this update.
      input.blocked = 1;
      if (totalHeight_ > GetSize().y)
        ScrollTo(static_cast<int64_t>(scrollbar_->GetStoredPos()) - step);
      else
        LayoutScrollbar();
    }
  }
  // While the rows fit there is nothing to scroll: the keys and touch would shift the rows out of view.
  if (scrollbarShown_) {
    if (Vyr::VyrTouchInputSource* touch = TouchSource(); touch && hit.ContainsTouch(touch->GetTouchPosition())) {
      const int64_t moved = static_cast<int64_t>(std::trunc(-touch->GetScrollDelta() * static_cast<float>(dt)));
      if (moved != 0) ScrollTo(static_cast<int64_t>(scrollbar_->GetStoredPos()) + moved);
    }
    if (enabled_ && !input.blocked) HandleKeys();
  }

  if (enabled_) {
    const Vyr::GUIRect rect = GetRect(offset);
    const float z = offset.z + GetPosition().z;
    ForVisibleRows(GetScrollAmount(), [&](size_t, Vyr::GUIWidget* row, float top, float) {
      // A row's handler may clear the list; this reference keeps the row alive until its update
      // returns.
      Vyr::StrongRef<Vyr::GUIWidget> held(row);
      // The scroll amount is read again for each row, because an earlier row's update may have
      // moved it.
      row->UpdateWidget(dt, {rect.left, rect.top - static_cast<float>(GetScrollAmount()) + top, z});
    });
  }
  if (scrollbarShown_) scrollbar_->UpdateWidget(dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int OrvWidgetListbox::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  Vyr::UnbindTexture();
  Vyr::EnsureAlphaBlend();
  const Vyr::GUIRect rect = GetRect(offset);
  const float z = offset.z + GetPosition().z;
  const float s = static_cast<float>(GetScrollAmount());
  {
    Vyr::ClipRectScope clip;
    clip.Narrow(rect);
    float screenTop = rect.top - s;
    ForVisibleRows(GetScrollAmount(), [&](size_t i, Vyr::GUIWidget* row, float top, float h) {
      // The index is the row's place in the whole list, so a row keeps its stripe colour while
      // scrolling.
      const uint32_t colour = i == 0 ? firstRowColour.argb : i % 2 ? oddRowColour.argb : evenRowColour.argb;
      const float y = rect.top - s + top;
      // The row drawn before may have left its texture bound, and the stripe is a plain fill.
      Vyr::UnbindTexture();
      Vyr::DrawRect(rect.left, y, rect.right, y + h, z, colour);
      Vyr::StrongRef<Vyr::GUIWidget> held(row);
      row->RenderWidget(dt, {rect.left, y, z}, param);
    });
    // Sums all rows, visible or not, to find where the last one ends. With the box from 100 to
    // 350, no scroll and 90 pixels of rows, the background fills 190 to 350; without rows it fills
    // the box.
    for (const auto& row : rows_) screenTop += RowHeight(row.Get());
    if (screenTop < rect.bottom) {
      Vyr::UnbindTexture();
      Vyr::DrawRect(rect.left, std::max(screenTop, rect.top), rect.right, rect.bottom, z, backgroundColour.argb);
    }
    // Ends the clipping before the frame and the scrollbar are drawn, since the bar lies outside
    // the box's rectangle.
    clip.Restore();
  }
  if (showFrame_)
    if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance())
      drawer->DrawBox(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 1, 1.0f);
  if (scrollbarShown_) scrollbar_->RenderWidget(dt, offset, param);
  return 1;
}

bool OrvWidgetListbox::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // A record of a later version has fields this one cannot place.
  if (!s->SerializeBytes(&version, 1) || version == 0 || version > kRecordVersion) return false;
  if (!s->SerializeBools(&enabled_, 1) || !s->Serialize32(&backgroundColour.argb, 1) ||
      !s->Serialize32(&firstRowColour.argb, 1) || !s->Serialize32(&oddRowColour.argb, 1) ||
      !s->Serialize32(&evenRowColour.argb, 1))
    return false;
  if (!Vyr::SerializeFontReference(s, font_, [this](Vyr::Font* font) { SetFont(font); })) return false;
  // Version 1 records end before this flag, so loading one keeps the current value.
  if (version >= 2 && !s->SerializeBools(&showFrame_, 1)) return false;
  if (s->IsLoading()) LayoutScrollbar();
  return true;
}
