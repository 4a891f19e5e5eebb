/*
 * Builds and runs one row of the hero list. The widget tree comes from a layout file, Fill writes
 * a hero's data into it, and UpdateWidget turns the mouse into highlighting and a selection event
 * for the parents. The row does not select itself: it reports the click and waits for SetSelected.
 * The checkbox ties the parts together, as its state depends on whether the hero is usable, on the
 * selection and on whether the row is in view.
 */
#include "game/screens/characters/character_select_list_item_widget.h"

#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "dungeon/gui/widgets/gui_sprite_param.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/storage/root.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "launcher/core/date_time.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

namespace {
constexpr int kLeftButton = 1;

// Keeps the lower 24 colour bits and replaces the top byte: 0xFFE6DFCA with alpha 0x32 becomes
// 0x32E6DFCA. Alpha should lie in 0 to 255, as higher bits are shifted out.
Vyr::Color WithAlpha(Vyr::Color colour, uint32_t alpha) {
  return Vyr::Color((colour.argb & 0x00FFFFFFu) | (alpha << 24));
}

// Accepts null because sprites found by a plain lookup may be absent from the layout file.
template <class W>
void SetAlpha(W* widget, uint32_t alpha) {
  if (widget) widget->SetColor(WithAlpha(widget->GetColor(), alpha));
}

bool PadDriven() { return Vyr::Root::Get()->GetInputState().padMode != 0; }

// A plain lookup: the widget of class T at the path, or null.
template <class T>
Vyr::StrongRef<T> Find(Vyr::Object* root, const std::string& path) {
  return Vyr::StrongRef<T>(Vyr::Cast<T>(GUIUtils::FindByPath(root, path)));
}

void Detach(Vyr::Object* widget) {
  if (widget) widget->DetachFromParents();
}
}  // namespace

VYR_CLASS(DskCharacterSelectListItemWidget, Vyr::GUIWidget)

void DskCharacterSelectListItemWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", 0, Vyr::GUIWidget::StaticClass()));
}

// Build reads showLastPlayed_ and mode_, so both must be set in the initializer list.
DskCharacterSelectListItemWidget::DskCharacterSelectListItemWidget(std::string name, int32_t mode)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}, ""),
      showLastPlayed_(!DskGUIHelpers::IsLargeTextInterface()),
      mode_(mode) {
  Build();
}

DskCharacterSelectListItemWidget::~DskCharacterSelectListItemWidget() = default;

void DskCharacterSelectListItemWidget::Build() {
  if (Vyr::GUIWidget* loaded = DskGUIHelpers::LoadVyrFile(kFile)) {
    content_ = loaded;
    loaded->Release();
  } else {
    // Without the file an empty container takes its place; the required parts are then created in
    // it and the optional ones stay null.
    content_ = new Vyr::GUIWidget("Content", {0, 0, 0}, "");
  }
  InsertObject(content_.Get());
  Vyr::GUIWidget* c = content_.Get();
  padHint_ = Find<Vyr::GUITextWidget>(c, "Pad hint");
  checkbox_ = Vyr::AdoptRef(GetWidgetOrCreateCheckbox(c, "Checkbox"));
  classIcon_ = Find<Vyr::GUISpriteWidget>(c, "Class Icon");
  className_ = Find<Vyr::GUITextWidget>(c, "Class Name");
  floorValue_ = Find<Vyr::GUITextWidget>(c, "Floor value");
  chasmValue_ = Find<Vyr::GUITextWidget>(c, "Chasm value");
  chasmIcon_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(c, "Chasm Icon"));
  innerFrame_ = Vyr::AdoptRef(GetWidgetOrCreateInnerFrame(c, "Inner frame"));
  if (showLastPlayed_) {
    lastPlayedDate_ = Find<Vyr::GUITextWidget>(c, "Last Played/Last Played Date");
    lastPlayedTime_ = Find<Vyr::GUITextWidget>(c, "Last Played/Last Played Time");
  }
  tormentGrid_ = Vyr::AdoptRef(GetWidgetOrCreate<DskTormentGrid>(c, "TormentGrid", "DskTormentGrid"));
  rewards_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(c, "Rewards"));
  rewardsIcon_ = Find<Vyr::GUISpriteWidget>(c, "Rewards/Icon");

  if (mode_ == COOP) {
    // No hero is set yet, so this disables the box until Fill decides.
    checkbox_->SetEnabled(IsUsable());
  } else {
    // The box leaves the tree but checkbox_ still holds it, so the other methods can use it
    // without asking for the mode.
    Detach(checkbox_.Get());
    Vyr::Point3D<float> at = c->GetPosition();
    c->SetPosition({at.x - 10, at.y, at.z});
  }
  // The row takes its size from the inner frame, as it has none of its own.
  SetSize(innerFrame_->GetSize());

  interactionFrame_ = Vyr::AdoptRef(GetWidgetOrCreateInnerFrame(c, "Interaction/Inner frame"));
  mouseOverGlow_ = Find<Vyr::GUISpriteWidget>(c, "Interaction/Mouse-over Glow");
  leftSelected_ = Find<Vyr::GUISpriteWidget>(c, "Interaction/L Selected");
  rightSelected_ = Find<Vyr::GUISpriteWidget>(c, "Interaction/R Selected");
}

// Stores the pointer without taking a reference. Null only clears the hero and leaves the texts as
// they were.
void DskCharacterSelectListItemWidget::Fill(DskCharacterInstanceBase* hero) {
  character_ = hero;
  if (!hero) return;
  if (showLastPlayed_ && lastPlayedDate_ && lastPlayedTime_) {
    // The save time is read as unsigned 32 bits, so with a 64-bit time_t values from 2^31 on are
    // dates after January 2038 and not before 1970.
    OrvDateTime date = OrvDateTime::FromTime(static_cast<std::time_t>(static_cast<uint32_t>(hero->lastSaveTime)), false);
    const std::string year = OrvDateTime::YearText(date);
    char clock[16];
    std::snprintf(clock, sizeof(clock), "(%02d:%02d)", date.hour, date.minute);
    // Only the last two digits of the year are shown, 2031 as 31; a text shorter than two
    // characters is used whole.
    lastPlayedDate_->SetLabel(OrvDateTime::DayText(date) + "-" + OrvDateTime::MonthText(date) + "-" +
                              year.substr(year.size() >= 2 ? year.size() - 2 : 0));
    lastPlayedTime_->SetLabel(clock);
  }
  // Removes the torments of a previous hero, also for an endless hero, who gets none in their
  // place.
  if (tormentGrid_) tormentGrid_->RemoveAllWidgets();
  if (hero->gameVariant == GAME_VARIANT_ENDLESS) {
    Detach(chasmValue_.Get());
    Detach(chasmIcon_.Get());
    for (Vyr::GUITextWidget* text : {lastPlayedDate_.Get(), lastPlayedTime_.Get()})
      if (text) {
        Vyr::Point3D<float> at = text->GetPosition();
        text->SetPosition({at.x + 10, at.y - 10, at.z});
      }
  } else if (tormentGrid_) {
    tormentGrid_->ShowTormentsOf(hero, hero->gameVariant);
  }
  SetAlpha(rewardsIcon_.Get(), DskIsHeroUsable(hero) ? 0u : 255u);
  checkbox_->SetEnabled(IsUsable());
  // Must follow SetEnabled, whose result it reads: a tick survives only if the new hero is usable.
  checkbox_->SetChecked(checkbox_->IsChecked() && checkbox_->IsEnabled());
}

void DskCharacterSelectListItemWidget::SetHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  SetAlpha(mouseOverGlow_.Get(), highlighted ? 0x32u : 0u);
  interactionFrame_->SetColor(Vyr::Color(highlighted ? kHighlightColor : 0u));
  UpdatePadHint();
}

void DskCharacterSelectListItemWidget::UpdatePadHint() {
  if (mode_ != COOP || !padHint_) return;
  const bool wanted = PadDriven() && highlighted_;
  // Compares the wanted state with whether a label is there now, so the text is written only on a
  // change and not on every update.
  if (wanted != !padHint_->GetLabel().empty()) padHint_->SetLabel(wanted ? "\\sz6" : "");
}

// While selected, a row shows its box ticked if the hero is usable, and locked. The earlier tick
// is kept in savedChecked_ and returns on deselection: an unticked row appears ticked while
// selected and is unticked again afterwards. Pass true only once per selection, as a second call
// would save the forced tick.
void DskCharacterSelectListItemWidget::SetSelected(bool selected) {
  selected_ = selected;
  if (selected) {
    savedChecked_ = checkbox_->IsChecked();
    checkbox_->SetChecked(IsUsable());
    SetAlpha(leftSelected_.Get(), 255);
    SetAlpha(rightSelected_.Get(), 255);
    interactionFrame_->SetColor(Vyr::Color(kHighlightColor));
    checkbox_->SetEnabled(false);
  } else {
    SetAlpha(mouseOverGlow_.Get(), 0);
    SetAlpha(leftSelected_.Get(), 0);
    SetAlpha(rightSelected_.Get(), 0);
    interactionFrame_->SetColor(Vyr::Color(0u));
    checkbox_->SetChecked(savedChecked_ && IsUsable());
    checkbox_->SetEnabled(IsUsable());
  }
}

void DskCharacterSelectListItemWidget::SetCheckboxTooltip(const std::string& textId) {
  // A checkbox shows its texts as they are: the id is looked up here.
  checkbox_->SetLiteralTooltip(OrvLocalizedText(textId));
}

// Hides the checkbox through its filter alpha and leaves it in the tree, so its tick is kept while
// the row is scrolled away.
void DskCharacterSelectListItemWidget::SetInView(bool inView) {
  inView_ = inView;
  Vyr::Color colour = checkbox_->GetFilterColor();
  checkbox_->SetFilterColor(WithAlpha(colour, inView ? 255u : 0u));
  // A sprite drawn in the frame's top layer escapes the list's clip: only items in view keep it there.
  std::vector<Vyr::GUIWidget*> pending{this};
  while (!pending.empty()) {
    Vyr::GUIWidget* widget = pending.back();
    pending.pop_back();
    if (Vyr::Cast<Vyr::GUISpriteWidget>(widget))
      if (EmwGUISpriteParam* param = EmwGUISpriteParam::Of(widget)) param->above = inView;
    std::vector<Vyr::Object*> children;
    widget->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
    for (Vyr::Object* child : children)
      if (auto* nested = Vyr::Cast<Vyr::GUIWidget>(child)) pending.push_back(nested);
  }
}

int DskCharacterSelectListItemWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // With a pad in use the mouse must not change the highlight, which is then set through
  // SetHighlighted from outside.
  if (!PadDriven()) {
    Vyr::Point3D<float> at = interactionFrame_->GetAbsolutePosition();
    Vyr::Point2D<float> size = interactionFrame_->GetSize();
    // Left, top, right, bottom: a frame at 100, 200 with size 300 by 40 gives 100, 200, 400, 240.
    Vyr::GUIRect box{at.x, at.y, at.x + size.x, at.y + size.y};
    // A frame without its own size takes the item's.
    if (size.x <= 0 || size.y <= 0) box = GetRect(offset);
    SetHighlighted(inView_ && Vyr::IsMouseInRect(box));
  }
  UpdatePadHint();
  // Comes after the highlight update, so a row that leaves the view still loses its highlight when
  // the mouse is in use.
  if (!inView_) return 1;
  if (!selected_ && highlighted_ && Vyr::Root::Get()->GetInputState().IsKeyPressed(kLeftButton)) {
    Vyr::Event chosen(&DskCharacterSelectedEvent, 0, this);
    SendEventToParents(&chosen);
    // Returns without updating the children, and nothing touches the row after its parents have
    // handled the event.
    return 0;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCharacterSelectListItemWidget::ProcessEvent(Vyr::VyrEvent* event) {
  auto* e = static_cast<Vyr::Event*>(event);
  // Only the row's own checkbox counts; the sender is read once the kind has matched.
  if (event->kind != &Vyr::GUIEventActivated || e->sender != checkbox_.Get()) return 1;
  if (inView_) {
    Vyr::Event clicked(&DskCharacterListCheckboxEvent, 0, this);
    SendEventToParents(&clicked);
    return 0;
  }
  // A hidden box must not change: the click is undone.
  checkbox_->SetChecked(checkbox_->IsChecked() ? false : IsUsable());
  return 1;
}
