/*
 * Answers questions about saved heroes by loading them in turn into a temporary holder, and
 * formats play times. IsFirstRun maps the game variant to two save kinds and has AnySatisfies walk
 * the files of each until the predicate accepts a hero. The holder has room for one hero, so it is
 * emptied before each load, and a predicate must not keep the pointer it is given.
 */
#include "game/screens/gui_helpers.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/storage/root.h"
#include "game/run/character_instance.h"
#include "game/run/loader_saver.h"
#include "game/run/run_events.h"

namespace DskGUIHelpers {

namespace {

// Holds the one hero being examined; the next load replaces it.
class FirstRunDecider : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  FirstRunDecider() : Vyr::DynGroupHelper<Vyr::Object>("decider") {
    hero_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroupCount(1);
    SetGroup(0, &hero_);
  }
  // The group is detached here while hero_ still exists, as members are destroyed before the base
  // class.
  ~FirstRunDecider() override { RemoveAllGroups(true); }

  DskCharacterInstanceBase* Loaded() {
    std::vector<Vyr::Object*> held;
    EnumObjects(0, held);
    return held.empty() ? nullptr : Vyr::Cast<DskCharacterInstanceBase>(held.front());
  }
  void Empty() {
    if (Vyr::Object* hero = Loaded()) RemoveObject(hero, 0);
  }

 private:
  Vyr::StdVectorDynGroup<Vyr::Object, 0> hero_;
};

bool AnySatisfies(FirstRunDecider& decider, int kind, const std::function<bool(DskCharacterInstanceBase*)>& predicate) {
  for (const std::string& name : DskLoaderSaver::ListFiles(kind)) {
    // Other files in a slot folder are no heroes; loading one would set it aside as damaged.
    if (!DskLoaderSaver::IsCharacterFileName(name)) continue;
    decider.Empty();
    if (!DskLoaderSaver::LoadCharacter(&decider, 0, kind, name)) continue;
    // Loaded is null when the held object is not a hero, so the predicate never sees a null
    // pointer.
    if (DskCharacterInstanceBase* hero = decider.Loaded(); hero && predicate(hero)) return true;
  }
  return false;
}

}  // namespace

bool RunWasVictorius(DskCharacterInstanceBase* hero) {
  if (hero) {
    const DskRunEventList& events = hero->GetEventLog();
    // Newest first: the latest close event decides, even when an older one was a win.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (auto* close = Vyr::Cast<DskCloseRunEvent>(it->Get())) return close->outcome == DskCloseRunEvent::WIN;
  }
  Vyr::Root::Log(Vyr::LOG_ERROR, "DskGUIHelpers::RunWasVictorius -> no closerunevent found");
  return false;
}

bool IsFirstRun(const std::function<bool(DskCharacterInstanceBase*)>& predicate, DskGameVariant variant) {
  int kinds[2];
  switch (variant) {
    case GAME_VARIANT_STANDARD:
      kinds[0] = 2, kinds[1] = 4;
      break;
    case GAME_VARIANT_ENDLESS:
      kinds[0] = 10, kinds[1] = 12;
      break;
    default:
      return true;
  }
  if (!predicate) return true;
  Vyr::StrongRef<FirstRunDecider> decider(new FirstRunDecider);
  // A match in the first kind settles the answer without reading the second.
  for (int kind : kinds)
    if (AnySatisfies(*decider, kind, predicate)) return false;
  return true;
}

std::string FormatTime(float seconds) {
  // The rounding is done in double so that no float beyond the int range reaches the conversion.
  const double rounded = seconds >= 0 ? static_cast<double>(seconds) + 0.5 : 0.0;
  const auto s = static_cast<int64_t>(rounded < 2147483647.0 ? rounded : 2147483647.0);
  // 90061 seconds give 25 hours and so 1 day, printed as "1d 01:01:01". The largest value comes to
  // 24855 days and still fits the buffer.
  const int64_t h = s / 3600, days = h / 24;
  char text[32];
  if (days != 0)
    std::snprintf(text, sizeof text, "%dd %02d:%02d:%02d", static_cast<int>(days), static_cast<int>(h % 24),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  else
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(h), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
  return text;
}

}  // namespace DskGUIHelpers
