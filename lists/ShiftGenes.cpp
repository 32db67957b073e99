// Moving the genes of a map window when bases are inserted, splitting the genes that span the place.
#include "lists/Unit3.h"

#include "lists/MapWindowLink.h"
#include "model/MapDocument.h"
#include "widgets/Listboxcb.h"

void TForm3::ShiftGenes(std::int32_t P, std::int32_t L)
{
    if (!MapWindow)
        return;
    const int before = GenLstBox->GetCount();
    MapWindow->ListedDocument().InsertBases(P, L, InsertStyle::Split);
    // Each piece was selected as it was appended, so the last one is.
    if (GenLstBox->GetCount() > before)
        GenLstBox->SetItemIndex(GenLstBox->GetCount() - 1);
}

void TForm3::StretchGenes(std::int32_t P, std::int32_t L)
{
    if (MapWindow)
        MapWindow->ListedDocument().InsertBases(P, L, InsertStyle::Append);
}
