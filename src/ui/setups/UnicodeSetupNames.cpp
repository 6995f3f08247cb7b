/*
 * Decodes a name, folds its case and hands that function to the store's constructor, which is how
 * a store comes to match names by it.
 */
#include "ui/setups/UnicodeSetupNames.h"

#include <QString>
#include <QStringDecoder>

std::string foldSetupNameCase(std::string_view name) {
  // Stateless makes a sequence cut off at the end of the name an error at once, instead of a state
  // kept for a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
  // Undecodable bytes would all become U+FFFD and fold alike.
  if (utf8.hasError()) return yirl::foldAsciiLetterCase(name);
  return text.toCaseFolded().toStdString();
}

yirl::SetupStore setupStoreOf(const yirl::Profile& profile) {
  return yirl::SetupStore(yirl::setupsFolderFor(profile.path()), foldSetupNameCase);
}
