/*
 * Shows one companion on offer as a reward and carries the choice to the parent widgets. The
 * constructor loads the layout, SetCompanion fills it and makes the companion instance, and
 * UpdateWidget then handles the details request, the cursor and the choice. With room in the party
 * the choice goes to the parents at once; with a full party it waits for a retire frame, whose
 * event comes back through ProcessEvent. The same instance serves the display, the details screen,
 * the retire frame and the final event, so SetCompanion has to run before a choice can carry a
 * companion.
 */
#include "game/screens/run_screens/companion_reward_widget.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/input_box.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_map_boss_sync.h"
#include "game/rules/run/torment_instance.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"
#include "game/screens/battle_gui/rewards/reward_input.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/reward_choice_window.h"
#include "launcher/gui/gui_utils.h"

using namespace DskRewardChoiceWindowShared;

namespace {
// Does nothing when the path finds no widget or one of another type, so a layout may leave a label
// out.
void SetText(Vyr::Object* root, const char* path, const std::string& text) {
  if (auto* label = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(root, path))) {
    // Callers pass finished text, such as a localized name or "45/60", so the label's table is
    // turned off before the text is set.
    label->SetUseTable(false);
    label->SetLabel(text);
  }
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskCompanionRewardWidget, "DskCompanionRewardWidget",
                    &Vyr::NamedFactoryOf<DskCompanionRewardWidget>, &Vyr::DefaultFactoryOf<DskCompanionRewardWidget>,
                    nullptr, &RegisterRewardChoiceWindowProperties, VYR_BASE(DskCompanionRewardWidget, Vyr::GUIWidget))

DskCompanionRewardWidget::DskCompanionRewardWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  SetLabel("");
  // The large variant first with the large interface; the regular file otherwise, or when it is missing.
  Vyr::StrongRef<Vyr::GUIWidget> layout = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kLayoutFile));
  // Without a layout the widget stays empty and both grids stay null, which is why SetCompanion
  // checks the grids before it uses them.
  if (!layout) {
    Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", kLayoutFile);
    return;
  }
  // The lookups in SetCompanion start from this widget, and their paths begin with "layout/", so
  // they depend on this name.
  layout->SetName("layout");
  layout->SetPosition({0, 0, 0});
  // SetCompanion centres the health and torments across this width.
  SetSize(layout->GetSize());
  // These lookups start at the layout itself, so their paths carry no "layout/" prefix.
  artifactGrid_ = Vyr::Cast<DskArtifactGrid>(GUIUtils::FindByPath(layout.Get(), "artifact_grid"));
  tormentGrid_ = Vyr::Cast<DskTormentGrid>(GUIUtils::FindByPath(layout.Get(), "torment_grid"));
  if (InsertObject(layout.Get(), WIDGETS) < 0)
    Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
}

DskCompanionRewardWidget::~DskCompanionRewardWidget() = default;

DskCompanionClass* DskCompanionRewardWidget::GetCompanionClass() const { return companion_.Get(); }

DskCharacterInstanceCompanion* DskCompanionRewardWidget::GetCompanionInstance() const { return instance_.Get(); }

DskArtifactGrid* DskCompanionRewardWidget::GetArtifactGrid() const { return artifactGrid_.Get(); }

DskTormentGrid* DskCompanionRewardWidget::GetTormentGrid() const { return tormentGrid_.Get(); }

Vyr::HierHierarchyWidget* DskCompanionRewardWidget::GetHierarchy() const { return hierarchy_.Get(); }

// The reference is weak and does not keep the frame alive. Once the frame is destroyed this gives
// null again, and UpdateWidget lets the offer be taken once more.
DskCompanionRetireFrame* DskCompanionRewardWidget::GetRetireFrame() const {
  return retireFrame_.GetAs<DskCompanionRetireFrame>();
}

// Fills the layout from top to bottom and stops early when something is missing: a null companion
// leaves only the details button set up, and a failed instance leaves the health and torments
// unfilled.
void DskCompanionRewardWidget::SetCompanion(DskCompanionClass* companion, DskCharacterInstanceSingle* hero,
                                            Vyr::RandomEngine& generator) {
  companion_ = companion;
  hero_ = hero;
  detailsButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "layout/details_btn"));
  // ProcessEvent compares an activation with this id to tell a press on the details button from
  // other buttons.
  detailsButton_->SetEventId(kDetailsButtonId);
  if (!companion) return;
  DskCharacterLook* look = companion->GetCharacterLook();
  if (auto* image = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(this, "layout/avatar_btn/image"))) {
    // A companion without a look gets the default avatar texture, and the sprite id from the
    // layout is kept.
    image->SetTexture(look ? look->GetAvatarTexture()
                           : Vyr::TextureManager::Get()->GetTexture(DskCharacterLook::kDefaultAvatarTexture, false));
    if (look) image->SetSpriteId(look->defaultAvatar);
  }
  hierarchy_ = Vyr::Cast<Vyr::HierHierarchyWidget>(GUIUtils::FindByPath(this, "layout/char_hierarchy"));
  if (hierarchy_ && look) hierarchy_->SetHierarchyPath(look->dungHierarchy);
  SetText(this, "layout/title", companion->GetLocalizedName());
  if (auto* label = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(this, "layout/class_name"))) {
    const DskGUIHelpers::CompanionClassLabel text = DskGUIHelpers::GetCompanionClassLabel(companion);
    label->SetUseTable(false);
    label->SetLabel(text.text);
    label->SetColor(Vyr::Color(text.colour));
  }
  SetText(this, "layout/description", companion->GetDescription());
  // The floor decides both which artifacts are shown and how far the instance is levelled. Without
  // a hero it counts as 1 for the artifacts, and the instance is not levelled at all.
  const int32_t floor = hero ? hero->GetCurrentFloor() : 1;
  if (artifactGrid_)
    for (DskArtifactClass* artifact : companion->GetArtifactsUpToFloor(floor))
      if (artifact && artifact->isVisible) {
        Vyr::StrongRef<DskArtifactWidget> icon(new DskArtifactWidget("art"));
        icon->SetArtifactClass(artifact);
        artifactGrid_->InsertObject(icon.Get(), WIDGETS);
      }
  // The instance is made when the offer is shown, not when it is taken, so the player receives the
  // very companion on display. Only the branch with a hero is given the generator.
  instance_ = hero ? companion->CreateInstanceForCharacter(hero, generator) : companion->CreateInstance();
  if (!instance_) return;
  // Levelling comes before the health is read and the torments are listed, so both show the
  // companion as it stands on the hero's floor.
  if (hero) instance_->LevelUpTo(floor);
  // The offered companion walks the paths the hero and its companions chose.
  SyncRunMap();
  // Two 32-bit numbers take at most 11 characters each, so with the slash and the terminator 24 of
  // the 32 bytes are enough.
  char health[32];
  std::snprintf(health, sizeof(health), "%d/%d", instance_->GetCharParam(CP_CURRENT_HP),
                instance_->GetCharParam(CP_MAX_HP));
  SetText(this, "layout/hp_group/hp_value", health);
  if (!tormentGrid_) return;
  for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
    // A fresh list for each group keeps the first group's torments from being added to the grid a
    // second time.
    std::vector<Vyr::Object*> torments;
    instance_->EnumObjects(group, torments);
    for (Vyr::Object* object : torments)
      if (auto* torment = Vyr::Cast<DskTormentInstance>(object)) {
        Vyr::StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
        icon->SetTorment(torment, 0);
        tormentGrid_->InsertObject(icon.Get(), WIDGETS);
      }
  }
  // The grid's content size is read just below, so it gets an update with zero time after the
  // icons have gone in.
  tormentGrid_->UpdateWidget(0, {0, 0, 0});
  // The health and the torments side by side, the pair centred across the offer.
  auto* group = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(this, "layout/hp_group"));
  if (!group) return;
  const float gridWidth = tormentGrid_->GetContentSize().x;
  // For an offer 400 wide, a health group of 100 and torments of 60, left is (400 - 100 - 60) / 2
  // = 120. The torments then start at 220 and end at 280, which leaves 120 on the right as well.
  const float left = (GetSize().x - group->GetSize().x - gridWidth) / 2;
  group->SetPosition({left, group->GetPosition().y, group->GetPosition().z});
  tormentGrid_->SetPosition(
      {left + group->GetSize().x, tormentGrid_->GetPosition().y, tormentGrid_->GetPosition().z});
}

// With no hero, or with fewer than two companions, the event goes out at once. From two companions
// on, nothing is sent here and ProcessEvent finishes the choice.
void DskCompanionRewardWidget::Choose() {
  if (hero_ && hero_->GetCompanions().size() >= kMaxCompanions) {
    // One decision at a time: a second press while the frame is up opens no second frame.
    if (GetRetireFrame()) return;
    const std::vector<Vyr::Object*> current = hero_->GetCompanions();
    Vyr::StrongRef<DskCompanionRetireFrame> frame(new DskCompanionRetireFrame("retire frame"));
    // Reading the first two entries relies on the size check above, which guarantees at least
    // kMaxCompanions of them.
    frame->SetCompanions(Vyr::Cast<DskCharacterInstanceCompanion>(current[0]),
                         Vyr::Cast<DskCharacterInstanceCompanion>(current[1]), instance_.Get());
    // Observing the frame is what brings its retirement event to ProcessEvent; without it the
    // choice would never complete.
    frame->AddObserver(this);
    DskGameCommonGUI::InsertWindow(frame.Get());
    retireFrame_ = frame.Get();
    return;
  }
  Vyr::Event chosen(&DskGUIEventCompanionChosen, 0, instance_.Get());
  SendEventToParents(&chosen);
}

// Runs once when the offer is filled and again after a retirement, because the party has changed
// by then. The offered instance is left out of the teammates so that it is not matched against
// itself.
void DskCompanionRewardWidget::SyncRunMap() {
  if (!instance_ || !hero_) return;
  DskRunMapBossSync sync(instance_.Get(), hero_.Get());
  for (Vyr::Object* member : hero_->GetCompanions())
    if (member != instance_.Get()) sync.AddTeammate(Vyr::Cast<DskCharacterInstanceBase>(member));
  sync.Apply();
}

// Events are cast only after their kind has matched; a null event goes on to the base class. The
// retirement test also asks for a sender, because with no frame open retireFrame_ gives null and
// an event without a sender would match it.
int DskCompanionRewardWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated &&
      static_cast<Vyr::Event*>(event)->param == kDetailsButtonId) {
    // Only the request is noted here; UpdateWidget opens the screen and blocks the input that
    // belongs to the same press.
    openDetails_ = true;
    return 0;
  }
  // Only this offer's own retire frame completes it: the retirement has made room for the offered companion.
  if (event && event->kind == &DskCompanionRetiredEvent && static_cast<Vyr::Event*>(event)->sender &&
      static_cast<Vyr::Event*>(event)->sender == retireFrame_.Get()) {
    // Parents may drop this widget while they handle the event, so a local reference keeps it
    // alive until the method returns.
    Vyr::StrongRef<DskCompanionRewardWidget> held(this);
    // Cleared before the event goes out, so GetRetireFrame already reports no open frame to
    // whoever handles it.
    retireFrame_.Reset();
    SyncRunMap();
    Vyr::Event chosen(&DskGUIEventCompanionChosen, 0, instance_.Get());
    SendEventToParents(&chosen);
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

int DskCompanionRewardWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Child updates, or the choice below, can lead to this widget being removed, and its members are
  // still used afterwards.
  Vyr::StrongRef<DskCompanionRewardWidget> held(this);
  if (Vyr::GUIWidget::UpdateWidget(dt, offset) == 0) return 0;
  // Checked before the offer itself, and it returns, so one update never both opens the details
  // and takes the companion.
  if (openDetails_) {
    openDetails_ = false;
    if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->OpenCharacterDetails(instance_.Get(), true);
    // The press that opened the details is not also a click on the offer.
    if (Vyr::Root* root = Vyr::Root::Instance()) root->GetInputState().blocked = 1;
    return 0;
  }
  Vyr::InputState* input = DskRewardInput();
  if (input && DskRewardKeysFree() && hierarchy_) {
    const Vyr::Point3D<float> at = hierarchy_->GetAbsolutePosition();
    const int32_t facing = DskCompanionRetireFrame::FacingAngle(static_cast<float>(input->cursorX),
                                                                static_cast<float>(input->cursorY), at.x, at.y);
    // The direction is set only when the angle has changed, not on every update.
    if (hierarchy_->GetDirection() != facing) hierarchy_->SetDirection(facing);
  }
  if (detailsButton_) DskGamepadHelpers::UpdatePadSprite(detailsButton_.Get());
  const bool over = IsMouseOver(offset);
  // While the retire frame decides, the offer waits for its answer.
  if (!GetRetireFrame() && DskRewardOfferTaken(over, hotkey_)) {
    Choose();
    return 0;
  }
  // Reached while the retire frame is open too, so the hover motion goes on although the offer
  // cannot be taken.
  motion_.Advance(static_cast<float>(dt), over);
  return 1;
}

int DskCompanionRewardWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  return DskRewardOfferMotion::DrawScaled(this, motion_.Scale(), dt, offset, param);
}
