/*
 * Lists emoticons in a grid or voicelines in rows inside a framed panel, and scrolls them when
 * they do not fit. Filling or resizing the panel leads to LayOut, which places the view, decides
 * on a scrollbar and returns to the top. From then on scroll_ is the one scroll position: the
 * update changes it from the wheel or the focused item, and ApplyScroll hands it to the view and
 * the bar. Items notify the panel of a choice as its observers' event, and ProcessEvent sends that
 * to the parents.
 */
#include "game/screens/common/communication_menu_selector.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/input_state.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/voiceline_class.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/common/communication_menu_selector_icon.h"
#include "game/screens/common/communication_menu_selector_voiceline.h"
#include "game/screens/common/communication_selector.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskCommunicationSelectorShared;

namespace {
constexpr float kWheelSpeed = 2000;

// A top piece, a bottom piece and middle pieces stretched between them, all as wide as the box.
void Column(Vyr::Texture* t, const Vyr::GUIRect& r, int top, int bottom, std::initializer_list<int> middles) {
  const float width = r.right - r.left;
  const float topHeight = SpriteHeight(t, top), bottomHeight = SpriteHeight(t, bottom);
  Stretch(t, top, r.left, r.top, width, topHeight);
  Stretch(t, bottom, r.left, r.bottom - bottomHeight, width, bottomHeight);
  // What is left between the ends: a box 200 high with a top of 30 and a bottom of 20 leaves 150,
  // starting 30 down. Several middle sprites cover this same area, later ones over earlier ones.
  const float middle = r.bottom - r.top - topHeight - bottomHeight;
  for (int sprite : middles) Stretch(t, sprite, r.left, r.top + topHeight, width, middle);
}
}  // namespace

VYR_CLASS(DskCommunicationMenuSelector, Vyr::GUIWidget)

DskCommunicationMenuSelector::DskCommunicationMenuSelector(std::string name) : Vyr::GUIWidget(std::move(name)) {
  texture_ = Vyr::TextureManager::FindTexture(kTexture);
}

DskCommunicationMenuSelector::~DskCommunicationMenuSelector() = default;

void DskCommunicationMenuSelector::SetIcons(const std::vector<DskEmoticonClass*>& emoticons) {
  Vyr::StrongRef<OrvWidgetGrid> grid(new OrvWidgetGrid("icons", {}, kListSide, kListSide));
  // Fixed cells: the grid scrolls rather than shrinking its icons.
  grid->SetMaxCellSize(kCell);
  grid->SetMinCellSize(kCell);
  grid->SetSpacing(kSpacing, kSpacing);
  grid->verticalAlignment = 0;
  grid->SetClipContent(true);
  InsertObject(grid.Get(), WIDGETS, 1);
  // Must be set before LayOut, which finds the view through this reference.
  grid_ = grid.Get();
  for (DskEmoticonClass* emoticon : emoticons) {
    if (!emoticon) continue;
    Vyr::StrongRef<DskCommunicationMenuSelectorIcon> icon(new DskCommunicationMenuSelectorIcon(emoticon->GetName()));
    icon->SetEmoticon(emoticon);
    // Observing the icon is what brings its choice to ProcessEvent here.
    icon->AddObserver(this);
    grid->InsertObject(icon.Get(), WIDGETS, 1);
  }
  // Comes after the icons are in, because the need for a scrollbar depends on the content height.
  LayOut();
}

void DskCommunicationMenuSelector::SetVoicelines(const std::vector<DskVoicelineClass*>& voicelines) {
  Vyr::StrongRef<OrvWidgetList> list(new OrvWidgetList("voicelines", {}, kListSide, kListSide));
  list->SetSpacing(kSpacing);
  list->SetStretchItems(true);
  list->SetClipContent(true);
  InsertObject(list.Get(), WIDGETS, 1);
  list_ = list.Get();
  for (DskVoicelineClass* voiceline : voicelines) {
    if (!voiceline) continue;
    Vyr::StrongRef<DskCommunicationMenuSelectorVoiceline> row(
        new DskCommunicationMenuSelectorVoiceline(voiceline->GetName()));
    // The list's width less its margin on both sides: a margin of 5 leaves 240.
    row->SetSize({kListSide - 2 * list->GetMargins().x, 10});
    row->SetVoiceline(voiceline);
    row->AddObserver(this);
    list->InsertObject(row.Get(), WIDGETS, 1);
  }
  LayOut();
}

// The lower limit also keeps the view's size positive: a panel of 100 by 100 leaves a view of 42
// by 50.
void DskCommunicationMenuSelector::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize({std::max(size.x, 100.0f), std::max(size.y, 100.0f)});
  background_.Invalidate();
  LayOut();
}

float DskCommunicationMenuSelector::GetContentHeight() {
  if (auto* grid = grid_.GetAs<OrvWidgetGrid>()) return grid->GetContentSize().y;
  if (auto* list = list_.GetAs<OrvWidgetList>()) return list->GetContentHeight();
  return 50;
}

// The view starts 18 below the panel's top, so the 50 leaves 32 under it.
float DskCommunicationMenuSelector::ViewHeight() const { return size_.y - 50; }

// Does nothing until a grid or list exists. In a panel 300 wide the view runs from 18 to 260 and
// the scrollbar, when there is one, starts at 267.
void DskCommunicationMenuSelector::LayOut() {
  Vyr::GUIWidget* view = grid_.IsAlive() ? GetIconGrid() : GetVoicelineList();
  if (!view) return;
  view->SetPosition({18, 18, 0});
  view->SetSize({size_.x - 58, ViewHeight()});
  // Rows are arranged at the new size before their total height is measured on the next line.
  if (auto* list = list_.GetAs<OrvWidgetList>()) list->Arrange();
  EnsureScrollbar(GetContentHeight() > ViewHeight());
}

// Brings the scrollbar in line with the need for it, keeping an existing one where possible. The
// scroll position goes back to 0 even when no bar is needed, so a resize also returns the list to
// its top.
void DskCommunicationMenuSelector::EnsureScrollbar(bool needed) {
  auto* bar = scrollbar_.GetAs<Vyr::GUIScrollbar>();
  if (bar && !needed) {
    RemoveObject(bar);
    scrollbar_.Reset();
    bar = nullptr;
  }
  if (needed && !bar) {
    Vyr::StrongRef<Vyr::GUIScrollbar> created(new Vyr::GUIScrollbar("scroll", {10, 10, 0}, {150, 15}));
    created->SetVertical(true);
    InsertObject(created.Get(), WIDGETS, 1);
    scrollbar_ = created.Get();
    bar = created.Get();
  }
  scroll_ = 0;
  ApplyScroll();
  if (!bar) return;
  bar->SetPosition({size_.x - 33, 18, 0});
  // Length along the bar, then thickness.
  bar->SetSize({ViewHeight(), 15});
  // The limits here and below keep negative heights out of the unsigned conversion, whose result
  // would be undefined, and give the bar a resolution of at least 1.
  bar->SetResolution(static_cast<uint32_t>(std::max(1.0f, GetContentHeight())));
  bar->SetDisplayed(static_cast<uint32_t>(std::max(0.0f, ViewHeight())));
  bar->SetScrollPos(0);
}

// Content moves against the scroll position: at 120 the view gets an offset of -120 and the bar
// shows 120. Call it after changing scroll_, or the view and the bar keep the old position.
void DskCommunicationMenuSelector::ApplyScroll() {
  if (auto* list = list_.GetAs<OrvWidgetList>()) list->SetContentOffset(-scroll_);
  if (auto* grid = grid_.GetAs<OrvWidgetGrid>()) grid->SetContentOffset(0, -scroll_);
  if (auto* bar = scrollbar_.GetAs<Vyr::GUIScrollbar>()) bar->SetStoredPos(static_cast<uint32_t>(scroll_));
}

// Returns a copy of the view's member list in its order. The pointers hold no references, so they
// must not be used once an item may have been released.
std::vector<Vyr::GUIWidget*> DskCommunicationMenuSelector::Items() const {
  Vyr::GUIWidget* view = grid_.IsAlive() ? GetIconGrid() : GetVoicelineList();
  if (!view) return {};
  return {view->Widgets().Members().begin(), view->Widgets().Members().end()};
}

void DskCommunicationMenuSelector::FocusFirst() {
  const std::vector<Vyr::GUIWidget*> items = Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* item = dynamic_cast<DskCommunicationMenuSelectorItem*>(items[i])) item->focused = i == 0;
}

// With no item focused the move counts from the first one. The ends do not wrap: among 5 items, 4
// on from index 3 stops at index 4.
void DskCommunicationMenuSelector::MoveFocus(int delta) {
  const std::vector<Vyr::GUIWidget*> items = Items();
  if (items.empty()) return;
  int current = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* item = dynamic_cast<DskCommunicationMenuSelectorItem*>(items[i]); item && item->focused)
      current = static_cast<int>(i);
  const int next = std::clamp(current + delta, 0, static_cast<int>(items.size()) - 1);
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* item = dynamic_cast<DskCommunicationMenuSelectorItem*>(items[i]))
      item->focused = static_cast<int>(i) == next;
}

void DskCommunicationMenuSelector::ConfirmFocused() {
  Vyr::StrongRef<Vyr::Object> keep(this);
  for (Vyr::GUIWidget* item : Items()) {
    // Returns straight after the choice, since its handling may remove the items that the rest of
    // the loop would visit.
    if (auto* row = Vyr::Cast<DskCommunicationMenuSelectorVoiceline>(item); row && row->focused) return row->Choose();
    if (auto* icon = Vyr::Cast<DskCommunicationMenuSelectorIcon>(item); icon && icon->focused) return icon->Choose();
  }
}

int DskCommunicationMenuSelector::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (remove) {
    Vyr::StrongRef<Vyr::Object> keep(this);
    DetachFromParents();
    return 0;
  }
  Vyr::InputState& input = Input();
  const bool inside = Vyr::IsMouseInRect(GetRect(offset));
  if (inside) {
    const float view = ViewHeight();
    const float range = std::max(0.0f, GetContentHeight() - view);
    if (PadActive()) {
      // Keep the focused item wholly visible.
      for (Vyr::GUIWidget* item : Items()) {
        auto* focus = dynamic_cast<DskCommunicationMenuSelectorItem*>(item);
        if (!focus || !focus->focused) continue;
        const float top = item->GetPosition().y, bottom = top + item->GetSize().y;
        // Moves no further than needed: with a view of 200 at scroll 0, an item from 210 to 250
        // sets the scroll to 50.
        if (top < scroll_) scroll_ = top;
        if (bottom > scroll_ + view) scroll_ = bottom - view;
      }
    }
    const float wheel = input.blocked ? 0.0f : input.wheel;
    // A positive wheel value scrolls towards the top: a dt of 0.02 and a wheel of 1 move 40 units.
    // The clamp also bounds the position set for the focused item, and the range is 0 when
    // everything fits.
    scroll_ = std::clamp(scroll_ - dt * kWheelSpeed * wheel, 0.0f, range);
    ApplyScroll();
  }
  // An item chosen during the base update sends its event up through this panel, which may be
  // detached before the call returns.
  Vyr::StrongRef<Vyr::Object> keep(this);
  if (!Vyr::GUIWidget::UpdateWidget(dt, offset)) return 0;
  // Blocked only after the items have had their update; set earlier, it would keep the wheel and
  // the pad's confirm button from them.
  if (inside) input.blocked = 1;
  return 1;
}

int DskCommunicationMenuSelector::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  Vyr::Texture* t = texture_.Get();
  DX8::SetBlendMode(1);
  if (t) {
    const float width = r.right - r.left, height = r.bottom - r.top;
    const float mx = 0.04f * width + 5, my = 0.02f * height + 10;
    // The outer frame reaches beyond the widget's rectangle: a panel of 250 by 300 extends it by
    // 15 at each side and 16 at top and bottom.
    Column(t, {r.left - mx, r.top - my, r.right + mx, r.bottom + my}, 476, 478, {477});
    background_.Draw(t, r, 0xFFFFFFFFu,
                     [t](const Vyr::GUIRect& area, uint32_t) { Column(t, area, 479, 481, {480}); });
    Column(t, {r.left + 5, r.top + 5, r.right - 5, r.bottom - 5}, 482, 485, {483, 484});
  }
  Vyr::GUIWidget::RenderWidget(dt, offset, param);
  // Drawn after the base class has drawn the items, so this layer lies over them.
  if (t) Column(t, r, 486, 489, {487, 488});
  return 1;
}

int DskCommunicationMenuSelector::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &DskEventCommunication::kKind) {
    // A choice goes to the parents and not to the base class; the reference covers a parent that
    // drops the panel in response.
    Vyr::StrongRef<Vyr::Object> keep(this);
    return SendEventToParents(event);
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}
