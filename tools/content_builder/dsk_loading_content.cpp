// What the game's loader reads before any content: the base package "dsk.pac" with its resource
// list and the sample town, and the English language packages with the game's strings.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_intro_film.h"
#include "tools/content_builder/dsk_menu_frames.h"
#include "tools/content_builder/dsk_run_summary_content.h"
#include "tools/content_builder/dsk_town_content.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace fs = std::filesystem;

namespace {

}  // namespace

void RemoveDskBasePackage(const std::string& outputFolder) {
  std::error_code ec;
  fs::remove(fs::path(outputFolder) / "dsk.pac", ec);
}

bool BuildDskLoadingPackages(const std::string& outputFolder, std::string& error) {
  const fs::path folder(outputFolder);
  const fs::path content = folder / "dsk";
  std::vector<uint8_t> town;
  if (!BuildSampleTownTree(town, error) || !BuildSampleTownContent(content.string(), error)) return false;
  if (!WriteFile(content / "data" / "town.vyr", town)) {
    error = "cannot write the town into " + content.string();
    return false;
  }
  // The resources the game keeps loaded from its start; the sample content asks for none yet.
  if (!WriteFile(content / "dsk.res", {})) {
    error = "cannot write " + (content / "dsk.res").string();
    return false;
  }
  PacWriter base;
  if (!base.AddFolder(content.string()) || !base.WriteToPath((folder / "dsk.pac").string())) {
    error = "cannot pack " + content.string() + ": " + base.GetError();
    return false;
  }

  PacWriter strings;
  if (!strings.AddFolder((folder / "lang_en").string()) ||
      !strings.WriteToPath((folder / "dsk_lang_en.pac").string())) {
    error = "cannot pack the English strings: " + strings.GetError();
    return false;
  }
  // The in-memory half of the language holds the voice streams; the sample has none.
  PacWriter memory;
  if (!memory.WriteToPath((folder / "dsk_lang_en_memstr.pac").string())) {
    error = "cannot write dsk_lang_en_memstr.pac";
    return false;
  }
  // The game's movies: the main menu's background, the run summary's by outcome and the intro film.
  PacWriter movies;
  std::vector<uint8_t> menuVideo = BuildMainMenuVideo();
  bool moviesAdded = !menuVideo.empty() && movies.AddEntry(kMainMenuVideo, std::move(menuVideo));
  for (bool defeated : {false, true})
    for (bool loop : {false, true}) {
      std::vector<uint8_t> clip = BuildRunSummaryVideo(defeated, loop);
      const char* name = (loop ? DskRunSummaryGUI::kLoopVideos : DskRunSummaryGUI::kBallVideos)[defeated ? 1 : 0];
      moviesAdded = moviesAdded && !clip.empty() && movies.AddEntry(name, std::move(clip));
    }
  // The intro film the launcher plays when the game starts with its intro.
  std::map<std::string, std::vector<uint8_t>> intro;
  if (!BuildDskIntroFilm(intro, error)) return false;
  for (auto& [name, bytes] : intro) moviesAdded = moviesAdded && movies.AddEntry(name, std::move(bytes));
  if (!moviesAdded || !movies.WriteToPath((folder / "dsk_movies.pac").string())) {
    error = "cannot write dsk_movies.pac";
    return false;
  }
  // The language data (the fonts of the languages that need more glyphs): English needs none, but
  // the start mounts it.
  PacWriter languageData;
  if (!languageData.WriteToPath((folder / "dsk_langdata.pac").string())) {
    error = "cannot write dsk_langdata.pac";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
