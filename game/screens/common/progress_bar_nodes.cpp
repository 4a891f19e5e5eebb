/*
 * Supplies the helpers that the progress bar's floor nodes share: loading layouts, finding
 * sprites, swapping pad markers in and out, filling the torment grid, timing path tooltips and
 * reading input. Nothing is kept here between calls; the tooltip timer belongs to the caller and
 * the torment grid lives in the layout, where it is found again by name. Most helpers accept null
 * widgets and do nothing, so a layout that lacks an optional part still works.
 */
#include "game/screens/common/progress_bar_nodes.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/root.h"
#include "game/rules/content/monster_class.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/location_class.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_map.h"
#include "game/rules/run/torment_instance.h"
#include "launcher/gui/gui_utils.h"

using namespace DskProgressBarNodesShared;

namespace DskProgressBarNodesShared {

// The file's widget tree, or an empty widget in its place (the lookup logged the missing file).
Vyr::StrongRef<Vyr::GUIWidget> LoadOrEmpty(const char* file) {
  Vyr::StrongRef<Vyr::GUIWidget> widget = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(file));
  // The fallback has no children, so later lookups in it come back empty; callers get a widget to
  // hold either way.
  if (!widget) widget = new Vyr::GUIWidget(LastPathName(file));
  return widget;
}

Vyr::StrongRef<Vyr::GUISpriteWidget> Sprite(Vyr::Object* root, const std::string& path) {
  return Vyr::AdoptRef(GetWidgetOrCreateSprite(root, path, false));
}

void Tint(Vyr::GUISpriteWidget* sprite, uint32_t argb) {
  if (sprite) sprite->SetColor(Vyr::Color(argb));
}

bool MouseOver(Vyr::GUIWidget* widget) {
  if (!widget) return false;
  // The test uses absolute coordinates, so it follows the widget as the list scrolls.
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return Vyr::IsMouseInRect({at.x, at.y, at.x + size.x, at.y + size.y});
}

// Pad markers hang in the layout only while the pad is in use on the current floor.
void ShowMarker(Vyr::GUIWidget* layout, Vyr::GUIWidget* marker, bool shown) {
  if (!layout || !marker) return;
  // The parent link serves as the state, so repeated calls with the same `shown` change nothing. A
  // detached marker is no longer held by the layout; the caller needs its own reference to show it
  // again.
  const bool attached = marker->FirstParentLink() != nullptr;
  if (shown && !attached) layout->InsertObject(marker, Vyr::GUIWidget::WIDGETS, 1);
  if (!shown && attached) layout->RemoveObject(marker, Vyr::GUIWidget::WIDGETS);
}

// The first call with torments replaces the layout's "torments" placeholder with a grid of the
// same position and size; later calls find that grid and refill it. An empty list creates no grid,
// but clears one that already exists.
void ShowFloorTorments(Vyr::GUIWidget* layout, const std::vector<Vyr::StrongRef<DskTormentInstance>>& torments,
                       DskCharacterInstanceBase* character) {
  if (!layout) return;
  auto* grid = Vyr::Cast<DskTormentGrid>(GUIUtils::FindByPath(layout, "Torment Grid"));
  if (!grid) {
    auto* place = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(layout, "torments"));
    if (!place || torments.empty()) return;
    // Holds the placeholder while it is taken out of its parent, which may have the last other
    // reference.
    Vyr::StrongRef<Vyr::GUIWidget> heldPlace(place);
    // The name must match the lookup above, or the next call would not find this grid.
    Vyr::StrongRef<DskTormentGrid> made(new DskTormentGrid("Torment Grid"));
    made->SetPosition(place->GetPosition());
    made->SetSize(place->GetSize());
    made->SetMaxCellSize(kTormentCell);
    made->SetSpacing(kTormentSpacing, kTormentSpacing);
    std::list<Vyr::Object*> parents;
    place->EnumParents(parents);
    auto* parent = parents.empty() ? nullptr : Vyr::Cast<Vyr::GUIWidget>(parents.front());
    if (!parent) return;
    parent->RemoveObject(place, Vyr::GUIWidget::WIDGETS);
    parent->InsertObject(made.Get(), Vyr::GUIWidget::WIDGETS, 1);
    grid = made.Get();
  }
  // Refilling from empty keeps repeated calls from piling up duplicate icons.
  grid->RemoveAllWidgets();
  const int32_t tooltipMode = character ? character->gameVariant : 0;
  for (const auto& torment : torments) {
    if (!torment) continue;
    Vyr::StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
    icon->SetTorment(torment.Get(), tooltipMode);
    grid->InsertObject(icon.Get(), DskTormentGrid::ITEMS, 1);
  }
}

// Adds up the time the pointer stays over `half`; once it reaches the drawer's tooltip delay the
// path's tooltip opens beside it, to its left (side 6) or its right (side 4).
void UpdatePathTooltip(float& time, float dt, Vyr::GUIWidget* half, bool leftOfHalf, DskMonsterClass* monster,
                       DskLocationClass* location, const std::vector<Vyr::StrongRef<DskTormentInstance>>& torments,
                       DskCharacterInstanceBase* hero) {
  if (!half || !MouseOver(half)) {
    // Leaving the half restarts the wait, so brief passes over it never add up to a tooltip.
    time = 0;
    return;
  }
  time += dt;
  // With a delay of 0.5 and updates of 0.2, the time runs 0.2, 0.4, 0.6 and the tooltip opens on
  // the third update. It is then requested again on each update while the pointer stays.
  if (time < Vyr::IGUIDrawer::GetCurrent()->GetTooltipDelay()) return;
  const Vyr::Point3D<float> at = half->GetAbsolutePosition();
  const Vyr::Point2D<float> size = half->GetSize();
  // For a half at x 100 and 80 wide, the anchor is 100 minus the gap on the left, or 180 plus the
  // gap on the right; vertically it is the half's middle.
  const float x = leftOfHalf ? at.x - kTooltipGap : at.x + size.x + kTooltipGap;
  std::vector<DskTormentInstance*> active;
  // These pointers are borrowed; `torments` keeps the objects alive during the call.
  for (const auto& torment : torments) active.push_back(torment.Get());
  DskTooltips::ShowPathTooltip(static_cast<int>(x), static_cast<int>(at.y + size.y / 2), leftOfHalf ? 6 : 4, monster,
                               location, active, hero);
}

bool PadMode() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().padMode;
}

// A button of the active pad pressed this frame; nothing while the root's input is blocked.
bool PadPressed(int button) {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return false;
  Vyr::VyrController* pad = root->GetInputState().activePad;
  return pad && pad->connected && pad->IsPressed(button);
}

bool LeftPressed() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(kLeftMouseButton);
}

// "Floor 3": the translated word and the number; a label the layout lacks stays untouched.
void ShowNumber(Vyr::GUITextWidget* label, int32_t number) {
  // Floor numbers start at 1; zero or less leaves the label's present text.
  if (!label || number <= 0) return;
  label->SetLabel(Vyr::Root::Get()->GetStringTable().GetString("floor") + " " + std::to_string(number));
}

// A path's sprites, only when the classes exist.
void ShowPath(Vyr::GUISpriteWidget* monster, Vyr::GUISpriteWidget* marker, Vyr::GUISpriteWidget* location,
              DskMonsterClass* monsterClass, DskLocationClass* locationClass) {
  // Monster and location are handled separately: a missing class leaves its sprites showing what
  // they had, rather than clearing them.
  if (monsterClass && monster) monster->SetSpriteId(monsterClass->iconSprite);
  if (locationClass) {
    if (marker) marker->SetSpriteId(locationClass->iconSpriteId);
    if (location) location->SetSpriteId(locationClass->miniatureSpriteId);
  }
}

}  // namespace DskProgressBarNodesShared

// Both tags hold 0, so only their addresses tell the two events apart; compare addresses, not
// values.
const char DskProgressBarPathClickedEvent = 0;
const char DskProgressBarBossClickedEvent = 0;

// ---- regular node

// ---- boss node
