// The cursor and selection rules of the map that need no window.
#include "map/Selection.h"

#include "model/Bases.h"

// Works out cursor and selection results from plain numbers and points, without touching a window
// or keeping state. A mouse point becomes a position, the position and the anchor give a
// direction, and that direction then decides the order of the arc's ends and the strand of a new
// gene. Positions and direction must therefore come from the same move.
CursorSpot CursorUnder(const MapGeometry &g, std::int32_t x, std::int32_t y)
{
    if (g.Linear)
        return CursorSpot{PositionAtLineX(g, x), ClampToLine(g, x)};
    const float angle = AngleOfPoint(g, x, y);
    return CursorSpot{PositionAtAngle(g, angle), PointOnRing(g, 0, angle - MapGeometry::Pi * 0.5f)};
}

QPoint CursorPointOf(const MapGeometry &g, std::int64_t position)
{
    return g.Linear ? LinePoint(g, position, 0) : RingPoint(g, position, 0);
}

DirectionChoice ChooseDirection(const MapGeometry &g, std::int32_t oldPos, std::int32_t curPos,
                                std::uint8_t direction)
{
    DirectionChoice choice{false, direction};
    if (curPos > oldPos)
        choice.Direction = SelectionForward;
    else if (curPos < oldPos)
        choice.Direction = SelectionBackward;
    else
        choice.Undecided = true;
    // With Length 5000, a move from 0 to 4990 first counts as forward, then turns backward here
    // because 4990 is above 2500. A move to 2500 stays forward.
    if (!g.Linear && oldPos == 0 && curPos > g.Length / 2)
        choice.Direction = SelectionBackward;
    return choice;
}

SelectionEnds SelectionArcEnds(QPoint curPoint, QPoint oldPoint, std::uint8_t direction)
{
    if (direction == SelectionForward)
        return SelectionEnds{curPoint, oldPoint};
    return SelectionEnds{oldPoint, curPoint};
}

SelectionEnds SelectionBarEnds(QPoint a, QPoint b)
{
    return a.x() <= b.x() ? SelectionEnds{a, b} : SelectionEnds{b, a};
}

std::optional<GeneStretch> GeneOverSelection(std::int32_t oldPos, std::int32_t curPos, std::uint8_t direction)
{
    if (curPos == oldPos)
        return std::nullopt;
    if (direction == SelectionForward)
        return GeneStretch{oldPos, curPos, 1};
    // The ends are swapped for a backward selection: anchor 900 and cursor 300 give Start 300, End
    // 900 and Clockwise 0.
    return GeneStretch{curPos, oldPos, 0};
}

QString MouseReadout(std::int32_t oldPos, std::int32_t curPos, std::optional<std::int64_t> length)
{
    QString text = QStringLiteral("Old: ") + QString::number(oldPos) + QStringLiteral(" Current: ")
        + QString::number(curPos);
    if (length)
        text += QStringLiteral(" Length: ") + QString::number(*length);
    return text;
}

QString InspectorReadout(std::int32_t oldPos, std::int32_t curPos)
{
    return QLatin1Char('(') + QString::number(oldPos) + QLatin1Char(',') + QString::number(curPos) + QLatin1Char(')');
}

QString SelectedBasesReadout(const QByteArray &sequence, std::optional<BaseRun> run)
{
    if (sequence.isEmpty() || !run)
        return {};
    const QByteArray bases = BasesOfRun(sequence, *run);
    if (bases.isEmpty())
        return {};
    return QStringLiteral("   %L1 bases, %2% GC").arg(bases.size()).arg(GcPercent(bases), 0, 'f', 1);
}
