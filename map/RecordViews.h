// The map labels as views of the document's records: a label shows its record, and a label of
// another map reads back as a record to copy.
#pragma once

#include "model/MapRecords.h"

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
