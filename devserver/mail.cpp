#include "devserver/mail.h"

#include <algorithm>

#include "social/mail_store.h"

namespace qm::devserver {

namespace {

namespace E = prot_email_id;
constexpr std::int64_t kMailNotExist = 1700001, kLengthError = 1700005, kReceiverIllegal = 1700006,
                       kHasAttach = 1700020, kEmpty = 1700021;

}  // namespace

std::optional<int> MailService::conn_of(std::int64_t charId) const {
  for (const auto& [conn, id] : online_) {
    if (id == charId) return conn;
  }
  return std::nullopt;
}

std::string MailService::row(const MailEntry& m) {
  return std::to_string(m.emailId) + "," + std::to_string(m.flag) + "," + (m.read ? "1" : "0") +
         "," + m.title + "," + m.sender + "," + std::to_string(m.sendTime) + "," +
         (m.attach.empty() ? "0" : "1");
}

std::int64_t MailService::put(Gateway& g, std::int64_t charId, MailEntry mail) {
  mail.emailId = next_id_++;
  if (mail.sendTime == 0) mail.sendTime = now();
  // The row format carries neither separator in its texts.
  for (std::string* t : {&mail.title, &mail.sender}) {
    std::replace(t->begin(), t->end(), ',', ' ');
    std::replace(t->begin(), t->end(), '|', ' ');
  }
  box(charId).mails.push_back(mail);
  if (auto c = conn_of(charId)) {
    g.send(*c, E::sc_getEmail, {{"emailStr", Value(row(mail))}, {"errCode", Value(0)}});
  }
  return mail.emailId;
}

void MailService::take(Gateway& g, int conn, MailItem& a) {
  // Items go through the bag's own messages, which this server does not give out here: only
  // currency attachments are paid; an item stays in the mail as a full bag would leave it.
  if (a.static_id == -1) {
    pay(g, conn, a.count, 0);
    a.count = 0;
  } else if (a.static_id == -100) {
    pay(g, conn, 0, a.count);
    a.count = 0;
  } else if (a.static_id < 0) {
    a.count = 0;
  }
}

bool MailService::knows(const std::string& command) {
  return command == "mail-gift";
}

std::optional<std::string> MailService::command(Gateway& g, const std::string&) {
  const int conn = g.latest();
  CharacterSheet* c = me(conn);
  if (!c) return std::string("mail-gift needs a character in the game");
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

void MailService::serve_on(Gateway& g) {
  auto mine = [this](const Received& r) -> MailBox* {
    CharacterSheet* c = me(r.conn);
    if (!c) return nullptr;
    online_[r.conn] = c->charId;
    return &box(c->charId);
  };
  auto find = [](MailBox& b, std::int64_t id) -> MailEntry* {
    for (MailEntry& m : b.mails) {
      if (m.emailId == id) return &m;
    }
    return nullptr;
  };
  g.on(E::cs_getEmail, [=, this](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    std::string text;
    int n = 0;
    for (const MailEntry& m : b->mails) {
      if (!text.empty()) text += "|";
      text += row(m);
      if (++n == 10) {  // a few rows a message, as a long box would come
        gw.send(r.conn, E::sc_getEmail, {{"emailStr", Value(text)}, {"errCode", Value(0)}});
        text.clear();
        n = 0;
      }
    }
    if (!text.empty()) {
      gw.send(r.conn, E::sc_getEmail, {{"emailStr", Value(text)}, {"errCode", Value(0)}});
    }
    gw.send(r.conn, E::sc_sendEmailover, {{"errCode", Value(0)}});
  });
  g.on(E::cs_clickEmail, [=](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    const std::int64_t id = r.i("emailId");
    MailEntry* m = find(*b, id);
    if (!m) {
      gw.send(r.conn, E::sc_clickEmail,
              {{"emailId", Value(id)}, {"errCode", Value(kMailNotExist)}});
      return;
    }
    m->read = true;
    std::string att;
    for (const MailItem& a : m->attach) {
      if (!att.empty()) att += "|";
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
    MailEntry* m = find(*b, id);
    auto it = m ? std::find_if(m->attach.begin(), m->attach.end(),
                               [&](const MailItem& a) { return a.attachId == attachId; })
                : std::vector<MailItem>::iterator{};
    if (!m || it == m->attach.end()) {
      gw.send(r.conn, E::sc_getAttach, {{"emailId", Value(id)}, {"errCode", Value(kMailNotExist)}});
      return;
    }
    take(gw, r.conn, *it);
    const std::string left = std::to_string(attachId) + "," + std::to_string(it->count);
    if (it->count == 0) m->attach.erase(it);
    gw.send(r.conn, E::sc_getAttach,
            {{"emailId", Value(id)}, {"attachStr", Value(left)}, {"errCode", Value(0)}});
  });
  g.on(E::cs_getAllAttach, [=, this](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    const std::int64_t id = r.i("emailId");
    MailEntry* m = find(*b, id);
    if (!m) {
      gw.send(r.conn, E::sc_getAllAttach,
              {{"emailId", Value(id)}, {"errCode", Value(kMailNotExist)}});
      return;
    }
    std::string left;
    bool kept = false;
    for (MailItem& a : m->attach) {
      take(gw, r.conn, a);
      if (!left.empty()) left += "|";
      left += std::to_string(a.attachId) + "," + std::to_string(a.count);
      kept = kept || a.count > 0;
    }
    const std::size_t before = m->attach.size();
    std::erase_if(m->attach, [](const MailItem& a) { return a.count == 0; });
    const int code = !kept ? 0 : (m->attach.size() < before ? -1 : -2);
    gw.send(r.conn, E::sc_getAllAttach,
            {{"emailId", Value(id)}, {"attach", Value(left)}, {"errCode", Value(code)}});
  });
  g.on(E::cs_delEmail, [=](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    const std::int64_t id = r.i("emailId");
    MailEntry* m = find(*b, id);
    std::int64_t code = 0;
    if (!m) {
      code = kMailNotExist;
    } else if (!m->attach.empty()) {
      code = kHasAttach;
    } else {
      std::erase_if(b->mails, [id](const MailEntry& e) { return e.emailId == id; });
    }
    gw.send(r.conn, E::sc_delEmail, {{"emailId", Value(id)}, {"errCode", Value(code)}});
  });
  g.on(E::cs_delAllEamil, [=](Gateway& gw, const Received& r) {
    MailBox* b = mine(r);
    if (!b) return;
    const bool reports = r.i("type") == 2;
    std::string ids;
    std::erase_if(b->mails, [&](const MailEntry& m) {
      const bool go = (m.flag == 2) == reports && m.read && m.attach.empty();
      if (go) ids += (ids.empty() ? "" : ",") + std::to_string(m.emailId);
      return go;
    });
    gw.send(r.conn, E::sc_delAllEmail, {{"emailIdStr", Value(ids)}, {"errCode", Value(0)}});
  });
  g.on(E::cs_sendEmail, [=, this](Gateway& gw, const Received& r) {
    CharacterSheet* c = me(r.conn);
    if (!c) return;
    online_[r.conn] = c->charId;
    const std::string receiver = r.s("receiver"), title = r.s("title"), content = r.s("content");
    std::int64_t code = 0;
    const std::optional<std::int64_t> to = char_named(receiver);
    if (receiver.empty() || title.empty()) {
      code = kEmpty;
    } else if (title.size() > 100 || content.size() > 900) {
      code = kLengthError;
    } else if (!to || *to == c->charId) {
      code = kReceiverIllegal;
    }
    if (code == 0) {
      MailEntry m;
      m.flag = 1;
      m.title = title;
      m.sender = c->name;
      m.content = content;
      put(gw, *to, m);
    }
    gw.send(r.conn, E::sc_sendEmail, {{"errCode", Value(code)}});
  });
}

}  // namespace qm::devserver
