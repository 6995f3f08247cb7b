// The options that open no window: they print to standard output, tell a
// failure in one line on standard error, and return the exit code (0, or 1
// for a failure). They need no display.
#pragma once

#include "ui/AppContext.h"
#include "ui/app/CommandLineOptions.h"

// Runs a request whose needsNoWindow() is true. Needs the application object.
int runWithoutWindow(const CommandLineRequest& request, AppContext& context);

// Whether a setup of that name (any letter case) is saved; when none is,
// says so on standard error.
bool setupExists(AppContext& context, const QString& name);

// A message for a box as one line: its lines joined, its paragraphs made
// sentences of it.
QString asOneLine(const QString& text);

// Writes the text as one line to standard error.
void printErrorLine(const QString& text);
