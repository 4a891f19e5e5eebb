#include "tools/content_builder/dsk_board_textures.h"

#include <map>
#include <utility>
#include <vector>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

// A column's shaft standing on its hot spot (the middle of its foot), its capital, and the shadow it
// casts on the floor; `stone` and `dark` colour each look.
void AddColumn(std::map<uint32_t, SpriteArt>& art, uint32_t base, uint32_t top, uint32_t floor, uint32_t stone,
               uint32_t dark) {
  art[base] = {40, 150, 20, 146, [stone, dark](Canvas& c) {
                 c.FillRect(8, 10, 32, 140, stone);
                 c.FillRect(8, 10, 13, 140, dark);
                 c.FillRect(3, 136, 37, 150, dark);
                 for (float y : {40.0f, 75.0f, 110.0f}) c.StrokeLine(9, y, 31, y + 2, 1.0f, dark);
               }};
  art[top] = {48, 24, 24, 22, [stone, dark](Canvas& c) {
                c.FillPolygon({{0, 0}, {48, 0}, {40, 20}, {8, 20}}, stone);
                c.StrokeLine(2, 2, 46, 2, 2.0f, dark);
              }};
  if (floor != 0) art[floor] = {64, 24, 32, 12, [](Canvas& c) { c.Glow(32, 12, 30, 10, 0x90000000u); }};
}

struct SheetPlan {
  const char* texture;
  const char* image;
  const char* table;
  uint32_t records;
  std::map<uint32_t, SpriteArt> art;
};

std::vector<SheetPlan> Sheets() {
  std::vector<SheetPlan> sheets;
  // The column looks the board's columns take by their type (dungeon/objects/column_obj.cpp).
  SheetPlan maze{"textures\\maze.tex", "textures\\maze.tga", "textures\\maze.tga_ex", 938, {}};
  AddColumn(maze.art, 935, 936, 937, 0xFF7A7468u, 0xFF4A463Eu);
  SheetPlan catacomb{"textures\\cat.tex", "textures\\cat.tga", "textures\\cat.tga_ex", 158, {}};
  AddColumn(catacomb.art, 156, 157, 0, 0xFF8C8270u, 0xFF5A5244u);
  SheetPlan hell{"textures\\hell.tex", "textures\\hell.tga", "textures\\hell.tga_ex", 109, {}};
  AddColumn(hell.art, 107, 108, 0, 0xFF7A3A2Eu, 0xFF4A1E18u);
  // The town portal's people: a hooded figure and its glow, on a portal nothing opens yet.
  SheetPlan people{"textures\\npc.tex", "textures\\npc.tga", "textures\\npc.tga_ex", 13, {}};
  for (uint32_t id = 1; id <= 12; ++id)
    people.art[id] = {24, 48, 12, 46, [](Canvas& c) {
                        c.FillPolygon({{12, 2}, {22, 46}, {2, 46}}, 0xFF3C3450u);
                        c.FillCircle(12, 10, 5, 0xFF1C1828u);
                      }};
  sheets.push_back(std::move(maze));
  sheets.push_back(std::move(catacomb));
  sheets.push_back(std::move(hell));
  sheets.push_back(std::move(people));
  return sheets;
}

bool Pack(PacWriter& pac, const std::string& texture, const std::string& image, const std::string& table,
          const AtlasFiles& files, std::string& error) {
  if (pac.AddEntry(texture, files.descriptor) && pac.AddEntry(image, files.image) &&
      (table.empty() || pac.AddEntry(table, files.spriteTable)))
    return true;
  error = "cannot pack " + texture;
  return false;
}

}  // namespace

bool AddBoardTextures(PacWriter& pac, std::string& error) {
  for (const SheetPlan& sheet : Sheets()) {
    // Every id below the named ones that has no art of its own takes the first named one's.
    const uint32_t placeholder = sheet.art.begin()->first;
    AtlasFiles files;
    if (!BuildSpriteSheet(sheet.art, 256, sheet.records, placeholder, sheet.image, sheet.table, files, error) ||
        !Pack(pac, sheet.texture, sheet.image, sheet.table, files, error))
      return false;
  }
  // The shockwave: one pale ring the object scales from the centre.
  Canvas ring(128, 128);
  ring.StrokeCircle(64, 64, 58, 10, 0xC0E8E0D0u);
  ring.StrokeCircle(64, 64, 52, 4, 0x60FFFFFFu);
  AtlasFiles rings;
  if (!BuildSinglePicture(ring, "textures\\shockwaves.tga", rings, error) ||
      !Pack(pac, "textures\\shockwaves.tex", "textures\\shockwaves.tga", "", rings, error))
    return false;
  // The second card icon atlas, which a card names by its icon texture 1: the first one's pictures.
  AtlasFiles icons;
  if (!BuildCardArt(icons, error)) return false;
  const std::string image = "textures\\dsk_card_icons_2.tga", table = "textures\\dsk_card_icons_2.tga_ex";
  const std::string descriptor = "c:" + image + "\ns:" + table + "\n";
  icons.descriptor.assign(descriptor.begin(), descriptor.end());
  return Pack(pac, "textures\\dsk_card_icons_2.tex", image, table, icons, error);
}

}  // namespace Vyr::Content
