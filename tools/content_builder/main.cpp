// content_builder OUTPUT_FOLDER FONT.ttf SOURCE_FOLDER
// Writes the start-up packages of the program into OUTPUT_FOLDER, the program's own folder. The art
// is drawn in code, the fonts are rasterised from FONT.ttf and the English texts come from
// SOURCE_FOLDER (resources/content).
#include <cstdio>
#include <string>

#include "engine/storage/package.h"
#include "engine/storage/root.h"
#include "tools/content_builder/content_builder.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FONT.ttf SOURCE_FOLDER\n", argv[0]);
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
  if (!Vyr::Content::BuildStartupContent(options, error)) {
    std::fprintf(stderr, "content_builder: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
