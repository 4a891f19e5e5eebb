/*
 * Lets the player act on the running game from a pause menu: a control sends the activated event
 * with its id, and ProcessEvent turns the id into a window swap, a prompt, a quit or a return.
 * Build imports the layout, binds the controls and sets up pad navigation; a change of the
 * interface settings repeats these steps on the open window. The retire prompt answers through an
 * event that the window observes, and that event retires the hero. While it lives, the window
 * keeps the application's feedback tab out, and its destructor tells the common overlay that the
 * pause is over.
 */
#include "game/screens/common/pause_window.h"

#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/retire_helpers.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/town/town.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/achievements/window_achievements.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/side_button.h"

namespace {

OrvSideButton* FeedbackButton() {
  OrvApp* app = OrvApp::Instance();
  return app ? Vyr::Cast<OrvSideButton>(app->GetFeedbackButton()) : nullptr;
}

}  // namespace

void DskPauseWindow::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

namespace {

// Indexed by EventId: BindButtons reads entry 4, Buttons/Leave, for LEAVE = 4. A new control needs
// its id and its path at the same position, and buttons_ must have a slot for it.
constexpr const char* kControlPaths[] = {"Avatar",        "Profile/Awards", "Buttons/Options", "Buttons/Abandon",
                                         "Buttons/Leave", "Buttons/Exit",   "Bottom/Resume"};

// The hero of the common overlay, or null.
DskCharacterInstanceBase* CommonCharacter() {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  return common ? common->GetCharacter() : nullptr;
}

}  // namespace

VYR_CLASS(DskPauseWindow, Vyr::GUIFrame)

DskPauseWindow::DskPauseWindow(bool abandonAllowed) : Vyr::GUIFrame(kName, {300, 200, 0}) { Build(abandonAllowed); }

DskPauseWindow::DskPauseWindow(std::string) : DskPauseWindow(true) {}

DskPauseWindow::~DskPauseWindow() {
  // The overlay tells its observers and the battle that the pause is over.
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) {
    DskEventPauseMenu closed(DskEventPauseMenu::CLOSED);
    gui->ProcessEvent(&closed);
  }
  // UpdateWidget writes kFeedbackShownTime in each update; this last write replaces it, so the
  // window no longer holds the tab out.
  if (OrvSideButton* feedback = FeedbackButton()) feedback->shownTime = -2.0f;
}

void DskPauseWindow::ImportLayout() {
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(kLayout)) {
    Vyr::StrongRef<Vyr::File> held(file);
    // The import can bring in the name stored in the layout, so the window's own name is saved
    // before it and set again after it.
    const std::string name = GetName();
    Import(0, file);
    SetName(name);
  }
}

void DskPauseWindow::Build(bool abandonAllowed) {
  ImportLayout();
  BindButtons(abandonAllowed);
  CenterOnScreen();
  RebuildPadNavigation(false);
  SetCustomDrawer("DskDuskvaneGUIDrawer");
  // The feedback tab is drawn above the window: last in the application's first group.
  if (OrvSideButton* feedback = FeedbackButton()) {
    // Leaving the application could drop the last reference to the tab, so held keeps it alive
    // until it is inserted again. The application itself needs no null test, as FeedbackButton
    // returns null without one.
    Vyr::StrongRef<OrvSideButton> held(feedback);
    OrvApp* app = OrvApp::Instance();
    app->RemoveObject(feedback);
    app->InsertObject(feedback, Vyr::VYR_GROUP_DEFAULT, 1);
  }
}

void DskPauseWindow::BindButtons(bool abandonAllowed) {
  avatar_ = Vyr::AdoptRef(GetWidgetOrCreate<OrvAvatarButton>(this, kControlPaths[AVATAR], "OrvAvatarButton"));
  avatar_->SetEventId(AVATAR);
  // The loop starts at AWARDS because the avatar is not a GUIButton and has its own reference.
  for (int id = AWARDS; id <= RESUME; ++id) {
    buttons_[id] = Vyr::AdoptRef(GetWidgetOrCreateButton(this, kControlPaths[id]));
    buttons_[id]->SetEventId(id);
  }
  buttons_[ABANDON]->SetEnabled(abandonAllowed);
}

Vyr::GUIButton* DskPauseWindow::GetButton(EventId id) const { return buttons_[id].Get(); }

Vyr::GUIWidget* DskPauseWindow::GetControl(EventId id) const {
  return id == AVATAR ? static_cast<Vyr::GUIWidget*>(avatar_.Get()) : buttons_[id].Get();
}

int DskPauseWindow::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Start can close the window in the middle of this method, and the base update still runs after
  // that, so a reference is held to the end.
  Vyr::StrongRef<DskPauseWindow> held(this);
  if (OrvSideButton* feedback = FeedbackButton()) feedback->shownTime = kFeedbackShownTime;
  Vyr::GUIButton* resume = buttons_[RESUME].Get();
  DskGamepadHelpers::UpdatePadLabel(resume);
  // Only the look and the sound: Start resumes below, the back button through the frame.
  DskGamepadHelpers::PressWidgetOnKeys(resume, {Vyr::VyrController::BUTTON_B, Vyr::VyrController::BUTTON_START});
  // A window already closing lets the next Start through to what lies beneath once it is gone.
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if ((GetState() == OPEN || GetState() == APPEARING) && input.activePad &&
      input.activePad->IsPressed(Vyr::VyrController::BUTTON_START)) {
    // Start takes the same way as a press of the resume button: ProcessEvent gets the id RESUME
    // and calls SwapBack.
    Vyr::Event activated(&Vyr::GUIEventActivated, RESUME, resume);
    ProcessEvent(&activated);
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

void DskPauseWindow::OpenRetirePrompt(int32_t mode) {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if (!common) return;
  Vyr::StrongRef<DskRetireCharacterFrame> prompt(new DskRetireCharacterFrame(mode));
  // As an observer the window receives DskRetireCharacterConfirmedEvent in ProcessEvent once the
  // player confirms; without this line the prompt would have no effect on the run.
  prompt->AddObserver(this);
  common->InsertObject(prompt.Get());
}

void DskPauseWindow::Leave() {
  if (DskGUINavigator* navigator = DskGUINavigator::Instance()) DskMainMenuGUI::QueueReturn(navigator->GetCurrentScreen());
  SwapBack(false);
}

void DskPauseWindow::RetireCharacter() {
  // The reference carries the hero through both calls below, even if closing the run makes the
  // overlay let go of it. The score events go first, while the run is still open.
  Vyr::StrongRef<DskCharacterInstanceBase> hero(CommonCharacter());
  if (hero) {
    DskRetireHelpers::PushRetireScoreEvents(hero.Get());
    DskRetireHelpers::RetireCharacter(hero.Get());
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskPauseWindow::RetireCharacter -> No instance in common GUI");
  }
  SwapBack(false);
}

int DskPauseWindow::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &DskRetireCharacterConfirmedEvent) {
    RetireCharacter();
    return 0;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    // The abandon button is about to be replaced, so its state is read before the children are
    // removed and handed to BindButtons for the new one. Only the constructor's caller knew
    // whether abandoning is allowed.
    const bool abandonAllowed = buttons_[ABANDON]->IsEnabled();
    OrvRemoveChildWidgets(*this);
    ImportLayout();
    BindButtons(abandonAllowed);
    CenterOnScreen();
    RebuildPadNavigation(false);
    return Vyr::GUIFrame::ProcessEvent(event);
  }
  if (event->kind != &Vyr::GUIEventActivated) return Vyr::GUIFrame::ProcessEvent(event);
  // Cases that break still pass the event on to the base frame, while those that return 0 end its
  // handling here.
  switch (static_cast<Vyr::Event*>(event)->param) {
    case AVATAR: {
      Vyr::StrongRef<OrvWindowAvatars> avatars(new OrvWindowAvatars("Avatars"));
      avatars->CenterOnScreen();
      SwapFrame(avatars.Get(), true, 0, false);
      break;
    }
    case OPTIONS:
      // The common GUI swaps this window for the options window.
      if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->OpenOptions();
      break;
    case AWARDS: {
      Vyr::StrongRef<OrvWindowAchievements> awards(new OrvWindowAchievements("Achievements"));
      awards->Open();
      SwapFrame(awards.Get(), true, 0, false);
      break;
    }
    case ABANDON:
      OpenRetirePrompt(DskRetireCharacterFrame::RETIRE);
      return 0;
    case LEAVE: {
      DskCharacterInstanceBase* hero = CommonCharacter();
      // Without a hero or a dungeon component there are no hit points to test, and the player
      // leaves without a prompt.
      DskCharacterDungeonComponent* dungeon = hero ? hero->GetDungeonComponent() : nullptr;
      // A hero fallen in this battle cannot simply walk away: it is asked to abandon the run.
      if (dungeon && dungeon->hitPoints <= 0) OpenRetirePrompt(DskRetireCharacterFrame::ABANDON);
      else Leave();
      return 0;
    }
    case EXIT:
      Vyr::Root::Get()->Close();
      break;
    case RESUME:
      SwapBack(false);
      return 0;
    default:
      break;
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}
