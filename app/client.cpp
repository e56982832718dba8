#include "app/client.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/session.h"
#include "devserver/bag.h"
#include "devserver/character.h"
#include "devserver/devserver.h"
#include "devserver/gateway_road.h"
#include "headless/headless_host.h"
#include "headless/store.h"
#include "runtime/logic.h"

namespace qm::app {

namespace {

// The local test server: the gateway, and the login road's peers behind it.
struct LocalServer {
  explicit LocalServer(const std::string& key) : peers(key) {}
  devserver::DevServer dev;
  devserver::LoginPeers peers;
  devserver::BagService bag;
  devserver::CharacterService chars;

  // A server step's command.
  std::optional<std::string> command(const std::string& c) {
    std::istringstream words(c);
    std::string verb;
    std::int64_t n = 0;
    words >> verb;
    if (verb == "give-piece" && (words >> n) && words.eof()) {
      bag.give_piece(dev.gateway, 0, n);
      return std::nullopt;
    }
    if (devserver::CharacterService::knows(c)) return chars.command(dev.gateway, c);
    return "the local test server knows no \"" + c +
           "\" (it knows give-piece TEMPLATE, level N, currency GOLD DIAMONDS, vip N)";
  }
};

// A key for one run of the local test server, known to nobody else.
std::string fresh_key() {
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  for (int i = 0; i < 32; ++i) key.push_back(kHex[rd() & 15]);
  return key;
}

bool split_address(const std::string& a, std::string* host, int* port) {
  std::size_t colon = a.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  try {
    std::size_t used = 0;
    int p = std::stoi(a.substr(colon + 1), &used);
    if (used != a.size() - colon - 1 || p <= 0 || p > 65535) return false;
    *host = a.substr(0, colon);
    *port = p;
    return true;
  } catch (...) {
    return false;
  }
}

// The sizes of the login road's pictures, so that what the screens lay out by the pictures'
// sizes, and what a person sees in the PNGs, has its true proportions.
void add_road_picture_sizes(headless::Screen& screen) {
  struct Size {
    const char* picture;
    double w, h;
  };
  static constexpr Size kSizes[] = {
      {"sceneLoadTexture/bg_bg_000_003.jpg", 1024, 768},
      {"logIn/bg/bg_000_001.jpg", 1024, 768},
      {"logo.png", 420, 170},
      {"newUI_account_input.png", 1024, 250},
      {"newUI_register_box.png", 470, 300},
      {"button_register_00%d.png", 150, 60},
      {"button_btn_login_00%d.png", 150, 120},
      {"button_btn_login1_000.png", 150, 40},
      {"button_dropdown_00%d.png", 52, 52},
      {"newUI_xiala_%d.png", 322, 52},
      {"sceneLoadTexture/btn_OK_000%d.png", 140, 56},
      {"button/btnclose_00%d.png", 56, 56},
      {"text_serverlist_title_01.png", 320, 56},
      {"text_serverlist_title_02.png", 260, 44},
      {"button_btn_account_free.png", 300, 110},
      {"button_btn_account_busy.png", 300, 110},
      {"button_btn_server_free.png", 280, 64},
      {"button_btn_server_busy.png", 280, 64},
      {"back_login_00%d.png", 150, 60},
      {"public_InitiativeSkillIconBox_0.png", 90, 90},
      {"button_startgame_00%d.png", 220, 80},
      {"button_dice_00%d.png", 60, 60},
      {"newUI_desc_bg.png", 320, 110},
      {"res/pic/JX0.pvr.ccz", 380, 460},
      {"res/pic/TS1.pvr.ccz", 380, 460},
      {"text_mw.png", 200, 70},
      {"text_jx.png", 200, 70},
      {"text_ts.png", 200, 70},
  };
  for (const auto& s : kSizes) screen.picture_sizes[s.picture] = {s.w, s.h};
  for (int i = 0; i < 6; ++i) {
    screen.picture_sizes["res/icon/C00" + std::to_string(i) + "T2.png"] = {84, 84};
  }
}

void prompt_loop(Session& session, std::istream& in, std::ostream& out) {
  out << "steps one a line; \"help\" lists them, \"quit\" ends\n";
  for (;;) {
    out << "> " << std::flush;
    std::string line;
    if (!std::getline(in, line)) break;
    if (line == "quit" || line == "exit") break;
    if (line == "help") {
      out << "touch text|picture|handler WHAT, type N TEXT, wait MS, expect TEXT,\n"
             "expect-ingame, answer ok|cancel, png FILE, open ROUTER, server COMMAND,\n"
             "call HANDLER [N], close-tip, walking-scene, dump\n";
      continue;
    }
    ParsedLine p = parse_step(line);
    if (!p.error.empty()) {
      out << "!! " << p.error << "\n";
      continue;
    }
    if (!p.step) continue;
    session.run(*p.step);
  }
}

}  // namespace

const char* client_usage() {
  return "usage: qmclient [--script FILE]... [--interactive] [--data DIR] [--fresh]\n"
         "                [--png-dir DIR] [--web HOST:PORT] [--frame-ms N] [--limit-ms N]\n"
         "                [--client-version V] [--verbose]\n"
         "Plays the steps of each FILE against the logic in the headless host, with the local\n"
         "test server on loopback unless --web names an account web service (whose signing\n"
         "key is read from QM_SIGNING_KEY). --interactive reads steps at a prompt after it.\n";
}

std::optional<ClientOptions> parse_client_args(int argc, const char* const* argv,
                                               std::string* error) {
  ClientOptions o;
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      *error = std::string(flag) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  auto number = [&](const char* v, const char* flag, std::int64_t* out) {
    try {
      std::size_t used = 0;
      long long n = std::stoll(v, &used);
      if (used != std::string(v).size() || n <= 0) throw 0;
      *out = n;
      return true;
    } catch (...) {
      *error = std::string(flag) + " needs a positive number";
      return false;
    }
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    std::int64_t n = 0;
    if (a == "--help" || a == "-h") {
      *error = "help";
      return std::nullopt;
    } else if (a == "--script") {
      if (!(v = need(i, "--script"))) return std::nullopt;
      o.scripts.push_back(v);
    } else if (a == "--interactive") {
      o.interactive = true;
    } else if (a == "--data") {
      if (!(v = need(i, "--data"))) return std::nullopt;
      o.data_dir = v;
    } else if (a == "--fresh") {
      o.fresh = true;
    } else if (a == "--png-dir") {
      if (!(v = need(i, "--png-dir"))) return std::nullopt;
      o.png_dir = v;
    } else if (a == "--web") {
      if (!(v = need(i, "--web"))) return std::nullopt;
      o.web = v;
    } else if (a == "--frame-ms") {
      if (!(v = need(i, "--frame-ms")) || !number(v, "--frame-ms", &n)) return std::nullopt;
      o.frame_ms = static_cast<int>(std::min<std::int64_t>(n, 1000));
    } else if (a == "--limit-ms") {
      if (!(v = need(i, "--limit-ms")) || !number(v, "--limit-ms", &n)) return std::nullopt;
      o.step_limit_ms = n;
    } else if (a == "--client-version") {
      if (!(v = need(i, "--client-version"))) return std::nullopt;
      o.client_version = v;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      *error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

int run_client(const ClientOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
  Script script;
  for (const std::string& file : o.scripts) {
    std::ifstream f(file);
    if (!f) {
      err << "cannot read the steps file " << file << "\n";
      return 2;
    }
    std::stringstream text;
    text << f.rdbuf();
    Script one = parse_script(text.str());
    for (const auto& e : one.errors) err << file << ": " << e << "\n";
    if (!one.errors.empty()) return 2;
    script.steps.insert(script.steps.end(), one.steps.begin(), one.steps.end());
  }

  headless::HeadlessHost hh;
  hh.echo_log = o.verbose;
  // What crosses the wire is always shown; the rest of the log only with --verbose.
  hh.sockets.trace_wire = true;
  hh.echo_prefix = "【网络】";
  add_road_picture_sizes(hh.screen);
  if (!o.data_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.data_dir, ec);
    if (o.fresh) {
      for (const char* f : {headless::Store::kSettingsFile, headless::Store::kAccountsFile}) {
        std::filesystem::remove(std::filesystem::path(o.data_dir) / f, ec);
      }
    }
    if (auto e = hh.store.open(o.data_dir)) {
      err << "cannot open the store in " << o.data_dir << ": " << *e << "\n";
      return 2;
    }
  }
  if (o.client_version) hh.web.game_version = *o.client_version;
  std::ofstream record;
  if (!o.record_file.empty()) {
    record.open(o.record_file, std::ios::binary | std::ios::trunc);
    if (!record) {
      err << "cannot write the recording " << o.record_file << "\n";
      return 2;
    }
    hh.sockets.record = &record;
  }

  Config config;
  std::unique_ptr<LocalServer> local;
  Logic* logic_ptr = nullptr;
  if (o.web) {
    if (!split_address(*o.web, &config.CONF_WEBSERVER_IP, &config.CONF_WEBSERVER_PORT)) {
      err << "--web needs HOST:PORT, not " << *o.web << "\n";
      return 2;
    }
    hh.web.set_signing_key(o.signing_key);
  } else {
    std::string key = fresh_key();
    hh.web.set_signing_key(key);
    local = std::make_unique<LocalServer>(key);
    auto schemas = [&logic_ptr](int id) -> const Schema* {
      const Message* m = logic_ptr ? logic_ptr->net.QMProtGetBase(id) : nullptr;
      return m ? &m->schema() : nullptr;
    };
    local->dev.gateway.use_schemas(schemas);
    if (!local->dev.start(0) || !local->peers.start(local->dev.gateway, schemas)) {
      err << "cannot start the local test server on loopback\n";
      return 2;
    }
    local->bag.serve_on(local->dev.gateway);
    local->chars.serve_on(local->dev.gateway, local->peers.book);
    config.CONF_WEBSERVER_IP = "127.0.0.1";
    config.CONF_WEBSERVER_PORT = local->peers.web_port();
    out << "local test server: account web service on 127.0.0.1:" << local->peers.web_port()
        << ", gateway on 127.0.0.1:" << local->dev.gateway.port() << "\n";
  }

  Logic logic(hh.host, config);
  logic_ptr = &logic;
  hh.attach(&logic);
  logic.start();
  hh.store.flush();

  Session::Options so;
  so.frame_ms = o.frame_ms;
  so.step_limit_ms = o.step_limit_ms;
  so.png_dir = o.png_dir;
  if (local) {
    so.peers = [&local](int ms) { local->dev.wait(ms); };
    so.server = [&local](const std::string& c) { return local->command(c); };
  }
  if (!o.png_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.png_dir, ec);
  }
  Session session(hh, logic, so, out);
  session.run(Step{});  // the first screen, as start-up left it

  bool passed = session.run_all(script.steps);
  if (!o.scripts.empty()) {
    out << (passed ? "road played: " : "road stopped: ") << session.steps_run() - 1 << " of "
        << script.steps.size() << " steps\n";
  }
  if (o.interactive) prompt_loop(session, in, out);
  hh.store.flush();
  return passed ? 0 : 1;
}

}  // namespace qm::app
