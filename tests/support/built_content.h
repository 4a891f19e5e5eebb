#pragma once
// The sample content for the tests' fixtures. The build writes it once (target vyr_test_content)
// with the content builder the program's own packages come from; a fixture copies it into its folder
// instead of drawing its art and encoding its sounds again, which took most of a screen test's time.
// The content builder's own build tests still build it in their process.
#include <filesystem>
#include <string>

namespace VyrTest {

enum class BuiltContent {
  STARTUP,  // what Vyr::Content::BuildStartupContent writes: the start-up packages and the game's content
  GAME,     // what Vyr::Content::BuildDskContent writes: the game's content alone
};

// Copies the content into `folder` (made when missing), over what is there. False with a message in
// `error` when the build has not written it or a file cannot be copied.
bool CopyBuiltContent(BuiltContent which, const std::filesystem::path& folder, std::string& error);

}  // namespace VyrTest
