// Every class that the code registers at start-up must be in the registry of a binary that links
// every library: a registration dropped by the linker fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_registry.h"

namespace {

const std::vector<std::string> kRegisteredInSource = {
#include "registered_classes.inc"
};

TEST(Registry, EveryClassRegisteredInTheSourceIsInTheRegistry) {
  ASSERT_FALSE(kRegisteredInSource.empty());
  std::vector<std::string> linked = Vyr::Class::RegisteredClassNames();
  for (const std::string& name : kRegisteredInSource)
    EXPECT_TRUE(std::find(linked.begin(), linked.end(), name) != linked.end()) << name;
}

}  // namespace
