// The arguments YIRL was started with, as text, read before any application
// object exists (the options decide which one is made).
#pragma once

#include <QStringList>

// The program's name first, as main() got them. On Windows main's `argv`
// holds them in the ANSI code page, where a letter outside it (a setup
// named in Greek on a Western system) has become a question mark: there
// they come from the wide command line, split as the system splits it.
QStringList programArguments(int argc, char** argv);
