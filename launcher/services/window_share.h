#pragma once
// The window that opens the store's share page of the social network whose button was pressed.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"

class OrvWindowShare : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowShare)
 public:
  static constexpr const char* kFrameFile = "frames\\window_share.proto_frm";
  enum EventId : int32_t { ID_EXIT = 101, ID_FACEBOOK = 102, ID_TWITTER = 103, ID_REDDIT = 104 };

  explicit OrvWindowShare(std::string name = "unnamed");

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  bool Import(int type, const std::string& path) override;

  // The store's share page of a share event id, empty when none is configured.
  static const std::string& PageOf(int32_t id);

 private:
  void SetupButtons();
};
