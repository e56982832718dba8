/*
 * Keeps a mailbox per character and serves it through two message sets, the E ids and the older
 * window's W ids, both working on the same boxes, so a mail read or emptied through one is so in
 * the other. Mails enter through put, which numbers them and pushes a row to the receiver if its
 * connection is known. Attachments leave through take, which sets the count to 0 on success, and
 * the caller then erases the emptied ones. The connection map online_ is filled as characters make
 * requests, and money, items and character lookups go through callbacks that must be set before
 * requests arrive.
 */
#include "devserver/mail.h"

#include <algorithm>

#include "social/mail_store.h"
#include "social/mail_window.h"

namespace qm::devserver {

namespace {

namespace E = prot_email_id;
namespace W = prot_mail_id;
constexpr std::int64_t kMailNotExist = 1700001, kLengthError = 1700005, kReceiverIllegal = 1700006,
                       kGetAttachFail = 1700012, kCostFail = 1700015, kClearAllFail = 1700016,
                       kBagFull = 1700019, kHasAttach = 1700020, kEmpty = 1700021;
constexpr std::int64_t kDay = 86400, kMailDays = 7;

// Returns a pointer into the box's vector, so it is good only until a mail is added to or erased
// from that box.
MailEntry* find_mail(MailBox& b, std::int64_t id) {
  for (MailEntry& m : b.mails) {
    if (m.emailId == id) return &m;
  }
  return nullptr;
}

// Deletes a mail whose attachments are all taken: 0, or why it stays.
std::int64_t delete_mail(MailBox& b, std::int64_t id) {
  const MailEntry* m = find_mail(b, id);
  if (!m) return kMailNotExist;
  if (!m->attach.empty()) return kHasAttach;
  std::erase_if(b.mails, [id](const MailEntry& e) { return e.emailId == id; });
  return 0;
}

// A text as a quoted text of a table literal.
std::string quoted(const std::string& s) {
  // Escapes quotes, backslashes and newlines, which would otherwise end or break the literal: the
  // text a"b becomes "a\"b".
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

// Finds only characters that online_ has recorded, which happens when they make a mail request,
// send a mail or get the mail-gift command. For others the mail just waits in the box.
std::optional<int> MailService::conn_of(std::int64_t charId) const {
  for (const auto& [conn, id] : online_) {
    if (id == charId) return conn;
  }
  return std::nullopt;
}

// One list row: id, flag, read, title, sender, send time, has attachments, as in
// "5,1,0,Hello,Ann,1000,0". The content is left out and comes when the mail is opened.
std::string MailService::row(const MailEntry& m) {
  return std::to_string(m.emailId) + "," + std::to_string(m.flag) + "," + (m.read ? "1" : "0") +
         "," + m.title + "," + m.sender + "," + std::to_string(m.sendTime) + "," +
         (m.attach.empty() ? "0" : "1");
}

// Takes the mail by value, so the id, time and cleaned texts are set on the box's own copy and the
// caller's stays as it was. Ids count up per box, so the same id can occur in two characters'
// boxes.
std::int64_t MailService::put(Gateway& g, std::int64_t charId, MailEntry mail) {
  MailBox& b = box(charId);
  mail.emailId = b.next_id++;
  // A sendTime of 0 stands for now; a caller that sets its own time keeps it.
  if (mail.sendTime == 0) mail.sendTime = now();
  // The row format carries neither separator in its texts.
  for (std::string* t : {&mail.title, &mail.sender}) {
    std::replace(t->begin(), t->end(), ',', ' ');
    std::replace(t->begin(), t->end(), '|', ' ');
  }
  b.mails.push_back(mail);
  if (auto c = conn_of(charId)) {
    g.send(*c, E::sc_getEmail, {{"emailStr", Value(row(mail))}, {"errCode", Value(0)}});
  }
  return mail.emailId;
}

// Turns rewards into attachments: an item (type -17) keeps its item id and count, while a currency
// uses its negative type as the id and its value as the count, which is how take tells them apart.
// Two of item 31100 and 1000 of type -1 become attachment 1 (31100, count 2) and attachment 2 (-1,
// count 1000).
std::vector<MailItem> MailService::attachments_of(const std::vector<GiftReward>& rewards) {
  std::vector<MailItem> out;
  for (const GiftReward& r : rewards) {
    const bool item = r.type == -17;
    const std::int64_t id = item ? r.matID : r.type;
    const std::int64_t count = item ? r.count : r.value.value_or(0);
    // Rewards that give nothing are skipped; since the number comes from the output's size, the
    // attachments still run 1, 2, 3 without gaps.
    if (id == 0 || count <= 0) continue;
    out.push_back({static_cast<std::int64_t>(out.size()) + 1, id, 0, 0, count});
  }
  return out;
}

// Hands one attachment to the character and reports through its count: 0 means it is gone and the
// caller may erase it. The currency branches end at 0, so only an item can stay behind, and then
// with its full count.
void MailService::take(Gateway& g, int conn, MailItem& a) {
  if (a.static_id == -1) {
    pay(g, conn, a.count, 0);
    a.count = 0;
  } else if (a.static_id == -100) {
    pay(g, conn, 0, a.count);
    a.count = 0;
  } else if (a.static_id < 0) {
    // Another currency the mail shows, the character's too; the purse's push carries it.
    CharacterSheet* c = me(conn);
    if (c && add_reward(*c, a.static_id, a.count)) pay(g, conn, 0, 0);
    a.count = 0;
  } else if (a.count > 0 && give(g, conn, a.static_id, a.count, a.bind)) {
    a.count = 0;
  }
}

bool MailService::knows(const std::string& command) {
  return command == "mail-gift";
}

// Ignores the command's text and mails the character on the gateway's latest connection.
std::optional<std::string> MailService::command(Gateway& g, const std::string&) {
  const int conn = g.latest();
  CharacterSheet* c = me(conn);
  if (!c) return std::string("mail-gift needs a character in the game");
  // Recorded before put, so that put finds the connection and pushes the new row at once.
  online_[conn] = c->charId;
  MailEntry m;
  m.flag = 0;
  m.title = "新春礼包";
  m.sender = "系统";
  m.content = "恭贺新春，请收下这份薄礼。";
  m.attach = {{1, -1, 0, 0, 500}, {2, -100, 0, 0, 20}};
  put(g, c->charId, m);
  return std::nullopt;
}

// Sends a player's mail for a price and returns 0 or the first check that fails, so the order of
// the checks decides which error the player sees. Nothing is paid or stored until all of them
// pass. An empty content is allowed, an empty receiver or title is not.
std::int64_t MailService::send_mail(Gateway& g, int conn, const std::string& receiver,
                                    const std::string& title, const std::string& content) {
  CharacterSheet* c = me(conn);
  if (!c) return kReceiverIllegal;
  online_[conn] = c->charId;
  const std::optional<std::int64_t> to = char_named(receiver);
  if (receiver.empty() || title.empty()) return kEmpty;
  // These are bytes, not characters: with three-byte UTF-8 characters a title of 33 (99 bytes)
  // passes and one of 34 (102 bytes) does not.
  if (title.size() > 100 || content.size() > 900) return kLengthError;
  // An unknown name and the sender's own name get the same answer.
  if (!to || *to == c->charId) return kReceiverIllegal;
  if (c->gold < kPrice) return kCostFail;
  const std::string sender = c->name;
  // A negative amount takes the price out of the purse.
  pay(g, conn, -kPrice, 0);
  MailEntry m;
  m.flag = 1;
  m.title = title;
  m.sender = sender;
  m.content = content;
  put(g, *to, m);
  return 0;
}

void MailService::serve_on(Gateway& g) {
  boxes_.keep_in(g.characters);
  // Finds the requester's box and notes the connection in online_ on the way. It is null without a
  // character, and the handlers then send no reply. They capture this lambda by copy, because it
  // is a local that ends with serve_on.
  auto mine = [this](const Received& r) -> MailBox* {
    CharacterSheet* c = me(r.conn);
    if (!c) return nullptr;
    online_[r.conn] = c->charId;
    return &box(c->charId);
  };
  g.on(E::cs_getEmail, [=](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    std::string text;
    int n = 0;
    for (const MailEntry& m : b->mails) {
      if (!text.empty()) text += "|";
      text += row(m);
      // A box of 23 mails goes out as 10, 10 and 3 rows; one of 20 leaves no rest, so no blank
      // message follows.
      if (++n == 10) {  // a few rows a message, as a long box would come
        gw.send(r.conn, E::sc_getEmail, {{"emailStr", Value(text)}, {"errCode", Value(0)}});
        text.clear();
        n = 0;
      }
    }
    if (!text.empty()) {
      gw.send(r.conn, E::sc_getEmail, {{"emailStr", Value(text)}, {"errCode", Value(0)}});
    }
    // Sent for an empty box too, so the client can tell that the list is complete.
    gw.send(r.conn, E::sc_sendEmailover, {{"errCode", Value(0)}});
  });
  g.on(E::cs_clickEmail, [=](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    const std::int64_t id = r.i("emailId");
    MailEntry* m = find_mail(*b, id);
    if (!m) {
      gw.send(r.conn, E::sc_clickEmail,
              {{"emailId", Value(id)}, {"errCode", Value(kMailNotExist)}});
      return;
    }
    // Opening is what marks a mail read, and cs_delAllEamil deletes only read mails.
    m->read = true;
    std::string att;
    for (const MailItem& a : m->attach) {
      if (!att.empty()) att += "|";
      // Fields are attachment number, item or currency id, dynamic id, bind and count; the
      // mail-gift mail gives "1,-1,0,0,500|2,-100,0,0,20".
      att += std::to_string(a.attachId) + "," + std::to_string(a.static_id) + "," +
             std::to_string(a.dynamic_id) + "," + std::to_string(a.bind) + "," +
             std::to_string(a.count);
    }
    gw.send(r.conn, E::sc_clickEmail,
            {{"emailId", Value(id)},
             {"content", Value(m->content)},
             {"attach", Value(att)},
             {"errCode", Value(0)}});
  });
  g.on(E::cs_getAttach, [=, this](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    const std::int64_t id = r.i("emailId"), attachId = r.i("attachId");
    MailEntry* m = find_mail(*b, id);
    // Without a mail this is an empty iterator, which must not be compared; the test below checks
    // m first for that reason.
    auto it = m ? std::find_if(m->attach.begin(), m->attach.end(),
                               [&](const MailItem& a) { return a.attachId == attachId; })
                : std::vector<MailItem>::iterator{};
    if (!m || it == m->attach.end()) {
      gw.send(r.conn, E::sc_getAttach, {{"emailId", Value(id)}, {"errCode", Value(kMailNotExist)}});
      return;
    }
    take(gw, r.conn, *it);
    // Built before the erase, which invalidates the iterator. "2,0" tells that attachment 2 was
    // taken and "2,5" that five are still there; errCode is 0 in both cases, so the count carries
    // the outcome.
    const std::string left = std::to_string(attachId) + "," + std::to_string(it->count);
    if (it->count == 0) m->attach.erase(it);
    gw.send(r.conn, E::sc_getAttach,
            {{"emailId", Value(id)}, {"attachStr", Value(left)}, {"errCode", Value(0)}});
  });
  g.on(E::cs_getAllAttach, [=, this](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    const std::int64_t id = r.i("emailId");
    MailEntry* m = find_mail(*b, id);
    if (!m) {
      gw.send(r.conn, E::sc_getAllAttach,
              {{"emailId", Value(id)}, {"errCode", Value(kMailNotExist)}});
      return;
    }
    std::string left;
    bool kept = false;
    // Goes on after an item is refused, since later attachments may still be taken. The reply
    // names each attachment with what is left of it, the taken ones with 0, so it is written
    // before they are erased.
    for (MailItem& a : m->attach) {
      take(gw, r.conn, a);
      if (!left.empty()) left += "|";
      left += std::to_string(a.attachId) + "," + std::to_string(a.count);
      kept = kept || a.count > 0;
    }
    const std::size_t before = m->attach.size();
    std::erase_if(m->attach, [](const MailItem& a) { return a.count == 0; });
    // 0 when nothing stays, which includes a mail that had no attachments, -1 when some were taken
    // and -2 when none were. With three attachments and one refused, 1 < 3 gives -1.
    const int code = !kept ? 0 : (m->attach.size() < before ? -1 : -2);
    gw.send(r.conn, E::sc_getAllAttach,
            {{"emailId", Value(id)}, {"attach", Value(left)}, {"errCode", Value(code)}});
  });
  g.on(E::cs_delEmail, [=](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    const std::int64_t id = r.i("emailId");
    // A mail that still holds attachments stays, and the code says so.
    const std::int64_t code = delete_mail(*b, id);
    gw.send(r.conn, E::sc_delEmail, {{"emailId", Value(id)}, {"errCode", Value(code)}});
  });
  g.on(E::cs_delAllEamil, [=](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    // Flag 2 marks a report. Type 2 clears the reports, and other types clear the mails that are
    // not reports.
    const bool reports = r.i("type") == 2;
    std::string ids;
    // The predicate runs once for each mail, so collecting the ids inside it lists each deleted
    // mail exactly once.
    std::erase_if(b->mails, [&](const MailEntry& m) {
      const bool go = (m.flag == 2) == reports && m.read && m.attach.empty();
      if (go) ids += (ids.empty() ? "" : ",") + std::to_string(m.emailId);
      return go;
    });
    gw.send(r.conn, E::sc_delAllEmail, {{"emailIdStr", Value(ids)}, {"errCode", Value(0)}});
  });
  g.on(E::cs_sendEmail, [this](Gateway& gw, const Received& r) {
    if (!me(r.conn)) return;
    const std::int64_t code = send_mail(gw, r.conn, r.s("receiver"), r.s("title"), r.s("content"));
    gw.send(r.conn, E::sc_sendEmail, {{"errCode", Value(code)}});
  });
  // Asked for by nothing the client sends; answered as the server would.
  g.on(E::cs_getFriendList, [this](Gateway& gw, const Received& r) {
    CharacterSheet* c = me(r.conn);
    if (!c) return;
    gw.send(r.conn, E::sc_getFriendList,
            {{"count", Value(static_cast<std::int64_t>(friends_of(c->charId).size()))},
             {"friendType", Value(r.i("friendType"))},
             {"version", Value(1)},
             {"friendList", Value(std::string())},
             {"errCode", Value(0)}});
  });
  g.on(E::cs_SendForBackGround, [this](Gateway& gw, const Received& r) {
    gw.send(r.conn, E::sc_SendForBackGround, {{"result", Value(send_for_background(gw, r))}});
  });
  // The older window's handlers use the same boxes and online_ entries.
  serve_window(g);
}

// ---- The older mail window ----------------------------------------------------------------

std::string MailService::attach_table(const std::vector<MailItem>& attach) {
  // The opening brace alone has size 1, so the comma comes only from the second entry on. No
  // attachments give "{}", and one of 500 stones gives "{{T=-1,D=0,C=500,B=0}}".
  std::string out = "{";
  for (const MailItem& a : attach) {
    if (out.size() > 1) out += ",";
    out += "{T=" + std::to_string(a.static_id) + ",D=" + std::to_string(a.dynamic_id) +
           ",C=" + std::to_string(a.count) + ",B=" + std::to_string(a.bind) + "}";
  }
  return out + "}";
}

std::string MailService::window_table(const MailEntry& m, std::int64_t now) {
  const std::int64_t left = kMailDays * kDay - (now - m.sendTime);
  // Days left, rounded up so that a started day counts. A mail 90000 seconds old has 604800 -
  // 90000 = 514800 left, which is 5 days and a rest, so 6. Once the time is past nothing is added,
  // and the result is 0 or negative.
  const std::int64_t days = left / kDay + (left % kDay != 0 && left > 0 ? 1 : 0);
  // The attachments go in as a quoted text that itself holds a table, not as a nested table.
  return "{MailId=" + std::to_string(m.emailId) + ",Sender=" + quoted(m.sender) +
         ",Title=" + quoted(m.title) + ",SendDate=" + std::to_string(m.sendTime) +
         ",IsRead=" + (m.read ? "1" : "0") + ",Type=" + std::to_string(m.flag) +
         ",leftTime=" + std::to_string(days) + ",Attach=" + quoted(attach_table(m.attach)) + "}";
}

// Sends a system mail to a character id rather than a name, with no price and no length check,
// unlike send_mail. The result is 0 or kReceiverIllegal.
std::int64_t MailService::send_for_background(Gateway& gw, const Received& r) {
  const std::int64_t to = r.i("receiver");
  if (!char_known(to)) return kReceiverIllegal;
  MailEntry m;
  m.title = r.s("title");
  m.sender = "系统";
  m.content = r.s("content");
  put(gw, to, m);
  return 0;
}

void MailService::serve_window(Gateway& g) {
  // As in serve_on, but with the character's id too, since many of this window's replies carry it.
  // A null box again means no reply.
  auto mine = [this](const Received& r) -> std::pair<std::int64_t, MailBox*> {
    CharacterSheet* c = me(r.conn);
    if (!c) return {0, nullptr};
    online_[r.conn] = c->charId;
    return {c->charId, &box(c->charId)};
  };
  // The list: a header with the count, then one message a mail, reports among them.
  g.on(W::CS_GetMailList, [=, this](Gateway& gw, const Received& r) {
    auto [charId, b] = mine(r);
    if (!b) return;
    const Fields head = {{"charId", Value(charId)}, {"errorCode", Value(0)}};
    Fields first = head;
    // Three mails give "{count=3}". The mails follow under the same message id, so the client
    // tells the header from a mail by the table's fields.
    first.emplace_back("mailList", Value("{count=" + std::to_string(b->mails.size()) + "}"));
    gw.send(r.conn, W::SC_OnGetMailList, first);
    for (const MailEntry& m : b->mails) {
      Fields one = head;
      one.emplace_back("mailList", Value(window_table(m, now())));
      gw.send(r.conn, W::SC_OnGetMailList, one);
    }
  });
  g.on(W::CS_GetMail, [=](Gateway& gw, const Received& r) {
    auto [charId, b] = mine(r);
    if (!b) return;
    MailEntry* m = find_mail(*b, r.i("mailId"));
    if (!m) {
      gw.send(r.conn, W::SC_OnGetMail,
              {{"charId", Value(charId)}, {"errorCode", Value(kMailNotExist)}});
      return;
    }
    m->read = true;
    gw.send(r.conn, W::SC_OnGetMail,
            {{"charId", Value(charId)}, {"content", Value(m->content)}, {"errorCode", Value(0)}});
  });
  g.on(W::CS_SendMail, [this](Gateway& gw, const Received& r) {
    CharacterSheet* c = me(r.conn);
    if (!c) return;
    const std::int64_t charId = c->charId;
    // Same checks and price as the newer screen's sending; only the reply's form differs.
    const std::int64_t code = send_mail(gw, r.conn, r.s("receiver"), r.s("title"), r.s("content"));
    gw.send(r.conn, W::SC_OnSendMail, {{"charId", Value(charId)}, {"errorCode", Value(code)}});
  });
  g.on(W::CS_DelMail, [=](Gateway& gw, const Received& r) {
    auto [charId, b] = mine(r);
    if (!b) return;
    const std::int64_t id = r.i("mailId");
    const std::int64_t code = delete_mail(*b, id);
    gw.send(r.conn, W::SC_OnDelMail,
            {{"charId", Value(charId)}, {"mailId", Value(id)}, {"errorCode", Value(code)}});
  });
  // Takes what the bag takes of one mail; the reply lists what stays in it.
  g.on(W::CS_GetMailAttach, [=, this](Gateway& gw, const Received& r) {
    auto [charId, b] = mine(r);
    if (!b) return;
    const std::int64_t id = r.i("mailId");
    MailEntry* m = find_mail(*b, id);
    if (!m) {
      gw.send(
          r.conn, W::SC_OnGetMailAttach,
          {{"charId", Value(charId)}, {"mailId", Value(id)}, {"errorCode", Value(kMailNotExist)}});
      return;
    }
    const std::size_t before = m->attach.size();
    for (MailItem& a : m->attach) take(gw, r.conn, a);
    std::erase_if(m->attach, [](const MailItem& a) { return a.count == 0; });
    // The bag counts as full only when nothing at all could be taken. Three attachments of which
    // one stays answer 0, and the table in the reply shows the one left; a mail that had none also
    // answers 0.
    const std::int64_t code = before > 0 && m->attach.size() == before ? kBagFull : 0;
    gw.send(r.conn, W::SC_OnGetMailAttach,
            {{"charId", Value(charId)},
             {"mailId", Value(id)},
             {"attach", Value(attach_table(m->attach))},
             {"errorCode", Value(code)}});
  });
  g.on(W::CS_GetAllMailAttach, [=, this](Gateway& gw, const Received& r) {
    auto [charId, b] = mine(r);
    if (!b) return;
    bool kept = false;
    // Tries each mail even after a refusal, since a later one may hold currency. Here a single
    // attachment left anywhere answers kBagFull, and the reply does not say which mail holds it.
    for (MailEntry& m : b->mails) {
      for (MailItem& a : m.attach) take(gw, r.conn, a);
      std::erase_if(m.attach, [](const MailItem& a) { return a.count == 0; });
      kept = kept || !m.attach.empty();
    }
    gw.send(r.conn, W::SC_OnGetAllMailAttach, {{"errorCode", Value(kept ? kBagFull : 0)}});
  });
  g.on(W::CS_CheckAttach, [=](Gateway& gw, const Received& r) {
    auto [charId, b] = mine(r);
    if (!b) return;
    // Counts the mails that hold attachments, not the attachments: two mails with three each give
    // 2.
    const auto with = std::count_if(b->mails.begin(), b->mails.end(),
                                    [](const MailEntry& m) { return !m.attach.empty(); });
    gw.send(r.conn, W::SC_OnCheckAttach,
            {{"existAttach", Value(static_cast<std::int64_t>(with))}, {"errorCode", Value(0)}});
  });
  // Clears the mails (type 1) or the reports (type 2); a mail still holding attachments stays.
  g.on(W::CS_ClearAllMail, [=](Gateway& gw, const Received& r) {
    auto [charId, b] = mine(r);
    if (!b) return;
    const std::int64_t type = r.i("mailType");
    if (type != 1 && type != 2) {
      gw.send(r.conn, W::SC_OnClearAllMail, {{"errorCode", Value(kClearAllFail)}});
      return;
    }
    std::erase_if(b->mails, [type](const MailEntry& m) {
      // Unlike cs_delAllEamil this does not look at the read mark, so unread mails without
      // attachments go too.
      return (m.flag == 2) == (type == 2) && m.attach.empty();
    });
    gw.send(r.conn, W::SC_OnClearAllMail, {{"errorCode", Value(0)}});
  });
  // The friend list: a header with the count, then the friends a batch a message.
  g.on(W::CS_GetFriendList, [this](Gateway& gw, const Received& r) {
    CharacterSheet* c = me(r.conn);
    if (!c) return;
    const std::vector<MailFriend> friends = friends_of(c->charId);
    gw.send(r.conn, W::SC_OnGetFriendList,
            {{"friendList", Value("{count=" + std::to_string(friends.size()) + "}")},
             {"errorCode", Value(0)}});
    // At least 1, because a step of 0 would keep the loop below from ever ending.
    const std::size_t per = static_cast<std::size_t>(std::max(1, friends_per_message));
    // Five friends at two a message go out as 2, 2 and 1 after the header; with no friends only
    // the header is sent. A batch looks like {{"Ann",12,3},{"Bo",8,1}}: name, level, job.
    for (std::size_t at = 0; at < friends.size(); at += per) {
      std::string text = "{";
      for (std::size_t k = at; k < std::min(friends.size(), at + per); ++k) {
        if (k > at) text += ",";
        text += "{" + quoted(friends[k].name) + "," + std::to_string(friends[k].level) + "," +
                std::to_string(friends[k].job) + "}";
      }
      gw.send(r.conn, W::SC_OnGetFriendList,
              {{"friendList", Value(text + "}")}, {"errorCode", Value(0)}});
    }
  });
  g.on(W::CS_SendForBackGround, [this](Gateway& gw, const Received& r) {
    gw.send(r.conn, W::SC_SendForBackGround, {{"result", Value(send_for_background(gw, r))}});
  });
  // Takes one attachment by its place in the mail, from 1.
  g.on(W::CS_GetAAttach, [=, this](Gateway& gw, const Received& r) {
    auto [charId, b] = mine(r);
    if (!b) return;
    // The index is a place, not an attachId: once the first attachment is taken the others move
    // down by one, and the next request must count anew.
    const std::int64_t id = r.i("MailId"), index = r.i("AttachIndex");
    MailEntry* m = find_mail(*b, id);
    std::int64_t code = 0;
    if (!m) {
      code = kMailNotExist;
    } else if (index < 1 || index > static_cast<std::int64_t>(m->attach.size())) {
      code = kGetAttachFail;
    } else {
      MailItem& a = m->attach[static_cast<std::size_t>(index - 1)];
      take(gw, r.conn, a);
      if (a.count == 0) {
        // From here on the reference a must not be used, since the erase shifts or ends what it
        // refers to.
        m->attach.erase(m->attach.begin() + (index - 1));
      } else {
        code = kBagFull;
      }
    }
    // Sent for failures as well; the table shows what the mail holds after the attempt, or "{}"
    // when there is no such mail.
    gw.send(r.conn, W::SC_GetAAttach,
            {{"MailId", Value(id)},
             {"AttachIndex", Value(index)},
             {"attach", Value(m ? attach_table(m->attach) : std::string("{}"))},
             {"errorCode", Value(code)}});
  });
}

}  // namespace qm::devserver
