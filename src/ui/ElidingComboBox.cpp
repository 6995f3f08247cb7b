/*
 * Keeps the whole texts in the items and tooltips, and cuts the current one in the middle only
 * while painting it.
 */
#include "ui/ElidingComboBox.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "ui/PlainToolTip.h"

ElidingComboBox::ElidingComboBox(QWidget* parent) : QComboBox(parent) {
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  view()->setTextElideMode(Qt::ElideMiddle);
  // Index -1, as after clear(), empties the tooltip, so no earlier item's text lingers.
  connect(this, &QComboBox::currentIndexChanged, this,
          [this] { setToolTip(currentIndex() < 0 ? QString() : plainToolTip(currentText())); });
}

void ElidingComboBox::setItems(const QStringList& texts) {
  clear();
  for (const QString& text : texts) {
    addItem(text);
    // addItem() appends, so the item just added is at count() - 1.
    setItemData(count() - 1, plainToolTip(text), Qt::ToolTipRole);
  }
}

void ElidingComboBox::paintEvent(QPaintEvent*) {
  // As QComboBox paints itself, with the label's text elided to its field.
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // The field's width is taken at each paint, so a resized box cuts the text anew.
  option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, field.width());
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
