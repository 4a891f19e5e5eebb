/*
 * Runs a drop-down whose look comes from a layout file and whose list exists only while it is
 * needed. A click seen in UpdateWidget goes to ToggleList, which creates the list as a child and
 * observes it. The picked row returns as an event through ProcessEvent to SetChoice, which changes
 * the label and tells the parents. The shared helpers load and resize layouts and reach the global
 * input state.
 */
#include "game/screens/common/combo_widget.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/select_list_widget.h"
#include "launcher/gui/gui_utils.h"

using namespace DskComboWidgetShared;

namespace {
void Move(Vyr::GUIWidget* widget, float dx, float dy) {
  if (!widget) return;
  const Vyr::Point3D<float> at = widget->GetPosition();
  widget->SetPosition({at.x + dx, at.y + dy, at.z});
}
}  // namespace

namespace DskComboWidgetShared {

void RegisterComboWidgetProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

void Grow(Vyr::GUIWidget* widget, float dw, float dh) {
  if (!widget) return;
  const Vyr::Point2D<float> size = widget->GetSize();
  widget->SetSize({size.x + dw, size.y + dh});
}

// The layout's root widget, placed at the owner's origin in its first group; an empty one (and a log
// line) when the file is missing, so that its parts become placeholders.
Vyr::StrongRef<Vyr::GUIWidget> InsertLayout(Vyr::GUIWidget* owner, const char* file) {
  Vyr::StrongRef<Vyr::GUIWidget> layout = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(file));
  if (!layout) {
    Vyr::Log(Vyr::LOG_ERROR, "%s -> cannot load %s", owner->GetClassName().c_str(), file);
    layout = new Vyr::GUIWidget("layout");
    layout->SetSize(owner->GetSize());
  }
  layout->SetPosition({0, 0, 0});
  owner->InsertObject(layout.Get(), Vyr::GUIWidget::WIDGETS);
  return layout;
}

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

void ConsumeInput() { Input().blocked = 1; }

}  // namespace DskComboWidgetShared

// Events are told apart by the address of this variable, so its value of 0 carries no meaning.
const char DskSelectListItemChosenEvent = 0;

VYR_IMPLEMENT_CLASS(DskComboWidget, "DskComboWidget", &Vyr::NamedFactoryOf<DskComboWidget>,
                    &Vyr::DefaultFactoryOf<DskComboWidget>, nullptr, &RegisterComboWidgetProperties,
                    VYR_BASE(DskComboWidget, Vyr::GUIWidget))

// ---- select list

// ---- combo

DskComboWidget::DskComboWidget(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {
  layout_ = InsertLayout(this, kLayoutFile);
  Vyr::GUIWidget* root = layout_.Get();
  frame_ = Vyr::AdoptRef(GetWidgetOrCreateInnerFrame(root, "frame"));
  frameGlow_ = Vyr::AdoptRef(GetWidgetOrCreateInnerFrame(root, "frame_glow"));
  label_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, "label"));
  arrow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(root, "arrow"));
  arrowGlow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(root, "arrow_glow"));
  background_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(root, "background"));
  label_->SetLabel("");
  // SetSize works from differences, so the starting size must match the loaded layout before the
  // first resize.
  size_ = layout_->GetSize();
  initialSize_ = size_;
  initialBackgroundSize_ = background_->GetSize();
}

DskComboWidget::~DskComboWidget() = default;

void DskComboWidget::AddChoice(int32_t id, const std::string& stringId) {
  // The check comes before the assignment because operator[] would overwrite the existing entry.
  if (choices_.count(id) != 0) {
    return Vyr::Fail<void>("DskComboWidget::AddChoice(%d, %s, %d) -> entry with the same id already exists",
                           id, stringId.c_str(), 1);
  }
  choices_[id] = DskComboChoice{id, true, stringId};
  // The size is 1 only after the first insertion, so later additions leave the selection alone.
  if (choices_.size() == 1) SetChoice(id, false);
}

void DskComboWidget::SetChoice(int32_t id, bool notify) {
  // An unknown id returns before anything changes, keeping the chosen id and the label in step.
  // Choosing the current id again with notify set still sends the event.
  auto it = choices_.find(id);
  if (it == choices_.end()) {
    return Vyr::Fail<void>("DskComboWidget::SetChoice(%d) -> invalid choice", id);
  }
  chosen_ = id;
  label_->SetLabel(it->second.text);
  label_->SetUseTable(it->second.useTable);
  if (notify) SendWidgetEvent(&Vyr::GUIEventActivated);
}

DskSelectListWidget* DskComboWidget::GetOpenList() const {
  // The weak reference does not keep the list alive, and a list that someone else still holds
  // counts as closed once it has no parent.
  auto* list = list_.GetAs<DskSelectListWidget>();
  return list && list->GetParentCount() != 0 ? list : nullptr;
}

void DskComboWidget::ToggleList() {
  if (DskSelectListWidget* open = GetOpenList()) {
    open->RequestClose();
    return;
  }
  Vyr::StrongRef<DskSelectListWidget> list(new DskSelectListWidget("Select"));
  list->SetSize({size_.x, list->GetSize().y});
  list->SetPosition({0, size_.y, 0});
  // The map is walked by ascending id, not in the order of adding: after adding 5 and then 2, row
  // 2 comes first although 5 stays chosen.
  for (const auto& [id, choice] : choices_) list->AddItem(choice);
  list->AddObserver(this);
  InsertObject(list.Get(), WIDGETS);
  list_ = Vyr::WeakRef(list.Get());
  // A parent draws its first child last and updates it first: there the open list lies over the
  // rows below the combo and hears the pointer before them.
  if (auto* parent = Vyr::Cast<Vyr::GUIWidget>(FindParent(nullptr, Vyr::GUIWidget::StaticClass(), false))) {
    // Keeps the combo alive between leaving the parent and being inserted again at index 0.
    Vyr::StrongRef<DskComboWidget> held(this);
    parent->RemoveObject(this, WIDGETS);
    parent->InsertObject(this, WIDGETS, 0);
  }
}

int DskComboWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &DskSelectListItemChosenEvent) {
    SetChoice(static_cast<Vyr::Event*>(event)->param, true);
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

void DskComboWidget::SetSize(Vyr::Point2D<float> size) {
  // For example, going from 200x40 to 260x50 gives 60 and 10: the frame grows by both, the arrow
  // moves 60 across and 5 down, the background moves 30 and 5.
  const float dw = size.x - size_.x, dh = size.y - size_.y;
  for (Vyr::GUIWidget* part : {layout_.Get(), static_cast<Vyr::GUIWidget*>(frame_.Get()),
                               static_cast<Vyr::GUIWidget*>(frameGlow_.Get()),
                               static_cast<Vyr::GUIWidget*>(label_.Get())})
    Grow(part, dw, dh);
  Move(arrow_.Get(), dw, dh / 2);
  Move(arrowGlow_.Get(), dw, dh / 2);
  Move(background_.Get(), dw / 2, dh / 2);
  // Scaling from the initial sizes keeps repeated resizes from adding up errors; a zero initial
  // side would divide by zero, so the background then keeps its size.
  if (initialSize_.x != 0 && initialSize_.y != 0)
    background_->SetSize({size.x / initialSize_.x * initialBackgroundSize_.x,
                          size.y / initialSize_.y * initialBackgroundSize_.y});
  size_ = size;
}

int DskComboWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const bool hovered = IsMouseInRect(GetRect(offset));
  // An open list holds the glow at full; after it closes, the glow fades from 1 in a quarter of a
  // second unless the mouse is over the combo.
  if (GetOpenList()) glow_ = 1;
  else glow_ = std::clamp(glow_ + (hovered ? kGlowIn : -kGlowOut) * dt, 0.0f, 1.0f);
  // The arrow's glow peaks at a quarter of the frame's: at full glow the alphas are 63 and 255.
  SetAlpha(arrowGlow_.Get(), static_cast<float>(static_cast<int>(glow_ * 0.25f * 255)));
  SetAlpha(frameGlow_.Get(), static_cast<float>(static_cast<int>(glow_ * 255)));
  if (hovered) {
    if (Input().IsKeyPressed(kLeftButton)) ToggleList();
    // Hovering alone blocks the input, click or not, and only after the button has been read
    // above.
    ConsumeInput();
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
