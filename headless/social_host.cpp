/*
 * Keeps the social side of the headless host: shares, share records in the store, and chat. A
 * received chat line goes into the history, which feeds two displays: the small chat box, whose
 * labels are handed to the logic, and the larger chat view, which this code draws itself. Text
 * typed in the view goes back to the logic through the host:chatSend handler. bind must run first,
 * since the other methods reach the host and the screen through the pointers it sets.
 */
#include "headless/social_host.h"

#include <algorithm>
#include <sstream>

#include "headless/headless_host.h"
#include "host/ops_main_screen.h"
#include "host/ops_social.h"

namespace qm::headless {

namespace {
constexpr double kViewW = 700, kViewH = 520;
constexpr double kBoxW = 360, kBoxH = 64;
// Lines start at y 440 and step down by 30, so the twelfth stands at 110, clear of the edit box at
// 40; a fourteenth would be at 50.
constexpr int kViewLines = 12;
}  // namespace

// The ids kept here can outlast their sprites, since a sprite may be deleted without this object
// being told. Ask before each use of a stored id.
bool SocialHost::alive(const std::optional<int>& id) const {
  return id && owner_->screen.exists(*id);
}

void SocialHost::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  h.social.CQMShareAchieve = [this](const std::string& text, const std::string& content,
                                    const std::string& title, const std::string& image,
                                    const std::string& address) {
    shares.push_back({text, content, title, image, address});
  };
  h.social.CQMreturnDownloadAddress = [this] { return download_address; };
  h.social.CQMShareAddOneRecord = [this](int kind, std::int64_t value) {
    auto r = records();
    r.emplace_back(kind, value);
    store_records(r);
  };
  h.social.CQMShareRemoveOneRecord = [this](int kind, std::int64_t value) {
    auto r = records();
    // Removes every equal pair, while adding does not look for one already there.
    std::erase(r, std::make_pair(kind, value));
    store_records(r);
  };
  h.social.CQMSetQMEdidBoxState = [this](bool shown) { edit_boxes_shown = shown; };

  h.social.QMchatRecvdata = [this](std::int64_t channel, const std::string& msg,
                                   std::int64_t charId, const std::string& to) {
    history.push_back({channel, msg, charId, to});
    // Drops the oldest line once the limit is passed, so the history holds at most kHistory lines.
    if (history.size() > kHistory) history.erase(history.begin());
    if (alive(chat_view)) draw_view();
    box_line(history.back());
  };
  h.social.CQMCreateMainChatBox = [this] {
    // Falls back to (0, 0) when the host has no such call bound; the box's lower left corner is
    // then at (62, 35).
    const Point lb = host_->CQMWinLefeBottom.bound() ? host_->CQMWinLefeBottom() : Point{0, 0};
    int id = host_->CQMSpriteNew(false);
    host_->CQMSpriteSetContentSize(id, kBoxW, kBoxH);
    host_->CQMSetSpriteAnchorPoint(id, 0, 0);
    host_->CQMSetSpritePosition(id, lb.x + 62, lb.y + 35);
    host_->CQMAddSpriteToMenuLayer(id);
    chat_box = id;
    return id;
  };
  h.social.CQMMainUiInitViewBychatData = [this] {
    for (const ChatLine& l : history) box_line(l);
  };
  // The chat view of the router, on top of what the main screen's host does with it.
  auto view_before = h.main_screen.QMcreateChatView.fn();
  h.main_screen.QMcreateChatView = [this, view_before] {
    if (view_before) view_before();
    // Must precede open_view, which picks the title by it; sending later picks the channel by it
    // too.
    whisper_to.reset();
    open_view();
  };
  auto whisper_before = h.main_screen.QMcreateChatViewAndsetChar.fn();
  h.main_screen.QMcreateChatViewAndsetChar = [this, whisper_before](std::int64_t charId,
                                                                    const std::string& name) {
    if (whisper_before) whisper_before(charId, name);
    whisper_to = charId;
    open_view();
  };
  o.host_handlers["host:chatSend"] = [this](const Value&) {
    if (!alive(view_edit_)) return;
    std::string text = host_->CQMGetEditboxContent(*view_edit_);
    if (text.empty()) return;
    host_->CQMSetEditboxContent(*view_edit_, "");
    // A whisper goes out on channel 4 to its character, anything else on channel 1 with -1 for no
    // one.
    send_chat(whisper_to ? 4 : 1, whisper_to.value_or(-1), text);
  };
  o.host_handlers["host:chatClose"] = [this](const Value&) {
    if (alive(chat_view)) host_->CQMDelSprite(*chat_view);
    chat_view.reset();
  };
}

void SocialHost::share_succeeded() {
  owner_->call("ShareSuccessBack");
}

// Reads pairs written as kind_value and parted by bars: "3_120|5_7" gives (3, 120) and (5, 7). An
// entry without an underscore is passed over.
std::vector<std::pair<int, std::int64_t>> SocialHost::records() const {
  std::vector<std::pair<int, std::int64_t>> out;
  std::istringstream in(owner_->store.get_setting(kRecordsKey).as_text());
  std::string item;
  while (std::getline(in, item, '|')) {
    std::size_t cut = item.find('_');
    if (cut == std::string::npos) continue;
    try {
      out.emplace_back(std::stoi(item.substr(0, cut)), std::stoll(item.substr(cut + 1)));
    } catch (...) {
      // A damaged entry is skipped; the others stand.
    }
  }
  return out;
}

void SocialHost::store_records(const std::vector<std::pair<int, std::int64_t>>& r) {
  std::string text;
  for (const auto& [k, v] : r) {
    if (!text.empty()) text += '|';
    text += std::to_string(k) + "_" + std::to_string(v);
  }
  // An empty list is stored as a default Value and not as an empty text.
  owner_->store.set_setting(kRecordsKey, text.empty() ? Value() : Value(text));
}

void SocialHost::send_chat(std::int64_t channel, std::int64_t otherCharId,
                           const std::string& text) {
  owner_->call("MsgchatSenddata", {Value(channel), Value(otherCharId), Value(text)});
}

// Only the first bar parts the name from the words, so any later one stays in the text; a line
// without a bar is shown as it is.
std::string SocialHost::shown(const ChatLine& line) {
  std::size_t bar = line.msg.find('|');
  if (bar == std::string::npos) return line.msg;
  return line.msg.substr(0, bar) + "：" + line.msg.substr(bar + 1);
}

void SocialHost::box_line(const ChatLine& line) {
  if (!alive(chat_box)) return;
  int label = host_->CQMQMLabelTFFCreate(shown(line), "Arial", 18, 0xFFFFFF, 0, 0, 1, 0, 0);
  const double h = 24;
  // An estimate from the byte count: a character of three UTF-8 bytes, as Chinese ones are, counts
  // 18 wide and an ASCII letter 6.
  const double w = 18.0 * static_cast<double>(shown(line).size()) / 3;
  owner_->call("uiMainChangeChatBoxInfo", {Value(w), Value(h), Value(label)});
  // A label the logic did not take stays out of the box.
  if (owner_->screen.exists(label) && owner_->screen.node(label) &&
      owner_->screen.node(label)->parent == 0) {
    host_->CQMDelSprite(label);
  }
}

void SocialHost::open_view() {
  // Removes the view still open, so there is at most one.
  if (alive(chat_view)) host_->CQMDelSprite(*chat_view);
  int id = host_->CQMCreateNineSliceSpriteWithFrameName(512, 384, 0.5, 0.5, kViewW, kViewH,
                                                        "public_public_9scale_Background_1.png");
  host_->CQMAddSpriteToMsgBoxLayer(id);
  chat_view = id;
  int title = host_->CQMQMLabelTFFCreate(whisper_to ? "私聊" : "聊天", "Arial", 26, 0xFFFF00,
                                         kViewW / 2, kViewH - 30, 1, 0.5, 0.5);
  host_->CQMAddSpriteToSprite(id, title, std::nullopt, std::nullopt);
  // The lines get a node of their own, so that draw_view can clear them all and leave the title,
  // edit box and buttons standing.
  int lines = host_->CQMSpriteNew(false);
  host_->CQMSetSpriteAnchorPoint(lines, 0, 0);
  host_->CQMSetSpritePosition(lines, 0, 0);
  host_->CQMAddSpriteToSprite(id, lines, std::nullopt, std::nullopt);
  view_lines_ = lines;
  int edit = host_->CQMCreateEditBox(480, 36, 60, "public_scheduleBox.png");
  host_->CQMSetEditboxPosition(edit, 280, 40);
  host_->CQMAddSpriteToSprite(id, edit, std::nullopt, std::nullopt);
  view_edit_ = edit;
  int send = host_->CQMButtonNew("chat_send_00%d.png", 2, "host:chatSend");
  host_->CQMSetSpritePosition(send, kViewW - 90, 40);
  host_->CQMAddSpriteToSprite(id, send, std::nullopt, std::nullopt);
  int close = host_->CQMButtonNew("button/btnclose_00%d.png", 2, "host:chatClose");
  host_->CQMSetSpritePosition(close, kViewW - 30, kViewH - 30);
  host_->CQMAddSpriteToSprite(id, close, std::nullopt, std::nullopt);
  draw_view();
}

void SocialHost::draw_view() {
  if (!alive(view_lines_)) return;
  host_->CQMRemoveAllChild(*view_lines_);
  // Starts at the last twelve lines: with 20 in the history, at index 8. The comparison keeps the
  // unsigned subtraction from wrapping when there are fewer.
  const std::size_t first = history.size() > kViewLines ? history.size() - kViewLines : 0;
  double y = kViewH - 80;
  for (std::size_t k = first; k < history.size(); ++k) {
    int l = host_->CQMQMLabelTFFCreate(shown(history[k]), "Arial", 20, 0xFFFFFF, 30, y, 1, 0, 0.5);
    host_->CQMAddSpriteToSprite(*view_lines_, l, std::nullopt, std::nullopt);
    y -= 30;
  }
}

}  // namespace qm::headless
