/*
 * Pins the bytes of the list queries and the reading of what comes back from a master server, from
 * a list fetched over HTTP and from servers on the LAN. Replies are built in memory, so no socket
 * is opened. record() packs addresses, and the same packed records serve the master parser and the
 * binary form of the HTTP list. A master or LAN reply that does not read gives an empty optional,
 * while the HTTP parser returns a list directly and counts rejected lines in leftOut.
 */
#include "net/ServerLists.h"

#include <gtest/gtest.h>

#include "net/InfoReply.h"

using namespace yirl;

namespace {

const std::string kServersHeader = "\xFF\xFF\xFF\xFFservers ";

// Four address bytes, then the port with its high byte first: 27910 is 0x6D06 and becomes 6D 06.
// The braces build the string from six chars, so zero bytes inside an address are kept.
std::string record(int a, int b, int c, int d, int port) {
  return {static_cast<char>(a), static_cast<char>(b),         static_cast<char>(c),
          static_cast<char>(d), static_cast<char>(port >> 8), static_cast<char>(port & 0xFF)};
}

}  // namespace

// The length 7 is needed because the NUL is part of the datagram; built from the bare literal, the
// string would stop after the line end, at 6 bytes.
TEST(MasterQuery, IsQueryLineEndAndNul) { EXPECT_EQ(masterQueryDatagram(), std::string("query\n\0", 7)); }

TEST(MasterReply, RecordsInNetworkOrder) {
  const auto list = parseMasterReply(kServersHeader + record(192, 0, 2, 7, 27910) + record(10, 1, 255, 3, 27913));
  ASSERT_TRUE(list);
  const std::vector<ServerAddress> expected = {{{192, 0, 2, 7}, 27910}, {{10, 1, 255, 3}, 27913}};
  EXPECT_EQ(list->servers, expected);
  EXPECT_EQ(list->leftOut, 0u);
}

TEST(MasterReply, DamagedReplies) {
  struct Case {
    const char* what;
    std::string reply;
    bool reads;
    std::size_t servers;
    std::size_t leftOut;
  };
  const std::string one = record(192, 0, 2, 7, 27910);
  const Case cases[] = {
      {"no records", kServersHeader, true, 0, 0},
      {"line end after the word", "\xFF\xFF\xFF\xFFservers\n" + one, true, 1, 0},
      {"a record cut short is left out", kServersHeader + one + one.substr(0, 4), true, 1, 0},
      {"a repeated server counts once", kServersHeader + one + one, true, 1, 1},
      {"port 0 and address 0.0.0.0 name no server",
       kServersHeader + record(192, 0, 2, 7, 0) + record(0, 0, 0, 0, 27910) + one, true, 1, 2},
      {"no header", one + one, false, 0, 0},
      {"three FF bytes", "\xFF\xFF\xFFservers " + one, false, 0, 0},
      {"another word", "\xFF\xFF\xFF\xFFserverz " + one, false, 0, 0},
      {"nothing after the word", "\xFF\xFF\xFF\xFFservers", false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto list = parseMasterReply(c.reply);
    ASSERT_EQ(list.has_value(), c.reads) << c.what;
    if (!list) continue;
    EXPECT_EQ(list->servers.size(), c.servers) << c.what;
    EXPECT_EQ(list->leftOut, c.leftOut) << c.what;
  }
}

TEST(MasterReply, KeepsAtMostTheLimit) {
  std::string reply = kServersHeader;
  // i is spread over the last two address bytes, so the 12000 servers differ and none is dropped
  // as a repeat; the 2000 left out then put the limit at 10000.
  for (int i = 0; i < 12000; ++i) reply += record(10, 0, i >> 8, i & 0xFF, 27910);
  const auto list = parseMasterReply(reply);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->servers.size(), kMaxListedServers);
  EXPECT_EQ(list->leftOut, 2000u);
  EXPECT_EQ(parseMasterReply(reply, 3)->servers.size(), 3u);
}

TEST(HttpList, FormFollowsRawInTheQuery) {
  EXPECT_EQ(httpListForm("http://q2servers.com/?raw=2"), HttpListForm::Binary);
  EXPECT_EQ(httpListForm("http://q2servers.com/?raw=1"), HttpListForm::Text);
  EXPECT_EQ(httpListForm("http://q2servers.com/?g=yir&raw=1"), HttpListForm::Text);
  // raw=1 has to be a whole parameter after the question mark: raw=10 merely begins like it, and
  // in the next line raw=1 is part of the path. Both fall back to the binary form.
  EXPECT_EQ(httpListForm("http://q2servers.com/?raw=10"), HttpListForm::Binary);
  EXPECT_EQ(httpListForm("http://q2servers.com/raw=1"), HttpListForm::Binary);
  EXPECT_EQ(httpListForm("http://q2servers.com/?raw=1#x"), HttpListForm::Text) << "the fragment is not the query's";
  EXPECT_EQ(httpListForm("http://q2servers.com/?raw=2#&raw=1"), HttpListForm::Binary);
}

TEST(HttpList, BinaryWithAndWithoutTheMastersHeader) {
  const std::string records = record(192, 0, 2, 7, 27910) + record(10, 0, 0, 1, 27911);
  EXPECT_EQ(parseHttpServerList(records, HttpListForm::Binary).servers.size(), 2u);
  EXPECT_EQ(parseHttpServerList(kServersHeader + records, HttpListForm::Binary).servers.size(), 2u);
  // A stray 13th byte is too short for a record and does not spoil the two before it.
  EXPECT_EQ(parseHttpServerList(records + "\x01", HttpListForm::Binary).servers.size(), 2u);
}

TEST(HttpList, TextLinesThatDoNotReadAreLeftOut) {
  const std::string body =
      "192.0.2.7:27910\r\n"
      "  10.0.0.1:27913  \n"
      "\n"
      "10.0.0.2\n"           // the default port
      "300.0.0.1:27910\n"    // no address
      "10.0.0.3:99999\n"     // no port
      "<html>oops</html>\n"  // an error page
      "192.0.2.7:27910\n"    // again
      "10.0.0.4:27914";      // no line end at the end
  const ServerList list = parseHttpServerList(body, HttpListForm::Text);
  const std::vector<ServerAddress> expected = {
      {{192, 0, 2, 7}, 27910}, {{10, 0, 0, 1}, 27913}, {{10, 0, 0, 2}, 27910}, {{10, 0, 0, 4}, 27914}};
  EXPECT_EQ(list.servers, expected);
  // The four are the address with 300, the port 99999, the HTML line and the repeat; the blank
  // line is not counted.
  EXPECT_EQ(list.leftOut, 4u);
}

TEST(LanInfo, QueryIsInfo34WithoutLineEnd) { EXPECT_EQ(lanInfoQueryDatagram(), "\xFF\xFF\xFF\xFFinfo 34"); }

TEST(LanInfo, RepliesAsServersPrintThem) {
  struct Case {
    const char* what;
    std::string line;
    std::optional<InfoReply> expected;
  };
  // A host name may hold blanks and outgrow its 16 columns, so fixed positions cannot split the
  // line. The line end shows that the limit is complete: without it, 1/16 might be the front of
  // 1/160.
  const Case cases[] = {
      // printf("%16s %8s %2i/%2i\n", ...)
      {"padded fields", "      YIR Arena    test1  1/ 8\n", InfoReply{"YIR Arena", "test1", 1, 8}},
      {"long fields push the others", "A host name longer than sixteen q2dm1longname 12/16\n",
       InfoReply{"A host name longer than sixteen", "q2dm1longname", 12, 16}},
      {"empty host name", "                    base1  0/ 8\n", InfoReply{"", "base1", 0, 8}},
      {"wrong version", "YIR Arena: wrong version\n", std::nullopt},
      {"no line end", "      YIR Arena    test1  1/ 8", std::nullopt},
      {"two lines", "a b  1/ 8\nc d  1/ 8\n", std::nullopt},
      {"no map", "  1/ 8\n", std::nullopt},
      {"count no number", "      YIR Arena    test1  x/ 8\n", std::nullopt},
      {"limit no number", "      YIR Arena    test1  1/\n", std::nullopt},
      {"counts too long", "      YIR Arena    test1  1/123456789\n", std::nullopt},
      {"three-digit counts", "      YIR Arena    test1 99/128\n", InfoReply{"YIR Arena", "test1", 99, 128}},
      {"a count beyond 999", "      YIR Arena    test1  1/1000\n", std::nullopt},
      {"no line end after a two-digit limit", "      YIR Arena    test1  1/16", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseInfoReply("\xFF\xFF\xFF\xFFinfo\n" + c.line), c.expected) << c.what;
  EXPECT_EQ(parseInfoReply("\xFF\xFF\xFF\xFFprint\n      YIR Arena    test1  1/ 8\n"), std::nullopt);
}
