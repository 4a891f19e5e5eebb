/*
 * Supplies the class registration, constructor and destructor shared by join question frames. The
 * base stays abstract: a derived frame implements how a newcomer is set or marked as gone, using
 * the joiner and flag held here.
 */
#include "game/screens/coop_screens/dungeon_join_question.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/coop_screens/battle_leave.h"
#include "launcher/gui/gui_utils.h"

// Only the frame below is made: no factories.
VYR_CLASS(DskDungeonJoinQuestion, Vyr::GUIFrame)

DskDungeonJoinQuestion::DskDungeonJoinQuestion(std::string name) : Vyr::GUIFrame(std::move(name), {0, 0, 0}, false) {}

// Defined here because the header only forward-declares the class that joiner_ refers to.
DskDungeonJoinQuestion::~DskDungeonJoinQuestion() = default;
