#include "game/run/retire_helpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "game/run/character_companion.h"
#include "game/run/character_instance.h"
#include "game/run/character_variants.h"
#include "game/run/loader_saver.h"
#include "game/run/run_events.h"
#include "game/run_screens/run_summary_gui.h"
#include "game/screens/common_gui.h"
#include "game/screens/navigator.h"
#include "game/town/town.h"
#include "launcher/app/app.h"

namespace {
constexpr uint32_t kEndlessBonusScore = 301;
constexpr const char* kRetireJingle = "music\\jingle_boss_trigger3.ogg";
}

DskRunScoreSummary::DskRunScoreSummary(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  int64_t sum = 0;
  for (const auto& event : hero->GetEventLog()) {
    auto* score = Vyr::Cast<DskScoreRunEvent>(event.Get());
    if (!score) continue;
    sum += score->points;
    auto it = std::find_if(entries.begin(), entries.end(), [score](const Entry& entry) {
      return entry.scoreType == score->scoreType && entry.points == score->points;
    });
    if (it == entries.end()) entries.push_back({score->scoreType, score->points, 1});
    else ++it->count;
  }
  total = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void DskRetireHelpers::PushRetireScoreEvents(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  if (hero->gameVariant == GAME_VARIANT_ENDLESS) {
    int32_t total = DskRunScoreSummary(hero).total;
    auto points = static_cast<int32_t>(std::floor(static_cast<float>(total) * 0.25f));
    int32_t blocks = (hero->GetCharParam(CP_FLOOR) - 1) / 12 + 1;
    for (int32_t i = 0; i < blocks; ++i) {
      Vyr::StrongRef<DskScoreRunEvent> bonus(new DskScoreRunEvent(kEndlessBonusScore));
      bonus->points = points;
      hero->PushRunEvent(bonus.Get());
    }
  }
  Vyr::StrongRef<DskRunEvent> close(new DskCloseRunEvent(DskCloseRunEvent::RETIRE));
  hero->PushRunEvent(close.Get());
  if (hero->battleTime + hero->locationTime > 0) hero->SaveFinishedRun();
  else DskLoaderSaver::DeleteCharacter(hero->GetSaveId());
}

void DskRetireHelpers::RetireCharacter(DskCharacterInstanceBase* hero) {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!hero || !navigator) return;
  const DskRetireSummary info(hero);
  const bool solo = info.singlePlayer != 0;
  const int32_t variant = hero->gameVariant;
  Vyr::StrongRef<DskGUIScreenTransition> transition(
      new DskGUIScreenTransition(navigator->GetCurrentScreen(), SCREEN_BATTLE_SUMMARY));
  transition->onStart = [] {
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->RefreshBottomBar();
  };
  transition->onSwitch = [info, solo, variant] {
    OrvApp* app = OrvApp::Instance();
    DskTown::ShowAlone(app);
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::ZOOM_OUT);
    DskRunSummaryGUI::Open(info, !solo, variant);
    Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
    if (sounds && Vyr::Audio::IsReady()) sounds->PlayStreamOnce(kRetireJingle, 1.0f);
  };
  transition->SetStandardFade();
  navigator->QueueTransition(transition.Get());
}
