// content_builder OUTPUT_FOLDER FONT.ttf SOURCE_FOLDER [--game-only]
// Writes the start-up packages of the program into OUTPUT_FOLDER, the program's own folder. The art
// is drawn in code, the fonts are rasterised from FONT.ttf and the English texts come from
// SOURCE_FOLDER (resources/content). With --game-only it writes the game's content alone (the "dsk"
// packages and texts), as the tests' fixtures take it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/storage/package.h"
#include "engine/storage/root.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"

int main(int argc, char** argv) {
  const bool gameOnly = argc == 5 && std::string(argv[4]) == "--game-only";
  if (argc != 4 && !gameOnly) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FONT.ttf SOURCE_FOLDER [--game-only]\n", argv[0]);
    return 2;
  }
  // The widgets of the frames ask for the default drawer's font while they are built: the debug font
  // of the built-in package serves, and nothing is drawn. Failures are reported below, so the log
  // stays quiet.
  Vyr::Root* root = Vyr::Root::Get();
  root->SetEchoToStdErr(false);
  if (Vyr::Package* builtIn = Vyr::CreateBuiltInPackage()) root->InsertObject(builtIn, Vyr::Root::PACKAGES);
  Vyr::Content::BuildOptions options{argv[1], argv[2], argv[3]};
  std::string error;
  // The game's content goes beside the start-up packages, into a folder that holds "lang_en" already.
  if (gameOnly) std::filesystem::create_directories(std::filesystem::path(options.outputFolder) / "lang_en");
  const bool built = gameOnly ? Vyr::Content::BuildDskContent(options.outputFolder, error, options.fontPath)
                              : Vyr::Content::BuildStartupContent(options, error);
  if (!built) {
    std::fprintf(stderr, "content_builder: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
