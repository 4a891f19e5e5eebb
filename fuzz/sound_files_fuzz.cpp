// Sound files over arbitrary bytes. The first byte chooses the form: even an Ogg Vorbis file read by
// the decoder as sounds and streams read it (header, sizes, some samples, a seek), odd a sound's side
// file ("_ex"); the rest is the file.
#include <cstdint>
#include <vector>

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/sound.h"
#include "engine/storage/memory_file.h"
#include "fuzz/fuzz_support.h"

namespace {
VyrTest::MemoryPackage* g_package = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  g_package = VyrFuzz::MountMemoryPackage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data + 1, static_cast<int>(size - 1), nullptr));
    Vyr::OggDecoder decoder;
    if (!decoder.Open(file.Get())) return 0;
    if (!decoder.HasInfo()) return 0;
    decoder.TotalTime();
    decoder.TotalFrames();
    int channels = decoder.Channels();
    // Sounds and streams go on only with a rate they play and a channel count they have a format for.
    if (decoder.Rate() == 0 || (channels != 1 && channels != 2 && channels != 4 && channels != 6)) return 0;
    std::vector<char> chunk(4096);
    for (int i = 0; i < 4 && decoder.Read(chunk.data(), static_cast<int>(chunk.size())) > 0; ++i) {
    }
    decoder.SeekTime(0.01);
    decoder.Read(chunk.data(), static_cast<int>(chunk.size()));
    decoder.Rewind();
    return 0;
  }
  g_package->files["fuzz.ogg_ex"].assign(data + 1, data + size);
  Vyr::StrongRef<Vyr::Sound> sound(new Vyr::Sound("fuzz.ogg"));
  sound->ReadSideFile();
  return 0;
}
