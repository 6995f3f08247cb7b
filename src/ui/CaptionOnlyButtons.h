// OK, Cancel, Yes and No show their captions alone. The icons a desktop's
// theme gives such buttons are drawn for the theme's own palette, which need
// not be the one YIRL's windows show (a light icon set on a dark palette is
// all but invisible), and the captions say everything the icons would.
// A button box is named by those captions too: a screen reader announces
// the group the focus enters, and an unnamed one is read as a bare "panel".
#pragma once

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QIcon>
#include <QStringList>
#include <type_traits>

// `owner` is a QDialogButtonBox or a QMessageBox: anything with buttons().
template <typename ButtonOwner>
void showCaptionsOnly(ButtonOwner& owner) {
  QStringList captions;
  for (QAbstractButton* button : owner.buttons()) {
    button->setIcon(QIcon());
    captions << button->text().remove(QLatin1Char('&'));
  }
  if constexpr (std::is_base_of_v<QDialogButtonBox, ButtonOwner>)
    if (owner.accessibleName().isEmpty()) owner.setAccessibleName(captions.join(QStringLiteral(", ")));
}
