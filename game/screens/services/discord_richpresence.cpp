/*
 * A screen change stores the new screen id and the hero now shown, then rebuilds the whole
 * activity and sends it to Discord. All texts derive from these two values and the hero's current
 * run map, so a new floor or path appears only with the next screen change. The hero is held by a
 * weak reference, and BuildActivity is the place that checks it for null; the text builders take a
 * reference and rely on that check.
 */
#include "game/screens/services/discord_richpresence.h"

#include <cstdio>

#include "engine/app/app.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_map.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/navigator.h"
#include "launcher/app/app.h"

namespace {

bool IsFightScreen(int32_t screen) {
  return screen == SCREEN_BATTLE_SINGLE || screen == SCREEN_BATTLE_MULTI || screen == SCREEN_BATTLE_REWARD;
}

std::string ClassName(DskCharacterInstanceBase& hero) {
  DskCharacterClass* cls = hero.GetCharacterClass();
  return cls ? cls->GetName() : std::string();
}

// The path the hero chose on its current floor; null without a choice.
const DskRunMapPath* ChosenPath(DskCharacterInstanceBase& hero) {
  DskRunMap& map = hero.GetRunMap();
  const int32_t current = hero.GetCurrentFloor();
  if (!map.IsValidFloor(current)) return nullptr;
  DskRunMapFloor* floor = map.GetFloor(current);
  // A selected index beyond the floor's paths counts as no choice. The returned pointer leads into
  // the floor's own path list, so it should be used at once and not kept.
  if (!floor || !floor->hasSelection || floor->selectedPath >= floor->paths.size()) return nullptr;
  return &floor->paths[floor->selectedPath];
}

// A null path or a path without a monster class is simply no boss, so callers can pass the result
// of ChosenPath unchecked.
bool IsBoss(const DskRunMapPath* path) { return path && path->monsterClass && path->monsterClass->boss; }

}  // namespace

VYR_CLASS(DskDiscordRichpresence, Vyr::Object)

DskDiscordRichpresence::DskDiscordRichpresence(std::string name) : Vyr::Object(std::move(name)) {}

void DskDiscordRichpresence::SetCharacter(DskCharacterInstanceBase* hero) { character_ = Vyr::WeakRef(hero); }

DskCharacterInstanceBase* DskDiscordRichpresence::GetCharacter() const {
  return Vyr::Cast<DskCharacterInstanceBase>(character_.GetAs<Vyr::Object>());
}

DskCharacterInstanceBase* DskDiscordRichpresence::FindShownHero() {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  return common ? common->GetCharacter() : nullptr;
}

int DskDiscordRichpresence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &DskNavigatorScreenChangedEvent) {
    // Screen and hero must both be stored before UpdatePresence, which reads them back through
    // BuildActivity.
    screenId = static_cast<DskNavigatorScreenChanged*>(event)->to;
    SetCharacter(FindShownHero());
    UpdatePresence();
  }
  return 1;
}

std::string DskDiscordRichpresence::CapitalizeFirst(std::string text) {
  // Only plain a to z is changed, so the result does not depend on the locale, and a name starting
  // with another character stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string DskDiscordRichpresence::GetFloorText(DskCharacterInstanceBase& hero) const {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s floor %d", CapitalizeFirst(ClassName(hero)).c_str(),
                static_cast<int>(static_cast<int16_t>(hero.GetCurrentFloor())));
  return buffer;
}

std::string DskDiscordRichpresence::GetModeText(DskCharacterInstanceBase& hero) const {
  // The hero's type decides: single and companion instances are solo, every other kind is co-op. A
  // single hero of class "warden" on floor 3 gives "Solo mode (Warden floor 3)".
  const bool solo = hero.IsKindOf(DskCharacterInstanceSingle::StaticClass()) ||
                    hero.IsKindOf(DskCharacterInstanceCompanion::StaticClass());
  return std::string(solo ? "Solo mode" : "Coop mode") + " (" + GetFloorText(hero) + ")";
}

std::string DskDiscordRichpresence::GetActivityText(DskCharacterInstanceBase& hero) const {
  if (!IsFightScreen(screenId)) return "In Lobby";
  const DskRunMapPath* path = ChosenPath(hero);
  // On a fight screen without a chosen path the details stay empty.
  if (!path) return std::string();
  if (IsBoss(path)) {
    // IsBoss has already shown that the monster class is set, so it is used here without another
    // check.
    DskMonsterClass* monster = path->monsterClass.Get();
    // The final boss stands alone on floor 12.
    if (monster->floorRange.x == 12 && monster->floorRange.y == 12)
      return "Fighting " + CapitalizeFirst(monster->GetName());
    return "Fighting miniboss";
  }
  std::vector<Vyr::Object*> companions;
  // The hero's own path holds no boss here, but each past companion has a run map of its own; one
  // boss among their chosen paths is enough to report a miniboss.
  hero.EnumObjects(DskCharacterInstanceBase::PAST_COMPANIONS, companions);
  for (Vyr::Object* member : companions) {
    auto* companion = Vyr::Cast<DskCharacterInstanceBase>(member);
    if (!companion) continue;
    if (IsBoss(ChosenPath(*companion))) return "Fighting miniboss";
  }
  return "Fighting monsters";
}

Vyr::DiscordActivityInfo DskDiscordRichpresence::BuildActivity() {
  Vyr::DiscordActivityInfo info;
  info.largeImage = kLargeImage;
  DskCharacterInstanceBase* hero = GetCharacter();
  // Without a hero, or outside the run screens, the activity carries the large image alone.
  if (hero && DskGameCommonGUI::IsRunScreen(screenId)) {
    info.state = GetModeText(*hero);
    info.details = GetActivityText(*hero);
    // The image key uses the class name as it is, not capitalised: "warden" gives
    // "duskvane_rp_warden".
    info.smallImage = std::string(kLargeImage) + "_" + ClassName(*hero);
    info.smallText = GetFloorText(*hero);
  }
  return info;
}

void DskDiscordRichpresence::UpdatePresence() { Vyr::VyrDiscord_API::Instance()->UpdateActivity(BuildActivity()); }
