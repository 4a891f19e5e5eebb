/*
 * Shows one hero's figures, artifacts and torments, and turns button clicks into requests to the
 * parents. A derived panel names its layout file; the layout must be imported before the widgets
 * are bound, because binding looks them up by path. SetCharacter fills the widgets from a hero and
 * SetHasCharacter replaces the content with placeholders, both leaving the portrait to the derived
 * panel's SetAvatar. Texts and buttons may be missing from a layout and are tested before use,
 * while the grids and the torment icon are used untested once bound.
 */
#include "game/screens/characters/character_details_base_frame.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/resource.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/common/companion_select_screen_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/gui/gui_utils.h"

using namespace DskCharacterDetailsFrameShared;

namespace {
// A text the layout lacks is skipped, so the remaining values still show.
void SetText(Vyr::GUITextWidget* text, const std::string& label) {
  if (text) text->SetLabel(label);
}

// To the parents one after the other until one consumes it.
void SendUp(Vyr::Object* from, const void* kind) {
  Vyr::Event request(kind, 0, from);
  from->SendEventToParents(&request);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskCharacterDetailsBaseFrame, "DskCharacterDetailsBaseFrame", nullptr, nullptr, nullptr,
                    &RegisterCharacterDetailsFrameProperties, VYR_BASE(DskCharacterDetailsBaseFrame, Vyr::GUIFrame))

DskCharacterDetailsBaseFrame::DskCharacterDetailsBaseFrame(std::string name, std::string file)
    : Vyr::GUIFrame(std::move(name)), file_(std::move(file)) {
  // Construction loads no layout and leaves the widget references null. SetCharacter and
  // SetHasCharacter use the grids directly, so BindWidgets has to run before either of them.
  SetBlockInput(false);
}

// Defaulted here rather than in the header, where several of the widget classes held by the
// references are only forward-declared.
DskCharacterDetailsBaseFrame::~DskCharacterDetailsBaseFrame() = default;

void DskCharacterDetailsBaseFrame::ImportFrameFile() {
  Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(file_));
  // Without a file the panel keeps its present widgets and name.
  if (!file) return;
  // The frame file names its frame; the panel keeps the name its screen gave it.
  const std::string name = GetName();
  Import(0, file.Get());
  SetName(name);
}

void DskCharacterDetailsBaseFrame::BindWidgets() {
  tormentValue_ = Find<Vyr::GUITextWidget>(this, "Stats/Torment Value");
  tormentIcon_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Stats/Torment Icon"));
  floorValue_ = Find<Vyr::GUITextWidget>(this, "Stats/Floor Value");
  resourceValue_ = Find<Vyr::GUITextWidget>(this, "Stats/Resource Value");
  hpValue_ = Find<Vyr::GUITextWidget>(this, "Stats/HP Value");
  artifactGrid_ = Vyr::AdoptRef(GetWidgetOrCreate<DskArtifactGrid>(this, "Artifacts", "DskArtifactGrid"));
  tormentGrid_ = Vyr::AdoptRef(GetWidgetOrCreate<DskTormentGrid>(this, "Stats/TormentGrid", "DskTormentGrid"));
  cardsButton_ = Find<Vyr::GUIButton>(this, "Cards/Cards Button");
  // Retire is left out of the check below, since the panel works without it and DropRetireButton
  // removes it on purpose.
  retireButton_ = Find<Vyr::GUIButton>(this, "Retire");
  // The texts and buttons come with the frame file; without them the panel can show nothing.
  if (!tormentValue_ || !floorValue_ || !resourceValue_ || !hpValue_ || !cardsButton_)
    Vyr::Log(Vyr::LOG_ERROR, "DskCharacterDetailsBaseFrame -> '%s' lacks the panel's texts or buttons",
             file_.c_str());
  // ProcessEvent switches on these ids. AVATAR is not assigned here, because this class holds no
  // portrait widget of its own.
  if (cardsButton_) cardsButton_->SetEventId(CARDS);
  if (retireButton_) retireButton_->SetEventId(RETIRE);
}

// Goes by the id alone and not by the sender, so an activation with id 1, 2 or 3 that arrives here
// is taken as avatar, cards or retire. Other widgets in the panel must not use these ids for
// something else.
int DskCharacterDetailsBaseFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    switch (static_cast<Vyr::Event*>(event)->param) {
      case AVATAR:
        OpenAvatars();
        return 0;
      case CARDS:
        SendUp(this, &DskShowCharacterDetailsEvent);
        return 0;
      case RETIRE:
        SendUp(this, &DskRetireCharacterRequestedEvent);
        return 0;
      default:
        break;
    }
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

int DskCharacterDetailsBaseFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // The game's drawer has to be current before the base class updates the widgets, and it stays
  // current afterwards. Without a game or a drawer the current one is kept.
  if (DuskvaneGame* game = DuskvaneGame::Instance())
    if (Vyr::IGUIDrawer* drawer = game->GetGUIDrawer()) Vyr::IGUIDrawer::SetCurrent(drawer);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

void DskCharacterDetailsBaseFrame::OpenAvatars() {
  DskGameCommonGUI* overlay = DskGameCommonGUI::Instance();
  if (!overlay) {
    return Vyr::Fail<void>("DskCharacterDetailsBaseFrame -> couldn't find common gui");
  }
  // The local reference ends with this method; from then on the window is held by the overlay it
  // was inserted into.
  Vyr::StrongRef<OrvWindowAvatars> avatars(new OrvWindowAvatars("Avatars"));
  avatars->CenterOnScreen();
  overlay->InsertObject(avatars.Get(), DskGameCommonGUI::GUI_ELEMENTS);
}

void DskCharacterDetailsBaseFrame::SetCharacter(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  // Keeps the hero alive until the method ends, including during the call to the virtual
  // SetAvatar.
  Vyr::StrongRef<DskCharacterInstanceBase> held(hero);
  // An int16_t prints as at most 6 characters, as in -32768, so two of them with the slash and the
  // terminator need 14 of the 32. A hero with 45 of 60 hit points shows 45/60.
  char health[32];
  std::snprintf(health, sizeof(health), "%d/%d", static_cast<int16_t>(hero->GetCharParam(CP_CURRENT_HP)),
                static_cast<int16_t>(hero->GetCharParam(CP_MAX_HP)));
  SetText(hpValue_.Get(), health);
  SetText(resourceValue_.Get(), std::to_string(hero->GetCharParam(CP_GEMSTONES)));
  SetText(floorValue_.Get(), std::to_string(hero->GetCharParam(CP_FLOOR)));
  SetText(tormentValue_.Get(), std::to_string(hero->SumTormentPoints()));
  // A hero without a class leaves the previous title in place.
  if (DskCharacterClass* cls = hero->GetCharacterClass()) {
    // Already the text: the label is not looked up again.
    SetUseTable(false);
    SetLabel(Vyr::Root::Get()->GetStringTable().GetString(cls->GetName() + "_disp_name_cap"));
  }

  artifactGrid_->RemoveAllWidgets();
  std::vector<Vyr::Object*> artifacts;
  hero->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, artifacts);
  for (Vyr::Object* object : artifacts) {
    auto* artifact = Vyr::Cast<DskArtifactInstance>(object);
    // Only active artifacts of a visible class get a widget. The class is tested for null before
    // its visibility is read, so the order of these conditions matters.
    if (!artifact || artifact->GetState() != DskArtifactInstance::STATE_ACTIVE || !artifact->GetArtifactClass() ||
        !artifact->GetArtifactClass()->isVisible)
      continue;
    Vyr::StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    artifactGrid_->InsertObject(widget.Get(), Vyr::GUIWidget::WIDGETS, 1);  // in the hero's order
    widget->SetArtifactInstance(artifact);
  }
  SetAvatar(hero);
  // An endless run shows no torment points, and its torment grid is not filled. The references
  // stay set after the detach, so a second call can still write the value and detach again.
  if (hero->gameVariant == GAME_VARIANT_ENDLESS) {
    if (tormentValue_) tormentValue_->DetachFromParents();
    tormentIcon_->DetachFromParents();
  } else {
    tormentGrid_->ShowTormentsOf(hero, hero->gameVariant);
  }
}

// Clearing the reference makes SetHasCharacter skip the button from then on and turns a second
// call into a no-op.
void DskCharacterDetailsBaseFrame::DropRetireButton() {
  if (!retireButton_) return;
  retireButton_->DetachFromParents();
  retireButton_.Reset();
}

// With true this only enables the buttons; the values themselves come from SetCharacter.
void DskCharacterDetailsBaseFrame::SetHasCharacter(bool has) {
  if (!has) {
    SetAvatar(nullptr);
    for (Vyr::GUITextWidget* text : {floorValue_.Get(), resourceValue_.Get(), tormentValue_.Get(), hpValue_.Get()})
      SetText(text, "-");
    // Here the label is a string table key, so the lookup that SetCharacter switched off must be
    // on again; otherwise the key itself would be shown.
    SetUseTable(true);
    SetLabel("no_character_details_label");
    artifactGrid_->RemoveAllWidgets();
    tormentGrid_->RemoveAllWidgets();
  }
  if (retireButton_) retireButton_->SetEnabled(has);
  if (cardsButton_) cardsButton_->SetEnabled(has);
}

void DskCharacterDetailsBaseFrame::ShowAvatar(Vyr::GUISpriteWidget* avatar, DskCharacterInstanceBase* hero) {
  if (!avatar) return;
  // A hero without a look is treated like no hero and gets the default portrait.
  DskCharacterLook* look = hero ? hero->GetLook() : nullptr;
  avatar->SetTexture(look ? look->GetAvatarTexture()
                          : Vyr::TextureManager::Get()->GetTexture(DskCharacterLook::kDefaultAvatarTexture, false));
  // The sprite id belongs to the texture set just before, so both fall back together: the default
  // texture goes with sprite 0.
  avatar->SetSpriteId(look ? static_cast<int32_t>(look->defaultAvatar) : 0);
}
