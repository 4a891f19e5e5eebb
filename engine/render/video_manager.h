#pragma once
// Owns the video kit for the process and advances it once a frame.
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/singleton.h"

namespace Vyr {

class VideoManager : public AppObject, public Singleton<VideoManager> {
  VYR_DECLARE_CLASS(VideoManager)
 public:
  // The manager, created on first use and kept in the root's "Update" group.
  static VideoManager* Instance();
  // The video kit's decoding threads at most, however many cores the machine has.
  static constexpr int kMostWorkers = 4;

  explicit VideoManager(std::string name);
  ~VideoManager() override;
  int Update(VyrTime elapsed) override;
};

}  // namespace Vyr
