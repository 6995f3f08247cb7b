// Every text edit of YIRL is one line, as a Windows edit is: whatever it
// feeds (a profile key, loader.cfg, the command line) is one line of a file.
#pragma once

class QWidget;

// Gives every one-line text edit under `root` (editable lists included, spin
// boxes and masked passwords aside) a validator that keeps what comes before a typed or pasted
// line break, in front of the validator the edit already has.
void keepTextEditsOneLine(QWidget& root);
