/*
 * Shows one hero class's cards at a time by swapping ready-made grids, and sorts, highlights and
 * opens them for mouse and gamepad. The selector's choice id leads through choices_ to a class
 * name and from there through grids_ to a grid, where the empty name stands for the classless
 * cards. One sort description serves all grids and is applied to a grid when it is shown or when a
 * sort button is pressed. A chosen card is first stored as pending, and a later UpdateWidget opens
 * its upgrade window, so input handling and window creation stay apart. The selector has to exist
 * before the grids and the gamepad marks, which read its choice and its position.
 */
#include "game/screens/almanac/almanac_cards_widget.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/almanac/almanac_cards.h"
#include "game/screens/almanac/almanac_cards_filter_button.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/scrollable_widget_card_grid.h"
#include "launcher/gui/gui_utils.h"

namespace {
// Virtual keys of the mouse buttons in the key-state table.
constexpr int kLeftMouse = 1, kRightMouse = 2;
// The controller buttons of the type, rarity and cost sorts.
constexpr int kSortPadButtons[3] = {10, 9, 11};

// Accepts null and gives null for a widget without a card instance, so callers can pass the
// highlighted card unchecked.
DskCardClass* ClassOfCard(CardWidget* widget) {
  DskCardInstance* instance = widget ? CardWidgetCardProp::GetCardInstance(widget) : nullptr;
  return instance ? instance->GetCardClass() : nullptr;
}

bool HasUpgrades(DskCardClass* card) { return card && !card->GetAvailableUpgrades().empty(); }

// A card the almanac opens an upgrade window for; a locked card's upgrades stay hidden.
bool ShowsUpgrades(DskCardClass* card) { return HasUpgrades(card) && DskUnlocks::IsCardUnlocked(card); }
}  // namespace

VYR_CLASS(DskAlmanacCardsWidget, Vyr::GUIWidget)

DskAlmanacCardsWidget::DskAlmanacCardsWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

// Collects the lists on the spot and delegates; the other constructor takes lists that were
// collected beforehand, so that work can be done apart from making widgets.
DskAlmanacCardsWidget::DskAlmanacCardsWidget(DskCharacterClass* heroClass, Vyr::Point3D<float> areaPosition,
                                             Vyr::Point2D<float> areaSize)
    : DskAlmanacCardsWidget(CollectCardLists(), heroClass, areaPosition, areaSize) {}

DskAlmanacCardsWidget::DskAlmanacCardsWidget(const DskAlmanacCardLists& lists, DskCharacterClass* heroClass,
                                             Vyr::Point3D<float> areaPosition, Vyr::Point2D<float> areaSize)
    : Vyr::GUIWidget("Cards"), areaSize_(areaSize), areaPosition_(areaPosition) {
  CreateSortButtons();
  // The hint is optional: when its file does not load, upgradeHintText_ stays null and
  // UpdateGamepadControls skips it.
  if (Vyr::GUIWidget* hint = DskGUIHelpers::LoadVyrFile(kUpgradeInfoFile)) {
    upgradeHint_ = Vyr::AdoptRef(hint);
    upgradeHintText_ = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(hint, kUpgradeInfoText));
    InsertObject(hint);
  }
  // Before CreateGrids, because that ends in ApplyClassFilter, which reads the selector's choice
  // to pick the first grid.
  CreateClassSelector(heroClass);
  CreateGrids(lists);
  CreateGamepadMarks();
}

DskAlmanacCardsWidget::~DskAlmanacCardsWidget() = default;

// The pending card is held weakly, so the result is null when none is set or the card is gone.
DskCardClass* DskAlmanacCardsWidget::GetPendingCard() const { return pending_.GetAs<DskCardClass>(); }

void DskAlmanacCardsWidget::SetPendingCard(DskCardClass* card) { pending_ = card; }

Vyr::GUIWidget* DskAlmanacCardsWidget::GetUpgradeWindow() const { return upgradeWindow_.GetAs<Vyr::GUIWidget>(); }

// The empty name finds the classless grid; an unknown name gives null and, unlike operator[], adds
// no entry to the map.
DskScrollableWidgetCardGrid* DskAlmanacCardsWidget::GetGrid(const std::string& className) const {
  auto it = grids_.find(className);
  return it != grids_.end() ? it->second.Get() : nullptr;
}

void DskAlmanacCardsWidget::CreateSortButtons() {
  struct Button {
    const char* name;
    float x;
    int32_t id;
    const char* label;
  };
  // The columns are 220 apart. Each gamepad mark in CreateGamepadMarks stands 18 to the right of
  // its button, for example 479.5 and 497.5, so moving a button means moving its mark too.
  const Button buttons[] = {{"TypeSortButton", 479.5f, TYPE_SORT, "almanac_type"},
                            {"RaritySortButton", 699.5f, RARITY_SORT, "almanac_rarity"},
                            {"CostSortButton", 919.5f, COST_SORT, "almanac_cost"}};
  for (int i = 0; i < 3; ++i) {
    sortButtons_[i] = new DskAlmanacCardsFilterButton(buttons[i].name);
    sortButtons_[i]->SetPosition({buttons[i].x, 94.5f, 0});
    sortButtons_[i]->SetEventId(buttons[i].id);
    sortButtons_[i]->SetLabel(buttons[i].label);
    InsertObject(sortButtons_[i].Get());
  }
  // Matches kFirstSort, whose first key is kind 0 with descending 1. If the two differed, the
  // first click on this button would turn the arrow one way and the sort the other.
  sortButtons_[0]->SetActive(true);
  sortButtons_[0]->SetDescending(true);
}

// Fills the selector and choices_ together, with ids counting up from 3001. Three hero classes get
// 3001 to 3003 and the classless choice 3004. If heroClass is null or not among the hero classes,
// no choice is set here.
void DskAlmanacCardsWidget::CreateClassSelector(DskCharacterClass* heroClass) {
  // Loaded only for the place and size of its first child; it is never inserted and goes away when
  // the function returns.
  Vyr::StrongRef<Vyr::GUIWidget> placeholder(new Vyr::GUIWidget("placeholder"));
  DskAlmanacContent::LoadWidgetFile(placeholder.Get(), kSelectorPlaceholderFile);
  std::vector<Vyr::Object*> children;
  placeholder->EnumObjects(WIDGETS, children);
  selector_ = new DskComboWidget("Class Select");
  if (!children.empty()) {
    auto* area = static_cast<Vyr::GUIWidget*>(children.front());
    selector_->SetPosition(area->GetPosition());
    selector_->SetSize(area->GetSize());
  }
  int32_t id = kFirstChoiceId;
  for (DskCharacterClass* cls : DskAlmanacContent::HeroClasses()) {
    selector_->AddChoice(id, cls->utfPrefix + "_disp_name");
    choices_[id] = cls->GetName();
    if (cls == heroClass) selector_->SetChoice(id, false);
    ++id;
  }
  selector_->AddChoice(id, "almanac_classless");
  choices_[id] = std::string();
  InsertObject(selector_.Get());
}

// Gives one list per hero class in selector order, then the classless one under the empty name.
// Without a card manager the lists are still there but empty, so each choice of the selector still
// gets its grid.
DskAlmanacCardLists DskAlmanacCardsWidget::CollectCardLists() {
  DskAlmanacCardLists lists;
  std::vector<std::string> names;
  for (DskCharacterClass* cls : DskAlmanacContent::HeroClasses()) names.push_back(cls->GetName());
  names.emplace_back();
  DskCardManager* manager = DskCardManager::Instance();
  for (std::string& name : names) {
    std::vector<DskCardClass*> cards;
    // The flag is true only for the empty name, the classless list.
    if (manager) cards = manager->CollectGridCards(name, name.empty());
    DskCardSort::SortClasses(cards, kFirstSort);
    // The name is moved away here, so it has to be read for the collection before this point.
    lists.emplace_back(std::move(name), std::move(cards));
  }
  return lists;
}

void DskAlmanacCardsWidget::CreateGrids(const DskAlmanacCardLists& lists) {
  for (const auto& [className, cards] : lists) CreateGrid(className, cards);
  ApplyClassFilter();
}

// The new grid goes only into grids_, which keeps it alive while it is hidden; ApplyClassFilter
// inserts the one to show. A second list with the same class name would replace the first grid.
void DskAlmanacCardsWidget::CreateGrid(const std::string& className, const std::vector<DskCardClass*>& cards) {
  Vyr::StrongRef<DskScrollableWidgetCardGrid> grid(new DskScrollableWidgetCardGrid("Scrollable grid"));
  grid->SetPosition(areaPosition_);
  grid->SetSize(areaSize_);
  for (DskCardClass* card : cards) grid->AddCard(card);
  grids_[className] = grid;
}

void DskAlmanacCardsWidget::ApplyClassFilter() {
  // The old grid leaves the widget tree but stays in grids_, so switching back needs no new card
  // widgets.
  if (grid_) RemoveObject(grid_.Get(), WIDGETS);
  // Without a selector the id 0 is looked up, which is below the first choice id and so not found;
  // the class name is then empty and the classless grid is shown.
  auto it = choices_.find(selector_ ? selector_->GetChoice() : 0);
  currentClass_ = it != choices_.end() ? it->second : std::string();
  grid_ = GetGrid(currentClass_);
  if (!grid_) return;
  // A hidden grid keeps the order it had when last shown, while sort_ may have changed since, so
  // it is sorted again before it is inserted.
  SortCurrentGrid();
  InsertObject(grid_.Get(), WIDGETS, 1);
}

// Reorders by taking all card widgets out and putting them back in sorted order. The layout comes
// after the last insertion and the scrollbar after the layout. Does nothing without a current
// grid.
void DskAlmanacCardsWidget::SortCurrentGrid() {
  CardGrid* cards = grid_ ? grid_->GetCardGrid() : nullptr;
  if (!cards) return;
  std::vector<CardWidget*> widgets = cards->Cards();
  // These references keep the widgets alive between removal and reinsertion, when the grid no
  // longer holds them; the sorted vector has only raw pointers.
  std::vector<Vyr::StrongRef<CardWidget>> held(widgets.begin(), widgets.end());
  DskCardSort::SortWidgets(widgets, sort_);
  for (CardWidget* widget : widgets) cards->RemoveObject(widget, CardSetWidget::CARDS);
  for (CardWidget* widget : widgets) cards->InsertObject(widget, CardSetWidget::CARDS, 1);
  cards->Layout(false);
  grid_->UpdateScrollbar();
}

// A press on the lit button reverses the direction; a press on another one lights it and starts
// descending. Pressing cost after type gives kind 4 with descending 1, and pressing cost again
// gives kind 4 with descending 0. The second sort key stays as it was.
void DskAlmanacCardsWidget::OnSortButton(DskAlmanacCardsFilterButton* sender) {
  if (!sender) return;
  if (sender->IsActive()) {
    sender->SetDescending(!sender->IsDescending());
    // Flipped along with the arrow above, so that the arrow keeps showing the real order.
    sort_.primary.descending = sort_.primary.descending ? 0 : 1;
  } else {
    // The lit button goes out first, so that one button at most is active.
    for (auto& button : sortButtons_)
      if (button->IsActive()) button->SetActive(false);
    sender->SetActive(true);
    sender->SetDescending(true);
    const int32_t id = sender->GetEventId();
    // Every id other than the type and rarity ones ends up as 4, the cost sort; ProcessEvent lets
    // only 1001 to 1003 through.
    sort_.primary.kind = id == TYPE_SORT ? 0 : id == RARITY_SORT ? 1 : 4;
    sort_.primary.descending = 1;
  }
  SortCurrentGrid();
}

// Takes the selector's activation, the sort buttons' event and the grid's chosen card; the rest
// goes to the base class. UpdateGamepadControls also calls it directly with a sort event of its
// own.
int DskAlmanacCardsWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &Vyr::GUIEventActivated && selector_ && e->sender == selector_.Get()) {
    // Set even when the same class is chosen again, since that click too may have landed over a
    // card beneath the list.
    classChangeDelay_ = kClassChangeDelay;
    auto it = choices_.find(selector_->GetChoice());
    if (it != choices_.end() && it->second != currentClass_) ApplyClassFilter();
    return 1;
  }
  if (event->kind == &DskAlmanacEventSortButton && e->param >= TYPE_SORT && e->param <= COST_SORT) {
    OnSortButton(Vyr::Cast<DskAlmanacCardsFilterButton>(e->sender));
    return 0;
  }
  if (event->kind == &CardGridEventCardChosen) {
    DskCardClass* card = static_cast<CardGridCardChosenEvent*>(event)->cardClass;
    // Only noted here; UpdateUpgradeWindow opens the window. A card that is locked or has no
    // upgrades leaves an earlier pending card in place.
    if (ShowsUpgrades(card)) SetPendingCard(card);
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

// Gives null during a drag, so that releasing the mouse to drop a card does not count as choosing
// one.
DskCardClass* DskAlmanacCardsWidget::CardUnderPointer() const {
  CardGrid* cards = grid_ ? grid_->GetCardGrid() : nullptr;
  if (!cards || cards->GetDraggedCard()) return nullptr;
  DskCardClass* card = ClassOfCard(cards->GetHighlightedCard());
  return ShowsUpgrades(card) ? card : nullptr;
}

// Runs in stages, one per update: while a window is open nothing else happens, then a pending card
// opens its window, and otherwise a click is looked for. A click found in one update therefore
// opens the window in the next at the earliest.
void DskAlmanacCardsWidget::UpdateUpgradeWindow(Vyr::VyrTime dt) {
  if (classChangeDelay_ > 0) classChangeDelay_ -= dt;
  if (auto* window = upgradeWindow_.GetAs<DskCardUpgradeFrame>()) {
    // Forgotten as soon as it starts to disappear, so the next update may already open another
    // window.
    if (window->GetState() == Vyr::GUIFrame::DISAPPEARING) upgradeWindow_.Reset();
    return;
  }
  DskCardClass* pending = GetPendingCard();
  // While the delay of 0.3 runs, the code goes on to the assignment at the end, which overwrites
  // the pending card. A card chosen just after a class change is thus dropped, not opened late,
  // unless the delay has ended by the next update.
  if (pending && classChangeDelay_ <= 0) {
    Vyr::StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_VIEW));
    window->SetCard(pending);
    window->AddObserver(this);
    window->CenterOnScreen();
    window->SetBlockInput(true);
    if (DskGameCommonGUI* overlay = DskGameCommonGUI::Instance())
      overlay->AddOverlay(window.Get());
    else
      InsertObject(window.Get());
    // Only a weak reference: the overlay or this widget, whichever the window was added to, keeps
    // it alive after the local reference ends.
    upgradeWindow_ = window.Get();
    pending_.Reset();
    return;
  }
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The left button counts on release and the right one on press; blocked input counts for
  // neither.
  const bool click = !input.blocked && ((input.keys[kLeftMouse] & Vyr::KEY_RELEASED) ||
                                        (input.keys[kRightMouse] & Vyr::KEY_PRESSED));
  pending_ = click ? CardUnderPointer() : nullptr;
}

void DskAlmanacCardsWidget::UpdateGamepadControls() {
  if (upgradeHintText_) DskGamepadHelpers::UpdatePadSprite(upgradeHintText_.Get());
  const bool pad = Vyr::Root::Get()->GetInputState().padMode != 0;
  // The marks stay inserted and only change colour with the pad mode, so they need no adding or
  // removing when the player switches device.
  for (auto& mark : marks_) mark->SetColor(Vyr::Color(pad ? 0xffffffffu : 0x00ffffffu));
  for (int i = 0; i < 3; ++i) {
    Vyr::GUIButton* button = sortButtons_[i]->GetButton();
    if (DskGamepadHelpers::PressWidgetOnKeys(button, {kSortPadButtons[i]})) {
      // Built just like the event a mouse click on the button sends, with the same kind, id and
      // sender, so both go through the same sorting branch.
      Vyr::Event press(&DskAlmanacEventSortButton, sortButtons_[i]->GetEventId(), sortButtons_[i].Get());
      ProcessEvent(&press);
      if (grid_ && grid_->GetCardGrid() && !grid_->GetCardGrid()->Cards().empty()) {
        // The order has just changed, so the highlight moves to the card that is now first.
        grid_->GetCardGrid()->SetHighlighted(grid_->GetCardGrid()->Cards().front());
        // The tooltip waits until the cards have settled in their new order.
        tooltipDelay_ = kTooltipDelay;
      }
    }
    // Mark 0 belongs to the class selector, so sort button i has mark i + 1. The mark drops from
    // 105 to 110 while its button shows a press, and the height is set anew in each update.
    Vyr::Point3D<float> at = marks_[i + 1]->GetPosition();
    at.y = button->pressHighlight > 0 ? 110.0f : 105.0f;
    marks_[i + 1]->SetPosition(at);
  }
}

// Places one mark beside the selector and one on each sort button, in the order that
// UpdateGamepadControls relies on. A selector at (100, 50) gets its mark at (65, 66).
void DskAlmanacCardsWidget::CreateGamepadMarks() {
  const Vyr::Point3D<float> selector = selector_ ? selector_->GetPosition() : Vyr::Point3D<float>{};
  const std::pair<const char*, Vyr::Point3D<float>> marks[4] = {
      {"\\szB", {selector.x - 35, selector.y + 16, selector.z}},
      {"\\szD", {497.5f, 105, 0}},
      {"\\szC", {717.5f, 105, 0}},
      {"\\szE", {937.5f, 105, 0}}};
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  for (int i = 0; i < 4; ++i) {
    marks_[i] = new Vyr::GUITextWidget("gamepad_mark", marks[i].first, false, nullptr, marks[i].second,
                                       Vyr::Color(0x00ffffffu), 2 | 4, 24, 24);
    if (sprites) GUIUtils::SetTextIcons(marks_[i].Get(), sprites->GetSpriteTable());
    InsertObject(marks_[i].Get());
  }
}

// Sets the enabled flags again in every update, so they follow the present state and need no
// resetting elsewhere. The calls in between may reorder the current grid but do not replace it, so
// the pointer taken at the start stays good to the end.
int DskAlmanacCardsWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  CardGrid* cards = grid_ ? grid_->GetCardGrid() : nullptr;
  // The cards take no input while the class selector's list is open over them.
  if (cards) cards->SetEnabled(selector_ && !selector_->GetOpenList());
  if (auto* pad = cards ? Vyr::Cast<CardGridGamepadInput>(cards->FindObject(
                              nullptr, CardGridGamepadInput::StaticClass(), CardSetWidget::INPUT_COMPONENTS))
                        : nullptr)
    pad->enabled = gridPadInputAllowed_;
  // Before the tooltip check below, so that a window opened in this update already turns the
  // tooltips off.
  UpdateUpgradeWindow(dt);
  UpdateGamepadControls();
  // Comes after the gamepad step, so a delay started there loses this update's time at once: 0.5
  // becomes 0.4 with a dt of 0.1. The lower bound of 0 keeps it from running negative.
  tooltipDelay_ = std::max(0.0f, tooltipDelay_ - dt);
  if (auto* tooltips = cards ? Vyr::Cast<CardSetTooltipController>(cards->FindObject(
                                   nullptr, CardSetTooltipController::StaticClass(), CardSetWidget::INPUT_COMPONENTS))
                             : nullptr)
    tooltips->enabled = tooltipDelay_ <= 0 && !GetUpgradeWindow();
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

// The sprite table is shared, so the smaller size is set through a scoped object that lives until
// the base class has drawn the children. The names match the endings of the three sort marks'
// strings; the selector's mark is not among them.
int DskAlmanacCardsWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  ScopedSpriteInfoScale scale(sprites ? sprites->GetSpriteTable() : nullptr);
  scale.Scale(std::vector<std::string_view>{"zC", "zD", "zE"}, 0.7f);
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}
