// YIRL's own command-line options, whatever a terminal or a desktop entry
// passes. Input: the arguments after the program's name, separated by NUL
// bytes. A request is bad usage exactly when it says why; a launch always
// names a setup; a setup name is one the arguments gave (after --setup or
// in --setup=NAME); only bad usage comes from arguments that are no
// option; and --help put before usable arguments always answers with help.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>

#include "support/FuzzCheck.h"
#include "ui/app/CommandLineOptions.h"

namespace {

QStringList argumentsOf(std::string_view bytes) {
  QStringList arguments{QStringLiteral("yirl")};
  for (size_t start = 0;;) {
    const size_t end = bytes.find('\0', start);
    const std::string_view piece = bytes.substr(start, end == std::string_view::npos ? bytes.npos : end - start);
    arguments << QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (bytes.empty()) arguments.removeLast();
  return arguments;
}

// Whether the arguments give `name` as the value of --setup.
bool givenAsSetup(const QStringList& arguments, const QString& name) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QStringLiteral("--setup=") + name) return true;
    if (arguments[i] == QStringLiteral("--setup") && i + 1 < arguments.size() && arguments[i + 1] == name) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Action = CommandLineRequest::Action;
  const QStringList arguments = argumentsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const CommandLineRequest request = parseCommandLine(arguments);

  FUZZ_CHECK((request.action == Action::BadUsage) == !request.error.isEmpty());
  if (request.action == Action::BadUsage) return 0;
  FUZZ_CHECK(request.action != Action::LaunchSetup || !request.setupName.isEmpty());
  if (request.action == Action::ListSetups || request.action == Action::Help || request.action == Action::Version)
    FUZZ_CHECK(request.setupName.isEmpty());
  if (!request.setupName.isEmpty()) FUZZ_CHECK(givenAsSetup(arguments, request.setupName));
  // What is not an option is either --setup's value or refused.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i].startsWith('-') && arguments[i] != QStringLiteral("-")) continue;
    FUZZ_CHECK(i > 1 && arguments[i - 1] == QStringLiteral("--setup"));
  }
  QStringList withHelp = arguments;
  withHelp.insert(1, QStringLiteral("--help"));
  FUZZ_CHECK(parseCommandLine(withHelp).action == Action::Help);
  return 0;
}
