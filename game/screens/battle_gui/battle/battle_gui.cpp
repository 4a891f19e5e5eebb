/*
 * Runs the battle screen's widgets and ties them to the rules. Init takes the local hero and
 * creates the hand, piles, buttons and bars. Events arrive through ProcessEvent, which often just
 * sets dirty_ and leaves the refresh of the hands to the next Update. Update moves the fade, the
 * delayed glow and the card flights on, refreshes the hands, handles targeting and shortcuts, and
 * updates the widget groups last. The board and the hero's battle component are held weakly, so
 * their getters can answer null and callers check for it.
 */
#include "game/screens/battle_gui/battle/battle_gui.h"

#include <algorithm>
#include <list>

#include "engine/anim/easing.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/string_table.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui_utils.h"
#include "game/screens/battle_gui/battle/card_pile_widget.h"
#include "game/screens/battle_gui/battle/change_round_bar.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/cards/card_startup_glow_effect.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/screens/battle_gui/overlay/bar_section_battle_addon.h"
#include "game/screens/battle_gui/overlay/bottom_bar_events.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/monsters/monster_intent_icon.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/marker_run_event.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"
#include "game/rules/edges/game_edges.h"

namespace {

// Windows virtual-key codes of the screen's shortcuts and the right mouse button.
constexpr int32_t kKeyE = 0x45, kKeyJ = 0x4A, kKeyX = 0x58, kKeyZ = 0x5A;
constexpr int kRightButton = 2;

// Widget event ids of the screen's own widgets.
enum ScreenEventId : int32_t { END_TURN = 0, UNEND_TURN = 1, DRAW_PILE = 2, DISCARD_PILE = 3, TOGGLE_HAND = 4 };

// Per second: a full fade of the screen takes half a second.
constexpr float kFadeRate = 2.0f;
// How far a tooltip's frame reaches outside its box.
constexpr float kTooltipFrame = 12.0f;
// Per second: changing between the player's hand and a companion's takes a third of a second.
constexpr float kBlendRate = 3.0f;
// Seconds between the glows of neighbouring cards; the fifth card waits 4 * 0.2 = 0.8.
constexpr float kStartupGlowStep = 0.2f;
constexpr float kStartupGlowScale = 1.1f;
constexpr float kNewCardGlowWait = 0.8f;
// Seconds until the hand is checked again after a card's playability answer was 2.
constexpr float kRecheckDelay = 0.1f;
// Measured up from the bottom of the screen to the widget's y: at a height of 1080 the piles stand
// at 758 and the buttons at 920.
constexpr float kPileRise = 322.0f, kButtonRise = 160.0f;
constexpr int32_t kManaThreshold = 1000;
// Also the lookup key that keeps a card from getting a second glow while one is attached.
constexpr const char* kStartupGlowName = "startup_glow";

Vyr::Point2D<float> ScreenSize() { return DskInformationBar::GetScreenSize(); }

// The cast cuts the fraction and the clamp comes after the scaling: 0.5 gives 127, so 0x7FFFFFFF,
// and an alpha above 1 stays at 255.
uint32_t WhiteWithAlpha(float alpha) {
  const int level = std::clamp(static_cast<int>(alpha * 255.0f), 0, 255);
  return (static_cast<uint32_t>(level) << 24) | 0x00FFFFFFu;
}

// Replaces the top byte and keeps the text's own colour. The alpha must already lie in 0 to 255,
// since higher bits are shifted out.
void SetAlphaByte(Vyr::GUITextWidget* text, uint32_t alpha) {
  if (text) text->SetColor(Vyr::Color((text->GetColor().argb & 0x00FFFFFFu) | alpha << 24));
}
void SetAlphaByte(Vyr::GUISpriteWidget* sprite, uint32_t alpha) {
  if (sprite) sprite->SetColor(Vyr::Color((sprite->GetColor().argb & 0x00FFFFFFu) | alpha << 24));
}

// Collects plain pointers without references, for use at once. A null bar gives an empty list, and
// children of other classes are skipped.
std::vector<DskInfluenceWidget*> InfluenceWidgetsOf(DskInfluenceBar* bar) {
  std::vector<DskInfluenceWidget*> out;
  if (!bar) return out;
  std::vector<Vyr::Object*> children;
  bar->Widgets().EnumInto(children);
  for (Vyr::Object* child : children)
    if (auto* widget = Vyr::Cast<DskInfluenceWidget>(child)) out.push_back(widget);
  return out;
}

// The hand a slot shows now: its full hand, or its small one.
CardHand* VisibleHand(const DskTargettingComponent& slot) {
  // Any activeSet other than 1 picks the second set. The answer is null when that set is gone or
  // is not a CardHand, so callers check it.
  return (slot.activeSet == 1 ? slot.firstSet : slot.secondSet).GetAs<CardHand>();
}

// The hero's battle values behind an influence group's owner (a hero's run state or figure).
DskCharacterDungeonComponent* ComponentOfOwner(Vyr::Object* owner) {
  // The owner may also be the battle component itself, which the last cast covers; an owner of
  // another kind gives null.
  if (auto* figure = Vyr::Cast<DskCharacterObj>(owner)) return figure->GetBattleComponent();
  if (auto* hero = Vyr::Cast<IDskBattleCharacter>(owner)) return hero->GetDungeonComponent();
  return Vyr::Cast<DskCharacterDungeonComponent>(owner);
}

}  // namespace

void DskBattleGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("GUIElements", DskBattleGUI::GUI_ELEMENTS, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Animated Cards", DskBattleGUI::FLYING_CARDS, CardWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Animated Cards", DskBattleGUI::PLAY_CARDS, CardWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Character instance", DskBattleGUI::CHARACTER, DskCharacterInstanceBase::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Teammates", DskBattleGUI::TEAMMATES, DskCharacterInstanceBase::StaticClass()));
}

VYR_CLASS(DskBattleGUI, Vyr::AppObject, IDskBattleScreen)

DskBattleGUI::DskBattleGUI(std::string name) : Vyr::AppObject(std::move(name)) {
  // The heroes' groups get no update flag: the screen holds the heroes but does not run them.
  constexpr uint32_t kShown = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  elements_.flags = kShown;
  flyingCards_.flags = kShown;
  playCards_.flags = kShown;
  character_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  teammates_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // One place for each SetGroup call below; another group needs a higher count here as well as its
  // property in RegisterProperties.
  SetGroupCount(5);
  SetGroup(GUI_ELEMENTS, &elements_);
  SetGroup(FLYING_CARDS, &flyingCards_);
  SetGroup(PLAY_CARDS, &playCards_);
  SetGroup(CHARACTER, &character_);
  SetGroup(TEAMMATES, &teammates_);
}

DskBattleGUI::~DskBattleGUI() {
  // What refers to widgets goes first, then the widget references, then the groups. The card flow
  // was built with the screen and the hand, so it is destroyed while the groups still hold the
  // hand.
  shortcuts_ = OrvKeyShortcutList();
  slots_.clear();
  addons_.clear();
  startupGlow_ = DskStartupGlowTimer();
  cardFlow_.reset();
  globalInfluences_.Reset();
  discardPile_.Reset();
  drawPile_.Reset();
  toggleButton_.Reset();
  endTurnButton_.Reset();
  hand_.Reset();
  battleBoard_ = Vyr::WeakRef();
  changeRoundBar_.Reset();
  localComponent_ = Vyr::WeakRef();
  RemoveAllGroups(true);
}

// ---- set-up ----

void DskBattleGUI::Init(DskCharacterInstanceBase* character) {
  // Once: a second set of widgets would stack over the first.
  if (!character || GetLocalCharacter()) return;
  // GetLocalCharacter reads this group, so from here on a second Init returns at once and Update
  // starts to work.
  InsertObject(character, CHARACTER, 1);
  // Held weakly, and null when the character has no such component.
  localComponent_ =
      character->FindObject(nullptr, DskCharacterDungeonComponent::StaticClass(), DskCharacterInstanceBase::COMPONENTS);
  std::vector<Vyr::Object*> party;
  character->EnumObjects(DskCharacterInstanceBase::PARTY, party);
  for (Vyr::Object* teammate : party)
    if (Vyr::Cast<DskCharacterInstanceBase>(teammate)) InsertObject(teammate, TEAMMATES, 1);
  // The order counts: the shortcuts take pointers to widgets that must already exist, and the pile
  // counts are written into the pile widgets.
  CreateWidgets();
  CreateShortcuts();
  CreateHandSlots();
  RefreshPileCounts();
  DskCharacterDungeonComponent* component = GetLocalComponent();
  for (const DskBattleAddonEntry& entry : addons_)
    if (entry.addon && entry.addon->GetManaText() && component)
      entry.addon->GetManaText()->SetLabel(FormatCompactNumber(component->mana, kManaThreshold));
}

// The hand comes first because the glow timer and the card flow are given it. The card flow must
// exist before LayoutBottomWidgets, which passes it the pile centres, and the bottom widgets must
// exist before they can be placed.
void DskBattleGUI::CreateWidgets() {
  const Vyr::Point2D<float> screen = ScreenSize();
  hand_ = new DskBattleCardHand("Hand", 1);
  const Vyr::Point2D<float> handSize = hand_->GetSize();
  // Centred, with the lower edge on the screen's: on a 1920 by 1080 screen a hand 1270 wide and
  // 200 high gets x 325 and y 880.
  hand_->home = {(screen.x - handSize.x) * 0.5f, screen.y - handSize.y};
  InsertObject(hand_.Get(), GUI_ELEMENTS, 0);

  startupGlow_ = DskStartupGlowTimer();
  startupGlow_.hand = hand_.Get();

  cardFlow_ = std::make_unique<DskBattleGUICardAnimations>(this, hand_.Get(), GetLocalComponent());
  // Where the raised hand stands: cards fly there, whatever the fade.
  cardFlow_->SetHandRect(hand_->home.x, hand_->home.y, handSize.x, handSize.y);

  CreateBottomWidgets();
  LayoutBottomWidgets();
  InitAddons();

  changeRoundBar_ = new DskChangeRoundBar("Change round bar");
  // Position 0 is the front of the group, and Render draws the front member last. The banner
  // therefore covers the hand, the piles and the buttons inserted before it.
  InsertObject(changeRoundBar_.Get(), GUI_ELEMENTS, 0);

  LoadGlobalInfluencesBar();
  if (globalInfluences_) InsertObject(globalInfluences_.Get(), GUI_ELEMENTS, 0);
}

void DskBattleGUI::CreateBottomWidgets() {
  drawPile_ = new DskCardPileWidget("Draw Pile", DskCardPileWidget::DRAW_PILE);
  // Starts transparent; ApplyFade raises the alpha together with the rest of the screen.
  drawPile_->SetAlpha(0);
  drawPile_->SetEventId(DRAW_PILE);
  InsertObject(drawPile_.Get(), GUI_ELEMENTS, 0);

  discardPile_ = new DskCardPileWidget("Discard Pile", DskCardPileWidget::DISCARD_PILE);
  discardPile_->SetAlpha(0);
  discardPile_->SetEventId(DISCARD_PILE);
  InsertObject(discardPile_.Get(), GUI_ELEMENTS, 0);

  endTurnButton_ = new DskEndTurnButton("End turn");
  endTurnButton_->SetLabel("battle_gui_end_turn");
  endTurnButton_->SetEventId(END_TURN);
  // The shortcut sends the outer widget's id while the inner button carries its own, so the two
  // are kept equal here and in UpdateEndTurnButton.
  if (Vyr::GUIButton* inner = endTurnButton_->GetButton()) inner->SetEventId(END_TURN);
  // Disabled until UpdateEndTurnButton is told that the player may act. Until then Update also
  // keeps the companions' slots on their small hands and the toggle button disabled.
  endTurnButton_->SetEnabled(false);
  endTurnButton_->UpdateWidget(0, {0, 0, 0});
  InsertObject(endTurnButton_.Get(), GUI_ELEMENTS, 0);

  DskCharacterInstanceBase* character = GetLocalCharacter();
  const bool ownsCompanions =
      Vyr::Cast<DskCharacterInstanceSingle>(character) || Vyr::Cast<DskCharacterInstanceCompanion>(character);
  // Only a hero who can own companions, and has one in the party, gets the toggle button.
  // Otherwise toggleButton_ stays null, which the code using it has to allow for.
  if (!ownsCompanions ||
      !character->FindObject(nullptr, DskCharacterInstanceCompanion::StaticClass(), DskCharacterInstanceBase::PARTY))
    return;
  // The loader accepts only a widget tree: the root's class is checked before anything is made.
  Vyr::GUIWidget* loaded = DskGUIHelpers::LoadVyrFile(kToggleHandFile);
  if (!loaded) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleGUI::CreateBottomWidgets -> no toggle-hand widget in %s",
             kToggleHandFile);
    return;
  }
  // The member takes its own reference before the loader's is released; the other way round the
  // widget could be destroyed in between.
  toggleButton_ = loaded;
  loaded->Release();
  toggleButton_->SetEventId(TOGGLE_HAND);
  if (DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance())
    GUIUtils::SetTextIcons(toggleButton_.Get(), sprites->GetSpriteTable());
  UpdateToggleButton();
  InsertObject(toggleButton_.Get(), GUI_ELEMENTS, 0);
}

void DskBattleGUI::LayoutBottomWidgets() {
  const float height = ScreenSize().y;
  // Changes y alone and keeps x and z as they were, so the layout can be run again after a change
  // of resolution.
  auto place = [](Vyr::GUIWidget* widget, float y) {
    if (!widget) return;
    const Vyr::Point3D<float> at = widget->GetPosition();
    widget->SetPosition({at.x, y, at.z});
  };
  place(drawPile_.Get(), height - kPileRise);
  place(discardPile_.Get(), height - kPileRise);
  place(endTurnButton_.Get(), height - kButtonRise);
  place(toggleButton_.Get(), height - kButtonRise);
  if (!cardFlow_ || !drawPile_ || !discardPile_) return;
  // Cards fly to and from the middle of a pile: one at (20, 758) that is 100 by 140 in size has
  // its centre at (70, 828).
  const auto centre = [](Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetPosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    return Vyr::Point2D<float>{at.x + size.x * 0.5f, at.y + size.y * 0.5f};
  };
  const Vyr::Point2D<float> draw = centre(drawPile_.Get()), discard = centre(discardPile_.Get());
  cardFlow_->SetPileCentres(draw.x, draw.y, discard.x, discard.y);
}

void DskBattleGUI::LoadGlobalInfluencesBar() {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(kGlobalInfluencesFile, true));
  if (!file) return;
  Vyr::BasicSerializator reader(file.Get());
  // A tree of another kind is refused before any of its objects is made.
  reader.SetExpectedRootClass(DskInfluenceBar::StaticClass());
  Vyr::Object* root = reader.LoadHierarchy(nullptr, true, false);
  auto* bar = Vyr::Cast<DskInfluenceBar>(root);
  // A root that is no influence bar has no other owner here, so its reference is released.
  // globalInfluences_ stays null and the battle goes on without the bar.
  if (!bar) {
    if (root) root->Release();
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleGUI::LoadGlobalInfluencesBar -> %s holds no DskInfluenceBar",
             kGlobalInfluencesFile);
    return;
  }
  // Once the loader's reference is released, the member alone keeps bar valid for the lines below.
  globalInfluences_ = bar;
  bar->Release();
  const Vyr::Point3D<float> at = bar->GetPosition();
  bar->SetPosition({(ScreenSize().x - bar->GetSize().x) * 0.5f, at.y, at.z});
}

void DskBattleGUI::CreateShortcuts() {
  // The actions hold the screen and the widget weakly, so a shortcut that outlives either of them
  // does nothing.
  const Vyr::WeakRef self(this);
  struct Binding {
    const char* key;
    int32_t code;
    Vyr::GUIWidget* widget;
  };
  // These letters repeat the keys of the table below, so both must change together. The toggle
  // button shows its letter in the tooltip that UpdateToggleButton writes.
  if (drawPile_) drawPile_->SetShortcutString("Z");
  if (discardPile_) discardPile_->SetShortcutString("X");
  if (endTurnButton_) endTurnButton_->SetShortcutString("E");
  const Binding bindings[] = {{"Z", kKeyZ, drawPile_.Get()},
                              {"X", kKeyX, discardPile_.Get()},
                              {"E", kKeyE, endTurnButton_.Get()},
                              {"J", kKeyJ, toggleButton_.Get()}};
  // A missing widget is bound as well: its weak reference gives null, so J does nothing in a
  // battle without a toggle button.
  for (const Binding& binding : bindings) {
    OrvKeyShortcut shortcut(binding.key, binding.code, 0, 0);
    const Vyr::WeakRef widget(binding.widget);
    const bool isEndTurn = binding.code == kKeyE;
    shortcut.action = [self, widget, isEndTurn]() {
      auto* target = widget.GetAs<Vyr::GUIWidget>();
      if (!target) return;
      // The event is sent past the button, so its disabled state has to be checked here. The cast
      // holds because the E entry is the one that carries endTurnButton_.
      if (isEndTurn) {
        Vyr::GUIButton* inner = static_cast<DskEndTurnButton*>(target)->GetButton();
        if (!inner || !inner->IsEnabled()) return;
      }
      ClickShortcut(self, target);
    };
    shortcuts_.Add(binding.key, std::move(shortcut));
  }
}

void DskBattleGUI::ClickShortcut(const Vyr::WeakRef& screen, Vyr::GUIWidget* widget) {
  auto* self = screen.GetAs<DskBattleGUI>();
  if (!self || !widget) return;
  // While an overlay is open the key does nothing, and the input is left unmarked.
  if (IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get(); common && common->HasOpenOverlay()) return;
  Vyr::Root::Get()->GetInputState().blocked = 1;
  Vyr::StrongRef<DskBattleGUI> hold(self);
  // Uses the widget's id at the time of the key press, so E ends the turn or takes it back,
  // depending on what UpdateEndTurnButton set last.
  Vyr::Event activated(&Vyr::GUIEventActivated, widget->GetEventId(), widget);
  self->ProcessEvent(&activated);
}

// ---- the battle states' calls ----

void DskBattleGUI::StartStartupGlow(float delay) {
  // A second call restarts a countdown that is still running. Update lights the glow once the
  // timer has dropped below 0, so a delay of 0 means the next update with a step above 0.
  startupGlow_.timer = delay;
  startupGlow_.active = true;
}

void DskBattleGUI::UpdateEndTurnButton(bool interactive) {
  if (!endTurnButton_) return;
  Vyr::GUIButton* inner = endTurnButton_->GetButton();
  // Taking an ended turn back is the co-op player's, while the others still play theirs. Alone the
  // turn drains at once: the button reads as before and is disabled, rather than offering a "Not
  // yet" that nothing answers.
  const bool coop = Vyr::Cast<DskCharacterInstanceMulti>(GetLocalCharacter()) != nullptr;
  if (turnActive && !interactive && coop) {
    endTurnButton_->SetEventId(UNEND_TURN);
    if (inner) inner->SetEventId(UNEND_TURN);
    endTurnButton_->SetLabel("battle_gui_unend_turn");
    // Leaves before SetEnabled: a button that was enabled stays so, and the player can press it to
    // take the turn back.
    return;
  }
  endTurnButton_->SetEventId(END_TURN);
  if (inner) inner->SetEventId(END_TURN);
  endTurnButton_->SetLabel("battle_gui_end_turn");
  endTurnButton_->SetEnabled(interactive);
}

void DskBattleGUI::SetCardsInteractive(bool interactive) {
  if (hand_) {
    hand_->draggable = interactive;
    // Turning draggable off does not by itself end a drag already under way.
    if (!interactive) hand_->CancelDrag();
  }
  // Both sets of a slot are changed, including the one not shown, so a hand brought up later is
  // already in the right state.
  for (DskTargettingComponent& slot : slots_)
    for (Vyr::WeakRef* set : {&slot.firstSet, &slot.secondSet})
      if (auto* hand = set->GetAs<CardHand>()) {
        hand->draggable = interactive;
        if (!interactive) hand->SetDragged(nullptr);
      }
  // The playable marks depend on whether the hand can be dragged, so they are worked out again in
  // the next Update.
  dirty_ = true;
}

void DskBattleGUI::ShowCardPile(int32_t pile) {
  DskCharacterDungeonComponent* component = GetLocalComponent();
  if (!component) {
    return Vyr::Fail<void>("DskBattleGUI::ShowCardPile -> m_wpLocalCharacterDungComponent is nullptr");
  }
  GetDskScreenEdges().ShowPile(pile, component);
}

void DskBattleGUI::CloseBattleUI() {
  // This only turns the direction of the fade; Update then lowers the hand and fades the piles and
  // buttons over the following half second.
  visible = false;
  // ApplyFade does not touch the global bar, so its widgets are faded here and brought back in
  // Reveal.
  for (DskInfluenceWidget* widget : InfluenceWidgetsOf(globalInfluences_.Get())) widget->FadeTo(0, 1.0f);
  for (const DskBattleAddonEntry& entry : addons_) {
    if (!entry.addon) continue;
    // Detaching drops the parents' references, and this one keeps the addon alive until the call
    // has returned.
    Vyr::StrongRef<DskBarSectionBattleAddon> addon(entry.addon);
    addon->NotifyShown(false);
    addon->DetachFromParents();
  }
}

bool DskBattleGUI::IsCardFlowIdle() const {
  if (cardFlow_ && !cardFlow_->IsIdle()) return false;
  // An idle flow is not enough: a card widget still in one of the animated groups counts as
  // movement too.
  if (!flyingCards_.Members().empty() || !playCards_.Members().empty()) return false;
  for (const DskTargettingComponent& slot : slots_)
    if (slot.cardAnimations && !slot.cardAnimations->IsIdle()) return false;
  return true;
}

void DskBattleGUI::Reveal() {
  visible = true;
  for (DskInfluenceWidget* widget : InfluenceWidgetsOf(globalInfluences_.Get())) widget->FadeTo(1.0f, 1.0f);
}

void DskBattleGUI::ScaleLocalHand(float factor) {
  // Scales from the base and not from the current value, so repeated calls do not add up: base 1
  // and factor 0.8 give 0.8 however often it is called. The hand takes the new width in its next
  // UpdateWidget.
  if (hand_) hand_->cardScale = baseCardScale * factor;
}

float DskBattleGUI::GetRoundBannerDuration() const {
  // Without a banner the answer is 0, so a caller that waits this long goes straight on.
  return changeRoundBar_ ? changeRoundBar_->GetTotalDuration() : 0.0f;
}

void DskBattleGUI::ShowTurnBanner(bool playerTurnBegins, int32_t round) {
  if (changeRoundBar_) changeRoundBar_->Show(playerTurnBegins, round);
}

void DskBattleGUI::ShowOutcomeBanner(bool victory, bool playerTurnBegins, int32_t round) {
  if (!changeRoundBar_) return;
  // Set before Show, so the outcome is already known when the banner starts.
  changeRoundBar_->outcome = victory ? DskChangeRoundBar::VICTORY : DskChangeRoundBar::DEFEAT;
  changeRoundBar_->Show(playerTurnBegins, round);
}

// ---- every frame ----

int DskBattleGUI::Update(Vyr::VyrTime elapsed) {
  // Before Init there is nothing to run. The answer is still 1, since 0 would tell the group that
  // holds the screen that it has left.
  if (!GetLocalCharacter()) return 1;
  // Events and shortcuts handled during this pass may drop the last outside reference to the
  // screen.
  Vyr::StrongRef<DskBattleGUI> hold(this);
  const float dt = static_cast<float>(elapsed);
  const Vyr::Point2D<float> screen = ScreenSize();

  // A step of 0.05 seconds moves the fade by 0.1, so ten such frames show or hide the screen
  // completely.
  fade_ = std::clamp(fade_ + (visible ? kFadeRate : -kFadeRate) * dt, 0.0f, 1.0f);
  ApplyFade();

  // The hand may have taken a new height from the settings in its last update; home follows, so
  // its lower edge stays on the screen's.
  if (hand_) hand_->home.y = screen.y - hand_->GetSize().y;

  if (startupGlow_.active) {
    startupGlow_.timer -= dt;
    if (startupGlow_.timer < 0) {
      LightStartupGlow();
      startupGlow_.active = false;
    }
  }

  if (cardFlow_) cardFlow_->Update(dt);

  // The flag is assigned, not added to: marks that events make during the countdown are cleared
  // here, and the one refresh at its end covers them together.
  if (recheckTimer_ > 0) {
    recheckTimer_ -= dt;
    dirty_ = recheckTimer_ <= 0;
  }

  // Placed after the countdown, so a change of draggable forces a refresh even while the countdown
  // runs. The copy is updated first because RefreshLocalHand reads it.
  if (hand_ && hand_->draggable != lastDraggable_) {
    lastDraggable_ = hand_->draggable;
    dirty_ = true;
  }

  if (dirty_) {
    // Two separate calls, because joining them with || would skip the companions' refresh while
    // the local hand is busy. The button is highlighted only when neither has anything left to do
    // and it offers to end the turn.
    const bool handBusy = RefreshLocalHand();
    const bool companionsBusy = RefreshCompanionHands();
    if (endTurnButton_)
      endTurnButton_->SetHighlighted(!handBusy && !companionsBusy && endTurnButton_->GetEventId() == END_TURN);
    dirty_ = false;
  }

  // Playing the last companion card would otherwise leave an empty hand in front of the player's
  // own.
  if (ShowsCompanionHand() && !AnyCompanionHasCards()) ToggleHand();

  Vyr::GUIButton* endTurnInner = endTurnButton_ ? endTurnButton_->GetButton() : nullptr;
  const bool endTurnEnabled = endTurnInner && endTurnInner->IsEnabled();
  // When the player cannot end the turn, the companions' slots go back to their small hands, and
  // the disabled toggle button keeps a click from bringing the full ones up.
  if (!endTurnEnabled)
    for (DskTargettingComponent& slot : slots_)
      if (slot.companion) slot.activeSet = 0;
  if (auto* toggle = Vyr::Cast<Vyr::GUIButton>(toggleButton_.Get())) toggle->SetEnabled(endTurnEnabled);

  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (input.IsKeyPressed(kRightButton)) {
    // Counted first and toggled afterwards: toggling inside the loop could change what VisibleHand
    // answers for the slots still to come.
    size_t toggles = 0;
    for (const DskTargettingComponent& slot : slots_)
      if (CardHand* visibleHand = VisibleHand(slot); visibleHand && visibleHand->GetHighlightedCard()) ++toggles;
    for (size_t i = 0; i < toggles; ++i) ToggleHand();
  }

  // The toggle button's texts name a key or a pad glyph, so they are rewritten only when the input
  // device changes.
  const bool gamepad = input.padMode != 0;
  if (gamepad != lastGamepad_) {
    lastGamepad_ = gamepad;
    UpdateToggleButton();
  }

  // ApplyFade has already run in this pass, so the hand's shownFactor picks up the new blend in
  // the next frame.
  playerHandBlend_ = std::clamp(playerHandBlend_ + (ShowsCompanionHand() ? -kBlendRate : kBlendRate) * dt, 0.0f, 1.0f);

  UpdateTargetting(dt);
  ShowFigureTooltips();
  // Before the widget groups, so an input that ClickShortcut marks as blocked is already marked
  // when the widgets are updated.
  shortcuts_.Process();
  // Groups 0 to 2 in order; the heroes' groups are not updated. A member that leaves its group
  // (a finished targeting controller) answers 0: that ends its group's pass for this frame, not the
  // other groups' nor the screen's own life.
  for (Vyr::IDynGroup* group : {static_cast<Vyr::IDynGroup*>(&elements_), static_cast<Vyr::IDynGroup*>(&flyingCards_),
                                static_cast<Vyr::IDynGroup*>(&playCards_)})
    group->Update(elapsed);
  return 1;
}

void DskBattleGUI::ShowFigureTooltips() {
  DskDungeon* board = GetBattleBoard();
  if (!board) return;
  // A lit card is drawn over the board: the monsters under it do not take the pointer from it.
  CardWidget* lit[2] = {hand_ ? hand_->GetHighlightedCard() : nullptr, nullptr};
  // Takes the first lit card found in the slots' visible hands. The local hand is left out because
  // it has already filled the first place.
  for (const DskTargettingComponent& slot : slots_)
    if (CardHand* visibleHand = VisibleHand(slot); visibleHand && visibleHand != hand_.Get() && !lit[1])
      lit[1] = visibleHand->GetHighlightedCard();
  // Both places are written in each pass, null included, so a card that is no longer lit does not
  // stay behind as a blocker.
  board->SetHoverBlocker(0, lit[0]);
  board->SetHoverBlocker(1, lit[1]);
  // An open window (options, pause, a notice) is drawn over the board and takes the pointer.
  IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get();
  board->SetPointerCovered(common && common->HasOpenOverlay());
  if (board->IsPointerCovered()) return;
  for (DskCharacterObj* hero : board->GetCharacters())
    if (const auto request = hero->GetTooltipRequest(board))
      DskTooltips::ShowCharacterTooltip(static_cast<uint8_t>(request->anchor), hero,
                                        static_cast<int>(request->position.x), static_cast<int>(request->position.y));
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*board, monsters);
  for (DskMonsterObj* monster : monsters) {
    if (!monster->tooltipRequest) continue;
    // Beside the monster's bar: right of it, or left of it at the screen's right edge. The bar's rectangle is that of
    // its numbers: the panels' rims reach past it, and the tooltip's frame past the tooltip, so both are kept clear.
    const Vyr::Point2D<float> at = *monster->tooltipRequest;
    Vyr::TextRect bar = monster->statusBar.GetBounds(at.x, at.y);
    // Empty bounds are replaced by the request's own point, so the tooltip still has a place and
    // just the rims and the frame keep it off.
    if (bar.right <= bar.left) bar = {at.x, at.y, at.x, at.y};
    bar.left -= DskMonsterIntentIcon::kLeftPanelRim + kTooltipFrame;
    bar.right += DskMonsterIntentIcon::kRightPanelRim + kTooltipFrame;
    DskTooltips::ShowMonsterTooltip(monster, board, static_cast<int>(bar.left), static_cast<int>(bar.top),
                                    static_cast<int>(bar.right), static_cast<int>(bar.top));
  }
}

void DskBattleGUI::ApplyFade() {
  if (hand_) {
    // A product, so the hand is fully raised only when both are 1. A fade of 0.5 with a blend of 1
    // gives 0.5, and anything below 1 also turns its number keys off and cancels a drag.
    hand_->shownFactor = playerHandBlend_ * fade_;
    // The back curve overshoots and is used while the whole screen comes or goes; once the fade is
    // complete, changing hands uses the plain quadratic one.
    hand_->positionEasing = fade_ >= 1.0f ? &Vyr::EaseInOutQuad : &Vyr::EaseBackInOut;
  }
  for (DskCardPileWidget* pile : {drawPile_.Get(), discardPile_.Get()})
    if (pile) pile->SetAlpha(fade_);
  const Vyr::Color white(WhiteWithAlpha(fade_));
  if (endTurnButton_ && endTurnButton_->GetButton()) endTurnButton_->GetButton()->SetFilterColor(white);
  if (auto* toggle = Vyr::Cast<Vyr::GUIButton>(toggleButton_.Get())) toggle->SetFilterColor(white);
  const uint32_t alpha = WhiteWithAlpha(fade_) >> 24;
  for (const DskBattleAddonEntry& entry : addons_) {
    DskBarSectionBattleAddon* addon = entry.addon.Get();
    if (!addon) continue;
    for (DskInfluenceWidget* widget : InfluenceWidgetsOf(addon->GetInfluenceBar()))
      widget->FadeTo(std::clamp(fade_, 0.0f, 1.0f), 0);
    Vyr::GUISpriteWidget* sprite = addon->GetManaSprite();
    // True only in the frame in which the fade reaches 0 while the sprite still has the alpha of
    // the frame before. It must stay ahead of SetAlphaByte, which clears that alpha and so keeps
    // the notice from repeating.
    if (fade_ == 0.0f && sprite && sprite->GetColor().a() != 0) addon->NotifyShown(false);
    SetAlphaByte(addon->GetManaText(), alpha);
    SetAlphaByte(sprite, alpha);
  }
}

void DskBattleGUI::LightStartupGlow() {
  auto* hand = startupGlow_.hand.GetAs<CardHand>();
  if (!hand) return;
  float delay = 0;
  const std::vector<CardWidget*> cards = hand->Cards();
  for (CardWidget* card : cards) {
    CardWidgetCommonProperties* common = GetCommonProperties(card);
    // Cards that cannot be dragged are passed over, as are those that still carry a glow from an
    // earlier call.
    if (common && common->draggable && !card->FindObject(kStartupGlowName, nullptr, CardWidget::EFFECTS)) {
      Vyr::StrongRef<DskCardStartupGlowEffect> glow(new DskCardStartupGlowEffect(1.0f, kStartupGlowName, delay));
      card->InsertObject(glow.Get(), CardWidget::EFFECTS, 1);
      glow->fromScale = glow->CurrentScale();
      glow->toScale = kStartupGlowScale;
      glow->speed = 1.0f;
      glow->progress = 1.0f;
    }
    // Grows for skipped cards too, so the rhythm follows the place in the hand: if the second of
    // three is skipped, the others get 0 and 0.4.
    delay += kStartupGlowStep;
  }
}

bool DskBattleGUI::RefreshLocalHand() {
  // A card still on its way counts as something to do, which keeps the end-turn highlight off
  // until it has landed.
  bool busy = cardFlow_ && !cardFlow_->IsIdle();
  if (hand_) {
    DskCharacterDungeonComponent* component = GetLocalComponent();
    DskDungeon* board = GetBattleBoard();
    const std::vector<CardWidget*> cards = hand_->Cards();
    for (CardWidget* widget : cards) {
      DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
      // 0 means the card can be played now. 2 starts the countdown in Update, which has the whole
      // hand checked again after 0.1 seconds.
      const int32_t answer = DskBattleGUIUtils::MakeCardContext(card, board, component).CheckPlayable();
      if (answer == 2) recheckTimer_ = kRecheckDelay;
      // A hand that cannot be dragged shows no card as playable, whatever the rules answer.
      const bool playable = lastDraggable_ && answer == 0;
      DskBattleGUIUtils::ShowPlayable(widget, playable, playable);
      busy = busy || playable;
    }
  }
  RefreshPileCounts();
  return busy;
}

void DskBattleGUI::RefreshPileCounts() {
  DskCharacterDungeonComponent* component = GetLocalComponent();
  if (!component) return;
  // The number comes from the rules' pile, so it can change before the flying card reaches the
  // widget.
  if (drawPile_) drawPile_->SetCount(static_cast<int32_t>(component->PileSize(PILE_DRAW)));
  if (discardPile_) discardPile_->SetCount(static_cast<int32_t>(component->PileSize(PILE_DISCARD)));
}

bool DskBattleGUI::ShowsCompanionHand() const {
  // Slot 0 is left out, so its activeSet does not count as a shown companion hand.
  for (size_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].activeSet == 1) return true;
  return false;
}

void DskBattleGUI::UpdateToggleButton() {
  if (!toggleButton_) return;
  const bool pad = lastGamepad_;
  // The label offers the other hand: while a companion's is shown, it names the player's.
  const bool companionShown = ShowsCompanionHand();
  const char* label = companionShown ? (pad ? "battle_gui_toggle_player_pad" : "battle_gui_toggle_player")
                                     : (pad ? "battle_gui_toggle_companion_pad" : "battle_gui_toggle_companion");
  const char* tooltip = companionShown ? "battle_gui_toggle_ttip_player" : "battle_gui_toggle_ttip_companion";
  // The label is a key for the string table, whereas the tooltip is formatted here and set as
  // finished text.
  toggleButton_->SetUseTable(true);
  toggleButton_->SetLabel(label);
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  toggleButton_->SetLiteralTooltip(
      Vyr::FormatString(strings.GetString(tooltip), 1, std::string(pad ? kToggleHandPadGlyph : "J")));
}

// ---- events ----

int DskBattleGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StrongRef<DskBattleGUI> hold(this);
  const void* kind = event->kind;
  auto* record = static_cast<Vyr::Event*>(event);
  // However many cards move in one frame, the hands are only marked here and refreshed together in
  // a later Update.
  if (kind == &DskEventCardAdded::kKind || kind == &DskEventCardMoved::kKind) {
    if (cardFlow_) cardFlow_->ProcessCardEvent(event);
    dirty_ = true;
    DskAchievementEvents::CardEvent achievement(event, GetLocalComponent());
    DskGameEvents::Post(&achievement);
    return 1;
  }
  if (kind == &DskEventCardMoveForwarded::kKind) {
    auto* forwarded = static_cast<DskEventCardMoveForwarded*>(event);
    // Passed to the animations of all slots, not to one picked by component.
    for (DskTargettingComponent& slot : slots_)
      if (slot.cardAnimations) slot.cardAnimations->ProcessCardEvent(event);
    OnTeammateCardLeftPlay(forwarded->component.GetAs<DskCharacterDungeonComponent>(),
                           forwarded->card.GetAs<DskCardInstance>(), forwarded->from, forwarded->to);
    return 1;
  }
  if (kind == &DskEventCharacterParamChanged::kKind) {
    OnCharacterParamChanged(event);
    return 1;
  }
  if (kind == &DskCharacterRunEventPushed) {
    OnRunEventPushed(event);
    return 1;
  }
  if (kind == &Vyr::GUIEventActivated) {
    // The parameter is the event id set when the widgets were created. A turn request goes to the
    // observers, because the screen does not end the turn itself. Piles and the toggle button are
    // handled here and answer 0.
    switch (record->param) {
      case END_TURN:
      case UNEND_TURN: {
        DskEventEndTurnToggled request(this, record->param);
        NotifyObservers(&request);
        return 1;
      }
      case DRAW_PILE:
        ShowCardPile(PILE_DRAW);
        return 0;
      case DISCARD_PILE:
        ShowCardPile(PILE_DISCARD);
        return 0;
      case TOGGLE_HAND:
        ToggleHand();
        return 0;
      default:
        return 1;
    }
  }
  if (kind == &InfluenceGroupChanged || kind == &InfluenceInstanceChanged || kind == &InfluenceInstanceUsed) {
    // An influence can change what a card costs or allows, so the hands are checked again besides
    // the bar getting the event.
    dirty_ = true;
    RouteInfluenceEvent(event);
    return 1;
  }
  if (kind == &DskEventCardPlayabilityChanged::kKind) {
    dirty_ = true;
    return 1;
  }
  if (kind == &DskEventNewCardShown::kKind) {
    // Only ever lengthens the wait: 0.3 seconds left become 0.8, while 1.2 stay 1.2. Without a
    // pending glow the event changes nothing.
    if (startupGlow_.active) startupGlow_.timer = std::max(startupGlow_.timer, kNewCardGlowWait);
    return 1;
  }
  if (kind == &OrvResolutionChangedEvent) {
    // This also renews the pile centres that the card flights use.
    LayoutBottomWidgets();
    return 1;
  }
  if (kind == &DskEventCompanionPairChanged::kKind) OnShownCardsChanged(event);
  // What no branch above has answered goes on to the observers, including the companion event just
  // handled.
  NotifyObservers(event);
  return 1;
}

void DskBattleGUI::OnCharacterParamChanged(Vyr::VyrEvent* event) {
  auto* changed = static_cast<DskEventCharacterParamChanged*>(event);
  auto* component = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
  if (!component) return;
  DskCharacterObj* figure = component->GetCharacterObj();
  if (figure && figure->blockWatched) {
    dirty_ = true;
    DskAchievementEvents::PlayerBlockChanged block(component->block);
    DskGameEvents::Post(&block);
  }
  if (changed->index == DskCharacterDungeonComponent::PARAM_TURN_ENDED) {
    // Both conditions are needed: outside the active turn, a turnEnded that has gone back to false
    // must not unlock the cards.
    const bool interactive = turnActive && !component->turnEnded;
    SetCardsInteractive(interactive);
    UpdateEndTurnButton(interactive);
  }
  UpdateBattleAddon(component);
}

void DskBattleGUI::UpdateBattleAddon(DskCharacterDungeonComponent* component) {
  auto entry = FindAddon(component);
  // A component without an addon has no label to write to; this is logged and the event counts as
  // handled.
  if (entry == addons_.end()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleGUI::UpdateBattleAddon -> No addon for character component!");
    return;
  }
  if (entry->addon && entry->addon->GetManaText())
    entry->addon->GetManaText()->SetLabel(FormatCompactNumber(component->mana, kManaThreshold));
}

void DskBattleGUI::OnRunEventPushed(Vyr::VyrEvent* event) {
  auto* pushed = static_cast<DskCharacterRunEventPushedEvent*>(event);
  DskCharacterInstanceBase* character = GetLocalCharacter();
  // Pushed run events of other heroes are ignored.
  if (!character || pushed->sender != character) return;
  auto* marker = Vyr::Cast<DskMarkerRunEvent>(pushed->runEvent);
  // The marker is known by its exact text, so whatever writes it must use the same wording.
  if (!marker || marker->text != "Character Death") return;
  DskCharacterDungeonComponent* component = GetLocalComponent();
  if (!component) return;
  // Moving the cards and ending the turn can set off further events, so the component is held
  // across both.
  Vyr::StrongRef<DskCharacterDungeonComponent> held(component);
  // The queue is emptied first, so no drawn card is still waiting to enter the hand while the hand
  // goes to the discard pile.
  if (cardFlow_) cardFlow_->ClearDrawQueue();
  component->MoveAllCards(PILE_HAND, PILE_DISCARD);
  // A single-player hero or a companion keeps its turn: the battle ends with it or goes on without it.
  if (!Vyr::Cast<DskCharacterInstanceSingle>(character) && !Vyr::Cast<DskCharacterInstanceCompanion>(character))
    component->SetTurnEnded(true, "");
}

void DskBattleGUI::RouteInfluenceEvent(Vyr::VyrEvent* event) {
  Vyr::Object* sender = DskInfluenceEventSender(event);
  auto* group = Vyr::Cast<DskInfluenceGroup>(sender);
  // A group sends its own changes, while an influence is traced through its parents to the first
  // group among them.
  if (!group && sender) {
    std::list<Vyr::Object*> parents;
    sender->EnumParents(parents);
    for (Vyr::Object* parent : parents)
      if ((group = Vyr::Cast<DskInfluenceGroup>(parent))) break;
  }
  Vyr::Object* owner = group ? group->GetOwner() : nullptr;
  // An owned group goes to its hero's bar, and nothing happens when that hero has none. Without an
  // owner, or when no group was found, the global bar gets the event.
  DskInfluenceBar* bar = owner ? GetInfluenceBar(ComponentOfOwner(owner)) : globalInfluences_.Get();
  if (bar) bar->ProcessEvent(event);
}

int DskBattleGUI::Render(Vyr::VyrTime elapsed) {
  // Drawn in another order than Update uses: cards in flight pass under the widgets, and the cards
  // of playCards_ lie on top of everything.
  for (Vyr::IDynGroup* group : {static_cast<Vyr::IDynGroup*>(&flyingCards_), static_cast<Vyr::IDynGroup*>(&elements_),
                                static_cast<Vyr::IDynGroup*>(&playCards_)}) {
    std::vector<Vyr::Object*> members;
    group->EnumInto(members);
    // From the last member to the first, so the member at the front is drawn last and lies above
    // the others.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
      if (auto* object = Vyr::Cast<Vyr::AppObject>(*it)) object->Render(elapsed);
  }
  return 1;
}

void DskBattleGUI::SetBattleBoard(DskDungeon* board) { battleBoard_ = board; }
// Null before a board is set and again once the board is gone, as the screen does not keep it
// alive.
DskDungeon* DskBattleGUI::GetBattleBoard() const { return Vyr::Cast<DskDungeon>(battleBoard_.Get()); }

DskCharacterDungeonComponent* DskBattleGUI::GetLocalComponent() const {
  return Vyr::Cast<DskCharacterDungeonComponent>(localComponent_.Get());
}
DskCharacterInstanceBase* DskBattleGUI::GetLocalCharacter() const { return character_.Get(); }

// Groups other than the two for animated cards are ignored without a message. Without append the
// card goes to the front of its group, which Render draws above the rest.
void DskBattleGUI::InsertAnimatedCard(CardWidget* widget, Group group, bool append) {
  if (widget && (group == FLYING_CARDS || group == PLAY_CARDS)) InsertObject(widget, group, append ? 1 : 0);
}

CardWidget* DskBattleGUI::FindAnimatedCard(DskCardInstance* card) const {
  if (!card) return nullptr;
  // playCards_ is searched first, so a card with a widget in both groups is answered with the one
  // there.
  for (const auto* group : {&playCards_, &flyingCards_})
    for (CardWidget* widget : group->Members())
      if (CardWidgetCardProp::GetCardInstance(widget) == card) return widget;
  return nullptr;
}
