#pragma once
// The video kit's data source over engine files.
#include <cstdint>
#include <string>

#include "platform/theoraplayer/theoraplayer.h"

namespace Vyr {

class File;

// Feeds a clip from an engine file, which it holds a reference on.
class TheoraVyrFileDataSource : public theoraplayer::DataSource {
 public:
  explicit TheoraVyrFileDataSource(File* file);
  ~TheoraVyrFileDataSource() override;
  std::string GetFormatName() override { return "Theora"; }
  uint64_t GetSize() override;
  uint64_t GetPosition() override;
  int Read(void* buffer, int count) override;
  void Seek(uint64_t byteIndex) override;
  std::string GetDescription() override;

 private:
  File* file_;
};

}  // namespace Vyr
