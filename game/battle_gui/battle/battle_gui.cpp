/*
 * Sets up the battle screen as an object with five groups: interface elements, flying cards, cards
 * in play, the hero and the teammates. The constructor attaches the groups under the same indices
 * that RegisterProperties exposes. Render draws the first three, and the animated card methods
 * insert into and search the two card groups. Events are passed on to the observers.
 */
#include "game/battle_gui/battle/battle_gui.h"

#include "engine/core/class_registry.h"
#include "game/battle/character_dungeon_component.h"
#include "game/battle/dungeon.h"
#include "game/battle_gui/battle/battle_card_hand.h"
#include "game/battle_gui/battle/card_pile_widget.h"
#include "game/battle_gui/battle/change_round_bar.h"
#include "game/battle_gui/battle/end_turn_button.h"
#include "game/battle_gui/battle/influence_bar.h"
#include "game/battle_gui/cards/card_widget.h"
#include "game/battle_gui/overlay/section_battle_addon.h"
#include "game/battle_gui/cards/card_widget_binding.h"
#include "game/run/character_instance.h"

namespace {

void RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("GUIElements", DskBattleGUI::GUI_ELEMENTS, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Animated Cards", DskBattleGUI::FLYING_CARDS, CardWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Animated Cards", DskBattleGUI::PLAY_CARDS, CardWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Character instance", DskBattleGUI::CHARACTER, DskCharacterInstanceBase::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Teammates", DskBattleGUI::TEAMMATES, DskCharacterInstanceBase::StaticClass()));
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskBattleGUI, "DskBattleGUI", &Vyr::NamedFactoryOf<DskBattleGUI>, &Vyr::DefaultFactoryOf<DskBattleGUI>,
                    nullptr, &RegisterProperties, VYR_BASE(DskBattleGUI, Vyr::AppObject))

DskBattleGUI::DskBattleGUI(std::string name) : Vyr::AppObject(std::move(name)) {
  constexpr uint32_t kShown = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // Elements and cards are updated through the screen and kept alive by it. The hero and teammates
  // are only kept alive, so the screen does not drive their updates.
  elements_.flags = kShown;
  flyingCards_.flags = kShown;
  playCards_.flags = kShown;
  character_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  teammates_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // The count must cover the highest Group index used below, so a new group needs a larger number
  // here.
  SetGroupCount(5);
  SetGroup(GUI_ELEMENTS, &elements_);
  SetGroup(FLYING_CARDS, &flyingCards_);
  SetGroup(PLAY_CARDS, &playCards_);
  SetGroup(CHARACTER, &character_);
  SetGroup(TEAMMATES, &teammates_);
}

DskBattleGUI::~DskBattleGUI() {
  slots_.clear();
  addons_.clear();
  cardFlow_.reset();
  // The groups are members of this class and are destroyed before the base destructor runs, so
  // they must be detached here while they still exist.
  RemoveAllGroups(true);
}

int DskBattleGUI::Update(Vyr::VyrTime dt) { return Vyr::AppObject::Update(dt); }

int DskBattleGUI::ProcessEvent(Vyr::VyrEvent* event) {
  NotifyObservers(event);
  return 1;
}

int DskBattleGUI::Render(Vyr::VyrTime elapsed) {
  // Draws flying cards first, then the elements, and the play group last. The hero and teammates
  // are left out.
  for (Vyr::IDynGroup* group : {static_cast<Vyr::IDynGroup*>(&flyingCards_), static_cast<Vyr::IDynGroup*>(&elements_),
                                static_cast<Vyr::IDynGroup*>(&playCards_)}) {
    std::vector<Vyr::Object*> members;
    group->EnumInto(members);
    // Goes from the last member to the first, so the member at the front of a group is drawn after
    // the others. Members that are not app objects are skipped.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
      if (auto* object = Vyr::Cast<Vyr::AppObject>(*it)) object->Render(elapsed);
  }
  return 1;
}

void DskBattleGUI::SetBattleBoard(DskDungeon* board) { battleBoard_ = board; }
DskDungeon* DskBattleGUI::GetBattleBoard() const { return Vyr::Cast<DskDungeon>(battleBoard_.Get()); }

DskCharacterDungeonComponent* DskBattleGUI::GetLocalComponent() const {
  return Vyr::Cast<DskCharacterDungeonComponent>(localComponent_.Get());
}
DskCharacterInstanceBase* DskBattleGUI::GetLocalCharacter() const { return character_.Get(); }

void DskBattleGUI::InsertAnimatedCard(CardWidget* widget, Group group, bool append) {
  // A null widget or any other group is ignored without a report, so the caller cannot tell from
  // here that nothing was inserted.
  if (widget && (group == FLYING_CARDS || group == PLAY_CARDS)) InsertObject(widget, group, append ? 1 : 0);
}

CardWidget* DskBattleGUI::FindAnimatedCard(DskCardInstance* card) const {
  // Without this test a null card could match a widget whose own card lookup gives null.
  if (!card) return nullptr;
  // The play group is searched first, so a card with a widget in both groups yields the one in
  // play.
  for (const auto* group : {&playCards_, &flyingCards_})
    for (CardWidget* widget : group->Members())
      if (CardWidgetCardProp::GetCardInstance(widget) == card) return widget;
  return nullptr;
}
