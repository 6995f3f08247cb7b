// The remote console's datagram and its replies.
#include "net/Rcon.h"

#include <gtest/gtest.h>

// The bytes are compared exactly. The quotes keep a password with a blank or // in one piece, and
// the command's own quotes go through unchanged.
TEST(Rcon, TheDatagramQuotesThePasswordAndCarriesTheCommandAsTyped) {
  EXPECT_EQ(yirl::rconDatagram("s3cret", "status"), std::string("\xFF\xFF\xFF\xFFrcon \"s3cret\" status"));
  EXPECT_EQ(yirl::rconDatagram("two words//x", "say \"hi; there\""),
            std::string("\xFF\xFF\xFF\xFFrcon \"two words//x\" say \"hi; there\""));
}

// One command per datagram: whatever would end it early or start another
// is refused with its reason, before anything is sent.
TEST(Rcon, ACommandThatWouldBeCutOrRunASecondOneIsRefused) {
  struct Case {
    std::string command;
    const char* problem;  // a piece of the reason; empty: sent
  } cases[] = {
      {"status", ""},
      {"kick 3", ""},
      {"say \"one; two\"", ""},
      {"map q2dm1\nquit", "line break"},
      {"map q2dm1\rquit", "line break"},
      {"say hi; quit", "';'"},
      {"say \"a\"; quit", "';'"},
      {"say \"open", "does not close"},
      {std::string("say \x01", 5), "control character"},
      {"   ", "Type a console command"},
      {"", "Type a console command"},
      {std::string(yirl::kRconCommandLimit, 'x'), ""},
      {std::string(yirl::kRconCommandLimit + 1, 'x'), "at most"},
  };
  // An empty problem means the command may be sent. A ';' counts only outside quotes, so say "one;
  // two" passes and say "a"; quit does not. Reasons are matched by a piece, so their wording can
  // grow.
  for (const Case& c : cases) {
    const std::string problem = yirl::rconCommandProblem(c.command);
    if (*c.problem == '\0')
      EXPECT_EQ(problem, "") << c.command;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.command << ": " << problem;
  }
}

// Letters lose their colour bit (C1 becomes 41, an A), control bytes turn into "?", a zero byte
// ends the text and a missing last line break is added. A print with nothing in it is an empty
// reply, which differs from no reply.
TEST(Rcon, ARepliesTextIsPlainLinesAndAnythingElseIsNoReply) {
  struct Case {
    std::string datagram;
    std::optional<std::string> text;
  } cases[] = {
      {"\xFF\xFF\xFF\xFFprint\nBad rcon_password.\n", "Bad rcon_password.\n"},
      {"\xFF\xFF\xFF\xFFprint\nmap: test1\nplayers", "map: test1\nplayers\n"},
      {"\xFF\xFF\xFF\xFFprint\n\xC1lpha\x01<b>", "Alpha?<b>\n"},
      {std::string("\xFF\xFF\xFF\xFFprint\nend\0junk", 18), "end\n"},
      {"\xFF\xFF\xFF\xFFprint\n", ""},
      {"\xFF\xFF\xFF\xFFstatus\n", std::nullopt},
      {"print\nno header", std::nullopt},
      {"\xFF\xFF\xFF", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(yirl::readRconReply(c.datagram), c.text) << c.datagram;

  // The text has no line break, so it is cut at the limit and the added break makes one more.
  const std::string flood = "\xFF\xFF\xFF\xFFprint\n" + std::string(10 * yirl::kRconReplyLimit, 'a');
  EXPECT_EQ(yirl::readRconReply(flood)->size(), yirl::kRconReplyLimit + 1) << "bounded, whatever comes";
}
