/*
 * Runs the character details screen: a left window with portrait, stats, artifacts and torments, a
 * right window with the deck, and optionally a progress bar above them. Construction loads the
 * frame file, binds its widgets by path, then fills them from the current character; switching
 * character refills the same widgets. Keys are polled in Step while button clicks arrive in
 * ProcessEvent, and both lead to the same switch and close methods. Closing has two stages:
 * RequestClose only asks the parents, and Hide starts the fade and the timer after which Step
 * detaches the windows and reports the screen closed.
 */
#include "game/screens/common/character_details_gui.h"

#include <algorithm>

#include "engine/core/property.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/card_list_item_widget.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "launcher/gui/localized_text.h"

// Event kinds are told apart by the address of these variables, as ProcessEvent does with the
// kinds it receives; the value 0 carries no meaning.
const char DskDetailsCloseRequestedEvent = 0;
const char DskDetailsClosedEvent = 0;

namespace {

// Step polls these: Escape asks to close, J goes to the previous character and K to the next.
constexpr int kKeyEscape = 27, kKeyJ = 74, kKeyK = 75;
// Insertion flag: after the others, so the grids keep the character's order.
constexpr uint32_t kAppend = 1;
constexpr const char* kMain = "Character details";
constexpr const char* kLeft = "Character details/Left Window";
constexpr const char* kStats = "Character details/Left Window/Stats";
constexpr float kCardListX = -506, kCardListY = 242, kCardItemWidth = 445, kCardItemHeight = 665;
constexpr float kCardScrollLength = 665;
constexpr float kArtifactSize = 50;
// The hero's portrait and artifact column, and the smaller ones that make room for a companion's
// title and description.
constexpr float kHeroScale = 0.5f, kCompanionScale = 0.4f, kPortraitX = 290, kHeroPortraitY = 568,
                kCompanionPortraitY = 490;
constexpr float kArtifactColumnWidth = 60, kHeroArtifactsHeight = 540, kCompanionArtifactsHeight = 400;

struct RarityLook {
  uint32_t colour;
  const char* text;
};
// Indexed by the companion's rarity, 0 to 2; the text is a key for the localized string. A new
// rarity needs a new row here, or InitCompanionOverlay rejects it.
constexpr RarityLook kCompanionRarities[] = {
    {0xffe17728u, "artifact_type1"}, {0xff8ecbccu, "artifact_type2"}, {0xffffd700u, "artifact_type3"}};

}  // namespace

void DskCharacterDetailsGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls", DskCharacterDetailsGUI::CONTROLS, Vyr::GUIWidget::StaticClass()));
}

namespace {

// The labels set through here are finished text, such as numbers, user names and strings already
// localized, so table use is switched off before the label goes in. A null widget is ignored.
void SetPlainLabel(Vyr::GUIWidget* widget, const std::string& label) {
  if (!widget) return;
  widget->SetUseTable(false);
  widget->SetLabel(label);
}

OrvWidgetGrid* GridAt(Vyr::Object* root, const std::string& path) { return GetWidgetOrCreateGrid(root, path); }

template <class T>
Vyr::StrongRef<T> Bind(Vyr::Object* root, const std::string& path, const char* className) {
  return Vyr::AdoptRef(GetWidgetOrCreate<T>(root, path, className));
}

// The artifact icons fade with the left window while the right one comes or goes.
void FollowAppearState(OrvWidgetGrid* grid, Vyr::GUIFrame* window) {
  if (!grid || !window) return;
  // A window that is fully shown or in any other state leaves the icons alone; just the two moving
  // states are passed on.
  const int32_t state = window->GetState();
  if (state != Vyr::GUIFrame::APPEARING && state != Vyr::GUIFrame::DISAPPEARING) return;
  const int32_t wanted = state == Vyr::GUIFrame::APPEARING ? DskArtifactWidget::APPEARING : DskArtifactWidget::DISAPPEARING;
  for (Vyr::GUIWidget* member : grid->Widgets().Members()) {
    auto* artifact = Vyr::Cast<DskArtifactWidget>(member);
    // This runs on step after step while the window moves. Skipping icons already in the wanted
    // state keeps their animation from being started again each time.
    if (!artifact || artifact->animState == wanted) continue;
    artifact->StartAnimation(wanted, 1.0f);
  }
}

// Takes the window off its parents and empties the caller's reference. The extra hold lets the
// member be cleared first, so the window cannot die before this function returns. An empty
// reference is left as it is, so calling twice does no harm.
void Detach(Vyr::StrongRef<Vyr::GUIFrame>& window) {
  if (!window) return;
  Vyr::StrongRef<Vyr::GUIFrame> held(window);
  window->DetachFromParents();
  window.Reset();
}

}  // namespace

VYR_CLASS(DskCharacterDetailsGUI, Vyr::AppObject)

DskCharacterDetailsGUI::DskCharacterDetailsGUI(std::string name) : Vyr::AppObject(std::move(name)) {
  // The group has to be registered before anything is inserted into CONTROLS, which is why the
  // other constructor delegates to this one before it calls Build.
  controls_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(CONTROLS, &controls_);
}

DskCharacterDetailsGUI::DskCharacterDetailsGUI(const std::vector<DskCharacterInstanceBase*>& characters,
                                               bool withProgressBar)
    : DskCharacterDetailsGUI("Character Details") {
  // Null entries are dropped here, so the rest of the class can use the list without checking its
  // members. The first one left becomes current; with none left, current_ stays empty and Fill and
  // FillCards show nothing.
  for (DskCharacterInstanceBase* character : characters)
    if (character) characters_.emplace_back(character);
  if (!characters_.empty()) current_ = characters_.front();
  Build(withProgressBar);
}

// controls_ is a member and is destroyed before the base class destructor runs, so the groups are
// taken out while it still exists.
DskCharacterDetailsGUI::~DskCharacterDetailsGUI() { RemoveAllGroups(true); }

// The order matters: the controls must hold the frame before BindWidgets can find paths in it, and
// the right window must be bound before the card list goes into it.
void DskCharacterDetailsGUI::Build(bool withProgressBar) {
  if (withProgressBar) {
    progressBar_ = new DskProgressBarFrame(current_.Get());
    progressBar_->SetBlockInput(false);
    progressBar_->SetCloseOnEscape(false);
    progressBar_->closeOnClick = false;
    progressBar_->closeOnSelection = false;
    // The details' pad state hands the stick to the bar while the bar has its focus.
    progressBar_->padNavigator.active = false;
    progressBar_->HighlightSelectedPath();
    InsertObject(progressBar_.Get(), CONTROLS);
  }
  Vyr::StrongRef<Vyr::GUIWidget> frame = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kFrameFile));
  // Without the frame file a bare widget of the same name takes its place, giving the bound paths
  // their top element.
  if (!frame) frame = new Vyr::GUIWidget(kMain);
  InsertObject(frame.Get(), CONTROLS);
  BindWidgets();
  Layout();

  cardList_ = new DskCardList(kCardListName);
  FillCards();
  cardList_->SetPosition({kCardListX, kCardListY, 0});
  if (OrvWidgetList* list = cardList_->GetList()) list->SetSize({kCardItemWidth, kCardItemHeight});
  if (Vyr::GUIScrollbar* scroll = cardList_->GetScrollbar()) scroll->SetSize({kCardScrollLength, scroll->GetSize().y});
  // Comes after the cards are in and both sizes are set, since the scrollbar depends on how much
  // of the list fits.
  cardList_->UpdateScrollbar();
  rightWindow_->InsertObject(cardList_.Get(), Vyr::GUIWidget::WIDGETS);

  Fill(current_.Get());
  // With no progress bar the right window itself blocks input and fades the background. With one,
  // Step makes the bar block input instead. Hide takes both settings off the right window again.
  if (!withProgressBar) {
    rightWindow_->SetBlockInput(true);
    rightWindow_->SetFadeBackground(true);
  }
  // Not Update: a hold taken on a screen still being made would free it.
  Step(0);
}

void DskCharacterDetailsGUI::BindWidgets() {
  // The frame file sits at the top of the controls; a path it lacks gives an empty stand-in.
  Vyr::Object* root = this;
  // Joins a folder and a name: in(kLeft, "Top/Name") gives "Character details/Left
  // Window/Top/Name". These paths must match the names in the frame file.
  auto in = [](const char* folder, const char* name) { return std::string(folder) + "/" + name; };
  characterWidget_ = Bind<DskCharacterWidget>(root, in(kLeft, "Character Widget"), "DskCharacterWidget");
  name_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, in(kLeft, "Top/Name")));
  classIcon_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(root, in(kStats, "Avatar Companion/Class Icon")));
  floorValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, in(kStats, "Floor Value")));
  resourceValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, in(kStats, "Resource Value")));
  hpValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, in(kStats, "HP Value")));
  chasmValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, in(kStats, "Torments group/Chasm Value")));
  tormentIcon_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(root, in(kStats, "Torments group/Torment Icon")));
  artifactsGrid_ = Vyr::AdoptRef(GridAt(root, in(kLeft, "Artifacts")));
  tormentGrid_ = Vyr::AdoptRef(GridAt(root, in(kStats, "Torments group/TormentGrid")));
  padPrevLabel_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, in(kLeft, "LB")));
  padNextLabel_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, in(kLeft, "RB")));
  backButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(root, in(kMain, "Back btn")));
  leftWindow_ = Vyr::AdoptRef(GetWidgetOrCreateFrame(root, kLeft));
  rightWindow_ = Vyr::AdoptRef(GetWidgetOrCreateFrame(root, in(kMain, "Right Window")));
  prevButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(root, in(kLeft, "Left")));
  nextButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(root, in(kLeft, "Right")));
  // ProcessEvent tells the three buttons apart by these ids alone.
  backButton_->SetEventId(kBackId);
  prevButton_->SetEventId(kPrevId);
  nextButton_->SetEventId(kNextId);
  // With one character there is nothing to switch to, so the arrows leave the window. The members
  // still hold them, so the pointers stay valid.
  if (characters_.size() == 1) {
    leftWindow_->RemoveObject(prevButton_.Get());
    leftWindow_->RemoveObject(nextButton_.Get());
  }
}

// Places both windows at a fraction of the design height and keeps their x and z from the frame
// file. It runs again when the interface settings change, so it must give the same result when
// repeated; without a root the height counts as 0.
void DskCharacterDetailsGUI::Layout() {
  Vyr::Root* root = Vyr::Root::Instance();
  const float height = root ? static_cast<float>(root->GetSettings().DesignHeight()) : 0;
  for (Vyr::GUIFrame* window : {leftWindow_.Get(), rightWindow_.Get()}) {
    if (!window) continue;
    const Vyr::Point3D<float> at = window->GetPosition();
    window->SetPosition({at.x, kWindowTop * height, at.z});
  }
  if (progressBar_) progressBar_->CenterOnScreen();
}

void DskCharacterDetailsGUI::FillCards() {
  if (!cardList_) return;
  // The old cards go first, so a switch replaces the deck instead of adding to it, and an empty
  // current_ leaves an empty list.
  cardList_->RemoveAllCards();
  if (!current_) return;
  for (DskCardInstance* card : current_->GetDeckCards())
    if (card) cardList_->AddCard(card);
}

// Called once while building and again on each switch, so the grids it fills are emptied first.
// The deck and the animated portrait are not set here; FillCards and RequestPortrait do that.
void DskCharacterDetailsGUI::Fill(DskCharacterInstanceBase* character) {
  if (!character) return;
  DskCharacterClass* cls = character->GetCharacterClass();
  if (cls) {
    // Sprite 0 would draw the class's whole sheet: a class without a portrait sprite shows none.
    Vyr::Texture* texture = cls->portraitSpriteId != 0 ? cls->GetTexture() : nullptr;
    classIcon_->SetTexture(texture);
    classIcon_->SetSpriteId(cls->portraitSpriteId);
  }
  // The left window's title, between its rules, names the class; an empty label would leave the
  // rules framing nothing.
  SetPlainLabel(leftWindow_.Get(), cls ? cls->GetDisplayName() : std::string());
  SetNameAndPortrait(character);

  artifactsGrid_->RemoveAllWidgets();
  std::vector<Vyr::Object*> artifacts;
  character->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, artifacts);
  for (Vyr::Object* member : artifacts) {
    auto* artifact = Vyr::Cast<DskArtifactInstance>(member);
    // Used and lost artifacts, and those the player never sees, stay off the list.
    if (!artifact || artifact->GetState() != DskArtifactInstance::STATE_ACTIVE) continue;
    DskArtifactClass* cls = artifact->GetArtifactClass();
    if (!cls || !cls->isVisible) continue;
    Vyr::StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    widget->SetArtifactInstance(artifact);
    widget->SetSize({kArtifactSize, kArtifactSize});
    artifactsGrid_->InsertObject(widget.Get(), Vyr::GUIWidget::WIDGETS, kAppend);
  }

  SetPlainLabel(floorValue_.Get(), std::to_string(character->GetCharParam(CP_FLOOR)));
  SetPlainLabel(resourceValue_.Get(), std::to_string(character->GetCharParam(CP_GEMSTONES)));
  // Shown as current over maximum: 45 of 80 points reads "45/80".
  SetPlainLabel(hpValue_.Get(), std::to_string(character->GetCharParam(CP_CURRENT_HP)) + "/" +
                                    std::to_string(character->GetCharParam(CP_MAX_HP)));
  SetPlainLabel(chasmValue_.Get(), std::to_string(character->SumTormentPoints()));

  // Endless runs show no torment level, and the return below skips the torment grid too. The flag
  // makes the detaching happen once, however often the player switches character.
  if (character->gameVariant == GAME_VARIANT_ENDLESS) {
    if (!tormentLevelRemoved_) {
      chasmValue_->DetachFromParents();
      tormentIcon_->DetachFromParents();
      tormentLevelRemoved_ = true;
    }
    return;
  }
  tormentGrid_->RemoveAllWidgets();
  // Both groups share one grid; since widgets are appended, the battle torments come after the
  // others.
  for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
    std::vector<Vyr::Object*> torments;
    character->EnumObjects(group, torments);
    for (Vyr::Object* member : torments) {
      auto* torment = Vyr::Cast<DskTormentInstance>(member);
      if (!torment) continue;
      Vyr::StrongRef<DskTormentWidget> widget(new DskTormentWidget("Torment"));
      widget->SetTorment(torment, character->gameVariant);
      tormentGrid_->InsertObject(widget.Get(), Vyr::GUIWidget::WIDGETS, kAppend);
    }
  }
}

void DskCharacterDetailsGUI::SetNameAndPortrait(DskCharacterInstanceBase* character) {
  // A companion is named after its class, or by its own object name when it has no class. A hero
  // shows the user name, and has to undo the smaller portrait, the shorter artifact column and the
  // extra texts that a companion shown before may have left.
  if (auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(character)) {
    DskCompanionClass* cls = companion->GetCompanionClass();
    SetPlainLabel(name_.Get(), cls ? cls->GetLocalizedName() : companion->GetName());
    InitCompanionOverlay(companion);
    return;
  }
  SetPlainLabel(name_.Get(), character->GetUsername());
  characterWidget_->scale = kHeroScale;
  characterWidget_->SetPosition({kPortraitX, kHeroPortraitY, 0});
  artifactsGrid_->SetSize({kArtifactColumnWidth, kHeroArtifactsHeight});
  RemoveCompanionOverlay();
}

// Safe to call with no overlay present: empty references are skipped, so the hero path and
// InitCompanionOverlay can both start from it without checking.
void DskCharacterDetailsGUI::RemoveCompanionOverlay() {
  for (Vyr::StrongRef<Vyr::GUITextWidget>* widget : {&companionTitle_, &companionDesc_}) {
    if (*widget && leftWindow_) leftWindow_->RemoveObject(widget->Get());
    widget->Reset();
  }
}

void DskCharacterDetailsGUI::InitCompanionOverlay(DskCharacterInstanceCompanion* companion) {
  // Going from one companion straight to another would otherwise leave the first one's texts in
  // the window beneath the new ones.
  RemoveCompanionOverlay();
  characterWidget_->scale = kCompanionScale;
  characterWidget_->SetPosition({kPortraitX, kCompanionPortraitY, 0});
  DskCompanionClass* cls = companion->GetCompanionClass();
  // A file that is missing (the opener logs it) or whose root is not a text leaves that part out.
  Vyr::StrongRef<Vyr::GUIWidget> title = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kCompanionTitleFile));
  // The local reference keeps the loaded root alive through the cast. If the root has another type
  // the member stays empty, and the root is released when the local goes out of scope.
  companionTitle_ = Vyr::Cast<Vyr::GUITextWidget>(title.Get());
  const uint8_t rarity = cls ? cls->rarity : 0;
  // The table has three rows, so a rarity of 3 or more is logged and stops here instead of reading
  // past its end. A companion without a class counts as rarity 0.
  if (rarity >= std::size(kCompanionRarities)) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCharacterDetailsGUI::InitCompanionOverlay -> unexpected companion rarity");
    companionTitle_.Reset();
    return;
  }
  if (companionTitle_) {
    const RarityLook& look = kCompanionRarities[rarity];
    DskCharacterClass* heroClass = companion->GetCharacterClass();
    companionTitle_->SetColor(Vyr::Color(look.colour));
    // The rarity word comes first, then the class name, whose key is built from the class prefix:
    // a prefix "abc" looks up "abc_disp_name".
    SetPlainLabel(companionTitle_.Get(),
                  OrvLocalizedText(look.text) + " " +
                      OrvLocalizedText((heroClass ? heroClass->utfPrefix : std::string()) + "_disp_name"));
    leftWindow_->InsertObject(companionTitle_.Get(), Vyr::GUIWidget::WIDGETS);
  }
  Vyr::StrongRef<Vyr::GUIWidget> desc = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kCompanionDescFile));
  companionDesc_ = Vyr::Cast<Vyr::GUITextWidget>(desc.Get());
  if (companionDesc_) {
    SetPlainLabel(companionDesc_.Get(), cls ? cls->GetDescription() : std::string());
    leftWindow_->InsertObject(companionDesc_.Get(), Vyr::GUIWidget::WIDGETS);
  }
  artifactsGrid_->SetSize({kArtifactColumnWidth, kCompanionArtifactsHeight});
}

// An empty path is requested when there is no character or it has no look. Setting the flag tells
// Step that its own delayed first request is no longer needed.
void DskCharacterDetailsGUI::RequestPortrait(DskCharacterInstanceBase* character) {
  DskCharacterLook* look = character ? character->GetLook() : nullptr;
  characterWidget_->RequestAnimObjPath(look ? look->animObj : std::string());
  portraitSet_ = true;
}

bool DskCharacterDetailsGUI::SwitchCharacter(bool next) {
  const size_t n = characters_.size();
  if (n < 2) return false;
  auto it = std::find_if(characters_.begin(), characters_.end(),
                         [this](const Vyr::StrongRef<DskCharacterInstanceBase>& c) { return c.Get() == current_.Get(); });
  // If the current character is not in the list, counting starts from the first entry.
  const size_t i = it == characters_.end() ? 0 : static_cast<size_t>(it - characters_.begin());
  // Wraps at both ends. With three characters, previous from index 0 gives (0 + 3 - 1) % 3 = 2,
  // and next from 2 gives 0. Adding n before subtracting matters because size_t cannot go below
  // zero.
  current_ = characters_[next ? (i + 1) % n : (i + n - 1) % n];
  Fill(current_.Get());
  if (progressBar_) {
    progressBar_->SetCharacter(current_.Get());
    progressBar_->HighlightSelectedPath();
  }
  // Reads current_, so it has to follow the assignment above.
  FillCards();
  RequestPortrait(current_.Get());
  return true;
}

void DskCharacterDetailsGUI::RequestClose() {
  // Once the right window is on its way out, further Escape presses or back clicks are ignored, so
  // the parents are not asked again during the fade.
  if (rightWindow_ && rightWindow_->GetState() == Vyr::GUIFrame::DISAPPEARING) return;
  Vyr::Event event(&DskDetailsCloseRequestedEvent, 0, this);
  // A parent may drop its reference while handling the event, and the lines after the send still
  // use members, so the object is held until the method ends.
  Vyr::StrongRef<DskCharacterDetailsGUI> held(this);
  SendEventToParents(&event);
  // Clears the portrait by asking for an empty path. The flag is set as well, or Step could
  // request the character's portrait again while the screen closes.
  characterWidget_->RequestAnimObjPath("");
  portraitSet_ = true;
}

// Starts the closing. Input blocking and fading end at once, so the screen beneath is usable while
// the windows swap back; Step sees closing_ and counts the time until they are detached.
void DskCharacterDetailsGUI::Hide() {
  if (rightWindow_) {
    rightWindow_->SetBlockInput(false);
    rightWindow_->SetFadeBackground(false);
  }
  for (Vyr::GUIFrame* window : {leftWindow_.Get(), rightWindow_.Get()})
    if (window) window->SwapBack(false);
  if (progressBar_) progressBar_->SwapBack(false);
  closing_ = true;
}

bool DskCharacterDetailsGUI::KeyPressed(int key) const {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(key);
}

void DskCharacterDetailsGUI::UpdatePadLabels() {
  DskGamepadHelpers::UpdatePadLabel(backButton_.Get());
  Vyr::Root* root = Vyr::Root::Instance();
  // The shoulder button hints appear in pad mode when there are at least two characters to switch
  // between; otherwise both labels are blanked. Running on each completed step, this follows a
  // change of input device.
  const bool pad = root && root->GetInputState().padMode && characters_.size() >= 2;
  SetPlainLabel(padPrevLabel_.Get(), pad ? kPadPrevGlyph : "");
  SetPlainLabel(padNextLabel_.Get(), pad ? kPadNextGlyph : "");
}

int DskCharacterDetailsGUI::Update(Vyr::VyrTime elapsed) {
  // Events sent during the step can make a parent let go of this object; the hold keeps it alive
  // until Step has returned.
  Vyr::StrongRef<DskCharacterDetailsGUI> held(this);
  return Step(elapsed);
}

int DskCharacterDetailsGUI::Step(Vyr::VyrTime elapsed) {
  // Keys are handled before anything else, and a key press ends the step: the children are not
  // updated and the closing timer does not advance in that step.
  if (KeyPressed(kKeyEscape)) {
    RequestClose();
    return 0;
  }
  if (KeyPressed(kKeyJ)) {
    SwitchCharacter(false);
    return 0;
  }
  if (KeyPressed(kKeyK)) {
    SwitchCharacter(true);
    return 0;
  }
  // Build turned this off for the bar, so it takes effect from the first step on.
  if (progressBar_) progressBar_->SetBlockInput(true);
  if (closing_) {
    closeTimer_ += static_cast<float>(elapsed);
    if (closeTimer_ >= kCloseDelay) {
      // Both windows leave their parents before the event goes out, so a parent that hears the
      // screen is closed finds them already gone.
      Detach(rightWindow_);
      Detach(leftWindow_);
      Vyr::Event event(&DskDetailsClosedEvent, 0, this);
      SendEventToParents(&event);
      return 0;
    }
  }
  Vyr::AppObject::Update(elapsed);
  if (rightWindow_ && (rightWindow_->GetState() == Vyr::GUIFrame::APPEARING ||
                       rightWindow_->GetState() == Vyr::GUIFrame::DISAPPEARING))
    FollowAppearState(artifactsGrid_.Get(), leftWindow_.Get());
  // The first portrait waits until the left window has come in far enough. A switch or a close
  // request before that sets the flag itself, and this request is then skipped.
  if (!portraitSet_ && leftWindow_ && leftWindow_->GetProgress() > kPortraitAppear) RequestPortrait(current_.Get());
  UpdatePadLabels();
  return 1;
}

// Returns 0 for the three button clicks it handles and 1 for everything else, including a null
// event. The hold covers RequestClose, whose event may cost this object its last outside
// reference.
int DskCharacterDetailsGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StrongRef<DskCharacterDetailsGUI> held(this);
  if (event->kind == &Vyr::GUIEventActivated) {
    switch (static_cast<Vyr::Event*>(event)->param) {
      case kBackId:
        RequestClose();
        return 0;
      case kPrevId:
        SwitchCharacter(false);
        return 0;
      case kNextId:
        SwitchCharacter(true);
        return 0;
      default:
        return 1;
    }
  }
  if (event->kind == &OrvEventUISettingsChanged) Layout();
  return 1;
}

int DskCharacterDetailsGUI::Render(Vyr::VyrTime elapsed) {
  DskGUIHelpers::RenderWidgetsNewestOnTop(this, elapsed);
  return 1;
}
