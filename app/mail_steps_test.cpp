// The mail steps file as it is shipped: the program reads a gift mail, takes its attachments,
// deletes the read mail and writes a mail to a friend.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(MailSteps, ProgramReadsTakesDeletesAndSendsMail) {
  test::StepsRun run;
  test::play_steps(run, "mail", {"road.steps", "mail.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"161-mail-list.png", "162-mail-read.png", "163-mail-attachment-tip.png",
        "164-mail-attachments-taken.png", "165-mail-deleted.png", "166-mail-friend-picker.png",
        "167-mail-compose.png", "168-mail-sent.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
