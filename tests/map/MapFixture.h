// A map without its window for the layout and drawing tests: an empty 10000-base map scene, whose
// geometry, image and cursor the tests set as a map window would, and the objects they put on it.
#pragma once

#include "map/Layout.h"
#include "map/MapScene.h"
#include "map/Render.h"
#include "model/Classes.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <cstdint>

class MapFixture {
public:
    // A new 10000-base plasmid in a 483 x 421 image: centre (241, 210), radius 139.
    explicit MapFixture(int width = 483, int height = 421)
        : scene(TenThousandBases(), QSize(width, height))
        , state(scene.View())
        , image(state.Image)
        , label1(&state.Label1)
        , map(state.Map)
        , curPos(state.CurPos)
        , oldPos(state.OldPos)
        , locked(state.Locked)
        , proportional(state.Proportional)
    {
        image.fill(Qt::white);
        // The 7 x 7 cursor panel a map window has.
        curPanel = new QWidget(&scene.LabelHolder());
        curPanel->resize(7, 7);
        MapView v = view();
        LayoutMap(v);
    }

    // The scene's state with the fixture's objects and cursor panel, and no title in the middle.
    MapView view()
    {
        MapView v = scene.View();
        v.CurPanel = curPanel;
        v.Objects = objects;
        v.Title.clear();
        return v;
    }

    // New objects as the map window makes them: at (10, 10), not yet placed.
    PGene &addGene(std::int32_t start, std::int32_t end, std::uint8_t clockwise = 1)
    {
        auto *gene = new PGene(&scene.LabelHolder());
        gene->Start = start;
        gene->End = end;
        gene->Clockwise = clockwise;
        gene->move(10, 10);
        // On the shown holder, a label is hidden until shown, and a hidden label is left out.
        gene->show();
        objects.Genes.push_back(gene);
        return *gene;
    }
    PRst &addSite(std::int32_t pos)
    {
        auto *site = new PRst(&scene.LabelHolder());
        site->Pos = pos;
        site->move(10, 10);
        site->show();
        objects.Sites.push_back(site);
        return *site;
    }
    PMcs &addMcs(std::int32_t start, std::int32_t end)
    {
        auto *mcs = new PMcs(&scene.LabelHolder());
        mcs->Start = start;
        mcs->End = end;
        mcs->move(10, 10);
        mcs->show();
        objects.Mcs.push_back(mcs);
        return *mcs;
    }

    void layout()
    {
        MapView v = view();
        LayoutMap(v);
    }
    void redraw()
    {
        MapView v = view();
        RedrawMap(v);
    }
    // A new image size, as a resize of the window gives it.
    void resizeImage(int width, int height)
    {
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
    }

private:
    static MapData TenThousandBases()
    {
        MapData data;
        data.Plasmid.Length = 10000;
        return data;
    }

    MapScene scene;
    MapView state;

public:
    QImage &image;
    QLabel *label1;
    QWidget *curPanel = nullptr;
    MapGeometry &map;
    std::int32_t &curPos;
    std::int32_t &oldPos;
    bool &locked;
    bool &proportional;
    MapObjects objects;
};
