/*
 * Builds and removes the board that the figure tests share, and implements the recorders placed on
 * it. SetUp routes sound into the recorder before the figure enters the arena, then gives the hero
 * fixed battle values and fills the effects manager with two counting effects. Tests then drive
 * the figure with Step and read the sounds with Played, which also empties the recorder.
 */
#include "tests/game/rules/battle/figure_fixture.h"

#include <algorithm>

#include "engine/anim/hierarchy_manager.h"
#include "engine/audio/sound_manager.h"
#include "engine/fx/effect_manager.h"
#include "tests/engine/anim/hierarchy_fixture.h"

namespace BattleTest {

VYR_IMPLEMENT_CLASS(RecordingEffect, "BattleTestRecordingEffect", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(RecordingEffect, DskActionFXBase))

int32_t SoundRecorder::Play(Vyr::Sound* sound, float, float, bool, float, uint32_t, float, bool, bool,
                            Vyr::SoundPriority) {
  names.push_back(sound->GetName());
  return 0;
}

int EventLog::ProcessEvent(Vyr::VyrEvent* event) {
  kinds.push_back(event->kind);
  // Without an arena the clock is logged as 0, so both vectors stay the same length and an index
  // found in kinds is valid in clocks.
  clocks.push_back(arena ? arena->battleClock : 0);
  return 1;
}

size_t EventLog::Count(const void* kind) const { return std::count(kinds.begin(), kinds.end(), kind); }

void FigureFixture::SetUp() {
  BattleFixture::SetUp();
  EmwSoundOutput::Set(&sounds);
  for (const char* name :
       {"sound_emw\\shield_hit.ogg", "sound_emw\\shield_destroy.ogg", "sound_emw\\shield_appear.ogg",
        "sound_emw\\shield_block.ogg", "sound_emw\\hit_player1.ogg", "sound_emw\\hit_player2.ogg",
        "sound_emw\\hit_player3.ogg", "sound_emw\\boulder_destroy.ogg", "sound_emw\\teleport_app.ogg"})
    Vyr::SoundManager::Instance()->InsertObject(new Vyr::Sound(name));
  Vyr::EffectManager::Get()->InsertObject(new Vyr::ParticleEffect("effects\\all_block_fx.vyr"));
  Vyr::HierarchyManager::Get()->InsertObject(AnimTest::MakeStandInFigure("hero\\knight.vyr"));

  // The camera looks at the figure, so its sounds are heard.
  arena->viewLeft = 0;
  arena->viewRight = 1920;
  arena->cameraX = 100;
  arena->cameraY = 100;
  figure->SetPos(100, 100);
  ASSERT_TRUE(figure->SetHierarchy("hero\\knight.vyr", 0));
  ASSERT_TRUE(arena->InsertDungObj(figure.Get(), false));
  figure->SetBattleComponent(hero->piles.Get());
  Values().hitPoints = 30;
  Values().maxHitPoints = 50;
  Values().block = 4;
  Values().mana = 3;

  effects = new DskCommonEffectsManager();
  heal = new RecordingEffect("player_heal");
  addMana = new RecordingEffect("add_mana");
  effects->InsertObject(heal, DskCommonEffectsManager::EFFECTS, 1);
  effects->InsertObject(addMana, DskCommonEffectsManager::EFFECTS, 1);
}

void FigureFixture::TearDown() {
  effects.Reset();
  // The recorder is a member of the fixture and dies with it, so the global output must stop
  // pointing at it first.
  EmwSoundOutput::Set(nullptr);
  BattleFixture::TearDown();
}

std::vector<std::string> FigureFixture::Played() {
  arena->FlushDungSounds(0.0f);
  std::vector<std::string> out;
  // The swap leaves the recorder empty, so the next call returns newer names only.
  out.swap(sounds.names);
  return out;
}

void FigureFixture::Step(uint32_t clock, float dt) {
  // The clock is set outright and does not follow dt: a test can jump to 5000 while the figure is
  // updated by 0.016 s.
  arena->battleClock = clock;
  figure->UpdateObj(dt, arena.Get());
}

}  // namespace BattleTest
