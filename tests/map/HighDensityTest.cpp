// The map on a dense screen (a scale factor of 2, as on a 4K laptop): drawn at the screen's pixel
// ratio, as sharp as its labels, with the inverting selection still undone exactly.
#include "map/Unit2.h"

#include "app/MainForm.h"
#include "map/MapImage.h"
#include "platform/ExceptionHandler.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

bool dark(QRgb pixel) { return qGray(pixel) < 128; }

TEST(HighDensity, theMapIsDrawnAtTheScreensPixelRatio)
{
    TForm1 form;
    TForm2 *window = form.NewPlasmidWindow(10000);
    window->InitGeometry();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const qreal ratio = window->devicePixelRatioF();
    if (ratio < 2.0)
        GTEST_SKIP() << "the screen's ratio here is " << ratio;
    window->RedrawMap();

    const QImage &picture = window->Image1->Picture();
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(picture.size(), window->Image1->size() * ratio);
    EXPECT_EQ(window->Map.CenterX, window->Image1->width() / 2) << "the geometry stays in the control's pixels";

    // A picture drawn at 1x and enlarged is made of uniform 2 x 2 blocks; the ring drawn at
    // 2x passes through blocks it only partly covers.
    int dark2x2 = 0;
    int partly = 0;
    for (int y = 0; y + 1 < picture.height(); y += 2) {
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const int count = dark(picture.pixel(x, y)) + dark(picture.pixel(x + 1, y)) + dark(picture.pixel(x, y + 1))
                + dark(picture.pixel(x + 1, y + 1));
            dark2x2 += count > 0;
            partly += count > 0 && count < 4;
        }
    }
    ASSERT_GT(dark2x2, 0) << "the ring is drawn";
    EXPECT_GT(partly, dark2x2 / 4) << "the ring's edge is finer than a screen pixel of the 1x picture";

    // The selection inverts the picture and drawing it back restores it, pixel for pixel.
    const QImage before = picture.copy();
    window->SetSelectionFromInspector(1000, 4000);
    EXPECT_NE(window->Image1->Picture(), before);
    window->EraseSelection();
    EXPECT_EQ(window->Image1->Picture(), before);
}

} // namespace

// The scale factor is read when the application starts.
int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
