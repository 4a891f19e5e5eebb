/*
 * Shows one battle as a row of three slots, slot 0 for the run's own hero and slots 1 and 2 for
 * teammates, each with a portrait, an enemy and a location. SetFloor must come before the filling,
 * since FillCharacter and the hero's part of FillFromEvent refuse to work on an unset floor. Boss
 * battles get a marker widget placed by the enemy sprite: the end boss's goes with the removal of
 * the location, the early boss's with a new row colour. slots_ keeps strong references, so sprites
 * taken out of the layout stay valid.
 */
#include "game/screens/almanac/floor_widget.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/battle_finished_event.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/run_map.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskFloorListShared;

namespace {
constexpr const char* kMemberNames[3] = {"Member1", "Member2", "Member3"};
constexpr const char* kEnemyNames[3] = {"Enemy1", "Enemy2", "Enemy3"};
constexpr const char* kLocationNames[3] = {"Loc1", "Loc2", "Loc3"};
constexpr int32_t kFinalFloor = 12;

// The monster has to be a boss confined to floor 12: a range of 12 to 12 passes, 11 to 12 does
// not.
bool IsFinalBoss(const DskMonsterClass* monster) {
  return monster && monster->boss && monster->floorRange.x == kFinalFloor && monster->floorRange.y == kFinalFloor;
}

void LogFloorNotSet() {
  Vyr::Log(Vyr::LOG_ERROR, "DskFloorWidget::FillCharacter -> floor has to be set before filling character");
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskFloorWidget, "DskFloorWidget", &Vyr::NamedFactoryOf<DskFloorWidget>,
                    &Vyr::DefaultFactoryOf<DskFloorWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskFloorWidget, Vyr::GUIWidget))

DskFloorWidget::DskFloorWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  Vyr::GUIWidget* layout = DskGUIHelpers::LoadVyrFile(kLayoutFile);
  // A layout that fails to load is replaced by an empty widget, so layout_ can be used without a
  // check from here on.
  layout_ = Vyr::AdoptRef(layout ? layout : new Vyr::GUIWidget("layout"));
  SetSize(layout_->GetSize());
  InsertObject(layout_.Get());
  groupColour_ = Vyr::AdoptRef(GetWidgetOrCreateRect(layout_.Get(), "Group color"));
  floorLabel_ = Vyr::AdoptRef(GetWidgetOrCreateText(layout_.Get(), "Floor"));
  for (uint32_t i = 0; i < 3; ++i) {
    slots_[i].member = Vyr::AdoptRef(GetWidgetOrCreateSprite(layout_.Get(), kMemberNames[i]));
    slots_[i].enemy = Vyr::AdoptRef(GetWidgetOrCreateSprite(layout_.Get(), kEnemyNames[i]));
    slots_[i].location = Vyr::AdoptRef(GetWidgetOrCreateSprite(layout_.Get(), kLocationNames[i]));
  }
}

DskFloorWidget::~DskFloorWidget() = default;

void DskFloorWidget::SetFloor(int32_t floor) {
  if (floor == floor_) return;
  floor_ = static_cast<int16_t>(floor);
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("floor_no");
  // The label receives finished text, not a string table key.
  floorLabel_->SetUseTable(false);
  floorLabel_->SetLabel(Vyr::FormatString(pattern, 1, std::to_string(floor)));
}

void DskFloorWidget::FillFromEvent(const DskBattleFinishedEvent& event, DskCharacterInstanceBase* hero) {
  const auto& others = event.teammates;
  // Teammates are numbered from 0 in the event but sit in slots 1 and 2. With one teammate, slot 1
  // takes others[0] and slot 2 is cleared; with more than two, both slots stay as they were.
  if (others.size() <= 2) {
    for (uint32_t slot = 1; slot <= 2; ++slot) {
      if (slot <= others.size()) {
        const auto& mate = others[slot - 1];
        const DskRunMapPath path{mate.monsterClass, mate.locationClass};
        // A teammate without a monster passes a null path, which makes FillCharacter clear the
        // slot.
        FillCharacter(slot, mate.characterClass.Get(), mate.monsterClass ? &path : nullptr);
      } else {
        FillCharacter(slot, nullptr, nullptr);
      }
    }
  }
  if (floor_ < 1) {
    LogFloorNotSet();
    return;
  }
  if (!hero) return;
  if (DskCharacterClass* heroClass = hero->GetCharacterClass())
    slots_[0].member->SetSpriteId(heroClass->portraitSpriteId);
  // A run whose map does not reach the floor has no chosen path there.
  if (!hero->GetRunMap().IsValidFloor(floor_)) return;
  const DskRunMapPath* path = hero->GetRunMap().GetSelectedPath(floor_);
  if (!path || !path->monsterClass) return;
  slots_[0].enemy->SetSpriteId(path->monsterClass->iconSprite);
  if (IsFinalBoss(path->monsterClass.Get())) {
    AddEndBossMarker(0);
    return;
  }
  if (path->locationClass) slots_[0].location->SetSpriteId(path->locationClass->iconSpriteId);
  if (path->monsterClass->boss) AddEarlyBossMarker(0);
}

void DskFloorWidget::FillCharacter(uint32_t slot, const DskCharacterClass* member, const DskRunMapPath* path) {
  if (floor_ <= 0) {
    LogFloorNotSet();
    return;
  }
  if (slot > 2) {
    return Vyr::Fail<void>("DskFloorWidget::FillCharacter -> unexpected id value");
  }
  Slot& s = slots_[slot];
  if (member && path && path->monsterClass) {
    s.member->SetSpriteId(member->portraitSpriteId);
    s.enemy->SetSpriteId(path->monsterClass->iconSprite);
    // The floor number alone decides for a teammate, whereas the hero's slot asks IsFinalBoss.
    // Returning here keeps the location from being set and the early marker from being added to
    // the same slot.
    if (floor_ == kFinalFloor) {
      AddEndBossMarker(slot);
      return;
    }
    if (path->locationClass) s.location->SetSpriteId(path->locationClass->iconSpriteId);
    if (path->monsterClass->boss) AddEarlyBossMarker(slot);
    return;
  }
  for (Vyr::GUISpriteWidget* sprite : {s.member.Get(), s.enemy.Get(), s.location.Get()}) sprite->DetachFromParents();
}

void DskFloorWidget::AddMarker(const char* file, Vyr::GUISpriteWidget* enemy, float dx, float dy) {
  Vyr::StrongRef<Vyr::GUIWidget> marker = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(file));
  if (!marker) return;
  const Vyr::Point3D<float> at = enemy->GetPosition();
  marker->SetPosition({at.x + dx, at.y + dy, at.z});
  layout_->InsertObject(marker.Get(), Vyr::GUIWidget::WIDGETS, 1);
}

void DskFloorWidget::AddEndBossMarker(uint32_t slot) {
  Slot& s = slots_[slot < 3 ? slot : 0];
  s.location->DetachFromParents();
  Vyr::Point3D<float> at = s.enemy->GetPosition();
  // The shift comes before AddMarker, which reads the sprite's position: an enemy at x 40 moves to
  // 55 and its marker lands at 54.75. A second call for the same slot would shift it again.
  at.x += 15;
  s.enemy->SetPosition(at);
  AddMarker(kEndBossMarker, s.enemy.Get(), -0.25f, 0.25f);
}

// The colour belongs to the whole row, so one slot with an early boss is enough to change it.
void DskFloorWidget::AddEarlyBossMarker(uint32_t slot) {
  AddMarker(kEarlyBossMarker, slots_[slot < 3 ? slot : 0].enemy.Get(), -0.5f, 0);
  groupColour_->SetColor(Vyr::Color(kEarlyBossColour));
}
