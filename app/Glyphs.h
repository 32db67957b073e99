// The pictures of the toolbar's New Plasmid and New Gene buttons.
#pragma once

#include <QIcon>
#include <QImage>

// 16 x 16 pictures in the 16 standard colours; the lower-left pixel's colour is transparent.
QImage NewPlasmidPicture();
QImage NewGenePicture(); // a blue arrow with a black outline pointing right

// A button icon from a picture: its normal state and a greyed disabled state.
QIcon GlyphIcon(const QImage &picture);
