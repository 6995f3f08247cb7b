/*
 * Turns the argument list into a single request and refuses combinations that contradict each
 * other. One set of option definitions feeds both the parser and the help text, so the two cannot
 * disagree. Parsing decides but does not act: problems come back as text in the request, and
 * printing is left to the caller. The checks go from general to particular: syntax, stray words
 * and a repeated setup first, then help and version, then the combinations.
 */
#include "ui/app/CommandLineOptions.h"

#include <QCommandLineParser>

namespace {

struct Options {
  QCommandLineOption listSetups{QStringLiteral("list-setups"),
                                QStringLiteral("Print the saved setups' names, one a line.")};
  QCommandLineOption printCommand{
      QStringLiteral("print-command"),
      QStringLiteral("Print the command a launch would run now (with --setup, the setup's), changing nothing.")};
  // The third argument, the value's name, makes this option take a value; the others are plain
  // switches.
  QCommandLineOption setup{QStringLiteral("setup"),
                           QStringLiteral("Load the saved setup <name> and open the main dialog."),
                           QStringLiteral("name")};
  QCommandLineOption launch{QStringLiteral("launch"),
                            QStringLiteral("With --setup: load the setup and start the game, without a window.")};
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Print this help.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Print the version.")};
};

// The order of this list is the order in which the help shows the options.
void describe(QCommandLineParser& parser, const Options& options) {
  parser.setApplicationDescription(
      QStringLiteral("Sets up a game of Quake II with the YIR bots and starts it.\n"
                     "Without options YIRL opens its main dialog."));
  parser.addOptions(
      {options.help, options.version, options.listSetups, options.printCommand, options.setup, options.launch});
}

CommandLineRequest badUsage(const QString& error) {
  CommandLineRequest request;
  request.action = CommandLineRequest::Action::BadUsage;
  request.error = error;
  return request;
}

}  // namespace

CommandLineRequest parseCommandLine(const QStringList& arguments) {
  using Action = CommandLineRequest::Action;
  const Options options;
  QCommandLineParser parser;
  describe(parser, options);
  // parse() reports a failure by its result, where process() would print it and end the program
  // itself.
  if (!parser.parse(arguments)) return badUsage(parser.errorText() + QStringLiteral(" See yirl --help."));
  if (!parser.positionalArguments().isEmpty())
    return badUsage(
        QStringLiteral("Unexpected argument '%1'. See yirl --help.").arg(parser.positionalArguments().first()));
  // value() would quietly take the last one: `--setup a --setup b` would load b. Like the two
  // checks above, this comes before help, so `--help stray` is bad usage while `--help --launch`
  // prints the help.
  if (parser.values(options.setup).size() > 1) return badUsage(QStringLiteral("--setup is given more than once."));

  // Help and version answer whatever else is given, as programs do.
  CommandLineRequest request;
  if (parser.isSet(options.help)) {
    request.action = Action::Help;
    return request;
  }
  if (parser.isSet(options.version)) {
    request.action = Action::Version;
    return request;
  }
  const bool setup = parser.isSet(options.setup);
  const bool launch = parser.isSet(options.launch);
  const bool print = parser.isSet(options.printCommand);
  if (setup) {
    request.setupName = parser.value(options.setup);
    // `--setup=` passes the parser with an empty value, and an empty name means "no setup" to
    // whoever reads the request.
    if (request.setupName.isEmpty()) return badUsage(QStringLiteral("--setup needs the name of a saved setup."));
  }
  if (parser.isSet(options.listSetups)) {
    if (setup || launch || print) return badUsage(QStringLiteral("--list-setups takes no other option."));
    request.action = Action::ListSetups;
  } else if (print) {
    if (launch) return badUsage(QStringLiteral("--print-command and --launch cannot be used together."));
    request.action = Action::PrintCommand;
  } else if (launch) {
    if (!setup) return badUsage(QStringLiteral("--launch needs --setup NAME: the setup to play."));
    request.action = Action::LaunchSetup;
  }
  // With none of the switches the action is still the default, OpenWindow, with the name `--setup`
  // gave, if any.
  return request;
}

QString commandLineHelp() {
  const Options options;
  QCommandLineParser parser;
  describe(parser, options);
  return parser.helpText();
}

// The two literals are joined at compile time, so YIRL_VERSION must be a quoted string.
QString versionText() { return QStringLiteral("YIRL " YIRL_VERSION); }
