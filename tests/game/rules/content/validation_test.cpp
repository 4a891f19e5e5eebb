// The name and path checks the content classes run when they validate their data.
#include <gtest/gtest.h>

#include "game/rules/content/content_record.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

class ValidationTest : public VyrTest::FreshRootTest {};

TEST_F(ValidationTest, NamesArePlainIdentifiers) {
  const std::string message = "Name can only consist of alphanumeric characters or '_' and cannot be empty!";
  for (const char* good : {"Card_01", "x", "_", "ABCxyz789"}) {
    log->Clear();
    EXPECT_TRUE(ValidateObjectName(good)) << good;
    EXPECT_EQ(log->Count(message), 0u);
  }
  for (const std::string& bad : {std::string("with-hyphen"), std::string("with blank"), std::string(),
                                 std::string("caf\xC3\xA9"), std::string("\x7F")}) {
    log->Clear();
    EXPECT_FALSE(ValidateObjectName(bad)) << bad;
    EXPECT_EQ(log->Count(" E. "), 1u) << bad;
    EXPECT_EQ(log->Count("Object '" + bad + "': " + message), 1u) << bad;
  }
}

TEST_F(ValidationTest, PathsMustOpenFromAMountedPackage) {
  // An empty path is valid without asking any package.
  EXPECT_TRUE(ValidateFilePath("Strike", ""));
  EXPECT_TRUE(log->lines.empty());
  EXPECT_FALSE(ValidateFilePath("Strike", "textures\\missing.tex"));
  EXPECT_EQ(log->Count("Object 'Strike': Path <textures\\missing.tex> is not a valid file path!"), 1u);
  EXPECT_EQ(log->Count(" E. "), 1u);

  auto* package = new VyrTest::MemoryPackage("second");
  package->Put("textures\\here.tex", {1, 2, 3});
  root->InsertObject(new VyrTest::MemoryPackage("first"), Vyr::Root::PACKAGES);
  root->InsertObject(package, Vyr::Root::PACKAGES);
  log->Clear();
  EXPECT_TRUE(ValidateFilePath("Strike", "textures\\here.tex"));
  EXPECT_TRUE(log->lines.empty());
  // A name that would leave the packages is refused by them.
  EXPECT_FALSE(ValidateFilePath("Strike", "..\\..\\etc\\passwd"));
}

}  // namespace
