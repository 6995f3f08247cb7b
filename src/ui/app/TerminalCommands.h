// The options that open no window: they print to standard output, tell a
// failure in one line on standard error (and in a box when `failures` says
// so), and return the exit code (0, or 1 for a failure). They need no
// display.
#pragma once

#include "ui/AppContext.h"
#include "ui/app/CommandLineOptions.h"
#include "ui/app/FailureTelling.h"

// Runs a request whose needsNoWindow() is true. Needs the application object.
// --setup NAME --launch waits until the engine has run as long as an engine
// that fails at once takes to fail; such a failure is a failure of the call.
int runWithoutWindow(const CommandLineRequest& request, AppContext& context, const FailureTelling& failures);

// Whether a setup of that name (any letter case) is saved; when none is,
// tells so.
bool setupExists(AppContext& context, const QString& name, const FailureTelling& failures);

// A message for a box as one line: its lines joined, its paragraphs made
// sentences of it.
QString asOneLine(const QString& text);

// Writes the text as one line to standard error.
void printErrorLine(const QString& text);
