/*
 * Draws one outfit row and turns a click on it into an event for its observers. The selected and
 * gamepadHighlighted flags are set from outside by DskOutfitList; UpdateWidget reads them each
 * frame, picks the sprites and stores padHovered_, which RenderWidget then uses for the extra
 * gamepad drawing.
 */
#include "game/screens/characters/outfit_list_item.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/outfit_list.h"
#include "game/screens/common/character_widgets.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskOutfitListShared;

namespace {
constexpr int kLeftButton = 1;
}  // namespace

VYR_CLASS(DskOutfitListItem, EmwGUIListBoxSection)
VYR_BUILDABLE_FROM_STREAMS(DskOutfitListItem)

void DskOutfitListItem::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Contents", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

DskOutfitListItem::DskOutfitListItem(std::string name) : EmwGUIListBoxSection(std::move(name), {0, 0, 0}, {250, 250}) {
  itemFile_ = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kItemFile));
  // An empty widget stands in when the file fails to load, so the label and both sprites can still
  // be created and itemFile_ is never null afterwards.
  if (!itemFile_) itemFile_ = new Vyr::GUIWidget("Outfit List Item");
  InsertObject(itemFile_.Get(), WIDGETS);
  nameLabel_ = Vyr::AdoptRef(GetWidgetOrCreateText(itemFile_.Get(), "Outfit Name"));
  hoverSprite_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(itemFile_.Get(), "Hover over"));
  background_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(itemFile_.Get(), "Background"));
}

// Defined here because the header only forward-declares the text and sprite widgets that the
// references release.
DskOutfitListItem::~DskOutfitListItem() = default;

// Selection wins over hovering: a selected item looks the same whether or not the pointer is on
// it.
void DskOutfitListItem::ShowState(bool over) {
  if (selected) {
    hoverSprite_->SetSpriteId(kSelectedHoverSprite);
    background_->SetSpriteId(kSelectedBackgroundSprite);
  } else {
    hoverSprite_->SetSpriteId(over ? kHoverSprite : kPlainSprite);
    background_->SetSpriteId(kPlainSprite);
  }
}

int DskOutfitListItem::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const bool over = IsMouseOver(offset);
  const bool clicked = over && input.IsKeyPressed(kLeftButton);
  padHovered_ = (over || gamepadHighlighted) && PadActive();
  ShowState(over || padHovered_);
  if (!selected && clicked) {
    // The event lives on the stack, so observers may use it only during the call.
    Vyr::Event event(&DskOutfitItemClickedEvent, 0, this);
    NotifyObservers(&event);
    return 0;
  }
  return EmwGUIListBoxSection::UpdateWidget(dt, offset);
}

int DskOutfitListItem::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::Point3D<float> at = GetPosition(), file = itemFile_->GetPosition();
  // The sprites are drawn directly below, not through their parents, so both parents' positions
  // are added by hand: offset 100, item 10 and file 5 give x 115.
  const Vyr::Point3D<float> inner{offset.x + at.x + file.x, offset.y + at.y + file.y, offset.z + at.z + file.z};
  // Drawn before the item itself, so the outline lies underneath the background.
  if (padHovered_ && selected) DskGamepadHelpers::DrawSpriteOutline(background_.Get(), dt, inner, param);
  const int result = EmwGUIListBoxSection::RenderWidget(dt, offset, param);
  if (padHovered_ && !selected) {
    // A brighter hover for the gamepad cursor: the hover sprite added twice more.
    hoverSprite_->SetBlendMode(2);
    hoverSprite_->RenderWidget(dt, inner, param);
    hoverSprite_->RenderWidget(dt, inner, param);
    // The mode has to be put back, or the next normal draw of the sprite would use the brighter
    // blending too.
    hoverSprite_->SetBlendMode(1);
  }
  return result;
}
