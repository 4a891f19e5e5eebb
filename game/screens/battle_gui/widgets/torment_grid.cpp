/*
 * Shows a row of torment icons either through the base grid or as one combined icon that sits in a
 * group of its own. UpdateWidget makes that choice anew on each call and stores it in a flag;
 * RenderWidget and GetContentSize only read the flag, so they follow the latest update.
 * ShowTormentsOf refills the item group from a hero, and the combined icon's tooltip is built from
 * whatever torment widgets that group holds at the time.
 */
#include "game/screens/battle_gui/widgets/torment_grid.h"

#include <algorithm>
#include <vector>

#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"

namespace {

constexpr float kTooltipLift = 10;

}  // namespace

void DskTormentGrid::RegisterProperties(Vyr::CppClass* cls) {
  // The group accepts any GUI widget, which is why UpdateWidget casts each item before treating it
  // as a torment icon.
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskTormentGrid::ITEMS, Vyr::GUIWidget::StaticClass()));
}

namespace {

Vyr::Point3D<float> Shifted(Vyr::Point3D<float> a, Vyr::Point3D<float> b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

VYR_CLASS(DskTormentGrid, OrvWidgetGrid)
VYR_BUILDABLE_FROM_STREAMS(DskTormentGrid)

DskTormentGrid::DskTormentGrid(std::string name) : OrvWidgetGrid(std::move(name), {0, 0, 0}, 250, 250) {
  // Both existing groups are fetched before the table is resized and put back afterwards, so slots
  // 0 and 1 keep them whatever the resize does to its entries.
  Vyr::IDynGroup* items = GetGroup(ITEMS);
  Vyr::IDynGroup* second = GetGroup(SECOND);
  SetGroupCount(3);
  SetGroup(ITEMS, items);
  SetGroup(SECOND, second);
  // Made by the constructor, so never written to a file.
  combinedIcon_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(COMBINED_ICON, &combinedIcon_);
  Vyr::StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
  InsertObject(icon.Get(), COMBINED_ICON, 0);
  if (!Widgets().Members().empty() && !GetLockControls()) Arrange();
  // The icon holds the class; the grid keeps none of its own.
  Vyr::StrongRef<DskTormentClass> combo(new DskTormentClass("Combo torment"));
  // Has to be set before SetTormentClass, which copies the sprite id into the icon at that moment.
  combo->spriteId = kComboSprite;
  icon->SetTormentClass(combo.Get());
  // The icon still records that a tooltip was asked for; the grid reads that in UpdateWidget and
  // shows the list of all torments instead of the placeholder's own text.
  icon->SetTooltipOnHover(false);
}

// The table must not keep the member group past this destructor: the base clears every group it lists.
DskTormentGrid::~DskTormentGrid() {
  RemoveAllGroups(true);
}

Vyr::Point3D<float> DskTormentGrid::GetCombinedIconOffset() {
  DskTormentWidget* icon = combinedIcon_.Get();
  const float iconWidth = icon ? icon->GetSize().x : 0;
  const float width = GetSize().x;
  // In a grid 250 wide with an icon of 60, case 1 gives 95, and case 2 with a margin of 5 gives
  // 185.
  switch (horizontalAlignment) {
    case 1:
      return {(width - iconWidth) / 2, 0, 0};
    case 2:
      return {width - margins.x - iconWidth, 0, 0};
    default:
      return {0, 0, 0};
  }
}

Vyr::Point2D<float> DskTormentGrid::GetContentSize() {
  if (combined_ && combinedIcon_.Get()) return combinedIcon_.Get()->GetSize();
  return OrvWidgetGrid::GetContentSize();
}

int DskTormentGrid::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const auto& items = Widgets().Members();
  const float room = std::min(maxCellSize, GetSize().y);
  // The first torment icon stands for the items; without one there is nothing to combine.
  DskTormentWidget* first = nullptr;
  for (Vyr::GUIWidget* item : items)
    if ((first = Vyr::Cast<DskTormentWidget>(item))) break;
  // With a maximum cell size of 50 and a grid height of 60 the room is 50 and the limit 40: icons
  // 30 high are combined, icons 45 high are not. A single item is never combined.
  combined_ = first && items.size() > 1 && room * kCombineShare > first->GetSize().y;
  DskTormentWidget* icon = combinedIcon_.Get();
  if (!combined_ || !icon) return OrvWidgetGrid::UpdateWidget(dt, offset);

  icon->SetTooltipMode(first->GetTooltipMode());
  icon->SetSize({room, room});
  // The icon is updated with the grid's own offset, so for this call its position must include the
  // grid's position and the alignment.
  icon->SetPosition(Shifted(GetPosition(), GetCombinedIconOffset()));
  // An icon that finishes disappearing detaches itself inside its update; this reference keeps it
  // alive for the uses below.
  Vyr::StrongRef<DskTormentWidget> held(icon);
  icon->UpdateWidget(dt, offset);
  // The icon clears this flag at the start of its update, so a request seen here arrived during
  // the call above.
  if (icon->WasTooltipRequested()) {
    std::vector<DskTormentWidget*> torments;
    for (Vyr::GUIWidget* item : items)
      if (auto* torment = Vyr::Cast<DskTormentWidget>(item)) torments.push_back(torment);
    // Must be read before the position is reset, or the tooltip would be anchored at the wrong
    // place.
    const Vyr::GUIRect rect = icon->GetRect(offset);
    DskTooltips::ShowTormentGridTooltip(torments, static_cast<int>(rect.right),
                                        static_cast<int>(rect.top - kTooltipLift));
  }
  // RenderWidget adds the grid's position and the alignment through the offset; leaving them in
  // the icon's position would count them twice.
  icon->SetPosition({0, 0, 0});
  return 1;
}

int DskTormentGrid::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (!combined_) return OrvWidgetGrid::RenderWidget(dt, offset, param);
  if (DskTormentWidget* icon = combinedIcon_.Get())
    icon->RenderWidget(dt, Shifted(Shifted(offset, GetPosition()), GetCombinedIconOffset()), param);
  return 1;
}

void DskTormentGrid::ShowTormentsOf(DskCharacterInstanceBase* hero, int32_t tooltipMode) {
  // Comes before the null check, so passing no hero empties the grid.
  RemoveAllWidgets();
  if (!hero) return;
  for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
    std::vector<Vyr::Object*> torments;
    hero->EnumObjects(group, torments);
    for (Vyr::Object* object : torments)
      if (auto* torment = Vyr::Cast<DskTormentInstance>(object)) {
        Vyr::StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
        InsertObject(icon.Get(), ITEMS, 1);  // appended: the order of the groups
        icon->SetTorment(torment, tooltipMode);
      }
  }
}
