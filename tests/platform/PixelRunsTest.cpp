// The runs of pixels of polygons, against what QPainter's aliased fill sets, and of lines.
#include "platform/PixelRunCache.h"
#include "platform/PixelRuns.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Checks the conversion of polygons and lines into horizontal runs of pixels, and the cache that
// keeps such runs between redraws. Polygon runs are painted into an image and compared with
// QPainter's fill of the same corners; line runs are unfolded into single pixels and compared with
// lists written by hand, with the true line, or with an unclipped conversion. A run covers the
// columns from left up to but not including right on row y. The random tests use fixed seeds, so a
// failing round comes back on the next run.
constexpr QRgb Black = 0xFF000000;

// The reference fill. It has no pen, since an outline would set pixels the runs do not cover, and
// no antialiasing, so that each pixel is either black or white and can be compared exactly.
QImage qtFill(std::span<const QPoint> points, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
    return image;
}

QImage runsFill(std::span<const QPoint> points, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<PixelRun> runs;
    // Clipping to the image keeps every run inside it, which the setPixel calls below rely on.
    PolygonRuns(points, image.rect(), runs);
    for (const PixelRun &run : runs)
        for (int x = run.left; x < run.right; ++x)
            image.setPixel(x, run.y, Black);
    return image;
}

// Whether the centre of pixel (x, y) lies exactly on a side of the polygon, where the two
// fills may decide differently (an outline covers such pixels).
bool centreOnASide(std::span<const QPoint> points, int x, int y)
{
    // Doubling keeps the test in whole numbers: the centre of pixel 2 is at 2.5, which becomes 5,
    // and a corner at 10 becomes 20.
    const qint64 cx = 2 * qint64{x} + 1, cy = 2 * qint64{y} + 1; // in half pixels
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo joins the last corner to the first, so the closing side is tested as well.
        const QPoint a = points[i], b = points[(i + 1) % points.size()];
        const qint64 ax = 2 * qint64{a.x()}, ay = 2 * qint64{a.y()};
        const qint64 bx = 2 * qint64{b.x()}, by = 2 * qint64{b.y()};
        // A zero cross product means the centre is on the endless line through a and b; the range
        // checks limit that to the side itself. For the side from (0,0) to (10,10) and pixel
        // (2,2), 5 * 20 - 5 * 20 is 0 and 5 lies between 0 and 20, so the centre is on the side.
        if ((cx - ax) * (by - ay) - (cy - ay) * (bx - ax) == 0 && std::min(ax, bx) <= cx && cx <= std::max(ax, bx)
            && std::min(ay, by) <= cy && cy <= std::max(ay, by))
            return true;
    }
    return false;
}

// The pixels where the two fills differ, leaving out those whose centre lies on a side.
QString differences(std::span<const QPoint> points, const QImage &expected, const QImage &actual)
{
    // A plus marks a pixel that only the expected image sets, a minus one that only the actual
    // image sets. An empty text means the fills agree.
    QString text;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y) && !centreOnASide(points, x, y))
                text += QStringLiteral(" (%1,%2)%3").arg(x).arg(y).arg(expected.pixel(x, y) == Black ? "+" : "-");
    return text;
}

struct NamedPolygon {
    const char *name;
    std::vector<QPoint> points;
};

TEST(PolygonRunsTest, setTheSamePixelsAsQPainterExceptWhereACentreLiesOnASide)
{
    const std::vector<NamedPolygon> polygons = {
        {"square", {{2, 2}, {10, 2}, {10, 10}, {2, 10}}},
        {"triangle", {{1, 1}, {30, 5}, {8, 27}}},
        {"thin sliver", {{0, 0}, {31, 1}, {0, 2}}},
        {"bow tie crossing itself", {{2, 2}, {28, 28}, {28, 2}, {2, 28}}},
        {"star, inner pentagon left out", {{16, 1}, {25, 30}, {1, 11}, {31, 11}, {7, 30}}},
        {"steep edges through pixel centres", {{3, 0}, {4, 31}, {20, 31}, {19, 0}}},
        {"partly outside the image", {{-20, -5}, {50, 10}, {10, 60}}},
        {"wholly above the image", {{0, -30}, {10, -30}, {5, -2}}},
        {"flat, a line", {{0, 5}, {20, 5}, {30, 5}}},
    };
    for (const NamedPolygon &polygon : polygons) {
        const QSize size(32, 32);
        // Comparing texts instead of images makes a failure list the differing pixels.
        EXPECT_EQ(differences(polygon.points, qtFill(polygon.points, size), runsFill(polygon.points, size)), QString())
            << polygon.name;
    }
}

TEST(PolygonRunsTest, agreeWithQPainterOnRandomPolygons)
{
    // Small coordinates put many pixel centres exactly on an edge, where the rule decides.
    QRandomGenerator random(20261212);
    const QSize size(24, 24);
    for (int round = 0; round < 2000; ++round) {
        // Three to eight corners with coordinates from -4 to 27, so polygons also reach past each
        // edge of the 24 by 24 image and are clipped there.
        std::vector<QPoint> points(3 + random.bounded(6));
        for (QPoint &point : points)
            point = QPoint(random.bounded(-4, 28), random.bounded(-4, 28));
        const QString diff = differences(points, qtFill(points, size), runsFill(points, size));
        // The corners are put in the message so that a failing polygon can be copied into the
        // table of named ones. FAIL leaves the test at the first such polygon.
        if (!diff.isEmpty()) {
            QString corners;
            for (const QPoint &p : points)
                corners += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
            FAIL() << "corners" << corners.toStdString() << " differ at" << diff.toStdString();
        }
    }
}

TEST(PolygonRunsTest, polygonsSharingSidesCoverEveryPixelBetweenThemOnce)
{
    // A square cut along both diagonals, whose sides run through pixel centres, and a fan
    // of slanted triangles around one corner.
    const std::vector<std::vector<QPoint>> squareQuarters = {
        {{0, 0}, {20, 0}, {10, 10}}, {{20, 0}, {20, 20}, {10, 10}}, {{20, 20}, {0, 20}, {10, 10}}, {{0, 20}, {0, 0}, {10, 10}}};
    const std::vector<std::vector<QPoint>> fan = {
        {{3, 2}, {20, 0}, {17, 9}}, {{3, 2}, {17, 9}, {19, 20}}, {{3, 2}, {19, 20}, {5, 17}}};
    for (const auto *pieces : {&squareQuarters, &fan}) {
        // Each pixel counts how many pieces cover it: 0 between pieces would be a gap and 2 an
        // overlap along a shared side.
        QImage counts(24, 24, QImage::Format_Grayscale8);
        counts.fill(0);
        std::vector<PixelRun> runs;
        for (const auto &piece : *pieces) {
            // The same vector serves all pieces, so PolygonRuns has to replace its contents; if it
            // appended, earlier pieces would be counted again.
            PolygonRuns(piece, counts.rect(), runs);
            for (const PixelRun &run : runs)
                for (int x = run.left; x < run.right; ++x)
                    counts.scanLine(run.y)[x] += 1;
        }
        // Only the outer corners, without the sides the pieces share.
        std::vector<QPoint> outline;
        if (pieces == &squareQuarters)
            outline = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
        else
            outline = {{3, 2}, {20, 0}, {17, 9}, {19, 20}, {5, 17}};
        const QImage whole = runsFill(outline, counts.size());
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(counts.scanLine(y)[x], whole.pixel(x, y) == Black ? 1 : 0) << "pixel " << x << "," << y;
    }
}

TEST(PolygonRunsTest, farCornersStayWithinTheClipAndOverflowNothing)
{
    // The corners are up to 2^32 - 1 apart, so their differences do not fit in an int, and
    // products of two such differences do not fit in a signed 64-bit integer either.
    const std::vector<QPoint> huge = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN + 7}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MAX}};
    std::vector<PixelRun> runs;
    const QRect clip(0, 0, 50, 40);
    PolygonRuns(huge, clip, runs);
    // The polygon covers the whole clip, so each of the rows 0 to 39 is one run from 0 to 50.
    ASSERT_EQ(runs.size(), 40u);
    for (const PixelRun &run : runs) {
        EXPECT_EQ(run.left, 0);
        EXPECT_EQ(run.right, 50);
    }
    // The vector still holds the 40 runs from above; a polygon without an inside must empty it.
    PolygonRuns(std::vector<QPoint>{{0, 0}, {5, 5}}, clip, runs);
    EXPECT_TRUE(runs.empty()) << "two corners enclose nothing";
}

// --- lines ---------------------------------------------------------------------------------

std::vector<QPoint> linePixels(QPoint from, QPoint to, const QRect &clip = QRect(-1000, -1000, 2000, 2000))
{
    // Pixels come out in the order of the runs, which need not be the direction of the line. The
    // default clip reaches from -1000 to 999, so it cuts nothing off the random lines in these
    // tests.
    std::vector<PixelRun> runs;
    AppendLineRuns(from, to, clip, runs);
    std::vector<QPoint> pixels;
    for (const PixelRun &run : runs)
        for (int x = run.left; x < run.right; ++x)
            pixels.emplace_back(x, run.y);
    return pixels;
}

// Puts pixels in row order so that lists can be compared whatever order the runs came in.
// Duplicates stay, so a pixel set twice still shows as a difference.
std::vector<QPoint> sorted(std::vector<QPoint> pixels)
{
    std::sort(pixels.begin(), pixels.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    return pixels;
}

TEST(LineRunsTest, setsOnePixelPerStepAndLeavesOutTheLast)
{
    struct Case {
        const char *name;
        QPoint from;
        QPoint to;
        std::vector<QPoint> pixels;
    };
    // Ties depend on the direction. From (0,0) to (4,2) the true line is at 0.5 in column 1 and at
    // 1.5 in column 3, and the pixels go to rows 1 and 2; drawn back from (4,2), the same columns
    // get rows 0 and 1. The steep line has no ties: 0.33 gives column 0 and 0.67 gives column 1.
    const Case cases[] = {
        {"right", {0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"left", {4, 0}, {0, 0}, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {"down", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}}},
        {"up", {2, 4}, {2, 1}, {{2, 4}, {2, 3}, {2, 2}}},
        {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"anti-diagonal", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
        {"shallow, half-way steps towards the end", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {"shallow, backwards", {4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {"steep", {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
        {"a point", {5, 5}, {5, 5}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sorted(linePixels(c.from, c.to)), sorted(c.pixels)) << c.name;
}

TEST(LineRunsTest, randomLinesAreUnbrokenAndStayWithinHalfAPixelOfTheTrueLine)
{
    QRandomGenerator random(5);
    for (int round = 0; round < 3000; ++round) {
        const QPoint from(random.bounded(-50, 50), random.bounded(-50, 50));
        const QPoint to(random.bounded(-50, 50), random.bounded(-50, 50));
        const int dx = to.x() - from.x(), dy = to.y() - from.y();
        // The longer axis sets the number of steps, and with the end point left out that is also
        // the number of pixels.
        const int steps = std::max(std::abs(dx), std::abs(dy));
        std::vector<QPoint> pixels = linePixels(from, to);
        ASSERT_EQ(int(pixels.size()), steps) << "round " << round;
        // A line of no length has no pixels, so there would be no front to read and the division
        // below would be by zero.
        if (steps == 0)
            continue;
        // Ordered along the line, each pixel is a step (one along the longer axis) from the last.
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        // Multiplying by dx or dy turns the order to the direction of travel: with dx = -4, x = 3
        // against x = 1 gives 2 * -4 = -8, so 3 comes first.
        std::sort(pixels.begin(), pixels.end(), [&](QPoint a, QPoint b) {
            const int along = xMajor ? (a.x() - b.x()) * dx : (a.y() - b.y()) * dy;
            return along < 0;
        });
        ASSERT_EQ(pixels.front(), from);
        QPoint previous = from;
        // The loop runs one past the pixels so that the last one is also compared with the end
        // point, which is not drawn but must be just one step away.
        for (std::size_t i = 1; i <= pixels.size(); ++i) {
            const QPoint next = i < pixels.size() ? pixels[i] : to;
            ASSERT_LE(std::abs(next.x() - previous.x()), 1) << "round " << round;
            ASSERT_LE(std::abs(next.y() - previous.y()), 1) << "round " << round;
            previous = next;
        }
        for (const QPoint &p : pixels) {
            // The minor coordinate is the true line's, rounded: off by at most half a pixel.
            const double t = xMajor ? double(p.x() - from.x()) / dx : double(p.y() - from.y()) / dy;
            const double minor = xMajor ? from.y() + t * dy : from.x() + t * dx;
            // The small addition absorbs floating-point rounding when the true line passes exactly
            // half-way between two pixels.
            ASSERT_LE(std::abs((xMajor ? p.y() : p.x()) - minor), 0.5 + 1e-9) << "round " << round;
        }
    }
}

TEST(LineRunsTest, clippingKeepsExactlyThePixelsInsideTheRectangle)
{
    QRandomGenerator random(77);
    // Covers columns 3 to 42 and rows 2 to 31, so many lines cross it, some miss it and some end
    // inside.
    const QRect clip(3, 2, 40, 30);
    for (int round = 0; round < 3000; ++round) {
        const QPoint from(random.bounded(-300, 300), random.bounded(-300, 300));
        const QPoint to(random.bounded(-300, 300), random.bounded(-300, 300));
        std::vector<QPoint> inside;
        // The full line, filtered pixel by pixel, is the reference. A clipped line must therefore
        // round exactly as the whole one does, not as a new line starting at the edge of the clip
        // would.
        for (const QPoint &p : linePixels(from, to))
            if (clip.contains(p))
                inside.push_back(p);
        ASSERT_EQ(sorted(linePixels(from, to, clip)), sorted(inside))
            << "round " << round << ": " << from.x() << "," << from.y() << " to " << to.x() << "," << to.y();
    }
}

TEST(LineRunsTest, linesBetweenFarCornersAreClippedWithoutOverflow)
{
    const QRect clip(0, 0, 50, 40);
    // The line has 2^32 - 1 steps, of which only the 50 columns of the clip are wanted.
    const std::vector<QPoint> across = linePixels({INT_MIN, 5}, {INT_MAX, 5}, clip);
    ASSERT_EQ(across.size(), 50u);
    EXPECT_EQ(across.front(), QPoint(0, 5));
    EXPECT_EQ(across.back(), QPoint(49, 5));

    std::vector<QPoint> diagonal;
    // The clip is 50 wide but only 40 high, so the diagonal leaves it after (39,39).
    for (int k = 0; k < 40; ++k)
        diagonal.emplace_back(k, k);
    EXPECT_EQ(sorted(linePixels({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, clip)), diagonal);
    EXPECT_EQ(sorted(linePixels({INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, clip)), diagonal);
    // The line moves by one column over its whole height and so never comes near column 0.
    EXPECT_TRUE(linePixels({INT_MIN, INT_MAX}, {INT_MIN + 1, INT_MIN}, clip).empty()) << "passes left of the clip";

    // A run ends one past its last column, so the column at INT_MAX is left out.
    const QRect toTheEnd(QPoint(0, 0), QPoint(INT_MAX, 5));
    EXPECT_TRUE(linePixels({INT_MAX, 0}, {INT_MAX, 3}, toTheEnd).empty());
    // The end point at INT_MAX would be left out in any case, so the run ends at INT_MAX, the
    // largest value right can hold, and three pixels remain.
    EXPECT_EQ(linePixels({INT_MAX - 3, 1}, {INT_MAX, 1}, toTheEnd),
              (std::vector<QPoint>{{INT_MAX - 3, 1}, {INT_MAX - 2, 1}, {INT_MAX - 1, 1}}));
    std::vector<PixelRun> runs;
    // Two rows of two pixels: the right side lies at INT_MAX, and the columns left of it are
    // INT_MAX - 2 and INT_MAX - 1.
    PolygonRuns(std::vector<QPoint>{{INT_MAX - 2, 0}, {INT_MAX, 0}, {INT_MAX, 2}, {INT_MAX - 2, 2}}, toTheEnd, runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].left, INT_MAX - 2);
    EXPECT_EQ(runs[0].right, INT_MAX);
}

} // namespace

namespace {

struct ConvertedNow {
    std::vector<PixelRun> fill;
    std::vector<PixelRun> outline;
};

// Converts without the cache, as the reference for it. The result starts empty on each call, which
// matters for the outline because AppendChainRuns adds to what is there.
ConvertedNow convertedNow(std::span<const QPoint> points, const QRect &clip)
{
    ConvertedNow runs;
    PolygonRuns(points, clip, runs.fill);
    AppendChainRuns(points, true, clip, runs.outline);
    return runs;
}

} // namespace

TEST(PixelRunCache, givesTheRunsOfEachPolygonAsConvertedNowAndKeepsOnlyWhatTheLastRedrawDrew)
{
    const std::vector<QPoint> triangle{{10, 10}, {90, 30}, {40, 80}};
    // Differs from the triangle in one coordinate, so a key that ignored any corner could return
    // the wrong runs.
    const std::vector<QPoint> moved{{11, 10}, {90, 30}, {40, 80}};
    const std::vector<QPoint> star{{50, 0}, {61, 35}, {98, 35}, {68, 57}, {79, 91}, {50, 70}, {21, 91}, {32, 57}, {2, 35}, {39, 35}};
    const QRect clip(0, 0, 100, 100);
    const QRect narrow(0, 0, 50, 50);
    PixelRunCache cache;
    // Hands back the address of the kept runs, so a test can tell an entry found again from one
    // converted anew with equal contents.
    const auto expectConverted = [&cache](std::span<const QPoint> points, const QRect &area) {
        const PixelRunCache::Runs &kept = cache.RunsOf(points, area);
        const ConvertedNow now = convertedNow(points, area);
        EXPECT_EQ(kept.Fill, now.fill);
        EXPECT_EQ(kept.Outline, now.outline);
        return &kept;
    };

    const auto *first = expectConverted(triangle, clip);
    expectConverted(star, clip);
    // A polygon a corner away, or clipped otherwise, is another polygon.
    expectConverted(moved, clip);
    expectConverted(triangle, narrow);
    // Four distinct pairs of polygon and clip were asked for: the triangle with both clips, the
    // star and the moved triangle.
    EXPECT_EQ(cache.Size(), 4u);
    EXPECT_EQ(expectConverted(triangle, clip), first) << "asked again, the kept runs are given";

    // Everything kept was asked for in this redraw, so the triangle's runs survive at the same
    // address.
    cache.EndRedraw();
    EXPECT_EQ(expectConverted(triangle, clip), first);
    expectConverted(star, clip);
    // Since the last call only the triangle and the star were asked for with the full clip; the
    // moved and the narrowly clipped triangle go.
    cache.EndRedraw();
    EXPECT_EQ(cache.Size(), 2u) << "what the last redraw did not draw is forgotten";
    // Nothing was asked for in between, so the cache empties, and the address in first must not be
    // used from here on.
    cache.EndRedraw();
    EXPECT_EQ(cache.Size(), 0u);
    // An emptied cache has to convert again on request.
    expectConverted(moved, clip);
}
