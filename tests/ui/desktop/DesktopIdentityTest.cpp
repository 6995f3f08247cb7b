// The running program names itself as the installed desktop entry does and
// shows the icon compiled from the same drawing as the icon theme.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "ui/app/DesktopIdentity.h"
#include "ui/main/Artwork.h"

TEST(DesktopIdentity, NamesTheDesktopEntryAndSetsTheWindowIconOnceTheEventLoopRuns) {
  applyDesktopIdentity(*qApp);
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(YIRL_APP_ID));
  QApplication::processEvents();
  const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
  for (int size : {16, 32, 48, 64, 128}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

TEST(Artwork, TheIconIsDrawnNotBlank) {
  // The disc's middle is opaque, its corners clear: the PNG was rendered
  // from the drawing and compiled in, not left empty.
  const QImage icon = yirlIconPixmap(64).toImage();
  ASSERT_FALSE(icon.isNull());
  const int s = icon.width();
  EXPECT_EQ(qAlpha(icon.pixel(s / 2, s / 2)), 255);
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
}

TEST(Artwork, TheBannerShowsTheTitleDrawnAheadAsItWouldPaintIt) {
  BannerWidget banner;
  banner.resize(banner.sizeHint());
  const QImage painted = banner.grab().toImage();
  // The drawing is the painted banner right of the icon down to the
  // subtitle's line (at 38), title and sky, to the pixel.
  const QImage title = drawBannerTitle(banner.font(), 1).convertToFormat(painted.format());
  EXPECT_EQ(title.copy(0, 0, title.width(), 38), painted.copy(56, 0, title.width(), 38));

  QFont italic = banner.font();
  italic.setItalic(true);
  QImage shownInItalic;
  {
    const BannerTitleAhead ahead;
    EXPECT_EQ(banner.grab().toImage(), painted);
    // A font other than the drawing's: the banner paints its title itself.
    banner.setFont(italic);
    shownInItalic = banner.grab().toImage();
  }
  const QImage paintedInItalic = banner.grab().toImage();
  EXPECT_EQ(shownInItalic, paintedInItalic);
  EXPECT_NE(paintedInItalic, painted);
}
