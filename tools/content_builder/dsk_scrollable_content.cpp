// The widgets lay both parts out from their own size, so the files fix only what the parts are: a
// clipped content widget at the top left and a smooth vertical scrollbar without arrows.
#include "tools/content_builder/dsk_scrollable_content.h"

#include <filesystem>

#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/common/scrollable_widget_card_grid.h"
#include "game/screens/common/scrollable_widget_grid.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

// Puts the content widget and a new scrollbar under one root and serializes the whole tree. The
// callers create the content with plain new and keep no pointer to it, so it must go into the root
// here. The content goes in before the scrollbar, both with the same arguments. The output is
// assigned only after serializing succeeds, so a failed call leaves the caller's bytes as they
// were.
bool Save(GUIWidget* content, const char* rootName, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> root(new GUIWidget(rootName));
  content->SetPosition({0, 0, 0});
  root->InsertObject(content, GUIWidget::WIDGETS, 1);
  auto* scroll = new GUIScrollbar("Scroll");
  scroll->SetVertical(true);
  scroll->SetArrows(false);
  scroll->SetSmooth(true);
  root->InsertObject(scroll, GUIWidget::WIDGETS, 1);
  StrongRef<VectorFile> file(new VectorFile);
  if (!BasicSerializator(file.Get()).SaveHierarchy(root.Get())) return false;
  out = file->Bytes();
  return true;
}

}  // namespace

// Sets only what differs from a new grid and leaves the rest to Save. The name "Grid" is what the
// scrollable widget binds, so it has to stay in step with that widget.
bool BuildScrollableGridLayout(std::vector<uint8_t>& out) {
  auto* grid = new OrvWidgetGrid("Grid");
  grid->SetVerticalAlignment(0);
  grid->SetClipContent(true);
  return Save(grid, "scrollable_grid_widget", out);
}

bool BuildScrollableListLayout(std::vector<uint8_t>& out) {
  auto* list = new OrvWidgetList("List");
  list->SetClipContent(true);
  return Save(list, "scrollable_list_widget", out);
}

// The card grid is saved as its constructor leaves it, apart from the position Save sets.
bool BuildScrollableCardGridLayout(std::vector<uint8_t>& out) {
  return Save(new CardGrid("Grid"), "scrollable_card_grid_widget", out);
}

// The paths come from the widgets' own constants, so a path changed there moves the written file
// too.
bool BuildDskScrollableContent(const std::string& dskFolder, std::string& error) {
  return WriteBuiltFiles(std::filesystem::path(dskFolder),
                         {{DskScrollableWidgetGrid::kLayoutFile, &BuildScrollableGridLayout},
                          {DskScrollableWidgetList::kLayoutFile, &BuildScrollableListLayout},
                          {DskScrollableWidgetCardGrid::kLayoutFile, &BuildScrollableCardGridLayout}},
                         error);
}

}  // namespace Vyr::Content
