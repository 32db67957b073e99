// A map without its window for the layout and drawing tests: the state a map window keeps, and its objects.
#pragma once

#include "map/Layout.h"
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
        : image(width, height, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        label1 = new QLabel(&window);
        label1->hide();
        curPanel = new QWidget(&window);
        curPanel->resize(7, 7);
        MapView v = view();
        InitGeometry(v, 10000);
    }

    MapView view() { return MapView{map, curPos, oldPos, locked, proportional, image, *label1, curPanel, objects, {}}; }

    // New objects as the map window makes them: at (10, 10), not yet placed.
    PGene &addGene(std::int32_t start, std::int32_t end, std::uint8_t clockwise = 1)
    {
        auto *gene = new PGene(&window);
        gene->Start = start;
        gene->End = end;
        gene->Clockwise = clockwise;
        gene->move(10, 10);
        objects.Genes.push_back(gene);
        return *gene;
    }
    PRst &addSite(std::int32_t pos)
    {
        auto *site = new PRst(&window);
        site->Pos = pos;
        site->move(10, 10);
        objects.Sites.push_back(site);
        return *site;
    }
    PMcs &addMcs(std::int32_t start, std::int32_t end)
    {
        auto *mcs = new PMcs(&window);
        mcs->Start = start;
        mcs->End = end;
        mcs->move(10, 10);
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

    QWidget window;
    QImage image;
    QLabel *label1 = nullptr;
    QWidget *curPanel = nullptr;
    MapGeometry map;
    std::int32_t curPos = 0;
    std::int32_t oldPos = 0;
    bool locked = false;
    bool proportional = true;
    MapObjects objects;
};
