/*
 * Registers the voiceline manager with the class system and exposes its list as a property,
 * leaving the list handling itself to the DskListManager base.
 */
#include "game/screens/run_screens/octopus_voiceline_manager.h"

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/interfaces.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/core/singleton.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/resource_class.h"
#include "game/screens/common/communication_voiceline_balloon.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "launcher/app/app.h"

VYR_CLASS(DskOctopusVoicelineManager, Vyr::Object)

void DskOctopusVoicelineManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskOctopusVoicelineManager;
  // The registration comes from the list base; the string is the label passed for this list,
  // separate from the content folder name in kFolder.
  M::RegisterListProperties(cls, "Octopus voicelines");
}
