// Pictures of busy maps, ring and line, saved as PNG files for a reviewer to look at.
#include "app/MainForm.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

#include <iterator>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#ifndef VECTRIX_PICTURES_DIR
#define VECTRIX_PICTURES_DIR "pictures"
#endif

namespace {

struct GeneRow {
    const char *name;
    std::int32_t start;
    std::int32_t end;
    std::int32_t level;
    std::int32_t pattern;
    std::int16_t thick;
    bool sharp;
    std::uint8_t clockwise;
};

// Every pattern, level and thickness, both directions, arrows and bands, and one gene too
// short for a head; side by side, so that no label hides another.
constexpr GeneRow Genes[] = {
    {"ampR", 300, 1300, 1, 0, 3, true, 1},
    {"lacZ", 1500, 2500, 1, 1, 2, true, 0},
    {"ori", 2700, 3300, 1, 2, 1, false, 1},
    {"tetA", 3500, 4300, 0, 1, 0, true, 1},
    {"neo", 4500, 5300, 2, 2, 3, true, 0},
    {"cat", 5500, 6300, 0, 2, 2, true, 1},
    {"kanR", 6500, 7100, 2, 0, 1, false, 1},
    {"lacI", 7300, 7600, 1, 0, 2, true, 1},
};
// Through the origin, which only a ring has.
constexpr GeneRow Wrapping{"rop", 9300, 100, 1, 1, 3, true, 1};

class MapPicturesTest : public testing::Test {
protected:
    MapPicturesTest()
        : window(form.NewPlasmidWindow(10000))
    {
        window->resize(640, 640);
        window->InitGeometry();
        QDir().mkpath(QStringLiteral(VECTRIX_PICTURES_DIR));
    }
    void TearDown() override { platform::processPostedMessages(); }

    void fill()
    {
        std::vector<GeneRow> genes(std::begin(Genes), std::end(Genes));
        if (!window->Map.Linear)
            genes.push_back(Wrapping);
        for (const GeneRow &row : genes) {
            platform::send(window->handle(), UM_NEWGENE);
            TListBoxCB *list = window->ListWindow->GenLstBox;
            auto *gene = qobject_cast<PGene *>(list->GetObject(list->GetCount() - 1));
            gene->Name = QString::fromLatin1(row.name);
            gene->Start = row.start;
            gene->End = row.end;
            gene->Level = row.level;
            gene->Pattern = row.pattern;
            gene->Thick = row.thick;
            gene->Sharp = row.sharp;
            gene->Clockwise = row.clockwise;
            gene->move(10, 10);
        }
        const std::pair<const char *, std::int32_t> sites[] = {
            {"EcoRI", 0}, {"BamHI", 1400}, {"PstI", 3400}, {"HindIII", 5400}, {"XhoI", 8900}};
        for (const auto &[name, pos] : sites) {
            platform::send(window->handle(), UM_NEWSITE);
            TListBoxCB *list = window->ListWindow->SitLstBox;
            auto *site = qobject_cast<PRst *>(list->GetObject(list->GetCount() - 1));
            site->Name = QString::fromLatin1(name);
            site->Pos = pos;
            site->move(10, 10);
        }
        platform::send(window->handle(), UM_NEWMCS);
        auto *mcs = qobject_cast<PMcs *>(window->ListWindow->McsLstBox->GetObject(0));
        mcs->Name = QStringLiteral("MCS");
        mcs->Start = 7900;
        mcs->End = 8500;
        mcs->SetMemo(QStringLiteral("SmaI\nKpnI\nSacI"));
        mcs->move(10, 10);
        window->LayoutMap();
        window->RedrawMap();
    }

    // Saves the window's map as the user sees it (picture and labels), and a three times
    // enlarged corner of it where the pixels of arrow heads and hatches can be told apart.
    void save(const QString &name, QRect detail)
    {
        const QImage shown = window->Image1->grab().toImage();
        const QString dir = QStringLiteral(VECTRIX_PICTURES_DIR "/");
        EXPECT_TRUE(shown.save(dir + name + QStringLiteral(".png")));
        EXPECT_TRUE(window->Image1->Picture().save(dir + name + QStringLiteral("-shapes.png")));
        const QImage zoomed =
            shown.copy(detail).scaled(detail.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_TRUE(zoomed.save(dir + name + QStringLiteral("-detail.png")));

        // What "Copy" puts on the clipboard: the metafile and the PNG.
        window->CopyToClipboard();
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        for (const auto &[format, suffix] : {std::pair{"image/emf", ".emf"}, std::pair{"image/png", "-copied.png"}}) {
            QFile file(dir + name + QLatin1String(suffix));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            EXPECT_GT(file.write(copied->data(QLatin1String(format))), 0) << format;
        }
    }

    TForm1 form;
    TForm2 *window;
};

TEST_F(MapPicturesTest, circularMap)
{
    fill();
    const QSize size = window->Image1->Picture().size();
    save(QStringLiteral("map-circular"), QRect(size.width() / 2, 0, size.width() / 2, size.height() / 2));
}

TEST_F(MapPicturesTest, linearMap)
{
    window->Map.Linear = true;
    fill();
    const QSize size = window->Image1->Picture().size();
    save(QStringLiteral("map-linear"), QRect(0, size.height() / 2 - 100, size.width() / 2, 200));
}

} // namespace
