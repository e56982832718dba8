/*
 * Keeps the main-screen types clients report as opened, and turns typed session commands into
 * messages to the client. Reports arrive through the handler serve_on registers; commands go
 * through command, which parses the words and sends at once. The two paths share no state, so a
 * command never changes the reported set.
 */
#include "devserver/mainui.h"

#include <sstream>
#include <vector>

namespace qm::devserver {
namespace {

constexpr int kOpenListId = 3201;
constexpr int kOpenedId = 3202;
constexpr int kOpenedReplyId = 3203;
constexpr int kIconPushId = 2451;
constexpr int kExpBuffId = 2457;
constexpr int kDailyTaskId = 10028;

std::string verb_of(const std::string& c) {
  std::istringstream words(c);
  std::string verb;
  words >> verb;
  return verb;
}

}  // namespace

void MainUiService::serve_on(Gateway& g) {
  g.on(kOpenedId, [this](Gateway& gw, const Received& r) {
    const std::int64_t id = r.i("type");
    // An id outside 1-52 is not kept but still gets a reply, with result -1; checking first also
    // keeps the cast to int lossless.
    if (id >= 1 && id <= 52) reported.insert(static_cast<int>(id));
    gw.send(r.conn, kOpenedReplyId, {{"result", Value(id >= 1 && id <= 52 ? 0 : -1)}});
  });
}

// Looks at the first word only, so "icon x" is known here and refused in command.
bool MainUiService::knows(const std::string& c) {
  const std::string v = verb_of(c);
  return v == "icon" || v == "expbuff" || v == "daily" || v == "open-list";
}

// Returns nothing once the message is sent, otherwise the text to show.
std::optional<std::string> MainUiService::command(Gateway& g, const std::string& c) {
  std::istringstream words(c);
  std::string verb;
  words >> verb;
  std::vector<std::int64_t> n;
  // Handled before the number loop because its argument is sent as text, one word up to the next
  // space.
  if (verb == "open-list") {
    std::string ids;
    words >> ids;
    if (!g.send(0, kOpenListId, {{"quickbarstr", Value(ids)}, {"result", Value(0)}})) {
      return "no client connected";
    }
    return std::nullopt;
  }
  for (std::int64_t x; words >> x;) n.push_back(x);
  // "icon 5 x 1" stops at x with input left, so eof is unset and nothing is sent.
  if (!words.eof()) return "\"" + c + "\": numbers expected";
  bool sent = false;
  // The fourth number is optional: "icon 5 1 0" sends tye 0.
  if (verb == "icon" && (n.size() == 3 || n.size() == 4)) {
    sent = g.send(0, kIconPushId,
                  {{"icon", Value(n[0])},
                   {"value", Value(n[1])},
                   {"flag", Value(n[2])},
                   {"tye", Value(n.size() == 4 ? n[3] : 0)}});
  } else if (verb == "expbuff" && n.size() == 2) {
    sent = g.send(0, kExpBuffId, {{"BuffId", Value(n[0])}, {"Coefficient", Value(n[1])}});
  } else if (verb == "daily" && n.size() == 1) {
    sent = g.send(0, kDailyTaskId, {{"result", Value(n[0])}});
  } else {
    return "\"" + c + "\": icon ICON VALUE FLAG [TYE], expbuff BUFF COEFFICIENT, daily RESULT";
  }
  if (!sent) return "no client connected";
  return std::nullopt;
}

}  // namespace qm::devserver
