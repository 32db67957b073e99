// Drawing a map onto a canvas: backbone, title, genes, site leaders, brackets, labels and boxes.
#include "scene/MapDrawing.h"

#include "model/ColorText.h"
#include "model/LineMeasure.h"
#include "platform/Canvas.h"
#include "platform/MetafileCanvas.h"
#include "platform/PictureMemory.h"
#include "platform/RasterCanvas.h"
#include "scene/GeneOutline.h"
#include "scene/LabelLayout.h"
#include "scene/MapTitle.h"
#include "scene/Scale.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

const CanvasPen CopyPen{Qt::black, PenMode::Copy, 1};
// The object a person picked: its outline drawn over in a strong blue, its caption on a pale one.
const QColor Highlight(0x1f, 0x6f, 0xd1);
const QColor HighlightBackground(0xcf, 0xe3, 0xff);
// Label texts stand on white, with the copying pen.
constexpr std::int32_t LabelBackground = 48;

// The ink a name inside its band reads in.
QColor InkOn(const GeneLabel &gene)
{
    return InkOnFill(gene.Pattern == 1 ? gene.LineColor : gene.FillColor);
}

void DrawCaption(Canvas &canvas, const LabelBox &label, const QColor &ink, bool onWhite = true)
{
    SetShapeBrush(canvas, LabelBackground, label.Selected ? HighlightBackground : QColor(Qt::white), ink);
    if (!onWhite && !label.Selected)
        canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
    const QFont font = ShownFont(label.Font);
    canvas.setFont(font);
    if (!label.Text.contains(QLatin1Char('\n'))) {
        canvas.textOut(label.Rect.x(), label.Rect.y(), label.Text);
        return;
    }
    // A long name broken into lines, a line of its font apart, as its size was measured.
    const int lineSpacing = QFontMetrics(font).lineSpacing();
    std::int64_t y = label.Rect.y();
    for (const QString &line : label.Text.split(QLatin1Char('\n'))) {
        canvas.textOut(label.Rect.x(), Saturate32(y), line);
        y += lineSpacing;
    }
}

// A gene's name outside on white, or inside its band in an ink that reads on the fill, straight
// or turned to run along the band.
void DrawGeneName(Canvas &canvas, const GeneLabel &gene)
{
    if (!gene.Inside || gene.Turn == 0) {
        DrawCaption(canvas, gene, gene.Inside ? InkOn(gene) : QColor(Qt::black), !gene.Inside);
        return;
    }
    SetShapeBrush(canvas, LabelBackground, gene.Selected ? HighlightBackground : QColor(Qt::white), InkOn(gene));
    if (!gene.Selected)
        canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
    canvas.setFont(ShownFont(gene.Font));
    canvas.turnedTextOut(QRectF(gene.Rect).center(), gene.Turn, gene.Text);
}

// The box: its fill and border in its colours, its caption's lines at the top and as many lines
// of its memo under them as fit in it, in columns where it is wide enough.
void DrawMcsBox(Canvas &canvas, const McsLabel &mcs)
{
    // A picked box stands in a halo, a rim round its border.
    if (mcs.Selected) {
        canvas.setPen(CanvasPen{Highlight, PenMode::Copy, 5});
        canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
        canvas.rectangle(mcs.Rect.x(), mcs.Rect.y(), Saturate32(std::int64_t{mcs.Rect.x()} + mcs.Rect.width()),
                         Saturate32(std::int64_t{mcs.Rect.y()} + mcs.Rect.height()));
    }
    SetShapeBrush(canvas, LabelBackground, mcs.FillColor, mcs.LineColor);
    const QFont font = ShownFont(mcs.Font);
    canvas.setFont(font);
    const QRect &box = mcs.Rect;
    const std::int64_t left = box.x();
    const std::int64_t top = box.y();
    const int right = Saturate32(left + box.width());
    const int bottom = Saturate32(top + box.height());
    canvas.rectangle(box.x(), box.y(), right, bottom);
    SetShapeBrush(canvas, LabelBackground, mcs.FillColor, mcs.TextColor);
    const std::int64_t lineHeight = BoxLineHeight(font);
    const int textLeft = Saturate32(left + BoxTextInset);
    std::int64_t y = top;
    for (const QString &line : mcs.Text.split(QLatin1Char('\n'))) {
        canvas.textOut(textLeft, Saturate32(y), line);
        y += lineHeight;
    }
    const QStringList memo = MemoLines(mcs.Memo);
    const std::int64_t memoTop = y;
    // The columns start at the box's edge and their texts stand in from them: a box sized before
    // the texts stood in keeps its columns, the inset taken from the room between them.
    std::int64_t x = left;
    // Measured only for a memo longer than the box: most boxes hold theirs in one column.
    std::int64_t columnWidth = 0;
    for (const QString &line : memo) {
        if (y + lineHeight > bottom) {
            if (columnWidth == 0)
                columnWidth = MemoColumnWidth(font, memo);
            const std::int64_t widest = columnWidth - MemoColumnWidth(font, {});
            // On in the next column while the box is wide enough for one.
            if (x + columnWidth + BoxTextInset + widest > right || memoTop + lineHeight > bottom)
                break;
            x += columnWidth;
            y = memoTop;
        }
        canvas.textOut(Saturate32(x + BoxTextInset), Saturate32(y), line);
        y += lineHeight;
    }
    // The texts stand on cells of the box's colour that would cover its left and top edges: the
    // border is drawn again over them.
    canvas.setPen(CanvasPen{mcs.LineColor, PenMode::Copy, 1});
    canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
    canvas.rectangle(box.x(), box.y(), right, bottom);
}

void DrawBackbone(const MapGeometry &g, Canvas &canvas)
{
    canvas.setPen(CopyPen);
    if (g.Linear) {
        const QPoint line[] = {LinePoint(g, 0, 0), LinePoint(g, g.Length, 0)};
        canvas.polyline(line);
        return;
    }
    // Equal start and end points make the arc a full circle.
    const MapRect &box = g.CircleRect;
    const QPoint corner(box.left, box.top);
    canvas.arc(box.left, box.top, box.right, box.bottom, corner, corner);
}

// The map's scale: its ticks, and the numbers of the larger ones beyond them, clear of the title.
void DrawScale(const MapGeometry &g, Canvas &canvas, const QStringList &title, const SceneLabels &labels)
{
    const std::vector<ScaleTick> ticks = ScaleTicks(g, TitleArea(g, title, labels));
    if (ticks.empty())
        return;
    canvas.setPen(CopyPen);
    for (const ScaleTick &tick : ticks) {
        const QPoint line[] = {tick.Outer, tick.Inner};
        canvas.polyline(line);
    }
    canvas.setFont(ShownFont(ScaleFont(g)));
    canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
    for (const ScaleTick &tick : ticks)
        if (!tick.Number.isEmpty())
            canvas.textOut(tick.NumberRect.x(), tick.NumberRect.y(), tick.Number);
}

// The plasmid's name and length where they stand.
void DrawTitle(const MapGeometry &g, Canvas &canvas, const QStringList &title, const SceneLabels &labels)
{
    canvas.setPen(CopyPen);
    canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
    for (const TitleLine &line : TitleLines(g, title, labels)) {
        canvas.setFont(ShownFont(line.Font));
        canvas.textOut(line.Rect.x(), line.Rect.y(), line.Text);
    }
}

void DrawBracketLines(const MapGeometry &g, Canvas &canvas, const McsLabel &mcs)
{
    if (g.Linear) {
        const LineBracket bracket = LineBracketOf(g, mcs.Start, mcs.End);
        if (bracket.Count == 0)
            return;
        for (std::size_t i = 0; i < bracket.Count; ++i)
            canvas.polyline(bracket.Piece(i));
    } else {
        const QPoint q1 = RingPoint(g, mcs.Start, 0);
        const QPoint q2 = RingPoint(g, mcs.Start, g.McsOffset);
        const QPoint q3 = RingPoint(g, mcs.End, g.McsOffset);
        const QPoint q4 = RingPoint(g, mcs.End, 0);
        canvas.moveTo(q1);
        canvas.lineTo(q2);
        // Counter-clockwise from End back to Start covers the stretch from Start clockwise to End.
        const std::int64_t reach = std::int64_t{g.Radius} + 10;
        canvas.arc(Saturate32(g.CenterX - reach + 1), Saturate32(g.CenterY - reach + 1),
                   Saturate32(g.CenterX + reach + 1), Saturate32(g.CenterY + reach + 1), q3, q2);
        canvas.moveTo(q3);
        canvas.lineTo(q4);
    }
    canvas.moveTo(mcs.Connector[0]);
    canvas.lineTo(mcs.Connector[1]);
    if (mcs.Connector[2] != mcs.Connector[1])
        canvas.lineTo(mcs.Connector[2]);
}

} // namespace

LineBracket LineBracketOf(const MapGeometry &g, std::int32_t start, std::int32_t end)
{
    // The bracket stands this far above the line.
    constexpr std::int32_t Height = 10;
    LineBracket bracket;
    const auto add = [&](std::initializer_list<QPoint> points) {
        std::copy(points.begin(), points.end(), bracket.Pieces[bracket.Count].begin());
        bracket.Points[bracket.Count++] = points.size();
    };
    const auto up = [&](std::int32_t position) { return LinePoint(g, position, Height); };
    const auto on = [&](std::int32_t position) { return LinePoint(g, position, 0); };
    if (start < end) {
        add({on(start), up(start), up(end), on(end)});
        return bracket;
    }
    // Through the origin, as far as both ends lie on the plasmid; a stretch that ends at the
    // origin, or starts at the line's end, is one piece.
    if (start == end || end < 0 || start > g.Length)
        return bracket;
    if (end == 0) {
        add({on(start), up(start), up(g.Length), on(g.Length)});
    } else if (start == g.Length) {
        add({on(0), up(0), up(end), on(end)});
    } else {
        add({on(start), up(start), up(g.Length)});
        add({up(0), up(end), on(end)});
    }
    return bracket;
}

QStringList PlasmidTitle(const QString &name, std::int32_t length)
{
    const QString bases = QStringLiteral("%1 bp").arg(length);
    return name.isEmpty() ? QStringList{bases} : QStringList{name, bases};
}

void SetShapeBrush(Canvas &canvas, std::int32_t pattern, const QColor &fill, const QColor &line)
{
    canvas.setPen(CanvasPen{line, PenMode::Copy, 1});
    switch (pattern) {
    case 1: canvas.setBrush(CanvasBrush{line, BrushStyle::Solid}); break;
    case 2: canvas.setBrush(CanvasBrush{line, BrushStyle::Cross, fill}); break;
    default: canvas.setBrush(CanvasBrush{fill, fill.alpha() == 0 ? BrushStyle::Clear : BrushStyle::Solid}); break;
    }
}

void DrawLeader(const SiteLabel &site, Canvas &canvas, int mode)
{
    const CanvasBrush clear{Qt::black, BrushStyle::Clear};
    const CanvasPen inverting{site.Ink, PenMode::Not, 1};
    if (mode == 0 || mode == 2) {
        canvas.setPen(inverting);
        canvas.setBrush(clear);
        canvas.polyline(site.Leader);
    }
    if (mode == 1 || mode == 2) {
        canvas.setPen(inverting);
        canvas.setBrush(clear);
        canvas.polyline(site.Leader);
    }
    if (canvas.isMetafile() && mode == 0) {
        canvas.setPen(CanvasPen{site.Ink, PenMode::Copy, 1});
        canvas.polyline(site.Leader);
    }
}

void DrawGene(const MapGeometry &g, Canvas &canvas, const GeneLabel &gene, GeneShapeCache *shapeCache)
{
    const GenePieces pieces = PiecesOf(g, FieldsOf(gene));
    // The plain band on the line is filled like every other shape, with its pattern. The screen
    // draws the polygon through pixels; a file takes the true curves.
    const auto outline = [&] {
        for (const GeneFields &fields : pieces) {
            GeneShape made;
            const GeneShape &shape = shapeCache ? shapeCache->ShapeOf(g, fields) : (made = MakeGeneShape(g, fields));
            if (shape.IsRectangle) {
                canvas.rectangle(shape.Box.left, shape.Box.top, shape.Box.right, shape.Box.bottom);
                continue;
            }
            if (canvas.isMetafile())
                if (const std::optional<ExactOutline> exact = GeneOutline(g, fields)) {
                    canvas.outline(*exact, shape.Points);
                    continue;
                }
            canvas.polygon(shape.Points);
        }
    };
    // A picked gene stands in a halo: a wide outline under its own, which it covers but for the
    // rim outside.
    if (gene.Selected) {
        canvas.setPen(CanvasPen{Highlight, PenMode::Copy, 5});
        canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
        outline();
    }
    SetShapeBrush(canvas, gene.Pattern, gene.FillColor, gene.LineColor);
    outline();
}

void DrawMcsBracket(const MapGeometry &g, Canvas &canvas, const McsLabel &mcs)
{
    canvas.setBrush(CanvasBrush{Qt::black, BrushStyle::Solid});
    canvas.setPen(CanvasPen{mcs.LineColor, PenMode::Not, 1});
    DrawBracketLines(g, canvas, mcs);
    // A metafile has nothing under it to invert, and its inverting mode knows no colour: the bracket
    // is recorded once more with a copying pen, as a site's leader is.
    if (canvas.isMetafile()) {
        canvas.setPen(CanvasPen{mcs.LineColor, PenMode::Copy, 1});
        DrawBracketLines(g, canvas, mcs);
    }
}

namespace {

// Every part drawn, or with bounds only those within the area.
void DrawParts(const DrawView &view, Canvas &canvas, bool labels, const PartBounds *bounds, const QRegion &area)
{
    const QRect within = area.boundingRect();
    const auto shown = [bounds, &area, &within](const std::vector<PartArea> PartBounds::*part, std::size_t i) {
        if (!bounds)
            return true;
        if (i >= (bounds->*part).size())
            return false;
        const PartArea &drawn = (bounds->*part)[i];
        if (!drawn.Bounds.intersects(within))
            return false;
        if (drawn.Strips.empty())
            return area.intersects(drawn.Bounds);
        return std::any_of(drawn.Strips.begin(), drawn.Strips.end(),
                           [&](const QRect &strip) { return strip.intersects(within) && area.intersects(strip); });
    };
    const MapGeometry &g = view.Map;
    const SceneLabels &objects = view.Labels;
    DrawBackbone(g, canvas);
    if (g.ShowScale)
        DrawScale(g, canvas, view.Title, objects);
    DrawTitle(g, canvas, view.Title, objects);
    GeneShapeCache *shapes = view.Cache ? &view.Cache->Shapes : nullptr;
    for (std::size_t i = 0; i < objects.Genes.size(); ++i)
        if (!objects.Genes[i].OffMap && shown(&PartBounds::Bands, i))
            DrawGene(g, canvas, objects.Genes[i], shapes);
    // The leaders of labels arranged away from their bands, in the bands' line colours.
    for (std::size_t i = 0; i < objects.Genes.size(); ++i) {
        const GeneLabel &gene = objects.Genes[i];
        if (!gene.OffMap && gene.Leader.front() != gene.Leader.back() && shown(&PartBounds::GeneLeaders, i)) {
            canvas.setPen(CanvasPen{gene.LineColor, PenMode::Copy, 1});
            canvas.polyline(gene.Leader);
        }
    }
    for (std::size_t i = 0; i < objects.Sites.size(); ++i)
        if (shown(&PartBounds::SiteLeaders, i))
            DrawLeader(objects.Sites[i], canvas, 0);
    for (std::size_t i = 0; i < objects.Mcs.size(); ++i)
        if (shown(&PartBounds::Brackets, i))
            DrawMcsBracket(g, canvas, objects.Mcs[i]);
    if (!labels)
        return;
    // The labels lie over every shape.
    for (std::size_t i = 0; i < objects.Genes.size(); ++i) {
        const GeneLabel &gene = objects.Genes[i];
        if (!gene.Hidden && shown(&PartBounds::GeneCaptions, i))
            DrawGeneName(canvas, gene);
    }
    for (std::size_t i = 0; i < objects.Sites.size(); ++i)
        if (!objects.Sites[i].Hidden && shown(&PartBounds::SiteCaptions, i))
            DrawCaption(canvas, objects.Sites[i], objects.Sites[i].Ink);
    for (std::size_t i = 0; i < objects.Mcs.size(); ++i)
        if (!objects.Mcs[i].Hidden && shown(&PartBounds::Boxes, i))
            DrawMcsBox(canvas, objects.Mcs[i]);
}

} // namespace

void DrawMap(const DrawView &view, Canvas &canvas, bool labels) { DrawParts(view, canvas, labels, nullptr, {}); }

void DrawMapWithin(const DrawView &view, Canvas &canvas, const PartBounds &bounds, const QRegion &area)
{
    DrawParts(view, canvas, true, &bounds, area);
}

QByteArray MapMetafile(const DrawView &view, QSize picture)
{
    MetafileCanvas canvas(picture.width(), picture.height());
    DrawMap(view, canvas, true);
    return canvas.finish();
}

QImage MapPicture(const DrawView &view, QSize picture, qreal scale, bool transparent)
{
    // A larger scale holds that many more pixels for the same map, as a dense screen does.
    // A figure's picture is drawn once and written out: from half a huge page on it takes whole
    // ones, at most twice its memory, where faulting it in 4 KB at a time costs more than its
    // drawing (a 50-feature figure's PNG, just under 2 MB, took about 500 faults).
    QImage image = NewPicture(picture * scale, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32, HugePageBytes / 2);
    image.setDevicePixelRatio(scale);
    // A map pixel is a pixel of a 96 dpi screen, so the picture prints at the map's size.
    const int dotsPerMetre = qRound(96 * scale / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(transparent ? Qt::transparent : Qt::white);
    {
        // A figure: leaders and brackets are drawn in their colours, not inverted.
        RasterCanvas canvas(image, true);
        DrawMap(view, canvas, true);
    }
    return image;
}
