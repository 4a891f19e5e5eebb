// Fonts over arbitrary bytes. The first byte chooses the form: even an object tree read as the font
// manager reads it (only a font may be its root), odd the legacy bitmap font data.
#include <cstdint>

#include "engine/storage/memory_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/text/font.h"
#include "engine/text/free_type_font.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data + 1, static_cast<int>(size - 1), nullptr));
  Vyr::Font* font = nullptr;
  if (data[0] % 2 == 0) {
    Vyr::BasicSerializator reader(file.Get());
    reader.SetExpectedRootClass(Vyr::Font::StaticClass());
    Vyr::Object* object = reader.LoadHierarchy(nullptr, true, true);
    font = Vyr::Cast<Vyr::Font>(object);
    if (object && !font) object->Release();
  } else {
    auto* bitmap = new Vyr::FreeTypeFont("fuzz.vyr_fnt");
    bitmap->AddRef();
    bitmap->ImportLegacy(file.Get());
    font = bitmap;
  }
  if (!font) return 0;
  // Measuring runs over the glyph tables that were read.
  Vyr::TextRect rect;
  font->GetTextRect(rect, 0, 0, "Fuzz \xC3\xA9\xE2\x82\xAC 123\n\x01", 0xFFFFFFFFu, 0, nullptr);
  Vyr::TextRect box{0, 0, 200, 100};
  font->GetTextHeightInRect(box, 0, Vyr::TEXT_WRAP, "A few words to wrap \xE2\x80\x94 and more", 1.0f, 0, nullptr);
  font->Release();
  return 0;
}
