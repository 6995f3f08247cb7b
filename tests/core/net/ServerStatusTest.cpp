/*
 * Follows a status query from its datagram over the parsed reply to the text that describes it.
 * parseStatusReply takes a reply whole or not at all: the damaged replies here give an empty
 * optional, not a status with gaps. describeServerAnswer goes by the outcome of the query and
 * reads the bytes when there was an answer. answered() wraps raw bytes in such an outcome, so the
 * text tests run through the parser as well.
 */
#include "net/ServerStatus.h"

#include <gtest/gtest.h>

#include "net/ServerAnswer.h"
#include "support/StatusReplies.h"

using namespace yirl;

namespace {

const std::string kHeader = "\xFF\xFF\xFF\xFFprint\n";

// The round trip is fixed at 42 ms so that it can stand in the expected texts.
std::string answered(const std::string& bytes, const ServerAddress& address = {{10, 0, 0, 5}, kQuake2DefaultPort}) {
  QueryReply reply;
  reply.outcome = QueryReply::Outcome::Answered;
  reply.bytes = bytes;
  reply.roundTripMs = 42;
  return describeServerAnswer(address, reply);
}

}  // namespace

TEST(StatusQuery, IsFourFFBytesAndStatus) { EXPECT_EQ(statusQueryDatagram(), "\xFF\xFF\xFF\xFFstatus\n"); }

TEST(StatusReply, ThreePlayersWithTheirScorePingAndName) {
  const auto status = parseStatusReply(replies::kThreePlayers);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->info.size(), 9u);
  EXPECT_EQ(status->value("hostname"), "YIR Bot Arena");
  EXPECT_EQ(status->value("MAPNAME"), "q2dm1") << "keys compare without regard to case";
  EXPECT_EQ(status->value("maxclients"), "8");
  EXPECT_EQ(status->value("cheats"), std::nullopt);
  // Scores may be negative. The backslashes and inner quotes of the last name are kept as they
  // came: a quote inside a name does not end it.
  const std::vector<ServerPlayer> players = {{12, 45, "Ranger"}, {7, 0, "Vixen"}, {-1, 120, "Big \\\"Bad\\\" Wolf"}};
  EXPECT_EQ(status->players, players) << "a name runs to the line's last quote";
  EXPECT_TRUE(runsYir(*status));
}

TEST(StatusReply, NoPlayers) {
  const auto status = parseStatusReply(replies::kNoPlayers);
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->players.empty());
  EXPECT_EQ(status->value("game"), "ctf");
  EXPECT_FALSE(runsYir(*status));
}

TEST(StatusReply, AcceptedShapes) {
  struct Case {
    const char* what;
    std::string reply;
    std::size_t players;
  };
  // The last case gives its length because the literal holds a NUL, which would otherwise end the
  // string there.
  const Case cases[] = {
      {"empty server info", kHeader + "\n", 0},
      {"last player line without its line end", kHeader + "\\hostname\\x\n3 40 \"Ranger\"", 1},
      {"empty value and empty name", kHeader + "\\hostname\\\\game\\yir\n0 999 \"\"\n", 1},
      {"bytes with the top bit and a NUL", kHeader + std::string("\\hostname\\\xC1\0b\n1 2 \"\xFFx\"\n", 22), 1},
  };
  for (const Case& c : cases) {
    const auto status = parseStatusReply(c.reply);
    ASSERT_TRUE(status) << c.what;
    EXPECT_EQ(status->players.size(), c.players) << c.what;
  }
}

// The info line needs its line end, since a value cut short, as in YIR Bot Ar, looks like a whole
// one. The last player line can do without, because its closing quote shows that the name is
// complete.
TEST(StatusReply, DamagedOrMissingPartsAreNotRead) {
  const std::string info = "\\hostname\\x\\mapname\\q2dm1\n";
  struct Case {
    const char* what;
    std::string reply;
  };
  const Case cases[] = {
      {"nothing", ""},
      {"three FF bytes", "\xFF\xFF\xFFprint\n" + info},
      {"another command", "\xFF\xFF\xFF\xFFinfo\n" + info},
      {"header without its line end", "\xFF\xFF\xFF\xFFprint"},
      {"no server info line", kHeader},
      {"server info cut short", kHeader + "\\hostname\\YIR Bot Ar"},
      {"server info without a leading backslash", kHeader + "hostname\\x\n"},
      {"a key without its value", kHeader + "\\hostname\\x\\mapname\n"},
      {"player without a closing quote", kHeader + info + "3 40 \"Ranger\n"},
      {"player without quotes", kHeader + info + "3 40 Ranger\n"},
      {"player without a ping", kHeader + info + "3 \"Ranger\"\n"},
      {"player with a word for a score", kHeader + info + "lots 40 \"Ranger\"\n"},
      {"score beyond any integer", kHeader + info + "99999999999 40 \"Ranger\"\n"},
      {"text after the name", kHeader + info + "3 40 \"Ranger\" x\n"},
      {"two blanks between the numbers", kHeader + info + "3  40 \"Ranger\"\n"},
      {"a blank line between players", kHeader + info + "3 40 \"A\"\n\n4 1 \"B\"\n"},
      {"a whole reply cut inside a player line", replies::kThreePlayers.substr(0, replies::kThreePlayers.size() - 4)},
  };
  for (const Case& c : cases) EXPECT_FALSE(parseStatusReply(c.reply)) << c.what;
}

TEST(ServerAnswerText, NamesHostMapPlayersRoundTripAndYir) {
  EXPECT_EQ(answered(replies::kThreePlayers),
            "Host name: YIR Bot Arena\nMap: q2dm1\nPlayers: 3 of 8\nRound trip: 42 ms\nRuns YIR: yes");
  EXPECT_EQ(answered(replies::kNoPlayers),
            "Host name: Quiet Base\nMap: base1\nPlayers: 0 of 16\nRound trip: 42 ms\n"
            "Runs YIR: no (game directory ctf)");
}

TEST(ServerAnswerText, GameDirectoryMissingKeysAndTheServersOwnLetters) {
  EXPECT_NE(answered(kHeader + "\\game\\YiR\n").find("Runs YIR: yes"), std::string::npos) << "in any case";
  // Without maxclients there is no limit to name, so the text says 0 and not 0 of something.
  EXPECT_EQ(answered(kHeader + "\n"),
            "Host name: (not given)\nMap: (not given)\nPlayers: 0\nRound trip: 42 ms\n"
            "Runs YIR: no (no game directory given)");
  // Top-bit letters are the game's coloured ones; control bytes cannot be shown.
  EXPECT_EQ(answered(kHeader + "\\hostname\\\xD9\xC9\xD2\x01\\game\\yir\n").substr(0, 16), "Host name: YIR?\n");
}

TEST(ServerAnswerText, NoAnswerFailureUnreadableAndAnotherPort) {
  const ServerAddress address{{127, 0, 0, 1}, 27911};
  QueryReply silent;
  // The outcome is left at its default, which reads as no answer. Milliseconds are told as seconds
  // without trailing zeros: 1500 gives 1.5 and 250 gives 0.25.
  silent.timeoutMs = 1500;
  EXPECT_EQ(describeServerAnswer(address, silent), "No answer from 127.0.0.1:27911 within 1.5 seconds.");
  silent.timeoutMs = 250;
  EXPECT_EQ(describeServerAnswer(address, silent), "No answer from 127.0.0.1:27911 within 0.25 seconds.");

  QueryReply failed{QueryReply::Outcome::Failed, "", 0, 0, "Connection refused"};
  EXPECT_EQ(describeServerAnswer(address, failed), "The query to 127.0.0.1:27911 failed: Connection refused");

  // The bytes arrived but do not parse, which is told apart from silence and from a failed query.
  EXPECT_EQ(answered("\xFF\xFF\xFF\xFFprint"), kUnreadableAnswer);
  EXPECT_EQ(answered(replies::kNoPlayers, address), answered(replies::kNoPlayers))
      << "the game joins any port, so another port needs no warning";
}
