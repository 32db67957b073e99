// A map window of 10,000 bases with the inspector beside it, as the apply and colour tests use
// them: rows read, set and typed into, and new objects shown in the inspector.
#pragma once

#include "app/MainForm.h"
#include "inspector/InspectorRecords.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "inspector/PComponent.h"
#include "inspector/PEdit.h"
#include "inspector/PInspector.h"
#include "lists/Unit3.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "platform/Messages.h"
#include "widgets/Listboxcb.h"

#include <QTest>

#include <gtest/gtest.h>

class InspectorMapFixture : public testing::Test {
protected:
    InspectorMapFixture() : window(form.NewPlasmidWindow(10000)) { window->InitGeometry(); }
    void TearDown() override { platform::processPostedMessages(); }

    TMainInspector &inspector() { return *form.Inspector(); }
    PComponent &row(std::int32_t kind, std::int32_t index) { return *inspector().Current->page(kind)->Row(index); }
    void setText(std::int32_t kind, std::int32_t index, const QString &text)
    {
        inspector().SetRowText(EditData{form.CategoryIndex(), kind, index, text});
    }
    void setItem(std::int32_t kind, std::int32_t index, std::int32_t item)
    {
        inspector().SetRowItem(form.CategoryIndex(), kind, index, item);
    }
    // A row commits: the inspector relays the apply to the selected map window.
    void apply(std::int32_t index, std::int32_t kind)
    {
        platform::post(inspector().handle(), UM_APPLY, index, kind);
        platform::processPostedMessages();
    }
    // The user opens a row and types into it.
    void type(PComponent &target, const QString &keys)
    {
        target.Select(true);
        target.Edit->selectAll();
        QTest::keyClicks(target.Edit, keys);
    }

    // A new object of the kind, shown in the inspector as a press on its label shows it.
    PGene &shownGene()
    {
        platform::send(window->handle(), UM_NEWGENE);
        auto *gene = qobject_cast<PGene *>(window->ListWindow->GenLstBox->GetObject(0));
        platform::perform(*window, UM_SHOWGENE, 0, gene->Id);
        return *gene;
    }
    PRst &shownSite()
    {
        platform::send(window->handle(), UM_NEWSITE);
        auto *site = qobject_cast<PRst *>(window->ListWindow->SitLstBox->GetObject(0));
        platform::perform(*window, UM_SHOWSITE, 0, site->Id);
        return *site;
    }
    PMcs &shownMcs()
    {
        platform::send(window->handle(), UM_NEWMCS);
        auto *mcs = qobject_cast<PMcs *>(window->ListWindow->McsLstBox->GetObject(0));
        platform::perform(*window, UM_SHOWMCS, 0, mcs->Id);
        return *mcs;
    }

    TForm1 form;
    TForm2 *window;
};
