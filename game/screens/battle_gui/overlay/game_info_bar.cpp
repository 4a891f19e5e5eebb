/*
 * Fills and updates the widgets of a layout file, which the constructor looks up by path. The
 * setters store a value and write it to its label at once; nothing is refreshed per frame.
 * SetTormentPoints and endless mode in SetTorments both go through UpdateTormentDisplay, which
 * compares old and new points to decide whether the torment group enters or leaves the layout. The
 * floor tooltip is built on request from the stored number.
 */
#include "game/screens/battle_gui/overlay/game_info_bar.h"

#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/tooltip_system.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/torment_instance.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

namespace {

constexpr float kTooltipGap = 10;
constexpr uint32_t kShownIcon = 0xFFFFFFFFu, kHiddenIcon = 0x00FFFFFFu;

}  // namespace

void DskGameInfoBar::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskGameInfoBar;
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "Floor", 0, [](B& b) { return b.GetFloor(); }, [](B& b, const int32_t& v) { b.SetFloor(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "Torment", 0, [](B& b) { return b.GetTormentPoints(); }, [](B& b, const int32_t& v) { b.SetTormentPoints(v); }));
}

namespace {

// Replaces the top byte of the ARGB colour and keeps the RGB, so hidden text comes back in its own
// colour. Alpha must lie in 0 to 255.
void SetTextAlpha(Vyr::GUITextWidget* text, uint32_t alpha) {
  text->SetColor(Vyr::Color((text->GetColor().argb & 0x00FFFFFFu) | alpha << 24));
}

}  // namespace

VYR_CLASS(DskGameInfoBar, Vyr::GUIWidget)

DskGameInfoBar::DskGameInfoBar(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}, std::string(), 0, false) {
  // A file whose root is no widget is refused before anything of it is made; the parts are then
  // empty stand-ins.
  layout_ = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kLayoutFile));
  if (!layout_) layout_ = new Vyr::GUIWidget("layout", {0, 0, 0});
  layout_->SetPosition({0, 0, 0});
  SetSize(layout_->GetSize());
  if (InsertObject(layout_.Get(), Vyr::VYR_GROUP_DEFAULT, 0) == Vyr::VYR_GROUP_NONE)
    Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
  // This reference keeps the group, and with it the value, icon and grid, alive while
  // UpdateTormentDisplay has it out of the layout.
  torment_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(layout_.Get(), "torment"));
  tormentValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(layout_.Get(), "torment/value"));
  floorValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(layout_.Get(), "floor/value"));
  grid_ = Vyr::AdoptRef(GetWidgetOrCreate<DskTormentGrid>(layout_.Get(), "torment/TormentGrid", "DskTormentGrid"));
  tormentIcon_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(layout_.Get(), "torment/icon"));
}

DskGameInfoBar::~DskGameInfoBar() {
  grid_.Reset();
  floorValue_.Reset();
  tormentIcon_.Reset();
  tormentValue_.Reset();
  torment_.Reset();
  layout_.Reset();
}

void DskGameInfoBar::SetFloor(int32_t floor) {
  floorValue_->SetLabel(std::to_string(floor));
  floor_ = floor;
}

void DskGameInfoBar::SetTormentPoints(int32_t points) {
  const int32_t old = tormentPoints_;
  // Stored before the call because UpdateTormentDisplay reads the new value from the field and
  // gets only the old one as an argument.
  tormentPoints_ = points;
  UpdateTormentDisplay(old);
}

void DskGameInfoBar::UpdateTormentDisplay(int32_t oldPoints) {
  tormentValue_->SetLabel(std::to_string(tormentPoints_));
  // Only a crossing between 0 and 1 touches the layout: 3 to 0 removes the group, 0 to 2 inserts
  // it, 2 to 5 changes just the label. Without the test on the old points, a group already in
  // place would be inserted again.
  if (tormentPoints_ < 1 && oldPoints >= 1)
    layout_->RemoveObject(torment_.Get(), WIDGETS, 0);
  else if (tormentPoints_ >= 1 && oldPoints <= 0)
    layout_->InsertObject(torment_.Get(), WIDGETS, 0);
}

void DskGameInfoBar::SetTorments(DskCharacterInstanceBase* character) {
  // Without a character the grid keeps its present icons.
  if (!character) return;
  if (character->gameVariant == GAME_VARIANT_ENDLESS) {
    const int32_t old = tormentPoints_;
    // The grid lives inside the torment group, so the points are forced to 1 to keep that group in
    // the layout even if they were 0; the text and icon are only made transparent. The 1 stays
    // stored afterwards.
    tormentPoints_ = 1;
    UpdateTormentDisplay(old);
    SetTextAlpha(tormentValue_.Get(), 0);
    tormentIcon_->SetColor(Vyr::Color(kHiddenIcon));
    grid_->SetPosition({kEndlessGridX, kGridY, 0});
  } else {
    SetTextAlpha(tormentValue_.Get(), 255);
    tormentIcon_->SetColor(Vyr::Color(kShownIcon));
    grid_->SetPosition({kGridX, kGridY, 0});
  }
  // Emptying first keeps a repeated call from adding the same torments twice.
  grid_->RemoveAllWidgets();
  for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
    std::vector<Vyr::Object*> torments;
    character->EnumObjects(group, torments);
    for (Vyr::Object* object : torments) {
      auto* torment = Vyr::Cast<DskTormentInstance>(object);
      if (!torment) continue;
      Vyr::StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
      icon->SetTorment(torment, character->gameVariant);
      if (grid_->InsertObject(icon.Get(), DskTormentGrid::ITEMS, 1) == Vyr::VYR_GROUP_NONE)
        Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
    }
  }
}

int DskGameInfoBar::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind != &Vyr::GUIEventTooltipRequest) return Vyr::GUIWidget::ProcessEvent(event);
  auto* sender = Vyr::Cast<Vyr::GUIWidget>(static_cast<Vyr::Event*>(event)->sender);
  // Tooltip requests from other widgets also end here with 0 and don't reach the base class.
  if (!sender || sender->GetName() != "floor") return 0;
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  if (!system) return 0;
  const Vyr::Point3D<float> at = sender->GetAbsolutePosition();
  // The tooltip opens under the sender: at y 5 with a height of 40 it starts at 5 + 40 + 10 = 55.
  Vyr::ToolTip* tooltip =
      system->BeginTooltip(static_cast<int>(at.x), static_cast<int>(at.y + sender->GetSize().y + kTooltipGap),
                           static_cast<int>(kTooltipWidth), 0, nullptr, 0, 0, DskTooltips::kReplacingPriority);
  DskTooltips::AddLine(tooltip, Vyr::FormatString(OrvLocalizedText("floor_no"), 1, std::to_string(floor_)),
                       DskTooltips::kBodyFont, DskTooltips::kWrapCentred, DskTooltips::kWhite,
                       DskTooltips::SpriteTable(), DskTooltips::kNormalScale);
  return 0;
}
