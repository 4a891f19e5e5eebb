// Saves one hero and the global progress in a loop until it is killed: each round stores the round
// number in both, saves them as two blocks and prints the number once both have committed.
// Usage: hero_save_crash_child <save folder>
#include <cstdio>
#include <string>

#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/run/loader_saver.h"
#include "tests/engine/storage/save_test_classes.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  DskGameLayer::BindRulesEdges();
  Vyr::Root* root = Vyr::Root::Get();
  root->SetEchoToStdErr(false);
  Vyr::StrongRef<DskCharacterManager> characters(new DskCharacterManager("Characters"));
  Vyr::StrongRef<DskCharacterClass> knight(new DskCharacterClass("knight"));
  knight->startHp = 70;
  characters->InsertObject(knight.Get(), 0, 1);
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  manager->SetSaveOnDelete(false);
  manager->SetSavePath(argv[1]);
  manager->LoadInternal(13);
  if (!manager->GetCurProfile()) {
    auto* profile = new SaveTest::TestProfile("Runner");
    if (manager->InsertObject(profile, Vyr::SaveManager2::PROFILES) < 0) return 3;
    manager->SetCurProfile(profile);
    // The profile itself is written once; the rounds write its files only.
    if (!manager->SaveBlock(14)) return 3;
    manager->WaitForSaveThread();
  }
  DskDuskvaneData data;
  if (!DskLoaderSaver::LoadDuskvaneData(data)) return 4;
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("Runner"));
  hero->SetCharacterClass(knight.Get());
  if (!hero->ReInit()) return 5;
  hero->saveId = "20000101000000";
  for (uint32_t n = data.creationCounters[0] + 1;; ++n) {
    hero->monstersKilled = static_cast<int32_t>(n);
    hero->PushMarkerRunEvent(SaveTest::CrashTestText(n));
    data.creationCounters[0] = n;
    data.octopusVoicelines = {SaveTest::CrashTestText(n)};
    hero->SaveContinuingRun();
    if (!DskLoaderSaver::SaveDuskvaneData(data)) return 6;
    manager->WaitForSaveThread();
    std::printf("%u\n", n);
    std::fflush(stdout);
  }
}
