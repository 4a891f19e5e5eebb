#include "game/screens/common/scrollable_widget_base.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/cards/card_set_gamepad_input.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

VYR_IMPLEMENT_INTERFACE(IListOffsetReceiver, "IListOffsetReceiver", nullptr)
VYR_IMPLEMENT_INTERFACE(IListMouseReceiver, "IListMouseReceiver", nullptr)

namespace {

// The insert flag that puts a member after the others: it updates and draws after them.
constexpr uint32_t kAppend = 1;

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

bool IsChildOf(Vyr::GUIWidget* parent, Vyr::GUIWidget* child) {
  const auto& members = parent->Widgets().Members();
  return std::find(members.begin(), members.end(), child) != members.end();
}

// The lookup of a content class, inserted here when this widget has none of that name, so that the
// widget works without its layout.
template <class T>
T* BindOrMake(Vyr::GUIWidget* owner, const char* path, const char* className) {
  T* widget = GetWidgetOrCreate<T>(owner, path, className);
  if (!IsChildOf(owner, widget)) owner->InsertObject(widget, Vyr::VYR_GROUP_DEFAULT, kAppend);
  return widget;
}

// Card sizes by the card interface size: width and the two spacings.
struct CardGridLook {
  float width, horizontal, vertical;
};
CardGridLook CardGridLookFor(uint8_t cardSize) {
  if (cardSize == 1) return {195, 38, 34};
  if (cardSize == 2) return {240, 42, 40};
  return {165, 35, 30};
}

}  // namespace

// ---- shared

DskScrollableWidgetBase::DskScrollableWidgetBase(std::string name, const char* layoutFile, const char* contentPath)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}), layoutFile_(layoutFile), contentPath_(contentPath) {}

DskScrollableWidgetBase::~DskScrollableWidgetBase() = default;

void DskScrollableWidgetBase::Init() {
  std::vector<Vyr::Object*> children;
  EnumObjects(WIDGETS, children);
  std::vector<Vyr::StrongRef<Vyr::Object>> held(children.begin(), children.end());
  for (Vyr::Object* child : children) RemoveObject(child, WIDGETS);
  content_.Reset();
  scrollbar_.Reset();
  scrollbarActive_ = false;

  if (Vyr::StrongRef<Vyr::GUIWidget> layout = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(layoutFile_))) {
    std::vector<Vyr::Object*> parts;
    layout->EnumObjects(WIDGETS, parts);
    std::vector<Vyr::StrongRef<Vyr::Object>> keep(parts.begin(), parts.end());
    for (Vyr::Object* part : parts) {
      layout->RemoveObject(part, WIDGETS);
      InsertObject(part, Vyr::VYR_GROUP_DEFAULT, kAppend);
    }
  }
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
  if (!IsBound()) return;
  const Vyr::Point2D<float> size = GetSize();
  const float contentWidth = std::max(size.x - 30, size.x * 0.88f);
  content_->SetSize({contentWidth, size.y});
  scrollbar_->SetSize({size.y, std::min(size.x * 0.06f, 15.0f)});
  scrollbar_->SetPosition({contentWidth + std::min(size.x * 0.06f, 7.5f), 0, 0});
  UpdateScrollbar();
}

void DskScrollableWidgetBase::UpdateScrollbar() {
  if (!scrollbar_) return;
  const float contentHeight = content_ ? ContentHeight() : 0;
  const float viewHeight = content_ ? content_->GetSize().y : 0;
  if (contentHeight > viewHeight && !ScrollingLocked()) {
    if (!scrollbarActive_) {
      if (!IsChildOf(this, scrollbar_.Get())) InsertObject(scrollbar_.Get(), Vyr::VYR_GROUP_DEFAULT, kAppend);
      scrollbarActive_ = true;
      Layout();
    }
    const auto displayed = static_cast<uint32_t>(
        std::min(std::trunc(viewHeight * 0.95f), std::trunc(contentHeight)));
    const auto count = std::max(static_cast<uint32_t>(std::trunc(contentHeight)), 1u);
    scrollbar_->SetDisplayed(displayed);
    scrollbar_->SetResolution(count);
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
  scrollbar_->SetScrollPos(static_cast<uint32_t>(std::clamp(std::trunc(position), 0.0f, range)));
}

int DskScrollableWidgetBase::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  InitWhenUnbound();
  if (scrollbarActive_ && !ScrollingLocked() && TakesScrollInput()) {
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    const float notches = input.blocked ? 0.0f : std::trunc(input.wheel);
    const float step = static_cast<float>(dt) * wheelSpeed_ * notches + ExtraScroll(dt);
    if (step != 0) ScrollTo(static_cast<float>(scrollbar_->GetStoredPos()) - step);
    ApplyScroll(static_cast<float>(scrollbar_->GetScrollPos()));
  }
  AfterScroll(offset);
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

// ---- grid

VYR_IMPLEMENT_CLASS(DskScrollableWidgetGrid, "DskScrollableWidgetGrid", &Vyr::NamedFactoryOf<DskScrollableWidgetGrid>,
                    &Vyr::DefaultFactoryOf<DskScrollableWidgetGrid>, nullptr, &RegisterControls,
                    VYR_BASE(DskScrollableWidgetGrid, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskScrollableWidgetGrid)

DskScrollableWidgetGrid::DskScrollableWidgetGrid(std::string name)
    : DskScrollableWidgetBase(std::move(name), kLayoutFile, "Grid") {}

OrvWidgetGrid* DskScrollableWidgetGrid::GetGrid() const { return static_cast<OrvWidgetGrid*>(content_.Get()); }

Vyr::GUIWidget* DskScrollableWidgetGrid::BindContent() {
  return BindOrMake<OrvWidgetGrid>(this, "Grid", "OrvWidgetGrid");
}

float DskScrollableWidgetGrid::ContentHeight() { return GetGrid()->GetContentSize().y; }

void DskScrollableWidgetGrid::ApplyScroll(float position) { GetGrid()->SetContentOffset(0, -position); }

// ---- list

VYR_IMPLEMENT_CLASS(DskScrollableWidgetList, "DskScrollableWidgetList", &Vyr::NamedFactoryOf<DskScrollableWidgetList>,
                    &Vyr::DefaultFactoryOf<DskScrollableWidgetList>, nullptr, &RegisterControls,
                    VYR_BASE(DskScrollableWidgetList, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskScrollableWidgetList)

DskScrollableWidgetList::DskScrollableWidgetList(std::string name)
    : DskScrollableWidgetBase(std::move(name), kLayoutFile, "List") {}

OrvWidgetList* DskScrollableWidgetList::GetList() const { return static_cast<OrvWidgetList*>(content_.Get()); }

Vyr::GUIWidget* DskScrollableWidgetList::BindContent() {
  return BindOrMake<OrvWidgetList>(this, "List", "OrvWidgetList");
}

Vyr::VyrGroup DskScrollableWidgetList::AddWidget(Vyr::GUIWidget* widget) {
  InitWhenUnbound();
  const Vyr::VyrGroup result = GetList()->InsertObject(widget, WIDGETS, kAppend);
  UpdateScrollbar();
  return result;
}

float DskScrollableWidgetList::ContentHeight() { return GetList()->GetContentHeight(); }

void DskScrollableWidgetList::ApplyScroll(float position) { GetList()->SetContentOffset(-position); }

float DskScrollableWidgetList::ExtraScroll(Vyr::VyrTime dt) {
  if (!stickScrolling_) return 0;
  const Vyr::VyrController* pad = Vyr::Root::Get()->GetInputState().activePad;
  if (!pad || std::fabs(pad->leftStickY) < kStickDeadZone) return 0;
  return static_cast<float>(dt) * kStickSpeed * pad->leftStickY;
}

void DskScrollableWidgetList::AfterScroll(Vyr::Point3D<float> offset) {
  if (!content_) return;
  const bool over = Vyr::IsMouseInRect(GetRect(offset));
  const float listOffset = GetList()->GetContentOffset();
  const auto& members = GetList()->Widgets().Members();
  for (Vyr::GUIWidget* item : std::vector<Vyr::GUIWidget*>(members.begin(), members.end())) {
    if (auto* mouse = Vyr::Cast<IListMouseReceiver>(item)) mouse->SetMouseOverList(over);
    if (auto* receiver = Vyr::Cast<IListOffsetReceiver>(item)) receiver->SetListOffset(listOffset);
  }
}

DskScrollableWidgetList* GetWidgetOrCreateScrollableList(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreate<DskScrollableWidgetList>(root, path, "DskScrollableWidgetList");
}

// ---- card grid

VYR_IMPLEMENT_CLASS(DskScrollableWidgetCardGrid, "DskScrollableWidgetCardGrid",
                    &Vyr::NamedFactoryOf<DskScrollableWidgetCardGrid>, &Vyr::DefaultFactoryOf<DskScrollableWidgetCardGrid>,
                    nullptr, &RegisterControls, VYR_BASE(DskScrollableWidgetCardGrid, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskScrollableWidgetCardGrid)

DskScrollableWidgetCardGrid::DskScrollableWidgetCardGrid(std::string name)
    : DskScrollableWidgetBase(std::move(name), kLayoutFile, "Grid") {}

CardGrid* DskScrollableWidgetCardGrid::GetCardGrid() const { return static_cast<CardGrid*>(content_.Get()); }

Vyr::GUIWidget* DskScrollableWidgetCardGrid::BindContent() { return BindOrMake<CardGrid>(this, "Grid", "CardGrid"); }

void DskScrollableWidgetCardGrid::PrepareContent() {
  CardGrid* grid = GetCardGrid();
  grid->InsertObject(new CardSetMouseInput("mouse input"), CardSetWidget::INPUT_COMPONENTS, 1);
  auto* tooltips = new CardSetTooltipController("tooltip controller");
  tooltips->SetDelay(kTooltipDelay);
  grid->InsertObject(tooltips, CardSetWidget::INPUT_COMPONENTS, 1);
  grid->InsertObject(new CardGridGamepadInput("gamepad input"), CardSetWidget::INPUT_COMPONENTS, 1);
  grid->flipIn = false;
  IDskScreensGame* game = DskScreenEdges::Game();
  const CardGridLook look = CardGridLookFor(game ? game->GetDuskvaneData().settings.CurrentProfile().cardUiSize : 0);
  grid->SetCardWidth(look.width);
  grid->SetHorizontalSpacing(look.horizontal);
  grid->SetVerticalSpacing(look.vertical);
}

Vyr::VyrGroup DskScrollableWidgetCardGrid::AddCard(DskCardClass* card) {
  InitWhenUnbound();
  Vyr::StrongRef<CardWidget> widget(CreateCardWidgetForClass(card));
  if (!widget) return Vyr::VYR_GROUP_NONE;
  if (CardWidgetCommonProperties* flags = GetCommonProperties(widget.Get())) {
    flags->highlightable = true;
    flags->draggable = false;
  }
  if (!DskUnlocks::IsCardUnlocked(card)) {
    CardWidgetCardProp::RebindWithFirstFlag(widget.Get());
    CardWidgetCardProp::RebindWithSecondFlag(widget.Get());
  }
  const Vyr::VyrGroup result = GetCardGrid()->InsertObject(widget.Get(), Vyr::VYR_GROUP_DEFAULT, kAppend);
  UpdateScrollbar();
  return result;
}

int DskScrollableWidgetCardGrid::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &CardGridEventCardChosen && static_cast<Vyr::Event*>(event)->sender == content_.Get())
    return SendEventToParents(event);
  return DskScrollableWidgetBase::ProcessEvent(event);
}

float DskScrollableWidgetCardGrid::ContentHeight() { return GetCardGrid()->GetContentHeight(); }

void DskScrollableWidgetCardGrid::ApplyScroll(float position) { GetCardGrid()->SetScrollOffset(-position); }

void DskScrollableWidgetCardGrid::ScrollBy(float delta) {
  if (!scrollbar_) return;
  const float count = static_cast<float>(scrollbar_->GetResolution());
  const float target = std::clamp(static_cast<float>(scrollbar_->GetStoredPos()) + delta, 0.0f, count);
  scrollbar_->SetSmooth(false);
  scrollbar_->SetScrollPos(std::min(scrollbar_->GetRange(), static_cast<uint32_t>(target)));
  // Back in smooth mode from the new place: the view jumps.
  scrollbar_->SetSmooth(true);
  ApplyScroll(static_cast<float>(scrollbar_->GetScrollPos()));
}

void DskScrollableWidgetCardGrid::AfterScroll(Vyr::Point3D<float>) {
  if (!content_) return;
  CardGrid* grid = GetCardGrid();
  const bool gamepad = CardSetInput::GamepadInUse();
  CardWidget* focused = grid->GetHighlightedCard();
  if (IsScrollbarActive() && gamepad && focused) {
    const float gridTop = grid->GetAbsolutePosition().y;
    const float cardHeight = grid->GetMaxCardSize().y, spacing = grid->GetVerticalSpacing();
    const float cardTop = gridTop + grid->GetScrollOffset().y + focused->positionTarget.y;
    const float viewTop = gridTop + cardHeight * 0.5f + spacing * 0.5f;
    const float viewBottom = viewTop + grid->GetSize().y - cardHeight - spacing;
    if (viewTop > cardTop)
      ScrollBy(cardTop - viewTop);
    else if (cardTop > viewBottom)
      ScrollBy(cardTop - viewBottom);
  }
  for (CardWidget* card : grid->Cards()) {
    if (gamepad && card == focused)
      DskCardEffects::EnableGlow(card, 0);
    else
      DskCardEffects::DisableGlow(card, 0);
  }
}
