/*
 * Loads the banner's frame once, keeps references to its named parts and fills them for a hero in
 * SetCharacter. That call sets the colours, rebuilds the torment grid, replaces the run-map node
 * and writes the floor and class, so it can be repeated for another hero. The node's look follows
 * from the hero's run map: the current floor picks the path, and the bosses chosen on earlier
 * floors pick the variant. ShowPlainFloor can swap that node for a neutral one afterwards. Clicks
 * on the node are polled in UpdateWidget, clicks on the endless area arrive as events, and both
 * leave through Click.
 */
#include "game/screens/characters/lobby_player_banner_widget.h"

#include <string>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/render/texture_manager.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_map.h"
#include "game/screens/common/progress_bar_boss_node.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/common/progress_bar_regular_node.h"
#include "game/screens/torment_screens/endless_modifier_lobby_widget.h"
#include "game/rules/run/torment_instance.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/localized_text.h"

// Event kinds are told apart by address, not by value, so it does not matter that both hold 0.
const char DskBannerNodeClickedEvent = 0;
const char DskBannerEndlessClickedEvent = 0;

VYR_CLASS(DskLobbyPlayerBannerWidget, Vyr::GUIWidget)

namespace {

constexpr uint16_t kFinalPathType = 12;

// A part of the loaded banner; a part the file lacks is made so the banner can still be filled,
// but it is not shown.
template <class T>
Vyr::StrongRef<T> Part(Vyr::Object* root, const char* path, const char* className, bool logMissing = false) {
  return Vyr::AdoptRef(GetWidgetOrCreate<T>(root, path, className, logMissing));
}

// Keeps the colour and replaces only the alpha, which lets a part be hidden without taking it out
// of the tree.
void SetAlpha(Vyr::GUISpriteWidget* sprite, uint8_t alpha) {
  const Vyr::Color c = sprite->GetColor();
  sprite->SetColor(Vyr::Color(c.r(), c.g(), c.b(), alpha));
}

void SetAlpha(Vyr::GUITextWidget* text, uint8_t alpha) {
  const Vyr::Color c = text->GetColor();
  text->SetColor(Vyr::Color(c.r(), c.g(), c.b(), alpha));
}

// A final-boss path: both ends of its monster's floor range are the last floor.
bool IsFinalPath(const DskRunMapPath& path) {
  // A boss with the range 12 to 12 counts as final, one with 10 to 12 does not, and a path without
  // a monster never does.
  const DskMonsterClass* monster = path.monsterClass.Get();
  return monster && monster->boss && monster->floorRange.x == kFinalPathType && monster->floorRange.y == kFinalPathType;
}

// True for final bosses as well, so code that treats them differently must ask IsFinalPath first.
bool IsBossPath(const DskRunMapPath& path) { return path.monsterClass && path.monsterClass->boss; }

// A node on the banner has no number of its own: "Floor/Floor value" says the floor once.
void ClearFloorNumber(Vyr::GUITextWidget* number) {
  if (!number) return;
  number->SetUseTable(false);
  number->SetLabel(std::string());
}

}  // namespace

DskLobbyPlayerBannerWidget::DskLobbyPlayerBannerWidget(std::string name) : Vyr::GUIWidget(std::move(name)) { Load(); }

DskLobbyPlayerBannerWidget::~DskLobbyPlayerBannerWidget() = default;

// Runs from the constructor, so the parts exist before SetCharacter, which uses them without null
// checks. If the file gives no widget, the parts are looked up from the banner itself and loaded_
// stays false.
void DskLobbyPlayerBannerWidget::Load() {
  Vyr::StrongRef<Vyr::GUIWidget> root = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kFile));
  loaded_ = root.Get() != nullptr;
  if (loaded_) {
    SetSize(root->GetSize());
    InsertObject(root.Get(), WIDGETS, 1);
  }
  Vyr::Object* at = root.Get() ? static_cast<Vyr::Object*>(root.Get()) : this;
  color_ = Part<Vyr::GUISpriteWidget>(at, "Player Color", "GUISpriteWidget");
  glow_ = Part<Vyr::GUISpriteWidget>(at, "Player Color Glow", "GUISpriteWidget");
  floor_ = Part<Vyr::GUIWidget>(at, "Floor", "GUIWidget");
  floorValue_ = Part<Vyr::GUITextWidget>(at, "Floor/Floor value", "GUITextWidget");
  tormentText_ = Part<Vyr::GUITextWidget>(at, "Torments/Text", "GUITextWidget");
  tormentIcon_ = Part<Vyr::GUISpriteWidget>(at, "Torments/Torment icon", "GUISpriteWidget");
  classText_ = Part<Vyr::GUITextWidget>(at, "Class/Text", "GUITextWidget");
  classIcon_ = Part<Vyr::GUISpriteWidget>(at, "Class/Class icon", "GUISpriteWidget");
  nodeHolder_ = Part<Vyr::GUIWidget>(at, "Floor/Node", "GUIWidget");
  clickableNode_ = Part<Vyr::GUIWidget>(at, "ClickableNode", "GUIWidget");
  tormentGrid_ = Part<OrvWidgetGrid>(at, "Torments/TormentGrid", "OrvWidgetGrid");
  endlessArea_ = Part<DskEndlessModifierLobbyWidget>(at, "EndlessWidgetArea", "DskEndlessModifierLobbyWidget", true);
  // The endless area is the exception among the parts the file lacks: it is put into the loaded
  // frame so that it shows.
  if (loaded_ && !GUIUtils::FindByPath(at, "EndlessWidgetArea")) at->InsertObject(endlessArea_.Get(), WIDGETS, 1);
}

// Adds up both torment groups, skipping entries without a class; a null hero gives 0. The points
// are read as signed 16-bit numbers, so 65535 counts as -1, and 3, 2 and 65535 add up to 4.
int32_t DskLobbyPlayerBannerWidget::SumTormentLevels(DskCharacterInstanceBase* hero) {
  if (!hero) return 0;
  int32_t total = 0;
  for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
    std::vector<Vyr::Object*> torments;
    hero->EnumObjects(group, torments);
    for (Vyr::Object* member : torments)
      if (auto* torment = Vyr::Cast<DskTormentInstance>(member); torment && torment->GetTormentClass())
        total += static_cast<int16_t>(torment->GetTormentClass()->tormentPoints);
  }
  return total;
}

void DskLobbyPlayerBannerWidget::SetTorments(DskCharacterInstanceBase* hero) {
  // The flag lets this happen once; without it every further SetCharacter for an endless hero
  // would widen and move the grid again.
  if (hero->gameVariant == GAME_VARIANT_ENDLESS && !tormentsDetached_) {
    // The endless area takes the torment count's place.
    tormentsDetached_ = true;
    Vyr::StrongRef<Vyr::GUITextWidget> text(tormentText_);
    Vyr::StrongRef<Vyr::GUISpriteWidget> icon(tormentIcon_);
    text->DetachFromParents();
    icon->DetachFromParents();
    const Vyr::Point3D<float> at = tormentGrid_->GetPosition();
    const Vyr::Point2D<float> size = tormentGrid_->GetSize();
    // Width grows by as much as x shrinks, so the right edge stays put: with a shift of 40, a grid
    // at x 200 and 100 wide becomes x 160 and 140 wide, still ending at 300.
    tormentGrid_->SetSize({size.x + kEndlessGridShift, size.y});
    tormentGrid_->SetPosition({at.x - kEndlessGridShift, at.y, at.z});
  }
  // Widgets from an earlier call go first, or the new hero's torments would be added to the old
  // ones.
  std::vector<Vyr::Object*> old;
  tormentGrid_->EnumObjects(WIDGETS, old);
  for (Vyr::Object* widget : old) tormentGrid_->RemoveObject(widget, WIDGETS);
  const int32_t total = SumTormentLevels(hero);
  // A total of 0 makes icon and number transparent, though the grid below still shows torments
  // that are worth no points.
  const uint8_t alpha = total != 0 ? 255 : 0;
  SetAlpha(tormentIcon_.Get(), alpha);
  SetAlpha(tormentText_.Get(), alpha);
  tormentText_->SetLabel(std::to_string(total));
  // Uses the same groups and the same class check as SumTormentLevels, so the widgets match the
  // total.
  for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
    std::vector<Vyr::Object*> torments;
    hero->EnumObjects(group, torments);
    for (Vyr::Object* member : torments) {
      auto* torment = Vyr::Cast<DskTormentInstance>(member);
      if (!torment || !torment->GetTormentClass()) continue;
      Vyr::StrongRef<DskTormentWidget> widget(new DskTormentWidget("Torment"));
      widget->SetTorment(torment, 0);
      tormentGrid_->InsertObject(widget.Get(), WIDGETS, 1);
    }
  }
}

// Gives 2 when the current floor has a single path and it is final. Otherwise it is 0 or 1, the
// parity of the bosses chosen on earlier floors since the last final one: with bosses on floors 4
// and 8, floor 5 gives 1 and floor 9 gives 0.
uint8_t DskLobbyPlayerBannerWidget::NodeVariant(DskCharacterInstanceBase* hero) {
  DskRunMap& map = hero->GetRunMap();
  const int32_t current = hero->GetCurrentFloor();
  if (const DskRunMapFloor* floor = map.IsValidFloor(current) ? map.GetFloor(current) : nullptr;
      floor && floor->paths.size() == 1 && IsFinalPath(floor->paths[0]))
    return 2;
  int32_t count = 0;
  for (int32_t n = 1; n < current; ++n) {
    const DskRunMapFloor* floor = map.IsValidFloor(n) ? map.GetFloor(n) : nullptr;
    // Floors without a usable choice do not count, including those whose stored index lies past
    // the end of the paths.
    if (!floor || floor->paths.empty() || !floor->hasSelection || floor->selectedPath >= floor->paths.size()) continue;
    const DskRunMapPath& path = floor->paths[floor->selectedPath];
    // Tested before IsBossPath, which would also accept a final boss and count it instead of
    // starting over.
    if (IsFinalPath(path))
      count = 0;
    else if (IsBossPath(path))
      ++count;
  }
  return static_cast<uint8_t>(count % 2);
}

// Expects node_ to be empty, as SetCharacter leaves it. On floor 0, or on a floor without paths,
// it stays empty, and the other methods check for that.
void DskLobbyPlayerBannerWidget::CreateRunMapNode(DskCharacterInstanceBase* hero) {
  const int32_t current = hero->GetCurrentFloor();
  if (current == 0) {
    return Vyr::Fail<void>("DskLobbyPlayerBannerWidget::CreateRunMapNode -> Wrong floor (%d)", int(current));
  }
  DskRunMap& map = hero->GetRunMap();
  const DskRunMapFloor* floor = map.IsValidFloor(current) ? map.GetFloor(current) : nullptr;
  // Past this check there is at least one path, which the modulo and the indexing below depend on.
  if (!floor || floor->paths.empty()) {
    return Vyr::Fail<void>("DskLobbyPlayerBannerWidget::CreateRunMapNode -> No paths?");
  }
  const uint8_t variant = NodeVariant(hero);
  // A guess for the eye only: the game's shared generator stays untouched, so seeded runs and the
  // party's peers keep drawing the same numbers.
  const size_t index = floor->hasSelection && floor->selectedPath < floor->paths.size()
                           ? floor->selectedPath
                           : Vyr::VisualRandomEngine().Next() % floor->paths.size();
  const DskRunMapPath& path = floor->paths[index];
  if (IsBossPath(path)) {
    Vyr::StrongRef<DskProgressBarBossNode> boss(
        new DskProgressBarBossNode(variant, hero->gameVariant == GAME_VARIANT_ENDLESS, 0));
    boss->SetPath(path.monsterClass.Get(), path.locationClass.Get());
    // The shifts are relative to the node's own starting position: 30 up in y for variant 2 in the
    // standard game, otherwise 130 less in x and 5 more in y.
    const Vyr::Point3D<float> at = boss->GetPosition();
    if (hero->gameVariant == GAME_VARIANT_STANDARD && variant == 2)
      boss->SetPosition({at.x, at.y - 30, at.z});
    else
      boss->SetPosition({at.x - 130, at.y + 5, at.z});
    ClearFloorNumber(boss->GetFloorNumber());
    // node_ has to take its reference here, because the local one ends with the block and the
    // insertion comes after both branches.
    node_ = boss.Get();
  } else {
    Vyr::StrongRef<DskProgressBarRegularNode> regular(new DskProgressBarRegularNode(false, hero, 0));
    regular->SetPath(DskProgressBarRegularNode::LEFT, path.monsterClass.Get(), path.locationClass.Get());
    // One path only: the other half stays empty.
    if (Vyr::GUIWidget* other = regular->GetHalf(DskProgressBarRegularNode::RIGHT)) {
      Vyr::StrongRef<Vyr::GUIWidget> held(other);
      other->DetachFromParents();
    }
    ClearFloorNumber(regular->GetFloorNumber());
    node_ = regular.Get();
  }
  nodeHolder_->InsertObject(node_.Get(), WIDGETS, 1);
}

// A null hero is stored and nothing else changes.
void DskLobbyPlayerBannerWidget::SetCharacter(DskCharacterInstanceBase* hero, bool clickable) {
  hero_ = hero;
  if (!hero) return;
  const Vyr::Color colour(hero->GetSectorColor());
  // Multiplying before dividing keeps the integer result: 200 becomes 150 and 255 becomes 191. The
  // glow keeps the full colour at a quarter of the alpha, so 255 becomes 63.
  color_->SetColor(Vyr::Color(static_cast<uint8_t>(colour.r() * 3 / 4), static_cast<uint8_t>(colour.g() * 3 / 4),
                              static_cast<uint8_t>(colour.b() * 3 / 4), colour.a()));
  glow_->SetColor(Vyr::Color(colour.r(), colour.g(), colour.b(), static_cast<uint8_t>(colour.a() / 4)));
  SetTorments(hero);
  clickable_ = clickable;
  // The old node leaves before the new one is made, so two never show at once, and the reset means
  // a failed CreateRunMapNode leaves no stale node behind. Detaching works wherever the node
  // hangs, in its holder or, after ShowPlainFloor, in "Floor".
  if (node_) {
    Vyr::StrongRef<Vyr::GUIWidget> old(node_);
    old->DetachFromParents();
    node_.Reset();
  }
  CreateRunMapNode(hero);
  floorValue_->SetLabel(std::to_string(hero->GetCurrentFloor()));
  // A class that no manager holds (a peer's unknown name) shows neither icon nor name.
  if (DskCharacterClass* cls = hero->GetCharacterClass()) {
    // Written before the companion check below, which replaces this text with the companion's own
    // name.
    classText_->SetLabel(OrvLocalizedText(cls->GetName() + "_disp_name"));
    Vyr::TextureManager* textures = Vyr::TextureManager::Get();
    const std::string texture = cls->textureOverride.empty() ? kDefaultClassTexture : cls->textureOverride;
    if (textures) classIcon_->SetTexture(textures->GetTexture(texture, false));
    classIcon_->SetSpriteId(cls->classIconSpriteId);
  } else {
    classText_->SetLabel(std::string());
    classIcon_->SetTexture(nullptr);
  }
  // A companion plays with its hero class's cards but is its own kind: the banner names the companion.
  if (auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(hero); companion && companion->GetCompanionClass())
    classText_->SetLabel(OrvLocalizedText(companion->GetCompanionClass()->GetName() + "_name"));
  endlessArea_->SetHero(hero);
}

void DskLobbyPlayerBannerWidget::ShowPlainFloor() {
  // The plain floor goes into "Floor" where the node stood inside its holder.
  const Vyr::Point3D<float> holder = nodeHolder_->GetPosition();
  Vyr::Point3D<float> at = holder;
  if (node_) {
    const Vyr::Point3D<float> node = node_->GetPosition();
    // The node's position was relative to its holder, so the two are added to get the place within
    // "Floor": a holder at (40, 10) and a node at (-130, 5) give (-90, 15). The depth is the
    // node's alone.
    at = {holder.x + node.x, holder.y + node.y, node.z};
    Vyr::StrongRef<Vyr::GUIWidget> old(node_);
    old->DetachFromParents();
  }
  Vyr::StrongRef<DskProgressBarRegularNode> plain(new DskProgressBarRegularNode(false, nullptr, 0));
  plain->SetName("Regular Floor Widget");
  plain->SetPosition(at);
  // Both halves lose their location marker, since the plain floor stands for no particular path.
  for (DskProgressBarRegularNode::Side side : {DskProgressBarRegularNode::LEFT, DskProgressBarRegularNode::RIGHT})
    if (Vyr::GUIWidget* half = plain->GetHalf(side))
      if (Vyr::Object* marker = GUIUtils::FindByPath(half, "Loc marker")) {
        Vyr::StrongRef<Vyr::Object> held(marker);
        marker->DetachFromParents();
      }
  ClearFloorNumber(plain->GetFloorNumber());
  node_ = plain.Get();
  floor_->InsertObject(node_.Get(), WIDGETS, 1);
}

// Takes the kind by reference because its address is the identity; a copy would have another
// address and match no handler.
void DskLobbyPlayerBannerWidget::Click(const char& kind) {
  DskInformationBar::PlayInterfaceSound(kClickSound, 1.0f, 1.0f);
  Vyr::Event clicked(&kind, 0, this);
  SendEventToParents(&clicked);
}

int DskLobbyPlayerBannerWidget::ProcessEvent(Vyr::VyrEvent* event) {
  // The click is used up even when the banner is not clickable, so it does not travel further. A
  // null event goes to the base class.
  if (event && event->kind == &DskEndlessEventLobbyWidgetClicked::kKind) {
    if (clickable_) Click(DskBannerEndlessClickedEvent);
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

int DskLobbyPlayerBannerWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (clickable_ && node_) {
    Vyr::Root* root = Vyr::Root::Instance();
    if (root && root->GetInputState().IsKeyPressed(kLeftMouse)) {
      const Vyr::Point3D<float> at = node_->GetPosition();
      const Vyr::Point3D<float> base = clickableNode_->GetPosition();
      // The offset adds the node's position and takes off the clickable part's own, so that part's
      // area is tested as if it stood at the node: node x -130 and part x 20 shift the test by
      // -150.
      if (clickableNode_->IsMouseOver({offset.x + position_.x + at.x - base.x, offset.y + position_.y + at.y - base.y,
                                       offset.z})) {
        // The parents may drop this banner while handling the click, as a slot does when it is
        // rebuilt. The extra reference keeps it alive until the return, which skips the base
        // update.
        Vyr::StrongRef<DskLobbyPlayerBannerWidget> held(this);
        Click(DskBannerNodeClickedEvent);
        return 1;
      }
    }
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
