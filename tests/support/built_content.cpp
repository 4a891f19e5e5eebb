/*
 * Picks one of two prebuilt content folders under VYR_TEST_CONTENT_DIR and copies its whole tree,
 * turning a failure into a message.
 */
#include "tests/support/built_content.h"

#include <system_error>

namespace VyrTest {

bool CopyBuiltContent(BuiltContent which, const std::filesystem::path& folder, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(VYR_TEST_CONTENT_DIR) / (which == BuiltContent::STARTUP ? "startup" : "game");
  std::error_code ec;
  if (!fs::is_directory(source, ec)) {
    error = "the build has not written the tests' content into " + source.string();
    return false;
  }
  // No check of ec here: the copy reuses it and reports an error itself if the folder could not be
  // made.
  fs::create_directories(folder, ec);
  fs::copy(source, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy " + source.string() + " into " + folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace VyrTest
