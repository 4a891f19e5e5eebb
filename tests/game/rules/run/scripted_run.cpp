#include "tests/game/rules/run/scripted_run.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/rules/run/location_class_instance.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_customize_frame.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/rules/content/character_class.h"
#include "game/rules/artifacts/battle_deck_add_card_operation.h"
#include "game/rules/artifacts/battle_deck_operation.h"
#include "game/rules/artifacts/battle_deck_remove_card_operation.h"
#include "game/rules/artifacts/battle_deck_replace_card_operation.h"
#include "game/rules/artifacts/modify_battle_deck_behaviour.h"
#include "game/rules/artifacts/influence_push_behaviour.h"
#include "game/rules/artifacts/tinker_behaviour.h"
#include "game/rules/run/location_action_type.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/add_cards_behaviour.h"
#include "game/rules/run/artifact_on_pickup_behaviour.h"
#include "game/rules/run/change_char_param_behaviour.h"
#include "game/rules/artifacts/cant_skip_reward_behaviour.h"
#include "game/rules/artifacts/change_card_reward_choice_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_choosing_reward_behaviour.h"
#include "game/rules/artifacts/extra_gems_reward_behaviour.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/artifacts/reward_behaviours.h"
#include "game/rules/run/reward_option.h"
#include "game/rules/run/alter_locations_behaviour.h"
#include "game/rules/run/alter_rewards_behaviour.h"
#include "game/rules/run/on_reward_selected_behaviour.h"
#include "game/rules/run/on_rewards_selected_behaviour.h"
#include "game/rules/run/run_hooks.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/game_mode_option_widget.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "game/screens/run_screens/artifact_reward_widget.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/run_screens/reward_choice_window.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/run_screens/rewards_summary_frame.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_action_buff.h"
#include "game/rules/monsters/monster_action_devour.h"
#include "game/rules/monsters/monster_action_influence.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_summon.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/monsters/monster_action_summon.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "game/screens/torment_screens/endless_modifier_select_widget.h"
#include "game/screens/torment_screens/endless_permanent_modifier_info_gui.h"
#include "game/rules/torments/torment_modifiers.h"
#include "game/screens/torment_screens/torment_modifiers_frame.h"
#include "game/screens/torment_screens/torment_modifiers_gui.h"
#include "game/rules/torments/multiple_bosses_torment_modifier.h"
#include "game/screens/torment_screens/torment_selection_window.h"
#include "game/rules/run/modify_monsters_modifier_base.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/run/torment_modifier.h"
#include "launcher/gui/widget_list.h"
#include "game/rules/run/unlock_data.h"
#include "launcher/app/app.h"
#include "launcher/menu/main_menu.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording_device.h"
#include "platform/win32/window.h"
#include "tests/game/rules/battle/card_play.h"
#include "tests/game/screens/core/screen_watch.h"
#include "tests/game/screens/core/stepped_clock.h"
#include "tests/support/frame_script.h"
#include "tools/content_builder/dsk_content.h"

// The calendar clock of the program in the child: the seed's second, moved on by the stepped frame
// clock. Two runs of one seed then date their heroes and saves alike. Defined in the executable, it
// stands for the C library's in every library the program links, static or shared.
namespace {
std::atomic<bool> seededCalendar{false};
std::atomic<uint32_t> calendarSeed{0};
std::atomic<uint64_t> calendarOrigin{0};
}  // namespace

extern "C" std::time_t time(std::time_t* out) noexcept {
  if (!seededCalendar) {
    timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    if (out) *out = real.tv_sec;
    return real.tv_sec;
  }
  const std::time_t now = static_cast<std::time_t>(calendarSeed.load()) +
                          static_cast<std::time_t>((SteppedClock::frames - calendarOrigin) / SteppedClock::rate);
  if (out) *out = now;
  return now;
}

namespace ScriptedRun {
namespace {

void StartCalendar(uint32_t seed) {
  calendarSeed = seed;
  calendarOrigin = SteppedClock::frames.load();
  seededCalendar = true;
}

namespace fs = std::filesystem;
using VyrTest::Frames;
using VyrTest::FrameScript;

// A screen the player waits for gives up after this many frames (a minute of the stepped clock).
constexpr int kScreenWait = 3600;
// The target type of a card aimed at one monster; the others hit where they land or every foe.
constexpr uint8_t kAimedAtAMonster = 2;

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

using ScreenWatch::AppScreen;
using ScreenWatch::NavigatorIdle;

// What a click on an enabled button does: its activation goes to its parents.
bool Press(Vyr::GUIButton* button) {
  if (!button || !button->IsEnabled()) return false;
  button->SendWidgetEvent(&Vyr::GUIEventActivated);
  return true;
}

const char* NameOf(const Vyr::Object* object) { return object ? object->GetName().c_str() : "none"; }

// What a torment acts on, told by its first modifier: the kinds the torments come in. A modifier of
// none of them is a kind of its own.
std::string TormentKind(DskTormentClass* cls) {
  for (DskTormentModifier* modifier : cls->Modifiers().Members()) {
    auto* object = static_cast<Vyr::Object*>(modifier);
    if (Vyr::Cast<DskModifyMonstersModifierBase>(object)) return "monster";
    if (Vyr::Cast<IDskOnTormentPickup>(object)) return "pick-up";
    if (Vyr::Cast<IDskOnBattleStart>(object)) return "battle start";
    if (Vyr::Cast<IDskAlterLocations>(object) || Vyr::Cast<IDskModifyLocationsAfterLocationUsed>(object))
      return "location";
    if (Vyr::Cast<DskMultipleBossesTormentModifier>(object)) return "boss";
    return object->GetClassName();
  }
  return "none";
}

// The points of the lowest-point torment of every kind, summed.
int32_t LowestPointsOfEveryKind(const std::vector<DskTormentClass*>& classes) {
  std::map<std::string, int32_t> lowest;
  for (DskTormentClass* cls : classes) {
    const std::string kind = TormentKind(cls);
    auto [it, added] = lowest.emplace(kind, cls->tormentPoints);
    if (!added) it->second = std::min<int32_t>(it->second, cls->tormentPoints);
  }
  int32_t sum = 0;
  for (const auto& [kind, points] : lowest) sum += points;
  return sum;
}

// The moment an artifact acts at, told by its first behaviour of one: "pick-up", "battle start",
// "rewards" or "prices"; empty for none of them.
std::string ArtifactMoment(DskArtifactClass* cls) {
  if (!cls) return "";
  for (DskArtifactBehaviour* behaviour : cls->Behaviours().Members()) {
    auto* object = static_cast<Vyr::Object*>(behaviour);
    if (Vyr::Cast<DskArtifactOnPickupBehaviour>(object)) return "pick-up";
    if (Vyr::Cast<DskInfluencePushBehaviour>(object) || Vyr::Cast<DskTinkerBehaviour>(object) ||
        Vyr::Cast<DskModifyBattleDeckBehaviour>(object))
      return "battle start";
    if (Vyr::Cast<DskAlterRewardsBehaviour>(object) || Vyr::Cast<DskOnRewardSelectedBehaviour>(object) ||
        Vyr::Cast<DskOnRewardsSelectedBehaviour>(object) || Vyr::Cast<DskChangeCardRewardChoiceBehaviour>(object) ||
        Vyr::Cast<DskCantSkipRewardBehaviour>(object))
      return "rewards";
    if (Vyr::Cast<DskAlterLocationsBehaviour>(object)) return "prices";
  }
  return "";
}

// The moments the hero's performing artifacts act at.
std::set<std::string> OwnedMoments(DskCharacterInstanceBase* hero) {
  std::set<std::string> moments;
  if (!hero) return moments;
  for (const auto& artifact : DskRunHooks::GetArtifacts(hero))
    if (DskRunHooks::Performs(artifact.Get(), DskRunHooks::QUIET))
      if (const std::string moment = ArtifactMoment(artifact->GetArtifactClass()); !moment.empty())
        moments.insert(moment);
  return moments;
}

// The names of the hero's performing artifacts with a behaviour of class T.
template <class T>
std::string ArtifactsWith(DskCharacterInstanceBase* hero) {
  std::string names;
  DskRunHooks::ForEachArtifactBehaviour<T>(hero, DskRunHooks::QUIET, [&names](DskArtifactInstance* artifact, T*) {
    const std::string name = NameOf(artifact->GetArtifactClass());
    if (names.find(name) == std::string::npos) names += (names.empty() ? "" : " ") + name;
  });
  return names;
}

// What the run log shows of the hero's pick-up artifacts: the parameter change or the cards each of
// their behaviours made, in the events that follow the artifact's.
void ReportPickups(DskCharacterInstanceBase* hero) {
  const DskRunEventList& log = hero->GetEventLog();
  for (size_t i = 0; i < log.size(); ++i) {
    auto* added = Vyr::Cast<DskAddArtifactEvent>(log[i].Get());
    DskArtifactClass* cls = added ? added->artifactClass.Get() : nullptr;
    if (!cls) continue;
    size_t next = i + 1;
    for (DskArtifactBehaviour* behaviour : cls->Behaviours().Members()) {
      auto* param = Vyr::Cast<DskChangeCharParamBehaviour>(static_cast<Vyr::Object*>(behaviour));
      auto* cards = Vyr::Cast<DskAddCardsBehaviour>(static_cast<Vyr::Object*>(behaviour));
      if (!param && !cards) continue;
      for (int32_t n = 0; n < (cards ? cards->count : 1) && next < log.size(); ++n, ++next) {
        DskRunEvent* event = log[next].Get();
        auto* change = Vyr::Cast<DskCharParamEvent>(event);
        const bool made = param ? change && change->param == param->param && change->change == param->change
                                : Vyr::Cast<DskAddCardEvent>(event) != nullptr;
        if (!made) break;
        Report("artifact acted at pick-up: %s %s", cls->GetName().c_str(), event->ToString(hero).c_str());
      }
    }
  }
}

// The number of cards of the class named `name` among `cards`.
size_t CountCards(const std::vector<DskCardInstance*>& cards, const std::string& name) {
  return size_t(std::count_if(cards.begin(), cards.end(), [&name](DskCardInstance* card) {
    return card && card->GetCardClass() && card->GetCardClass()->GetName() == name;
  }));
}

// What the hero's battle-start artifacts did as the battle started, seen before its first card is
// played: the card a remove operation took waits in the void pile; the cards an add operation put in
// outnumber the deck's; a replace operation does both; an influence one pushed is on the hero's figure.
void ReportBattleStart(DskCharacterInstanceBase* hero, DskCharacterDungeonComponent* piles, DskDungeon* arena,
                       int32_t floor) {
  if (!hero || !piles) return;
  std::vector<DskCardInstance*> battle;
  for (uint8_t pile : {PILE_HAND, PILE_DRAW, PILE_DISCARD}) {
    const std::vector<DskCardInstance*> cards = piles->Pile(pile);
    battle.insert(battle.end(), cards.begin(), cards.end());
  }
  const std::vector<DskCardInstance*> deck = hero->GetDeckCards(), gone = piles->Pile(PILE_VOID);
  // How many more cards of the class the battle holds than the deck.
  const auto added = [&](DskCardClass* cls) {
    const size_t in = CountCards(battle, cls->GetName()), own = CountCards(deck, cls->GetName());
    return in > own ? in - own : 0;
  };
  DskRunHooks::ForEachArtifactBehaviour<DskModifyBattleDeckBehaviour>(
      hero, DskRunHooks::QUIET, [&](DskArtifactInstance* artifact, DskModifyBattleDeckBehaviour* behaviour) {
        for (DskBattleDeckOperation* operation : behaviour->Operations().Members()) {
          const char* name = NameOf(artifact->GetArtifactClass());
          if (auto* remove = Vyr::Cast<DskBattleDeckRemoveCardOperation>(operation); remove && remove->GetCard()) {
            const std::string card = remove->GetCard()->GetName();
            if (const size_t out = CountCards(gone, card))
              Report("artifact acted at battle start: %s took %zu %s out on floor %d", name, out, card.c_str(),
                     int(floor));
          }
          if (auto* add = Vyr::Cast<DskBattleDeckAddCardOperation>(operation); add && add->GetCard())
            if (const size_t in = added(add->GetCard()))
              Report("artifact acted at battle start: %s added %zu %s on floor %d", name, in,
                     add->GetCard()->GetName().c_str(), int(floor));
          if (auto* replace = Vyr::Cast<DskBattleDeckReplaceCardOperation>(operation);
              replace && replace->GetCardToReplace() && replace->GetReplacementCard()) {
            const std::string from = replace->GetCardToReplace()->GetName();
            if (const size_t swapped = std::min(CountCards(gone, from), added(replace->GetReplacementCard())))
              Report("artifact acted at battle start: %s replaced %zu %s with %s on floor %d", name, swapped,
                     from.c_str(), replace->GetReplacementCard()->GetName().c_str(), int(floor));
          }
        }
      });
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  DskCharacterObj* figure = piles->GetCharacterObj();
  if (!influences || !figure) return;
  DskRunHooks::ForEachArtifactBehaviour<DskInfluencePushBehaviour>(
      hero, DskRunHooks::QUIET, [&](DskArtifactInstance* artifact, DskInfluencePushBehaviour* behaviour) {
        for (DskInfluenceClass* cls : behaviour->Influences().Members())
          if (const int32_t counter =
                  influences->CountInfluence(cls->GetName(), figure->id, DskInfluenceController::COUNT_SUM_COUNTERS))
            Report("artifact acted at battle start: %s gave %s %d on floor %d", NameOf(artifact->GetArtifactClass()),
                   cls->GetName().c_str(), int(counter), int(floor));
      });
}

// Records in the game's progress, as the game records them, that the player unlocked every torment
// and won at the level just below the lowest choice of every kind: the torment screen's cap then
// lets exactly that choice through.
void UnlockTorments(DuskvaneGame* game, DskTormentManager* manager) {
  DskUnlockData& unlocks = game->GetDuskvaneData().unlockData;
  const std::vector<DskTormentClass*>& classes = manager->Regular().Members();
  for (DskTormentClass* cls : classes)
    if (std::find(unlocks.unlockedTorments.begin(), unlocks.unlockedTorments.end(), cls->GetName()) ==
        unlocks.unlockedTorments.end())
      unlocks.unlockedTorments.push_back(cls->GetName());
  unlocks.maxWonTorment = std::max(unlocks.maxWonTorment, LowestPointsOfEveryKind(classes) - 1);
  game->SetPendingSave(true);
}

}  // namespace

std::vector<DskMonsterObj*> LivingMonsters(DskBattleControllerSingle* controller) {
  std::vector<DskMonsterObj*> monsters, living;
  if (controller->GetArena()) DskMonsterObj::CollectOn(*controller->GetArena(), monsters);
  DskMonsterObj::SortByPosition(monsters);
  for (DskMonsterObj* m : monsters)
    if (!m->IsDead()) living.push_back(m);
  return living;
}

int32_t Threat(DskBattleControllerSingle* controller, DskCharacterDungeonComponent* piles) {
  // The game's own prediction: it follows buffs in the intents' chains, every strike of an attack
  // and the influences on the hero. Piercing hits are counted too, though block does not stop them.
  const DskPredictedDamage predicted = DskBattleHelpers::PredictMonsterDamage(controller->GetArena(), piles->GetCharacterObj());
  return predicted.amounts[0] + predicted.amounts[1];
}

bool Heals(const DskLocationClass* location) {
  if (!location) return false;
  for (DskLocationAction* action : const_cast<DskLocationClass*>(location)->Actions().Members()) {
    const std::string id = action->GetActionType() ? action->GetActionType()->GetId() : "";
    if (id == "patch_up_wounds" || id == "use_medicine") return true;
  }
  return false;
}

double CardWorth(const DskCardClass* card) {
  if (!card) return -1;
  const int32_t damage = card->values[0], block = card->values[1], draw = card->values[2];
  const int32_t cost = std::max<int32_t>(1, card->values[DskCardParams::kCostChannel]);
  if (card->type == DskCardClass::TYPE_STATUS) return -1;
  // Damage ends a battle, block only puts the hits off: a deck of block wins the crowded fights late.
  const double everyFoe = card->targetType == kAimedAtAMonster ? 1.0 : 3.0;
  return (damage * everyFoe + block * 0.5 + draw * 4.0) / cost;
}

int32_t OptionWorth(const DskLocationActionType* type, DskCharacterInstanceBase* hero) {
  const std::string id = type->GetId();
  const int32_t missing = hero->GetCharParam(CP_MAX_HP) - hero->GetCharParam(CP_CURRENT_HP);
  // Tending wounds at a campfire heals the party around the hero, not the hero.
  if (id == "patch_up_wounds" || id == "use_medicine") return missing >= 8 ? 100 + missing : -1;
  static const std::map<std::string, int32_t> worth = {
      {"forge", 90},       {"weld", 85},          {"refine", 80},      {"clean_your_weapon", 80},
      {"tool_up", 80},     {"choose_rare_artifact", 75}, {"random_artifact_any_rarity", 70},
      {"common_artifact", 70}, {"absorb_energy", 65}, {"tinker", 60},  {"read_aloud", 65},
      {"fix_your_gear", 60}, {"transcribe", 60},  {"exercise", 55},
      {"learn", 30},       {"fine_tune", 20},     {"give_honor", 20},  {"explore_ruins", 10},
      {"blessing", 5},
  };
  const auto found = worth.find(id);
  if (found == worth.end()) return -1;
  return found->second;
}

DskLocationActionType* TakeableOption(DskLocationOptionButton* button, DskCharacterInstanceBase* hero) {
  DskLocationActionInstance* option = button ? button->GetAction() : nullptr;
  DskLocationActionType* type = option && option->action ? option->action->GetActionType() : nullptr;
  if (!type || button->GetState() != DskLocationOptionButton::STATE_AVAILABLE || !option->usable ||
      !option->CanAfford(hero))
    return nullptr;
  // The tinker's trinket needs a card to be made from: without one its text says there is nothing
  // of use here.
  if (std::string(type->GetId()) == "tinker" &&
      (button->GetItems().empty() || !button->GetItems()[0].object || button->GetItems()[0].object->GetName().empty()))
    return nullptr;
  return type;
}

DskCardRewardWidget* StrongestCardOffer(DskRewardLayout* window) {
  DskCardRewardWidget* best = nullptr;
  for (const Vyr::StrongRef<Vyr::GUIWidget>& widget : window->GetChoiceWidgets())
    if (auto* card = Vyr::Cast<DskCardRewardWidget>(widget.Get()); card && card->IsOfferEnabled())
      if (!best || CardWorth(card->GetCard()) > CardWorth(best->GetCard())) best = card;
  return best;
}

namespace {

// What a monster's shown intent hits a hero for: each attack aimed at the hero, every strike.
int32_t IntentDamage(DskDungeon* arena, DskMonsterObj* monster, DskCharacterObj* hero) {
  int32_t damage = 0;
  if (!monster->GetIntent() || monster->IsFrozen()) return 0;
  for (DskMonsterActionBase* step = monster->GetIntent(); step; step = step->GetChainedAction())
    if (auto* attack = Vyr::Cast<DskMonsterAttackAction>(step)) {
      const std::vector<DskCharacterObj*> targets = attack->GetTargets(arena, monster);
      if (std::find(targets.begin(), targets.end(), hero) != targets.end())
        damage += attack->GetOutputDamage(arena, monster, hero) * std::max(attack->attacks, 0);
    }
  return damage;
}

// What a monster's intent adds to the fight's harm beyond this turn: a summon, a curse or a devour
// counts as a blow of 8; a rally as its strength on every other monster, since each of them strikes
// harder from then on.
double LastingHarm(DskMonsterObj* monster, size_t others) {
  double harm = 0;
  for (DskMonsterActionBase* step = monster->GetIntent(); step; step = step->GetChainedAction()) {
    if (auto* buff = Vyr::Cast<DskMonsterActionBuff>(step); buff && buff->buffOthers)
      harm += double(std::max(buff->value, 1)) * double(others);
    else if (Vyr::Cast<DskMonsterActionSummon>(step) || Vyr::Cast<DskMonsterActionInfluence>(step) ||
             Vyr::Cast<DskMonsterActionDevour>(step))
      harm += 8;
  }
  return harm;
}

}  // namespace

std::vector<DskCharacterDungeonComponent*> PartyHands(DskBattleControllerBase* controller,
                                                      DskCharacterDungeonComponent* first) {
  std::vector<DskCharacterDungeonComponent*> hands;
  if (!controller) return hands;
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  for (Vyr::Object* object : heroes) {
    auto* member = Vyr::Cast<DskCharacterInstanceBase>(object);
    DskCharacterDungeonComponent* piles = member ? member->GetDungeonComponent() : nullptr;
    DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
    if (figure && !figure->IsDead() && piles->hitPoints > 0) hands.push_back(piles);
  }
  if (auto at = std::find(hands.begin(), hands.end(), first); at != hands.end()) std::rotate(hands.begin(), at, at + 1);
  return hands;
}

// The card a player would play next, and its target: draws first, then the card that spares the party
// the most hit points for its cost. Block is worth the hits it stops this turn; a hit that kills a
// monster is worth all it would deal the party and a little more, one that only wounds it a share of
// that; a monster that summons, curses, devours or rallies the others is worth more, as its harm lasts.
// None worth anything: whatever can be played (block on a quiet turn is kept for the next one), else
// the turn is ended.
void ChooseCard(DskBattleControllerSingle* controller, DskCharacterDungeonComponent* piles,
                const std::set<const DskCardInstance*>& stuck, DskCardInstance*& card, DskMonsterObj*& target) {
  card = nullptr;
  target = nullptr;
  const std::vector<DskMonsterObj*> monsters = LivingMonsters(controller);
  if (monsters.empty()) return;
  DskDungeon* arena = controller->GetArena();
  DskCharacterObj* heroObj = piles->GetCharacterObj();
  const auto value = [](DskCardInstance* c, int channel) { return int32_t(c->Params().values[channel]); };
  const auto playable = [&](DskCardInstance* c, DskMonsterObj* at) {
    return SampleBattle::AimCard(controller, c, piles, at).CheckPlayable() == 0;
  };
  std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
  std::erase_if(hand, [&stuck](DskCardInstance* c) { return stuck.count(c) != 0; });
  // Draws come first: they bring more to choose from.
  for (DskCardInstance* c : hand)
    if (value(c, 2) > 0 && value(c, 0) == 0 && playable(c, monsters.front())) {
      card = c;
      target = monsters.front();
      return;
    }
  // What each monster deals the whole party on its turn: the companions' hits count as the hero's.
  std::map<DskMonsterObj*, int32_t> harm;
  for (DskMonsterObj* m : monsters)
    for (DskCharacterObj* hero : arena->GetCharacters())
      if (hero && !hero->IsDead()) harm[m] += IntentDamage(arena, m, hero);
  const DskPredictedDamage predicted = DskBattleHelpers::PredictMonsterDamage(arena, heroObj);
  const int32_t uncovered = std::max(0, predicted.amounts[0] - int32_t(piles->block));
  const auto hitWorth = [&](int32_t damage, DskMonsterObj* m) {
    const int32_t health = std::max(1, m->hitPoints + m->block);
    const double lasting = LastingHarm(m, monsters.size() - 1);
    if (damage >= health) return harm[m] + 3.0 + lasting;
    // Wounds count for more on a monster near its end: the hits go where they finish one soonest.
    return 0.3 * damage * (0.5 + double(damage) / health) + (harm[m] + lasting) * damage / health * 0.6;
  };
  double bestWorth = 0;
  for (DskCardInstance* c : hand) {
    const double cost = std::max<int32_t>(1, value(c, DskCardParams::kCostChannel));
    const int32_t damage = value(c, 0);
    const bool everyFoe = c->GetCardClass() && c->GetCardClass()->targetType != kAimedAtAMonster;
    const double shield = std::min(value(c, 1), uncovered);
    if (everyFoe || damage <= 0) {
      // An unaimed hit lands on the crowd: it is aimed by the monster it is worth most at.
      double worth = shield;
      DskMonsterObj* at = monsters.front();
      if (damage > 0) {
        double around = 0, most = -1;
        for (DskMonsterObj* m : monsters) {
          const double w = hitWorth(damage, m);
          around += w;
          if (w > most) most = w, at = m;
        }
        worth += around * 0.6;
      }
      if (worth / cost > bestWorth && playable(c, at)) bestWorth = worth / cost, card = c, target = at;
      continue;
    }
    for (DskMonsterObj* m : monsters) {
      const double worth = shield + hitWorth(damage, m);
      if (worth / cost > bestWorth && playable(c, m)) bestWorth = worth / cost, card = c, target = m;
    }
  }
  if (card) return;
  for (DskCardInstance* c : hand)
    if (playable(c, monsters.front())) {
      card = c;
      target = monsters.front();
      return;
    }
}


namespace {

class Player : public Vyr::Object {
 public:
  explicit Player(const Options& options) : Vyr::Object("run player"), options_(options), script_(Play()) {
    DskGameLayer::Bind();
  }

  int Update(Vyr::VyrTime) override {
    if (finished) return 1;
    // Nothing reads the recorded draws: the device keeps none (copying every draw's vertices and state
    // only to let them go each frame was a fifth of the run). A device made anew records again: it is
    // told every frame.
    if (d3d9::RecordingDevice* device = d3d9::RecordingDevice::Current()) {
      device->SetRecording(false);
      device->ClearLog();
    }
    ++frame_;
    // Until a battle's arena is up every frame takes the clock's first step: how many frames come
    // before it follows the loading and arena threads, and the 16 and 17 ms steps that follow would
    // otherwise fall on other frames, moving the battle's timers and the shared generator's draws
    // they make (the deck's reshuffles with them).
    DskBattleControllerSingle* controller = Controller();
    if (!controller || Vyr::Cast<DskInitializeBattleStateSingle>(controller->GetState())) SteppedClock::Restart();
    // A player who won a run before: the progress file says so before the game reads it.
    if (options_.wonBefore && !progressWritten_ && OrvMainMenu::Instance() && !DuskvaneGame::Instance()) {
      progressWritten_ = true;
      DskDuskvaneData earlier;
      earlier.gameModeFlag = true;
      DskLoaderSaver::SaveDuskvaneData(earlier);
      Vyr::SaveManager2::Get()->WaitForSaveThread();
      Report("the progress of an earlier won run is written");
    }
    // Torments unlocked once the game has its progress and content, before hero creation is built.
    if (options_.torments && !tormentsUnlocked_ && DuskvaneGame::Instance() && DskTormentManager::Instance() &&
        AppScreen<DskMainMenuGUI>("Main Menu")) {
      tormentsUnlocked_ = true;
      UnlockTorments(DuskvaneGame::Instance(), DskTormentManager::Instance());
      const DskUnlockData& unlocks = DuskvaneGame::Instance()->GetDuskvaneData().unlockData;
      Report("the progress unlocks %zu torments, won torment level %d", unlocks.unlockedTorments.size(),
             int(unlocks.maxWonTorment));
    }
    if (options_.fastMonsterTurns && !fastTurnsSet_)
      if (DuskvaneGame* game = DuskvaneGame::Instance()) {
        fastTurnsSet_ = true;
        game->GetDuskvaneData().settings.fastMonsterTurn = true;
        Report("fast monster turns are on");
      }
    if (!script_.Step()) return Quit();
    // Counted from the seed on: how many frames the loading takes before it follows the machine.
    if (frame_ - seededFrame_ > options_.mostFrames) {
      Report("%sstuck after %d frames; %s", VyrTest::kStallMark, frame_ - seededFrame_, ScreenWatch::Describe().c_str());
      return Quit();
    }
    return 1;
  }

  bool finished = false;

 private:
  int Quit() {
    finished = true;
    Vyr::PostQuit();
    return 1;
  }

  // ---- the screens

  static DskBattleControllerSingle* Controller() {
    auto* runner = AppScreen<DskBattleRunner>();
    return runner ? Vyr::Cast<DskBattleControllerSingle>(runner->GetBattleController()) : nullptr;
  }
  static DskBattleGUI* BattleScreen() { return AppScreen<DskBattleGUI>("Battle GUI"); }
  static DskEndBattleState* BattleEnd() {
    DskBattleControllerSingle* controller = Controller();
    return controller ? Vyr::Cast<DskEndBattleState>(controller->GetState()) : nullptr;
  }

  // Closes a tutorial or notice that holds the screen; true while one is up.
  bool CloseTutorial() {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    if (auto* notice = common ? Vyr::Cast<DskEndlessPermanentModifierInfoGUI>(common->FindObject(
                                    nullptr, DskEndlessPermanentModifierInfoGUI::StaticClass()))
                              : nullptr) {
      if (notice != lastNotice_) {
        lastNotice_ = notice;
        Report("the permanent modifier notice shows %s", notice->GetName().c_str());
        Vyr::Event ok(&Vyr::GUIEventActivated, DskEndlessPermanentModifierInfoGUI::kOkEventId, notice);
        notice->ProcessEvent(&ok);
      }
      return true;
    }
    Vyr::Object* tutorial = common ? common->GetCurrentTutorial() : nullptr;
    if (!tutorial) return false;
    auto* frame = Vyr::Cast<DskTutorialFrame>(tutorial);
    if (!frame) {
      // A popup holds only the input, which this player does not go through: it reads on.
      if (tutorial != lastPopup_) Report("a tutorial popup shows %s", tutorial->GetName().c_str());
      lastPopup_ = tutorial;
      return false;
    }
    Report("a tutorial is closed");
    Press(frame->GetCloseButton());
    return true;
  }

  // Waits until `ready` answers true on an idle screen without a tutorial; ok_ tells whether it did.
  template <class Ready>
  FrameScript WaitFor(const char* what, Ready ready, int limit = kScreenWait) {
    ok_ = false;
    for (int i = 0; i < limit; ++i) {
      if (NavigatorIdle() && !CloseTutorial() && ready()) {
        ok_ = true;
        co_return;
      }
      co_await Frames{1};
    }
    Report("%s%s never came; %s", VyrTest::kStallMark, what, ScreenWatch::Describe().c_str());
  }

  // ---- from the main menu to the party screen

  FrameScript ToHeroCreation() {
    // The game loads its packages first, over as many frames as that takes.
    co_await WaitFor("the main menu", [] { return AppScreen<DskMainMenuGUI>("Main Menu") != nullptr; },
                     options_.mostFrames);
    if (!ok_) co_return;
    if (auto* notice = AppScreen<DskDisclaimerWindow>()) {
      Press(notice->GetExitButton());
      co_await WaitFor("the notice's close", [] { return AppScreen<DskDisclaimerWindow>() == nullptr; });
      if (!ok_) co_return;
    }
    Press(AppScreen<DskMainMenuGUI>("Main Menu")->GetButton(DskMainMenuGUI::SINGLEPLAYER));
    DskGameModeGUI* modes = nullptr;
    co_await WaitFor("the game modes", [&modes] {
      auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
      modes = menu ? Vyr::Cast<DskGameModeGUI>(menu->FindObject(nullptr, DskGameModeGUI::StaticClass())) : nullptr;
      return modes && modes->GetOptions().size() >= 2;
    });
    if (!ok_) co_return;
    const size_t mode = options_.endless ? 1 : 0;
    Vyr::GUIButton* play = modes->GetOptions()[mode]->GetPlayButton();
    Report("game modes: %zu, %s chosen, open %d", modes->GetOptions().size(), options_.endless ? "endless" : "standard",
           int(play && play->IsEnabled()));
    if (!Press(play)) {
      ok_ = false;
      co_return;
    }
    co_await WaitFor("the hero select screen", [] { return AppScreen<DskCharacterSelectGUISingle>() != nullptr; });
    if (!ok_) co_return;
    Press(AppScreen<DskCharacterSelectGUISingle>()->GetSelectFrame()->GetCreateButton());
    co_await WaitFor("hero creation", [] { return AppScreen<DskCharacterCreateGUI>() != nullptr; });
  }

  // On hero creation: opens the torment screen by its button, clicks the lowest-point row of every
  // kind (the rows come by points), presses OK and waits until the screen is gone.
  FrameScript ChooseTorments(DskCharacterCreateGUI* create) {
    ok_ = false;
    DskCharacterCustomizeFrame* customize = create->GetCustomizeFrame();
    if (!Press(customize->GetTormentButton())) {
      Report("the torment button is disabled");
      co_return;
    }
    DskTormentModifiersFrame* window = nullptr;
    co_await WaitFor("the torment screen", [create, &window] {
      DskTormentModifiersGUI* screen = create->GetTormentScreen();
      window = screen ? screen->GetWindow() : nullptr;
      return window && window->GetState() == Vyr::GUIFrame::OPEN;
    });
    if (!ok_) co_return;
    std::set<std::string> kinds;
    for (const auto& [cls, row] : window->Items()) {
      if (!kinds.insert(TormentKind(cls.Get())).second) continue;
      // A row scrolled out of the list takes no click: the list glides to it first.
      window->ScrollToItem(row.Get());
      OrvWidgetList* list = window->GetTormentList();
      for (int i = 0; i < kScreenWait; ++i) {
        const float top = row->GetPosition().y + list->GetContentOffset();
        if (top >= 0 && top + row->GetSize().y <= list->GetSize().y) break;
        co_await Frames{1};
      }
      Vyr::Event click(&Vyr::GUIEventActivated, 0, row.Get());
      row->SendEventToParents(&click);
      if (!row->IsChosen()) {
        Report("the torment %s is refused, points %d of %d", cls->GetName().c_str(), int(window->GetPoints()),
               int(DskTormentManager::GetPointsCap()));
        ok_ = false;
        co_return;
      }
    }
    Report("torment kinds: %zu, rows %zu, cap %d", kinds.size(), window->Items().size(),
           int(DskTormentManager::GetPointsCap()));
    Press(window->GetOkButton());
    co_await WaitFor("the torment screen's close", [create] { return create->GetTormentScreen() == nullptr; });
    if (!ok_) co_return;
    std::string names;
    int32_t points = 0;
    for (DskTormentClass* cls : create->GetChosenTorments()) {
      names += std::string(names.empty() ? "" : " ") + cls->GetName();
      points += cls->tormentPoints;
    }
    Report("torments chosen: %s, points %d, button \"%s\"", names.c_str(), int(points),
           customize->GetTormentButton()->GetLabel().c_str());
  }

  FrameScript CreateHero() {
    // The screen starts a hero of the class it shows first; the player's choice comes after.
    co_await WaitFor("the first class on hero creation", [] {
      auto* screen = AppScreen<DskCharacterCreateGUI>();
      return screen && screen->GetCharacter() && screen->GetCharacter()->GetCharacterClass();
    });
    if (!ok_) co_return;
    auto* create = AppScreen<DskCharacterCreateGUI>();
    DskCharacterClassButton* sample = nullptr;
    for (DskCharacterClassButton* button : create->GetSelectClassFrame()->GetGrid()->GetButtons())
      if (button->GetClassName() == Vyr::Content::kSampleHeroClass) sample = button;
    if (!sample) {
      Report("no button of the sample class");
      ok_ = false;
      co_return;
    }
    // The run's seed: the calendar and the shared generator start from it before the class is chosen,
    // which starts the hero's run (its map, dated by the calendar, and its draws).
    SeedRun(options_.seed);
    seededFrame_ = frame_;
    {
      // What the class button sends when it is clicked.
      Vyr::Event choice(&Vyr::GUIEventActivated, DskCharacterClassButton::kEventId, sample);
      sample->SendEventToParents(&choice);
    }
    co_await Frames{3};
    DskCharacterInstanceBase* hero = create->GetCharacter();
    if (!hero || !hero->GetCharacterClass()) {
      Report("hero creation holds no hero of a class");
      ok_ = false;
      co_return;
    }
    if (options_.torments) {
      co_await ChooseTorments(create);
      if (!ok_) co_return;
    }
    Report("creating a hero of class %s, seed %u, variant %d", hero->GetCharacterClass()->GetName().c_str(),
           options_.seed, int(hero->gameVariant));
    if (!Press(create->GetQuickButton())) {
      Report("the create button is disabled");
      ok_ = false;
      co_return;
    }
    co_await WaitFor("the hero select screen with the new hero", [] {
      auto* select = AppScreen<DskCharacterSelectGUISingle>();
      return select && !AppScreen<DskCharacterCreateGUI>() && select->GetSelectedCharacter();
    });
    if (!ok_) co_return;
    auto* select = AppScreen<DskCharacterSelectGUISingle>();
    DskCharacterInstanceBase* made = select->GetSelectedCharacter();
    Report("hero created: class %s, floor %d, hit points %d, gemstones %d, torment points %d, companions %zu, "
           "map floors %zu",
           made->GetCharacterClass() ? made->GetCharacterClass()->GetName().c_str() : "none",
           int(made->GetCurrentFloor()), made->GetCharParam(CP_CURRENT_HP), made->GetCharParam(CP_GEMSTONES),
           made->SumTormentPoints(), made->GetCompanions().size(), made->GetRunMap().Floors().size());
    for (size_t f = 0; f < made->GetRunMap().Floors().size(); ++f) {
      std::string paths;
      for (const DskRunMapPath& path : made->GetRunMap().Floors()[f].paths)
        paths += std::string(" ") + NameOf(path.monsterClass.Get()) + "/" + NameOf(path.locationClass.Get());
      Report("map floor %zu:%s", f + 1, paths.c_str());
    }
    if (options_.torments) {
      std::vector<Vyr::Object*> torments;
      made->EnumObjects(DskCharacterInstanceBase::TORMENTS, torments);
      std::string names;
      for (Vyr::Object* object : torments)
        if (auto* torment = Vyr::Cast<DskTormentInstance>(object))
          names += std::string(names.empty() ? "" : " ") + NameOf(torment->GetTormentClass());
      Report("the saved hero's torments: %s", names.c_str());
    }
    Press(select->GetPlayButton());
    co_await WaitFor("the party screen", [] {
      auto* lobby = AppScreen<DskGameLobbyGUISingle>();
      return lobby && lobby->GetHero();
    });
  }

  // ---- the party screen


  // The kind of a location in the options' table; empty when it has none or the kind is used.
  std::string UnusedKind(const std::string& location) const {
    const auto kind = options_.locationKinds.find(location);
    if (kind == options_.locationKinds.end() || usedKinds_.count(kind->second)) return "";
    return kind->second;
  }

  // A hurt hero heads for a location that heals; otherwise for one of a kind not used yet, then one
  // not visited yet; the first path else.
  uint8_t ChoosePath(DskCharacterInstanceBase* hero, const DskRunMapFloor& floor) const {
    if (hero && hero->GetCharParam(CP_CURRENT_HP) * 10 < hero->GetCharParam(CP_MAX_HP) * 7)
      for (size_t i = 0; i < floor.paths.size(); ++i)
        if (Heals(floor.paths[i].locationClass.Get())) return static_cast<uint8_t>(i);
    for (size_t i = 0; i < floor.paths.size(); ++i) {
      const DskLocationClass* location = floor.paths[i].locationClass.Get();
      if (location && !UnusedKind(location->GetName()).empty()) return static_cast<uint8_t>(i);
    }
    for (size_t i = 0; i < floor.paths.size(); ++i) {
      const DskLocationClass* location = floor.paths[i].locationClass.Get();
      if (location && !visited_.count(location->GetName())) return static_cast<uint8_t>(i);
    }
    return 0;
  }

  FrameScript AtPartyScreen() {
    // The screen settles its ready button over its first frames.
    co_await Frames{10};
    auto* lobby = AppScreen<DskGameLobbyGUISingle>();
    if (!lobby || !lobby->GetHero()) co_return;
    Vyr::StrongRef<DskCharacterInstanceSingle> hero(lobby->GetHero());
    const int32_t floorNumber = hero->GetCurrentFloor();
    DskRunMapFloor* floor = hero->GetRunMap().GetFloor(floorNumber);
    if (!floor || floor->paths.empty()) {
      Report("floor %d holds no path", floorNumber);
      ok_ = false;
      co_return;
    }
    std::string paths;
    for (const DskRunMapPath& path : floor->paths)
      paths += std::string(paths.empty() ? "" : ", ") + NameOf(path.monsterClass.Get()) + (path.monsterClass &&
               path.monsterClass->boss ? " (boss)" : "") + " then " + NameOf(path.locationClass.Get());
    Report("party screen of floor %d: ready status %d", floorNumber, int(lobby->GetReadyStatus()));
    // Ready first opens the run's progress bar, where the path is picked.
    if (lobby->GetReadyStatus() == DskGameLobbyGUI::READY_CHOOSE_DESTINATION) {
      Press(lobby->GetReadyButton());
      co_await WaitFor("the progress bar", [] {
        auto* screen = AppScreen<DskGameLobbyGUISingle>();
        return screen && screen->GetProgressBar();
      });
      if (!ok_) co_return;
      lobby = AppScreen<DskGameLobbyGUISingle>();
      const uint8_t side = ChoosePath(hero.Get(), *floor);
      // What the bar sends when one of the floor's paths is clicked.
      Vyr::Event selected(&DskProgressBarPathSelectedEvent, side, lobby->GetProgressBar());
      lobby->ProcessEvent(&selected);
      Report("floor %d: paths %s; path %u chosen", floorNumber, paths.c_str(), unsigned(side));
      co_await WaitFor("the path's choice", [] {
        auto* screen = AppScreen<DskGameLobbyGUISingle>();
        return screen && screen->GetReadyStatus() != DskGameLobbyGUI::READY_CHOOSE_DESTINATION;
      });
      if (!ok_) co_return;
      lobby = AppScreen<DskGameLobbyGUISingle>();
    }
    // An endless hero on a draft floor then picks the floor's modifier on the selection screen.
    if (lobby->GetReadyStatus() == DskGameLobbyGUI::READY_CHOOSE_MODIFIER) {
      Press(lobby->GetReadyButton());
      DskEndlessModifierSelectGUI* draft = nullptr;
      co_await WaitFor("the endless modifier selection", [&draft] {
        auto* screen = AppScreen<DskGameLobbyGUISingle>();
        draft = screen ? Vyr::Cast<DskEndlessModifierSelectGUI>(
                             screen->FindObject(nullptr, DskEndlessModifierSelectGUI::StaticClass()))
                       : nullptr;
        return draft && !draft->GetCards().empty();
      });
      if (!ok_) co_return;
      co_await Frames{60};  // the offers are dealt one after the other
      draft = Vyr::Cast<DskEndlessModifierSelectGUI>(
          AppScreen<DskGameLobbyGUISingle>()->FindObject(nullptr, DskEndlessModifierSelectGUI::StaticClass()));
      if (!draft || draft->GetCards().empty()) {
        Report("the endless modifier selection closed by itself");
        ok_ = false;
        co_return;
      }
      // A modifier rather than the skip, which asks to be confirmed.
      DskEndlessModifierSelectWidget* pick = draft->GetCards().front().Get();
      for (const auto& card : draft->GetCards())
        if (card->GetName() != "Skip") {
          pick = card.Get();
          break;
        }
      Report("endless draft on floor %d: %zu offers, %s chosen", floorNumber, draft->GetCards().size(),
             pick->GetName().c_str());
      pick->Click();
      if (pick->GetName() == "Skip") {
        // The skip is confirmed in the message box it opens.
        DskMessageBox* box = nullptr;
        co_await WaitFor("the skip's confirmation", [&box] {
          DskGameCommonGUI* common = DskGameCommonGUI::Instance();
          box = common ? Vyr::Cast<DskMessageBox>(common->FindObject("Confirm", DskMessageBox::StaticClass()))
                       : nullptr;
          return box && box->GetAcceptButton();
        });
        if (!ok_) co_return;
        co_await Frames{5};  // the box takes no answer on the frame it opens
        Report("the skip is confirmed");
        box->Accept();
      }
      co_await WaitFor("the draft's close", [] {
        auto* screen = AppScreen<DskGameLobbyGUISingle>();
        return screen && screen->GetReadyStatus() == DskGameLobbyGUI::READY_PLAY;
      });
      if (!ok_) co_return;
      lobby = AppScreen<DskGameLobbyGUISingle>();
      Report("the draft of floor %d is made, ready says play", floorNumber);
    }
    if (options_.lastFloor > 0 && floorNumber > options_.lastFloor) {
      Report("past floor %d: the run stops here", options_.lastFloor);
      stopped_ = true;
      co_return;
    }
    if (lobby->GetReadyStatus() != DskGameLobbyGUI::READY_PLAY) {
      Report("ready does not say play on floor %d: status %d", floorNumber, int(lobby->GetReadyStatus()));
      ok_ = false;
      co_return;
    }
    Press(lobby->GetReadyButton());
    co_await WaitFor("the battle", [] { return Controller() && BattleScreen(); });
  }

  // ---- the battle

  static bool HeroTurn(DskBattleControllerSingle* controller) {
    auto* turn = Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState());
    DskBattleGUI* screen = BattleScreen();
    return turn && !turn->endRequested && controller->GetArena() && !controller->GetArena()->IsBusy() && screen &&
           screen->IsCardFlowIdle();
  }
  FrameScript PlayBattle() {
    Vyr::StrongRef<DskBattleControllerSingle> controller(Controller());
    auto* hero = Vyr::Cast<DskCharacterInstanceBase>(controller->GetLocalCharacter());
    const int32_t floor = hero ? hero->GetCurrentFloor() : -1;
    const DskRunMapPath* path = hero ? hero->GetRunMap().GetSelectedPath(floor) : nullptr;
    Report("battle of floor %d against %s begins", floor, path ? NameOf(path->monsterClass.Get()) : "none");
    int played = 0, playedThisTurn = 0;
    uint32_t turns = 0;
    bool partyReported = false;
    std::set<const DskCardInstance*> tried, stuck;
    while (!Vyr::Cast<DskEndBattleState>(controller->GetState())) {
      if (!HeroTurn(controller.Get())) {
        co_await Frames{1};
        continue;
      }
      const std::vector<DskCharacterDungeonComponent*> hands = PartyHands(controller.Get());
      if (!partyReported) {
        partyReported = true;
        Report("party of floor %d: heroes %zu, monsters %zu", floor, hands.size(),
               LivingMonsters(controller.Get()).size());
        if (hero) ReportBattleStart(hero, hero->GetDungeonComponent(), controller->GetArena(), floor);
      }
      bool playedOne = false;
      // A turn of more plays than the hands can hold is a play that leaves a hand as it was: the turn ends.
      const int mostPlays = 40 * static_cast<int>(std::max<size_t>(hands.size(), 1));
      if (options_.plan == Plan::Win && playedThisTurn < mostPlays) {
        // The companions' hands are the player's to play too, each from its own mana.
        for (DskCharacterDungeonComponent* piles : hands) {
          DskCardInstance* card = nullptr;
          DskMonsterObj* target = nullptr;
          ChooseCard(controller.Get(), piles, stuck, card, target);
          // A card played before this turn and still in the hand did nothing: it is left.
          if (card && tried.count(card)) {
            Report("card %s stays in the hand on floor %d", NameOf(card->GetCardClass()), floor);
            stuck.insert(card);
            playedOne = true;
          } else if (card && SampleBattle::PlayCard(controller.Get(), card, piles, target)) {
            tried.insert(card);
            playedOne = true;
            ++played;
            ++playedThisTurn;
          }
          if (playedOne) break;
        }
      }
      if (!playedOne) {
        if (DskCharacterDungeonComponent* piles = hero ? hero->GetDungeonComponent() : nullptr) {
          std::string monsters, party;
          for (DskMonsterObj* m : LivingMonsters(controller.Get()))
            monsters += std::string(" ") + NameOf(m->GetMonsterClass()) + " " + std::to_string(m->hitPoints) + "/" +
                        std::to_string(m->block) + " " + NameOf(m->GetIntent()) + " " +
                        std::to_string(m->GetIntent() ? m->GetIntent()->GetIntentValue(controller->GetArena(), m)
                                                      : -1) +
                        (m->IsTargeting(controller->GetArena(), piles->GetCharacterObj()) ? "!" : "");
          for (DskCharacterDungeonComponent* other : hands)
            if (other != piles)
              party += ", companion " + std::to_string(other->hitPoints) + "/" + std::to_string(other->block);
          Report("turn %u of floor %d ends: hit points %d, block %d, threat %d%s, monsters:%s", turns + 1, floor,
                 int(piles->hitPoints), int(piles->block), Threat(controller.Get(), piles), party.c_str(),
                 monsters.c_str());
        }
        if (playedThisTurn >= mostPlays) Report("the hand does not change on floor %d: the turn ends", floor);
        playedThisTurn = 0;
        tried.clear();
        stuck.clear();
        SampleBattle::EndTurn(controller.Get());
        ++turns;
      }
      co_await Frames{2};
    }
    auto* end = Vyr::Cast<DskEndBattleState>(controller->GetState());
    std::string monsters;
    for (DskMonsterObj* m : LivingMonsters(controller.Get()))
      monsters += std::string(" ") + NameOf(m->GetMonsterClass());
    Report("battle of floor %d ended: kind %d, round %u, turns ended %u, cards played %d, run over %d, "
           "monsters left:%s",
           floor, int(end->kind), controller->GetRound(), turns, played, int(end->runOver),
           monsters.empty() ? " none" : monsters.c_str());
    lastKind_ = end->kind;
    if (hero)
      Report("hero after the battle of floor %d: hit points %d of %d, gemstones %d, deck %zu", floor,
             hero->GetCharParam(CP_CURRENT_HP), hero->GetCharParam(CP_MAX_HP), hero->GetCharParam(CP_GEMSTONES),
             hero->GetDeckCards().size());
  }


  // ---- the rewards

  static const char* KindName(uint8_t kind) {
    switch (kind) {
      case RewardGemstones: return "gemstones";
      case RewardCardChoice: return "card";
      case RewardArtifactChoice: return "artifact choice";
      case RewardArtifact: return "artifact";
      case RewardCompanionChoice: return "companion";
      default: return "other";
    }
  }

  // The choice window a reward or an option opened, if one is up below `screen`.
  static DskRewardLayout* ChoiceWindow(Vyr::Object* screen) {
    return screen ? Vyr::Cast<DskRewardLayout>(screen->FindObject(nullptr, DskRewardLayout::StaticClass())) : nullptr;
  }


  // Takes the offer a player would: the strongest card, else an artifact that acts at a moment none
  // of the hero's artifacts acts at, else the first companion or artifact, as a click on it does;
  // reports what it was.
  static bool ChooseBestOffer(DskRewardLayout* window, const char* what, DskCharacterInstanceBase* hero) {
    DskCardRewardWidget* bestCard = StrongestCardOffer(window);
    if (bestCard) {
      Report("%s: card %s chosen", what, NameOf(bestCard->GetCard()));
      bestCard->Choose();
      return true;
    }
    const std::set<std::string> owned = OwnedMoments(hero);
    for (const Vyr::StrongRef<Vyr::GUIWidget>& widget : window->GetChoiceWidgets())
      if (auto* artifact = Vyr::Cast<DskArtifactRewardWidget>(widget.Get())) {
        const std::string moment = ArtifactMoment(artifact->GetArtifact());
        if (moment.empty() || owned.count(moment)) continue;
        Report("%s: artifact %s chosen, acting at %s", what, NameOf(artifact->GetArtifact()), moment.c_str());
        artifact->Choose();
        return true;
      }
    for (const Vyr::StrongRef<Vyr::GUIWidget>& widget : window->GetChoiceWidgets()) {
      if (auto* companion = Vyr::Cast<DskCompanionRewardWidget>(widget.Get())) {
        Report("%s: companion %s chosen", what, NameOf(companion->GetCompanionClass()));
        companion->Choose();
        return true;
      }
      if (auto* artifact = Vyr::Cast<DskArtifactRewardWidget>(widget.Get())) {
        Report("%s: artifact %s chosen", what, NameOf(artifact->GetArtifact()));
        artifact->Choose();
        return true;
      }
    }
    return false;
  }

  FrameScript AtRewards() {
    Vyr::StrongRef<DskRewardGUI> screen(AppScreen<DskRewardGUI>());
    DskCharacterInstanceBase* hero = screen->GetCharacter();
    std::string list;
    for (const DskRewardOption& reward : screen->GetRewards())
      list += std::string(list.empty() ? "" : ", ") + KindName(reward.kind) + " " + std::to_string(reward.amount);
    Report("rewards of floor %d: %s; skip allowed %d", hero ? int(hero->GetCurrentFloor()) : -1, list.c_str(),
           int(screen->CanSkipRewards()));
    // A gemstone reward an artifact added carries the artifact's tooltip.
    for (const DskRewardOption& reward : screen->GetRewards())
      if (reward.kind == RewardGemstones && reward.tooltip && hero)
        DskRunHooks::ForEachArtifactBehaviour<DskExtraGemsRewardBehaviour>(
            hero, DskRunHooks::QUIET, [&](DskArtifactInstance* artifact, DskExtraGemsRewardBehaviour* gems) {
              if (gems->tooltip == *reward.tooltip)
                Report("artifact acted at rewards: %s added gemstones %d on floor %d",
                       NameOf(artifact->GetArtifactClass()), int(reward.amount), int(hero->GetCurrentFloor()));
            });
    // Every reward is taken, one row after the other, as the player clicks them, but companions only up
    // to the options' party size: each one in the battle brings its own share of monsters.
    bool companionLeft = false;
    for (size_t tries = 0; tries < 2 * screen->GetRewards().size() + 2; ++tries) {
      co_await WaitFor("the rewards' summary", [&screen] {
        return screen->GetSummaryFrame() && !ChoiceWindow(screen.Get());
      });
      if (!ok_) co_return;
      const std::vector<DskRewardOption>& rewards = screen->GetRewards();
      size_t next = rewards.size();
      for (size_t i = 0; i < rewards.size() && next == rewards.size(); ++i) {
        if (rewards[i].taken) continue;
        if (rewards[i].kind == RewardCompanionChoice && hero &&
            hero->GetCompanions().size() >= static_cast<size_t>(std::max(options_.mostCompanions, 0))) {
          if (!companionLeft) Report("reward companion left: the party holds %zu", hero->GetCompanions().size());
          companionLeft = true;
          continue;
        }
        next = i;
      }
      if (next == rewards.size()) break;
      const uint8_t kind = rewards[next].kind;
      const int32_t amount = rewards[next].amount;
      const int32_t gemsBefore = hero ? hero->GetCharParam(CP_GEMSTONES) : 0;
      std::vector<int32_t> paramsBefore;
      for (uint8_t param = 0; hero && param < CP_COUNT; ++param) paramsBefore.push_back(hero->GetCharParam(param));
      screen->GetSummaryFrame()->ChooseReward(static_cast<int32_t>(next) + 1);
      co_await Frames{3};
      if (DskRewardLayout* window = ChoiceWindow(screen.Get())) {
        co_await Frames{30};  // the offers appear before they can be chosen
        window = ChoiceWindow(screen.Get());
        if (!window || !ChooseBestOffer(window, (std::string("reward ") + KindName(kind)).c_str(), hero)) {
          Report("the %s reward's window offers nothing to choose", KindName(kind));
          ok_ = false;
          co_return;
        }
      } else {
        Report("reward %s taken: gemstones %d -> %d", KindName(kind), gemsBefore,
               hero ? hero->GetCharParam(CP_GEMSTONES) : 0);
        // A parameter an artifact changes when a reward of the kind is taken, by its change (a
        // gemstone reward adds its own amount to the gemstones).
        if (hero)
          DskRunHooks::ForEachArtifactBehaviour<DskChangeCharParamOnChoosingRewardBehaviour>(
              hero, DskRunHooks::QUIET,
              [&](DskArtifactInstance* artifact, DskChangeCharParamOnChoosingRewardBehaviour* behaviour) {
                if (behaviour->rewardKind != kind || behaviour->param >= CP_COUNT) return;
                const int32_t before = paramsBefore[behaviour->param], after = hero->GetCharParam(behaviour->param);
                const int32_t own = behaviour->param == CP_GEMSTONES && kind == RewardGemstones ? amount : 0;
                if (behaviour->change != 0 && after - before - own == behaviour->change)
                  Report("artifact acted at rewards: %s %s %d -> %d after the %s reward",
                         NameOf(artifact->GetArtifactClass()), DskCharParamName(behaviour->param), int(before),
                         int(after), KindName(kind));
              });
      }
    }
    co_await WaitFor("the rewards' summary", [&screen] { return screen->GetSummaryFrame() != nullptr; });
    if (!ok_) co_return;
    Report("rewards left: taken %zu of %zu, companions %zu",
           size_t(std::count_if(screen->GetRewards().begin(), screen->GetRewards().end(),
                                [](const DskRewardOption& r) { return r.taken != 0; })),
           screen->GetRewards().size(), hero ? hero->GetCompanions().size() : 0);
    screen->GetSummaryFrame()->SkipRewards();
    co_await WaitFor("the rewards to close", [&screen] { return screen->IsLeaving(); });
  }

  // ---- the location screen

  // How much a player wants an option now (below 0: not at all): healing while hurt, then upgrades,
  // artifacts and the rest. Options that cost max HP, add cards of the monsters' making or gamble
  // blind are left.

  // The deck viewer an option opened: the card the player picks in it (a strike before all), then
  // the first upgrade the upgrade window shows.
  FrameScript PickInCardWindows(DskLocationGUI* screen, const char* what) {
    for (int step = 0; step < 4; ++step) {
      co_await Frames{20};
      DskGameCommonGUI* common = DskGameCommonGUI::Instance();
      auto* upgrade = common ? Vyr::Cast<DskCardUpgradeFrame>(common->FindObject(nullptr,
                                                                                  DskCardUpgradeFrame::StaticClass()))
                             : nullptr;
      if (upgrade && !upgrade->IsUpgradeChosen() && !upgrade->GetCandidates().empty()) {
        Report("%s: upgrade %s chosen for %s", what, NameOf(upgrade->GetCandidates().front()),
               NameOf(upgrade->GetBaseClass()));
        upgrade->Pick(upgrade->GetCandidates().front());
        continue;
      }
      auto* cards = Vyr::Cast<DskCardsFrame>(screen->FindObject(nullptr, DskCardsFrame::StaticClass()));
      if (!cards && common) cards = Vyr::Cast<DskCardsFrame>(common->FindObject(nullptr, DskCardsFrame::StaticClass()));
      if (!cards || cards->IsClosed() || !cards->GetGrid() || cards->GetGrid()->Cards().empty()) continue;
      CardWidget* pick = cards->GetGrid()->Cards().front();
      for (CardWidget* widget : cards->GetGrid()->Cards()) {
        DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
        if (card && card->GetCardClass() && card->GetCardClass()->GetName() == "wayfarer_strike") {
          pick = widget;
          break;
        }
      }
      DskCardInstance* card = CardWidgetCardProp::GetCardInstance(pick);
      Report("%s: card %s picked", what, card ? NameOf(card->GetCardClass()) : "none");
      cards->GetGrid()->ToggleSelection(pick);
      co_await Frames{5};
      Press(cards->GetConfirmButton());
    }
  }

  // The artifact class an option offers to gain (shown among its items) that acts at a moment none of
  // `owned` names; null for none.
  static DskArtifactClass* NewMomentArtifact(DskLocationOptionButton* button, const std::set<std::string>& owned) {
    for (const DskLocationOptionObject& item : button->GetItems()) {
      auto* artifact = Vyr::Cast<DskArtifactClass>(item.object.Get());
      const std::string moment = ArtifactMoment(artifact);
      if (!moment.empty() && !owned.count(moment)) return artifact;
    }
    return nullptr;
  }

  FrameScript AtLocations() {
    Vyr::StrongRef<DskLocationGUI> screen(AppScreen<DskLocationGUI>());
    Vyr::StrongRef<DskCharacterInstanceBase> hero(screen->GetHero());
    const int32_t floor = hero->GetCurrentFloor();
    std::string names;
    for (DskLocationWidget* column : screen->GetColumnPointers())
      names += std::string(names.empty() ? "" : ", ") +
               NameOf(column->GetLocation() ? column->GetLocation()->locationClass.Get() : nullptr);
    Report("locations after floor %d: %s; gemstones %d", floor, names.c_str(), hero->GetCharParam(CP_GEMSTONES));
    // The price artifacts change an option's own price (the torments its extra price): one that left
    // its action's cost.
    if (const std::string owners = ArtifactsWith<DskAlterLocationsBehaviour>(hero.Get()); !owners.empty())
      for (DskLocationWidget* column : screen->GetColumnPointers())
        for (DskLocationOptionButton* button : column->GetOptionButtons()) {
          DskLocationActionInstance* option = button->GetAction();
          DskLocationActionType* type = option && option->action ? option->action->GetActionType() : nullptr;
          if (type && option->price != option->action->cost)
            Report("artifact acted at prices: %s: option %s at %s priced %d of base %d, costs %d", owners.c_str(),
                   type->GetId(), NameOf(column->GetLocation() ? column->GetLocation()->locationClass.Get() : nullptr),
                   int(option->price), int(option->action->cost), int(option->GetCurrentPrice()));
        }
    for (DskLocationWidget* column : screen->GetColumnPointers())
      for (DskLocationOptionButton* button : column->GetOptionButtons()) {
        DskLocationActionInstance* option = button->GetAction();
        DskLocationActionType* type = option && option->action ? option->action->GetActionType() : nullptr;
        for (const DskLocationOptionObject& item : button->GetItems())
          if (auto* artifact = Vyr::Cast<DskArtifactClass>(item.object.Get()); artifact && type)
            Report("location %s offers artifact %s (%s) by option %s",
                   NameOf(column->GetLocation() ? column->GetLocation()->locationClass.Get() : nullptr),
                   NameOf(artifact), ArtifactMoment(artifact).c_str(), type->GetId());
      }
    std::set<std::string> used;
    // The most wanted option the hero can take, one after the other, while any is left.
    for (int round = 0; round < 12; ++round) {
      const std::set<std::string> owned = OwnedMoments(hero.Get());
      DskLocationWidget* bestColumn = nullptr;
      DskLocationOptionButton* bestButton = nullptr;
      int32_t bestWorth = -1;
      for (DskLocationWidget* column : screen->GetColumnPointers()) {
        if (column->GetRemainingUses() <= 0) continue;
        for (DskLocationOptionButton* button : column->GetOptionButtons()) {
          DskLocationActionType* type = TakeableOption(button, hero.Get());
          if (!type) continue;
          const int32_t base = OptionWorth(type, hero.Get());
          int32_t worth = base;
          // An option at a location of a kind not used yet goes before the others but after healing; one
          // that gains an artifact acting at a moment none of the hero's artifacts acts at weighs a little less.
          const char* name = NameOf(column->GetLocation() ? column->GetLocation()->locationClass.Get() : nullptr);
          if (base >= 0 && base < 100 && !UnusedKind(name).empty()) worth += 50;
          if (base >= 0 && base < 100 && NewMomentArtifact(button, owned)) worth += 40;
          if (worth > bestWorth) {
            bestWorth = worth;
            bestColumn = column;
            bestButton = button;
          }
        }
      }
      if (!bestButton) break;
      Vyr::StrongRef<DskLocationWidget> held(bestColumn);
      const char* location =
          NameOf(bestColumn->GetLocation() ? bestColumn->GetLocation()->locationClass.Get() : nullptr);
      DskLocationActionInstance* option = bestButton->GetAction();
      DskLocationActionType* type = option->action->GetActionType();
      const int32_t price = option->GetCurrentPrice();
      const int32_t gems = hero->GetCharParam(CP_GEMSTONES), hp = hero->GetCharParam(CP_CURRENT_HP);
      const size_t artifacts = DskRunHooks::GetArtifacts(hero.Get()).size(), deck = hero->GetDeckCards().size();
      screen->ChooseOption(bestColumn, bestButton);
      co_await Frames{3};
      const std::string what = std::string("option ") + type->GetId();
      if (DskRewardLayout* window = ChoiceWindow(screen.Get())) {
        co_await Frames{30};
        window = ChoiceWindow(screen.Get());
        if (window) ChooseBestOffer(window, what.c_str(), hero.Get());
        co_await Frames{30};
      } else {
        co_await PickInCardWindows(screen.Get(), what.c_str());
      }
      Report("location %s: option %s used for %d gemstones: gemstones %d -> %d, hit points %d -> %d, "
             "artifacts %zu -> %zu, deck %zu -> %zu",
             location, type->GetId(), int(price), gems, hero->GetCharParam(CP_GEMSTONES), hp,
             hero->GetCharParam(CP_CURRENT_HP), artifacts, DskRunHooks::GetArtifacts(hero.Get()).size(), deck,
             hero->GetDeckCards().size());
      used.insert(location);
      visited_.insert(location);
      if (const auto kind = options_.locationKinds.find(location); kind != options_.locationKinds.end())
        usedKinds_.insert(kind->second);
      co_await WaitFor("the location screen after an option", [&screen] { return !ChoiceWindow(screen.Get()); });
      if (!ok_) co_return;
    }
    for (DskLocationWidget* column : screen->GetColumnPointers()) {
      const char* location = NameOf(column->GetLocation() ? column->GetLocation()->locationClass.Get() : nullptr);
      if (!used.count(location)) Report("location %s: no option used", location);
    }
    screen->Leave();
    co_await WaitFor("the location screen to close", [&screen] { return screen->IsLeaving(); });
  }

  // ---- the run's end

  FrameScript AtSummary() {
    Vyr::StrongRef<DskRunSummaryGUI> screen(AppScreen<DskRunSummaryGUI>());
    const DskRetireSummary& info = screen->GetInfo();
    Report("the run summary is up: %s", info.defeated ? "defeated" : "won");
    if (!info.defeated) Report("the run is won");
    if (DuskvaneGame* game = DuskvaneGame::Instance())
      Report("the game's progress: first victory %d, won torment %d", int(game->GetDuskvaneData().gameModeFlag),
             int(game->GetDuskvaneData().unlockData.maxWonTorment));
    // The bottom button skips the wait, then leaves.
    for (int press = 0; press < 4 && !screen->HasLeft(); ++press) {
      DskRunSummaryContinueEvent next;
      screen->ProcessEvent(&next);
      co_await Frames{30};
    }
    co_await WaitFor("the main menu after the summary",
                     [] { return AppScreen<DskMainMenuGUI>("Main Menu") != nullptr; });
    Report("the summary left for the main menu: %d", int(ok_));
  }

  // The hero's run log, one report a line.
  static void ReportRunLog(DskCharacterInstanceBase* hero) {
    if (!hero) return;
    size_t i = 0;
    for (const auto& event : hero->GetEventLog()) Report("run log %zu: %s", i++, event->ToString(hero).c_str());
  }

  // ---- the run

  enum class Screen { NONE, PARTY, BATTLE, BATTLE_OVER, REWARDS, LOCATION, SUMMARY };

  static Screen Current() {
    if (!NavigatorIdle()) return Screen::NONE;
    if (auto* summary = AppScreen<DskRunSummaryGUI>(); summary && !summary->HasLeft()) return Screen::SUMMARY;
    if (auto* rewards = AppScreen<DskRewardGUI>(); rewards && rewards->IsOpen() && !rewards->IsLeaving())
      return Screen::REWARDS;
    if (auto* location = AppScreen<DskLocationGUI>(); location && location->GetHero() && !location->IsLeaving())
      return Screen::LOCATION;
    if (auto* lobby = AppScreen<DskGameLobbyGUISingle>(); lobby && lobby->GetHero()) return Screen::PARTY;
    if (Controller() && BattleScreen()) return BattleEnd() ? Screen::BATTLE_OVER : Screen::BATTLE;
    return Screen::NONE;
  }

  FrameScript Play() {
    co_await ToHeroCreation();
    if (!ok_) co_return;
    co_await CreateHero();
    if (!ok_) co_return;
    Report("the party screen is up");
    Vyr::StrongRef<DskCharacterInstanceBase> hero;
    std::string step = "the party screen";
    int idle = 0;
    while (true) {
      if (CloseTutorial()) {
        co_await Frames{1};
        continue;
      }
      const Screen screen = Current();
      if (screen == Screen::PARTY) {
        hero = AppScreen<DskGameLobbyGUISingle>()->GetHero();
        co_await AtPartyScreen();
        if (!ok_ || stopped_) break;
        idle = 0;
        continue;
      }
      if (screen == Screen::BATTLE) {
        if (options_.stopAtFirstBattle) {
          Report("the first battle is up: the run stops here");
          break;
        }
        hero = Vyr::Cast<DskCharacterInstanceBase>(Controller()->GetLocalCharacter());
        co_await PlayBattle();
        step = "the end of a battle";
        idle = 0;
        continue;
      }
      if (screen == Screen::REWARDS) {
        hero = AppScreen<DskRewardGUI>()->GetCharacter();
        co_await AtRewards();
        step = "the rewards";
        if (!ok_) break;
        idle = 0;
        continue;
      }
      if (screen == Screen::LOCATION) {
        hero = AppScreen<DskLocationGUI>()->GetHero();
        co_await AtLocations();
        step = "the location screen";
        if (!ok_) break;
        idle = 0;
        continue;
      }
      if (screen == Screen::SUMMARY) {
        co_await AtSummary();
        break;
      }
      // Nothing the player knows shows: a screen that does not come stops the run.
      if (++idle > kScreenWait) {
        Report("nothing follows %s", step.c_str());
        break;
      }
      co_await Frames{1};
    }
    if (hero) ReportPickups(hero.Get());
    ReportRunLog(hero.Get());
    Report("the run ends %d frames after the seed", frame_ - seededFrame_);
  }

  const Options options_;
  FrameScript script_;
  // The torments option's unlock is recorded.
  bool tormentsUnlocked_ = false;
  int frame_ = 0, seededFrame_ = 0;
  bool ok_ = false;
  uint8_t lastKind_ = 0;
  std::set<std::string> visited_;
  // The location kinds (of the options' table) the player used an option at.
  std::set<std::string> usedKinds_;
  const void* lastNotice_ = nullptr;
  const void* lastPopup_ = nullptr;
  bool progressWritten_ = false, stopped_ = false, fastTurnsSet_ = false;
};

}  // namespace

void SeedRun(uint32_t seed) {
  StartCalendar(seed);
  Vyr::SharedRandomEngine().seed(seed);
}

const std::map<std::string, std::string>& SampleLocationKinds() {
  static const std::map<std::string, std::string> kinds = {
      {"camp", "rest"},          {"field_hospital", "rest"},       {"campfire", "rest"},
      {"wandering_peddler", "market"}, {"tinkers_workshop", "market"}, {"scriptorium", "market"},
      {"abandoned_cache", "treasure"}, {"crossroads", "event"},       {"catacombs", "event"},
      {"smithy", "forge"},       {"whetstone_camp", "forge"},      {"forgotten_shrine", "shrine"},
      {"chapel", "shrine"},      {"monastery", "shrine"},
  };
  return kinds;
}

VyrTest::ProgramResult Run(const fs::path& data, const fs::path& scratch, const Options& options) {
  fs::create_directories(scratch);
  VyrTest::ProgramRun run{data, scratch, {}, {"skip_to_game = \"1\"", "skip_fade_transitions = \"1\""}};
  // The player reads the game's state, never the frames.
  run.skipUnseenFrames = true;
  if (options.alarmSeconds) run.alarmSeconds = options.alarmSeconds;
  return VyrTest::RunProgramInChild(
      run,
      [options] {
        d3d9::SetBackend(d3d9::Backend::Recording);
        SteppedClock::Use();
        StartCalendar(options.seed);
        return new Player(options);
      },
      [](Vyr::Object* player) { return static_cast<Player*>(player)->finished; });
}

std::vector<std::string> Reports(const VyrTest::ProgramResult& result, const std::string& start) {
  return result.Reported(kTag, start);
}

// Every file of the user folder with its bytes, by its path below the folder.
std::map<std::string, std::string> UserFiles(const fs::path& scratch) {
  std::map<std::string, std::string> files;
  const fs::path user = scratch / "user";
  if (!fs::exists(user)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(user)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), user).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

HeroSlots FindHeroSlots(const fs::path& scratch) {
  HeroSlots slots;
  for (const auto& [name, bytes] : UserFiles(scratch)) {
    slots.dead = slots.dead || name.ends_with(".dat_dead");
    slots.living = slots.living || (name.find("slot_") != std::string::npos && name.ends_with(".dat"));
  }
  return slots;
}

// The counter of a profile slot's clean marker (the slot the game loads is the clean one with the
// higher counter); none when the slot is not clean.
namespace {
std::optional<uint64_t> CleanCounter(const fs::path& slot) {
  std::ifstream in(slot / "clean", std::ios::binary);
  uint8_t bytes[8];
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return std::nullopt;
  uint64_t counter = 0;
  for (int i = 7; i >= 0; --i) counter = counter << 8 | bytes[i];
  return counter;
}

}  // namespace

// The global progress the run left in "duskvane.dat" of the profile slot the game would load next;
// false when there is none or it does not read.
bool ReadProgress(const fs::path& scratch, DskDuskvaneData& data) {
  const fs::path user = scratch / "user";
  fs::path newest;
  uint64_t newestCounter = 0;
  if (fs::exists(user))
    for (const auto& entry : fs::recursive_directory_iterator(user)) {
      if (!entry.is_regular_file() || entry.path().filename() != DskDuskvaneData::kFileName) continue;
      const std::optional<uint64_t> counter = CleanCounter(entry.path().parent_path().parent_path());
      if (counter && (newest.empty() || *counter > newestCounter)) {
        newest = entry.path();
        newestCounter = *counter;
      }
    }
  if (newest.empty()) return false;
  std::ifstream in(newest, std::ios::binary);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  Vyr::StreamSerializator serializator(file.Get(), true);
  return data.Serialize(&serializator);
}


std::string Tail(const VyrTest::ProgramResult& result, size_t count) { return result.Tail(count); }

std::vector<std::string> GameLines(const VyrTest::ProgramResult& result, const fs::path& scratch) {
  const std::string folder = scratch.string();
  std::vector<std::string> out;
  bool started = false;
  for (const std::string& line : result.lines) {
    if (!started) started = line.find(std::string(kTag) + "creating a hero") != std::string::npos;
    if (!started || line.find(VyrTest::kWorkerTag) != std::string::npos) continue;
    // The time of day leads the line up to its level tag.
    const size_t level = line.find(". ");
    std::string text = level == std::string::npos || level < 1 ? line : line.substr(level - 1);
    // The indent follows the logger's open scopes, some of which the loading threads open.
    if (const size_t words = text.find_first_not_of(' ', 3); words != std::string::npos && text.size() > 3)
      text.erase(3, words - 3);
    for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
      text.replace(at, folder.size(), "<user folder>");
    out.push_back(std::move(text));
  }
  return out;
}

}  // namespace ScriptedRun
