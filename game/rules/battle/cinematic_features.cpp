/*
 * Holds a list of monster classes and a running index into it, and on a key press puts the class
 * at that index on the current arena. Setting the sequence text resolves names to classes and
 * resets the index; Update lets the shortcut list call SpawnNextMonster. A spawn advances the
 * index, looks for a free place, builds the monster there and queues its controllers one after
 * another. OverrideAppearInterval stands apart from this path: it is static and reads the settings
 * of the current instance, if there is one.
 */
#include "game/rules/battle/cinematic_features.h"

#include <memory>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/board/dungeon_space.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_appear_controller.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
using C = DskCinematicFeatures;

// A null name falls back to "unnamed", because a std::string must not be built from a null
// pointer.
Vyr::Object* CreateNamed(const char* name) { return new DskCinematicFeatures(name ? name : "unnamed"); }
Vyr::RefObj* CreateDefault() { return new DskCinematicFeatures("unnamed"); }
}  // namespace

void DskCinematicFeatures::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>(
      "Enabled", 0, [](C& c) { return c.enabled; }, [](C& c, const bool& v) { c.enabled = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, float>(
      "Monster appear interval", 0, [](C& c) { return c.monsterAppearInterval; },
      [](C& c, const float& v) { c.monsterAppearInterval = v; }));
  // Writing this property goes through SetMonsterSequence, so it looks the names up again and
  // restarts the sequence even when the text is unchanged.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, std::string>(
      "Monster sequence", 0, [](C& c) { return c.GetMonsterSequence(); },
      [](C& c, const std::string& v) { c.SetMonsterSequence(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>(
      "Select monster intent", 0, [](C& c) { return c.selectMonsterIntent; },
      [](C& c, const bool& v) { c.selectMonsterIntent = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, std::string>(
      "Next monster", Vyr::ValueProperty::FLAG_READ_ONLY, [](C& c) { return c.GetNextMonster(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, std::string>(
      "Spawn monster shortcut", Vyr::ValueProperty::FLAG_READ_ONLY, [](C&) { return std::string(C::kShortcutText); }));
}

VYR_IMPLEMENT_CLASS(DskCinematicFeatures, "DskCinematicFeatures", &CreateNamed, &CreateDefault, nullptr,
                    &DskCinematicFeatures::RegisterProperties, VYR_BASE(DskCinematicFeatures, Vyr::Object))

DskCinematicFeatures::DskCinematicFeatures(std::string name) : Object(std::move(name)) {
  OrvKeyShortcut spawn("Spawn next monster", kKeyM, OrvKeyShortcut::CTRL, 0);
  spawn.action = [this] { SpawnNextMonster(); };
  shortcuts_.Add("Spawn next monster", std::move(spawn));
}

int DskCinematicFeatures::Update(Vyr::VyrTime elapsed) {
  // While disabled the shortcut is not processed, but the base update still runs and gives the
  // result.
  if (enabled) shortcuts_.Process();
  return Object::Update(elapsed);
}

std::string DskCinematicFeatures::GetMonsterSequence() const {
  std::string text;
  for (const auto& cls : sequence_) {
    if (!text.empty()) text += ",";
    text += cls->GetName();
  }
  return text;
}

void DskCinematicFeatures::SetMonsterSequence(const std::string& text) {
  sequence_.clear();
  // The index restarts with the list, so a new sequence begins at its first resolved class and not
  // partway through.
  nextIndex_ = 0;
  DskMonsterManager* manager = DskMonsterManager::Instance();
  for (const std::string& piece : Vyr::SplitStringAny(text, ", ")) {
    // A comma followed by a space can leave an empty piece between the two separators; it is no
    // name and must not cause a warning.
    if (piece.empty()) continue;
    // Without a manager each name counts as unknown, so the sequence stays empty and the next
    // spawn fails.
    if (DskMonsterClass* cls = manager ? manager->FindByName(piece.c_str()) : nullptr)
      sequence_.emplace_back(cls);
    else
      Vyr::Log(Vyr::LOG_WARNING, "DskCinematicFeatures::SetMonsterSequence -> no monster class '%s'", piece.c_str());
  }
}

std::string DskCinematicFeatures::GetNextMonster() const {
  if (sequence_.empty()) return {};
  // The index is wrapped when read, not when stored: with three classes and nextIndex_ at 4, 4 % 3
  // picks the second class. The empty check above keeps the modulo from dividing by zero.
  return sequence_[nextIndex_ % sequence_.size()]->GetName();
}

void DskCinematicFeatures::SpawnNextMonster() {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (!arena) {
    return Vyr::Fail<void>("DskCinematicFeatures::SpawnNextMonster -> no dungeon");
  }
  if (sequence_.empty()) {
    return Vyr::Fail<void>("DskCinematicFeatures::SpawnNextMonster -> monster sequence is empty");
  }
  DskMonsterClass* cls = sequence_[nextIndex_ % sequence_.size()].Get();
  // Advanced before the place search, so an attempt that finds no room still moves on to the
  // following class.
  ++nextIndex_;

  DskDungeonSpaceQuery query;
  // The filters take their sizes from the class, since the monster object is not made until a
  // place is known.
  query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(cls->monsterRadius));
  query.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(cls->colliderSize.x, cls->colliderSize.y,
                                                                      cls->colliderSize.z, cls->colliderCenterOffset));
  query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
  std::optional<Vyr::Point2D<float>> place = arena->GetSpace().FindRandomFreePosition(query);
  if (!place) {
    return Vyr::Fail<void>("DskCinematicFeatures::SpawnNextMonster -> failed to find place for monster");
  }

  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, cls, 0);
  if (!monster) return;
  monster->SetPos(place->x, place->y);
  const DskDungeonSpace& space = arena->GetSpace();
  // The direction is centre minus place, which turns the monster towards the middle of the space:
  // centre (10, 10) and place (4, 13) give (6, -3).
  DskDungeonHelpers::TurnObjTowards(monster.Get(), {space.GetCentreX() - place->x, space.GetCentreY() - place->y});
  arena->InsertDungObj(monster.Get(), false);

  Vyr::StrongRef<DskMonsterAppearController> appear(new DskMonsterAppearController());
  appear->restoreOpacity = true;
  appear->startTime = arena->battleClock;
  monster->PushController(appear.Get());

  if (!selectMonsterIntent) return;
  if (DskMonsterActionBase* action = monster->GetMonsterAction(arena)) {
    Vyr::StrongRef<DskMonsterChooseIntentController> intent(new DskMonsterChooseIntentController());
    intent->intentIndex = action->GetId();
    // Read after the appear controller was pushed, so the intent starts when the queued
    // controllers end and does not overlap the appearance.
    intent->startTime = monster->GetControllersEndTime();
    monster->PushController(intent.Get());
  }
}

// The caller's interval is written only when true is returned; with no instance, or a disabled
// one, it keeps its value.
bool DskCinematicFeatures::OverrideAppearInterval(float& interval) {
  DskCinematicFeatures* features = Instance();
  if (!features || !features->enabled) return false;
  interval = features->monsterAppearInterval;
  return true;
}
