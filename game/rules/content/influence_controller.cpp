/*
 * Registers the abstract controller class and defines its constructor, which just hands the name
 * to the base, and its destructor.
 */
#include "game/rules/content/influence_controller.h"

#include <utility>

// Abstract: the battle's container is DskBattleInfluenceController.
VYR_CLASS(DskInfluenceController, Vyr::Object)

DskInfluenceController::DskInfluenceController(std::string name) : DynGroupHelper(std::move(name)) {}

DskInfluenceController::~DskInfluenceController() = default;
