// The sample battle's influences: a burn the wick cards leave behind, a shield that turns kept block
// into stamina and the stupor the cinder card brings. Each names the behaviour that runs it; the
// parameters are those the behaviour reads.
#include "tools/content_builder/dsk_influences.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "tools/content_builder/dsk_battle_content.h"
#include "tools/content_builder/dsk_battlefield_content.h"
#include "tools/content_builder/dsk_card_side_content.h"
#include "tools/content_builder/dsk_self_damage_influences.h"
#include "tools/content_builder/dsk_kill_influences.h"
#include "tools/content_builder/dsk_cauldron_mark_influences.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_contraption_content.h"
#include "tools/content_builder/dsk_resource_influences.h"
#include "tools/content_builder/dsk_turn_rule_influences.h"

namespace Vyr::Content {

// The behaviours are named, not instantiated: the builder has none of them, so the class name is
// stored as data, as loading does, and the parameters are written as they are.
DskInfluenceClass* NewInfluence(DskInfluenceManager* manager, const char* name, const char* behaviour, const char* tags,
                                int32_t defaultCounter, int32_t multiplicity) {
  // The class is made with a bare new and handed to the manager by the insert at the end. The
  // pointer that comes back is for adding parameters and not for deleting; callers with nothing to
  // add ignore it.
  auto* cls = new DskInfluenceClass(name);
  // The prefix ties the class to its rows in the text table: "wick_burn" gives "inf_wick_burn",
  // and the table holds "inf_wick_burn_name" and "inf_wick_burn_desc". The rows are typed by hand,
  // so renaming an influence means renaming both of its rows too.
  cls->utfPrefix = std::string("inf_") + name;
  // All tags travel in one string, separated by commas when there are several, as in "burn,dot".
  cls->SetTags(tags);
  // The counter is the number a description shows as "\1". Wick Burn is given 2 here, and its text
  // reads "Turns left: \1."
  cls->defaultCounter = defaultCounter;
  cls->multiplicity = multiplicity;
  // This function does not check the behaviour's name, so a misspelt one is passed on like any
  // other. Compare it with the behaviour class's real name when adding an influence.
  cls->StoreInfluenceInstanceClassName(behaviour);
  // Inserting comes after the fields are set, so the manager receives a class that lacks only its
  // parameters.
  manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  return cls;
}

namespace {

// Builds the whole set anew on each call and keeps no state between calls. The three influences
// defined here go in first, then each helper adds its own group to the same manager. An influence
// that is not added somewhere along this path is not part of what gets saved, even if it has rows
// in the text table.
StrongRef<DskInfluenceManager> SampleInfluenceManager() {
  // The strong reference holds the manager while it is filled. The helpers below borrow it through
  // Get() and the return passes the reference on, so no one has to delete it by hand.
  StrongRef<DskInfluenceManager> manager(new DskInfluenceManager("Influences"));
  // The last two arguments are the default counter and the multiplicity, here 2 and 1. Both are
  // plain integers, so swapping them would still compile.
  DskInfluenceClass* burn = NewInfluence(manager.Get(), kWickBurnInfluence, "DskBleedInfluence", "burn,dot", 2, 1);
  // The parameter kind has to be spelled out, because the value's type is taken from it and cannot
  // be deduced from the argument. The name is a plain string that the compiler cannot check
  // against the one the behaviour looks up.
  AddInfluenceParam<ParamObjectInt>(burn, "Damage", 2);
  AddInfluenceParam<ParamObjectBool>(burn, "Piercing", false);
  // This influence gets no parameters, so the returned class is not kept.
  NewInfluence(manager.Get(), kPaddedShieldInfluence, "DskPaddedShieldInfluence", "block", 1, 1);
  // The only one of these three with a multiplicity of 0; the other two have 1.
  DskInfluenceClass* stupor =
      NewInfluence(manager.Get(), kCinderStuporInfluence, "DskArcaneStuporInfluence", "curse", 1, 0);
  // The card is referred to by its id as text. Nothing in this function ties it to the card's
  // definition, so a change of that id has to be repeated here.
  AddInfluenceParam<ParamObjectString>(stupor, "Stupor card id", "common_cinder");
  AddInfluenceParam<ParamObjectCardType>(stupor, "Card type", 0);
  // From here on the groups come from the other influence sources. Each call receives the same
  // manager, so names have to be chosen with the whole set in mind and not just one group.
  AddBattleInfluences(manager.Get());
  AddCardSideInfluences(manager.Get());
  AddTurnRuleInfluences(manager.Get());
  AddSelfDamageInfluences(manager.Get());
  AddKillInfluences(manager.Get());
  AddResourceInfluences(manager.Get());
  AddContraptionInfluences(manager.Get());
  AddBattlefieldInfluences(manager.Get());
  AddCauldronAndMarkInfluences(manager.Get());
  return manager;
}

// The name and description every influence's tooltip shows; "\1" is its counter.
constexpr SampleString kTexts[] = {
    {"inf_ash_cauldron_name", "Ash Cauldron"},
    {"inf_ash_cauldron_desc", "Brews \\1 monsters at the next turn start, one more every turn after."},
    {"inf_bone_tally_name", "Bone Tally"},
    {"inf_bone_tally_desc", "Every 5 monsters slain heal you after a won battle. Slain: \\1."},
    {"inf_card_burst_name", "Card Burst"},
    {"inf_card_burst_desc", "Draw \\1 more cards next turn."},
    {"inf_cinder_stupor_name", "Cinder Stupor"},
    {"inf_cinder_stupor_desc", "Cinders clog your hand. Turns left: \\1."},
    {"inf_cog_armour_name", "Cog Armour"},
    {"inf_cog_armour_desc", "Each turn start, up to \\1 plates of 4 block, a screw and a crystal each."},
    {"inf_cores_name", "Cores"},
    {"inf_cores_desc", "You hold \\1 cores."},
    {"inf_crystal_belt_name", "Crystal Belt"},
    {"inf_crystal_belt_desc", "One more card next turn for each crystal held when the monsters' turn ends."},
    {"inf_crystals_name", "Crystals"},
    {"inf_crystals_desc", "You hold \\1 crystals."},
    {"inf_damp_wick_name", "Damp Wick"},
    {"inf_damp_wick_desc", "Fire cards add no attack cards. Turns left: \\1."},
    {"inf_echo_charm_name", "Echo Charm"},
    {"inf_echo_charm_desc", "Your next skill spell is cast twice. Charges: \\1."},
    {"inf_falling_sky_name", "Falling Sky"},
    {"inf_falling_sky_desc", "Meteors fall on every monster in \\1 turns."},
    {"inf_frost_edge_name", "Frost Edge"},
    {"inf_frost_edge_desc", "Your cards deal 3 more damage to frozen foes per stack. Stacks: \\1."},
    {"inf_frozen_revert_name", "Thaw"},
    {"inf_frozen_revert_desc", "The frost lifts."},
    {"inf_gear_press_name", "Gear Press"},
    {"inf_gear_press_desc", "Two screws and a core make a card, twice a turn at most. Charges: \\1."},
    {"inf_hexed_purse_name", "Hexed Purse"},
    {"inf_hexed_purse_desc", "\\1 cards in your hand cost 1 more mana this turn."},
    {"inf_hot_coal_name", "Hot Coal"},
    {"inf_hot_coal_desc", "Each Wick Flare played gives every hero a mana and shuffles a fire card into the draw pile."},
    {"inf_hunters_fang_name", "Hunter's Fang"},
    {"inf_hunters_fang_desc", "Heal \\1 for each monster you slay while others still stand."},
    {"inf_idle_jack_name", "Idle Jack"},
    {"inf_idle_jack_desc", "End a turn without playing a card to gain two screws and a core."},
    {"inf_lucky_draw_name", "Lucky Draw"},
    {"inf_lucky_draw_desc", "Every third card drawn brings a Quick Step along. Draws to go: \\1."},
    {"inf_mark_name", "Hunter's Mark"},
    {"inf_mark_desc", "Cards deal 3 more damage to this monster per stack. Stacks: \\1."},
    {"inf_mortar_trowel_name", "Mortar Trowel"},
    {"inf_mortar_trowel_desc", "Gain 2 block per stack for every exhausted card. Stacks: \\1."},
    {"inf_moss_charm_name", "Moss Charm"},
    {"inf_moss_charm_desc", "Gain \\1 block at each turn start; your block lasts through the turn change."},
    {"inf_open_wound_name", "Open Wound"},
    {"inf_open_wound_desc", "Lose 1 HP per stack at the end of your turn, through block. Stacks: \\1."},
    {"inf_padded_shield_name", "Padded Shield"},
    {"inf_padded_shield_desc", "Block kept at the turn change turns into stamina."},
    {"inf_powder_keg_name", "Powder Keg"},
    {"inf_powder_keg_desc", "A keg that hurts every foe around it when it goes off."},
    {"inf_rallying_cry_name", "Rallying Cry"},
    {"inf_rallying_cry_desc", "Rouses the party to a stamina burst. Charges: \\1."},
    {"inf_rime_name", "Rime"},
    {"inf_rime_desc", "Your cards cost twice as much. Turns left: \\1."},
    {"inf_rusting_curse_name", "Rusting Curse"},
    {"inf_rusting_curse_desc", "\\1 cinders enter your hand every turn until the curse is lifted."},
    {"inf_scrap_heap_name", "Scrap Heap"},
    {"inf_scrap_heap_desc", "One to three screws at every turn start."},
    {"inf_screws_name", "Screws"},
    {"inf_screws_desc", "You hold \\1 screws."},
    {"inf_second_wind_name", "Second Wind"},
    {"inf_second_wind_desc", "Losing 5 HP or more at once gives you stamina."},
    {"inf_speed_up_monster_actions_name", "Haste"},
    {"inf_speed_up_monster_actions_desc", "The monsters act faster."},
    {"inf_spur_turret_name", "Spur Turret"},
    {"inf_spur_turret_desc", "Twice at every turn start, two screws a shot: 4 damage to everything near a random monster. Charges: \\1."},
    {"inf_stamina_name", "Stamina"},
    {"inf_stamina_desc", "Every third stamina bursts into a free replay and a card at the next draw. Stamina: \\1."},
    {"inf_stamina_burst_name", "Stamina Burst"},
    {"inf_stamina_burst_desc", "Your next card is played again for free, and you draw a card."},
    {"inf_static_palm_name", "Static Palm"},
    {"inf_static_palm_desc", "Each attack card you draw zaps the nearest monster for twice \\1 damage."},
    {"inf_stun_lantern_name", "Stun Lantern"},
    {"inf_stun_lantern_desc", "Before the monsters act, a crystal stuns one monster about to attack. Charges: \\1."},
    {"inf_sundial_shard_name", "Sundial Shard"},
    {"inf_sundial_shard_desc", "One mana less on the first two turns, one more after them."},
    {"inf_thorn_charm_name", "Thorn Charm"},
    {"inf_thorn_charm_desc", "A blocked hit pricks the attacker for 2 per stack. Stacks: \\1."},
    {"inf_tiny_anchor_name", "Tiny Anchor"},
    {"inf_tiny_anchor_desc", "After a won battle, a hero down to a third of its health gets two thirds back."},
    {"inf_trackers_token_name", "Tracker's Token"},
    {"inf_trackers_token_desc", "Each turn start, marks a random monster or deepens the mark by \\1."},
    {"inf_warden_hide_name", "Warden's Hide"},
    {"inf_warden_hide_desc", "Cards take at most \\1 HP from it in a turn."},
    {"inf_warden_silence_name", "Warden's Silence"},
    {"inf_warden_silence_desc", "Few cards each round for the whole party. Turns left: \\1."},
    {"inf_wick_burn_name", "Wick Burn"},
    {"inf_wick_burn_desc", "Burns at the end of each turn. Turns left: \\1."},
};

}  // namespace

// The texts come from the table alone and do not need the manager, so they can be produced without
// saving any influence. In the table the counter is written "\\1", which yields a backslash and a
// 1; a single backslash would turn it into the control character with code 1.
std::string DskInfluenceTexts() { return SampleTextLines("# The sample influences.\n", kTexts); }

// Builds the set, saves it and lets it go within one call. Adding an influence therefore needs no
// change here, only in the function that fills the manager.
bool SaveDskInfluences(std::string& error) {
  // The temporary reference lives until the whole condition has been evaluated, so the manager
  // stays alive throughout SaveAll. On success `error` is left as it was, so callers should go by
  // the result and not by an empty message.
  if (SampleInfluenceManager()->SaveAll()) return true;
  // The message is the same for every failure and does not say which influence was being written.
  error = "cannot save the influences";
  return false;
}

}  // namespace Vyr::Content
