// Standard output as the options that print use it. A write that fails (a
// full disk, a closed descriptor) fails the call, with a line on standard
// error, as the shell's own tools do: a script never takes missing output
// for an answer.
#pragma once

#include <QString>

// First thing in main(): a closed standard output is held open on the null
// device, so that no file YIRL opens takes its descriptor (and the output),
// and any later write to it counts as failed.
void guardStandardOutput();

void writeToStandardOutput(const QString& text);

// Flushes what was written; empty when all of it went out, else the line
// that says why not.
QString standardOutputFailure();
