// A new plasmid of 10000 bases in its own map window, its picture of the size asked: the tests lay
// out and draw the window's own geometry, cursor and labels, as the window does.
#pragma once

#include "app/MainForm.h"
#include "map/Layout.h"
#include "map/MapImage.h"
#include "map/RecordViews.h"
#include "map/Render.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "model/MapDocument.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class MapWindowFixture {
public:
    // A 483 x 421 picture: centre (241, 210), radius 139.
    explicit MapWindowFixture(int width = 483, int height = 421)
        : window(*form.NewPlasmidWindow(10000))
        , image(window.Image1->Picture())
        , measuredFont(window.MeasuredFont)
        , curPanel(window.CurPanel)
        , map(window.Map)
        , curPos(window.Cursor.CurPos)
        , oldPos(window.Cursor.OldPos)
        , locked(window.Locked)
        , proportional(window.Proportional)
    {
        resizeImage(width, height);
        MapView fresh = view();
        InitGeometry(fresh, 10000);
        window.LayoutMap();
    }

    // The window's view of its map: geometry, cursor, objects and title, without what it keeps
    // from one redraw to the next (a test that redraws through a cache gives it one).
    MapView view() const
    {
        MapView view = window.View();
        view.Cache = nullptr;
        return view;
    }
    MapObjects objects() const { return window.View().Objects; }

    // New objects as the map window makes them from new records, placed as it places them.
    PGene &addGene(std::int32_t start, std::int32_t end, std::uint8_t clockwise = 1)
    {
        GeneRecord gene;
        gene.Start = start;
        gene.End = end;
        gene.Clockwise = clockwise;
        window.Document->Add(gene);
        return *objects().Genes.back();
    }
    PRst &addSite(std::int32_t pos)
    {
        SiteRecord site;
        site.Pos = pos;
        window.Document->Add(site);
        return *objects().Sites.back();
    }
    PMcs &addMcs(std::int32_t start, std::int32_t end)
    {
        McsRecord mcs;
        mcs.Start = start;
        mcs.End = end;
        window.Document->Add(mcs);
        return *objects().Mcs.back();
    }

    // Objects taken off the map, and two genes' places in the drawing order swapped, through the
    // document as a person's edits go.
    void remove(ObjectKind kind, int index) { window.Document->Remove(kind, index); }
    void swapGenes(int a, int b)
    {
        // The genes as their labels stand now, which a test may have changed past their records.
        const GeneRecord first = RecordOf(*objects().Genes[static_cast<std::size_t>(a)]);
        const GeneRecord second = RecordOf(*objects().Genes[static_cast<std::size_t>(b)]);
        window.Document->Set(a, second);
        window.Document->Set(b, first);
    }

    void layout() { window.LayoutMap(); }
    // A fresh drawing of the map into the picture.
    void redraw()
    {
        MapView fresh = view();
        RedrawMap(fresh);
    }
    // A new picture size, as a resize of the window gives it.
    void resizeImage(int width, int height)
    {
        window.Image1->resize(width, height);
        window.Image1->FitPictureToSize();
        image.fill(Qt::white);
    }

private:
    TForm1 form;

public:
    TForm2 &window;
    QImage &image;
    QFont &measuredFont;
    QWidget *curPanel;
    MapGeometry &map;
    std::int32_t &curPos;
    std::int32_t &oldPos;
    bool &locked;
    bool &proportional;
};
