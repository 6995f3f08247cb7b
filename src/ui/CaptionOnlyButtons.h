// OK, Cancel, Yes and No show their captions alone. The icons a desktop's
// theme gives such buttons are drawn for the theme's own palette, which need
// not be the one YIRL's windows show (a light icon set on a dark palette is
// all but invisible), and the captions say everything the icons would.
#pragma once

#include <QAbstractButton>
#include <QIcon>

// `owner` is a QDialogButtonBox or a QMessageBox: anything with buttons().
template <typename ButtonOwner>
void showCaptionsOnly(ButtonOwner& owner) {
  for (QAbstractButton* button : owner.buttons()) button->setIcon(QIcon());
}
