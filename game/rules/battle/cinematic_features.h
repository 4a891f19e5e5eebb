#pragma once
// A filming aid: while a battle runs, Ctrl+M drops the next monster of a prepared sequence onto
// the board with its appear animation and, optionally, its first intent chosen; it can also space
// the opening appearances of a battle evenly. While it exists it is the one instance of its class.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "launcher/gui/key_shortcuts.h"

class DskMonsterClass;

class DskCinematicFeatures : public Vyr::Object, public Vyr::SingletonEx<DskCinematicFeatures> {
  VYR_DECLARE_CLASS(DskCinematicFeatures)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kShortcutText = "ctrl + M";
  static constexpr int32_t kKeyM = 0x4D;

  explicit DskCinematicFeatures(std::string name = "unnamed");

  int Update(Vyr::VyrTime elapsed) override;

  // The class names joined with ",".
  std::string GetMonsterSequence() const;
  // Split at commas and spaces; unknown names are logged and skipped; the next spawn is the first.
  void SetMonsterSequence(const std::string& text);
  // The class the next spawn uses, or empty text.
  std::string GetNextMonster() const;
  void SpawnNextMonster();

  // The spacing of the opening appearances when the current instance is enabled.
  static bool OverrideAppearInterval(float& interval);

  bool enabled = true;
  float monsterAppearInterval = 1.0f;
  bool selectMonsterIntent = true;

 private:
  std::vector<Vyr::StrongRef<DskMonsterClass>> sequence_;
  uint32_t nextIndex_ = 0;
  OrvKeyShortcutList shortcuts_;
};
