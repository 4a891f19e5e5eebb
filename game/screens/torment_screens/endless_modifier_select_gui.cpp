/*
 * Runs the overlay from its first card to the report that it has closed. Cards are laid out and
 * observed as they are added; a card's click reaches ProcessEvent, which tells the screen's own
 * observers which modifier was chosen but does not close anything. Whoever observes the screen
 * decides and calls Close, which only sets marks on the screen and its cards. UpdateWidget then
 * counts the closing time while the cards animate, detaches the screen and sends the closed event.
 */
#include "game/screens/torment_screens/endless_modifier_select_gui.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "dungeon/scene/sound_output.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_look.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/endless.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/torment_screens/endless_modifier_select_widget.h"
#include "game/screens/torment_screens/endless_select_gui.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"

using namespace DskEndlessSelectGuiShared;

namespace {
constexpr int kKeyEscape = 27;

// The offset at which the widget's parent draws it.
Vyr::Point3D<float> ParentOffset(Vyr::GUIWidget* widget) {
  // A card at absolute x 528 with its own x at 464 gives 64, the offset its parent passes when
  // updating it. IsMouseOver needs that offset, not the card's absolute position.
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition(), own = widget->GetPosition();
  return {at.x - own.x, at.y - own.y, at.z - own.z};
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskEndlessModifierSelectGUI, "DskEndlessModifierSelectGUI",
                    &Vyr::NamedFactoryOf<DskEndlessModifierSelectGUI>,
                    &Vyr::DefaultFactoryOf<DskEndlessModifierSelectGUI>, nullptr, &RegisterControls,
                    VYR_BASE(DskEndlessModifierSelectGUI, Vyr::GUIWidget))

DskEndlessModifierSelectGUI::DskEndlessModifierSelectGUI(std::string name)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  SetSize({static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight())});
  Vyr::StrongRef<Vyr::GUIWidget> layout(DskGUIHelpers::OpenWidgetFile(kScreenFile));
  if (layout) {
    // The loaded widget arrives with a reference of its own. Once the StrongRef holds one, the
    // first is given back, or the layout would outlive the screen.
    layout->Release();
    layout->SetPosition(GetPosition());
    InsertObject(layout.Get());
  }
}

DskEndlessModifierSelectGUI::~DskEndlessModifierSelectGUI() { cards_.clear(); }

void DskEndlessModifierSelectGUI::AddModifierWidget(DskEndlessModifierSelectWidget* card) {
  if (!card || cards_.size() >= kMaxCards) return;
  const size_t i = cards_.size();
  // The index doubles as the event id, from which the card derives its number key: card 0 answers
  // to key 1.
  card->SetEventId(static_cast<int32_t>(i));
  card->AddObserver(this);
  // The card is counted before the row is laid out, and every card is moved again on each
  // addition. One card stands at 64 + 464 * 3 / 2 = 760, two at 528 and 992, four from 64 on.
  cards_.emplace_back(card);
  // The row stays centred: a draft of fewer cards starts further right by half a step per missing card.
  const float left = kCardLeft + kCardStep * static_cast<float>(kMaxCards - cards_.size()) / 2;
  for (size_t k = 0; k < cards_.size(); ++k)
    cards_[k]->SetPosition({left + kCardStep * static_cast<float>(k), kCardTop, 0});
  // Without the screen's layout the cards still work, straight on the screen.
  if (Vyr::Object* area = GUIUtils::FindByPath(this, kCardArea))
    area->InsertObject(card, 2);
  else
    InsertObject(card, WIDGETS);
}

// Leaves the screen in place; UpdateWidget does the rest. If no card shows `chosen`, the longer
// closing time still applies, but no card holds.
void DskEndlessModifierSelectGUI::Close(DskEndlessModifierInstance* chosen) {
  closing_ = true;
  closingWithChoice_ = chosen != nullptr;
  for (const auto& card : cards_) {
    card->closing = true;
    card->selected = chosen && card->GetModifier() == chosen;
  }
}

// Works in two passes, first taking the hero's old icon from whichever card has it, then adding a
// new one, so a hero has at most one icon on the screen.
void DskEndlessModifierSelectGUI::ShowRemoteChoice(DskCharacterInstanceBase* hero, DskEndlessModifierInstance* pick) {
  for (const auto& card : cards_) {
    OrvWidgetGrid* grid = card->GetRemoteChoices();
    if (!grid) continue;
    Vyr::GUIWidget* found = nullptr;
    for (Vyr::GUIWidget* icon : grid->Widgets().Members())
      if (DskEndlessModifierSelectWidget::IsChooserIconOf(hero, icon)) {
        found = icon;
        break;
      }
    if (found) {
      grid->RemoveObject(found);
      break;
    }
  }
  if (!pick) return;
  for (const auto& card : cards_) {
    DskEndlessModifierInstance* shown = card->GetModifier();
    // Compared by content, unlike in Close, so a pick that is a different object from the card's
    // modifier still finds its card.
    if (!shown || !shown->Matches(*pick)) continue;
    if (OrvWidgetGrid* grid = card->GetRemoteChoices()) {
      Vyr::StrongRef<Vyr::GUIWidget> icon(card->CreateChooserIcon(hero));
      if (icon) {
        icon->Release();
        grid->InsertObject(icon.Get());
      }
    }
    break;
  }
}

int DskEndlessModifierSelectGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEndlessEventWidgetClicked::kKind) {
    auto* clicked = static_cast<DskEndlessEventWidgetClicked*>(event);
    if (auto* card = Vyr::Cast<DskEndlessModifierSelectWidget>(clicked->sender)) {
      // The event is sent anew with the screen as sender, because observers such as the draft's
      // Keeper look up the screen, not the card.
      DskEndlessEventModifierChosen chosen(card->GetModifier(), this);
      NotifyObservers(&chosen);
    }
  }
  return 1;
}

int DskEndlessModifierSelectGUI::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::InputState& input = Input();
  if (closing_) {
    // Set again on every frame of the closing, before the cards are updated, to keep input from
    // them meanwhile.
    input.blocked = 1;
    closeTimer_ += static_cast<float>(dt);
    // The plain time of 0.5 is just what a card needs to fade from 1 to 0 at twice the elapsed
    // time. The choice time of 1.1 leaves 0.6 more for the chosen card to hold.
    if (closeTimer_ >= (closingWithChoice_ ? kChoiceCloseTime : kPlainCloseTime)) {
      // Detaching may drop the last outside reference; this one keeps the screen alive until the
      // observers have been told.
      Vyr::StrongRef<DskEndlessModifierSelectGUI> keep(this);
      DetachFromParents();
      DskEndlessEventSelectionClosed closed(this);
      NotifyObservers(&closed);
      return 0;
    }
  } else if (input.IsKeyPressed(kKeyEscape)) {
    Close(nullptr);
  } else if (input.IsKeyPressed(kLeftButton)) {
    // A press on a card is left to the card's own update, reached through the base call below.
    const bool overCard = std::any_of(cards_.begin(), cards_.end(), [](const auto& card) {
      return card->IsMouseOver(ParentOffset(card.Get()));
    });
    if (!overCard) Close(nullptr);
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
