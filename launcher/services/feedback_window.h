#pragma once
// The feedback window: a launcher frame that slides in from the left edge, takes a topic, a mood,
// a description and an optional e-mail address, posts them as a form to the feedback service and
// shows the outcome for a second before it slides out again.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"
#include "launcher/services/form_upload.h"

namespace Vyr {
class GUIInputbox;
class GUIInnerFrame;
class GUIRectWidget;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class OrvSideButton;

// The feedback service's upload address (a setting); empty: feedback is sent nowhere.
std::string GetFeedbackUploadAddress();

class OrvFeedbackWindow : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvFeedbackWindow> {
  VYR_DECLARE_CLASS(OrvFeedbackWindow)
 public:
  static constexpr const char* kFrameFile = "frames\\window_feedback.proto_frm";
  static constexpr const char* kUploadFrameFile = "frames\\window_feedback_upload.proto_frm";
  static constexpr int kChoiceCount = 6;
  enum EventId : int32_t { SUBMIT = 65, CLOSE = 66, OPEN_TOPICS = 70, FIRST_TOPIC = 200, FIRST_MOOD = 300 };
  static constexpr float kSlideSpeed = 1.5f;
  static constexpr float kBackDelay = 0.2f;
  static constexpr float kResultSeconds = 1.0f;

  // The values the form sends for the topics and the moods.
  static const char* TopicValue(int topic);
  static const char* MoodValue(int mood);

  explicit OrvFeedbackWindow(std::string name = "unnamed");
  ~OrvFeedbackWindow() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // Validates the form and, when every check passes, uploads it.
  void Submit();
  void ShowTopicList(bool open);
  // The form as it is sent.
  std::map<std::string, std::string> BuildForm() const;

  int32_t GetTopic() const { return topic_; }
  int32_t GetAttitude() const { return attitude_; }
  float GetSlide() const { return slide_; }
  float GetCloseCountdown() const { return closeCountdown_; }
  bool IsClosing() const { return closing_; }
  bool IsUploading() const { return uploading_; }
  bool IsTopicListOpen() const;

  // The bound widgets; null when the frame lacks them.
  Vyr::GUIInnerFrame* GetTopicBox() const;
  Vyr::GUITextWidget* GetTopicLabel() const;
  Vyr::GUITextWidget* GetTopicRow(int index) const;
  Vyr::GUIInputbox* GetDescriptionBox() const;
  Vyr::GUITextWidget* GetDescriptionHint() const;
  Vyr::GUIInputbox* GetEmailBox() const;
  Vyr::GUITextWidget* GetEmailHint() const;
  Vyr::GUISpriteWidget* GetMoodIcon(int index) const;
  Vyr::GUIWidget* GetMoodBox(int index) const;
  // 0 topic, 1 description, 2 mood, 3 e-mail.
  Vyr::GUITextWidget* GetErrorLabel(int check) const;
  Vyr::GUITextWidget* GetResultLabel() const;
  Vyr::GUISpriteWidget* GetProgressIcon() const;

 private:
  void BindWidgets();
  void Appear(Vyr::VyrTime dt);
  void UpdateClosedTopicBox();
  void UpdateOpenTopicList();
  void UpdateMoods();
  void UpdateHint(Vyr::GUIInputbox* box, Vyr::GUITextWidget* hint);
  void Upload();
  void ShowUploadFrame();
  void ShowUploadResult(int32_t status);
  void BuildPadTargets();
  void BuildTopicListPadTargets();
  void SendToSelf(int32_t id, Vyr::Object* sender);

  Vyr::WeakRef topicBox_, topicLabel_, topicError_, topicListFrame_, topicListBackground_;
  Vyr::WeakRef topicRows_[kChoiceCount];
  Vyr::WeakRef descriptionBox_, descriptionHint_, descriptionError_;
  Vyr::WeakRef moodIcons_[kChoiceCount], moodBoxes_[kChoiceCount];
  Vyr::WeakRef moodError_;
  Vyr::WeakRef emailBox_, emailHint_, emailError_;
  Vyr::WeakRef uploadResult_, uploadProgress_;
  Vyr::WeakRef sideButton_;
  int32_t topic_ = -1;
  int32_t attitude_ = -1;
  float closeCountdown_ = -1.0f;
  float slide_ = 0;
  float openTime_ = 0;
  float submitRequest_ = 0;
  bool rebuildNavigation_ = false;
  bool closing_ = false;
  bool uploading_ = false;
  OrvFormUpload upload_;
  OrvCompletionSlot completion_;
};
