// The chosen game mode and team stand out in any palette: a checked mode or
// team button takes the palette's highlight as its face and the highlighted
// text as its text, as a selected list entry does. Styles draw a pressed
// push button only a shade darker, which a dark palette all but hides.
#pragma once

class QAbstractButton;

// Keeps `button` looking chosen while it is checked, also after the
// application's palette changes.
void showChosenPlainly(QAbstractButton& button);
