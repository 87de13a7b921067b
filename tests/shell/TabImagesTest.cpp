// The pictures of the tree's leaves and of the table list's rows.
#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>

#include "platform/ui/ReportList.h"
#include "kit/ImageLists.h"
#include "kit/Tab.h"

namespace {

// Counts pixels with alpha above zero, so half-transparent edges count as drawn; a null image has
// no rows and gives 0.
int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  return count;
}

TEST(TabImagesTest, EveryTreeImageIsItsOwnPicture) {
  for (int i = 0; i < kTreeImageCount; ++i) {
    SCOPED_TRACE(i);
    const QImage picture = TreePicture(i);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(16, 16));
    EXPECT_GT(OpaquePixels(picture), 20);
    // A 16 by 16 picture has 256 pixels, so staying below that means at least one is fully
    // transparent.
    EXPECT_LT(OpaquePixels(picture), 256);  // drawn on a transparent ground
    EXPECT_FALSE(TreeImage(i).isNull());
    // Comparing only with earlier pictures covers each pair once.
    for (int j = 0; j < i; ++j) EXPECT_NE(picture, TreePicture(j)) << "same as " << j;
  }
  // The nearest indexes outside the valid range, one on each side.
  for (int i : {-1, kTreeImageCount}) {
    EXPECT_TRUE(TreePicture(i).isNull());
    EXPECT_TRUE(TreeImage(i).isNull());
  }
}

TEST(TabImagesTest, RowImagesComeInPairsOnTheTwoBands) {
  const QColor light = platform::ColorFromRef(CTab::kBackgroundColour);
  const QColor dark = platform::ColorFromRef(CTab::kBandColour);
  // Images 1 and 3 are drawn on the light ground, their partners 2 and 4 on the dark band.
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    const QImage onLight = RowPicture(n);
    const QImage onDark = RowPicture(n + 1);
    ASSERT_FALSE(onLight.isNull());
    ASSERT_FALSE(onDark.isNull());
    // The top right corner must stay free of the glyph, as it shows the ground colour.
    EXPECT_EQ(QColor(onLight.pixel(15, 0)), light);
    EXPECT_EQ(QColor(onDark.pixel(15, 0)), dark);
    // The same glyph: wherever one shows its ground, so does the other.
    int glyph = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Ground is told by exact colour, so a blended edge pixel counts as glyph.
        const bool groundLight = QColor(onLight.pixel(x, y)) == light;
        const bool groundDark = QColor(onDark.pixel(x, y)) == dark;
        EXPECT_EQ(groundLight, groundDark) << x << "," << y;
        glyph += !groundLight;
      }
    // Two blank pictures would pass the comparison above; this rules them out.
    EXPECT_GT(glyph, 20);
  }
  EXPECT_NE(RowPicture(1), RowPicture(3));
  // Index 0 has a picture, although LookOfRow gives -1 for a row with image 0.
  EXPECT_FALSE(RowPicture(0).isNull());
  for (int i : {-1, kRowImageCount}) {
    EXPECT_TRUE(RowPicture(i).isNull());
    EXPECT_TRUE(RowImage(i).isNull());
  }
}

}  // namespace
