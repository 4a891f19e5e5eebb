#pragma once
// The floors of the run progress bar: a regular node shows a floor's two paths as a left and a
// right half, a boss node a floor's single path. Each shows its floor number, the paths' monster
// and location, the chosen path and a hover highlight; on the current floor a click on a half
// reports the choice to the node's observers, normally the progress bar frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/torment_instance.h"

// A node's choice, sent to its observers: {tag, side (0 left, 1 right), the node}.
extern const char DskProgressBarPathClickedEvent;
// A boss node's choice: {tag, 0, the node}.
extern const char DskProgressBarBossClickedEvent;

namespace DskProgressBarColors {
inline constexpr uint32_t kDimmed = 0xFFA0A0A0u;
inline constexpr uint32_t kCurrent = 0xFFFFFFFFu;
inline constexpr uint32_t kHighlightHidden = 0x00FFFFFFu;
inline constexpr uint32_t kHighlightHovered = 0xFFFBEAC8u;
inline constexpr uint32_t kHighlightChosen = 0xFFECB468u;
}  // namespace DskProgressBarColors

// Shared by both node kinds: the loaded layout and the floor number label.
namespace DskProgressBarNodeFiles {
inline constexpr const char* kRegular = "frames\\character_details\\floor_widget.vyr";
inline constexpr const char* kRegularEndless = "frames\\character_details\\floor_widget_endless.vyr";
inline constexpr const char* kBossEarly = "frames\\character_details\\floor_widget_boss_early.vyr";
inline constexpr const char* kBossEarlyEndless = "frames\\character_details\\floor_widget_boss_early_endless.vyr";
inline constexpr const char* kBossEnd = "frames\\character_details\\floor_widget_boss_end.vyr";
inline constexpr const char* kBossEndEndless = "frames\\character_details\\floor_widget_boss_end_endless.vyr";
inline constexpr const char* kBossEndEndlessEmpty = "frames\\character_details\\floor_widget_boss_end_endless_0.vyr";
inline constexpr const char* kCurrentMarker = "frames\\character_details\\floor_widget_current_marker.vyr";
inline constexpr const char* kPadLeft = "frames\\character_details\\gamepad_l.vyr";
inline constexpr const char* kPadRight = "frames\\character_details\\gamepad_r.vyr";
inline constexpr const char* kPadMiddle = "frames\\character_details\\gamepad_m.vyr";
}  // namespace DskProgressBarNodeFiles

namespace DskProgressBarNodesShared {

constexpr int kLeftMouseButton = 1;
// The file's widget tree, or an empty widget in its place (the lookup logged the missing file).
Vyr::StrongRef<Vyr::GUIWidget> LoadOrEmpty(const char* file);
Vyr::StrongRef<Vyr::GUISpriteWidget> Sprite(Vyr::Object* root, const std::string& path);
void Tint(Vyr::GUISpriteWidget* sprite, uint32_t argb);
bool MouseOver(Vyr::GUIWidget* widget);
// Pad markers hang in the layout only while the pad is in use on the current floor.
void ShowMarker(Vyr::GUIWidget* layout, Vyr::GUIWidget* marker, bool shown);
// The floor's torment icons in the place the layout keeps for them ("torments"): a grid named "Torment
// Grid" of that place's position and size, cells of at most 32 units 2 apart, one icon per torment. A
// grid placed before is filled again.
constexpr float kTormentCell = 32, kTormentSpacing = 2;
void ShowFloorTorments(Vyr::GUIWidget* layout, const std::vector<Vyr::StrongRef<DskTormentInstance>>& torments,
                       DskCharacterInstanceBase* character);
// Beside a node's half: the drawer's tooltip margin.
constexpr float kTooltipGap = 10;
// Adds up the time the pointer stays over `half`; once it reaches the drawer's tooltip delay the
// path's tooltip opens beside it, to its left (side 6) or its right (side 4).
void UpdatePathTooltip(float& time, float dt, Vyr::GUIWidget* half, bool leftOfHalf, DskMonsterClass* monster,
                       DskLocationClass* location, const std::vector<Vyr::StrongRef<DskTormentInstance>>& torments,
                       DskCharacterInstanceBase* hero);
bool PadMode();
// A button of the active pad pressed this frame; nothing while the root's input is blocked.
bool PadPressed(int button);
bool LeftPressed();
// "Floor 3": the translated word and the number; a label the layout lacks stays untouched.
void ShowNumber(Vyr::GUITextWidget* label, int32_t number);
// A path's sprites, only when the classes exist.
void ShowPath(Vyr::GUISpriteWidget* monster, Vyr::GUISpriteWidget* marker, Vyr::GUISpriteWidget* location,
              DskMonsterClass* monsterClass, DskLocationClass* locationClass);

}  // namespace DskProgressBarNodesShared
