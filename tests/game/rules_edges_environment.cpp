// Every test binary with the game starts as the program does: the rules' edges bound to the game
// object and the screens before the first test.
#include <gtest/gtest.h>

#include "game/core/game_layer_binding.h"

namespace {

class RulesEdgesEnvironment : public testing::Environment {
 public:
  void SetUp() override { DskGameLayer::BindRulesEdges(); }
};

const testing::Environment* const kRulesEdges = testing::AddGlobalTestEnvironment(new RulesEdgesEnvironment);

}  // namespace
