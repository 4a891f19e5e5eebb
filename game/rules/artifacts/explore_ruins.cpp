/*
 * Settles a gamble when the offer is built and pays it out when executed. The presence of an
 * object in the single item is the stored result, so Execute draws nothing and repeating it cannot
 * change the outcome. A win pushes a gemstone event to the hero; a loss plays a sound and reports
 * an achievement event.
 */
#include "game/rules/artifacts/explore_ruins.h"

#include <utility>

#include "engine/audio/audio.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(ExploreRuins, DskLocationActionType)

ExploreRuins::ExploreRuins(std::string name) : DskLocationActionType(std::move(name)) {}

ExploreRuins::~ExploreRuins() = default;

DskLocationItemList ExploreRuins::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationOptionObject entry;
  // Scales a 32-bit draw by 2^-32: 0x40000000 becomes 0.25 and wins, 0xC0000000 becomes 0.75 and
  // loses. A loss leaves the entry's object null.
  if (static_cast<float>(context.random.Next()) * 0x1p-32f < 0.5f) entry.object = new Vyr::Object("success");
  return {entry};
}

bool ExploreRuins::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                           IDskLocationScreen*) {
  // Only presence is tested, not the object's name.
  if (ItemAs<Vyr::Object>(items, 0)) {
    if (!hero) return Vyr::Fail("ExploreRuins::Execute -> no hero");
    hero->PushRunEvent(new DskCharParamEvent(CP_GEMSTONES, 3, true, false));
    Vyr::Log(Vyr::LOG_TRACE, "ExploreRuins::Execute -> gemstones granted");
    return true;
  }
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  // Sound is optional: with no manager, audio not ready or no such sound, the loss is still
  // handled below.
  if (sounds && Vyr::Audio::IsReady()) {
    if (Vyr::Sound* sound = sounds->GetSound(kLostSound, true)) {
      sound->Play(0.8f, 0.0f, false, 1.0f, 0, 0.0f, false, false, Vyr::SP_MEDIUM);
      // The manager keeps the sound cached; one only this lookup held would stop as it is released.
      if (sound->GetRefCount() > 1) sound->Release();
    }
  }
  Vyr::Log(Vyr::LOG_TRACE, "ExploreRuins::Execute -> gemstones declined");
  if (IDskGame* game = DskGameEdges::Game()) {
    DskAchievementEvents::LostGamble lost;
    game->ProcessEvent(&lost);
  }
  // A lost gamble also counts as carried out, so it returns true just like a win.
  return true;
}

}  // namespace DskLocationActions
