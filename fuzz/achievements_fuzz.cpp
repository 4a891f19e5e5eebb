// The shared "achievements.dat" and "avatars.dat" over arbitrary bytes, read into their managers
// as the managers read them. The first byte chooses the file; the rest is its content.
#include <cstdint>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "fuzz/fuzz_support.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"

namespace {
OrvAchievManager* g_achievements = nullptr;
OrvAvatarManager* g_avatars = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  g_achievements = new OrvAchievManager();
  g_achievements->AddRef();
  g_avatars = new OrvAvatarManager();
  g_avatars->AddRef();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  if (size > 1) file->Write(data + 1, static_cast<int>(size - 1));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  if (data[0] % 2 == 0) {
    g_achievements->Reset();
    Vyr::BasicSerializator reader(file.Get());
    reader.LoadHierarchy(g_achievements, false, true);
    // What was read must write out again.
    Vyr::StrongRef<Vyr::VectorFile> out(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(out.Get());
    writer.SaveHierarchy(g_achievements);
  } else {
    g_avatars->LoadFromFile(file.Get());
    Vyr::StrongRef<Vyr::VectorFile> out(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(out.Get());
    writer.SaveHierarchy(g_avatars);
  }
  return 0;
}
