// The map labels as views of the document's records: a label shows its record, and a label of
// another map reads back as a record to copy.
#pragma once

#include "model/MapRecords.h"

class MapLabel;
class QFont;
class QObject;
class PGene;
class PMcs;
class PRst;

// The record a label shows, with its font where one was set on it and its place.
GeneRecord RecordOf(const PGene &gene);
SiteRecord RecordOf(const PRst &site);
McsRecord RecordOf(const PMcs &mcs);

// Shows the record's values, caption and font on the label; its place is the layout's.
void ShowRecord(PGene &gene, const GeneRecord &record);
void ShowRecord(PRst &site, const SiteRecord &record);
void ShowRecord(PMcs &mcs, const McsRecord &record);

// Sizes a label to its caption in the font measured in last; FitToCaption measures in the
// label's own font, which is then the one measured in last.
void MeasureInLastFont(const QFont &measured, MapLabel &label);
void FitToCaption(QFont &measured, MapLabel &label);

// New labels owned by parent as a map makes them for records added to it: showing the record at its
// place, a gene or site sized to its caption (in its own font when it has one, else in the font
// measured last), a box with its memo's rows counted. The layout places them after.
PGene &NewLabel(QObject &parent, const GeneRecord &record, QFont &measured);
PRst &NewLabel(QObject &parent, const SiteRecord &record, QFont &measured);
PMcs &NewLabel(QObject &parent, const McsRecord &record);
