#pragma once
// The launcher's profile management window: it lists the profiles and offers apply, new, rename and
// delete.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUIListbox;
class GUITextWidget;
}  // namespace Vyr
class OrvProfile;

class OrvWindowManageProfiles : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvWindowManageProfiles> {
  VYR_DECLARE_CLASS(OrvWindowManageProfiles)
 public:
  static constexpr const char* kFrameFile = "frames\\manage_profiles.proto_frm";
  static constexpr const char* kWindowName = "Manage Profiles";
  enum Events : int32_t { EV_CLOSE = 1, EV_APPLY = 2, EV_NEW = 3, EV_RENAME = 4, EV_DELETE = 5, EV_LIST = 6 };

  explicit OrvWindowManageProfiles(std::string name = "unnamed");
  ~OrvWindowManageProfiles() override;

  // A new management window, initialized; the caller inserts it into the launcher GUI layer.
  static OrvWindowManageProfiles* Open();

  void Initialize();
  void RefreshList(bool keepPosition);
  void ApplySelected();
  void ConfirmDelete();
  void DeleteSelected();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  using GUIFrame::Import;
  bool Import(int type, const std::string& path) override;

  Vyr::GUIListbox* GetList() const { return list_; }
  Vyr::GUITextWidget* GetInfo() const { return info_; }
  Vyr::GUIFrame* GetConfirmBox() const { return confirmBox_; }
  // The profile of a list row, or null.
  OrvProfile* RowProfile(int32_t row) const;

 private:
  void ClearControls();
  void SaveAll();

  Vyr::GUITextWidget* info_ = nullptr;  // no references: the frame's children own them
  Vyr::GUIButton* apply_ = nullptr;
  Vyr::GUIButton* new_ = nullptr;
  Vyr::GUIButton* rename_ = nullptr;
  Vyr::GUIButton* delete_ = nullptr;
  Vyr::GUIListbox* list_ = nullptr;
  Vyr::GUIFrame* confirmBox_ = nullptr;  // one reference held
  int32_t padButtonTargets_ = 0;
  int32_t padFirstRow_ = 0;
  // Row data is an index into this list; 64-bit pointers do not fit the rows' 32-bit data.
  std::vector<Vyr::WeakRef> rowProfiles_;
};
