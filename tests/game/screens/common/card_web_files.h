#pragma once
// Web widget files for the tests: a root widget holding sprite widgets of a small sheet that the
// texture manager knows, stored in the fixture's memory package.
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "tests/engine/storage/memory_package.h"

namespace CardWebTest {

inline constexpr const char* kSheet = "textures\\web_test.tex";

// Sprites 1 to 3, 10 x 10 each with their hot spot in the middle; the manager holds the sheet.
inline Vyr::StrongRef<Vyr::Texture> MakeSheet() {
  Vyr::StrongRef<Vyr::Texture> sheet(new Vyr::Texture(kSheet));
  if (!sheet->CreateEmpty(64, 16)) return {};
  for (int i = 1; i <= 3; ++i) sheet->AddSpriteEx(i * 12, 0, i * 12 + 10, 10, 5, 5);
  Vyr::TextureManager::Get()->InsertObject(sheet.Get());
  return sheet;
}

struct Part {
  std::string name;
  uint32_t sprite;
  Vyr::Point3D<float> position;
};

inline std::vector<uint8_t> WebFileBytes(Vyr::GUIWidget* root) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  if (!writer.SaveHierarchy(root)) return {};
  return file->Bytes();
}

// The root widget named after the file, with a sprite widget of the sheet for each part.
inline Vyr::StrongRef<Vyr::GUIWidget> WebRoot(const std::string& name, const std::vector<Part>& parts) {
  Vyr::StrongRef<Vyr::GUIWidget> root(new Vyr::GUIWidget(name));
  for (const Part& part : parts)
    root->InsertObject(new Vyr::GUISpriteWidget(part.name, kSheet, part.sprite, part.position),
                       Vyr::GUIWidget::WIDGETS, 1);
  return root;
}

inline void PutWebFile(VyrTest::MemoryPackage& package, const std::string& name, const std::vector<Part>& parts) {
  package.Put(name, WebFileBytes(WebRoot(name, parts).Get()));
}

}  // namespace CardWebTest
