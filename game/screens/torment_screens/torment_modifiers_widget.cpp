/*
 * Fills one row from a torment class and keeps its colours in step with two flags, focused and
 * chosen. Build has to run before the colour setters and UpdateWidget, because it binds the
 * widgets they paint. In pad mode the focus changes only through SetSelected; otherwise
 * UpdateWidget takes it from the mouse on each call. A click changes neither the chosen flag nor
 * its colours: it goes to the parents as an event, and SetChosen applies the outcome.
 */
#include "game/screens/torment_screens/torment_modifiers_widget.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/torment_screens/torment_selection_window.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskTormentSelectionWindowShared;

namespace {
constexpr int kLeftButton = 1;

bool PadActive() {
  Vyr::Root* root = Vyr::Root::Get();
  return root && root->GetInputState().padMode;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskTormentModifiersWidget, "DskTormentModifiersWidget",
                    &Vyr::NamedFactoryOf<DskTormentModifiersWidget>, &Vyr::DefaultFactoryOf<DskTormentModifiersWidget>,
                    nullptr, &RegisterTormentSelectionWindowProperties,
                    VYR_BASE(DskTormentModifiersWidget, Vyr::GUIWidget))

DskTormentModifiersWidget::DskTormentModifiersWidget(std::string name) : GUIWidget(std::move(name)) {}

DskTormentModifiersWidget::~DskTormentModifiersWidget() = default;

void DskTormentModifiersWidget::Build(DskTormentClass* tormentClass) {
  class_ = tormentClass;
  if (Vyr::GUIWidget* loaded = DskGUIHelpers::LoadVyrFile(kLayoutFile)) {
    // The held reference ends with this block, after InsertObject has made the layout a child of
    // the row.
    Vyr::StrongRef<Vyr::GUIWidget> held = Vyr::AdoptRef(loaded);
    InsertObject(loaded);
  }
  // The paths start at this row, so they find the layout's parts only once it has been inserted.
  item_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "TormentItem"));
  hovered_ = Vyr::AdoptRef(GetWidgetOrCreateInnerFrame(this, "TormentItem/HoveredOver"));
  selectedRect_ = Vyr::AdoptRef(GetWidgetOrCreateRect(this, "TormentItem/SelectedRect"));
  cost_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "TormentItem/Cost"));
  desc_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "TormentItem/Desc"));
  name_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "TormentItem/Name"));
  icon_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "TormentItem/Icon"));
  // This stands before the null check so that a row without a class still gets its size.
  SetSize(hovered_->GetSize());
  if (!tormentClass) return;
  // The manager answers its null texture for a file no package holds: the row then shows no icon.
  icon_->SetTexture(Vyr::TextureManager::Get()->GetTexture(tormentClass->GetIconTextureName(), false));
  icon_->SetSpriteId(tormentClass->spriteId);
  SetLabelText(name_.Get(), tormentClass->GetLocalizedName());
  SetLabelText(cost_.Get(), std::to_string(tormentClass->tormentPoints));
  SetLabelText(desc_.Get(), tormentClass->hasParam ? tormentClass->GetDescription(tormentClass->paramDefault, true)
                                                   : tormentClass->GetDescription(0, false));
}

// An idle row gets alpha 0x00 and so shows nothing; focus or choice alone gives 0x64. Both
// together give 0xC8 with a gamepad, since the focused row must stand out among chosen ones
// without a pointer to mark it.
void DskTormentModifiersWidget::SetSelected(bool focused) {
  focused_ = focused;
  uint32_t colour = kPlain;
  if (focused && chosen_)
    colour = PadActive() ? kPadFocusChosen : kChosenHover;
  else if (focused || chosen_)
    colour = kChosenHover;
  hovered_->SetColor(Vyr::Color(colour));
}

// The hover frame is painted from the choice alone. In pad mode, call SetSelected afterwards to
// show the focus again; with the mouse the next update does it.
void DskTormentModifiersWidget::SetChosen(bool chosen) {
  chosen_ = chosen;
  hovered_->SetColor(Vyr::Color(chosen ? kChosenHover : kPlain));
  selectedRect_->SetColor(Vyr::Color(chosen ? kChosenRect : kPlain));
}

// The row travels as the sender, which tells the parents which torment was meant. The event lives
// on the stack and must not be kept.
void DskTormentModifiersWidget::Activate() {
  Vyr::Event activated(&Vyr::GUIEventActivated, 0, this);
  SendEventToParents(&activated);
}

int DskTormentModifiersWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (!PadActive()) {
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    if (IsMouseOver(offset)) {
      focused_ = true;
      hovered_->SetColor(Vyr::Color(kChosenHover));
      // Blocked input holds back only the click; the hover colour above is still painted.
      if ((input.keys[kLeftButton] & Vyr::KEY_PRESSED) && !input.blocked) Activate();
    } else {
      focused_ = false;
      hovered_->SetColor(Vyr::Color(chosen_ ? kChosenHover : kPlain));
    }
  }
  return GUIWidget::UpdateWidget(dt, offset);
}
