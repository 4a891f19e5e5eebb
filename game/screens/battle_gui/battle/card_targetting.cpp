/*
 * Holds what the ways of aiming a card share, and picks one of them by the card class's target
 * type. The targets live in a private copy of the card context, which the helpers fill and the
 * card's blocks read in preview mode. BeginUpdate first discards pointers to vanished objects and
 * turns a finished aim into a pending removal; Update then moves the card, renews the damage
 * previews and detaches the object when removal is due. Outlines are set and removed under the
 * hero's id, so each owner's marks stay separate.
 */
#include "game/screens/battle_gui/battle/card_targetting.h"

#include <algorithm>
#include <set>

#include "engine/gui/tooltip_system.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/screens/battle_gui/cards/card_renderer.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/arrow_arc.h"
#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"
#include "game/screens/battle_gui/battle/area_card_targetting.h"
#include "game/screens/battle_gui/battle/cone_card_targetting.h"
#include "game/screens/battle_gui/battle/hero_card_targetting.h"
#include "game/screens/battle_gui/battle/hero_monster_card_targetting.h"
#include "game/screens/battle_gui/battle/hover_card_targetting.h"
#include "game/screens/battle_gui/battle/monster_card_targetting.h"
#include "game/screens/battle_gui/battle/monster_proximity_card_targetting.h"
#include "game/screens/battle_gui/battle/subsector_card_targetting.h"
#include "game/screens/battle_gui/cards/card_renderer.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"

VYR_CLASS(DskCardTargetting, Vyr::AppObject)

namespace {

constexpr const char* kControllerName = "Targetting";

void BlockTooltips(bool blocked) {
  if (Vyr::TooltipSystem* tooltips = Vyr::TooltipSystem::Instance()) tooltips->suppressed = blocked;
}

// The object comes back with one reference already added, which the caller owns and has to adopt
// or release.
template <class T>
DskCardTargetting* Make(CardWidget* widget, const DskCardContext& context) {
  DskCardTargetting* made = new T(widget, context);
  made->AddRef();
  return made;
}

}  // namespace

// ---- the base ----

DskCardTargetting* DskCardTargetting::CreateForCard(DskDungeon* board, DskCharacterDungeonComponent* hero,
                                                    CardWidget* widget) {
  // Without a widget, an instance or a card class the result is null. A missing hero or board does
  // not stop creation; its pointer is simply null in the context.
  DskCardInstance* instance = widget ? CardWidgetCardProp::GetCardInstance(widget) : nullptr;
  DskCardClass* cardClass = instance ? instance->GetCardClass() : nullptr;
  if (!cardClass) return nullptr;
  DskCardContext context;
  context.dungeon = board;
  context.params = &instance->Params();
  context.character = hero ? hero->GetCharacterObj() : nullptr;
  context.cardClass = cardClass;
  switch (cardClass->targetType) {
    case 0: return Make<DskHoverCardTargetting>(widget, context);
    case 1: return Make<DskHeroCardTargetting>(widget, context);
    case 2: return Make<DskMonsterCardTargetting>(widget, context);
    case 3: return Make<DskHeroMonsterCardTargetting>(widget, context);
    case 4: return Make<DskConeCardTargetting>(widget, context);
    // Types 5 to 7 share one class, as do 9 to 11 below. A target type with no case here gives a
    // card that cannot be aimed.
    case 5:
    case 6:
    case 7: return Make<DskAreaCardTargetting>(widget, context);
    case 8: return Make<DskSubsectorCardTargetting>(widget, context);
    case 9:
    case 10:
    case 11: return Make<DskMonsterProximityCardTargetting>(widget, context);
    default: return nullptr;
  }
}

DskCardTargetting::DskCardTargetting(std::string name) : AppObject(std::move(name)) { BlockTooltips(true); }

DskCardTargetting::DskCardTargetting(CardWidget* widget, const DskCardContext& cardContext)
    : AppObject(kControllerName), cardWidget(widget), context(cardContext) {
  // The context passed in may carry targets and a position of its own; aiming starts with neither.
  context.targets.clear();
  context.targetPosition.reset();
  // These weak references shadow the plain pointers in the context, so that BeginUpdate can tell
  // whether they may still be followed.
  board_ = context.dungeon;
  character_ = context.character;
  if (widget) {
    cardInstance = CardWidgetCardProp::GetCardInstance(widget);
    startPosition = widget->position;
  }
  if (DskCharacterObj* hero = context.character) {
    IDskBattleCharacter* runState = hero->GetCharacter();
    // A hero without character state gets the highlight of colour 0.
    highlightColor = Vyr::Color(DskSectorColorHelper::GetHighlightColor(runState ? runState->GetSectorColor() : 0));
    ownerId = hero->id;
  }
  BlockTooltips(true);
}

DskCardTargetting::~DskCardTargetting() { BlockTooltips(false); }

CardWidget* DskCardTargetting::GetCardWidget() const { return cardWidget.GetAs<CardWidget>(); }

bool DskCardTargetting::IsAiming() const { return active && !finished && GetCardWidget(); }

void DskCardTargetting::BeginUpdate() {
  // An aim finished during Update therefore stays attached until the next BeginUpdate marks it,
  // and the Update after that detaches it.
  if (finished) remove = true;
  // The context keeps plain pointers: once the board is gone they must not be followed.
  if (context.dungeon && !board_.IsAlive()) {
    context.dungeon = nullptr;
    // The targets are figures of the lost board, and DropVanishedTargets returns early without a
    // board, so they have to be cleared here.
    context.targets.clear();
  }
  if (context.character && !character_.IsAlive()) context.character = nullptr;
  DropVanishedTargets();
}

void DskCardTargetting::DropVanishedTargets() {
  if (context.targets.empty() || !context.dungeon) return;
  // A target may already be destroyed, so its address is only compared with those of the figures
  // alive in both maps and is never followed.
  std::set<const DskMultiplayerObj*> present;
  for (const auto* map : {&context.dungeon->CharacterMap(), &context.dungeon->MonsterMap()})
    for (const auto& [id, figure] : *map)
      if (auto* live = figure.GetAs<DskMultiplayerObj>()) present.insert(live);
  std::erase_if(context.targets, [&](DskMultiplayerObj* target) { return !present.count(target); });
}

int DskCardTargetting::Update(Vyr::VyrTime dt) {
  // Losing the card widget or the board cancels the aim. Testing finished keeps OnCancel from
  // running again on later frames.
  if ((!GetCardWidget() || !context.dungeon) && !finished) {
    finished = true;
    OnCancel();
  }
  AppObject::Update(dt);
  // Fetched again because OnCancel or the base update may have destroyed the widget since the
  // first check.
  CardWidget* widget = GetCardWidget();
  if (active && widget && !finished)
    widget->MoveTo(desiredCardPosition.x, desiredCardPosition.y, desiredCardPosition.z, kCardSmoothing);
  // Zeroing comes before the preview run, which would otherwise be wiped, and covers the whole
  // board, so a monster no longer aimed at does not keep an old value.
  ResetDamagePreviews(context.dungeon);
  if (!finished && cardInstance.IsAlive() && context.cardClass) {
    // The blocks receive a copy, so a change to this object's context during the run cannot alter
    // the target list they are reading.
    const DskCardContext copy = context;
    context.cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, copy, DskCardBlockBase::kPreview);
  }
  if (!remove) return 1;
  // A parent may own the last reference; hold keeps this object alive until the function returns.
  Vyr::StrongRef<DskCardTargetting> hold(this);
  DetachFromParents();
  return 0;
}

std::optional<Vyr::Point3D<float>> DskCardTargetting::GetCardPosition() {
  CardWidget* widget = GetCardWidget();
  // An empty result means there is no docking place, as when the card follows the pointer.
  if (!widget || placementMode == PLACE_FOLLOW) return std::nullopt;
  if (placementMode != PLACE_START && placementMode != PLACE_BOTTOM_LEFT && placementMode != PLACE_BOTTOM_RIGHT)
    return std::nullopt;
  // A card that would hide what it aims at, or the pointer aiming, docks at another place.
  const Vyr::Point3D<float> preferred = DockPosition(placementMode);
  if (!CoversAim(preferred)) return preferred;
  // Right is tried before left, skipping the place already tested, so PLACE_START has two
  // alternatives and a bottom dock has one. If each of them covers the aim, the preferred place
  // stands.
  for (uint8_t other : {PLACE_BOTTOM_RIGHT, PLACE_BOTTOM_LEFT})
    if (other != placementMode)
      if (const Vyr::Point3D<float> at = DockPosition(other); !CoversAim(at)) return at;
  return preferred;
}

Vyr::Point2D<float> DskCardTargetting::DockedCardSize() const {
  CardWidget* widget = GetCardWidget();
  // Without a widget or front renderer the size stays 0 by 0, and CoversAim then tests a single
  // point.
  CardPoint size{0, 0};
  if (CardRenderer* front = widget ? widget->GetFrontRenderer().get() : nullptr) size = front->GetCardSize();
  const float zoom = widget ? widget->zoom : 0.0f;
  return {size.x * zoom, size.y * zoom};
}

Vyr::Point3D<float> DskCardTargetting::DockPosition(uint8_t placement) const {
  if (placement == PLACE_START) return startPosition;
  const Vyr::Point2D<float> size = DockedCardSize();
  const float y = (cardSetRect.bottom - cardSetRect.top) - kDockLift - size.y / 2;
  // Docked positions are card centres relative to the corner of cardSetRect. With a rectangle 1920
  // wide and a card 200 wide, left gives 100 and right gives 1820.
  const float x = placement == PLACE_BOTTOM_LEFT ? size.x / 2 : (cardSetRect.right - cardSetRect.left) - size.x / 2;
  return Vyr::Point3D<float>(x, y, 0.0f);
}

bool DskCardTargetting::CoversAim(Vyr::Point3D<float> at) const {
  const Vyr::Point2D<float> size = DockedCardSize();
  // Adding the corner of cardSetRect turns the relative centre into screen coordinates, which the
  // cursor and ScreenToWorld use.
  const float left = cardSetRect.left + at.x - size.x / 2, top = cardSetRect.top + at.y - size.y / 2;
  const float right = left + size.x, bottom = top + size.y;
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const float px = static_cast<float>(input.cursorX), py = static_cast<float>(input.cursorY);
  if (px >= left && px <= right && py >= top && py <= bottom) return true;
  if (!context.dungeon || context.targets.empty()) return false;
  // The targets' figures are tested at points spread over the card, in the board's own hit test.
  constexpr int kSteps = 8;
  // Both bounds are inclusive, so the card's edges are sampled as well: 9 by 9 makes 81 points, 20
  // apart across a card 160 wide.
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      const float sx = left + size.x * static_cast<float>(i) / kSteps;
      const float sy = top + size.y * static_cast<float>(j) / kSteps;
      const Vyr::Point2D<float> world = context.dungeon->ScreenToWorld(sx, sy);
      for (DskMultiplayerObj* target : context.targets)
        if (target->HitTest(context.dungeon, world.x, world.y, true, false)) return true;
    }
  return false;
}

// Works on the list it is given, so a caller can pass earlier targets after the context has
// changed. The pointers are followed and must still be alive.
void DskCardTargetting::ClearTargetHighlights(const std::vector<DskMultiplayerObj*>& targets) {
  for (DskMultiplayerObj* target : targets)
    if (Vyr::Cast<DskMonsterObj>(target) || Vyr::Cast<DskCharacterObj>(target)) target->outlines.Remove(ownerId);
}

void DskCardTargetting::Outline(DskMultiplayerObj* target) {
  if (Vyr::Cast<DskMonsterObj>(target) || Vyr::Cast<DskCharacterObj>(target))
    target->outlines.Set(highlightColor, ownerId, true, 0.0f);
}

// Outlines stay as they are; a caller that wants them gone must run ClearTargetHighlights while it
// still has the list.
void DskCardTargetting::ClearTargets() {
  context.targets.clear();
  context.targetPosition.reset();
}

// The target must not be null, since its position is read. Earlier targets leave the list but keep
// their outlines until these are removed separately.
void DskCardTargetting::SetSingleTarget(DskMultiplayerObj* target) {
  context.targets = {target};
  Outline(target);
  context.targetPosition = Vyr::Point2D<float>(target->x, target->y);
}

// Appends to the current targets, so call ClearTargets first for a fresh list. Rejected monsters
// lose this owner's outline, while the excepted one is passed over untouched and keeps its own; a
// main target chosen beforehand is thus not listed twice.
void DskCardTargetting::CollectMonsters(const std::function<bool(DskMonsterObj&)>& takes,
                                        const DskMonsterObj* except) {
  if (!context.dungeon) return;
  for (const auto& [id, ref] : context.dungeon->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    if (!monster || monster == except) continue;
    if (!takes(*monster)) {
      monster->outlines.Remove(ownerId);
      continue;
    }
    context.targets.push_back(monster);
    Outline(monster);
  }
}

Vyr::StrongRef<Vyr::Texture> DskCardTargetting::LoadGuiTexture() {
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  return textures ? textures->GetTexture(kGuiTexture, false) : nullptr;
}

DskMonsterObj* DskCardTargetting::HoveredMonster() const {
  return context.dungeon ? Vyr::Cast<DskMonsterObj>(context.dungeon->GetHoveredObject()) : nullptr;
}

void DskCardTargetting::ResetDamagePreviews(DskDungeon* dungeon) {
  if (!dungeon) return;
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*dungeon, monsters);
  for (DskMonsterObj* monster : monsters) monster->incomingDamage = 0;
}

// A hovered hero takes precedence, and the sector is then the one it stands in, not the cursor's.
// Otherwise the first hero in map order within the cursor's sector is taken, or the sector is
// returned with a null hero.
std::pair<int32_t, DskCharacterObj*> DskCardTargetting::FindHeroUnderCursor(DskDungeon* dungeon) {
  if (!dungeon) return {-1, nullptr};
  const DskDungeonSpace& space = dungeon->GetSpace();
  if (auto* hovered = Vyr::Cast<DskCharacterObj>(dungeon->GetHoveredObject())) {
    const auto& heroes = dungeon->CharacterMap();
    const auto it = heroes.find(hovered->id);
    // The id must lead to this very object; a hovered figure that has left the map, or was
    // replaced under its id, counts as no hero and no sector.
    if (it == heroes.end() || it->second.Get() != hovered) return {-1, nullptr};
    return {space.GetSectorIndex(hovered->x, hovered->y), hovered};
  }
  const Vyr::Point2D<float> cursor = dungeon->GetCursorWorldPos();
  const int32_t sector = space.GetSectorIndex(cursor.x, cursor.y);
  for (const auto& [id, ref] : dungeon->CharacterMap())
    if (auto* hero = ref.GetAs<DskCharacterObj>(); hero && space.GetSectorIndex(hero->x, hero->y) == sector)
      return {sector, hero};
  return {sector, nullptr};
}

void DskCardTargetting::HighlightSector(DskDungeon* dungeon, int32_t sector) {
  // FindHeroUnderCursor can return -1, so its result may be passed in unchecked. With 4 sectors, 0
  // to 3 pass and 4 is refused.
  if (!dungeon || sector < 0 || sector >= static_cast<int32_t>(dungeon->GetSpace().GetSectorCount())) return;
  if (DskSectorPartitionRendererObj* renderer = dungeon->FindSectorPartitionRenderer()) {
    renderer->SetFlash(static_cast<uint32_t>(sector), 0, 1.0f);
    renderer->SetFlash(static_cast<uint32_t>(sector), 1, 1.0f);
  }
}

// Repeated calls with the same reference move and recolour the existing circle instead of adding
// another. The radius is applied at creation alone, so a different one needs EndRenderer first.
void DskCardTargetting::ShowCircle(Vyr::WeakRef& renderer, bool shown, Vyr::Point2D<float> centre, float radius,
                                   Vyr::Color color) {
  if (!shown || !context.dungeon) {
    EndRenderer(renderer);
    return;
  }
  if (auto* circle = renderer.GetAs<DskCircleRendererObj>()) {
    circle->SetCentre(centre.x, centre.y);
    circle->color = color;
    return;
  }
  Vyr::StrongRef<DskCircleRendererObj> circle(new DskCircleRendererObj);
  circle->SetCentre(centre.x, centre.y);
  circle->circleRadius = radius;
  circle->color = color;
  circle->fade.owner = this;
  context.dungeon->InsertDungObj(circle.Get(), false);
  // The local strong reference ends with this call; renderer merely observes the circle, which
  // lives on through the board.
  renderer = circle.Get();
}

void DskCardTargetting::EndRenderer(Vyr::WeakRef& renderer) {
  // Setting the life to zero leaves the ending to the object's own fade instead of taking it off
  // the board here. One function serves circles and cones, and the reset lets ShowCircle make a
  // new circle next time.
  if (auto* circle = renderer.GetAs<DskCircleRendererObj>()) circle->fade.life = 0.0f;
  if (auto* cone = renderer.GetAs<DskConeRendererObj>()) cone->fade.life = 0.0f;
  renderer.Reset();
}

// ---- hover ----

// ---- single targets and the arrow ----

// ---- the monster ----

// ---- the hero ----

// ---- the monster, else the hero ----

// ---- the monster and its neighbours ----
