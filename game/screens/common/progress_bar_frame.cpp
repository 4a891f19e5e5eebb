/*
 * Shows the floors of a run as a scrollable column of nodes and reports the path the player picks.
 * Build copies the hero's run map, makes a node for each usable floor and sizes the scrollbar;
 * LayoutFloors then places the nodes by the scroll position in each update. Mouse, keys and pad
 * all lead to a click on a node, which returns here as an event and leaves through Report to the
 * parents and observers. The current floor always comes from the hero, while the floors shown come
 * from the copied map, so the copy must be refreshed when a choice is made.
 */
#include "game/screens/common/progress_bar_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/rules/content/monster_class.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/progress_bar_boss_node.h"
#include "game/screens/common/progress_bar_nodes.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/rules/run/endless.h"
#include "game/screens/common/progress_bar_regular_node.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/run/torment_instance.h"
#include "launcher/gui/gui_utils.h"

// Events are told apart by the address of these tags, not by their value, so each needs an object
// of its own although all hold 0.
const char DskProgressBarPathSelectedEvent = 0;
const char DskProgressBarClosedEvent = 0;
const char DskProgressBarTutorialEvent = 0;

namespace {

constexpr int kLeftButton = 1;

// Left and 1 choose side 0, right and 2 choose side 1. On a boss floor any of the four picks its
// single path.
constexpr int kKeyLeft = 0x25, kKeyRight = 0x27, kKey1 = 0x31, kKey2 = 0x32;
constexpr float kStairsOverlap = 5;
constexpr float kScrollbarGap = 5;
// Both ends of a final boss's floor range.
constexpr uint16_t kFinalFloor = 12;

}  // namespace

void DskProgressBarFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", 0, Vyr::GUIWidget::StaticClass()));
}

namespace {

bool IsNode(Vyr::Object* object) {
  return Vyr::Cast<DskProgressBarRegularNode>(object) || Vyr::Cast<DskProgressBarBossNode>(object);
}

int32_t NodeNumber(Vyr::Object* object) {
  if (auto* regular = Vyr::Cast<DskProgressBarRegularNode>(object)) return regular->GetNumber();
  if (auto* boss = Vyr::Cast<DskProgressBarBossNode>(object)) return boss->GetNumber();
  return 0;
}

// Returns a snapshot of the children in list order, so a caller may remove widgets while it walks
// the result. The pointers hold no references.
std::vector<Vyr::GUIWidget*> Items(Vyr::GUIWidget* list) {
  std::vector<Vyr::Object*> children;
  list->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  std::vector<Vyr::GUIWidget*> widgets;
  for (Vyr::Object* child : children)
    if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(child)) widgets.push_back(widget);
  return widgets;
}

// The child found under the frame, or the placeholder the lookup made, inserted.
template <class T>
Vyr::StrongRef<T> Attached(Vyr::GUIWidget* frame, T* widget) {
  Vyr::StrongRef<T> held = Vyr::AdoptRef(widget);
  // A widget without a parent was not in the layout but has just been made by the lookup. It is
  // inserted so that the frame updates and draws it like a found one.
  if (!held->FirstParentLink()) frame->InsertObject(held.Get(), Vyr::GUIWidget::WIDGETS, 1);
  return held;
}

}  // namespace

VYR_CLASS(DskProgressBarFrame, Vyr::GUIFrame)

DskProgressBarFrame::DskProgressBarFrame(std::string name) : Vyr::GUIFrame(std::move(name)) { Build(); }

DskProgressBarFrame::DskProgressBarFrame(DskCharacterInstanceBase* character) : Vyr::GUIFrame("Progress Bar Frame") {
  // The hero must be set before Build, which reads the game variant and the run map from it.
  character_ = character;
  Build();
}

DskProgressBarFrame::~DskProgressBarFrame() = default;

void DskProgressBarFrame::Build() {
  SetSize({300, 200});
  {
    // The lookup logs a missing layout; the frame then goes on without its widgets.
    Vyr::StrongRef<Vyr::File> layout(DskGUIHelpers::LoadFrameFile(kLayoutFile));
    ImportLayout(layout.Get());
  }
  floors_ = Attached(this, GetWidgetOrCreateWidget(this, "Floors"));
  scroll_ = Attached(this, GetWidgetOrCreateScrollbar(this, "Scroll"));
  scroll_->SetVertical(true);
  if (!character_ || character_->gameVariant != GAME_VARIANT_ENDLESS)
    if (Vyr::Object* shadow = GUIUtils::FindByPath(this, "Bottom Shadow")) {
      Vyr::StrongRef<Vyr::Object> held(shadow);
      shadow->DetachFromParents();
    }
  // Without a run map no nodes are made, but SetupScroll still runs and gives the frame a valid
  // size and scroll range.
  if (ImportRunMap()) InitPaths();
  SetupScroll();
}

// A bar made without a hero takes the one of the common overlay. False means that there is no map
// to show; both reasons are logged.
bool DskProgressBarFrame::ImportRunMap() {
  if (!character_) {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    if (!common) return Vyr::Fail("DskProgressBarFrame::ImportRunMap -> Couldn't find common gui");
    character_ = common->GetCharacter();
    if (!character_) return Vyr::Fail("DskProgressBarFrame::ImportRunMap -> Couldn't find current character");
  }
  // The bar works on its own copy, so later choices in the hero's map appear only after
  // HighlightSelectedPath has copied the floor.
  runMap_ = character_->GetRunMap();
  return true;
}

// Zero stands for no hero; as floors are numbered from 1, no node then counts as current.
int32_t DskProgressBarFrame::GetCurrentFloor() const { return character_ ? character_->GetCurrentFloor() : 0; }

void DskProgressBarFrame::InitPaths() {
  const int32_t current = GetCurrentFloor();
  int32_t bossCounter = 0;
  // n is the number shown to the player and index the place in the stored floors; MapFloor turns
  // one into the other, and a negative result means that there is nothing to show for n.
  for (int32_t n = 1; n <= runMap_.GetVisibleCount(); ++n) {
    const int32_t index = runMap_.MapFloor(n);
    if (index < 0) continue;
    DskRunMapFloor& floor = runMap_.Floors()[index];
    const bool isCurrent = n == current, dimmed = !isCurrent, past = n < current;
    if (floor.paths.size() == 2) {
      AddRegularNode(n, floor, isCurrent, dimmed);
    } else if (floor.paths.size() == 1) {
      DskMonsterClass* monster = floor.paths[0].monsterClass.Get();
      uint8_t variant;
      // A boss is final only if both ends of its range are 12. Other single-path floors alternate
      // between the two early looks: the first gets 0, the second 1, the third 0 again. A final
      // boss restarts the count, so the next early one gets 0.
      if (monster && monster->boss && monster->floorRange.x == kFinalFloor && monster->floorRange.y == kFinalFloor) {
        variant = DskProgressBarBossNode::FINAL;
        bossCounter = 0;
      } else {
        variant = static_cast<uint8_t>(bossCounter % 2);
        ++bossCounter;
      }
      AddBossNode(n, floor, variant, isCurrent, dimmed, past);
    } else {
      Vyr::Log(Vyr::LOG_ERROR, "DskProgressBarFrame::InitPaths -> Unexpected paths count");
    }
  }
}

// The stairs under a floor depend on the floor after it: double when that has two paths, single
// when it has one. The last floor has no valid successor and gets the single stairs.
bool DskProgressBarFrame::DecideDoubleStairs(int32_t number) {
  if (!runMap_.IsValidFloor(number + 1)) return false;
  const DskRunMapFloor* next = runMap_.GetFloor(number + 1);
  const size_t paths = next ? next->paths.size() : 0;
  if (paths == 2) return true;
  if (paths != 1)
    Vyr::Log(Vyr::LOG_ERROR, "DskProgressBarFrame::DecideDoubleStairs -> Unexpected floors paths number");
  return false;
}

std::vector<Vyr::StrongRef<DskTormentInstance>> DskProgressBarFrame::FloorTorments(int32_t number) const {
  std::vector<Vyr::StrongRef<DskTormentInstance>> torments;
  if (!character_ || character_->gameVariant != GAME_VARIANT_ENDLESS) return torments;
  // From the split floor on, the offset is added: with a split at 13 and an offset of 12, floor 12
  // asks for torments at 12 and floor 13 at 25. The sum is made in 64 bits, so an extreme offset
  // is caught by the range test below and cannot overflow.
  const int64_t index = number < runMap_.endlessSplitFloor ? int64_t{number} : int64_t{number} + runMap_.endlessOffset;
  if (index < INT32_MIN || index > INT32_MAX) return torments;
  std::vector<Vyr::Object*> modifiers;
  character_->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, modifiers);
  for (Vyr::Object* member : modifiers)
    if (auto* modifier = Vyr::Cast<DskEndlessModifierInstance>(member))
      if (DskTormentInstance* torment = modifier->GetActiveTorment(character_.Get(), static_cast<int32_t>(index)))
        torments.emplace_back(torment);
  return torments;
}

void DskProgressBarFrame::AddRegularNode(int32_t number, DskRunMapFloor& floor, bool current, bool dimmed) {
  std::vector<Vyr::StrongRef<DskTormentInstance>> torments = FloorTorments(number);
  // The constructor must learn whether there are torments before the list is moved into the node,
  // since the moved list can no longer be asked.
  Vyr::StrongRef<DskProgressBarRegularNode> node(
      new DskProgressBarRegularNode(!torments.empty(), character_.Get(), number));
  node->SetTorments(std::move(torments));
  const bool doubleStairs = DecideDoubleStairs(number);
  node->SetTint(dimmed);
  node->SetPath(DskProgressBarRegularNode::LEFT, floor.paths[0].monsterClass.Get(), floor.paths[0].locationClass.Get());
  node->SetPath(DskProgressBarRegularNode::RIGHT, floor.paths[1].monsterClass.Get(),
                floor.paths[1].locationClass.Get());
  // The current floor is left out here, as its choice is still open; HighlightSelectedPath marks
  // it once it is made.
  if (dimmed && floor.hasSelection) node->SetPathChosen(floor);
  if (current) node->LoadCurrentMarkers();
  Vyr::StrongRef<Vyr::GUIWidget> stairs =
      Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(doubleStairs ? kStairsDoubleFile : kStairsSingleFile));
  if (stairs) {
    const Vyr::Point3D<float> at = stairs->GetPosition();
    // The stairs start 5 above the lower edge of the node, so a node 120 high has them at 115. As
    // children of the node's layout they scroll along with it.
    stairs->SetPosition({at.x, node->GetSize().y - kStairsOverlap, at.z});
    node->GetLayout()->InsertObject(stairs.Get(), Vyr::GUIWidget::WIDGETS, 1);
  }
  node->AddObserver(this);
  floors_->InsertObject(node.Get(), Vyr::GUIWidget::WIDGETS, 1);
}

void DskProgressBarFrame::AddBossNode(int32_t number, DskRunMapFloor& floor, uint8_t variant, bool current, bool dimmed,
                                      bool past) {
  const bool endless = character_ && character_->gameVariant == GAME_VARIANT_ENDLESS;
  std::vector<Vyr::StrongRef<DskTormentInstance>> torments = FloorTorments(number);
  Vyr::StrongRef<DskProgressBarBossNode> node(new DskProgressBarBossNode(variant, endless, number, !torments.empty()));
  node->SetTorments(std::move(torments));
  node->SetTint(dimmed);
  node->SetPath(floor.paths[0].monsterClass.Get(), floor.paths[0].locationClass.Get());
  node->SetCharacter(character_.Get());
  // A boss floor has one path, so having passed it is enough to mark it as chosen; no stored
  // selection is needed.
  if (past) node->SetChosen(true);
  if (current) node->LoadCurrentMarkers();
  node->AddObserver(this);
  floors_->InsertObject(node.Get(), Vyr::GUIWidget::WIDGETS, 1);
}

void DskProgressBarFrame::SetupScroll() {
  const float view = floors_->GetSize().y;
  float content = 0;
  for (Vyr::GUIWidget* item : Items(floors_.Get())) content += item->GetSize().y;
  // The content is never taken as smaller than the view, so a short run gives a scroll range of
  // nothing and not a negative one.
  content = std::max(content, view);
  contentHeight_ = content;
  const Vyr::Point3D<float> bar = scroll_->GetPosition();
  // If everything fits, the frame ends one unit before the scrollbar and leaves it outside;
  // otherwise the width grows to take it in.
  const float width = content > view ? bar.x + scroll_->GetSize().y + kScrollbarGap : bar.x - 1;
  SetSize({width, GetSize().y});
  // Both casts need a value that is not negative, as converting a negative float to an unsigned
  // type is undefined. The resolution is at least 1 even for an empty list.
  scroll_->SetDisplayed(static_cast<uint32_t>(std::max(view, 0.0f)));
  scroll_->SetResolution(static_cast<uint32_t>(std::max(content, 1.0f)));
  const bool toEnd = content > view && GetCurrentFloor() > kScrollToEndAfterFloor;
  // With a content of 900 and a view of 600 the end lies at 300, where the last floor touches the
  // lower edge.
  scroll_->SetScrollPos(toEnd ? static_cast<uint32_t>(content - view) : 0u);
  LayoutFloors();
}

// Stacks the floors in list order, shifted up by the scroll position. Scrolled by 100, floors of
// heights 80 and 120 start at -100 and -20, and the next one at 100.
void DskProgressBarFrame::LayoutFloors() {
  float y = -static_cast<float>(scroll_->GetScrollPos());
  for (Vyr::GUIWidget* item : Items(floors_.Get())) {
    const Vyr::Point3D<float> at = item->GetPosition();
    item->SetPosition({at.x, y, at.z});
    y += item->GetSize().y;
  }
}

Vyr::GUIWidget* DskProgressBarFrame::FindNode(int32_t number) const {
  for (Vyr::GUIWidget* item : Items(floors_.Get()))
    if (IsNode(item) && NodeNumber(item) == number) return item;
  return nullptr;
}

DskProgressBarRegularNode* DskProgressBarFrame::FindRegularNode(int32_t number) const {
  return Vyr::Cast<DskProgressBarRegularNode>(FindNode(number));
}

DskProgressBarBossNode* DskProgressBarFrame::FindBossNode(int32_t number) const {
  return Vyr::Cast<DskProgressBarBossNode>(FindNode(number));
}

void DskProgressBarFrame::Report(const char& tag, int32_t side) {
  Vyr::StrongRef<DskProgressBarFrame> held(this);
  Vyr::Event event(&tag, side, this);
  std::vector<Vyr::StrongRef<Vyr::Object>> parents;
  // A handler may detach the bar or release a parent, so the parents are collected with references
  // first and the live link list is not walked during the calls.
  for (const Vyr::ParentLink* link = FirstParentLink(); link; link = link->next) parents.emplace_back(link->parent);
  // The first parent that returns 0 ends the round through the parents; the observers are told in
  // any case.
  for (auto& parent : parents)
    if (parent->ProcessEvent(&event) == 0) break;
  NotifyObservers(&event);
}

int DskProgressBarFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if ((event->kind == &DskProgressBarPathClickedEvent || event->kind == &DskProgressBarBossClickedEvent)) {
    auto* click = static_cast<Vyr::Event*>(event);
    // Only this bar's own nodes choose, and only while the bar takes choices.
    if (!IsNode(click->sender) || !click->sender->FirstParentLink() ||
        click->sender->FirstParentLink()->parent != floors_.Get())
      return 1;
    // A boss has one path, so its side is 0 whatever the event carries; a regular node sends the
    // clicked side as the parameter.
    const int32_t side = event->kind == &DskProgressBarBossClickedEvent ? 0 : click->param;
    Vyr::StrongRef<DskProgressBarFrame> held(this);
    // Tells the running UpdateWidget that a node took the click, so the same click does not also
    // close the bar there.
    choseThisUpdate_ = true;
    Report(DskProgressBarPathSelectedEvent, side);
    if (closeOnSelection) {
      SwapBack(true);
      DskInformationBar::PlayInterfaceSound(kSelectSound, 1.0f, 1.0f);
    }
    return 1;
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

void DskProgressBarFrame::SwapBack(bool force) {
  Vyr::StrongRef<DskProgressBarFrame> held(this);
  if (!closed_) {
    // Set before the report, so a handler that calls SwapBack again causes no second closed event.
    // The base call below is still made each time.
    closed_ = true;
    Report(DskProgressBarClosedEvent, 0);
  }
  Vyr::GUIFrame::SwapBack(force);
}

int DskProgressBarFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskProgressBarFrame> held(this);
  if (!tutorialAsked_) {
    // Only the opener, which observes the bar, offers its tutorial; the screens the bar is embedded in
    // are not asked.
    tutorialAsked_ = true;
    Vyr::Event ask(&DskProgressBarTutorialEvent, 0, this);
    NotifyObservers(&ask);
  }
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const Vyr::GUIRect rect = GetRect(offset);
  if (input.wheel != 0 && Vyr::IsMouseInRect(rect)) {
    const float range = static_cast<float>(scroll_->GetRange());
    // A positive wheel value moves towards the top. The clamp comes before the unsigned cast: from
    // position 40, a step of 100 gives -60 and ends at 0.
    const float to = static_cast<float>(scroll_->GetScrollPos()) - static_cast<float>(dt) * kWheelSpeed * input.wheel;
    scroll_->SetScrollPos(static_cast<uint32_t>(std::clamp(to, 0.0f, range)));
  }
  // Done in every update, not just after the wheel, because the scrollbar can be moved by itself
  // and the nodes must follow it before the pad code measures them.
  LayoutFloors();
  // These requests last for one update: PadStep sets them again if the stick still pushes out of
  // the bar.
  padNavigator.leaveLeft = padNavigator.leaveRight = false;
  if (Vyr::VyrController* pad = input.activePad; pad && pad->connected && input.padMode && padNavigator.active) {
    PadStep(static_cast<float>(dt), pad->leftStickX, pad->leftStickY);
    KeepPadFocusInView();
  }
  // A frame fading in or out blocks the input; its keys wait for it to be open.
  if (keysSelectPath && GetState() == OPEN) {
    int side = -1;
    if (input.IsKeyPressed(kKeyLeft) || input.IsKeyPressed(kKey1)) side = 0;
    else if (input.IsKeyPressed(kKeyRight) || input.IsKeyPressed(kKey2)) side = 1;
    if (side >= 0) {
      const int32_t current = GetCurrentFloor();
      if (DskProgressBarRegularNode* regular = FindRegularNode(current)) {
        regular->ClickPath(static_cast<DskProgressBarRegularNode::Side>(side));
        // The choice may have closed the bar, so the base update is skipped.
        return 0;
      }
      if (DskProgressBarBossNode* boss = FindBossNode(current)) {
        boss->ClickBoss();
        return 0;
      }
    }
  }
  // A shown bar closes on a click on itself that none of its nodes took; an embedded bar clears the flag.
  const bool clicked =
      closeOnClick && GetState() == OPEN && !input.blocked && input.IsKeyPressed(kLeftButton) && Vyr::IsMouseInRect(rect);
  // Cleared just before the base update, in which the nodes handle their clicks. If one chooses,
  // ProcessEvent sets the flag again and the test below leaves the closing to closeOnSelection.
  choseThisUpdate_ = false;
  const int result = Vyr::GUIFrame::UpdateWidget(dt, offset);
  if (clicked && !choseThisUpdate_) SwapBack(false);
  return result;
}

namespace {

enum class PadDirection { NONE, LEFT, RIGHT, UP, DOWN };

// The main direction of the stick, with horizontal winning a tie. Here a positive y is up, unlike
// the screen coordinates. A push of (0.3, 0.8) gives UP, and one with both axes below 0.5 gives
// NONE.
PadDirection Primary(float x, float y) {
  if (std::fabs(x) < 0.5f && std::fabs(y) < 0.5f) return PadDirection::NONE;
  if (std::fabs(x) >= std::fabs(y)) return x < 0 ? PadDirection::LEFT : PadDirection::RIGHT;
  return y > 0 ? PadDirection::UP : PadDirection::DOWN;
}

// Names the side of a push from its weaker axis: (0.3, 0.8) gives RIGHT, where Primary gives UP.
// The weaker axis has no threshold of its own, so (0, 0.9) also counts as RIGHT.
PadDirection Secondary(float x, float y) {
  if (std::fabs(x) < 0.5f && std::fabs(y) < 0.5f) return PadDirection::NONE;
  if (std::fabs(x) > std::fabs(y)) return y > 0 ? PadDirection::UP : PadDirection::DOWN;
  return x < 0 ? PadDirection::LEFT : PadDirection::RIGHT;
}

Vyr::Point2D<float> Centre(Vyr::GUIWidget* widget) {
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return {at.x + size.x / 2, at.y + size.y / 2};
}

// Screen y grows downward: up is a smaller y.
bool Beyond(Vyr::Point2D<float> p, Vyr::Point2D<float> c, PadDirection d) {
  // The comparisons are strict, so a widget exactly level with the focus is neither above nor
  // below it. NONE lets every widget pass.
  switch (d) {
    case PadDirection::LEFT: return p.x < c.x;
    case PadDirection::RIGHT: return p.x > c.x;
    case PadDirection::UP: return p.y < c.y;
    case PadDirection::DOWN: return p.y > c.y;
    default: return true;
  }
}

std::vector<Vyr::GUIWidget*> Filter(const std::vector<Vyr::GUIWidget*>& in, Vyr::Point2D<float> c, PadDirection d) {
  std::vector<Vyr::GUIWidget*> out;
  for (Vyr::GUIWidget* w : in)
    if (Beyond(Centre(w), c, d)) out.push_back(w);
  return out;
}

}  // namespace

// Lists the widgets the focus can move to, at most one floor away. From the left half of floor 5
// these are its right half, the left halves of regular floors 4 and 6, and the node of a boss on
// either. From a boss both halves of a regular neighbour count.
std::vector<Vyr::GUIWidget*> DskProgressBarFrame::CollectPadTargets() {
  std::vector<Vyr::GUIWidget*> targets;
  Vyr::GUIWidget* focus = GetPadFocus();
  // The focused widget's node and number.
  int32_t focusNumber = -1;
  DskProgressBarRegularNode* focusRegular = nullptr;
  bool focusOnBoss = false;
  int focusSide = -1;
  for (Vyr::GUIWidget* item : Items(floors_.Get())) {
    // Without a focus the search must not run, as a node whose widget is missing would match the
    // null pointer.
    if (!focus) break;
    if (auto* boss = Vyr::Cast<DskProgressBarBossNode>(item); boss && boss->GetBossNode() == focus) {
      focusNumber = boss->GetNumber();
      focusOnBoss = true;
    }
    if (auto* regular = Vyr::Cast<DskProgressBarRegularNode>(item)) {
      for (int side = 0; side < 2; ++side)
        if (regular->GetHalf(static_cast<DskProgressBarRegularNode::Side>(side)) == focus) {
          focusNumber = regular->GetNumber();
          focusRegular = regular;
          focusSide = side;
        }
    }
  }
  if (focusNumber < 0) {
    // Nothing focused: the current floor's target alone, the half of its chosen path.
    const int32_t current = GetCurrentFloor();
    if (DskProgressBarBossNode* boss = FindBossNode(current)) {
      if (boss->GetBossNode()) targets.push_back(boss->GetBossNode());
    } else if (DskProgressBarRegularNode* regular = FindRegularNode(current)) {
      const int32_t index = runMap_.MapFloor(current);
      // A stored path other than 0 means the right half; without a selection the left half is
      // taken.
      const bool right = index >= 0 && runMap_.Floors()[index].hasSelection && runMap_.Floors()[index].selectedPath != 0;
      if (Vyr::GUIWidget* half = regular->GetHalf(right ? DskProgressBarRegularNode::RIGHT : DskProgressBarRegularNode::LEFT))
        targets.push_back(half);
    }
    return targets;
  }
  for (Vyr::GUIWidget* item : Items(floors_.Get())) {
    if (auto* boss = Vyr::Cast<DskProgressBarBossNode>(item)) {
      if (std::abs(boss->GetNumber() - focusNumber) <= 1 && boss->GetBossNode() && boss->GetBossNode() != focus)
        targets.push_back(boss->GetBossNode());
      continue;
    }
    auto* regular = Vyr::Cast<DskProgressBarRegularNode>(item);
    if (!regular || std::abs(regular->GetNumber() - focusNumber) > 1) continue;
    using Side = DskProgressBarRegularNode::Side;
    if (focusOnBoss) {
      for (Side side : {DskProgressBarRegularNode::LEFT, DskProgressBarRegularNode::RIGHT})
        if (Vyr::GUIWidget* half = regular->GetHalf(side)) targets.push_back(half);
    } else {
      // On the focused floor the opposite half is offered, 1 - 0 = 1 for a focus on the left; on a
      // neighbouring floor it is the half on the same side.
      const int side = regular == focusRegular ? 1 - focusSide : focusSide;
      if (Vyr::GUIWidget* half = regular->GetHalf(static_cast<Side>(side))) targets.push_back(half);
    }
  }
  return targets;
}

Vyr::GUIWidget* DskProgressBarFrame::ChoosePadTarget(const std::vector<Vyr::GUIWidget*>& targets, float x,
                                                     float y) const {
  Vyr::GUIWidget* focus = GetPadFocus();
  // With no focus yet, the direction does not matter and the first target is taken.
  if (!focus) return targets.empty() ? nullptr : targets.front();
  std::vector<Vyr::GUIWidget*> others;
  for (Vyr::GUIWidget* target : targets)
    if (target != focus) others.push_back(target);
  const Vyr::Point2D<float> c = Centre(focus);
  const std::vector<Vyr::GUIWidget*> ahead = Filter(others, c, Primary(x, y));
  if (ahead.size() == 1) return ahead.front();
  // Between two regular floors a boss node has four neighbours: the side of the push decides.
  if (others.size() == 4) {
    // Pushing (0.3, 0.8) from such a boss leaves both halves of the floor above in ahead; the
    // secondary direction RIGHT then keeps the right one.
    const std::vector<Vyr::GUIWidget*> aside = Filter(ahead, c, Secondary(x, y));
    if (aside.size() == 1) return aside.front();
  }
  // If the direction alone does not settle it, the farthest widget ahead wins. Squared distances
  // are enough for comparing, and best starts at -1 so that a distance of 0 still counts. With
  // nothing ahead the result is null and the focus stays.
  Vyr::GUIWidget* farthest = nullptr;
  float best = -1;
  for (Vyr::GUIWidget* target : ahead) {
    const Vyr::Point2D<float> p = Centre(target);
    const float d = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
    if (d > best) {
      best = d;
      farthest = target;
    }
  }
  return farthest;
}

// Moves the focus by one step per push. A held stick steps at once and then again whenever
// kStickRepeat has run out; letting it go frees the next push immediately.
void DskProgressBarFrame::PadStep(float dt, float x, float y) {
  repeatDelay_ = std::max(0.0f, repeatDelay_ - dt);
  if (repeatDelay_ <= 0) stickHeld_ = false;
  // 0.25 is the square of 0.5, so a stick less than half way out counts as released. At rest the
  // only thing done is to give a bar without focus its first one.
  if (x * x + y * y < 0.25f) {
    stickHeld_ = false;
    if (GetPadFocus()) return;
    if (Vyr::GUIWidget* target = ChoosePadTarget(CollectPadTargets(), 0, 0)) padFocus_ = target;
    return;
  }
  if (stickHeld_) return;
  stickHeld_ = true;
  repeatDelay_ = kStickRepeat;
  Vyr::GUIWidget* before = GetPadFocus();
  if (Vyr::GUIWidget* target = ChoosePadTarget(CollectPadTargets(), x, y)) padFocus_ = target;
  // The focus did not move, so the push points out of the bar. Only left and right are passed on
  // through padNavigator; up and down at the ends do nothing.
  if (GetPadFocus() != before) return;
  const PadDirection side = Primary(x, y);
  padNavigator.leaveLeft = side == PadDirection::LEFT;
  padNavigator.leaveRight = side == PadDirection::RIGHT;
}

Vyr::GUIWidget* DskProgressBarFrame::GetShownPadFocus() const {
  Vyr::GUIWidget* focus = GetPadFocus();
  // The focus is remembered while the mouse is used or another part has the pad, but it is not
  // shown then.
  if (!focus || !floors_ || !padNavigator.active || !Vyr::Root::Get()->GetInputState().padMode) return nullptr;
  const Vyr::Point2D<float> c = Centre(focus);
  const Vyr::Point3D<float> at = floors_->GetAbsolutePosition();
  const Vyr::Point2D<float> size = floors_->GetSize();
  // A focus scrolled out of the list stays undrawn: the list clips it.
  return c.x >= at.x && c.y >= at.y && c.x < at.x + size.x && c.y < at.y + size.y ? focus : nullptr;
}

int DskProgressBarFrame::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const int result = Vyr::GUIFrame::RenderWidget(dt, offset, param);
  if (Vyr::GUIWidget* focus = GetShownPadFocus()) {
    // RenderWidget adds the widget's own position to the offset, so that position is taken off the
    // absolute one first. The widget is drawn a second time to lie above its outline.
    const Vyr::Point3D<float> parent = focus->GetAbsolutePosition() - focus->GetPosition();
    DskGamepadHelpers::DrawButtonOutline(focus, dt, parent, param);
    focus->RenderWidget(dt, parent, param);
  }
  return result;
}

void DskProgressBarFrame::KeepPadFocusInView() {
  Vyr::GUIWidget* focus = GetPadFocus();
  if (!focus || !floors_) return;
  // The nodes stand where the scroll puts them, so the focused centre already counts it.
  const float h = focus->GetSize().y;
  const float e = Centre(focus).y;
  const float top = floors_->GetAbsolutePosition().y, height = floors_->GetSize().y;
  const float position = static_cast<float>(scroll_->GetScrollPos());
  const float range = static_cast<float>(scroll_->GetRange());
  float to = position;
  // Scrolls by one widget height per update while the centre is closer than three heights to an
  // edge. In a list 600 high with widgets of 50, a centre 100 below the top moves the position
  // from 200 to 150; the centre is then at 150 and the scrolling stops. The top is tested first,
  // so it wins in a short list.
  if (e - top < 3 * h)
    to = std::max(0.0f, position - h);
  else if (top + height - e < 3 * h)
    to = std::min(range, position + h);
  if (to == position) return;
  scroll_->SetScrollPos(static_cast<uint32_t>(to));
  // Places the nodes again at once, so this update already shows them at the new position.
  LayoutFloors();
}

void DskProgressBarFrame::HighlightSelectedPath() {
  const int32_t current = GetCurrentFloor();
  // This also stops a bar without a hero, whose current floor is 0, before character_ is used
  // below.
  if (current < 1 || current > runMap_.GetVisibleCount()) {
    return Vyr::Fail<void>("DskProgressBarFrame::HighlightSelectedPath -> invalid floor");
  }
  const int32_t index = runMap_.MapFloor(current);
  if (index < 0) return;
  // A choice made since the bar was built lives in the hero's map, not in the bar's copy.
  DskRunMap& heroMap = character_->GetRunMap();
  // The floor is copied only if both maps place it at the same index; otherwise the bar keeps what
  // it had.
  if (heroMap.MapFloor(current) == index) runMap_.Floors()[index] = heroMap.Floors()[index];
  const DskRunMapFloor& floor = runMap_.Floors()[index];
  if (!floor.hasSelection) return;
  if (DskProgressBarRegularNode* regular = FindRegularNode(current)) regular->SetPathChosen(floor);
  if (DskProgressBarBossNode* boss = FindBossNode(current)) boss->SetChosen(true);
}

// Makes the bar read-only for keys, mouse and pad, though it still scrolls and shows its markers.
// It reaches the nodes present now, so it has to be called again after SetCharacter, which builds
// new ones.
void DskProgressBarFrame::DisablePathSelection() {
  keysSelectPath = false;
  for (Vyr::GUIWidget* item : Items(floors_.Get())) {
    if (auto* regular = Vyr::Cast<DskProgressBarRegularNode>(item)) regular->SetCurrent(false);
    if (auto* boss = Vyr::Cast<DskProgressBarBossNode>(item)) boss->SetCurrent(false);
  }
}

void DskProgressBarFrame::RemoveNodes() {
  for (Vyr::GUIWidget* item : Items(floors_.Get()))
    if (IsNode(item)) floors_->RemoveObject(item, Vyr::GUIWidget::WIDGETS);
}

// Rebuilds the column for another hero; the same hero again changes nothing. With null,
// ImportRunMap falls back to the hero of the common overlay.
void DskProgressBarFrame::SetCharacter(DskCharacterInstanceBase* character) {
  if (character == character_.Get()) return;
  character_ = character;
  RemoveNodes();
  // Cleared first, so a failed import does not leave the former hero's floors in the map.
  runMap_ = DskRunMap();
  if (ImportRunMap()) InitPaths();
  SetupScroll();
}
