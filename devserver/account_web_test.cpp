/*
 * Checks the account book and the web service that answers from it, mostly by passing decoded
 * query values to answer() and comparing the reply text. The fixture gives each test a new book
 * with two servers, and the service works on that same book, so what a test sets in one shows in
 * the other. One test sends its request over a real loopback connection. The last two keep the
 * book in a SQLite file in the temp directory, let the first book go out of scope and open the
 * file with a second one.
 */
#include "devserver/account_web.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace qm::devserver {
namespace {

using Query = std::multimap<std::string, std::string>;

struct ServiceFixture : ::testing::Test {
  AccountBook book;
  // Takes a reference to book, so it must stay declared after it: members are built in order and
  // destroyed in reverse. The key must match the one login_sign uses.
  AccountWebService web{book, "svc-key"};
  ServiceFixture() {
    book.add_server(open_server("s1", "一区", "127.0.0.1", 4001, 3));
    GameServer closed = open_server("s2", "二区", "127.0.0.1", 4001, 7);
    // The second server sets each field that s1 leaves at its default, so the list tests see both
    // the short and the long form of a row.
    closed.status = 0;
    closed.isbusy = 1;
    closed.opentime = "10:00开服";
    closed.iconflag = 1;
    book.add_server(closed);
  }
  // The signed text is the three values joined without separators: account abcde, digest d1 and
  // cid 100 sign "abcded1100".
  std::string login_sign(const std::string& a, const std::string& p, const std::string& cid) {
    return sign_hex("svc-key", a + p + cid);
  }
  std::string login(const std::string& a, const std::string& p) {
    return web.answer("login", {{"account", a},
                                {"password", p},
                                {"type", "client"},
                                {"cid", "100"},
                                {"sign", login_sign(a, p, "100")}});
  }
};

TEST_F(ServiceFixture, AccountRequestsAndTheirResults) {
  struct Case {
    const char* kind;
    Query q;
    std::string reply;
  };
  // The rows run in order against one book. The first makes the account that the later ones use,
  // and both modifypwd rows must fail, so that d1 is still the password when changeserver signs in
  // with it.
  const Case cases[] = {
      {"register", {{"account", "abcde"}, {"password", "d1"}}, "result=0"},
      {"register", {{"account", "abcde"}, {"password", "d2"}}, "result=-1"},  // taken
      {"register", {{"account", "ab"}, {"password", "d2"}}, "result=-1"},     // too short
      {"register", {{"account", ""}, {"password", "d2"}}, "result=-2"},
      {"modifypwd", {{"account", "abcde"}, {"password", ""}}, "result=-2"},
      {"modifypwd", {{"account", "nobody"}, {"password", "d3"}}, "result=-1"},
      {"getserverlist", {{"account", "abcde"}, {"password", "bad"}}, "result=-1"},
      {"changeserver",
       {{"account", "abcde"}, {"password", "d1"}, {"sername", "s2"}},
       "result=0;servername=s2"},
      {"changeserver", {{"account", "abcde"}, {"password", "d1"}, {"sername", "s9"}}, "result=-1"},
      {"recordloginlog",
       {{"account", "abcde"}, {"password", "d1"}, {"servername", "s1"}, {"charid", "x"}},
       "result=-1"},
      {"recordloginlog",
       {{
            "account",
            "",
        },
        {"password", "d1"}},
       "result=-2"},
      {"getserverplist", {{"account", "abcde"}, {"password", "bad"}}, "#"},
  };
  // A failed row does not stop the loop, and the kind printed with it tells which request it was.
  for (const auto& c : cases) EXPECT_EQ(web.answer(c.kind, c.q), c.reply) << c.kind;
}

TEST_F(ServiceFixture, LoginChecksDigestAndSignature) {
  ASSERT_EQ(book.register_account("abcde", "d1"), 0);
  // 10001 is the first user id of a new book. The account has entered no server yet, so servername
  // is empty.
  EXPECT_EQ(login("abcde", "d1"), "result=0;userid=10001;servername=;uid=");
  EXPECT_EQ(login("abcde", "wrong"), "result=-1");
  EXPECT_EQ(login("nobody", "d1"), "result=-1");
  EXPECT_EQ(login("", "d1"), "result=-2");
  // Account and password are right here and only the signature differs, made for cid 101 while the
  // query says 100, so the refusal can come only from the signature check.
  EXPECT_EQ(web.answer("login", {{"account", "abcde"},
                                 {"password", "d1"},
                                 {"cid", "100"},
                                 {"sign", login_sign("abcde", "d1", "101")}}),
            "result=-1");
  // After a password change only the new digest signs in.
  EXPECT_EQ(web.answer("modifypwd", {{"account", "abcde"}, {"password", "d9"}}), "result=0");
  EXPECT_EQ(login("abcde", "d1"), "result=-1");
  EXPECT_EQ(login("abcde", "d9").substr(0, 8), "result=0");
}

TEST_F(ServiceFixture, QuickAccountsSignInWithWhatTheyWereGiven) {
  std::string r = web.answer("autoregister", {{"account", ""}, {"password", ""}});
  auto acc = r.find(";account=");
  auto pw = r.find(";password=");
  ASSERT_EQ(r.substr(0, 8), "result=0");
  ASSERT_NE(acc, std::string::npos);
  // The name lies between the two markers: ";account=" is 9 characters long and ";password=" is
  // 10. The password is taken up to the end of the reply, so it has to be the last field.
  std::string name = r.substr(acc + 9, pw - acc - 9);
  std::string pass = r.substr(pw + 10);
  EXPECT_EQ(pass.size(), 32u);
  EXPECT_EQ(login(name, pass).substr(0, 8), "result=0");
}

TEST_F(ServiceFixture, ServerListsShowRecentServersWithTheirCharacters) {
  ASSERT_EQ(book.register_account("abcde", "d1"), 0);
  Query who{{"account", "abcde"}, {"password", "d1"}};
  // Recent servers come before the '#' and the full list after it. Nothing has been entered yet,
  // so the reply starts with '#'. Only s2 has an opening time and a mark, so only its row carries
  // those two fields.
  EXPECT_EQ(web.answer("getserverplist", who),
            "#sdesc=一区,sname=s1,sip=127.0.0.1,sport=4001,status=1,isbusy=0"
            "|sdesc=二区,sname=s2,sip=127.0.0.1,sport=4001,status=0,isbusy=1,opentime=10:00开服"
            ",iconflag=1");
  CharacterRow c;
  ASSERT_EQ(book.create_character(10001, "s1", "李逍遥", 2, 0, &c), 0);
  Query rec = who;
  // recordloginlog needs the character's id as text, together with the account and password
  // already in the query.
  rec.insert({{"servername", "s1"}, {"charid", std::to_string(c.charid)}});
  EXPECT_EQ(web.answer("recordloginlog", rec), "result=0");
  std::string r = web.answer("getserverplist", who);
  // After the recorded login s1 appears before the '#', now with its character: occupation 2 and
  // sex 0 come back as cjob=2 and csex=0.
  EXPECT_EQ(r.substr(0, r.find('#')),
            "sname=s1,sdesc=一区,sip=127.0.0.1,sport=4001,status=1,cname=李逍遥,cjob=2,csex=0,"
            "clevel=1,isbusy=0");
  // This list has one row per server whether entered or not. A server without a character of the
  // account shows cname=-1 and zeros.
  EXPECT_EQ(web.answer("getserverlist", who),
            "result=0|sname=s1,sdesc=一区,status=1,sisitop=0,cname=李逍遥,cjob=2,csex=0"
            "|sname=s2,sdesc=二区,status=0,sisitop=0,cname=-1,cjob=0,csex=0");
  // Another account's character is not recorded as this account's.
  ASSERT_EQ(book.register_account("other", "d2"), 0);
  // The password is right and the character exists, but it belongs to user 10001, so ownership is
  // what refuses the request.
  EXPECT_EQ(web.answer("recordloginlog", {{"account", "other"},
                                          {"password", "d2"},
                                          {"servername", "s1"},
                                          {"charid", std::to_string(c.charid)}}),
            "result=-1");
}

TEST_F(ServiceFixture, CharactersAndRandomNames) {
  CharacterRow c;
  // The length is counted in characters, not bytes. This name is one character but three bytes in
  // UTF-8, so a byte count would let it through, and would refuse the six-character name below at
  // 18 bytes.
  EXPECT_EQ(book.create_character(1, "s1", "张", 1, 0, &c), -5);
  EXPECT_EQ(book.create_character(1, "s1", "一二三四五六七", 1, 0, &c), -5);
  EXPECT_EQ(book.create_character(1, "s1", "一二三四五六", 1, 0, &c), 0);
  // User 2 has no character yet, so only the taken name can refuse this. The next line is the
  // reverse: a free name, but user 1 already has a character on s1.
  EXPECT_EQ(book.create_character(2, "s1", "一二三四五六", 1, 0, &c), -2);
  EXPECT_EQ(book.create_character(1, "s1", "另一个", 1, 0, &c), -1);
  for (int i = 0; i < 60; ++i) {
    std::string n = book.random_name(i % 2);
    // Each round uses a new user id, 100 to 159, so the limit of one character per server never
    // applies. Every drawn name is taken at once, so a repeated one would fail with -2.
    EXPECT_EQ(book.create_character(100 + i, "s1", n, 1, i % 2, &c), 0) << n;
  }
}

TEST_F(ServiceFixture, AnswersOverHttpOnLoopback) {
  int port = web.start();
  ASSERT_GT(port, 0);
  httplib::Client cli("127.0.0.1", port);
  // answer() expects decoded values, so this request also covers the decoding step: %40 must reach
  // the book as '@'.
  auto res = cli.Get("/register?account=hello%40x.y&password=abc&type=client&cid=100");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "result=0");
  EXPECT_TRUE(book.account("hello@x.y").has_value());
  web.stop();
}

// The book kept in a file: a second server finds the accounts, characters and recent servers
// of the first, and new ids go on where they stopped; the file holds no digest in the clear.
TEST(AccountBookFile, ASecondServerFindsWhatTheFirstKept) {
  // The process id keeps test processes running at the same time off each other's file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("qm-book-" + std::to_string(::getpid()) + ".sqlite"))
                         .string();
  std::filesystem::remove(path);
  std::int64_t uid = 0, charid = 0;
  {
    AccountBook book;
    // keep_in returns the reason for a failure, so an empty result means the file is in use.
    ASSERT_FALSE(book.keep_in(path));
    book.add_server(open_server("s1", "一区", "127.0.0.1", 1, 1));
    ASSERT_EQ(book.register_account("keeper01", "d1gest"), 0);
    ASSERT_EQ(book.login("keeper01", "d1gest", &uid), 0);
    CharacterRow row;
    ASSERT_EQ(book.create_character(uid, "s1", "守护者", 2, 1, &row), 0);
    charid = row.charid;
    ASSERT_EQ(book.record_login("keeper01", "d1gest", "s1", charid), 0);
  }
  // The first book is gone by now, so what this one knows can come only from the file. Servers are
  // not kept there and are added again.
  AccountBook again;
  ASSERT_FALSE(again.keep_in(path));
  again.add_server(open_server("s1", "一区", "127.0.0.1", 1, 1));
  std::int64_t uid2 = 0;
  EXPECT_EQ(again.login("keeper01", "d1gest", &uid2), 0);
  EXPECT_EQ(uid2, uid);
  EXPECT_NE(again.login("keeper01", "other", &uid2), 0);
  ASSERT_TRUE(again.character_of(uid, "s1"));
  EXPECT_EQ(again.character_of(uid, "s1")->name, "守护者");
  EXPECT_EQ(again.account("keeper01")->recent, std::vector<std::string>{"s1"});
  EXPECT_EQ(again.register_account("keeper02", "x"), 0);
  std::int64_t uid3 = 0;
  ASSERT_EQ(again.login("keeper02", "x", &uid3), 0);
  EXPECT_GT(uid3, uid);
  // Reads the file as raw bytes, so the digest would be found in whatever table or page it stood.
  std::ifstream f(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(bytes.find("d1gest"), std::string::npos);
  // SQLite creates a missing file but not a missing directory, so this path must give a reason.
  EXPECT_TRUE(again.keep_in("/nonexistent-dir/x.sqlite").has_value());
  std::filesystem::remove(path);
}

// A file an earlier server left with its counters behind its rows (killed between a row and
// the counters) hands out none of the rows' ids again, and its counters are set right at
// once, so that a server reading the counters alone would not either.
TEST(AccountBookFile, CountersBehindTheRowsHandOutNoIdARowHolds) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("qm-book-behind-" + std::to_string(::getpid()) + ".sqlite"))
                         .string();
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A counter holds the next id to hand out. Here both equal an id that a row already has, so a
  // book trusting them would give out 10001 and 2000001 a second time.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE accounts (name TEXT PRIMARY KEY, salt TEXT, secret TEXT, "
                         "userid INTEGER, recent TEXT);"
                         "CREATE TABLE characters (charid INTEGER PRIMARY KEY, userid INTEGER, "
                         "server TEXT, name TEXT, occupation INTEGER, sex INTEGER, level INTEGER);"
                         "CREATE TABLE counters (key TEXT PRIMARY KEY, value INTEGER);"
                         "INSERT INTO accounts VALUES ('older01', 's', 'x', 10001, '');"
                         "INSERT INTO characters VALUES (2000001, 10001, 's1', '老者', 1, 0, 3);"
                         "INSERT INTO counters VALUES ('userid', 10001), ('charid', 2000001);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // Reads the counters over its own connection, so the test sees what is on disk and not what the
  // book holds in memory. A missing key reads as 0 and fails the comparison. EXPECT is used
  // because ASSERT cannot return from a lambda that yields a value.
  auto counters = [&path] {
    std::map<std::string, std::int64_t> out;
    sqlite3* d = nullptr;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &d), SQLITE_OK);
    EXPECT_EQ(sqlite3_prepare_v2(d, "SELECT key, value FROM counters", -1, &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
    sqlite3_close(d);
    return out;
  };
  {
    AccountBook book;
    ASSERT_FALSE(book.keep_in(path));
    // Checked before any account is made, so keep_in itself must have written the highest row id
    // plus one: 10001 gives 10002.
    EXPECT_EQ(counters()["userid"], 10002);
    EXPECT_EQ(counters()["charid"], 2000002);
    ASSERT_EQ(book.register_account("newer01", "d"), 0);
    std::int64_t uid = 0;
    ASSERT_EQ(book.login("newer01", "d", &uid), 0);
    EXPECT_EQ(uid, 10002);
    CharacterRow row;
    ASSERT_EQ(book.create_character(uid, "s1", "新人", 1, 0, &row), 0);
    EXPECT_EQ(row.charid, 2000002);
    // The older character must still be there after the new one was written, which a reused charid
    // would have put at risk.
    EXPECT_EQ(book.character(2000001)->name, "老者");
  }
  AccountBook again;
  ASSERT_FALSE(again.keep_in(path));
  ASSERT_TRUE(again.character(2000001));
  EXPECT_EQ(again.character(2000001)->userid, 10001);
  ASSERT_TRUE(again.character(2000002));
  EXPECT_EQ(again.character(2000002)->name, "新人");
  EXPECT_TRUE(again.take_save_failures().empty());
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace qm::devserver
