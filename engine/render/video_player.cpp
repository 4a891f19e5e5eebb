/*
 * Lets the video kit read a clip from an engine file, holding a reference on it for the source's
 * lifetime and answering with zero or an empty text when there is no file.
 */
#include "engine/render/video_player.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/core/log_fail.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

namespace Vyr {

// ---- TheoraVyrFileDataSource ----

TheoraVyrFileDataSource::TheoraVyrFileDataSource(File* file) : file_(file) {
  if (file_) file_->AddRef();
}

TheoraVyrFileDataSource::~TheoraVyrFileDataSource() {
  if (file_) file_->Release();
}

uint64_t TheoraVyrFileDataSource::GetSize() {
  int size = file_ ? file_->GetSize() : 0;
  return size > 0 ? static_cast<uint64_t>(size) : 0;
}

uint64_t TheoraVyrFileDataSource::GetPosition() {
  // Seeking by zero moves nothing and yields the current position; a negative result is reported
  // as 0.
  int position = file_ ? file_->Seek(0, File::SEEK_FROM_CURRENT) : 0;
  return position > 0 ? static_cast<uint64_t>(position) : 0;
}

// A negative result from the file becomes 0, so the kit never sees a negative byte count.
int TheoraVyrFileDataSource::Read(void* buffer, int count) { return file_ ? std::max(file_->Read(buffer, count), 0) : 0; }

void TheoraVyrFileDataSource::Seek(uint64_t byteIndex) {
  if (file_) file_->Seek(static_cast<int>(static_cast<uint32_t>(byteIndex)), File::SEEK_FROM_START);
}

std::string TheoraVyrFileDataSource::GetDescription() { return file_ ? file_->GetName() : std::string(); }

}  // namespace Vyr
