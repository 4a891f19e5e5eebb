/*
 * Builds a drop-down list from a row template, reports the clicked row to its observers and then
 * detaches itself. AddItem copies the template, places the copy under the existing rows and lets
 * SetSize stretch the surrounding parts. UpdateWidget finds the hovered row afresh each time,
 * lights it and handles the click or the pad's button. Closing takes two steps: the input or
 * RequestClose only sets a flag, and a later update acts on it.
 */
#include "game/screens/common/select_list_widget.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/content/sprite_info_manager.h"
#include "launcher/gui/gui_utils.h"

using namespace DskComboWidgetShared;

VYR_IMPLEMENT_CLASS(DskSelectListWidget, "DskSelectListWidget", &Vyr::NamedFactoryOf<DskSelectListWidget>,
                    &Vyr::DefaultFactoryOf<DskSelectListWidget>, nullptr, &RegisterComboWidgetProperties,
                    VYR_BASE(DskSelectListWidget, Vyr::GUIWidget))

DskSelectListWidget::DskSelectListWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  layout_ = InsertLayout(this, kLayoutFile);
  Vyr::GUIWidget* root = layout_.Get();
  frame_ = Vyr::AdoptRef(GetWidgetOrCreateInnerFrame(root, "frame"));
  background_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(root, "background"));
  items_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(root, "items"));
  template_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(items_.Get(), "item_template"));
  // Taken directly from the layout, because SetSize works on the difference from size_. With a
  // layout 300 by 40, the call below shrinks the parts by 40 and leaves their width alone.
  size_ = layout_->GetSize();
  // Out of the container, the template is neither shown nor counted as a row; template_ keeps it
  // alive for copying.
  items_->RemoveObject(template_.Get());
  // The list starts without height and grows by its rows.
  SetSize({size_.x, 0});
}

DskSelectListWidget::~DskSelectListWidget() = default;

void DskSelectListWidget::SetSize(Vyr::Point2D<float> size) {
  const float dw = size.x - size_.x, dh = size.y - size_.y;
  for (Vyr::GUIWidget* part : {layout_.Get(), static_cast<Vyr::GUIWidget*>(frame_.Get()), background_.Get(),
                               items_.Get()})
    Grow(part, dw, dh);
  // Rows follow the width alone, since their height determines the list's height and not the
  // reverse.
  if (items_)
    for (Vyr::GUIWidget* row : items_->Widgets().Members()) Grow(row, dw, 0);
  size_ = size;
}

void DskSelectListWidget::AddItem(const DskComboChoice& choice) {
  auto* row = Vyr::Cast<Vyr::GUIWidget>(template_->Duplicate("item"));
  if (!row) {
    return Vyr::Fail<void>("DskSelectListWidget::AddItem(%d) -> cannot copy the row template", choice.id);
  }
  Vyr::StrongRef<Vyr::GUIWidget> held(row);
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  for (const char* name : {"label", "label_highlight"}) {
    Vyr::StrongRef<Vyr::GUITextWidget> label = Vyr::AdoptRef(GetWidgetOrCreateText(row, name));
    label->SetUseTable(choice.useTable);
    label->SetLabel(choice.text);
    if (sprites) GUIUtils::SetTextIcons(label.Get(), sprites->GetSpriteTable());
  }
  row->SetEventId(choice.id);
  const Vyr::Point3D<float> at = template_->GetPosition();
  // Starts at the template's own position, then drops to the lowest bottom edge among the rows.
  // With the template at 0 and rows 30 high, the third row lands at 60 and the list grows from 60
  // to 90.
  float y = at.y;
  for (Vyr::GUIWidget* other : items_->Widgets().Members())
    y = std::max(y, other->GetPosition().y + other->GetSize().y);
  row->SetPosition({at.x, y, at.z});
  // At the back: the rows stay in the order they were added.
  items_->InsertObject(row, WIDGETS, 1);
  SetSize({size_.x, size_.y + row->GetSize().y});
}

int DskSelectListWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::InputState& input = root->GetInputState();
  // Row rectangles are relative to the items container, so the positions of this widget, the
  // layout and the container are added up.
  const Vyr::Point3D<float> rowOffset = offset + position_ + layout_->GetPosition() + items_->GetPosition();
  hovered_.Reset();
  std::vector<Vyr::GUIWidget*> rows(items_->Widgets().Members().begin(), items_->Widgets().Members().end());
  // Where rows overlap, the later one wins.
  for (Vyr::GUIWidget* row : rows)
    if (Vyr::IsMouseInRect(row->GetRect(rowOffset))) hovered_ = Vyr::WeakRef(row);
  for (Vyr::GUIWidget* row : rows) {
    auto* highlight = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(row, "label_highlight"));
    const bool lit = hovered_.Get() == row;
    SetAlpha(highlight, lit ? (input.padMode ? kPadHoverAlpha : kHoverAlpha) : 0.0f);
  }
  // The observers hear of the choice while the list is still attached, as this update returns
  // before the detach below.
  if (input.IsKeyPressed(kLeftButton)) {
    if (Vyr::GUIWidget* row = GetHoveredRow()) {
      Vyr::Event chosen(&DskSelectListItemChosenEvent, row->GetEventId(), this);
      NotifyObservers(&chosen);
    }
    // The click closes the list wherever it lands; outside it, it still reaches what is there.
    closeRequested_ = true;
    return 1;
  }
  if (input.activePad && input.activePad->IsPressed(Vyr::VyrController::BUTTON_B)) {
    closeRequested_ = true;
    ConsumeInput();
    return 1;
  }
  if (closeRequested_) {
    // The parents may hold the last references, so this one keeps the object alive until the
    // function returns.
    Vyr::StrongRef<DskSelectListWidget> self(this);
    DetachFromParents();
    return 1;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
