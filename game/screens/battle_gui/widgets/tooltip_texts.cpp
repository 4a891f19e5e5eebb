/*
 * Turns monsters, heroes, influences, torments, artifacts, keywords and run-map paths into tooltip
 * lines. The Show functions ask the shared tooltip system for a tooltip, with a priority that
 * settles competing requests, and then append lines to it; the Add functions write into a tooltip
 * the caller already holds. Texts come from the string table by ids built from a prefix and a
 * suffix, with colour switches and icon codes embedded in them. Lines are stacked in the order
 * they are added, and a height can be measured only after the lines it should cover, so the
 * functions that keep a tooltip on screen move it after adding text.
 */
#include "game/screens/battle_gui/widgets/tooltip_texts.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/rules/run/location_class.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_map.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/run/torment_modifier.h"
#include "launcher/gui/localized_text.h"

namespace DskTooltips {

namespace {
constexpr int kDefault = Vyr::ToolTipContainer::kDefaultMargin;
// Both limits count bytes of the finished string, not visible characters.
constexpr size_t kKeywordIdLimit = 127;
constexpr size_t kCostLineLimit = 199;
// Parallel controller types that mean a monster is frozen or stunned.
constexpr uint8_t kFrozenState = 10, kStunnedState = 11;

// AddArtifactText and AddKeywordLines spell out the same delimiter call, so a change to how
// separators look has to be made there as well.
void AddSeparator(Vyr::ToolTip* tooltip) { tooltip->AddDelimiter(0, 0, kDefault, kDefault, kDefault, kDefault); }

// Text cut to a byte limit, never inside a UTF-8 sequence.
std::string Limited(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte to be dropped. If it is a continuation byte, the cut would split a
  // character, so the end moves back to that character's lead byte. With limit 4, "abc" followed
  // by a two-byte letter and "d" is cut to "abc", because byte 4 is the letter's second half.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

bool HasString(const std::string& id) { return Vyr::Root::Get()->GetStringTable().HasString(id); }

// The 1 is the number of arguments that follow it; FloorText passes 2 with its two. The value has
// to be turned into text by the caller.
std::string Fill(const std::string& pattern, const std::string& value) { return Vyr::FormatString(pattern, 1, value); }

Vyr::SpriteInfoArray* TormentIcons() {
  DskTormentManager* torments = DskTormentManager::Instance();
  return torments ? torments->GetSpriteTable() : nullptr;
}

// Without a manager the code is empty, and TormentLine still builds its line with a bare "\s" in
// front.
std::string TormentIconCode(const DskTormentClass* cls) {
  DskTormentManager* torments = DskTormentManager::Instance();
  return torments ? torments->GetIconCode(cls) : std::string();
}

// "\s<icon> \^FCDA92<title><suffix>\^^ - <description>": the torment's icon, its name in gold and
// what it does.
std::string TormentLine(const DskTormentClass* cls, const std::string& title, const std::string& suffix,
                        const std::string& description) {
  // FCDA92 is kGold without its alpha byte. The inline colour is separate text, so changing kGold
  // alone would leave these titles in the old colour.
  return "\\s" + TormentIconCode(cls) + " \\^FCDA92" + title + suffix + "\\^^ - " + description;
}

// Returns null when there is no tooltip system, so callers test the result before adding a line.
// They also settle whether there is anything to show before calling, since a request can push
// aside another tooltip.
Vyr::ToolTip* Begin(int x, int y, int width, int height, uint8_t flags, uint8_t priority) {
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  return system ? system->BeginTooltip(x, y, width, height, nullptr, 0, flags, priority) : nullptr;
}

// Red marks any missing health, not just low health: 49 of 50 is red, while 50 of 50 and 0 of 0
// are white.
std::string HealthColour(int32_t current, int32_t maximum) { return current < maximum ? "FF0000" : "FFFFFF"; }

// ---- monster tooltip parts

void AddMonsterName(Vyr::ToolTip* tooltip, DskMonsterClass* cls) {
  AddLine(tooltip, OrvLocalizedText(cls->utfPrefix + "_name"), kTitleFont, kWrapCentred, kGold, nullptr, kLargeScale);
  AddSeparator(tooltip);
  tooltip->AddEmpty(5);
}

// "<label>: \^FFFFFF<name>[ - <description>]\^^" of an intent or a special; the description only when
// the table has one, its placeholder filled when there is a value.
std::string NamedLine(const char* label, const std::string& prefix, const std::string* value) {
  // The label keeps the colour of the line, which both callers set to gold; the inline code turns
  // the name and description white until the closing "\^^". A null value means the description is
  // used exactly as stored, without formatting, so a special that has no number does not show a
  // false 0.
  std::string text = OrvLocalizedText(label) + ": \\^FFFFFF" + OrvLocalizedText(prefix + "_name");
  if (HasString(prefix + "_desc")) {
    const std::string description = OrvLocalizedText(prefix + "_desc");
    text += " - " + (value ? Fill(description, *value) : description);
  }
  return text + "\\^^";
}

void AddMonsterIntent(Vyr::ToolTip* tooltip, DskMonsterObj* monster, DskDungeon* scene) {
  DskMonsterActionBase* intent = monster->GetIntent();
  if (!intent) return;
  const std::string name = intent->GetEffectiveUtfPrefix();
  // An empty prefix would look up the bare id "_name". A prefix that starts with an underscore is
  // also treated as having no text to show, so the intent line is left out.
  if (name.empty() || name[0] == '_') return;
  const std::string value = std::to_string(intent->GetIntentValue(scene, monster));
  AddLine(tooltip, NamedLine("monster_ttip_current_intent", name, &value), kBodyFont, kWrapMiddle, kGold, SpriteTable(),
          kNormalScale);
}

void AddMonsterSpecial(Vyr::ToolTip* tooltip, DskMonsterObj* monster, DskDungeon* scene,
                       DskMonsterFeatureBase* special) {
  int32_t number = 0;
  // The call both fills the number and tells whether it means anything. When it answers false, the
  // 0 converted below is dropped by passing a null pointer to NamedLine.
  const bool hasValue = special->GetDisplayValue(scene, monster, number);
  const std::string value = std::to_string(number);
  AddLine(tooltip, NamedLine("monster_ttip_special", special->utfPrefix, hasValue ? &value : nullptr), kBodyFont,
          kWrapMiddle, kGold, SpriteTable(), kNormalScale);
}

void AddStatusLine(Vyr::ToolTip* tooltip, const std::string& text, bool trailingSpace) {
  AddLine(tooltip, text, kBodyFont, kWrapMiddle, kWhite, SpriteTable(), kNormalScale);
  if (trailingSpace) tooltip->AddEmpty(2);
}

// All the states are gathered before anything is written, so that the separator appears only when
// at least one line will follow it.
void AddMonsterStates(Vyr::ToolTip* tooltip, DskMonsterObj* monster, DskDungeon* scene) {
  const bool frozen = monster->GetParallelController(kFrozenState) != nullptr;
  const bool stunned = monster->GetParallelController(kStunnedState) != nullptr;
  DskInfluenceController* influences = scene ? scene->GetInfluenceController() : nullptr;
  // The mark is kept by the dungeon's influence controller under the monster's id, not on the
  // monster, so without a scene no mark is reported.
  DskInfluenceInstanceBase* mark = influences ? influences->FindCharacterInfluence("mark", monster->id) : nullptr;
  const bool summoned = monster->IsSummoned();
  const int32_t sinceStun = monster->turnsSinceStun;
  // This test has to cover every line written below; a new state that is missing here would not
  // show on its own. With nothing else set, a turnsSinceStun of 5 ends here, while 1 goes on to
  // the separator and the previous-turn line.
  if (!frozen && !stunned && sinceStun != 0 && sinceStun != 1 && !mark && !summoned) return;
  tooltip->AddEmpty(4);
  AddSeparator(tooltip);
  tooltip->AddEmpty(4);
  if (frozen) AddStatusLine(tooltip, OrvLocalizedText("monster_ttip_freeze"), true);
  // The three stun lines exclude each other, and a current stun wins: a stunned monster whose
  // counter is 0 gets just the stun line. Frozen is tested separately and can appear together with
  // any of them.
  if (stunned)
    AddStatusLine(tooltip, OrvLocalizedText("monster_ttip_stun"), true);
  else if (sinceStun == 0)
    AddStatusLine(tooltip, OrvLocalizedText("monster_ttip_stunned_this_turn"), true);
  else if (sinceStun == 1)
    AddStatusLine(tooltip, OrvLocalizedText("monster_ttip_stunned_prev_turn"), true);
  // The mark's counter fills the placeholder of its text. This line is added without the small gap
  // that follows the other states.
  if (mark)
    AddStatusLine(tooltip, Fill(OrvLocalizedText("monster_ttip_mark"), std::to_string(mark->GetCounter())), false);
  if (summoned) AddStatusLine(tooltip, OrvLocalizedText("monster_ttip_summoned"), true);
}

// Gives null unless the figure is a character whose instance derives from
// DskCharacterInstanceBase. The torment code uses this to pass over figures without a run hero.
DskCharacterInstanceBase* HeroOfFigure(DskMultiplayerObj* figure) {
  auto* hero = Vyr::Cast<DskCharacterObj>(figure);
  return hero ? Vyr::Cast<DskCharacterInstanceBase>(hero->GetCharacterInstance()) : nullptr;
}

// One matching modifier is enough, and the search stops there. A null torment or one without a
// class counts as not affecting the monster, which is why the caller can use the torment and its
// class unchecked after a true answer.
bool TormentAffectsMonster(DskTormentInstance* torment, DskMonsterObj* monster, DskCharacterInstanceBase* linked,
                           DskCharacterInstanceBase* holder, DskMonsterObj* summoner) {
  DskTormentClass* cls = torment ? torment->GetTormentClass() : nullptr;
  if (!cls) return false;
  for (DskTormentModifier* modifier : cls->Modifiers().Members())
    if (modifier && modifier->AffectsMonster(monster, linked, holder, summoner)) return true;
  return false;
}

void AddMonsterTormentLines(Vyr::ToolTip* tooltip, DskMonsterObj* monster, DskDungeon* scene) {
  if (!scene) return;
  DskCharacterInstanceBase* linked = HeroOfFigure(scene->GetObjectById(monster->ownerCharacterId));
  // A summonerId of 0 means there is no summoner, so no lookup is made. A summoner that is not a
  // monster also ends up as null.
  auto* summoner = monster->summonerId ? Vyr::Cast<DskMonsterObj>(scene->GetObjectById(monster->summonerId)) : nullptr;
  // The flag spans all heroes and both groups, so the whole section gets one separator, and none
  // when no torment acts on the monster.
  bool first = true;
  for (DskCharacterObj* figure : scene->GetCharacters()) {
    DskCharacterInstanceBase* holder = HeroOfFigure(figure);
    if (!holder) continue;
    // Both the hero's lasting group and the battle group are searched. Nothing merges duplicates:
    // if two heroes each hold a matching torment of the same class, it is listed twice.
    for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
      std::vector<Vyr::Object*> members;
      holder->EnumObjects(group, members);
      for (Vyr::Object* member : members) {
        auto* torment = Vyr::Cast<DskTormentInstance>(member);
        if (!TormentAffectsMonster(torment, monster, linked, holder, summoner)) continue;
        if (first) {
          tooltip->AddEmpty(4);
          AddSeparator(tooltip);
          tooltip->AddEmpty(4);
          first = false;
        }
        tooltip->AddEmpty(4);
        DskTormentClass* cls = torment->GetTormentClass();
        // The number shown is the instance's effective parameter, and hasParam tells the class
        // whether to use it. MakeTormentEntry carries the same pair for the location tooltips.
        AddLine(tooltip, TormentLine(cls, cls->GetLocalizedName(), "", cls->GetDescription(torment->GetEffectiveParam(), cls->hasParam)),
                kBodyFont, kWrapMiddle, kWhite, TormentIcons(), kLargeScale);
      }
    }
  }
}

bool IsSingleHero(DskCharacterInstanceBase* hero) {
  return Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceCompanion>(hero);
}

// The single-hero text is optional. For prefix "crypt" a single hero gets "crypt_map_single" if
// the table has it and "crypt_map" otherwise; a party gets "crypt_map" without a lookup.
std::string LocationMapStringName(const std::string& prefix, bool single) {
  const std::string name = prefix + "_map";
  if (single && HasString(name + "_single")) return name + "_single";
  return name;
}

// The pattern receives two arguments whatever the path holds, the monster first and the place
// second; a missing class becomes an empty text. Patterns in the string table depend on that
// order.
std::string FloorText(const char* pattern, const DskRunMapPath& location, bool single) {
  const std::string monster = location.monsterClass ? OrvLocalizedText(location.monsterClass->utfPrefix + "_name") : "";
  const std::string place =
      location.locationClass ? OrvLocalizedText(LocationMapStringName(location.locationClass->utfPrefix, single)) : "";
  return Vyr::FormatString(OrvLocalizedText(pattern), 2, monster, place);
}

void AddTormentListLines(Vyr::ToolTip* tooltip, const std::vector<DskTormentWidget*>& widgets) {
  // The flag is cleared only by an icon that has a torment, so skipped icons at the start leave no
  // gap above the first line.
  bool first = true;
  for (DskTormentWidget* widget : widgets) {
    DskTormentClass* cls = widget ? widget->GetTormentClass() : nullptr;
    if (!cls) continue;
    if (!first) tooltip->AddEmpty(10);
    first = false;
    // Display kind 1 (an endless run's torments) has no points to show.
    const std::string points =
        widget->GetTooltipMode() != 1 ? " (" + std::to_string(cls->tormentPoints) + ")" : std::string();
    // The limit applies to the assembled line. Icon, title and points stand in front, so a long
    // description is what gets shortened.
    AddLine(tooltip, Limited(TormentLine(cls, cls->GetLocalizedName(), points, widget->GetDescription()), kTormentLineLimit),
            kBodyFont, kWrap, kWhite, TormentIcons(), kLargeScale);
  }
}

}  // namespace

int StandardWidth() { return DskGUIHelpers::IsLargeTextInterface() ? 400 : 300; }

// Null until the manager exists. The result is passed straight on as a line's icon table, so it is
// fetched when a tooltip is built and not kept between calls.
Vyr::SpriteInfoArray* SpriteTable() {
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  return sprites ? sprites->GetSpriteTable() : nullptr;
}

Vyr::Point2D<int> ScreenSize() {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return {0, 0};
  return {root->GetSettings().DesignWidth(), root->GetSettings().DesignHeight()};
}

// The tooltip system holds an anchor of its own beside the tooltip's position, and both have to
// agree for the tooltip being shown. If another tooltip is the current one, its anchor is left
// alone.
void MoveTooltip(Vyr::ToolTip* tooltip, int x, int y) {
  tooltip->x = x;
  tooltip->y = y;
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  if (system && system->GetTooltip() == tooltip) {
    system->anchorX = x;
    system->anchorY = y;
  }
}

Vyr::ToolTipText* AddLine(Vyr::ToolTip* tooltip, const std::string& text, int font, int flags, uint32_t colour,
                          Vyr::SpriteInfoArray* icons, float scale) {
  return tooltip->AddText(text, font, flags, colour, icons, kDefault, kDefault, kDefault, kDefault, scale);
}

void ShowTitledTooltip(const std::string& title, const std::string& body, const std::string& extra, uint8_t flags,
                       int x, int y) {
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  if (!system) return;
  Vyr::ToolTip* tooltip = system->BeginTooltip(x, y, StandardWidth(), 0, nullptr, 0, flags, kReplacingPriority);
  Vyr::SpriteInfoArray* icons = SpriteTable();
  if (!title.empty()) AddLine(tooltip, title, kTitleFont, kWrapCentred, kGold, icons, kLargeScale);
  if (!body.empty()) {
    // The gap separates title and body, so a body without a title starts at the top. The gap
    // before the extra text does not depend on what came before it.
    if (!title.empty()) tooltip->AddEmpty(5);
    AddLine(tooltip, body, kBodyFont, kWrapCentred, kWhite, icons, kLargeScale);
  }
  if (!extra.empty()) {
    tooltip->AddEmpty(10);
    AddLine(tooltip, extra, kBodyFont, kWrapCentred, kWhite, icons, kLargeScale);
  }
}

void AddArtifactText(DskArtifactWidget* widget, Vyr::ToolTip* tooltip) {
  if (!widget || !tooltip) return;
  // 18 is 0x10 plus 0x02: the title wraps and is centred across but not down, the same value as
  // kWrapCentredAcross.
  constexpr int kTitleFlags = 18;
  AddLine(tooltip, OrvLocalizedText(widget->GetLabel()), kTitleFont, kTitleFlags, kWhite, nullptr, kLargeScale);
  tooltip->AddDelimiter(0, 0, kDefault, kDefault, kDefault, kDefault);
  tooltip->AddEmpty(10);
  AddLine(tooltip, widget->GetDescription(), kBodyFont, kWrap, kWhite, SpriteTable(), kLargeScale);
  const int32_t type = widget->GetType();
  // Type 4 leaves before the type id is built, so no "artifact_type4" string is looked up. Other
  // types use their number: type 2 reads "artifact_type2".
  if (type == 4) return;
  char text[200];
  std::snprintf(text, sizeof text, "artifact_type%d", static_cast<int>(type));
  tooltip->AddEmpty(10);
  AddLine(tooltip, OrvLocalizedText(text), kBodyFont, kWrap, DskArtifactManager::GetTypeColor(type), nullptr,
          kLargeScale);
  if (type != DskArtifactClass::TYPE_INNATE) return;
  // The cost is the manager's class of that name; without one there is no cost to tell.
  DskArtifactClass* cls = DskArtifactManager::FindArtifactClass(widget->GetArtifactName());
  if (!cls) return;
  // The trailing "\s@" is an icon code that the sprite table resolves, so the line must be added
  // with that table. A starting cost of 120 gives the label followed by ": 120 \s@".
  const std::string cost = OrvLocalizedText("cost_ttip") + ": " + std::to_string(cls->startingCost) + " \\s@";
  tooltip->AddEmpty(10);
  AddLine(tooltip, Limited(cost, kCostLineLimit), kBodyFont, kWrap, kWhite, SpriteTable(), kLargeScale);
}

// ---- figures

void ShowMonsterTooltip(DskMonsterObj* monster, DskDungeon* scene, int leftX, int topY, int rightX, int y) {
  // The class is checked before the request, so a null monster or one without a class leaves any
  // tooltip already asked for untouched. The position given here is provisional, as the final one
  // needs the finished height; topY is used for this request alone.
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  Vyr::ToolTip* tooltip = cls ? Begin(rightX, topY, StandardWidth(), 400, 0, kFigurePriority) : nullptr;
  if (!tooltip) return;
  AddMonsterName(tooltip, cls);
  AddMonsterIntent(tooltip, monster, scene);
  tooltip->AddEmpty(1);
  // Any attack type other than 1 or 2 is shown as melee, including 0 and values added later.
  const char* kind = cls->attackType == 1   ? "monster_attack_type_ranged"
                     : cls->attackType == 2 ? "monster_attack_type_magic"
                                            : "monster_attack_type_melee";
  AddLine(tooltip, OrvLocalizedText("monster_ttip_attack_type") + ": \\^FFFFFF" + OrvLocalizedText(kind) + " \\^^",
          kBodyFont, kWrapMiddle, kGold, SpriteTable(), kNormalScale);
  tooltip->AddEmpty(1);
  for (DskMonsterFeatureBase* special : cls->Features().Members())
    if (special) AddMonsterSpecial(tooltip, monster, scene, special);
  tooltip->AddEmpty(1);
  AddLine(tooltip,
          OrvLocalizedText("monster_ttip_health") + ": \\^" + HealthColour(monster->hitPoints, monster->maxHitPoints) +
              std::to_string(monster->hitPoints) + "/" + std::to_string(monster->maxHitPoints) + "\\^^",
          kBodyFont, kWrapMiddle, kGold, SpriteTable(), kLargeScale);
  tooltip->AddEmpty(1);
  AddLine(tooltip, OrvLocalizedText("monster_ttip_block") + ":\\^FFFFFF " + std::to_string(monster->block), kBodyFont,
          kWrapMiddle, kGold, SpriteTable(), kNormalScale);
  AddMonsterStates(tooltip, monster, scene);
  AddMonsterTormentLines(tooltip, monster, scene);

  // Placed last because the height depends on every line above. On a 1920 by 1080 screen with
  // width 300 and height 400, rightX 1700 would end at 2000, so with leftX 1500 the tooltip goes
  // to x 1200; a y of 900 would end at 1300, so the top becomes 680.
  const Vyr::Point2D<int> screen = ScreenSize();
  const int width = tooltip->width, height = tooltip->GetHeight(false);
  int x = rightX;
  if (x + width > screen.x) x = leftX - width;
  int top = std::max(y, 0);
  if (top + height > screen.y) top = screen.y - height;
  MoveTooltip(tooltip, x, top);
}

void ShowCharacterTooltip(uint8_t flags, DskCharacterObj* hero, int x, int y) {
  Vyr::Object* instance = hero ? hero->GetCharacterInstance() : nullptr;
  Vyr::ToolTip* tooltip = instance ? Begin(x, y, StandardWidth(), 0, flags, kFigurePriority) : nullptr;
  if (!tooltip) return;
  auto* run = Vyr::Cast<DskCharacterInstanceBase>(instance);
  auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(instance);
  // A companion is named by its class's localized name; a companion without a class, and any other
  // hero, falls back to the name of the instance.
  const std::string name = companion && companion->GetCompanionClass() ? companion->GetCompanionClass()->GetLocalizedName()
                                                                       : instance->GetName();
  AddLine(tooltip, name, kTitleFont, kWrapCentred, kGold, nullptr, kLargeScale);
  AddSeparator(tooltip);
  tooltip->AddEmpty(5);
  const std::string cls = run && run->GetCharacterClass() ? run->GetCharacterClass()->GetDisplayName() : "";
  AddLine(tooltip, OrvLocalizedText("character_ttip_cls") + ": \\^FFFFFF " + cls + " \\^^", kBodyFont, kWrapMiddle,
          kGold, SpriteTable(), kLargeScale);
  // Outside battle there is no component, and the lines below then show zeros instead of being
  // left out. Health reads 0/0 in white.
  DskCharacterDungeonComponent* battle = hero->GetBattleComponent();
  const int32_t hp = battle ? battle->hitPoints : 0, maxHp = battle ? battle->maxHitPoints : 0;
  AddLine(tooltip,
          OrvLocalizedText("character_ttip_hp") + ": \\^" + HealthColour(hp, maxHp) + std::to_string(hp) + "/" +
              std::to_string(maxHp) + "\\^^ \\s1",
          kBodyFont, kWrapMiddle, kGold, SpriteTable(), kLargeScale);
  // Calls AddText directly because the second of the four margins is 7 here, while AddLine sets
  // all four to the default.
  tooltip->AddText(
      OrvLocalizedText("character_ttip_block") + ":\\^FFFFFF " + std::to_string(battle ? battle->block : 0) + " \\s2",
      kBodyFont, kWrapMiddle, kGold, SpriteTable(), kDefault, 7, kDefault, kDefault, kLargeScale);
  auto plain = [&](const char* label, int32_t value) {
    AddLine(tooltip, OrvLocalizedText(label) + ":\\^FFFFFF " + std::to_string(value), kBodyFont, kWrapMiddle, kGold,
            nullptr, kLargeScale);
  };
  plain("character_ttip_mana", battle ? battle->mana : 0);
  plain("character_ttip_cards_hand",
        battle ? static_cast<int32_t>(battle->PileSize(PILE_HAND)) : 0);
  // The four predicted amounts are added up without subtracting block: 3, 0, 5 and 2 show as 10.
  // They belong to the figure, so they are read even without a battle component.
  plain("character_ttip_incoming_dmg", hero->predicted[0] + hero->predicted[1] + hero->predicted[2] + hero->predicted[3]);
}

void ShowInfluenceTooltip(DskInfluenceWidget* widget, const Vyr::GUIRect& rect) {
  if (!widget) return;
  const int width = StandardWidth(), screen = ScreenSize().x;
  const int left = static_cast<int>(rect.left), right = static_cast<int>(rect.right);
  // The centre moves only when the tooltip would cross a side of the screen. With width 300 on a
  // 1920 screen, a rectangle from 20 to 60 has its centre at 40, which becomes 160 and puts the
  // left edge at 10; a centre of 1900 becomes 1760, with the right edge at 1910. A centre of 155
  // fits and stays, with its left edge at 5.
  int centre = left + (right - left) / 2;
  if (centre - width / 2 < 0)
    centre = width / 2 + 10;
  else if (centre + width / 2 > screen)
    centre = screen - width / 2 - 10;
  // Flag and y belong together: below the rectangle y is the tooltip's top, above it y is its
  // bottom. This keeps a gap of 10 on either side without knowing the height.
  constexpr uint8_t kCentredTopAtY = 1, kCentredBottomAtY = 9;
  const bool below = widget->tooltipBelow;
  const int y = below ? static_cast<int>(rect.bottom) + 10 : static_cast<int>(rect.top) - 10;
  Vyr::ToolTip* tooltip = Begin(centre, y, width, 0, below ? kCentredTopAtY : kCentredBottomAtY, kReplacingPriority);
  if (!tooltip) return;
  AddLine(tooltip, OrvLocalizedText(widget->tooltipPrefix + "_name"), kTitleFont, kWrapCentredAcross, kWhite, nullptr,
          kLargeScale);
  AddSeparator(tooltip);
  tooltip->AddEmpty(10);
  AddLine(tooltip, Fill(OrvLocalizedText(widget->tooltipPrefix + "_desc"), std::to_string(widget->counterValue)),
          kBodyFont, kWrap, kWhite, SpriteTable(), kLargeScale);
}

// ---- torments

TormentEntry MakeTormentEntry(const DskTormentInstance* torment) {
  DskTormentClass* cls = torment ? torment->GetTormentClass() : nullptr;
  // The empty entry has a null class, which both tooltips that take entries check for and pass
  // over.
  if (!cls) return {};
  return {cls, torment->GetEffectiveParam(), cls->hasParam};
}

void ShowTormentTooltip(DskTormentWidget* widget, int x, int y) {
  DskTormentClass* cls = widget ? widget->GetTormentClass() : nullptr;
  Vyr::ToolTip* tooltip = cls ? Begin(x, y, StandardWidth(), 0, kNearPoint, kReplacingPriority) : nullptr;
  if (!tooltip) return;
  AddLine(tooltip, cls->GetLocalizedName(), kTitleFont, kWrapCentred, kGold, nullptr, kLargeScale);
  AddSeparator(tooltip);
  tooltip->AddEmpty(5);
  AddLine(tooltip, widget->GetDescription(), kBodyFont, kWrapMiddle, kWhite, SpriteTable(), kLargeScale);
  // Display kind 1 (an endless run's torments) has no points to show.
  if (widget->GetTooltipMode() == 1) return;
  tooltip->AddEmpty(10);
  // The number follows the string directly, so any colon or space between them has to be part of
  // the localized text.
  AddLine(tooltip, OrvLocalizedText("torment_points") + std::to_string(cls->tormentPoints), kBodyFont, kWrapMiddle,
          kWhite, SpriteTable(), kLargeScale);
}

void ShowTormentEntryTooltip(const TormentEntry& entry, int x, int y) {
  Vyr::ToolTip* tooltip =
      entry.tormentClass ? Begin(x, y, StandardWidth(), 0, kNearPoint, kReplacingPriority) : nullptr;
  if (!tooltip) return;
  AddLine(tooltip, entry.tormentClass->GetLocalizedName(), kTitleFont, kWrapCentred, kGold, nullptr, kLargeScale);
  AddSeparator(tooltip);
  tooltip->AddEmpty(5);
  AddLine(tooltip, entry.tormentClass->GetDescription(entry.value, entry.hasValue), kBodyFont, kWrapMiddle, kWhite,
          SpriteTable(), kLargeScale);
}

void ShowTormentGridTooltip(const std::vector<DskTormentWidget*>& widgets, int x, int y) {
  const bool large = DskGUIHelpers::IsLargeTextInterface();
  const int columnWidth = large ? 450 : 300;
  const size_t count = widgets.size();
  // Rounds up to whole columns: 25 icons make 3 columns in either interface. An empty list gives
  // 0, which the width below raises to 1 and the early return keeps away from the division.
  const size_t columns = large ? (count + 9) / 10 : (count + 11) / 12;
  Vyr::ToolTip* tooltip =
      Begin(x, y, columnWidth * static_cast<int>(std::max<size_t>(columns, 1)), 0, kNearPoint, kReplacingPriority);
  if (!tooltip) return;
  if (columns <= 1) {
    AddTormentListLines(tooltip, widgets);
    return;
  }
  Vyr::ToolTipColumns* entry = tooltip->AddColumns(std::vector<int>(columns, columnWidth));
  // Spreads the icons evenly instead of filling columns to their limit: 25 in 3 columns gives 9
  // per column, so they hold 9, 9 and 7. Rounding up here cannot exceed the 12 or 10 the column
  // count was based on.
  const size_t perColumn = (count + columns - 1) / columns;
  for (size_t c = 0; c < columns; ++c) {
    const size_t from = std::min(count, c * perColumn);
    const size_t to = c + 1 == columns ? count : std::min(count, from + perColumn);
    // Each column is written by a separate call, so its first line starts without a gap.
    AddTormentListLines(entry->columns[c], std::vector<DskTormentWidget*>(widgets.begin() + from, widgets.begin() + to));
  }
}

// ---- run map

std::string GetLocationText(DskCharacterInstanceBase* hero, const DskRunMapPath& location) {
  DskMonsterClass* monster = location.monsterClass.Get();
  const bool endless = hero && hero->gameVariant == GAME_VARIANT_ENDLESS;
  // The final boss is recognised by a floor range of exactly 12 to 12, so a boss whose range is 8
  // to 12 gets the ordinary boss text. A null hero counts as not endless. This text takes the
  // boss's name alone, without the place.
  if (monster && monster->boss && monster->floorRange.x == 12 && monster->floorRange.y == 12 && !endless)
    return Fill(OrvLocalizedText("final_boss_floor_tooltip"), OrvLocalizedText(monster->utfPrefix + "_name"));
  const bool single = IsSingleHero(hero);
  return FloorText(monster && monster->boss ? "boss_floor_tooltip" : "regular_floor_tooltip", location, single);
}

void ShowPathTooltip(int x, int y, uint8_t side, DskMonsterClass* monster, DskLocationClass* location,
                     const std::vector<DskTormentInstance*>& torments, DskCharacterInstanceBase* hero) {
  DskRunMapPath path;
  path.monsterClass = monster;
  path.locationClass = location;
  std::vector<TormentEntry> entries;
  // Null torments are dropped here; one without a class still becomes an entry, which the location
  // tooltip passes over when it writes the lines.
  for (DskTormentInstance* torment : torments)
    if (torment) entries.push_back(MakeTormentEntry(torment));
  ShowLocationTooltip(side, hero, entries, x, y, path);
}

void ShowLocationTooltip(uint8_t flags, DskCharacterInstanceBase* hero, const std::vector<TormentEntry>& torments,
                         int x, int y, const DskRunMapPath& location) {
  Vyr::ToolTip* tooltip = Begin(x, y, StandardWidth(), 0, flags, kReplacingPriority);
  if (!tooltip) return;
  AddLine(tooltip, GetLocationText(hero, location), kBodyFont, kWrapCentredAcross, kWhite, SpriteTable(), kLargeScale);
  // Kept on screen by the location line alone: the torments below may reach further.
  const Vyr::Point2D<int> screen = ScreenSize();
  const int halfHeight = tooltip->GetHeight(false) / 2, width = tooltip->width, halfWidth = width / 2;
  int atX = x, atY = y;
  // Here atY is the tooltip's vertical middle, kept so that 20 stay free above and below. With a
  // height of 60, a y of 30 moves down to 50; on a 1080 screen, 1050 moves up to 1030.
  if (atY < halfHeight + 20)
    atY = halfHeight + 20;
  else if (atY + 20 + halfHeight > screen.y)
    atY = screen.y - halfHeight - 20;
  if (atX - width - 20 < 0)
    atX = width + 2 * atX;
  else if (atX + 20 + halfWidth > screen.x)
    atX = screen.x - halfWidth - 20;
  MoveTooltip(tooltip, atX, atY);
  if (torments.empty()) return;
  tooltip->AddEmpty(10);
  AddSeparator(tooltip);
  tooltip->AddEmpty(10);
  for (const TormentEntry& entry : torments) {
    if (!entry.tormentClass) continue;
    // The icon's sheet stays loaded while its line is measured.
    Vyr::StrongRef<Vyr::Texture> icon = Vyr::AdoptRef(entry.tormentClass->GetIconTexture());
    tooltip->AddEmpty(10);
    AddLine(tooltip,
            TormentLine(entry.tormentClass, entry.tormentClass->GetLocalizedName(), "",
                        entry.tormentClass->GetDescription(entry.value, entry.hasValue)),
            kBodyFont, kWrap, kWhite, TormentIcons(), kLargeScale);
  }
}

std::string KeywordText(const std::string& keyword, const std::string& part) {
  // The parts in use are "title" and "desc", so keyword "webbed" reads "keyword_webbed_title" and
  // "keyword_webbed_desc".
  std::string id = "keyword_" + keyword + "_" + part;
  if (id.size() > kKeywordIdLimit) id.resize(kKeywordIdLimit);
  return id;
}

void AddKeywordLines(const std::set<std::string>& keywords, Vyr::ToolTip* tooltip,
                     const std::vector<std::string>& extraKeywords) {
  Vyr::SpriteInfoArray* icons = SpriteTable();
  // Captured by reference and shared by both loops, so a separator also stands between the last
  // keyword of the set and the first extra one. The tooltip is not checked, so it must exist
  // whenever either list has an entry.
  bool first = true;
  auto add = [&](const std::string& keyword, uint32_t colour) {
    if (!first) {
      tooltip->AddEmpty(5);
      tooltip->AddDelimiter(0, 0, kDefault, kDefault, kDefault, kDefault);
      tooltip->AddEmpty(10);
    }
    first = false;
    AddLine(tooltip, OrvLocalizedText(KeywordText(keyword, "title")), kTitleFont, kWrapCentredAcross, colour, nullptr,
            kLargeScale);
    AddLine(tooltip, OrvLocalizedText(KeywordText(keyword, "desc")), kBodyFont, kWrap, colour, icons, kLargeScale);
  };
  // The set yields its keywords in sorted order and the extra ones keep the order given. A keyword
  // found in both is explained twice, once in each colour.
  for (const std::string& keyword : keywords) add(keyword, kWhite);
  for (const std::string& keyword : extraKeywords) add(keyword, kExtraKeywordColour);
}

std::vector<std::string> GetExtraKeywords(const DskCardInstance* instance) {
  // A null instance adds nothing, so callers can pass a card that has no instance. The name
  // returned becomes part of string ids in KeywordText and has to match the table's spelling.
  if (instance && instance->Params().webbed) return {"webbed"};
  return {};
}

}  // namespace DskTooltips
