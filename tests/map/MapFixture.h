// Map labels without their window for the layout and drawing tests: an empty 10000-base map
// whose geometry, image and cursor the tests set as a map window would, and the objects they put
// on it.
#pragma once

#include "map/Layout.h"
#include "map/Render.h"
#include "model/Classes.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class MapFixture {
public:
    // A new 10000-base plasmid in a 483 x 421 image: centre (241, 210), radius 139.
    explicit MapFixture(int width = 483, int height = 421)
        : image(width, height, QImage::Format_RGB32)
    {
        holder.setFont(FormFont());
        // Shown but never on a screen: labels are hidden until shown, and a hidden label is left out.
        holder.setAttribute(Qt::WA_DontShowOnScreen);
        holder.resize(width, height);
        holder.show();
        image.fill(Qt::white);
        // The 7 x 7 cursor panel a map window has.
        curPanel = new QWidget(&holder);
        curPanel->resize(7, 7);
        MapView v = view();
        InitGeometry(v, 10000);
        LayoutMap(v);
    }

    // The scene's state with the fixture's objects and cursor panel, and no title in the middle.
    MapView view()
    {
        return MapView{map, curPos, oldPos, locked, proportional, image, measuredFont, curPanel, objects, {}};
    }

    // New objects as the map window makes them: at (10, 10), not yet placed.
    PGene &addGene(std::int32_t start, std::int32_t end, std::uint8_t clockwise = 1)
    {
        auto *gene = new PGene(&holder);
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
        auto *site = new PRst(&holder);
        site->Pos = pos;
        site->move(10, 10);
        site->show();
        objects.Sites.push_back(site);
        return *site;
    }
    PMcs &addMcs(std::int32_t start, std::int32_t end)
    {
        auto *mcs = new PMcs(&holder);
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
    QWidget holder; // parent of the labels; never on a screen

public:
    QImage image;
    QFont measuredFont = FormFont();
    QWidget *curPanel = nullptr;
    MapGeometry map;
    std::int32_t curPos = 0;
    std::int32_t oldPos = 0;
    bool locked = false;
    bool proportional = true;
    MapObjects objects;
};
