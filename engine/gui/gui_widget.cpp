/*
 * Runs the widget tree. Update and Render start a walk at a zero offset, and each widget adds its
 * position to the offset it hands to its children, so rectangles and pointer tests work in
 * absolute coordinates. Updating goes through the children before the widget's own hover timer,
 * which leads to the tooltip; drawing is left to the current drawer. Events travel the other way,
 * from a widget through its parents, and a result of 0 means that one of them took the event. The
 * keyboard focus is one shared slot for all widgets.
 */
#include "engine/gui/gui_widget.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <utility>
#include <vector>

#include "engine/app/touch_input_source.h"
#include "engine/core/main_thread.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/root.h"

namespace Vyr {

using namespace WidgetShared;

namespace {
const uint32_t kChildGroupFlags = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;

Point3D<float> Shifted(Point3D<float> offset, Point3D<float> position) { return offset + position; }

bool LeftOrRightPressed(const InputState& input) { return input.IsKeyPressed(1) || input.IsKeyPressed(2); }

// A widget's text as shown: a string id looked up when `table`, else the text itself.
std::string Shown(bool table, const std::string& text) {
  // Without a root there is no string table, so the id itself is shown.
  Root* root = table ? Root::Instance() : nullptr;
  return root ? root->GetStringTable().GetString(text) : text;
}
}  // namespace

VYR_CLASS(GUIWidget, AppObject, IPositionable, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(GUIWidget)

GUIWidget::GUIWidget(std::string name, Point3D<float> position, std::string label, int32_t eventId, bool useTable)
    : AppObject(std::move(name)), position_(position), label_(std::move(label)), useTable_(useTable), eventId_(eventId) {
  // Widgets read the drawer the main thread switches: a worker hands over data, never widgets.
  VYR_ASSERT_MAIN_THREAD("GUIWidget");
  widgets_.flags = kChildGroupFlags;
  objects_.flags = kChildGroupFlags;
  SetGroupCount(2);
  SetGroup(WIDGETS, &widgets_);
  SetGroup(OBJECTS, &objects_);
  // The icons come from the drawer that is current at construction, and a later switch of drawers
  // does not replace them. GetCurrent makes a default drawer when none is set, so building a
  // widget can create one.
  textIcons_ = IGUIDrawer::GetCurrent()->GetTextIcons();
  if (textIcons_) textIcons_->AddRef();
}

GUIWidget::~GUIWidget() {
  RemoveAllGroups(true);
  if (textIcons_) textIcons_->Release();
  textIcons_ = nullptr;
}

VyrTouchInputSource* GUIWidget::TouchSource() { return RootTouchSource(); }

int GUIWidget::Update(VyrTime dt) { return UpdateWidget(dt, {}); }

int GUIWidget::Render(VyrTime dt) { return RenderWidget(dt, {}, 0); }

// A 0 from a child goes straight up through all callers, skipping the remaining siblings and the
// hover handling of each ancestor, because the lists they were walking may no longer be valid.
int GUIWidget::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  Point3D<float> childOffset = Shifted(offset, GetPosition());
  // Cleared before the loop, so that the test after each child sees only changes made during this
  // pass.
  widgets_.flags &= ~IDynGroup::FLAG_CHANGED;
  auto& members = widgets_.Members();
  for (auto it = members.begin(); it != members.end();) {
    GUIWidget* child = *it;
    ++it;  // taken first: the child may leave the list
    // The reference keeps the child alive until its own update returns, even if that update takes
    // it out of the tree.
    child->AddRef();
    int result = child->UpdateWidget(dt, childOffset);
    child->Release();
    if (result == 0) return 0;
    // A child that removed siblings without saying so must not leave this loop on a dead node.
    if (widgets_.flags & IDynGroup::FLAG_CHANGED) break;
  }
  // This also runs after the loop was cut short by a changed list; the children not reached then
  // wait for the next update.
  if (!IsMouseOver(offset)) {
    hoverTime_ = 0;
    return 1;
  }
  // The timer is not reset once the delay has passed, so the tooltip is requested again on every
  // update while the pointer stays. With a delay of 30 and steps of 16 the timer reads 16, then
  // 32, and the second update shows it. A negative custom delay, the default, selects the drawer's
  // delay.
  hoverTime_ += dt;
  float delay = customTooltipDelay_ < 0 ? IGUIDrawer::GetCurrent()->GetTooltipDelay() : customTooltipDelay_;
  if (hoverTime_ >= delay) ShowTooltip(offset);
  return 1;
}

int GUIWidget::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}

// The size is added to the absolute corner: offset 10, position 20 and width 100 give left 30 and
// right 130. The pointer tests and the tooltip placement call this virtual method, so an override
// moves them too.
GUIRect GUIWidget::GetRect(Point3D<float> offset) {
  Point3D<float> p = GetPosition();
  Point2D<float> s = GetSize();
  GUIRect r;
  r.left = offset.x + p.x;
  r.top = offset.y + p.y;
  r.right = r.left + s.x;
  r.bottom = r.top + s.y;
  return r;
}

void GUIWidget::OnFocusGained(GUIWidget*) {
  int code = NOTIFY_FOCUS_GAINED;
  IGUIDrawer::GetCurrent()->NotifyWidget(this, code, {}, 0);
}

void GUIWidget::OnFocusLost(GUIWidget*) {
  int code = NOTIFY_FOCUS_LOST;
  IGUIDrawer::GetCurrent()->NotifyWidget(this, code, {}, 0);
}

// With a touch source the mouse counts only under mouse emulation; without one the mouse alone
// decides.
bool GUIWidget::IsMouseOver(Point3D<float> offset) {
  GUIRect rect = GetRect(offset);
  VyrTouchInputSource* touch = TouchSource();
  if (!touch) return IsMouseInRect(rect);
  bool mouse = IsMouseInRect(rect);
  bool touched = rect.ContainsTouch(touch->GetTouchPosition());
  return touch->mouseEmulation ? (touched || mouse) : touched;
}

bool GUIWidget::FilterMouseInput(bool value) { return TouchFiltersMouse(value); }

bool GUIWidget::IsTouchGesture(int kind) { return HasTouchGesture(kind); }

// The mouse is tried first and a tap second. The tap is judged by the gesture's own coordinates,
// not by the present touch position, and other gesture kinds do not count.
bool GUIWidget::IsPressedOutside(Point3D<float> offset) {
  GUIRect rect = GetRect(offset);
  InputState* input = RootInput();
  bool pressed = input && !input->blocked && LeftOrRightPressed(*input) && !IsMouseInRect(rect);
  if (FilterMouseInput(pressed)) return true;
  VyrTouchInputSource* touch = TouchSource();
  if (!touch) return false;
  TouchGesture gesture = touch->GetGesture();
  if (gesture.kind != GESTURE_TAP && gesture.kind != GESTURE_SECONDARY_TAP) return false;
  return !rect.Contains(static_cast<float>(gesture.X()), static_cast<float>(gesture.Y()));
}

GUIWidget* GUIWidget::GetFocus() { return FocusedWidget.GetAs<GUIWidget>(); }

// The result does not tell whether the focus moved: with a previous holder it is false both after
// a refusal and after a successful change. Use HasFocus to find out. Passing null clears the
// focus, if the holder agrees.
bool GUIWidget::SetFocus(GUIWidget* widget) {
  GUIWidget* old = GetFocus();
  if (old) {
    if (!old->CanReleaseFocus(widget)) return false;
    // Both callbacks run before the slot changes, so GetFocus still returns the old holder inside
    // them. In the case without a holder the slot is set first, and OnFocusGained already finds
    // the new widget there.
    old->OnFocusLost(widget);
    if (widget) widget->OnFocusGained(old);
    FocusedWidget = widget;
    return false;
  }
  FocusedWidget = widget;
  if (widget) widget->OnFocusGained(nullptr);
  return true;
}

// Recursion adds up the chain of first parents and ends at the first one that is not a widget.
// Positions 5, 20 and 10 from the inside out give 35.
Point3D<float> GUIWidget::GetAbsolutePosition() {
  Point3D<float> p = GetPosition();
  const ParentLink* link = FirstParentLink();
  if (link)
    if (GUIWidget* parent = Cast<GUIWidget>(link->parent)) p = p + parent->GetAbsolutePosition();
  return p;
}

int GUIWidget::SendWidgetEvent(const void* type) {
  // The event lives on the stack, so a receiver must not keep a pointer to it after the call.
  Event event(type, GetEventId(), this);
  return SendEventToParents(&event);
}

std::string GUIWidget::GetDisplayLabel() { return Shown(useTable_, GetLabel()); }

// No tooltip shows for an empty text, so an empty text is not a string id either.
std::string GUIWidget::GetDisplayTooltip() const {
  return Shown(useTable_ && !tooltipLiteral_ && !tooltipText_.empty(), tooltipText_);
}

void GUIWidget::ShowTooltip(Point3D<float> offset) {
  // The request goes out even when the text is empty, which lets a parent supply a tooltip of its
  // own and return 0 to suppress this one.
  if (SendWidgetEvent(&GUIEventTooltipRequest) == 0) return;
  if (tooltipText_.empty()) return;
  TooltipSystem* system = TooltipSystem::Instance();
  Root* root = Root::Instance();
  if (!system || !root) return;
  float x = 0, y = 0;
  // The pointer flag wins over the flags for the widget's sides. An active touch then replaces the
  // cursor position.
  if (tooltipPlacement_ & TOOLTIP_AT_POINTER) {
    const InputState& input = root->GetInputState();
    x = static_cast<float>(input.cursorX);
    y = static_cast<float>(input.cursorY);
    if (VyrTouchInputSource* touch = TouchSource()) {
      TouchRecord t = touch->GetTouchPosition();
      if (t.state != TOUCH_NONE) {
        x = static_cast<float>(t.x);
        y = static_cast<float>(t.y);
      }
    }
  } else {
    GUIRect r = GetRect(offset);
    IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
    float gapX = static_cast<float>(drawer->GetTooltipOffsetX());
    float gapY = static_cast<float>(drawer->GetTooltipOffsetY());
    // The centre flag is tested before the side flag, and with neither the tooltip goes right or
    // below. For a rectangle from 100 to 200 and a gap of 10, x is 150 when centred, 90 on the
    // left and 210 on the right. The two axes are chosen independently.
    if (tooltipPlacement_ & TOOLTIP_CENTER_X)
      x = (r.left + r.right) * 0.5f;
    else if (tooltipPlacement_ & TOOLTIP_LEFT)
      x = r.left - gapX;
    else
      x = r.right + gapX;
    if (tooltipPlacement_ & TOOLTIP_CENTER_Y)
      y = (r.top + r.bottom) * 0.5f;
    else if (tooltipPlacement_ & TOOLTIP_ABOVE)
      y = r.top - gapY;
    else
      y = r.bottom + gapY;
  }
  // The offset is added before the cast, which drops the fraction: 20.6 plus 0.5 becomes 21.
  int anchorX = static_cast<int>(x + tooltipOffset_.x);
  int anchorY = static_cast<int>(y + tooltipOffset_.y);
  ToolTip* tip = system->BeginTooltip(anchorX, anchorY, tooltipWidth_, 120, nullptr, 0, tooltipPlacement_, 128);
  const std::string text = GetDisplayTooltip();
  int fontKind = GUILargeTextVariant ? *GUILargeTextVariant : 0;
  const int d = ToolTipContainer::kDefaultMargin;
  tip->AddText(text, fontKind, 0x16, 0xFFFFFFFFu, textIcons_, d, d, d, d, 1.2f);
}

// Use and tooltip requests are passed on to this widget's own parents, so they climb the tree
// level by level and the answer comes back down to the sender. Other events get 1, except a root
// notification with parameter 0.
int GUIWidget::ProcessEvent(VyrEvent* event) {
  if (event->kind == &Root::kNotifyEvent && static_cast<RootEvent*>(event)->parameter == 0) return 0;
  if (event->kind == &GUIEventActivated || event->kind == &GUIEventTooltipRequest) return SendEventToParents(event);
  return 1;
}

bool GUIWidget::Serialize(ObjectSerializator* s) {
  // The reader inserts each child at the front of its list, so the children go out back to front
  // and come back in the order they had: the front one is updated first and drawn on top.
  HandOverMembersBackToFront(*this, s);
  // One routine serves both directions: the current version is offered for writing, and reading
  // replaces it with the stored one, which then decides which blocks follow.
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  // The check runs on writing as well, so a raised kRecordVersion needs this upper bound raised
  // with it.
  if (version < 1 || version > 4) return false;
  // The floats travel as raw 32-bit patterns, copied with memcpy to avoid a numeric conversion.
  // Copying them back matters when reading.
  uint32_t words[6];
  std::memcpy(&words[0], &position_.x, 4);
  std::memcpy(&words[1], &position_.y, 4);
  std::memcpy(&words[2], &position_.z, 4);
  std::memcpy(&words[3], &size_.x, 4);
  std::memcpy(&words[4], &size_.y, 4);
  words[5] = static_cast<uint32_t>(eventId_);
  if (!s->Serialize32(words, 6)) return false;
  std::memcpy(&position_.x, &words[0], 4);
  std::memcpy(&position_.y, &words[1], 4);
  std::memcpy(&position_.z, &words[2], 4);
  std::memcpy(&size_.x, &words[3], 4);
  std::memcpy(&size_.y, &words[4], 4);
  eventId_ = static_cast<int32_t>(words[5]);
  if (!s->SerializeString(label_) || !s->SerializeBools(&useTable_, 1) || !s->SerializeString(tooltipText_))
    return false;
  // For an older record the later blocks are skipped and their fields keep the values they had.
  if (version >= 2) {
    uint32_t width = static_cast<uint32_t>(tooltipWidth_);
    if (!s->Serialize32(&width, 1) || !s->SerializeBytes(&tooltipPlacement_, 1)) return false;
    tooltipWidth_ = static_cast<int32_t>(width);
  }
  if (version >= 3) {
    uint32_t offset[2];
    std::memcpy(&offset[0], &tooltipOffset_.x, 4);
    std::memcpy(&offset[1], &tooltipOffset_.y, 4);
    if (!s->Serialize32(offset, 2)) return false;
    std::memcpy(&tooltipOffset_.x, &offset[0], 4);
    std::memcpy(&tooltipOffset_.y, &offset[1], 4);
  }
  if (version >= 4) {
    uint32_t delay;
    std::memcpy(&delay, &customTooltipDelay_, 4);
    // Version 4 stores the placement a second time as 32 bits, and this value overrides the byte
    // read above. Only the low 8 bits are kept.
    uint32_t placement = tooltipPlacement_;
    if (!s->Serialize32(&delay, 1) || !s->Serialize32(&placement, 1)) return false;
    std::memcpy(&customTooltipDelay_, &delay, 4);
    tooltipPlacement_ = static_cast<uint8_t>(placement);
  }
  return true;
}

// Shrinks or grows the widget to the box around its children without moving them on screen.
// Children at (10, 20) sized 50 by 50 and at (100, 40) sized 30 by 30 span (10, 20) to (130, 70):
// the size becomes 120 by 50, the widget moves by (10, 20) and each child moves back by as much.
void GUIWidget::FitToChildren() {
  if (widgets_.Size() == 0) return;
  float minX = 10000000, minY = 10000000, maxX = -10000000, maxY = -10000000;
  for (GUIWidget* child : widgets_.Members()) {
    GUIRect r;
    GUISpriteWidget* sprite = Cast<GUISpriteWidget>(child);
    // A sprite's size is used as a drawing scale, so its extent has to come from GetRect.
    if (sprite && sprite->HasValidSprite()) {
      r = sprite->GetRect({});
    } else {
      Point3D<float> p = child->GetPosition();
      Point2D<float> size = child->GetSize();
      r = {p.x, p.y, p.x + size.x, p.y + size.y};
    }
    minX = std::min(minX, r.left);
    minY = std::min(minY, r.top);
    maxX = std::max(maxX, r.right);
    maxY = std::max(maxY, r.bottom);
  }
  SetSize({maxX - minX, maxY - minY});
  SetPosition(GetPosition() + Point3D<float>{minX, minY, 0});
  for (GUIWidget* child : widgets_.Members()) child->SetPosition(child->GetPosition() - Point3D<float>{minX, minY, 0});
}

void GUIWidget::UngroupChildren() {
  if (widgets_.Size() == 0) return;
  AppObject* parent = Cast<AppObject>(FindParent(nullptr, AppObject::StaticClass(), false));
  if (!parent) return;
  AddRef();  // alive until the children have moved
  // A copy is walked because moving children may alter the list. It holds plain pointers; the
  // widget's own group keeps the children referenced until the loop is done.
  std::vector<GUIWidget*> children(widgets_.Members().begin(), widgets_.Members().end());
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GUIWidget* child = *it;
    // Adding this widget's position turns the child's into the parent's coordinates: (5, 5) inside
    // a widget at (100, 50) becomes (105, 55).
    child->SetPosition(child->GetPosition() + GetPosition());
    parent->InsertObject(child, VYR_GROUP_DEFAULT, 0, nullptr);
  }
  parent->RemoveObject(this, VYR_GROUP_MULTIPLE, 0);
  // This may destroy the widget, so no member may be touched after it.
  Release();
}

void GUIWidget::RegisterProperties(CppClass* cls) {
  // The class being registered is the member class of its own "Children".
  cls->AddGroupProperty(new GroupProperty("Children", GUIWidget::WIDGETS, cls));
  using W = GUIWidget;
  // The accessors for label, event id and size are virtual, so an edit here goes through a derived
  // class's override.
  cls->AddValueProperty(new GetSetMemberProp<W, std::string>(
      "Label", 0, [](W& w) { return w.GetLabel(); }, [](W& w, const std::string& v) { w.SetLabel(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Table", 0, [](W& w) { return w.GetUseTable(); }, [](W& w, const bool& v) { w.SetUseTable(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, int32_t>(
      "Event ID", 0, [](W& w) { return w.GetEventId(); }, [](W& w, const int32_t& v) { w.SetEventId(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, Point2D<float>>(
      "Size", 0, [](W& w) { return w.GetSize(); }, [](W& w, const Point2D<float>& v) { w.SetSize(v); }));
  // Goes through SetTooltipText, which clears the literal mark, so an edited text counts as a
  // string id again when "Table" is set.
  cls->AddValueProperty(new GetSetMemberProp<W, std::string>(
      "Tooltip\\Text", 0, [](W& w) { return w.GetTooltipText(); },
      [](W& w, const std::string& v) { w.SetTooltipText(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, uint8_t>(
      "Tooltip\\Position", 0, [](W& w) { return w.GetTooltipPlacement(); },
      [](W& w, const uint8_t& v) { w.SetTooltipPlacement(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, int32_t>(
      "Tooltip\\Width", 0, [](W& w) { return w.GetTooltipWidth(); },
      [](W& w, const int32_t& v) { w.SetTooltipWidth(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, Point2D<float>>(
      "Tooltip\\TooltipOffset", 0, [](W& w) { return w.GetTooltipOffset(); },
      [](W& w, const Point2D<float>& v) { w.SetTooltipOffset(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Tooltip\\Custom Delay", 0, [](W& w) { return w.GetCustomTooltipDelay(); },
      [](W& w, const float& v) { w.SetCustomTooltipDelay(v); }));
  cls->AddFunctionProperty(new FunctionProperty<W>("Bounding Box", [](W& w) { w.FitToChildren(); }));
  // The widget may be gone when this action returns.
  cls->AddFunctionProperty(new FunctionProperty<W>("Ungroup Children", [](W& w) { w.UngroupChildren(); }));
}

}  // namespace Vyr
