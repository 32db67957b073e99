// The busy map of the benchmarks on a real map window, made by the window's own commands and
// drawn against a reference picture taken before the window became a view of its document.
#include "../bench/BusyMap.h"

#include "app/MainForm.h"
#include "inspector/MessageNumbers.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/MapDocument.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(BusyPicture, theBusyMapOnAWindowDrawsAsItsReferencePicture)
{
    TForm1 form;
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

} // namespace
