// Drawing a map onto a canvas: backbone, genes, site leaders, MCS brackets and, for export, the labels.
#include "map/Render.h"

#include "map/GeneShape.h"
#include "model/Classes.h"
#include "platform/MetafileCanvas.h"
#include "platform/PictureMemory.h"
#include "platform/RasterCanvas.h"

#include <QFontMetrics>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegion>
#include <QStringList>

#include <utility>

namespace {

const CanvasPen CopyPen{Qt::black, PenMode::Copy, 1};
// Label texts stand on white, with the copying pen.
constexpr std::int32_t LabelBackground = 48;

// The lines of a memo as it counts them: none when empty, and a final line break opens
// no further line.
QStringList MemoLines(const QPlainTextEdit &memo)
{
    const QString text = memo.toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

// A label's font as a file writes it: the family the screen really used, never one that is not
// installed (the form's "MS Sans Serif" on a machine without it).
QFont ShownFont(const QWidget &label)
{
    QFont font = label.font();
    font.setFamily(QFontInfo(font).family());
    return font;
}

void DrawLabelText(Canvas &canvas, const QLabel &label, const QColor &ink = Qt::black)
{
    SetShapeBrush(canvas, LabelBackground, Qt::white, ink);
    canvas.setFont(ShownFont(label));
    canvas.textOut(label.x(), label.y(), label.text());
}

void DrawMcsBox(Canvas &canvas, const PMcs &mcs)
{
    SetShapeBrush(canvas, LabelBackground, mcs.FillColor(), mcs.LineColor());
    const QFont font = ShownFont(mcs);
    canvas.setFont(font);
    const std::int64_t left = mcs.x();
    const std::int64_t top = mcs.y();
    const int right = Saturate32(left + mcs.width());
    const int bottom = Saturate32(top + mcs.height());
    canvas.rectangle(mcs.x(), mcs.y(), right, bottom);
    SetShapeBrush(canvas, LabelBackground, mcs.FillColor(), mcs.TextColor());
    canvas.textOut(mcs.x(), mcs.y(), mcs.CaptionLabel ? mcs.CaptionLabel->text() : QString());
    if (mcs.Memo) {
        // As on the screen, the box shows the lines that fit in it; the rest is out of sight.
        const std::int64_t lineHeight = QFontInfo(font).pixelSize();
        std::int64_t y = top + lineHeight;
        for (const QString &line : MemoLines(*mcs.Memo)) {
            if (y + lineHeight > bottom)
                break;
            canvas.textOut(mcs.x(), Saturate32(y), line);
            y += lineHeight;
        }
    }
    // The texts stand on cells of the box's colour that would cover its left and top edges: the
    // border is drawn again over them.
    canvas.setPen(CanvasPen{mcs.LineColor(), PenMode::Copy, 1});
    canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
    canvas.rectangle(mcs.x(), mcs.y(), right, bottom);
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

// Where the first line of the title starts, and its centre: in the middle of the ring, or under
// the line (below the genes of the lowest level).
std::pair<std::int64_t, std::int64_t> TitleTopAndCentre(const MapGeometry &g, const QStringList &title, int lineHeight)
{
    const std::int64_t centreX = g.Linear ? (std::int64_t{g.LineLeft} + g.LineRight) / 2 : g.CenterX;
    const std::int64_t top = g.Linear ? std::int64_t{g.LineY} + 45
                                      : std::int64_t{g.CenterY} - std::int64_t{lineHeight} * title.size() / 2;
    return {top, centreX};
}

// The plasmid's name and length, each line centred.
void DrawTitle(const MapGeometry &g, Canvas &canvas, const QStringList &title)
{
    if (title.isEmpty())
        return;
    const QFont font = FormFont();
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    canvas.setFont(font);
    canvas.setPen(CopyPen);
    canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
    auto [top, centreX] = TitleTopAndCentre(g, title, lineHeight);
    for (const QString &line : title) {
        canvas.textOut(Saturate32(centreX - metrics.horizontalAdvance(line) / 2), Saturate32(top), line);
        top += lineHeight;
    }
}

void DrawBracketLines(const MapGeometry &g, Canvas &canvas, const PMcs &mcs)
{
    if (g.Linear) {
        if (mcs.Start >= mcs.End)
            return;
        const QPoint bracket[] = {LinePoint(g, mcs.Start, 0), LinePoint(g, mcs.Start, 10),
                                  LinePoint(g, mcs.End, 10), LinePoint(g, mcs.End, 0)};
        canvas.polyline(bracket);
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
}

} // namespace

QStringList PlasmidTitle(const QString &name, std::int32_t length)
{
    const QString bases = QStringLiteral("%1 bp").arg(length);
    return name.isEmpty() ? QStringList{bases} : QStringList{name, bases};
}

QRect TitleArea(const MapGeometry &g, const QStringList &title)
{
    const QFontMetrics metrics(FormFont());
    const int lineHeight = metrics.height();
    const auto [top, centreX] = TitleTopAndCentre(g, title, lineHeight);
    QRect area;
    std::int64_t lineTop = top;
    for (const QString &line : title) {
        const int width = metrics.horizontalAdvance(line);
        area |= QRect(Saturate32(centreX - width / 2), Saturate32(lineTop), width, lineHeight);
        lineTop += lineHeight;
    }
    return area;
}

QFont FormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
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

void DrawLeader(const PRst &site, Canvas &canvas, int mode)
{
    const CanvasBrush clear{Qt::black, BrushStyle::Clear};
    const CanvasPen inverting{site.Ink(), PenMode::Not, 1};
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
        canvas.setPen(CanvasPen{site.Ink(), PenMode::Copy, 1});
        canvas.polyline(site.Leader);
    }
}

void DrawGene(const MapGeometry &g, Canvas &canvas, const PGene &gene, GeneShapeCache *shapeCache)
{
    const GeneFields fields{gene.Start, gene.End, gene.Level, gene.Thick, gene.Sharp != 0, gene.Clockwise};
    GeneShape made;
    const GeneShape &shape = shapeCache ? shapeCache->ShapeOf(g, fields) : (made = MakeGeneShape(g, fields));
    // The plain band on the line is filled like every other shape, with its pattern.
    SetShapeBrush(canvas, gene.Pattern, gene.FillColor, gene.LineColor);
    if (shape.IsRectangle)
        canvas.rectangle(shape.Box.left, shape.Box.top, shape.Box.right, shape.Box.bottom);
    else
        canvas.polygon(shape.Points);
}

void DrawMcsBracket(const MapGeometry &g, Canvas &canvas, const PMcs &mcs)
{
    canvas.setBrush(CanvasBrush{Qt::black, BrushStyle::Solid});
    canvas.setPen(CanvasPen{mcs.LineColor(), PenMode::Not, 1});
    DrawBracketLines(g, canvas, mcs);
    // A metafile has nothing under it to invert, and its inverting mode knows no colour: the bracket
    // is recorded once more with a copying pen, as a site's leader is.
    if (canvas.isMetafile()) {
        canvas.setPen(CanvasPen{mcs.LineColor(), PenMode::Copy, 1});
        DrawBracketLines(g, canvas, mcs);
    }
}

void DrawMap(const MapView &view, Canvas &canvas, bool exportLabels)
{
    const MapGeometry &g = view.Map;
    DrawBackbone(g, canvas);
    DrawTitle(g, canvas, view.Title);
    GeneShapeCache *shapes = view.Cache ? &view.Cache->Shapes : nullptr;
    for (const PGene *gene : view.Objects.Genes)
        DrawGene(g, canvas, *gene, shapes);
    // The leaders of labels arranged away from their bands, in the bands' line colours.
    for (const PGene *gene : view.Objects.Genes)
        if (gene->Leader[0] != gene->Leader[1]) {
            canvas.setPen(CanvasPen{gene->LineColor, PenMode::Copy, 1});
            canvas.polyline(gene->Leader);
        }
    for (const PRst *site : view.Objects.Sites)
        DrawLeader(*site, canvas, 0);
    for (const PMcs *mcs : view.Objects.Mcs)
        DrawMcsBracket(g, canvas, *mcs);
    if (!exportLabels)
        return;
    // On the screen the labels lie over every shape: so they do in a file.
    for (const PGene *gene : view.Objects.Genes)
        DrawLabelText(canvas, *gene);
    for (const PRst *site : view.Objects.Sites)
        DrawLabelText(canvas, *site, site->Ink());
    for (const PMcs *mcs : view.Objects.Mcs)
        DrawMcsBox(canvas, *mcs);
}

void RedrawMap(MapView &view)
{
    view.Image.fill(Qt::white);
    {
        RasterCanvas canvas(view.Image, false, view.Cache ? &view.Cache->Runs : nullptr);
        DrawMap(view, canvas, false);
    }
    if (view.Cache) {
        view.Cache->Shapes.EndRedraw();
        view.Cache->Runs.EndRedraw();
    }
}

QByteArray MapMetafile(const MapView &view)
{
    const QSize size = PictureSize(view.Image);
    MetafileCanvas canvas(size.width(), size.height());
    DrawMap(view, canvas, true);
    return canvas.finish();
}

QImage MapPicture(const MapView &view, qreal scale, bool transparent, QWidget &labelLayer)
{
    // A larger scale holds that many more pixels for the same map, as a dense screen does.
    QImage picture = NewPicture(PictureSize(view.Image) * scale, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    // A map pixel is a pixel of a 96 dpi screen, so the picture prints at the map's size.
    const int dotsPerMetre = qRound(96 * scale / 0.0254);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    picture.fill(transparent ? Qt::transparent : Qt::white);
    {
        // A figure: leaders and brackets are drawn in their colours, not inverted.
        RasterCanvas canvas(picture, true);
        DrawMap(view, canvas, false);
    }
    QPainter painter(&picture);
    // As on the screen, a label without a background of its own lets the map show through.
    labelLayer.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}
