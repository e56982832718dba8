// The headless host's social services: the platform share service (each share call recorded;
// a test or a session step reports success with ShareSuccessBack), its share records kept as a
// setting, the chat view with its history, input and send button, and the main screen's chat
// box that the history is replayed into, a line at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class SocialHost {
 public:
  void bind(Host& host, HeadlessHost& owner);

  struct ShareCall {
    std::string text, content, title, image, address;
  };
  std::vector<ShareCall> shares;
  // The download page the host gives; "" none.
  std::string download_address;
  // The share service reports the last share as done, as a platform would.
  void share_succeeded();
  // The stored share records (kind, value), from the setting that keeps them.
  std::vector<std::pair<int, std::int64_t>> records() const;
  static constexpr const char* kRecordsKey = "shareRecords";

  struct ChatLine {
    std::int64_t channel = 0;
    std::string msg;  // "name|text"
    std::int64_t charId = -1;
    std::string toCharName;
  };
  std::vector<ChatLine> history;  // the newest last, at most kHistory
  static constexpr std::size_t kHistory = 50;
  std::optional<int> chat_view;  // the open chat view
  std::optional<int> chat_box;   // the main screen's chat box
  std::optional<std::int64_t> whisper_to;
  bool edit_boxes_shown = true;
  // Sends a chat line as the view's send button does.
  void send_chat(std::int64_t channel, std::int64_t otherCharId, const std::string& text);
  // "name：text" of a line as the view and the box show it.
  static std::string shown(const ChatLine& line);

 private:
  void open_view();
  void draw_view();
  void box_line(const ChatLine& line);
  void store_records(const std::vector<std::pair<int, std::int64_t>>& r);
  bool alive(const std::optional<int>& id) const;
  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  std::optional<int> view_lines_, view_edit_;
};

}  // namespace qm::headless
