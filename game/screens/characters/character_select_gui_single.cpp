/*
 * Lets a solo player pick a saved hero, create or retire one, and move on into the lobby. Build
 * loads two frames and the button file, binds the buttons, fills the list and then places
 * everything; a change of UI settings runs the same steps again. Control arrives by two ways,
 * through Update, which turns the Enter key into button events, and through ProcessEvent, which
 * acts on those and on the events of the frames. The Play button has no fixed meaning: its event
 * id follows the state of the selected hero. Leaving goes through a queued transition whose
 * callbacks hold a reference to the screen.
 */
#include "game/screens/characters/character_select_gui_single.h"

#include <utility>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/retire_helpers.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/character_details_single_frame.h"
#include "game/screens/characters/character_select_gui.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_list.h"
#include "game/screens/characters/character_select_list_widget.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/pause_window.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/run_screens/run_screens_edges.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"

using namespace DskCharacterSelectGuiShared;

namespace {
// Both key handlers use it: with a hero selected Enter stands for the Play button, without one for
// Create.
constexpr int kKeyEnter = 13;
}  // namespace

VYR_CLASS(DskCharacterSelectGUISingle, DskCharacterSelectGUIBase)

void DskCharacterSelectGUISingle::RegisterProperties(Vyr::CppClass* cls) {
  // CONTROLS takes the two frames and the retire prompt, so emptying that group removes all three.
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls", DskCharacterSelectGUIBase::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Characters", DskCharacterSelectGUIBase::CHARACTERS,
                                               DskCharacterInstanceBase::StaticClass()));
}

DskCharacterSelectGUISingle::DskCharacterSelectGUISingle(int32_t mode, int32_t variant)
    : DskCharacterSelectGUIBase(mode, variant) {
  // Build belongs in this constructor and not in the base's: during the base constructor a virtual
  // call would not yet reach the overrides of this class.
  Build();
}

DskCharacterSelectGUISingle::DskCharacterSelectGUISingle(std::string name) : DskCharacterSelectGUIBase(std::move(name)) {
  Build();
}

DskCharacterSelectGUISingle::~DskCharacterSelectGUISingle() = default;

// The order matters. ShowSelection needs the details frame from LoadFrames, and UpdateLayout needs
// the play button and the floating elements from BindWidgets as well.
void DskCharacterSelectGUISingle::Build() {
  LoadFrames();
  BindWidgets();
  ReloadCharacters();
  ShowSelection();
  UpdateLayout();
}

void DskCharacterSelectGUISingle::ShowSelection() {
  // With nobody selected this passes null to the details frame.
  detailsFrame_->SetCharacter(GetSelectedCharacter());
  ShowSelectedHeroInTown();
}

void DskCharacterSelectGUISingle::ShowSelectedHeroInTown() {
  // The town may be without a billboard at this moment; the screen then works on without figures.
  DskTownCharBillboard* billboard = DskTown::FindCharactersObject();
  if (!billboard) return;
  const std::vector<DskCharacterWidget*>& figures = billboard->Widgets();
  // Handles the second and third figure only. The bounds allow for a shorter list: with two
  // figures just index 1 is touched, with none the loop does not run.
  for (size_t i = 1; i < figures.size() && i < 3; ++i) figures[i]->RequestAnimObjPath("");
  if (figures.empty()) return;
  DskCharacterInstanceBase* hero = GetSelectedCharacter();
  DskCharacterLook* look = hero ? hero->GetLook() : nullptr;
  figures[0]->RequestAnimObjPath(look ? look->animObj : "");
  // The state is reset only when there is a look to show; without a hero or a look it stays as it
  // was.
  if (look) figures[0]->currentState = 0;
}

// Creates new frames on each call, so a repeated call has to empty CONTROLS first, as the handler
// for changed UI settings does.
void DskCharacterSelectGUISingle::LoadFrames() {
  if (Vyr::GUIWidget* buttons = DskGUIHelpers::LoadVyrFile(kButtonsFile)) {
    InsertObject(buttons);
    // The loaded widget comes with a reference of its own, which is given up once the screen holds
    // the widget.
    buttons->Release();
  }
  selectFrame_ = new DskSelectCharacterFrame("Character select frame", DskSelectCharacterFrame::SINGLE_PLAYER_MODE);
  selectFrame_->SetBlockInput(false);
  InsertObject(selectFrame_.Get(), CONTROLS);
  detailsFrame_ = new DskCharacterDetailsSingleFrame("Character Details");
  detailsFrame_->SetBlockInput(false);
  InsertObject(detailsFrame_.Get(), CONTROLS);
}

void DskCharacterSelectGUISingle::BindWidgets() {
  // The get-or-create helpers return a reference that is adopted here, while FindByPath returns a
  // plain pointer that the StrongRef takes its own reference to. Mixing the two up would leak a
  // widget or release it too early.
  floatingElements_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Floating Elements"));
  Vyr::GUIWidget* floating = floatingElements_.Get();
  backButton_ = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(floating, "Back Button"));
  menuButton_ = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(floating, "menu_btn"));
  playButton_ = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(floating, "Play Button"));
  // A button file without them would leave the screen without a way on or back: placeholders keep
  // it working, and the log says what is missing.
  if (!backButton_) backButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(floating, "Back Button"));
  if (!menuButton_) menuButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(floating, "menu_btn"));
  if (!playButton_) playButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(floating, "Play Button"));
  // The ids are set in code, whatever the button file holds, because ProcessEvent switches on
  // them. Play starts as PLAY, and UpdatePlayButton changes it if the selected hero needs another
  // action.
  backButton_->SetEventId(BACK);
  menuButton_->SetEventId(MENU);
  playButton_->SetEventId(PLAY);
  // Must be read before UpdatePlayButton can put the retire tooltip on the button, or that text
  // would be kept as the button's own.
  playTooltip_ = playButton_->GetTooltipText();
  if (variant_ == GAME_VARIANT_ENDLESS)
    if (auto* title = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(floating, "Title")))
      title->SetLabel("char_sel_sngl_title_endless");
}

// Positions come from the design size and not from the previous position, so repeated calls do not
// add up. On a 1920 by 1080 design with a details frame 500 wide, the list stands at x 75, the
// details at 1920 - 500 - 75 = 1345, both at y 151.2, and the play button at y 980 with its own x.
void DskCharacterSelectGUISingle::UpdateLayout() {
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  const float w = static_cast<float>(screen.DesignWidth()), h = static_cast<float>(screen.DesignHeight());
  selectFrame_->SetPosition({75, 0.14f * h, 0});
  detailsFrame_->SetPosition({w - detailsFrame_->GetSize().x - 75, 0.14f * h, 0});
  Vyr::Point3D<float> play = playButton_->GetPosition();
  playButton_->SetPosition({play.x, h - 100, play.z});
  floatingElements_->SetSize({w, h});
}

// Null means that there is no list frame or that the list has no selection; callers have to handle
// both.
DskCharacterInstanceBase* DskCharacterSelectGUISingle::GetSelectedCharacter() const {
  return selectFrame_ ? selectFrame_->GetList()->GetSelectedCharacter() : nullptr;
}

// Rebuilds the list from the two groups of heroes, the regular ones before the legacy ones. It
// leaves the details panel's hero alone, so ShowSelection has to follow when the selection may
// have changed.
void DskCharacterSelectGUISingle::RefreshCharacterList() {
  DskCharacterSelectListWidget* list = selectFrame_->GetList();
  list->Clear();
  selectFrame_->UpdateScrollbar();
  for (DskCharacterInstanceBase* hero : Characters()) selectFrame_->AddCharacter(hero);
  for (DskCharacterInstanceBase* hero : LegacyCharacters()) selectFrame_->AddCharacter(hero);
  const size_t count = characters_.Size() + legacyCharacters_.Size();
  // Nine heroes leave the scrollbar disabled, the tenth enables it.
  selectFrame_->GetScrollbar()->SetEnabled(count > 9);
  selectFrame_->GetSelectAllCheckbox()->SetEnabled(count > 0);
  detailsFrame_->SetHasCharacter(count > 0);
  // This holds until the next Update, where UpdatePlayButton sets the state again and also takes
  // leaving_ into account.
  playButton_->SetEnabled(count > 0);
}

void DskCharacterSelectGUISingle::UpdatePlayButton() {
  // Once leaving_ is set the button stays disabled, which also blocks the Enter key, so a second
  // transition cannot be started from it.
  playButton_->SetEnabled(!leaving_ && characters_.Size() + legacyCharacters_.Size() > 0);
  const HeroRoad road = RoadOf(GetSelectedCharacter());
  // Indexed by HeroRoad, so the ids must stand in the order of that enum's values; a new road
  // needs an entry here.
  constexpr int32_t kIds[] = {PLAY, PLAY_REWARD, PLAY_LOCATION, RETIRE_LEGACY};
  const int32_t wanted = kIds[road];
  // The label is written only when the action changes. A freshly bound button carries PLAY, so it
  // keeps the label from its file until a hero needs something else.
  if (playButton_->GetEventId() != wanted) {
    playButton_->SetEventId(wanted);
    playButton_->SetLabel(RoadLabel(road, "char_sel_sngl_play_btn"));
  }
  // The retire tooltip explains the legacy hero only: a hero that can play gets the button's own back.
  playButton_->SetTooltipText(wanted == RETIRE_LEGACY ? std::string("char_sel_legacy_retire_tooltip") : playTooltip_);
}

// Sends the event a click on Play would send, with the button's current id, so Enter also opens a
// reward or location or retires a legacy hero. Returns 1 if there was nothing to do, otherwise the
// result of ProcessEvent.
int DskCharacterSelectGUISingle::HandleEnterKey() {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (!input.IsKeyPressed(kKeyEnter) || !GetSelectedCharacter() || !playButton_->IsEnabled()) return 1;
  Vyr::Event click(&Vyr::GUIEventActivated, playButton_->GetEventId(), playButton_.Get());
  return ProcessEvent(&click);
}

void DskCharacterSelectGUISingle::HandleCreateKey() {
  // With no hero to play, Enter makes one.
  DskSelectCharacterFrame* frame = selectFrame_.Get();
  Vyr::GUIButton* create = frame ? frame->GetCreateButton() : nullptr;
  // The missing selection is what separates this from HandleEnterKey, which requires a hero.
  if (!create || GetSelectedCharacter() || !DskGamepadHelpers::PressWidgetOnKeyboard(create, {kKeyEnter})) return;
  Vyr::Event click(&Vyr::GUIEventActivated, create->GetEventId(), create);
  // The event goes to the frame that owns the button and not to this screen, whose own switch
  // knows only the EventId values.
  frame->ProcessEvent(&click);
}

int DskCharacterSelectGUISingle::Update(Vyr::VyrTime dt) {
  // Event handlers called below may take the screen out of the app. This reference keeps it alive
  // until the method returns.
  Vyr::StrongRef<DskCharacterSelectGUISingle> self(this);
  int result = DskCharacterSelectGUIBase::Update(dt);
  // Has to run before HandleEnterKey, so that Enter uses the id that fits the hero selected now.
  UpdatePlayButton();
  HandleEnterKey();
  HandleCreateKey();
  DskGamepadHelpers::UpdatePadLabel(backButton_.Get());
  DskGamepadHelpers::UpdatePadLabel(playButton_.Get());
  return result;
}

std::vector<Vyr::WeakRef> DskCharacterSelectGUISingle::GetPadButtons() { return {Vyr::WeakRef(playButton_.Get())}; }

int DskCharacterSelectGUISingle::ProcessEvent(Vyr::VyrEvent* event) {
  // The cast comes before the kind is known, so param and sender may be read only inside a branch
  // that has checked the kind.
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &Vyr::GUIEventActivated) {
    switch (e->param) {
      case PLAY:
        EnterLobby(false);
        break;
      case PLAY_REWARD:
        // The hero is fetched before EnterLobby and passed on, so the reward screen does not
        // depend on the selection afterwards.
        if (DskCharacterInstanceBase* hero = GetSelectedCharacter()) {
          EnterLobby(true);
          OpenRewardScreen(hero);
        }
        break;
      case PLAY_LOCATION:
        if (DskCharacterInstanceBase* hero = GetSelectedCharacter()) {
          EnterLobby(true);
          OpenLocationScreen(hero);
        }
        break;
      case RETIRE_LEGACY:
        // A legacy hero is retired at once from the Play button; the prompt appears only for the
        // retire request event.
        RetireSelected();
        break;
      case BACK:
        ReturnToMainMenu();
        break;
      case MENU:
        if (DskGameCommonGUI* overlay = DskGameCommonGUI::Instance()) overlay->AddOverlay(new DskPauseWindow(false));
        break;
      default:
        break;
    }
    // The base class sees activations too, including those handled above.
    return DskCharacterSelectGUIBase::ProcessEvent(event);
  }
  if (event->kind == &DskCreateCharacterRequestedEvent) {
    RequestCreation();
    return 0;
  }
  if (event->kind == &DskCharacterSelectedEvent) {
    // The details take the hero from the event, while the town figure asks the list, so the list
    // must have made its selection before it sends this.
    detailsFrame_->SetCharacter(Vyr::Cast<DskCharacterInstanceBase>(e->sender));
    ShowSelectedHeroInTown();
    return 0;
  }
  if (event->kind == &DskRetireCharacterRequestedEvent) {
    OpenRetirePrompt();
    return 0;
  }
  if (event->kind == &DskRetireCharacterConfirmedEvent) {
    RetireSelected();
    return 0;
  }
  if (event->kind == &DskShowCharacterDetailsEvent) {
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
      common->OpenCharacterDetails(GetSelectedCharacter(), true);
    return 0;
  }
  if (event->kind == &OrvResolutionChangedEvent) {
    UpdateLayout();
    return 1;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    // The old frames must go before LoadFrames inserts new ones, or both sets would be in the
    // group. The steps after it repeat Build.
    EmptyGroup(CONTROLS);
    LoadFrames();
    BindWidgets();
    ReloadCharacters();
    ShowSelection();
    UpdateLayout();
    return DskCharacterSelectGUIBase::ProcessEvent(event);
  }
  return DskCharacterSelectGUIBase::ProcessEvent(event);
}

void DskCharacterSelectGUISingle::RequestCreation() {
  // Set before the transition is queued, so that Play is already disabled while it waits.
  leaving_ = true;
  // The callback captures this reference, so the screen lives at least until the transition lets
  // go of its callback.
  Vyr::StrongRef<DskCharacterSelectGUISingle> self(this);
  auto* transition = new DskGUIScreenTransition(SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_CHARACTER_CREATE);
  transition->onStart = [self] {
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::CREATE_CHAR);
    // The creation screen comes back here (screen 4) with the screen's mode and variant.
    InsertIntoApp(new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_SINGLE, self->GetMode() != SINGLE_PLAYER,
                                            static_cast<DskGameVariant>(self->GetVariant())));
    RemoveFromApp(self.Get());
  };
  Queue(transition);
}

void DskCharacterSelectGUISingle::RetireSelected() {
  // The reference keeps the hero alive while it is taken out of the lists, even if they held the
  // last one.
  Vyr::StrongRef<DskCharacterInstanceBase> hero(GetSelectedCharacter());
  if (!hero) {
    return Vyr::Fail<void>("CharacterSelectGUISingle -> no character selected for retirement");
  }
  // A true result ends the work here, with neither list nor details refreshed.
  if (RetireFromList(hero.Get())) return;
  RefreshCharacterList();
  // The details still show the retired hero until this passes them the new selection.
  ShowSelection();
  selectFrame_->ResetScroll();
}

// Only asks. The retirement itself follows when DskRetireCharacterConfirmedEvent reaches
// ProcessEvent.
void DskCharacterSelectGUISingle::OpenRetirePrompt() {
  if (!GetSelectedCharacter()) {
    return Vyr::Fail<void>("CharacterSelectGUISingle -> no character selected for retirement");
  }
  Vyr::StrongRef<DskRetireCharacterFrame> prompt(new DskRetireCharacterFrame(DskRetireCharacterFrame::RETIRE));
  InsertObject(prompt.Get(), CONTROLS);
}

void DskCharacterSelectGUISingle::EnterLobby(bool skipDelay) {
  // The party screen takes the hero now: a hero it refuses (its run has no paths on its floor) keeps
  // the player here, with the reason in the log.
  Vyr::StrongRef<Vyr::AppObject> lobby = GetDskScreenEdges().SinglePartyScreen(
      mode_, variant_, Vyr::Cast<DskCharacterInstanceSingle>(GetSelectedCharacter()));
  if (!lobby) return;
  // Set only after the party screen exists: a refused hero must leave the Play button usable.
  leaving_ = true;
  Vyr::StrongRef<DskCharacterSelectGUISingle> self(this);
  auto* transition = new DskGUIScreenTransition(SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_GAME_LOBBY_SINGLE);
  // The callback owns the party screen as well, since nothing else holds it between this method's
  // end and its insertion into the app.
  transition->onStart = [self, lobby] {
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::TOWN_MID);
    self->detailsFrame_->SwapBack(false);
    self->selectFrame_->SwapBack(false);
    // From here the screen shows no buttons, though the object itself stays in the app until
    // onSwitch.
    self->floatingElements_->DetachFromParents();
    InsertIntoApp(lobby.Get());
    // Drawn last, over the party screen, until the switch.
    if (OrvApp* app = OrvApp::Instance()) {
      app->RemoveObject(self.Get(), Vyr::App::ACTIVE_LAYERS);
      app->InsertObject(self.Get(), Vyr::App::ACTIVE_LAYERS);
    }
  };
  transition->onSwitch = [self] { RemoveFromApp(self.Get()); };
  // Skipped for heroes with a waiting reward or location, whose screen is opened right after this
  // call.
  if (!skipDelay) transition->SetFade(FADE_TIMED, 0.6f, 0.0f);
  Queue(transition);
}
