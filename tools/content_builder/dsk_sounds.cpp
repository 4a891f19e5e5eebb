// The game's sounds: families of names sharing one kind of tone, each name a step higher or lower than
// its neighbour so that variants of one sound differ (the heroes' voices among them); and a short
// looping tune for the main menu, played a step higher or lower on the other screens that have music.
#include "tools/content_builder/dsk_sounds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "game/screens/common/gui_navigator.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;

struct Family {
  Tone tone;
  // Below `folder`, without ".ogg".
  std::vector<std::string> names;
  std::string folder = "sound_emw\\";
};

// Numbered variants: "<prefix><first>" to "<prefix><last>".
void AddRange(std::vector<std::string>& names, const std::string& prefix, int first, int last) {
  for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i));
}

std::vector<Family> Families() {
  std::vector<Family> families;
  // Blows and landings: a short low thump.
  Family hits{{0.18f, 220, 110, 0.45f, 18},
              {"hit_wet1", "hit_wet3", "ice_hit", "blood_splat_1", "blood_splat_2", "crd_claw_hit", "quarrel_hit",
               "land", "dagger", "holy_hit", "arcane_bolt_hit", "missile_magic_hit", "missile_arrow_hit",
               "missile_web_land"}};
  for (const char* kind : {"hit_paw", "hit_crust", "hit_player", "hit_hard", "hit_armor", "hit_fire"})
    AddRange(hits.names, kind, 1, 3);
  AddRange(hits.names, "debris_impact", 0, 2);
  AddRange(hits.names, "dung_attack", 0, 4);
  families.push_back(std::move(hits));

  // Footsteps: five of each walker, and a crowd's.
  Family steps{{0.09f, 140, 90, 0.3f, 35}, {"footsteps_multi"}};
  for (const char* walker : {"dung_", "skel_", "arm_", "hoof_", "snake_", "spider_", "zomb_", "boss_"})
    AddRange(steps.names, std::string(walker) + "footstep", 0, 4);
  families.push_back(std::move(steps));

  // Throws, shots and missiles in flight: a falling whoosh.
  Family throws{{0.3f, 700, 300, 0.3f, 7},
                {"missile_throw", "missile_throw_magic", "missile_throw_slimy", "missile_throw_web1",
                 "missile_throw_web2", "crd_bomb_throw", "missile_arrow", "missile_arrow_fire", "missile_arrow_ice",
                 "missile_arrow_poison", "missile_arrow_epic", "missile_ice_bolt", "missile_fire_bolt",
                 "missile_poison_bolt", "missile_magic", "arcane_bolt", "missile_arrow_wall", "missile_magic_reflect",
                 "missile_deflect", "meteor_swoosh", "missile_bullet", "missile_dagger", "missile_elec_disp",
                 "attack_fire", "attack_ice"}};
  AddRange(throws.names, "missile_elec", 1, 2);
  // A card flying to its place, a portrait swapped, the communication rose's cards turning over.
  for (const char* name : {"item_fly", "card_flip1", "card_flip2"}) throws.names.push_back(name);
  families.push_back(std::move(throws));

  // Blasts, crashes and quakes: a long low rumble.
  families.push_back({{0.6f, 120, 50, 0.5f, 4},
                      {"exp_charge", "barrel_crash0", "barrel_crash1", "barrel_exp", "bomb_exp", "spear_floor",
                       "trap_arm", "boulder_destroy", "boulder_crack", "boulder_fall", "boss\\urn_trigger",
                       "boss\\urn_crush1", "boss\\urn_crush2", "shake_big", "shake_small1", "shake_small2", "shockw",
                       "shockw_fire", "shockw_ice", "shockw_poison"}});

  // Shields: a bright ring.
  families.push_back({{0.25f, 900, 600, 0.3f, 10},
                      {"shield_hit", "shield_block", "shield_mag_block", "shield_appear", "shield_mag_appear",
                       "shield_destroy", "shield_mag_destroy"}});

  // Drops, pickups and notices: a rising chime.
  families.push_back({{0.2f, 1200, 1600, 0.25f, 12},
                      {"drop_turd", "drop_gold0", "drop_gold1", "drop_gold2", "drop_chalice", "drop_chalice2",
                       "drop_card", "drop_vial", "drop_hourglass", "drop_bomb", "drop_quiver", "drop_scroll",
                       "card_diamond_0", "drop_bag", "drop_key", "drop_precious_stone", "drop_pickup",
                       "drop_chalice_pickup", "drop_chalice2_pickup", "point_added_mana", "point_added", "star_appear",
                       "star_collect", "star_disappear", "orb_hp_bounce", "emoticon_show", "level_paper_open",
                       "dung_notify_close", "chest_open", "card_notify", "achiev_notify", "summary_badge",
                       "card_communication_bubble"}});

  // Spells on the board: a slow rising shimmer.
  families.push_back({{0.5f, 400, 900, 0.3f, 5},
                      {"teleport_app", "teleport_dis", "summon_spark", "summon_spark_hit", "monst_misc\\freeze",
                       "monst_misc\\freeze_over", "monst_misc\\stun", "pl_stun_loop", "cursed_chest\\close_land",
                       "cursed_chest\\cursed_chest_jingle", "cursed_chest\\magic_static_loop", "cursed_chest\\open",
                       "erectus\\statue_flames_portal_opens", "pl_portal_enter", "pl_special_spell",
                       "summary_points_loop"}});

  // The heroes' voices on the board: a short hummed call, three idle, four hurt and one dying.
  Family voices{{0.35f, 330, 260, 0.3f, 6}, {}, "voices\\"};
  for (const char* hero : {kSampleHeroClass, kLockedHeroClass}) {
    AddRange(voices.names, std::string(hero) + "_idle_", 0, 2);
    AddRange(voices.names, std::string(hero) + "_hit_", 0, 3);
    voices.names.push_back(std::string(hero) + "_death_0");
  }
  families.push_back(std::move(voices));
  return families;
}

// The i-th member of a family: five pitch steps around the family's tone.
Tone Variant(Tone tone, size_t index) {
  const float factor = 0.88f + 0.06f * float(index % 5);
  tone.startHz *= factor;
  tone.endHz *= factor;
  return tone;
}

// Eight bars of a slow minor arpeggio over a held root: a few seconds that loop without a seam.
// `transpose` scales every pitch: the screens' ambient tunes are the menu's tune a step away.
std::vector<float> MenuTune(float transpose = 1.0f) {
  constexpr float kNote = 0.5f;
  const float notes[] = {220.0f, 261.63f, 329.63f, 392.0f, 329.63f, 261.63f, 246.94f, 293.66f,
                         349.23f, 293.66f, 246.94f, 196.0f, 220.0f, 261.63f, 329.63f, 440.0f};
  const size_t perNote = size_t(kNote * kSoundRate);
  std::vector<float> samples(perNote * std::size(notes), 0.0f);
  for (size_t n = 0; n < std::size(notes); ++n)
    for (size_t i = 0; i < perNote; ++i) {
      const double t = double(i) / kSoundRate;
      const double envelope = std::min(1.0, t / 0.02) * std::exp(-3.0 * t);
      const double phase = 2 * M_PI * notes[n] * transpose * t;
      samples[n * perNote + i] += float(0.3 * envelope * (0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] += float(0.08 * std::sin(2 * M_PI * 110.0 * transpose * double(i) / kSoundRate));
  return samples;
}

}  // namespace

std::vector<std::string> DskSoundNames() {
  std::vector<std::string> names;
  for (const Family& family : Families())
    for (const std::string& name : family.names) names.push_back(family.folder + name + ".ogg");
  return names;
}

bool BuildDskSounds(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  for (const Family& family : Families())
    for (size_t i = 0; i < family.names.size(); ++i) {
      std::vector<uint8_t> ogg;
      if (!BuildTone(Variant(family.tone, i), ogg, error) ||
          !WriteNamedFile(folder, family.folder + family.names[i] + ".ogg", ogg, error))
        return false;
    }
  std::vector<uint8_t> music;
  if (!EncodeVorbis(MenuTune(), music, error) || !WriteNamedFile(folder, kMainMenuMusic, music, error)) return false;
  std::vector<std::pair<std::string, float>> ambients = {
      {DskGUINavigator::GetScreenMusic(SCREEN_BATTLE_REWARD), 1.12f},
      {DskGUINavigator::GetScreenMusic(SCREEN_LOCATION), 0.89f},
      {DskGUINavigator::GetScreenMusic(SCREEN_BATTLE_SUMMARY), 0.75f},
      // The battle's: the arena's tune, its faster layer for the fight, and the board scene's.
      {"music\\arena4.ogg", 0.84f},
      {"music\\arena4_battle.ogg", 1.26f},
      {"music\\maze.ogg", 0.94f}};
  // The arenas of the floors before the last: three arenas in two variants, each with its layer.
  for (int arena = 1; arena <= 3; ++arena)
    for (int variant = 1; variant <= 2; ++variant) {
      const std::string name = "music\\arena" + std::to_string(arena) + "_" + std::to_string(variant);
      const float transpose = 0.8f + 0.05f * float(2 * arena + variant);
      ambients.emplace_back(name + ".ogg", transpose);
      ambients.emplace_back(name + "_battle.ogg", transpose * 1.5f);
    }
  for (const auto& [name, transpose] : ambients) {
    std::vector<uint8_t> ambient;
    if (!EncodeVorbis(MenuTune(transpose), ambient, error) || !WriteNamedFile(folder, name, ambient, error))
      return false;
  }
  return true;
}

}  // namespace Vyr::Content
