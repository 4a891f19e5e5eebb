/*
 * Publishes the monster, sound, effect, easing and decal enums to the AngelScript engine, so that
 * scripts can use the names in place of numbers. Each enum's type is registered first and its
 * values after it. The numbers are written out here by hand, so a change to a matching C++ enum
 * has to be repeated in this table.
 */
#include "game/monsters/monster_script_types.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

using Values = std::initializer_list<std::pair<const char*, int32_t>>;

// The type has to exist before the engine accepts values for it, hence the order of the two calls.
// The names are read only during the call, so the temporary lists passed in are enough.
void RegisterEnum(Vyr::asIScriptEngine* engine, const char* name, Values values) {
  engine->RegisterEnum(name);
  for (const auto& [valueName, value] : values) engine->RegisterEnumValue(name, valueName, value);
}

}  // namespace

// Call it once per engine and before compiling scripts that use these names, since a script can
// only refer to what is already registered.
void RegisterMonsterScriptInterface(Vyr::asIScriptEngine* engine) {
  // Each value carries its own number, so the order of the entries has no effect: DMS_DEAD is 9
  // although it is listed fourth.
  RegisterEnum(engine, "EmwMonsterState",
               {{"DMS_IDLE", 0}, {"DMS_MOVE_TO_DEST", 1}, {"DMS_ATTACK", 2}, {"DMS_DEAD", 9},
                {"DMS_DEAD_PRE_EXP", 10}, {"DMS_JUMP", 4}, {"DMS_STONESKIN", 5}, {"DMS_CASTING", 3},
                {"DMS_APPEAR", 6}, {"DMS_HIDDEN", 8}, {"DMS_DISAPPEAR", 7}});
  RegisterEnum(engine, "EmwDungSoundPriority", {{"EDSP_LOW", 0}, {"EDSP_MEDIUM", 1}, {"EDSP_HIGH", 2}});
  RegisterEnum(engine, "EmwMonsterDmgResult", {{"EMDR_NORMAL", 0}, {"EMDR_REJECTED", 1}, {"EMDR_DEATH", 2}});
  RegisterEnum(engine, "HierGenericEffectPreset",
               {{"HGEP_DEFAULT_APPEAR", 0}, {"HGEP_DEFAULT_DISAPPEAR", 1}, {"HGEP_ZOMBIE_DISAPPEAR", 2},
                {"HGEP_FROZEN_DISAPPEAR", 4}, {"HGEP_FIRE_DISAPPEAR", 5}, {"HGEP_SKELETON_DISAPPEAR", 3},
                {"HGEP_GOAT_DISAPPEAR", 6}});
  // Each flag is a separate power of two, so they can be combined: HGEF_BACKWARDS with
  // HGEF_FADE_OUT is 3. A new flag needs an unused bit, the next being 8192.
  RegisterEnum(engine, "HierGenericEffectFlags",
               {{"HGEF_BACKWARDS", 1}, {"HGEF_FADE_OUT", 2}, {"HGEF_FADE_FPS_LIMIT", 4}, {"HGEF_CRUMBLE_FPS_LIMIT", 8},
                {"HGEF_DELAY_FROM_TOP", 16}, {"HGEF_SCALING", 32}, {"HGEF_SCALING_FPS_LIMIT", 64},
                {"HGEF_COLOR", 128}, {"HGEF_COLOR_FPS_LIMIT", 256}, {"HGEF_FORWARD_GRAVITY", 512},
                {"HGEF_FORWARD_PULL", 1024}, {"HGEF_FORWARD_CRASH", 2048}, {"HGEF_FORWARD_BOUNCE", 4096}});
  RegisterEnum(engine, "EaseType",
               {{"EASE_LINEAR", 0}, {"EASE_SCURVE", 1}, {"EASE_BACK", 2}, {"EASE_QUAD", 3}, {"EASE_CUBIC", 4},
                {"EASE_BOUNCE", 5}, {"EASE_QUART", 6}, {"EASE_ELASTIC", 7}});
  // The numbers jump from 5 to 9, so they cannot be derived from the position in the list.
  RegisterEnum(engine, "EmwDecalPreset",
               {{"DECAL_BLOOD", 0}, {"DECAL_POISON", 1}, {"DECAL_CRATER", 2}, {"DECAL_CRATER_BIG", 3},
                {"DECAL_ICE", 4}, {"DECAL_ICE_BIG", 5}, {"DECAL_MUD_SMALL", 9}});
  {
    // The sound types number their names in order.
    static const char* const kSoundTypes[] = {"EDST_HIT_PAW", "EDST_HIT_CRUST", "EDST_HIT_WET", "EDST_HIT_PLAYER", "EDST_HIT_HARD", "EDST_HIT_ARMOR", "EDST_HIT_FROZEN", "EDST_HIT_FIRE", "EDST_BLOODSPLAT", "EDST_EXP_CHARGE", "EDST_BARREL_CRASH", "EDST_BARREL_EXP", "EDST_DEBRIS", "EDST_FOOTSTEP_SILENT", "EDST_FOOTSTEP_PLAYER", "EDST_FOOTSTEP_SKELETON", "EDST_FOOTSTEP_ARMORED", "EDST_FOOTSTEP_HOOF", "EDST_FOOTSTEP_SNAKE", "EDST_FOOTSTEP_SPIDER", "EDST_FOOTSTEP_ZOMBIE", "EDST_FOOTSTEP_BOSS"};
    engine->RegisterEnum("EmwDungSoundType");
    // The position is the value: EDST_HIT_PAW is 0 and EDST_FOOTSTEP_BOSS is 21. A name inserted
    // in the middle shifts all those after it, so new ones go at the end.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kSoundTypes)); ++i)
      engine->RegisterEnumValue("EmwDungSoundType", kSoundTypes[i], i);
  }
  RegisterEnum(engine, "EmwMonsterAttMode", {{"EMAM_NORMAL", 0}, {"EMAM_DOUBLE", 1}, {"EMAM_CRIT", 2}});
  RegisterEnum(engine, "EmwMonsterEvent",
               {{"EME_DEFAULT", 0}, {"EME_KANGAROO_HOP", 1}, {"EME_GHOST_HIDE", 2}, {"EME_GHOST_UNHIDE", 3},
                {"EME_WING_FLAP_START", 4}, {"EME_WING_FLAP_END", 5}});
  // Values are signed, which TRANS_GENERIC needs for its -1; 0 has no name here.
  RegisterEnum(engine, "EmwMonsterTransType", {{"TRANS_GENERIC", -1}, {"TRANS_TELEPORT", 1}, {"TRANS_PIMP_RAIN", 2}});
}
