/*
 * Builds the address of each account request, hands it to the host, and acts on the reply or on
 * its absence. init has to set the target before anything is sent. QMHandleLogIn gets a reply with
 * its kind's name, splits it, stores the result and passes a zero to on_result_zero, where one
 * step can start the next: registering or a quick account leads to sign-in, and sign-in to
 * choosing a server. A request without a reply ends in request_failed. The record login_register
 * is shared by all these steps, and pending_psw_ carries a new digest from its sending to the
 * outcome.
 */
#include "account/web_requests.h"

#include "account/account.h"
#include "account/login_texts.h"
#include "account/server_lists.h"
#include "host/ops_account.h"
#include "hud/router.h"
#include "runtime/logic.h"
#include "runtime/util.h"

namespace qm {

namespace {

// The login text that says a request of this kind failed; 0 for the kinds that have none.
int failure_text_no(int kind) {
  // Kinds 4, 5 and 7 get 0, so request_failed shows the general connection text for them; kind 8
  // returns there before it asks for a text.
  switch (kind) {
    case 1:
      return 5;
    case 2:
      return 7;
    case 3:
      return 13;
    case 6:
      return 14;
    default:
      return 0;
  }
}

using Query = std::vector<std::pair<const char*, std::string>>;

}  // namespace

std::string percent_encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // The bytes are read as unsigned so that c >> 4 stays within 0 to 15 for UTF-8 text: the byte
  // 0xE5 gives the digits 14 and 5, written "%E5". A plain char may be negative and would index
  // outside kHex.
  for (unsigned char c : value) {
    bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                c == '-' || c == '.' || c == '_' || c == '~';
    if (keep) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

ReplyFields ReplyFields::split(const std::string& reply, char separator) {
  return ReplyFields{QMUtilStringSplit2(reply, std::string_view(&separator, 1))};
}

std::string ReplyFields::value(std::size_t i) const {
  if (i >= fields.size()) return {};
  const std::string& f = fields[i];
  std::size_t first = f.find('=');
  if (first == std::string::npos) return {};
  // Text from a second "=" on is cut off: "a=b=c" gives "b", "a=b" gives "b" and "a==c" gives "".
  std::size_t second = f.find('=', first + 1);
  return f.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::optional<std::int64_t> ReplyFields::result() const {
  if (fields.empty()) return std::nullopt;
  Value v;
  // An error page thus yields no result instead of a zero: its first field has no "=", or the text
  // after it is not a number.
  if (!parse_number(value(0), v) || !v.is_int()) return std::nullopt;
  return v.as_int();
}

void AccountWeb::init() {
  // address reads the target anew for each request, so a later change of it applies from the next
  // request on.
  L.account.login_register.target =
      "http://" + L.config.CONF_WEBSERVER_IP + ":" + std::to_string(L.config.CONF_WEBSERVER_PORT);
  L.handlers.add("QMHandleLogIn",
                 [this](std::string reply, std::string kind) { QMHandleLogIn(reply, kind); });
  L.handlers.add("QMHandleLogInFailed", [this](std::string kind) { QMHandleLogInFailed(kind); });
}

void AccountWeb::QMPlatformData() {
  auto& p = L.account.platform_info;
  p.Cid.reset();
  p.pType = 0;
  p.Cid = L.host.account.CQMGetMarketCid();
  // pType 0 marks a channel whose accounts are kept in the saved slots; on_result_zero saves names
  // and digests only then. The debug flag forces 0.
  p.pType = (PlatformInfo::own_account_channel(*p.Cid) || QMGameLoginDebug) ? 0 : 1;
}

std::string AccountWeb::cid_text() {
  // The channel is read from the host on first use. Since pType is set by the same call, the
  // requests that send a cid also make sure pType is known before their reply is handled.
  if (!L.account.platform_info.Cid) QMPlatformData();
  return std::to_string(L.account.platform_info.cid());
}

std::string AccountWeb::address(int kind, const Query& query) const {
  std::string a = L.account.login_register.target;
  a += '/';
  a += kind > 0 ? std::string(connect_kind_name(kind)) : std::string("masterlogin");
  // The first pair is joined with "?" and later ones with "&": a target T, the path p and the
  // pairs a=1, b=x y give "T/p?a=1&b=x%20y". Keys are not encoded, so they have to be plain text
  // already.
  char sep = '?';
  for (const auto& [k, v] : query) {
    a += sep;
    a += k;
    a += '=';
    a += percent_encode(v);
    sep = '&';
  }
  return a;
}

void AccountWeb::request(int kind, const Query& query) {
  auto& lr = L.account.login_register;
  lr.nowConnecttype = kind;
  L.host.account.CQMLIRegister(std::string(connect_kind_name(kind)), lr.name, lr.psw, lr.target,
                               address(kind, query));
}

void AccountWeb::QMPrettyLogin(const std::string& name, const std::string& digest, int /*cid*/) {
  // The record is overwritten before any reply, so a refused sign-in leaves the new name and
  // digest in it.
  auto& lr = L.account.login_register;
  lr.name = name;
  lr.psw = digest;
  send_login();
}

void AccountWeb::send_login() {
  const auto& lr = L.account.login_register;
  std::string cid = cid_text();
  // The signature covers the raw values joined without separators, in this order: "ab", "cd" and
  // "7" are signed as "abcd7". The same cid string goes into the query, so the two cannot differ.
  std::string sign = L.host.account.CQMgameEncryption(lr.name + lr.psw + cid);
  request(2, {{"account", lr.name},
              {"password", lr.psw},
              {"type", "client"},
              {"cid", cid},
              {"sign", sign}});
}

void AccountWeb::send_register() {
  const auto& lr = L.account.login_register;
  request(1, {{"account", lr.name}, {"password", lr.psw}, {"type", "client"}, {"cid", cid_text()}});
}

void AccountWeb::send_modifypwd(const std::string& new_digest) {
  // Kept apart from lr.psw until the reply, because later requests must go on using the old digest
  // if the change is refused. Sending again replaces the pending value.
  pending_psw_ = new_digest;
  const auto& lr = L.account.login_register;
  request(3, {{"account", lr.name}, {"password", new_digest}, {"type", "client"}});
}

void AccountWeb::QMQuickLand() {
  // The account does not exist yet, so name and password go out empty; the reply to kind 4 brings
  // both.
  request(4, {{"account", ""}, {"password", ""}, {"type", "client"}, {"cid", cid_text()}});
}

void AccountWeb::send_getserverlist() {
  const auto& lr = L.account.login_register;
  request(5, {{"account", lr.name}, {"password", lr.psw}, {"type", "client"}});
}

void AccountWeb::send_changeserver(const std::string& sername) {
  const auto& lr = L.account.login_register;
  request(6,
          {{"account", lr.name}, {"password", lr.psw}, {"type", "client"}, {"sername", sername}});
}

void AccountWeb::send_getserverplist() {
  const auto& lr = L.account.login_register;
  request(7, {{"account", lr.name}, {"password", lr.psw}, {"type", "client"}, {"cid", cid_text()}});
}

void AccountWeb::send_recordloginlog() {
  const auto& lr = L.account.login_register;
  request(8, {{"account", lr.name},
              {"password", lr.psw},
              {"type", "client"},
              {"cid", cid_text()},
              {"servername", lr.servername},
              {"charid", std::to_string(L.g.globalCharId)}});
}

void AccountWeb::send_masterlogin(const std::string& account_text,
                                  const std::string& password_text) {
  if (!QMGameLoginDebug) return;
  if (account_text.empty() || password_text.empty()) {
    login_failure(L, 3);
    return;
  }
  auto& lr = L.account.login_register;
  // A text equal to the stored digest is taken as that digest and not hashed a second time.
  if (password_text != lr.psw) lr.psw = L.host.account.CQMMD5Digest(password_text);
  lr.name = account_text;
  std::string cid = cid_text();
  // The order differs from send_login: here the password box's text comes before the account
  // box's.
  std::string sign = L.host.account.CQMgameEncryption(password_text + account_text + cid);
  // This path bypasses request, so the kind is recorded by hand. Kind 0 selects the "masterlogin"
  // path in the address, while the host is given the name "login".
  lr.nowConnecttype = 2;
  L.host.account.CQMLIRegister("login", "Useless", "Useless", "Useless",
                               address(0, {{"charid", password_text},
                                           {"server_name", account_text},
                                           {"cid", cid},
                                           {"sign", sign}}));
}

void AccountWeb::QMHandleLogIn(const std::string& reply, const std::string& kind_name) {
  int kind = connect_kind_no(kind_name);
  // An unknown kind name is dropped before the record is touched.
  if (kind == 0) return;
  auto& lr = L.account.login_register;
  lr.nowConnecttype = kind;
  // Kind 7 has no result field, so it is handled before the split and lr.result keeps its earlier
  // value.
  if (kind == 7) {
    // The list of recent servers and the list of all are parted by "#", and their entries
    // are made of key=value items; a body of another form (an error page) is no reply.
    if (!server_plist_form(reply)) {
      request_failed(kind);
      return;
    }
    on_server_plist(reply);
    return;
  }
  ReplyFields f = ReplyFields::split(reply, kind == 5 ? '|' : ';');
  lr.result = f.result();
  // An empty result does not equal 0, so a body without a number never counts as success.
  if (lr.result == 0) {
    on_result_zero(kind, f, reply);
    return;
  }
  // The kinds whose refusals show nothing still say so for a body that is no reply at all.
  if (!lr.result && (kind == 4 || kind == 5)) {
    request_failed(kind);
    return;
  }
  if (kind == 3) pending_psw_.reset();  // the old digest stays the account's
  // The value -2 has its own text whatever the kind, so it is tested before the texts by kind.
  if (lr.result == -2) {
    login_failure(L, 8);
    return;
  }
  if (int text_no = failure_text_no(kind)) login_failure(L, text_no);
}

void AccountWeb::QMHandleLogInFailed(const std::string& kind_name) {
  int kind = connect_kind_no(kind_name);
  if (kind == 0) return;
  L._LogInfo("【网络】", "账号请求没有回复:" + kind_name);
  L.account.login_register.nowConnecttype = kind;
  request_failed(kind);
}

void AccountWeb::request_failed(int kind) {
  // Done ahead of the early return and the messages, so that no later success can pick up a digest
  // from a request that failed.
  if (kind == 3) pending_psw_.reset();  // the old digest stays the account's
  // The entry of the game does not wait for its login record: nothing to tell the player.
  if (kind == 8) return;
  // Whoever sent the request may have shown the busy indicator; the screen it came from stays
  // open, so the player can try again.
  L.host.CQMStopRequestRunning();
  if (int text_no = failure_text_no(kind)) {
    login_failure(L, text_no);
  } else {
    show_failure_text(L, L.NSLocalizedString(std::string(kConnectFailedText), "注册登陆"));
  }
}

void AccountWeb::on_result_zero(int kind, const ReplyFields& f, const std::string& reply) {
  auto& lr = L.account.login_register;
  auto& screens = L.account.screens;
  switch (kind) {
    case 1:
      // The account is saved before the player is told it was made: a run that ends before
      // the sign-in's reply still offers it, where registering it again would be refused.
      if (L.account.platform_info.pType == 0) L.account.saved.QMRecordAP(lr.name, lr.psw);
      login_notice(L, 4);
      screens.remove_register_screen();
      screens.remove_login_screen();
      // Uses the name and digest still in the record from registering; the player does not type
      // them again.
      send_login();
      break;
    case 2: {
      login_notice(L, 6);
      lr.userid = number_or(f.value(1), -1);
      // A fourth field, when present and not empty, replaces the name: "a=0;b=12;c=1;d=bob" sets
      // userid 12 and the name "bob". This comes before the save below, so the slot gets the name
      // the service returned.
      if (f.size() >= 4) {
        std::string uid = f.value(3);
        if (!uid.empty()) lr.name = uid;
      }
      if (L.account.platform_info.pType == 0) {
        L.account.saved.QMRecordAP(lr.name, lr.psw);
        screens.remove_register_screen();
        screens.remove_login_boxes();
      }
      screens.remove_login_screen();
      screens.release_login_sheet();
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openSelectServer);
      break;
    }
    case 3:
      // Without a pending digest the record and slot stay as they are, though the screen still
      // closes.
      if (pending_psw_) {
        lr.psw = *pending_psw_;
        pending_psw_.reset();
        if (L.account.platform_info.pType == 0) L.account.saved.update_digest(lr.name, lr.psw);
      }
      screens.remove_reset_screen();
      login_notice(L, 12);
      screens.QMStartGoback(1);
      break;
    case 4:
      // The reply's second and third values become name and digest. Nothing is saved here; the
      // sign-in that follows does that when it succeeds.
      lr.name = f.value(1);
      lr.psw = f.value(2);
      screens.remove_login_screen();
      send_login();
      break;
    case 5:
      // The whole reply is passed on, not the split fields.
      screens.QMCreateSelectServer(reply);
      break;
    case 6: {
      // The old connection is dropped before the new one is started at the end of this case. The
      // flag is set before QMNetStart, so whatever that call runs already sees it.
      L.account.road.QMChangeServer();
      lr.servername = f.value(1);
      screens.QMSelectClean();
      L.ui.QMResetAllLayers();
      for (int layer = guide_layer::guideSceneLayer; layer <= guide_layer::guideMsgBoxLayer;
           ++layer)
        L.guide.QMGuideResetLayer(layer);
      L.account.road.globalChangeSrvFlag = true;
      L.net.QMNetStart(L.g.CONF_GATEWAY_IP, L.g.CONF_GATEWAY_PORT);
      break;
    }
    default:  // 8: nothing
      break;
  }
}

void AccountWeb::on_server_plist(const std::string& reply) {
  // For "A#B" the recent servers are "A" and all servers "B"; further pieces are ignored. An empty
  // recent part skips the first list, but the second is filled even with empty text.
  auto pieces = QMUtilStringSplit(reply, "#");
  std::string recent = pieces.empty() ? std::string() : pieces[0];
  std::string all = pieces.size() > 1 ? pieces[1] : std::string();
  auto& screens = L.account.screens;
  if (!recent.empty()) screens.QMInitServerL1(recent);
  screens.QMInitServerL2(all);
  L.host.CQMStopRequestRunning();
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openGameAnnouncement);
}

}  // namespace qm
