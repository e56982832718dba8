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
       {"101-mail-list.png", "102-mail-read.png", "103-mail-attachment-tip.png",
        "104-mail-attachments-taken.png", "105-mail-deleted.png", "106-mail-friend-picker.png",
        "107-mail-compose.png", "108-mail-sent.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
