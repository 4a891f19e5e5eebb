#include "engine/render/video_manager.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "platform/theoraplayer/theoraplayer.h"

namespace Vyr {

namespace {
void LogVideoKitMessage(const std::string& message) { Log(LOG_WARNING, "%s", message.c_str()); }
}  // namespace

VYR_CLASS(VideoManager, AppObject)

VideoManager::VideoManager(std::string name) : AppObject(std::move(name)) {
  theoraplayer::SetLogFunction(&LogVideoKitMessage);
  Root::Get()->InsertObject(this, Root::UPDATE);
  // The group's reference is never the last one.
  AddRef();
  // A clip is decoded by one worker at a time and the screens play only a few at once: a worker
  // beyond them would wake with the others every frame only to find nothing to do.
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  theoraplayer::Init(std::clamp(hardware - 1, 1, kMostWorkers));
}

VideoManager::~VideoManager() {
  theoraplayer::Destroy();
  // Destroyed directly while a group still lists it: leave the group without a second destruction.
  if (FirstParentLink()) {
    AddRef();
    DetachFromParents();
  }
}

VideoManager* VideoManager::Instance() {
  if (VideoManager* manager = Singleton<VideoManager>::Instance()) return manager;
  return new VideoManager("VideoManager");
}

int VideoManager::Update(VyrTime elapsed) {
  // Without a clip there is no timer to advance and no worker to wake.
  if (theoraplayer::Manager* manager = theoraplayer::GetManager(); manager && manager->GetClipCount() > 0)
    manager->Update(elapsed);
  return 1;
}

}  // namespace Vyr
