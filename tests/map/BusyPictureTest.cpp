// The busy map of the benchmarks on a real map window, made by the window's own commands: drawn
// against a reference picture, and alike on the screen, in the PNG and in the SVG.
#include "../bench/BusyMap.h"
#include "TestSupport.h"

#include "app/MainForm.h"
#include "inspector/MessageNumbers.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/MapDocument.h"
#include "scene/MapExport.h"
#include "scene/MapScene.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The busy map made in a new window by the window's own commands, laid out and drawn.
TForm2 *BusyWindow(TForm1 &form)
{
    TForm2 *window = form.NewPlasmidWindow(busymap::PlasmidLength);
    window->resize(700, 700);
    window->InitGeometry();
    for (int i = 0; i < busymap::GeneCount; ++i)
        platform::send(window->handle(), UM_NEWGENE);
    for (int i = 0; i < busymap::SiteCount; ++i)
        platform::send(window->handle(), UM_NEWSITE);
    for (int i = 0; i < busymap::McsCount; ++i)
        platform::send(window->handle(), UM_NEWMCS);
    busymap::ShapeDocument(*window->Document);
    window->LayoutMap();
    window->RedrawMap();
    return window;
}

TEST(BusyPicture, theBusyMapOnAWindowDrawsAsItsReferencePicture)
{
    TForm1 form;
    TForm2 *window = BusyWindow(form);
    const QImage picture = window->Image1->Picture().convertToFormat(QImage::Format_RGB32);

    const QString reference = QStringLiteral(VECTRIX_TEST_DATA "/busy-map.png");
    if (qEnvironmentVariableIsSet("VECTRIX_WRITE_REFERENCE")) {
        ASSERT_TRUE(picture.save(reference));
        GTEST_SKIP() << "wrote " << reference.toStdString();
    }
    const QImage expected(reference);
    ASSERT_FALSE(expected.isNull()) << reference.toStdString();
    ASSERT_EQ(picture.size(), expected.size());
    EXPECT_TRUE(picture == expected.convertToFormat(QImage::Format_RGB32)) << "the picture changed";
}

// The share of cells of a few pixels on which two pictures of one size agree about whether
// anything dark is drawn there: what is drawn, and where, without the edges' smoothing.
double AgreeingCells(const QImage &a, const QImage &b, int cell)
{
    int agreeing = 0;
    int cells = 0;
    for (int top = 0; top + cell <= a.height(); top += cell)
        for (int left = 0; left + cell <= a.width(); left += cell) {
            const auto inked = [&](const QImage &picture) {
                for (int y = top; y < top + cell; ++y)
                    for (int x = left; x < left + cell; ++x)
                        if (qGray(picture.pixel(x, y)) < 160)
                            return true;
                return false;
            };
            agreeing += inked(a) == inked(b);
            ++cells;
        }
    return cells ? double(agreeing) / cells : 0;
}

// One look on every surface: the screen's picture of the busy map is the PNG's, pixel for pixel
// but where a leader or bracket crosses another shape (the screen inverts them, a figure draws
// them in their colours); and the SVG, drawn by an SVG reader, shows the same things in the same
// places.
TEST(BusyPicture, theScreenThePngAndTheSvgShowTheSameMap)
{
    TForm1 form;
    TForm2 *window = BusyWindow(form);
    const MapScene scene(window->Document->Data(), window->Image1->size());
    const QRect figure = scene.Figure();
    const QImage screen = PartOfPicture(window->Image1->Picture(), figure);
    const QImage png = QImage::fromData(ExportBytes(scene, ExportFormat::Png, ExportOptions{1, false}))
                           .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(png.size(), screen.size());
    int differing = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            differing += png.pixel(x, y) != screen.pixel(x, y);
    EXPECT_LT(differing, png.width() * png.height() / 200) << "pixels that differ between the screen and the PNG";
    EXPECT_GT(AgreeingCells(screen, png, 3), 0.995);

    const QString reader = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (reader.isEmpty())
        GTEST_SKIP() << "rsvg-convert is missing: the SVG is not drawn";
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("busy.svg"));
    const QString drawn = dir.filePath(QStringLiteral("busy.png"));
    ASSERT_TRUE(ExportToFile(scene, svg).isEmpty());
    ASSERT_EQ(QProcess::execute(reader, {QStringLiteral("--background-color=white"), QStringLiteral("-o"), drawn, svg}), 0);
    const QImage fromSvg = QImage(drawn).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(fromSvg.size(), png.size());
    EXPECT_GT(AgreeingCells(fromSvg, png, 4), 0.97) << "the SVG as a reader draws it shows what the PNG shows";
}

} // namespace
