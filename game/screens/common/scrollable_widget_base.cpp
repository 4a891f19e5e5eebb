/*
 * Holds a content widget and a scrollbar side by side and moves the content by the bar's position.
 * Init binds both from the layout file, Layout sizes them, and UpdateScrollbar attaches or
 * detaches the bar as the content height changes. Each update turns wheel and extra input into a
 * bar position and hands that to ApplyScroll. Derived classes supply the content and its height.
 */
#include "game/screens/common/scrollable_widget_base.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "launcher/gui/gui_utils.h"

using namespace DskScrollableWidgetBaseShared;

namespace DskScrollableWidgetBaseShared {

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

bool IsChildOf(Vyr::GUIWidget* parent, Vyr::GUIWidget* child) {
  const auto& members = parent->Widgets().Members();
  return std::find(members.begin(), members.end(), child) != members.end();
}

}  // namespace DskScrollableWidgetBaseShared

VYR_IMPLEMENT_INTERFACE(IListOffsetReceiver, "IListOffsetReceiver", nullptr)
VYR_IMPLEMENT_INTERFACE(IListMouseReceiver, "IListMouseReceiver", nullptr)

// ---- shared

DskScrollableWidgetBase::DskScrollableWidgetBase(std::string name, const char* layoutFile, const char* contentPath)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}), layoutFile_(layoutFile), contentPath_(contentPath) {}

DskScrollableWidgetBase::~DskScrollableWidgetBase() = default;

// Can run again on a widget already set up: it empties the widget, forgets the old parts and
// starts over from the layout file.
void DskScrollableWidgetBase::Init() {
  std::vector<Vyr::Object*> children;
  EnumObjects(WIDGETS, children);
  // Removing a child may drop its last reference, so these references keep the raw pointers valid
  // through the loop.
  std::vector<Vyr::StrongRef<Vyr::Object>> held(children.begin(), children.end());
  for (Vyr::Object* child : children) RemoveObject(child, WIDGETS);
  content_.Reset();
  scrollbar_.Reset();
  scrollbarActive_ = false;

  if (Vyr::StrongRef<Vyr::GUIWidget> layout = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(layoutFile_))) {
    std::vector<Vyr::Object*> parts;
    layout->EnumObjects(WIDGETS, parts);
    // Holds the parts while they belong to neither the layout nor this widget.
    std::vector<Vyr::StrongRef<Vyr::Object>> keep(parts.begin(), parts.end());
    for (Vyr::Object* part : parts) {
      layout->RemoveObject(part, WIDGETS);
      InsertObject(part, Vyr::VYR_GROUP_DEFAULT, kAppend);
    }
  }
  // Binding has to wait until the layout's parts have moved over, since the content and scrollbar
  // are sought among them.
  content_ = Vyr::AdoptRef(BindContent());
  // The scrollbar joins the widget only while the content overflows.
  scrollbar_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(this, "Scroll"));
  PrepareContent();
  Layout();
}

void DskScrollableWidgetBase::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  Layout();
}

void DskScrollableWidgetBase::Layout() {
  // SetSize may come before Init has bound the parts.
  if (!IsBound()) return;
  const Vyr::Point2D<float> size = GetSize();
  // The content gives up 30 units or 12 percent of the width, whichever is less: 400 wide leaves
  // 370, 200 wide leaves 176.
  const float contentWidth = std::max(size.x - 30, size.x * 0.88f);
  content_->SetSize({contentWidth, size.y});
  // The bar's length comes first and its thickness second. At 400 wide it is 15 thick and starts
  // 7.5 units to the right of the content.
  scrollbar_->SetSize({size.y, std::min(size.x * 0.06f, 15.0f)});
  scrollbar_->SetPosition({contentWidth + std::min(size.x * 0.06f, 7.5f), 0, 0});
  UpdateScrollbar();
}

void DskScrollableWidgetBase::UpdateScrollbar() {
  if (!scrollbar_) return;
  const float contentHeight = content_ ? ContentHeight() : 0;
  const float viewHeight = content_ ? content_->GetSize().y : 0;
  // Content exactly as high as the view needs no bar.
  if (contentHeight > viewHeight && !ScrollingLocked()) {
    if (!scrollbarActive_) {
      if (!IsChildOf(this, scrollbar_.Get())) InsertObject(scrollbar_.Get(), Vyr::VYR_GROUP_DEFAULT, kAppend);
      // Set before Layout, which calls back into this method; otherwise the nested call would
      // enter this block again without end.
      scrollbarActive_ = true;
      Layout();
    }
    // A view of 610 over content of 1000 displays 579 out of a resolution of 1000.
    const auto displayed = static_cast<uint32_t>(
        std::min(std::trunc(viewHeight * 0.95f), std::trunc(contentHeight)));
    const auto count = std::max(static_cast<uint32_t>(std::trunc(contentHeight)), 1u);
    scrollbar_->SetDisplayed(displayed);
    scrollbar_->SetResolution(count);
    // Pulls the position back into range when the content has become shorter.
    scrollbar_->SetScrollPos(std::min(scrollbar_->GetRange(), scrollbar_->GetScrollPos()));
    return;
  }
  if (scrollbarActive_ || IsChildOf(this, scrollbar_.Get())) {
    Vyr::StrongRef<Vyr::GUIScrollbar> keep(scrollbar_);
    scrollbar_->DetachFromParents();
  }
  scrollbarActive_ = false;
  // Content that fits shows from its top, not where the last scroll left it.
  scrollbar_->SetStoredPos(0);
  scrollbar_->SetSmooth(scrollbar_->IsSmooth());
  scrollbar_->SetSmoothActive(false);
  if (content_) ApplyScroll(0);
}

void DskScrollableWidgetBase::ScrollTo(float position) {
  const float range = static_cast<float>(scrollbar_->GetRange());
  // Clamped before the cast, because converting a negative float to an unsigned integer is
  // undefined. With a range of 500, -12 becomes 0 and 730 becomes 500.
  scrollbar_->SetScrollPos(static_cast<uint32_t>(std::clamp(std::trunc(position), 0.0f, range)));
}

int DskScrollableWidgetBase::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  InitWhenUnbound();
  if (scrollbarActive_ && !ScrollingLocked() && TakesScrollInput()) {
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    // Blocked input silences the wheel but not ExtraScroll. Truncation drops part of a notch, so
    // 0.5 counts as 0.
    const float notches = input.blocked ? 0.0f : std::trunc(input.wheel);
    const float step = static_cast<float>(dt) * wheelSpeed_ * notches + ExtraScroll(dt);
    // A positive step moves towards the top, hence the subtraction.
    if (step != 0) ScrollTo(static_cast<float>(scrollbar_->GetStoredPos()) - step);
    // Runs even without a step, so a position changed on the bar itself reaches the content too.
    ApplyScroll(static_cast<float>(scrollbar_->GetScrollPos()));
  }
  AfterScroll(offset);
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

// ---- grid

// ---- list

DskScrollableWidgetList* GetWidgetOrCreateScrollableList(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreate<DskScrollableWidgetList>(root, path, "DskScrollableWidgetList");
}

// ---- card grid
