// The headless host's older mail window, which a native host draws itself and the logic never
// opens: it keeps every call the logic makes of the window's operations in a log a test reads,
// holds the rows, attachments, reading window and friend picker they fill, and calls the
// logic's fixed names as the window's tabs, rows, buttons and tips would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/value.h"

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class MailWindowHost {
 public:
  void bind(Host& host, HeadlessHost& owner);

  // One call of a window operation by the logic, with its arguments.
  struct Call {
    std::string op;
    std::vector<Value> args;
  };
  std::vector<Call> calls;
  // The operations called, in order.
  std::vector<std::string> ops() const;
  int count(const std::string& op) const;

  struct Attach {
    std::int64_t staticId = 0, dynamicId = 0, count = 0, bind = 0;
  };
  struct Row {
    std::int64_t mailId = 0;
    std::string sender, title;
    Value sendDate;
    std::int64_t isRead = 0, type = 0;
    Value leftTime;
    bool report = false;
    std::vector<Attach> attach;
  };
  // The rows fed since the list was last emptied, mails and reports together.
  std::vector<Row> rows;
  // The list last redrawn: 1 the mails, 2 the reports; 0 none yet.
  int refreshed = 0;
  struct Reading {
    bool report = false;
    std::optional<std::string> content;
    std::optional<std::int64_t> mailId;
  };
  std::optional<Reading> reading;
  std::vector<std::string> friends;  // "name level job" rows of the picker once redrawn
  bool open = false, writing = false;
  std::optional<int> root;  // the window's node, the scene its tips stand on

  // The window as the player uses it.
  void show();  // opens on the mail tab
  void mail_tab();
  void report_tab();
  std::string cost();
  void touch_row(std::int64_t mailId);  // opens the mail (its kind as the row holds it)
  void touch_report_cell();             // the report window with no content
  void take_attachments();              // the current mail's take button
  // Touches the current mail's attachment at index (from 1): its item or reward tip.
  bool touch_attachment(std::int64_t index);
  void write(const std::string& receiver, const std::string& title, const std::string& content);
  // Deletes a mail row, telling the logic the kind given (the row's own by default).
  void delete_mail(std::int64_t mailId, std::optional<std::int64_t> type = std::nullopt);
  void clear_all();
  void pick_friend();
  void close();
  Row* find(std::int64_t mailId);

 private:
  void log(const char* op, std::vector<Value> args);
  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  std::optional<std::int64_t> current_;   // the row last touched
  std::optional<std::int64_t> deleting_;  // the row asked to be deleted
  std::vector<std::string> picking_;
};

}  // namespace qm::headless
