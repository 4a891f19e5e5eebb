/*
 * Builds one hero's panel from a layout file, holds references to its parts and turns plain state
 * such as health, tick and connection into labels, alphas and sprites. Load creates the parts, so
 * it has to run before the setters have anything to act on. The setters write labels at once,
 * while fades, the heart's fill and pending artifact rebuilds wait for UpdateWidget. Parts are
 * mostly hidden by an alpha of 0 and stay in the tree, so their text is current when they
 * reappear. Clicks and tooltip requests arrive in ProcessEvent under the ids given out in Load,
 * and are answered here or passed on to the parents or the common screen.
 */
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/anim/easing.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/edges/communication_events.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_events.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/overlay/bottom_bar_events.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_heart.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

using namespace DskBottomBarSectionShared;

namespace {

constexpr int kRightButton = 2;
constexpr uint8_t kAnchorAbove = 8, kAnchorBeside = 9;
constexpr int32_t kMutedSprite = 553, kUnmutedSprite = 552;
constexpr uint32_t kSeparatorLeft = 440, kSeparatorRight = 439;
constexpr uint32_t kOverlayDisconnected = 442, kOverlayPoorConnection = 210;
constexpr uint32_t kEmptyPanel = 0xFF505050u;
constexpr const char* kCommonUIEffect = "Common UI effect";

// Replaces the top byte and keeps the RGB part, so a hidden part gets its own colour back later:
// 0xFF404040 with alpha 0 becomes 0x00404040. Values above 255 are capped, as the shift would
// otherwise lose their upper bits.
Vyr::Color WithAlpha(Vyr::Color colour, uint32_t alpha) {
  return Vyr::Color((colour.argb & 0x00FFFFFFu) | (std::min<uint32_t>(alpha, 255) << 24));
}

// A null widget is skipped, which lets callers pass parts that have not been loaded.
template <class W>
void SetAlpha(W* widget, uint32_t alpha) {
  if (widget) widget->SetColor(WithAlpha(widget->GetColor(), alpha));
}

// A null widget counts as fully transparent, so a caller testing for visibility sees it as hidden.
template <class W>
uint32_t AlphaOf(W* widget) {
  return widget ? widget->GetColor().argb >> 24 : 0;
}

bool PadActive() { return Vyr::Root::Get()->GetInputState().padMode != 0; }

// Marks the frame's mouse input as taken, so no other widget reacts to it this frame.
void TakeMouse() {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  input.blocked = 1;
  input.autoUnblock = 1;
}

// The first button parameter among the button's children, in every group.
EmwGUIButtonParam* StyleOf(Vyr::GUIWidget* button) {
  if (!button) return nullptr;
  for (Vyr::GUIWidget* child : button->Widgets().Members())
    if (auto* style = Vyr::Cast<EmwGUIButtonParam>(child)) return style;
  for (Vyr::Object* child : button->Objects().Members())
    if (auto* style = Vyr::Cast<EmwGUIButtonParam>(child)) return style;
  return nullptr;
}

// Besides the enabled flag, the filter colour of the button's style drops to alpha 0 when
// disabled. A button without a style gets just the flag.
void EnableButton(Vyr::GUIButton* button, bool enabled) {
  if (!button) return;
  button->SetEnabled(enabled);
  if (EmwGUIButtonParam* style = StyleOf(button)) style->filterColour = enabled ? 0xFFFFFFFFu : 0x00FFFFFFu;
}

// Cut to at most `limit` bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte to be dropped. While it is a continuation byte the cut lies inside
  // a character, so it moves back to that character's lead byte. For the bytes 61 C3 A9 and a
  // limit of 2, text[2] is A9, end becomes 1, and the result is the single byte 61.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
  return text.substr(0, end);
}

// Removes `widget` from every group of `container`.
void RemoveFrom(Vyr::Object* container, Vyr::Object* widget) {
  if (container && widget) container->RemoveObject(widget, Vyr::VYR_GROUP_MULTIPLE, 0);
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskGameBottomBarSection, "DskGameBottomBarSection", &Vyr::NamedFactoryOf<DskGameBottomBarSection>,
                    &Vyr::DefaultFactoryOf<DskGameBottomBarSection>, nullptr, &RegisterSectionProperties,
                    VYR_BASE(DskGameBottomBarSection, Vyr::GUIWidget))

DskGameBottomBarSection::DskGameBottomBarSection(std::string name)
    : Vyr::GUIWidget(std::move(name)),
      effects_(Vyr::IDynGroup::FLAG_HOLDS_REFERENCES) {
  // The third slot gives effects a group of their own, which UpdateWidget and RenderWidget step
  // and draw apart from the widgets. That group holds references because AddEffect keeps no
  // pointer to what it inserts.
  SetGroupCount(3);
  SetGroup(WIDGETS, &widgets_);
  SetGroup(OBJECTS, &objects_);
  SetGroup(EFFECTS, &effects_);
}

DskGameBottomBarSection::~DskGameBottomBarSection() {
  // The groups are emptied while root_ still holds the loaded tree, so the tree outlives this step
  // and goes as the references below are dropped.
  RemoveAllGroups(true);
  heart_.Reset();
  for (auto* ref : {&hpValue_, &hpDetail_, &gemsValue_, &gemsMiniValue_, &cardsValue_, &nameText_}) ref->Reset();
  for (auto* ref : {&hpGlow_, &gemsIcon_, &gemsMiniIcon_, &cardsIcon_, &avatarImage_, &avatarGlow_, &disconnectOverlay_,
                    &tickSprite_, &tickGlow_, &separator_, &muteGlow_})
    ref->Reset();
  for (auto* ref : {&avatarButton_, &commButton_, &muteButton_}) ref->Reset();
  hpArea_.Reset();
  gems_.Reset();
  panel_.Reset();
  avatarFrame_.Reset();
  root_.Reset();
  nameIcon_.Reset();
  character_.Reset();
}

DskCharacterInstanceBase* DskGameBottomBarSection::GetCharacter() const {
  return Vyr::Cast<DskCharacterInstanceBase>(character_.Get());
}

// Load creates the grid only when the layout has an "artifact_area", so a null result is a normal
// case that callers must test for.
DskArtifactGrid* DskGameBottomBarSection::GetArtifactGrid() const { return grid_.GetAs<DskArtifactGrid>(); }

// The path is relative to the loaded root, such as "hp/value". A widget of another type at that
// path gives null.
Vyr::GUITextWidget* DskGameBottomBarSection::GetText(const std::string& path) const {
  return Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(root_.Get(), path));
}

Vyr::GUISpriteWidget* DskGameBottomBarSection::GetSprite(const std::string& path) const {
  return Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(root_.Get(), path));
}

// `teammate` must be set before this call, since it decides the cell size and spacing of the
// artifact grid. SetCharacter must come after it, because loading switches the communication and
// mute buttons off. On a repeated call the previous root is taken out first.
void DskGameBottomBarSection::Load(const std::string& path) {
  if (root_) RemoveFrom(this, root_.Get());
  root_ = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(path));
  // A file that cannot be loaded is replaced by an empty widget, so the lookups below still have a
  // root to work on.
  if (!root_) root_ = new Vyr::GUIWidget("root");
  InsertObject(root_.Get(), WIDGETS, 0);
  // The base version is called on purpose: this class's own SetSize would also resize panel_,
  // which at this point is null or belongs to the previous root.
  Vyr::GUIWidget::SetSize(root_->GetSize());
  Vyr::GUIWidget* r = root_.Get();
  using Vyr::GUISpriteWidget;
  using Vyr::GUITextWidget;
  // AdoptRef takes over the reference these helpers return, so no Release is needed here. The
  // parts are used further down without a null check, so each helper has to deliver a widget even
  // when the layout lacks it.
  panel_ = Vyr::AdoptRef(GetWidgetOrCreatePaper(r, "panel"));
  hpValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(r, "hp/value"));
  hpDetail_ = Vyr::AdoptRef(GetWidgetOrCreateText(r, "hp/detailed_value"));
  hpGlow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "hp/glow"));
  hpArea_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(r, "hp/area"));
  gems_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(r, "gems"));
  gemsIcon_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "gems/icon"));
  gemsValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(r, "gems/value"));
  gemsMiniIcon_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "gems_mini/icon", false));
  gemsMiniValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(r, "gems_mini/value", false));
  cardsIcon_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "cards/icon", false));
  cardsValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(r, "cards/value", false));
  avatarButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(r, "avatar_btn"));
  avatarImage_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "avatar_btn/image"));
  avatarGlow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "avatar_btn/glow"));
  avatarFrame_ = Vyr::AdoptRef(GetWidgetOrCreatePaper(r, "avatar_btn/frame"));
  disconnectOverlay_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "avatar_btn/disconnect_overlay", false));
  nameText_ = Vyr::AdoptRef(GetWidgetOrCreateText(r, "description/name", false));
  tickSprite_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "avatar_btn/tick"));
  tickGlow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "avatar_btn/tick_glow"));
  separator_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "separator"));
  commButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(r, "comm_btn", false));
  muteButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(r, "mute_btn", false));
  muteGlow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(r, "mute_glow", false));

  // Activations and tooltip requests from the children all end up in ProcessEvent, which tells
  // them apart by these ids alone. The health area and the gems are given ids for their tooltips.
  avatarButton_->SetEventId(ID_PORTRAIT);
  avatarButton_->SetUseTable(true);
  commButton_->SetEventId(ID_COMMUNICATION);
  muteButton_->SetEventId(ID_MUTE);
  hpArea_->SetEventId(ID_HEALTH);
  gems_->SetEventId(ID_GEMS);
  // Starts with the short health value and without the small gem and card counters, which matches
  // the hidden parts of SetBattleLayout(0).
  SetAlpha(hpValue_.Get(), 255);
  SetAlpha(hpDetail_.Get(), 0);
  for (GUISpriteWidget* icon : {gemsMiniIcon_.Get(), cardsIcon_.Get()}) SetAlpha(icon, 0);
  for (GUITextWidget* text : {gemsMiniValue_.Get(), cardsValue_.Get()}) SetAlpha(text, 0);
  EnableButton(commButton_.Get(), false);
  EnableButton(muteButton_.Get(), false);
  connected = true;

  // The area in the layout is a placeholder: the grid takes over its position and size, then the
  // area is removed. Cells are at most 45 with a gap of 3 for a teammate and 70 with a gap of 5
  // for the local hero.
  if (auto* area = Vyr::Cast<Vyr::GUIWidget>(r->FindObject("artifact_area", nullptr, Vyr::VYR_GROUP_MULTIPLE))) {
    Vyr::StrongRef<DskArtifactGrid> grid(new DskArtifactGrid("artifacts"));
    grid->SetPosition(area->GetPosition());
    grid->SetSize(area->GetSize());
    const float cell = teammate ? 45.0f : 70.0f, gap = teammate ? 3.0f : 5.0f;
    grid->SetMaxCellSize(cell);
    grid->SetSpacing(gap, gap);
    RemoveFrom(r, area);
    r->InsertObject(grid.Get(), WIDGETS, 0);
    grid_ = grid.Get();
    gridPosition_ = grid->GetPosition();
  }
}

// Swaps the layout's "hp/icon_wrapper/icon" for the gauge, so it needs a loaded root. The gauge
// has to sit directly inside the wrapper, as it clips its fill to the size of its nearest parent
// widget. Without that icon the gauge is created but joins no parent, and so is not drawn.
void DskGameBottomBarSection::CreateHeart(bool teammateHeart) {
  heart_ = new DskGameBottomBarHeart("Heart", teammateHeart ? 819 : 817, teammateHeart ? 820 : 818);
  auto child = [](Vyr::Object* parent, const char* name) {
    return parent ? Vyr::Cast<Vyr::GUIWidget>(parent->FindObject(name, nullptr, Vyr::VYR_GROUP_MULTIPLE)) : nullptr;
  };
  Vyr::GUIWidget* wrapper = child(child(root_.Get(), "hp"), "icon_wrapper");
  Vyr::GUIWidget* icon = child(wrapper, "icon");
  if (!icon) return;
  // The position is read before the removal, which may drop the last reference to the icon.
  heart_->SetPosition(icon->GetPosition());
  RemoveFrom(wrapper, icon);
  wrapper->InsertObject(heart_.Get(), WIDGETS, 0);
}

// The name is kept apart from the label, so SetClassIcon can rebuild the text later in either
// order of calls.
void DskGameBottomBarSection::SetName(const std::string& name) {
  name_ = name;
  RefreshNameText();
}

void DskGameBottomBarSection::SetClassIcon(Vyr::Texture* texture, uint32_t sprite) {
  if (!nameText_) return;
  // An icon the texture's table lacks is left out; the name shows alone.
  if (!texture || sprite >= texture->GetSpriteCount()) {
    nameIcon_.Reset();
    RefreshNameText();
    return;
  }
  nameIcon_ = GUIUtils::MakeInlineIcon(texture, static_cast<int>(sprite), 0, 0, 0, 1.0f);
  (*nameIcon_)[0].alpha = 0.7f;
  RefreshNameText();
}

void DskGameBottomBarSection::RefreshNameText() {
  // The label is built from name_ each time, so repeated calls never stack the icon prefix. The
  // prefix is four bytes long, which leaves kMaxNameBytes - 4 for the name; without an icon the
  // name is set uncut.
  if (!nameText_) return;
  if (nameIcon_) GUIUtils::SetTextIcons(nameText_.Get(), nameIcon_.Get());
  // The icon escape takes part of the budget; the cut never splits a character.
  nameText_->SetLabel(nameIcon_ ? CutUtf8("\\s0 " + name_, kMaxNameBytes) : name_);
}

// The two buttons serve different heroes: communication is enabled for the local hero, mute for a
// remote player's. ProcessEvent checks the enabled flags again before it acts on a click.
void DskGameBottomBarSection::SetCharacter(DskCharacterInstanceBase* character) {
  character_ = character;
  EnableButton(commButton_.Get(), DskIsLocalHero(character));
  EnableButton(muteButton_.Get(), Vyr::Cast<DskCharacterInstanceMultiRemote>(character) != nullptr);
}

// Accepts 0 to 2. The outer places 0 and 2 pick a separator sprite, while 1 leaves the layout's
// own. Any other value is logged but still stored in `order`.
void DskGameBottomBarSection::SetOrder(int32_t value) {
  order = value;
  switch (value) {
    case 0:
      if (separator_) separator_->SetSpriteId(kSeparatorLeft);
      break;
    case 1:
      break;
    case 2:
      if (separator_) separator_->SetSpriteId(kSeparatorRight);
      break;
    default:
      Vyr::Log(Vyr::LOG_ERROR, "DskGameBottomBarSection::SetOrder -> unexpected section order");
  }
}

// The background panel follows the section's size; the other parts keep their places.
void DskGameBottomBarSection::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  if (panel_) panel_->SetSize(size);
}

// Reads the `health` and `maxHealth` fields, so those must be updated first; 34 of 50 gives "34"
// and "34/50". The heart follows the same fields each frame, but the labels change only through
// this call. Which of the two is visible is up to UpdateWidget.
void DskGameBottomBarSection::SetHealthText() {
  if (hpValue_) hpValue_->SetLabel(std::to_string(health));
  if (hpDetail_) hpDetail_->SetLabel(std::to_string(health) + "/" + std::to_string(maxHealth));
}

void DskGameBottomBarSection::SetGems(int32_t gems) {
  const std::string text = std::to_string(gems);
  // Both counters are written whichever is visible, so a layout switch needs to change nothing but
  // alphas.
  if (gemsValue_) gemsValue_->SetLabel(text);
  if (gemsMiniValue_) gemsMiniValue_->SetLabel(text);
}

void DskGameBottomBarSection::SetCardCount(int32_t count) {
  if (cardsValue_) cardsValue_->SetLabel(std::to_string(count));
}

void DskGameBottomBarSection::SetTick(bool value) {
  // A sound plays only on a real change, so setting the same value on every refresh stays silent.
  // The visible change is left to UpdateTick, which fades towards the new value.
  if (value != tick) {
    if (value)
      DskInformationBar::PlayInterfaceSound("sound_emw\\cauldron_prize.ogg", 0.8f, 1.0f);
    else
      DskInformationBar::PlayInterfaceSound("sound_emw\\crd_un_assigned.ogg", 0.6f, 1.0f);
  }
  tick = value;
}

// Kind 0 shows the large gem counter; kind 1 hides it in favour of the small gem and card
// counters. Other kinds change nothing. The alpha set on gemsValue_ also decides whether
// ProcessEvent shows the gem tooltip.
void DskGameBottomBarSection::SetBattleLayout(int32_t kind) {
  if (kind != 0 && kind != 1) return;
  const uint32_t big = kind == 1 ? 0 : 255, small = kind == 1 ? 255 : 0;
  SetAlpha(gemsValue_.Get(), big);
  SetAlpha(gemsIcon_.Get(), big);
  SetAlpha(gemsMiniValue_.Get(), small);
  SetAlpha(gemsMiniIcon_.Get(), small);
  SetAlpha(cardsValue_.Get(), small);
  SetAlpha(cardsIcon_.Get(), small);
}

void DskGameBottomBarSection::SetPanelColour(uint32_t argb) {
  if (panel_) panel_->innerColour = Vyr::Color(argb);
}

void DskGameBottomBarSection::SetPortrait(Vyr::Texture* texture, uint32_t sprite) {
  if (!avatarImage_) return;
  // A sprite id the texture's table lacks leaves the portrait empty rather than drawing past it.
  if (texture && sprite < texture->GetSpriteCount()) {
    avatarImage_->SetTexture(texture);
    avatarImage_->SetSpriteId(sprite);
  } else {
    avatarImage_->SetTexture(nullptr);
    avatarImage_->SetSpriteId(0);
  }
}

// Takes the hero's parts out of the tree, but the members still reference them, so later setter
// calls act on detached widgets and show nothing. Code that needs to know whether the portrait is
// on screen must therefore check its parent count and not just the pointer.
void DskGameBottomBarSection::MakeEmpty() {
  if (!root_) return;
  Vyr::GUIWidget* r = root_.Get();
  RemoveFrom(r, avatarButton_.Get());
  for (const char* name : {"description", "hp", "gems", "decorator", "separator"})
    RemoveFrom(r, r->FindObject(name, nullptr, Vyr::VYR_GROUP_MULTIPLE));
  RemoveFrom(r, commButton_.Get());
  SetPanelColour(kEmptyPanel);
}

// For a widget at (100, 40) sized 60 by 20 the result is (130, 50), with z set to 0. A null widget
// falls back to the section's own corner, so an effect still appears near the hero.
Vyr::Point3D<float> DskGameBottomBarSection::CentreOf(Vyr::GUIWidget* widget) {
  if (!widget) return GetAbsolutePosition();
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return {at.x + size.x / 2, at.y + size.y / 2, 0};
}

// The sound does not depend on the effect: it plays even when no instance could be created, and a
// null sound gives a silent effect.
void DskGameBottomBarSection::AddEffect(const char* effect, const char* sound, Vyr::Point3D<float> at) {
  if (Vyr::EffectInstObj* instance =
          Vyr::EffectManager::Get()->CreateObjInstance(effect, kCommonUIEffect, at, true, false))
    InsertObject(instance, EFFECTS, 0);
  if (sound) DskInformationBar::PlayInterfaceSound(sound, 0.8f, 1.0f);
}

void DskGameBottomBarSection::PlayParamEffect(const DskCharParamEvent& event) {
  // Changes marked as not shown, and those of zero, give neither effect nor sound. From here on
  // the sign picks the pair: +3 gems plays the gain variant, -3 the loss variant.
  if (!event.shown || event.change == 0) return;
  const bool up = event.change >= 1;
  switch (event.param) {
    case CP_GEMSTONES:
      AddEffect(up ? "effects\\ui_gain_gems.vyr" : "effects\\ui_lose_gems.vyr",
                up ? "sound_emw\\point_added.ogg" : "sound_emw\\reward_seen.ogg", CentreOf(gemsValue_.Get()));
      break;
    case CP_CURRENT_HP:
      AddEffect(up ? "effects\\ui_heal.vyr" : "effects\\ui_damage.vyr",
                up ? "sound_emw\\pl_heal.ogg" : "sound_emw\\crd_claw_hit.ogg", CentreOf(hpValue_.Get()));
      break;
    case CP_MAX_HP:
      AddEffect(up ? "effects\\ui_inc_max_hp.vyr" : "effects\\ui_dec_max_hp.vyr",
                up ? "sound_emw\\crd_ass_magic.ogg" : "sound_emw\\crd_disable.ogg", CentreOf(hpValue_.Get()));
      break;
    default:
      break;
  }
}

DskArtifactInstance* DskGameBottomBarSection::FindListedArtifact(uint16_t id) const {
  DskCharacterInstanceBase* character = GetCharacter();
  return character ? character->FindArtifact(id) : nullptr;
}

// The tooltip setting is copied from `shown` at creation, so a widget added while the section is
// hidden starts without one.
void DskGameBottomBarSection::AddArtifactWidget(DskArtifactInstance* instance, bool animate) {
  DskArtifactGrid* grid = GetArtifactGrid();
  if (!grid || !instance) return;
  Vyr::StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
  widget->SetArtifactInstance(instance);
  widget->showTooltip = shown;
  if (animate) widget->StartAnimation(DskArtifactWidget::APPEARING, 1.0f);
  grid->InsertObject(widget.Get(), WIDGETS, 1);
}

void DskGameBottomBarSection::OnArtifactAdded(const DskAddArtifactEvent& event) {
  if (!artifactsEnabled || !GetArtifactGrid()) return;
  // Only an artifact the hero lists is shown: the id may come from a peer.
  DskArtifactInstance* instance = FindListedArtifact(event.instanceId);
  DskArtifactClass* cls = instance ? instance->GetArtifactClass() : nullptr;
  if (!cls || !cls->isVisible) return;
  AddArtifactWidget(instance, true);
  DskArtifactGrid* grid = GetArtifactGrid();
  // The widget just inserted is expected at the back of the grid's list; were it placed elsewhere,
  // the effect would be centred on another artifact.
  DskArtifactWidget* added = grid->ArtifactWidgets().empty() ? nullptr : grid->ArtifactWidgets().back();
  AddEffect("effects\\ui_artifact_added.vyr", "sound_emw\\artifact_added.ogg", CentreOf(added));
}

void DskGameBottomBarSection::RebuildArtifacts() {
  DskArtifactGrid* grid = GetArtifactGrid();
  DskCharacterInstanceBase* character = GetCharacter();
  if (!grid || !character) return;
  // Has to be read before the grid is cleared. The appearing animation runs only when an empty
  // grid is filled, so a rebuild of a filled grid does not replay it for artifacts already on
  // display.
  const bool wasEmpty = grid->Widgets().Members().empty();
  grid->RemoveAllWidgets();
  std::vector<Vyr::Object*> artifacts;
  character->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, artifacts);
  for (Vyr::Object* object : artifacts) {
    auto* instance = Vyr::Cast<DskArtifactInstance>(object);
    // Artifacts in any other state stay in the hero's list but get no widget, as do those whose
    // class is not visible.
    if (!instance || instance->GetState() != DskArtifactInstance::STATE_ACTIVE) continue;
    DskArtifactClass* cls = instance->GetArtifactClass();
    if (cls && cls->isVisible) AddArtifactWidget(instance, wasEmpty);
  }
}

// The fade needs 0.5 of elapsed time to rise from 0 to 1 and 0.25 to fall back. The sprite's alpha
// runs at twice the pace of the glow's: at a fade of 0.25 the sprite has 127 and the glow 63, and
// from 0.5 on the sprite is opaque.
void DskGameBottomBarSection::UpdateTick(float dt) {
  tickFade = std::clamp(tickFade + dt * (tick ? 2.0f : -4.0f), 0.0f, 1.0f);
  if (tickSprite_) {
    SetAlpha(tickSprite_.Get(), static_cast<uint32_t>(std::min(1.0f, 2 * tickFade) * 255));
    const float size = Vyr::EaseBackInOut(tickFade);
    tickSprite_->Vyr::GUIWidget::SetSize({size, size});
  }
  SetAlpha(tickGlow_.Get(), static_cast<uint32_t>(tickFade * 255));
}

void DskGameBottomBarSection::UpdateAvatarLook() {
  // A lost connection takes precedence over a poor one. As this runs every frame, each branch must
  // undo what the others set, or a restored connection would keep the dark portrait. The frame is
  // hidden through its alpha alone, so its colour survives for the last branch.
  if (!connected) {
    if (avatarImage_) avatarImage_->SetColor(Vyr::Color(0xFF404040u));
    if (avatarFrame_) avatarFrame_->innerColour = WithAlpha(avatarFrame_->innerColour, 0);
    if (disconnectOverlay_) {
      SetAlpha(disconnectOverlay_.Get(), 255);
      disconnectOverlay_->SetSpriteId(kOverlayDisconnected);
    }
  } else if (connectionState == 1) {
    if (avatarImage_) avatarImage_->SetColor(Vyr::Color(0xFF808080u));
    if (avatarFrame_) avatarFrame_->innerColour = WithAlpha(avatarFrame_->innerColour, 0);
    if (disconnectOverlay_) {
      SetAlpha(disconnectOverlay_.Get(), 255);
      disconnectOverlay_->SetSpriteId(kOverlayPoorConnection);
    }
  } else {
    if (avatarImage_) avatarImage_->SetColor(Vyr::Color(0xFFFFFFFFu));
    if (avatarFrame_) avatarFrame_->innerColour = WithAlpha(avatarFrame_->innerColour, 255);
    SetAlpha(disconnectOverlay_.Get(), 0);
  }
}

int DskGameBottomBarSection::UpdateWidget(Vyr::VyrTime elapsed, Vyr::Point3D<float> offset) {
  const float dt = static_cast<float>(elapsed);
  // 1. health detail
  if (healthDetailTimer > 0) healthDetailTimer -= dt;
  // The detailed value replaces the short one while the timer set by ShowHealthTooltip is running;
  // the glow fades in and out with it.
  const bool detail = healthDetailTimer > 0;
  SetAlpha(hpValue_.Get(), detail ? 0 : 255);
  SetAlpha(hpDetail_.Get(), detail ? 255 : 0);
  // 2. heart
  if (heart_ && maxHealth > 0) heart_->fill = static_cast<float>(health) / static_cast<float>(maxHealth);
  // 3. health glow
  healthGlowFade = std::clamp(healthGlowFade + dt * (detail ? 9.0f : -6.0f), 0.0f, 1.0f);
  SetAlpha(hpGlow_.Get(), static_cast<uint32_t>(healthGlowFade * 255));
  // 4. artifacts
  if (artifactsDirty) {
    // Events only raise the flag, so several changes between two frames cost a single rebuild.
    artifactsDirty = false;
    RebuildArtifacts();
  }
  // 5. mute sprite
  if (EmwGUIButtonParam* style = StyleOf(muteButton_.Get())) {
    const int32_t sprite = muted ? kMutedSprite : kUnmutedSprite;
    // `muted` is applied to the button's style every frame, so whoever changes the field need not
    // touch the button. A sprite id beyond the texture's table leaves the present sprite in place.
    if (style->GetTexture() && static_cast<uint32_t>(sprite) < style->GetTexture()->GetSpriteCount())
      style->SetSpriteId(sprite);
  }
  // 6. a right press on the portrait is the section's
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const Vyr::Point3D<float> childOffset = {offset.x + position_.x, offset.y + position_.y, offset.z + position_.z};
  // The portrait button is a child of root_, so its rectangle needs the section's position and the
  // root's position added to the offset. With offset 10, section at 200 and root at 5, x is 215.
  const Vyr::Point3D<float> rootOffset =
      root_ ? Vyr::Point3D<float>{childOffset.x + root_->GetPosition().x, childOffset.y + root_->GetPosition().y, 0}
            : childOffset;
  // MakeEmpty detaches the portrait but leaves the pointer set; the parent count keeps an empty
  // section from reacting to the cursor there.
  const bool overPortrait = avatarButton_ && avatarButton_->GetParentCount() > 0 &&
                            Vyr::IsMouseInRect(avatarButton_->GetRect(rootOffset));
  // Has to happen before the base update at the end, which would otherwise let the child widgets
  // see the same press.
  if (input.IsKeyPressed(kRightButton) && overPortrait) TakeMouse();
  // 7. tick
  UpdateTick(dt);
  // 8. portrait hover
  avatarHoverFade = overPortrait ? std::min(avatarHoverFade + 2 * dt, 1.0f) : std::max(avatarHoverFade - 3 * dt, 0.0f);
  // Easing of this kind can leave the range 0 to 1. A negative value cast to unsigned would wrap
  // to a huge number and be capped to 255, a full glow, so it is raised to 0 first; the upper end
  // is capped in WithAlpha.
  SetAlpha(avatarGlow_.Get(),
           static_cast<uint32_t>(std::max(0, static_cast<int>(DskInformationBar::EaseOutBack(avatarHoverFade) * 200))));
  // 9. connection look
  UpdateAvatarLook();
  // 10. effects, then the widgets
  effects_.Update(elapsed);
  return Vyr::GUIWidget::UpdateWidget(elapsed, offset);
}

int DskGameBottomBarSection::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // Widgets are drawn first so that the effects lie over them. The batch is flushed before the
  // blend mode changes, and both steps are skipped while the graphics device is lost.
  Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  effects_.Render(dt);
  if (!DX8::GraphicsState.deviceLost) {
    DX8::FlushBatch(false);
    DX8::SetBlendMode(1);
  }
  return 1;
}

void DskGameBottomBarSection::ShowHealthTooltip() {
  // Each request restarts the timer in full, so the detailed value outlasts the latest request by
  // kHealthDetailTime.
  healthDetailTimer = kHealthDetailTime;
  const Vyr::Point3D<float> at = hpArea_->GetAbsolutePosition();
  const float w = hpArea_->GetSize().x;
  // The tooltip stands one width to the right of the area: with x 100 and width 40 it is placed at
  // 180.
  DskTooltips::ShowTitledTooltip(OrvLocalizedText("gui_HP"), std::string(), OrvLocalizedText("gui_HP_ttip"),
                                 kAnchorBeside, static_cast<int>(at.x + 2 * w), static_cast<int>(at.y - 10));
}

// Branches that return stop here; kinds that do not return, such as a layout or settings change,
// are handled and then still passed to the base class.
int DskGameBottomBarSection::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  const int32_t id = e->param;
  if (event->kind == &Vyr::GUIEventActivated) {
    if (id == ID_PORTRAIT) {
      // The section names itself as the sender, so the parent can tell whose portrait was clicked.
      // The communication event below keeps its original sender instead.
      Vyr::Event forward(&Vyr::GUIEventActivated, ID_PORTRAIT, this);
      SendEventToParents(&forward);
      return 0;
    }
    if (id == ID_COMMUNICATION) {
      if (!commButton_->IsEnabled()) return 1;
      Vyr::Event forward(&Vyr::GUIEventActivated, ID_COMMUNICATION, e->sender);
      SendEventToParents(&forward);
      return 1;
    }
    if (id == ID_MUTE) {
      if (!muteButton_->IsEnabled()) return 1;
      // This goes straight to the common screen with the section's hero attached, not to the
      // parents. `muted` is not changed here; the button's sprite follows once that field is
      // updated.
      DskEventCommunication mute(DskEventCommunication::TOGGLE_MUTE, {GetCharacter(), {}, {}});
      if (IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get()) common->ProcessEvent(&mute);
      return 1;
    }
  } else if (event->kind == &Vyr::GUIEventTooltipRequest) {
    switch (id) {
      case ID_PORTRAIT: {
        // Composes the text key from the side and the input device: a teammate with a gamepad
        // active gives "avatar_ttip_remote_pad".
        const std::string body =
            std::string(teammate ? "avatar_ttip_remote" : "avatar_ttip_local") + (PadActive() ? "_pad" : "");
        const Vyr::Point3D<float> at = avatarButton_->GetAbsolutePosition();
        DskTooltips::ShowTitledTooltip(std::string(), OrvLocalizedText(body), std::string(), kAnchorAbove,
                                       static_cast<int>(at.x), static_cast<int>(at.y));
        break;
      }
      case ID_COMMUNICATION:
      case ID_MUTE:
        // These two buttons show no tooltip of the section's; the mouse is taken and the request
        // goes no further.
        TakeMouse();
        return 0;
      case ID_HEALTH:
        ShowHealthTooltip();
        break;
      case ID_GEMS:
        // In the battle layout the large counter has alpha 0, and its area then stays without a
        // tooltip.
        if (AlphaOf(gemsValue_.Get()) != 0) {
          const Vyr::Point3D<float> at = gems_->GetAbsolutePosition();
          const float w = gems_->GetSize().x;
          DskTooltips::ShowTitledTooltip(OrvLocalizedText("gui_gems"), std::string(), OrvLocalizedText("gui_gems_ttip"),
                                         kAnchorBeside, static_cast<int>(at.x + 2 * w), static_cast<int>(at.y - 10));
        }
        break;
      default:
        break;
    }
  } else if (event->kind == &DskEventBattleAddonShown::kKind) {
    SetBattleLayout(e->param);
  } else if (event->kind == &OrvEventUISettingsChanged) {
    TakeOverAfterSettingsChange();
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

// Loads the layout again but moves only the small counters, the name and its plate into the
// existing tree; the other parts stay as they are. Labels and the counters' colours are carried
// over, so the hero's data need not be set again. If the file cannot be loaded, the current parts
// remain.
void DskGameBottomBarSection::TakeOverAfterSettingsChange() {
  if (!root_) return;
  Vyr::StrongRef<Vyr::GUIWidget> fresh =
      Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(teammate ? kTeammateFile : kLocalFile));
  if (!fresh) return;
  auto container = [](Vyr::GUIWidget* root, const char* name) {
    return root ? Vyr::Cast<Vyr::GUIWidget>(root->FindObject(name, nullptr, Vyr::VYR_GROUP_MULTIPLE)) : nullptr;
  };
  auto child = [](Vyr::GUIWidget* parent, const char* name, const Vyr::Class* cls) {
    return parent ? parent->FindObject(name, cls, Vyr::VYR_GROUP_MULTIPLE) : nullptr;
  };
  // Holds pointers to the member references, so the loop can redirect the members to the new
  // widgets.
  struct Pair {
    const char* name;
    Vyr::StrongRef<Vyr::GUISpriteWidget>* icon;
    Vyr::StrongRef<Vyr::GUITextWidget>* value;
  };
  const Pair pairs[] = {{"gems_mini", &gemsMiniIcon_, &gemsMiniValue_}, {"cards", &cardsIcon_, &cardsValue_}};
  for (const Pair& pair : pairs) {
    Vyr::GUIWidget* current = container(root_.Get(), pair.name);
    Vyr::GUIWidget* next = container(fresh.Get(), pair.name);
    auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(child(next, "icon", Vyr::GUISpriteWidget::StaticClass()));
    auto* value = Vyr::Cast<Vyr::GUITextWidget>(child(next, "value", Vyr::GUITextWidget::StaticClass()));
    // Tested before anything is moved, so a pair is replaced as a whole or left alone.
    if (!current || !icon || !value) continue;
    // Removing a widget from the fresh tree may drop its last reference; these keep it alive until
    // the current tree has taken it in.
    Vyr::StrongRef<Vyr::GUISpriteWidget> keepIcon(icon);
    Vyr::StrongRef<Vyr::GUITextWidget> keepValue(value);
    // The colour includes the alpha, so counters hidden by SetBattleLayout stay hidden after the
    // swap.
    if (*pair.icon) icon->SetColor((*pair.icon)->GetColor());
    if (*pair.value) {
      value->SetColor((*pair.value)->GetColor());
      value->SetLabel((*pair.value)->GetLabel());
    }
    RemoveFrom(current, pair.icon->Get());
    RemoveFrom(current, pair.value->Get());
    RemoveFrom(next, icon);
    RemoveFrom(next, value);
    current->InsertObject(icon, WIDGETS, 0);
    current->InsertObject(value, WIDGETS, 0);
    *pair.icon = icon;
    *pair.value = value;
  }
  Vyr::GUIWidget* current = container(root_.Get(), "description");
  Vyr::GUIWidget* next = container(fresh.Get(), "description");
  auto* name = Vyr::Cast<Vyr::GUITextWidget>(child(next, "name", Vyr::GUITextWidget::StaticClass()));
  // The name is required for this part, while the plate is optional. The counters above have been
  // exchanged by now either way.
  if (!current || !name) return;
  Vyr::StrongRef<Vyr::GUITextWidget> keepName(name);
  Vyr::StrongRef<Vyr::Object> plate(child(next, "plate", nullptr));
  if (nameText_) {
    // Icons and label are copied together, because the label may already begin with the escape
    // that refers to the first icon.
    GUIUtils::SetTextIcons(name, nameText_->GetTextIcons());
    name->SetLabel(nameText_->GetLabel());
  }
  RemoveFrom(current, current->FindObject("plate", nullptr, Vyr::VYR_GROUP_MULTIPLE));
  RemoveFrom(current, nameText_.Get());
  RemoveFrom(next, name);
  if (plate) {
    RemoveFrom(next, plate.Get());
    current->InsertObject(plate.Get(), WIDGETS, 0);
  }
  current->InsertObject(name, WIDGETS, 0);
  // The member must follow the swap, or later SetName calls would write to the widget that was
  // taken out.
  nameText_ = name;
}
