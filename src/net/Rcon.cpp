/*
 * Checks a console command, builds the datagram that carries it and turns a reply into text. The
 * three functions share no state: rconDatagram() relies on its caller having run the checks, and
 * readRconReply() judges each datagram by its prefix alone, not by who sent it.
 */
#include "net/Rcon.h"

#include "net/ServerStatus.h"

namespace yirl {
namespace {

constexpr std::string_view kOutOfBand = "\xFF\xFF\xFF\xFF";
constexpr std::string_view kPrint = "print\n";

}  // namespace

std::string rconCommandProblem(std::string_view command) {
  if (command.find_first_not_of(' ') == std::string_view::npos) return "Type a console command to send.";
  bool quoted = false;
  for (const char c : command) {
    const auto byte = static_cast<unsigned char>(c);
    // Tested before the control characters, since both line breaks are below 0x20 too and would
    // get the vaguer message.
    if (c == '\n' || c == '\r')
      return "A command is one line: a line break would end it there. Send each command on its own.";
    if (byte < 0x20 || byte == 0x7F) return "A command with a control character cannot be sent.";
    // Toggled before the ';' test, so `say "a;b"` passes and `say a;b` does not.
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted)
      return "A ';' would start a second command on some servers. Send each command on its own, or put the "
             "text with the ';' in double quotes.";
  }
  if (quoted) return "The command opens a double quote (\") it does not close.";
  if (command.size() > kRconCommandLimit)
    return "A command is at most " + std::to_string(kRconCommandLimit) + " characters long.";
  return {};
}

// Nothing is escaped here: a double quote inside the password would end it early.
std::string rconDatagram(std::string_view password, std::string_view command) {
  return std::string(kOutOfBand) + "rcon \"" + std::string(password) + "\" " + std::string(command);
}

std::optional<std::string> readRconReply(std::string_view datagram) {
  if (!datagram.starts_with(kOutOfBand)) return std::nullopt;
  datagram.remove_prefix(kOutOfBand.size());
  if (!datagram.starts_with(kPrint)) return std::nullopt;
  datagram.remove_prefix(kPrint.size());
  if (datagram.size() > kRconReplyLimit) datagram = datagram.substr(0, kRconReplyLimit);
  // The server's buffer ends in a zero byte when it is sent whole.
  if (const auto end = datagram.find('\0'); end != std::string_view::npos) datagram = datagram.substr(0, end);
  std::string text;
  while (!datagram.empty()) {
    const auto end = datagram.find('\n');
    // Each line is converted on its own and its break put back; an unended last line gains one, so
    // "a\nb" gives "a\nb\n".
    text += readableQuakeText(datagram.substr(0, end)) + "\n";
    if (end == std::string_view::npos) break;
    datagram.remove_prefix(end + 1);
  }
  return text;
}

}  // namespace yirl
