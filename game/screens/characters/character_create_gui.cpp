/*
 * Runs the hero creation screen: it builds a hero up front, lets the frames change its class and
 * look at once, and holds the bought artifacts and the torments in two lists until the hero is
 * created. Events from the frames arrive in ProcessEvent, which updates the hero or the lists and
 * then refreshes the frames from them. CreateCharacter applies the lists to the hero, saves it,
 * looks for the saved file and reports the result to analytics. Leave then queues a transition
 * whose callbacks swap in the return screen. The frames are built again when the interface size
 * changes, so whatever must outlast them is kept in this class.
 */
#include "game/screens/characters/character_create_gui.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/characters/character_change_gui.h"
#include "game/screens/characters/character_customize_frame.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/characters/outfit_list.h"
#include "game/screens/characters/outfit_list_item.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/character_widgets.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/torment_screens/torment_modifiers_gui.h"
#include "game/screens/torment_screens/torment_selection_window.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"

namespace {


// Because the group holds references, CreateFrames and the window openers can give up their own
// reference once a widget is inserted.
constexpr uint32_t kControlsFlags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
constexpr int kKeyReturn = 13;
// The gap left outside both frames: the class frame's from the left edge, the customisation
// frame's from the right.
constexpr float kFrameMargin = 75;

}  // namespace

// Index 0 here is the index at which the constructor sets controls_ and into which the frames are
// inserted.
void DskCharacterCreateGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

namespace {

// Whether a hero file with this save id lies in any slot folder.
bool IsSaved(const std::string& saveId) {
  // Slot kinds count from 1 up to and including kSlotKinds, and the search stops at the first kind
  // that lists the id.
  for (int kind = 1; kind <= DskLoaderSaver::kSlotKinds; ++kind) {
    std::vector<std::string> ids = DskLoaderSaver::ListSaveIds(kind);
    if (std::find(ids.begin(), ids.end(), saveId) != ids.end()) return true;
  }
  return false;
}

}  // namespace

VYR_CLASS(DskCharacterCreateGUI, Vyr::AppObject)

DskCharacterCreateGUI::DskCharacterCreateGUI(std::string name) : Vyr::AppObject(std::move(name)) {}

// The group has to be in place before Init runs, because CreateFrames inserts its widgets into
// group 0.
DskCharacterCreateGUI::DskCharacterCreateGUI(DskScreenId returnScreen, bool multiplayer, DskGameVariant variant)
    : Vyr::AppObject("Character Create"), multiplayer_(multiplayer), variant_(variant), returnScreen_(returnScreen) {
  controls_.flags = kControlsFlags;
  SetGroupCount(1);
  SetGroup(0, &controls_);
  Init();
}

// The base class was handed a pointer to controls_, a member that is destroyed right after this
// body. The groups are taken out while that member still exists.
DskCharacterCreateGUI::~DskCharacterCreateGUI() { RemoveAllGroups(true); }

// The order matters: CreateFrames needs the hero, BindControls needs the floating elements that
// CreateFrames finds, and ArrangeFrames moves the quick button that BindControls looked up.
// FillForClass comes last, adding the artifacts and torments to frames that so far hold only
// outfits.
void DskCharacterCreateGUI::Init() {
  if (multiplayer_)
    character_ = new DskCharacterInstanceMultiLocal("New Character");
  else
    character_ = new DskCharacterInstanceSingle("New Character");
  // Set before CreateFrames, which gives the hero its class and runs its first ReInit.
  character_->gameVariant = variant_;
  CreateFrames();
  BindControls();
  ArrangeFrames();
  FillForClass(selectClassFrame_->GetSelectedClass());
  QueueTormentTutorial();
}

// Builds the widgets and puts the hero back to the class the new class frame has selected, with a
// ReInit. It also runs when the interface size changes, so the caller empties group 0 first and
// compares the hero's class afterwards.
void DskCharacterCreateGUI::CreateFrames() {
  if (Vyr::GUIWidget* screen = DskGUIHelpers::LoadVyrFile(kScreenFile)) {
    InsertObject(screen, 0);
    // The group now holds the loaded screen, so the reference that came from loading is given
    // back.
    screen->Release();
  }
  // Neither side frame takes the input from the other or from the floating buttons.
  customizeFrame_ = new DskCharacterCustomizeFrame("Customize");
  customizeFrame_->SetBlockInput(false);
  if (variant_ == GAME_VARIANT_ENDLESS) {
    // Endless heroes take no torments: the outfit list takes the section's room.
    Vyr::GUIWidget* torments = customizeFrame_->GetTorments();
    // The height is read before the section goes. With a section 200 high, an outfit list of 400
    // grows to 600, and the list widget inside it grows by the same 200.
    const float h = torments->GetSize().y;
    customizeFrame_->RemoveObject(torments, Vyr::VYR_GROUP_MULTIPLE);
    DskOutfitList* outfits = customizeFrame_->GetOutfitList();
    outfits->SetSize({outfits->GetSize().x, outfits->GetSize().y + h});
    if (OrvWidgetList* list = outfits->GetList()) list->SetSize({list->GetSize().x, list->GetSize().y + h});
    if (Vyr::GUIScrollbar* scroll = outfits->GetScrollbar())
      scroll->SetSize({scroll->GetSize().x + h, scroll->GetSize().y});
  }
  InsertObject(customizeFrame_.Get(), 0);
  selectClassFrame_ = new DskSelectClassFrame("Select Class");
  selectClassFrame_->SetBlockInput(false);
  InsertObject(selectClassFrame_.Get(), 0);
  // Outfits are filled and the class is set before the town figure is updated, because that step
  // reads the selected outfit and names the hero after the class.
  DskCharacterClass* cls = selectClassFrame_->GetSelectedClass();
  customizeFrame_->FillOutfits(cls);
  character_->SetCharacterClass(cls);
  character_->ReInit();
  UpdateCharacterTownWdiget();
  // AdoptRef takes over the reference the helper returns and does not add another to it.
  floatingElements_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Floating Elements"));
}

// Gives the floating buttons the ids that ProcessEvent switches on. A button that is absent, or is
// no GUIButton, leaves a null reference, so the users of quickButton_ test it first.
void DskCharacterCreateGUI::BindControls() {
  auto bind = [this](const char* name, int32_t id) {
    auto* button = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(floatingElements_.Get(), name));
    if (button) button->SetEventId(id);
    return Vyr::StrongRef<Vyr::GUIButton>(button);
  };
  backButton_ = bind("Back Button", BACK);
  quickButton_ = bind("Quick Button", QUICK_CREATE);
  menuButton_ = bind("menu_btn", MENU);
  if (variant_ == GAME_VARIANT_ENDLESS)
    if (auto* title = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(floatingElements_.Get(), "Title")))
      title->SetLabel("create_char_title_endless");
}

// Both bounds are inclusive. They are stored here as well as passed on, because the customisation
// frame is replaced when the interface size changes and the new one has to be told again.
void DskCharacterCreateGUI::SetTormentRequirement(uint32_t min, uint32_t max) {
  hasTormentRequirement_ = true;
  minTormentPoints_ = min;
  maxTormentPoints_ = max;
  if (customizeFrame_) customizeFrame_->SetTormentRequirement(min, max);
}

// Null entries count as nothing: torments worth 3 and 5 with a null between them give 8.
uint32_t DskCharacterCreateGUI::ChosenTormentPoints() const {
  uint32_t points = 0;
  for (DskTormentClass* torment : chosenTorments_)
    if (torment) points += torment->tormentPoints;
  return points;
}

// Works in design units, not screen pixels. On a 1920 by 1080 design, a customisation frame 500
// wide lands at x = 1920 - 500 - 75 = 1345, and both frames at y = 151.2. It reads the current
// settings on each call, so calling it again is enough after a resolution change.
void DskCharacterCreateGUI::ArrangeFrames() {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  const float w = static_cast<float>(settings.DesignWidth()), h = static_cast<float>(settings.DesignHeight());
  selectClassFrame_->SetPosition({kFrameMargin, 0.14f * h, 0});
  customizeFrame_->SetPosition({w - customizeFrame_->GetSize().x - kFrameMargin, 0.14f * h, 0});
  floatingElements_->SetSize({w, h});
  // Only the height changes: x and z stay as the button has them, and y becomes 980 on a design
  // 1080 high.
  if (quickButton_) {
    Vyr::Point3D<float> at = quickButton_->GetPosition();
    quickButton_->SetPosition({at.x, h - 100, at.z});
  }
}

// Refreshes the customisation frame from the held choices, so a caller that wants them dropped
// clears the lists first. RestoreArtifacts follows FillArtifacts because it marks choices among
// the artifacts just listed.
void DskCharacterCreateGUI::FillForClass(DskCharacterClass* cls) {
  customizeFrame_->FillOutfits(cls);
  customizeFrame_->FillArtifacts(cls);
  customizeFrame_->RestoreArtifacts(chosenArtifacts_);
  // In the endless variant CreateFrames has taken the torment section out, so there is nothing to
  // refresh.
  if (variant_ != GAME_VARIANT_ENDLESS) {
    customizeFrame_->UpdateTormentButton(ChosenTormentPoints());
    customizeFrame_->ShowTorments(chosenTorments_);
  }
  UpdateCharacterTownWdiget();
}

DskTormentModifiersGUI* DskCharacterCreateGUI::GetTormentScreen() {
  // The open screen is looked up by its type among the inserted widgets and not kept in a member,
  // so closing it leaves no pointer to reset.
  return Vyr::Cast<DskTormentModifiersGUI>(FindObject(nullptr, DskTormentModifiersGUI::StaticClass(), 0));
}

void DskCharacterCreateGUI::OpenTorments() {
  // One screen at a time: a second press while it is open changes nothing.
  if (variant_ == GAME_VARIANT_ENDLESS || GetTormentScreen()) return;
  // The local reference keeps the new screen alive until the group holds it. The screen starts
  // from the torments chosen so far, so reopening it shows the earlier choice.
  Vyr::StrongRef<DskTormentModifiersGUI> torments(new DskTormentModifiersGUI(chosenTorments_));
  InsertObject(torments.Get(), 0);
  DskTormentModifiersGUI::NotifyGamepad(DskEventTormentModifiers::OPENED, torments.Get());
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->QueueTutorial("torments", DskTutorialManager::FULL, {}, false);
}

// Replaces the whole choice and does not merge. The hero is not touched here: it receives its
// torments in CreateCharacter.
void DskCharacterCreateGUI::SetChosenTorments(const std::vector<DskTormentClass*>& torments) {
  chosenTorments_ = torments;
  customizeFrame_->UpdateTormentButton(ChosenTormentPoints());
  customizeFrame_->ShowTorments(chosenTorments_);
}

void DskCharacterCreateGUI::QueueTormentTutorial() {
  // Nothing is queued until at least one torment class is unlocked.
  if (variant_ == GAME_VARIANT_ENDLESS || DskUnlocks::GetUnlockedTormentClasses().empty()) return;
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->QueueTutorial("torment_unlocked", DskTutorialManager::CONTEXTUAL, {890, 610, 0}, true);
}

void DskCharacterCreateGUI::UpdateCharacterTownWdiget() {
  if (!character_ || !customizeFrame_) return;
  DskTownCharBillboard* billboard = DskTown::FindCharactersObject();
  // A named empty list for the case where the town has no billboard: every index is then past its
  // end and show does nothing.
  const std::vector<DskCharacterWidget*> none;
  const std::vector<DskCharacterWidget*>& figures = billboard ? billboard->Widgets() : none;
  auto show = [&figures](size_t index, const std::string& path) {
    if (index < figures.size() && figures[index]) figures[index]->RequestAnimObjPath(path);
  };
  DskOutfitListItem* item = customizeFrame_->GetOutfitList()->GetSelectedItem();
  // With no outfit selected the hero keeps the look and name it had.
  if (!item) {
    Vyr::Log(Vyr::LOG_ERROR, "DskOutfitList -> Logic error: no outfit was selected");
    show(0, "");
    return;
  }
  DskCharacterLookManager* looks = DskCharacterLookManager::Instance();
  DskCharacterLook* look = looks ? looks->FindByName(item->GetLookName()) : nullptr;
  if (!look) {
    return Vyr::Fail<void>("DskCharacterCreateGUI::UpdateCharacterTownWdiget -> Cannot find look: %s",
                           item->GetLookName().c_str());
  }
  // The hero takes the look even when it has no class; only the renaming needs one. A class
  // "Ranger" with a look "Red" gives the name "Ranger Red".
  character_->SetLook(look);
  if (DskCharacterClass* cls = character_->GetCharacterClass())
    character_->SetName(cls->GetName() + " " + look->GetName());
  // Only the hero being made stands in town.
  show(0, look->animObj);
  if (!figures.empty() && figures[0]) figures[0]->currentState = 0;
  show(1, "");
  show(2, "");
}

// Keeps chosenArtifacts_ and the frame's gemstones counter in step. With 100 on the counter and an
// artifact costing 30, choosing it leaves 70 and giving it back restores 100. The hero's own
// gemstones are charged later, in CreateCharacter.
void DskCharacterCreateGUI::ProcessArtifactEvent(DskArtifactClass* artifact, bool chosen) {
  if (!artifact) {
    return Vyr::Fail<void>("DskCharacterCreateGUI::ProcessArtifactEvent -> didnt' receive artifact in event");
  }
  // The counter shown in the frame is the budget itself, since this class holds no copy of it. It
  // is read before the list changes, so a failed reading leaves both as they were.
  const std::optional<int32_t> left = customizeFrame_->ReadGemsLeft();
  if (!left) {
    // The budget is unknown: the choice is not taken, so nothing is bought without being paid.
    return Vyr::Fail<void>("DskCharacterCreateGUI::ProcessArtifactEvent -> the gemstones counter is not a number");
  }
  int32_t gems = *left;
  if (chosen) {
    chosenArtifacts_.push_back(artifact);
    gems -= static_cast<int32_t>(artifact->startingCost);
  } else {
    std::erase(chosenArtifacts_, artifact);
    gems += static_cast<int32_t>(artifact->startingCost);
  }
  customizeFrame_->SetGemsLeft(gems);
}

// Applies the held choices, saves, and then judges success by looking for the hero's file. It does
// not close the screen: the callers do that with Leave when it returns true, and a false result
// leaves the player here with the choices still held.
bool DskCharacterCreateGUI::CreateCharacter() {
  if (!character_) return false;
  DskCharacterInstanceBase* hero = character_.Get();
  // Each purchase becomes two run events, the artifact and its price. A cost of 30 is pushed as a
  // gemstones change of -30.
  for (DskArtifactClass* artifact : chosenArtifacts_) {
    if (!artifact) continue;
    hero->PushRunEvent(new DskAddArtifactEvent(artifact, "", hero->GenerateArtifactInstanceId()));
    hero->PushRunEvent(
        new DskCharParamEvent(CP_GEMSTONES, -static_cast<int16_t>(artifact->startingCost), false, true));
  }
  for (DskTormentClass* torment : chosenTorments_) {
    auto* instance = new DskTormentInstance(torment, static_cast<int16_t>(hero->GenerateTormentInstanceId()));
    hero->InsertObject(instance, DskCharacterInstanceBase::TORMENTS, 1);
    instance->AddLinkedArtifacts(hero);
  }
  DuskvaneGame* game = DuskvaneGame::Instance();
  // Multiplayer and single-player heroes are numbered apart, at index 1 and index 0. The pointer
  // is null exactly when there is no game object, and the hero then gets no number.
  uint32_t* counter = game ? &game->GetDuskvaneData().creationCounters[multiplayer_ ? 1 : 0] : nullptr;
  if (game) {
    game->SetPendingSave(true);
    // Raised first and then read: a counter at 4 gives this hero number 5. If the save fails it
    // goes back to 4, so the next successful try is number 5 again.
    hero->creationNumber = static_cast<int32_t>(++*counter);
  }
  hero->SaveContinuingRun();
  // The save is queued; a hero whose file is not there afterwards was not kept, and the player
  // must not leave believing it was. The hero goes back to its state before the choices were
  // applied, so that another try applies them once.
  if (!IsSaved(hero->GetSaveId())) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCharacterCreateGUI::CreateCharacter -> the hero could not be saved");
    if (counter) --*counter;
    hero->ReInit();
    Vyr::StrongRef<DskMessageBox> box =
        DskMessageBox::CreateNotice("Message box", "msg_tit_info", "create_char_save_failed");
    if (OrvApp* app = OrvApp::Instance()) app->InsertObject(box.Get());
    return false;
  }
  // Reached only once the file has been found, so a failed try is not counted in analytics or
  // achievements.
  SendCreationEvents();
  return true;
}

// Reads the torments from the hero, which holds them by now, but the purchases from
// chosenArtifacts_. It therefore has to run after the choices are applied and before the list or
// the frame changes.
void DskCharacterCreateGUI::SendCreationEvents() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!game) return;
  DskCharacterInstanceBase* hero = character_.Get();
  DuskvaneAnalyticsChangeCharacterEvent changed(hero->GetCharacterClass(), hero->SumTormentPoints(),
                                                hero->creationNumber);
  game->ProcessEvent(&changed);
  // The unlocked torments the hero took, then those it left.
  std::vector<DskTormentClass*> left = DskUnlocks::GetUnlockedTormentClasses();
  for (DskCharacterInstanceBase::Group group : {DskCharacterInstanceBase::TORMENTS,
                                                 DskCharacterInstanceBase::BATTLE_TORMENTS}) {
    std::vector<Vyr::Object*> held;
    hero->EnumObjects(group, held);
    for (Vyr::Object* object : held) {
      auto* torment = Vyr::Cast<DskTormentInstance>(object);
      if (!torment) continue;
      // What is not struck off here is reported as skipped below: with three torments unlocked and
      // one held, one is sent as chosen and two as skipped.
      std::erase(left, torment->GetTormentClass());
      DuskvaneAnalyticsTormentEvent chosen(torment->GetTormentClass(), DuskvaneAnalyticsTormentEvent::CHOSEN);
      game->ProcessEvent(&chosen);
    }
  }
  for (DskTormentClass* cls : left) {
    DuskvaneAnalyticsTormentEvent skipped(cls, DuskvaneAnalyticsTormentEvent::SKIPPED);
    game->ProcessEvent(&skipped);
  }
  // Every artifact the frame offered is reported, bought or not, so the choice can be seen against
  // its alternatives.
  for (DskArtifactClass* offered : customizeFrame_->GetOfferedArtifacts()) {
    const bool bought = std::find(chosenArtifacts_.begin(), chosenArtifacts_.end(), offered) != chosenArtifacts_.end();
    DuskvaneAnalyticsArtifactEvent artifact(offered, bought ? DuskvaneAnalyticsArtifactEvent::STARTING
                                                            : DuskvaneAnalyticsArtifactEvent::STARTING_NOT_CHOSEN);
    game->ProcessEvent(&artifact);
  }
  DskAchievementEvents::DeckEvent deck(hero);
  game->ProcessEvent(&deck);
}

// Can be called repeatedly; only the first call queues a transition. The flag is set after the
// navigator is found, so without one the screen stays usable. While it is set, Update and
// ProcessEvent create no second hero.
void DskCharacterCreateGUI::Leave() {
  if (leaving_) return;
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) return;
  leaving_ = true;
  auto* transition = new DskGUIScreenTransition(SCREEN_CHARACTER_CREATE, returnScreen_);
  transition->SetFade(FADE_TIMED, kLeaveDelay, 0.0f);
  // The callbacks run later, when the screen may be gone. A weak reference does not keep it alive,
  // and each callback checks it before use.
  Vyr::WeakRef self(this);
  transition->onStart = [self]() {
    auto* screen = Vyr::Cast<DskCharacterCreateGUI>(self.Get());
    if (!screen) return;
    if (DskTown* town = DskTown::Instance())
      town->MoveCameraTo(screen->returnScreen_ == SCREEN_CHARACTER_CHANGE ? DskTown::CREATE_CHAR
                                                                           : DskTown::SELECT_CHAR);
    if (screen->selectClassFrame_) screen->selectClassFrame_->SwapBack(false);
    if (screen->customizeFrame_) screen->customizeFrame_->SwapBack(false);
  };
  // The screens are exchanged here and not in Leave, so this one stays in the application until
  // the transition reaches its switch.
  transition->onSwitch = [self]() {
    if (auto* screen = Vyr::Cast<DskCharacterCreateGUI>(self.Get())) screen->SwitchToReturnScreen();
  };
  navigator->QueueTransition(transition);
}

void DskCharacterCreateGUI::ProcessShowDeckEvent() {
  std::vector<DskCardInstance*> cards = character_->GetDeckCards();
  // A class without starting cards is logged as an error and no window opens.
  if (cards.empty()) {
    return Vyr::Fail<void>("DskCharacterCreateGUI::ProcessShowDeckEvent -> selected class has no starting cards");
  }
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  window->LoadSettings(kDeckWindowSettings);
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  DskCharacterClass* cls = character_->GetCharacterClass();
  // The title joins two looked-up strings: a class named "ranger" uses the key "ranger_disp_name",
  // followed by the common deck title.
  window->SetTitle(strings.GetString(cls->GetName() + "_disp_name") + strings.GetString("starting_deck_title"), false);
  // As every other deck window: left where it was built, it sat in the screen's top corner.
  window->CenterOnScreen();
  window->AddCard(cards);
  window->UpdateWidget(0, {0, 0, 0});
  InsertObject(window.Get(), 0);
}

// Inserts the next screen first and removes this one last.
void DskCharacterCreateGUI::SwitchToReturnScreen() {
  // Removing this screen from the application may drop the last reference to it while this method
  // is still running; the local one holds it until the return.
  Vyr::StrongRef<DskCharacterCreateGUI> keep(this);
  OrvApp* app = OrvApp::Instance();
  if (!app) return;
  const int32_t mode = multiplayer_ ? DskCharacterSelectGUIBase::COOP : DskCharacterSelectGUIBase::SINGLE_PLAYER;
  if (returnScreen_ == SCREEN_CHARACTER_CHANGE) {
    // The change screen loads the heroes again, the new one among them when it was saved.
    app->InsertObject(new DskCharacterChangeGUI(mode, variant_));
  } else if (multiplayer_) {
    // The co-op selection screen is obtained through the screen edges, whereas the other two are
    // constructed directly.
    if (Vyr::StrongRef<Vyr::AppObject> select = GetDskScreenEdges().CoopHeroSelectScreen(mode, variant_))
      app->InsertObject(select.Get());
  } else {
    // The new hero was saved last, so the list shows it first and selected.
    app->InsertObject(new DskCharacterSelectGUISingle(mode, variant_));
  }
  app->RemoveObject(this, Vyr::VYR_GROUP_MULTIPLE);
}

int DskCharacterCreateGUI::Update(Vyr::VyrTime dt) {
  // Checked on every update, because the chosen torments can change at any time. With a range of 5
  // to 10, totals of 5 and 10 enable the button, while 4 and 11 disable it and show the tooltip.
  // Without a requirement the button is left alone.
  if (hasTormentRequirement_ && quickButton_) {
    const uint32_t points = ChosenTormentPoints();
    const bool met = points >= minTormentPoints_ && points <= maxTormentPoints_;
    quickButton_->SetEnabled(met);
    quickButton_->SetTooltipText(met ? "" : "create_char_outfit_torments_satisfy");
  }
  if (character_ && !leaving_) {
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    // Return follows the button's enabled state, so it cannot get round the torment requirement.
    // CreateCharacter stands last in the chain because it changes the hero and saves; it must not
    // run unless the other tests pass.
    if (input.IsKeyPressed(kKeyReturn) && quickButton_ && quickButton_->IsEnabled() && CreateCharacter()) Leave();
  }
  return Vyr::AppObject::Update(dt);
}

// Returns 0 for the events this screen settles and 1 for the rest, including the resolution and
// interface-size changes it also acts on. An inert screen has no hero and stops at the first line,
// so the branches below use character_ without testing it.
int DskCharacterCreateGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || !character_) return 1;
  if (event->kind == &Vyr::GUIEventActivated) {
    auto* activated = static_cast<Vyr::Event*>(event);
    switch (activated->param) {
      case BACK:
        Leave();
        return 0;
      case QUICK_CREATE:
        // The same conditions as for the Return key in Update; a change to one belongs in the
        // other too.
        if (!leaving_ && quickButton_ && quickButton_->IsEnabled() && CreateCharacter()) Leave();
        return 0;
      case MENU:
        if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->OpenPauseMenu();
        return 0;
      default:
        return 1;
    }
  }
  if (event->kind == &DskClassSelectedEvent) {
    DskCharacterClass* cls = static_cast<DskClassSelected*>(event)->cls;
    character_->SetCharacterClass(cls);
    character_->ReInit();
    // Both lists are emptied before FillForClass, which would otherwise show the old class's
    // purchases and torments on the new one.
    chosenTorments_.clear();
    chosenArtifacts_.clear();
    FillForClass(cls);
    return 0;
  }
  if (event->kind == &DskStartingArtifactEvent) {
    auto* artifact = static_cast<DskStartingArtifact*>(event);
    // A param of 1 means the artifact was chosen; any other value means it was given back.
    ProcessArtifactEvent(artifact->artifact, artifact->param == 1);
    return 0;
  }
  if (event->kind == &DskOpenTormentsEvent) {
    OpenTorments();
    return 0;
  }
  if (event->kind == &DskTormentEventChosen::kKind) {
    // No list means the choice stands. An empty list is still a list and clears the choice.
    if (const auto& chosen = static_cast<DskTormentEventChosen*>(event)->torments) SetChosenTorments(*chosen);
    return 0;
  }
  if (event->kind == &DskTormentEventScreenClosed::kKind) {
    if (auto* closed = static_cast<DskTormentEventScreenClosed*>(event)->sender)
      RemoveObject(closed, Vyr::VYR_GROUP_MULTIPLE);
    return 0;
  }
  if (event->kind == &DskShowClassDeckEvent) {
    ProcessShowDeckEvent();
    return 0;
  }
  if (event->kind == &OrvResolutionChangedEvent) {
    // A new resolution only moves the existing frames, so the hero and the choices are not
    // touched.
    ArrangeFrames();
    return 1;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    // New frames for the new interface size. The choices made so far stay and the new frames show
    // them: bought artifacts chosen with the counter lowered, so that the budget is not spent twice.
    // The new class frame selects its first class; a hero of another class starts over with it, and
    // the choices made for the old class go.
    DskCharacterClass* before = character_->GetCharacterClass();
    // The widgets are copied into a separate list first, because removing them changes the group
    // being walked. An open torment screen or deck window is in the same group and goes as well.
    std::vector<Vyr::Object*> old;
    EnumObjects(0, old);
    for (Vyr::Object* widget : old) RemoveObject(widget, 0);
    CreateFrames();
    // CreateFrames has just given the hero the new frame's class, so this comparison is only
    // meaningful after it.
    if (character_->GetCharacterClass() != before) {
      chosenArtifacts_.clear();
      chosenTorments_.clear();
    }
    // The same order as in Init: the buttons are looked up in the new floating elements before
    // they are placed.
    BindControls();
    ArrangeFrames();
    // The new customisation frame knows nothing of the requirement, so it is passed on from the
    // stored bounds.
    if (hasTormentRequirement_) customizeFrame_->SetTormentRequirement(minTormentPoints_, maxTormentPoints_);
    FillForClass(selectClassFrame_->GetSelectedClass());
    QueueTormentTutorial();
    return 1;
  }
  return 1;
}

// The helper does all the drawing for the inserted widgets; the base class's Render is not called.
int DskCharacterCreateGUI::Render(Vyr::VyrTime dt) {
  DskGUIHelpers::RenderWidgetsNewestOnTop(this, dt);
  return 1;
}
