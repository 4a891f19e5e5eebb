/*
 * Build loads the saved co-op heroes into a group, lets the party's controller filter them into
 * the visible list and reads the other members' heroes from the lobby connection to work out the
 * accepted ranges. StartChange hands the selected hero to the controller, and Update then polls
 * it: acceptance closes the screen, while failure turns the waiting popup into a message whose
 * acknowledgement closes it. The ways out run through QueueLeave, where closing_ lets one
 * transition through. The controller is held weakly and the connection may be null, so the code
 * that uses them has to cope with neither being there.
 */
#include "game/screens/characters/character_change_gui.h"

#include <algorithm>
#include <climits>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/character_details_multi_frame.h"
#include "game/screens/characters/character_select_gui.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_list.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/rules/content/character_look.h"
#include "game/rules/coop_net/change_character_controller.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/screens/common/acknowledge_popup_widget.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/navigator.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

namespace {

constexpr int kKeyEnter = 13;
constexpr uint32_t kControlsFlags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;

// Without a connection the list is empty, which the range methods treat the same as a player who
// is alone in the party.
std::vector<DskCharacterInstanceBase*> RemoteCharacters(DskLobbyConnection* connection) {
  std::vector<DskCharacterInstanceBase*> heroes;
  if (!connection) return heroes;
  std::vector<Vyr::Object*> members;
  connection->EnumObjects(DskLobbyConnection::REMOTE_INSTANCES, members);
  for (Vyr::Object* member : members)
    if (auto* hero = Vyr::Cast<DskCharacterInstanceBase>(member)) heroes.push_back(hero);
  return heroes;
}

// The single text when the range is one value, else the range text, with the numbers as decimal text.
std::string RangeText(const DskCharacterChangeGUI::Range& range, const char* single, const char* span) {
  // Named strings, not temporaries, because the string_views passed below point into them until
  // the text is formatted.
  const std::string low = std::to_string(range.low), high = std::to_string(range.high);
  if (range.low == range.high) return Vyr::FormatString(OrvLocalizedText(single), 1, std::string_view(low));
  return Vyr::FormatString(OrvLocalizedText(span), 2, std::string_view(low), std::string_view(high));
}

void RemoveFromApp(Vyr::Object* screen) {
  if (OrvApp* app = OrvApp::Instance()) app->RemoveObject(screen, Vyr::VYR_GROUP_MULTIPLE);
}

}  // namespace

void DskCharacterChangeGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls", DskCharacterChangeGUI::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Characters", DskCharacterChangeGUI::CHARACTERS,
                                               DskCharacterInstanceBase::StaticClass()));
}

VYR_CLASS(DskCharacterChangeGUI, Vyr::AppObject, ICharacterSelectGUI)

DskCharacterChangeGUI::DskCharacterChangeGUI(int32_t mode, int32_t variant)
    : Vyr::AppObject("Character change"), mode_(mode), variant_(variant) {
  Build();
}

DskCharacterChangeGUI::DskCharacterChangeGUI(std::string name) : Vyr::AppObject(std::move(name)) { Build(); }

// The groups are members of this object and registered by address, so they are emptied here, while
// those members still exist.
DskCharacterChangeGUI::~DskCharacterChangeGUI() { RemoveAllGroups(true); }

// The order counts. The groups must be set before anything is inserted, BindFloating must make
// selectButton_ before OfferCharacters and Layout touch it, and the connection and the loaded
// heroes must be there before OfferCharacters filters them.
void DskCharacterChangeGUI::Build() {
  controls_.flags = kControlsFlags;
  // Unlike the controls, the loaded heroes get no update flag: the group just keeps them alive,
  // since the list and the filter work with raw pointers to them.
  characters_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(2);
  SetGroup(CONTROLS, &controls_);
  SetGroup(CHARACTERS, &characters_);
  BindFloating();
  selectFrame_ = new DskSelectCharacterFrame("Character select frame", DskSelectCharacterFrame::SINGLE_PLAYER_MODE);
  selectFrame_->SetBlockInput(false);
  InsertObject(selectFrame_.Get(), CONTROLS);
  detailsFrame_ = new DskCharacterDetailsMultiFrame("Character Details");
  // The separator and the Retire button go before ShrinkDetailsFrame measures the panel, or they
  // would still count as its lowest widgets. The panel itself is not inserted yet; ShowCharacter
  // does that with the first hero.
  if (Vyr::Object* separator = GUIUtils::FindByPath(detailsFrame_.Get(), "Separator")) separator->DetachFromParents();
  detailsFrame_->DropRetireButton();
  ShrinkDetailsFrame();
  detailsFrame_->SetBlockInput(false);
  connection_ = DskLobbyConnectionRunner::Shown();
  // Without a connection the controller stays empty: no hero is offered, Select is disabled and
  // Close leads to the main menu.
  if (connection_) controller_ = Vyr::WeakRef(connection_->GetChangeCharacterController());
  else Vyr::Log(Vyr::LOG_ERROR, "DskCharacterChangeGUI -> no lobby connection");
  DskLoaderSaver::LoadCharacters(this, CHARACTERS,
                                 DskCharacterSelectGUIBase::MainSlotKind(DskCharacterSelectGUIBase::COOP, variant_));
  OfferCharacters();
  Layout();
  // ShowCharacter has already refreshed the preview if a hero was offered; this call covers an
  // empty list.
  UpdateTownPreview();
  UpdateCreateButton();
}

void DskCharacterChangeGUI::ShrinkDetailsFrame() {
  // The panel loses the room of its Retire row, but never the widgets still below that line (a layout
  // whose Cards button shares the Retire row keeps its height).
  const Vyr::Point2D<float> size = detailsFrame_->GetSize();
  float lowest = 0;
  std::vector<Vyr::Object*> children;
  detailsFrame_->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children)
    if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(child))
      lowest = std::max(lowest, widget->GetPosition().y + widget->GetSize().y);
  // The free room below the lowest widget, less the margin, limits the cut. With a height of 700
  // and the lowest edge at 560, 120 are free and the cut is capped at 100, giving 600. With the
  // edge at 640 the cut is 40, giving 660. With it at 690 the result would be -10, so the clamp
  // leaves the height alone.
  const float shrink = std::clamp(size.y - kDetailsMargin - lowest, 0.0f, kDetailsShrink);
  detailsFrame_->SetSize({size.x, size.y - shrink});
}

void DskCharacterChangeGUI::BindFloating() {
  floatingFrame_ = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kFloatingFile));
  // An empty widget stands in for a file that did not load, so that the buttons below still have a
  // parent to be created in.
  if (!floatingFrame_) floatingFrame_ = new Vyr::GUIWidget("Floating");
  InsertObject(floatingFrame_.Get(), CONTROLS);
  Vyr::GUIWidget* floating = floatingFrame_.Get();
  // A file without a button would leave the screen without that way out: a placeholder keeps it
  // working, and the log says what is missing.
  auto bind = [floating](const char* name, int32_t id) {
    Vyr::StrongRef<Vyr::GUIButton> button = Vyr::AdoptRef(GetWidgetOrCreateButton(floating, name));
    // ProcessEvent tells the buttons apart by this id alone, so a placeholder works just like a
    // button from the file.
    button->SetEventId(id);
    return button;
  };
  backButton_ = bind("Back Button", BACK);
  selectButton_ = bind("Select Button", SELECT);
  // No reference is kept, as nothing but the button's event is needed later.
  bind("Pause", PAUSE);
  // Both the separator and the description may be absent from the file; their users check for
  // null.
  separator_ = Vyr::WeakRef(GUIUtils::FindByPath(floating, "Separator"));
  description_ = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(floating, "Description"));
}

// The controller decides who is offered. If it is gone, the list ends up empty and Select
// disabled, so no change can be started.
void DskCharacterChangeGUI::OfferCharacters() {
  std::vector<DskCharacterInstanceBase*> offered;
  if (DskChangeCharacterController* controller = GetController())
    offered = controller->FilterChangeCandidates(Characters());
  selectFrame_->GetList()->Clear();
  for (DskCharacterInstanceBase* hero : offered) selectFrame_->AddCharacter(hero);
  if (!offered.empty()) ShowCharacter(offered.front());
  // Eight heroes fit without scrolling; the ninth enables the scrollbar.
  selectFrame_->GetScrollbar()->SetEnabled(offered.size() > kVisibleHeroes);
  selectButton_->SetEnabled(!offered.empty());
}

// Returns a copy of the pointers without references of its own: they hold good as long as
// characters_ keeps the heroes.
std::vector<DskCharacterInstanceBase*> DskCharacterChangeGUI::Characters() const {
  return std::vector<DskCharacterInstanceBase*>(characters_.Members().begin(), characters_.Members().end());
}

DskCharacterInstanceBase* DskCharacterChangeGUI::GetSelectedCharacter() const {
  return selectFrame_ ? selectFrame_->GetList()->GetSelectedCharacter() : nullptr;
}

DskChangeCharacterController* DskCharacterChangeGUI::GetController() const {
  return controller_.GetAs<DskChangeCharacterController>();
}

Vyr::GUIWidget* DskCharacterChangeGUI::GetSeparator() const { return separator_.GetAs<Vyr::GUIWidget>(); }

// Runs at the end of Build and again when the UI settings change. The details panel is placed even
// while it is not shown, so it is in position when ShowCharacter inserts it. On a 1920 by 1080
// design size, a 600 by 700 panel lands at x 1920 - 600 - 75 = 1245 and y (1080 - 700) / 2 = 190,
// and Select at y 980.
void DskCharacterChangeGUI::Layout() {
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  const float w = static_cast<float>(screen.DesignWidth()), h = static_cast<float>(screen.DesignHeight());
  selectFrame_->SetPosition({kSideMargin, 0.14f * h, 0});
  const Vyr::Point2D<float> details = detailsFrame_->GetSize();
  detailsFrame_->SetPosition({w - details.x - kSideMargin, (h - details.y) / 2, 0});
  floatingFrame_->SetSize({w, h});
  const Vyr::Point3D<float> at = selectButton_->GetPosition();
  selectButton_->SetPosition({at.x, h - 100, at.z});
}

void DskCharacterChangeGUI::ShowCharacter(DskCharacterInstanceBase* hero) {
  detailsFrame_->SetCharacter(hero);
  // Guards against inserting the panel a second time when another hero is picked.
  if (!detailsShown_) {
    InsertObject(detailsFrame_.Get(), CONTROLS);
    detailsShown_ = true;
  }
  // The preview reads the list's selection, not `hero`, so the two agree only if the list has
  // already selected that hero.
  UpdateTownPreview();
}

void DskCharacterChangeGUI::UpdateTownPreview() {
  DskCharacterInstanceBase* hero = GetSelectedCharacter();
  // A hero without a look is previewed like no hero at all.
  DskCharacterLook* look = hero ? hero->GetLook() : nullptr;
  DskTown::ShowCharacterPortraits({look ? look->animObj : std::string()});
}

DskCharacterChangeGUI::Range DskCharacterChangeGUI::ComputeTormentRange() const {
  DskTormentManager* torments = DskTormentManager::Instance();
  const int32_t total = torments ? torments->GetTotalTormentPoints() : 0;
  const std::vector<DskCharacterInstanceBase*> others = RemoteCharacters(connection_.Get());
  // With no other members to match, anything from zero to the game's total is accepted.
  if (others.empty()) return {0, total};
  // The first hero replaces both start values. The empty list must have returned before this
  // point, or the subtraction below would overflow from INT32_MIN.
  int32_t highest = INT32_MIN, lowest = INT32_MAX;
  for (DskCharacterInstanceBase* hero : others) {
    const int32_t points = hero->SumTormentPoints();
    highest = std::max(highest, points);
    lowest = std::min(lowest, points);
  }
  // If none of the others plays with torments, the new hero may not either. Otherwise the lower
  // bound below is at least 1, which shuts out a hero without torments.
  if (highest == 0) return {0, 0};
  const int32_t spread = DskLobbyUtils::kTormentSpread;
  // The range must suit the highest and the lowest member at once. If the spread were 3 and the
  // others had 5 and 7 points, low would be 7 - 3 = 4 and high 5 + 3 = 8, or the game's total if
  // that is smaller.
  return {std::max(highest - spread, 1), std::min(lowest + spread, total)};
}

std::optional<DskCharacterChangeGUI::Range> DskCharacterChangeGUI::ComputeFloorRange() const {
  const std::vector<DskCharacterInstanceBase*> others = RemoteCharacters(connection_.Get());
  // No value means there is no floor to match, which the callers handle differently from a real
  // range.
  if (others.empty()) return std::nullopt;
  int32_t highest = INT32_MIN, lowest = INT32_MAX;
  for (DskCharacterInstanceBase* hero : others) {
    const int32_t floor = hero->GetCurrentFloor();
    highest = std::max(highest, floor);
    lowest = std::min(lowest, floor);
  }
  const int32_t spread = DskLobbyUtils::kTormentSpread;
  // The same rule as for torments, except that floors have no upper cap and start at 1.
  return Range{std::max(highest - spread, 1), lowest + spread};
}

void DskCharacterChangeGUI::UpdateCreateButton() {
  Vyr::GUIButton* create = selectFrame_ ? selectFrame_->GetCreateButton() : nullptr;
  // Outside the endless variant, and for a player alone in the party, the button stays as the
  // frame made it.
  if (variant_ != GAME_VARIANT_ENDLESS || !create) return;
  const std::optional<Range> floors = ComputeFloorRange();
  if (!floors) return;
  // The lower bound is 1 as long as the highest member is at most one floor beyond the spread. If
  // the spread were 3, a highest floor of 4 would give low 1 and allow creation, while floor 5
  // would give low 2, disable the button and name floor 2 in the tooltip.
  const bool enabled = floors->low <= 1;
  create->SetEnabled(enabled);
  if (!enabled) {
    const std::string low = std::to_string(floors->low);
    create->SetLiteralTooltip(Vyr::FormatString(OrvLocalizedText("change_character_create_button_endless_disabled"), 1,
                                                std::string_view(low)));
  }
}

// Called on each update, so the text follows the others as they join, leave or change heroes.
void DskCharacterChangeGUI::UpdateDescription() {
  if (!description_) return;
  if (variant_ == GAME_VARIANT_STANDARD) {
    description_->SetUseTable(false);
    description_->SetLabel(RangeText(ComputeTormentRange(), "change_character_desc_torment_single",
                                     "change_character_desc_torment_range"));
  } else if (variant_ == GAME_VARIANT_ENDLESS) {
    if (const std::optional<Range> floors = ComputeFloorRange()) {
      description_->SetUseTable(false);
      description_->SetLabel(RangeText(*floors, "change_character_desc_floor_single",
                                       "change_character_desc_floor_range"));
    } else {
      // Alone in the party there is no floor to match: the line and its separator go for good.
      description_->DetachFromParents();
      // Clearing the reference makes later calls return at the top instead of detaching again.
      description_.Reset();
      if (Vyr::GUIWidget* separator = GetSeparator()) separator->DetachFromParents();
    }
  }
}

// Only begins the change; the answer is picked up by Update, which polls the controller's state.
void DskCharacterChangeGUI::StartChange() {
  auto* hero = Vyr::Cast<DskCharacterInstanceMultiLocal>(GetSelectedCharacter());
  if (DskChangeCharacterController* controller = GetController()) controller->BeginCharacterChange(hero);
  // One change at a time: the popup's outcome closes the screen either way.
  selectButton_->SetEnabled(false);
  // A popup from an earlier attempt is taken out first, or it would stay among the controls with
  // nothing pointing to it.
  if (waitPopup_) RemoveObject(waitPopup_.Get(), CONTROLS);
  waitPopup_ = new DskAcknowledgePopupWidget("Acknowledge");
  waitPopup_->Setup();
  InsertObject(waitPopup_.Get(), CONTROLS);
}

void DskCharacterChangeGUI::SwapFramesBack() {
  // There is no popup when the player leaves without having pressed Select.
  if (waitPopup_) waitPopup_->SwapBack(false);
  detailsFrame_->SwapBack(false);
  selectFrame_->SwapBack(false);
}

void DskCharacterChangeGUI::QueueLeave(DskScreenId to, int cameraTarget, Step onStart, Step onSwitch) {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  // Update calls Close again on each pass while the change reads as accepted, so without closing_
  // a new transition would be queued every time. Without a navigator the flag stays clear and a
  // later attempt can still succeed.
  if (closing_ || !navigator) return;
  closing_ = true;
  Vyr::StrongRef<DskGUIScreenTransition> transition(new DskGUIScreenTransition(SCREEN_CHARACTER_CHANGE, to));
  transition->SetFade(FADE_TIMED, kLeaveDelay, 0.0f);
  // The callbacks may run after the screen is gone, so they hold it weakly. Each takes a strong
  // reference while it runs, because removing the screen from the app could otherwise destroy it
  // halfway through.
  Vyr::WeakRef weak(this);
  transition->onStart = [weak, cameraTarget, onStart] {
    Vyr::StrongRef<DskCharacterChangeGUI> self(weak.GetAs<DskCharacterChangeGUI>());
    if (!self) return;
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(cameraTarget);
    self->SwapFramesBack();
    if (onStart) onStart(*self);
  };
  transition->onSwitch = [weak, onSwitch] {
    Vyr::StrongRef<DskCharacterChangeGUI> self(weak.GetAs<DskCharacterChangeGUI>());
    if (!self) return;
    // The next screen is made before this one is removed, since onSwitch still reads this screen's
    // mode, variant and ranges.
    if (onSwitch) onSwitch(*self);
    RemoveFromApp(self.Get());
  };
  navigator->QueueTransition(transition.Get());
}

void DskCharacterChangeGUI::Close() {
  if (!connection_) {
    // No party to go back to: a party screen bound to nothing would leave the player stuck on it.
    QueueLeave(SCREEN_MAIN_MENU, DskTown::TOWN_MID, nullptr, [](DskCharacterChangeGUI&) {
      if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->RefreshBottomBar();
      DskMainMenuGUI::ReplaceScreens();
    });
    return;
  }
  // The party screen is made at the start of the transition, not at the switch, so it is already
  // there underneath while the frames move out. That is why no onSwitch step is passed.
  QueueLeave(SCREEN_GAME_LOBBY_MULTI, DskTown::TOWN_MID, [](DskCharacterChangeGUI& self) {
    // The members still hold the frame and its buttons, so Update can go on using them until the
    // screen is removed.
    self.RemoveObject(self.floatingFrame_.Get(), CONTROLS);
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    Vyr::StrongRef<Vyr::AppObject> party =
        GetDskScreenEdges().CoopPartyScreen(self.mode_, self.variant_, self.connection_.Get());
    if (party) app->InsertObject(party.Get());
    // This screen stays drawn over the party screen until the transition ends.
    app->RemoveObject(&self, Vyr::VYR_GROUP_MULTIPLE);
    // Putting the screen back in moves it behind the party screen in the order of insertion. The
    // strong reference taken in QueueLeave keeps it alive between the two calls.
    app->InsertObject(&self);
  }, nullptr);
}

void DskCharacterChangeGUI::OpenCharacterCreation() {
  // Everything happens at the switch, so the requirement reflects the party at that moment and not
  // when the button was pressed.
  QueueLeave(SCREEN_CHARACTER_CREATE, DskTown::CREATE_CHAR, nullptr, [](DskCharacterChangeGUI& self) {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    // The new hero must suit the party as a changed-to hero would.
    const Range torments = self.ComputeTormentRange();
    Vyr::StrongRef<DskCharacterCreateGUI> create(new DskCharacterCreateGUI(
        SCREEN_CHARACTER_CHANGE, self.mode_ != 0, static_cast<DskGameVariant>(self.variant_)));
    // The bounds are clamped before the cast, as a negative value would wrap: -1 would become
    // 4294967295.
    create->SetTormentRequirement(static_cast<uint32_t>(std::max(torments.low, 0)),
                                  static_cast<uint32_t>(std::max(torments.high, 0)));
    app->InsertObject(create.Get());
  });
}

int DskCharacterChangeGUI::Update(Vyr::VyrTime dt) {
  // Keeps the screen alive to the end of the update, even if something called from here drops the
  // last other reference.
  Vyr::StrongRef<DskCharacterChangeGUI> held(this);
  if (DskChangeCharacterController* controller = GetController()) {
    if (controller->GetState() == CHANGE_ACCEPTED) {
      // Close only queues the transition, so the rest of the update still runs on a complete
      // screen.
      Close();
    } else if (controller->GetState() == CHANGE_FAILED && waitPopup_) {
      // The popup then waits for the player, whose acknowledgement comes back through ProcessEvent
      // and closes the screen.
      switch (controller->GetFailReason()) {
        case CHANGE_FAIL_TIMEOUT: waitPopup_->Acknowledge("change_character_rejected_timeout"); break;
        case CHANGE_FAIL_PARTY_GREW: waitPopup_->Acknowledge("change_character_rejected_join"); break;
        default: waitPopup_->Acknowledge("change_character_rejected"); break;
      }
    }
  }
  UpdateDescription();
  const int result = Vyr::AppObject::Update(dt);
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // Enter obeys the same button state as a click. StartChange disables Select, so Enter cannot
  // begin a second change while the first is pending.
  if (input.IsKeyPressed(kKeyEnter) && !input.blocked && selectButton_->IsEnabled() && !closing_) {
    StartChange();
    return 0;
  }
  DskGamepadHelpers::UpdatePadSprite(backButton_.Get());
  DskGamepadHelpers::UpdatePadSprite(selectButton_.Get());
  return result;
}

int DskCharacterChangeGUI::Render(Vyr::VyrTime dt) {
  // Works on a copy and holds each widget while it draws, so a change to the group during
  // rendering cannot upset the loop.
  std::vector<Vyr::GUIWidget*> widgets(controls_.Members().begin(), controls_.Members().end());
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    Vyr::StrongRef<Vyr::GUIWidget> held(*it);
    (*it)->Render(dt);
  }
  return 1;
}

int DskCharacterChangeGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StrongRef<DskCharacterChangeGUI> held(this);
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &Vyr::GUIEventActivated) {
    // An activation with an unknown id does nothing, yet still returns 0 like the known ones.
    switch (e->param) {
      case BACK: Close(); break;
      case SELECT: StartChange(); break;
      case PAUSE:
        if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->OpenPauseMenu();
        break;
      default: break;
    }
    return 0;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    Layout();
    // Returns 1 although it was acted on, unlike the events that are meant for this screen alone.
    return 1;
  }
  if (event->kind == &DskCreateCharacterRequestedEvent) {
    OpenCharacterCreation();
    return 0;
  }
  if (event->kind == &DskCharacterSelectedEvent) {
    // The sender of this event is the hero itself, not a widget.
    ShowCharacter(Vyr::Cast<DskCharacterInstanceBase>(e->sender));
    return 0;
  }
  if (event->kind == &DskShowCharacterDetailsEvent) {
    if (DskCharacterInstanceBase* hero = GetSelectedCharacter())
      if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->OpenCharacterDetails(hero, true);
    return 0;
  }
  // The player has read why the change failed; the screen leaves with the hero the connection
  // already had.
  if (event->kind == &DskAcknowledgedEvent) {
    Close();
    return 0;
  }
  return 1;
}

std::vector<Vyr::WeakRef> DskCharacterChangeGUI::GetPadButtons() { return {Vyr::WeakRef(selectButton_.Get())}; }

void DskCharacterChangeGUI::PressBack() { Press(backButton_.Get()); }

void DskCharacterChangeGUI::PressPlay() { Press(selectButton_.Get()); }

void DskCharacterChangeGUI::Press(Vyr::GUIButton* button) {
  // This keeps a pad press from starting another change after StartChange has disabled Select.
  if (!button || !button->IsEnabled()) return;
  DskGamepadHelpers::PressWidget(button);
  // The click goes straight to ProcessEvent and takes the same path as a real one. It lives on the
  // stack, so it is valid only during this call.
  Vyr::Event click(&Vyr::GUIEventActivated, button->GetEventId(), button);
  ProcessEvent(&click);
}
