// One inspector row: configuring it, its states, its value text and its panels' mouse input.
#include "inspector/PComponent.h"

#include "inspector/PComboBox.h"
#include "inspector/PEdit.h"
#include "inspector/PPanel.h"
#include "platform/ErrorBox.h"

#include <QColor>
#include <QFile>
#include <QImage>

#include <stdexcept>

namespace {

// Loads an item's bitmap with its pure red pixels made transparent. A file that cannot be
// opened is reported and gives no bitmap; a file that is no bitmap raises an error.
QPixmap loadItemBitmap(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::showErrorBox(QStringLiteral("Invalid Bitmap resource:\r") + fileName);
        return {};
    }
    QImage image;
    // The format is named, so the content has to be a BMP whatever the file's extension says.
    if (!image.load(&file, "BMP"))
        throw std::runtime_error("Bitmap image is not valid");

    // ARGB32 gives every pixel one 32-bit QRgb, which lets the scan lines be read as QRgb arrays.
    // qRgb yields an opaque colour, so only an exact opaque red matches: (255, 0, 0) becomes
    // transparent, (254, 0, 0) stays as it is.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = qRgb(255, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}

} // namespace

PComponent::PComponent(RowPage *page, std::int32_t index, std::int32_t rowHeight, std::int32_t top,
                       bool isEdit, QWidget *valuePane, QWidget *namePane)
    : Page(page), Index(index), IsEdit(isEdit ? 1 : 0)
{
    // The value panel is created after the editor, so it lies above it in the same rectangle.
    if (isEdit)
        Edit = new PEdit(valuePane);
    else
        Combo = new PComboBox(valuePane);
    ValuePanel = new PPanel(valuePane);
    NamePanel = new PPanel(namePane);
    for (QWidget *control : {Editor(), static_cast<QWidget *>(ValuePanel), static_cast<QWidget *>(NamePanel)})
        control->setGeometry(0, top, 0, rowHeight);
    ConnectControls();
}

// The lambdas capture this, so the row must stay at one address and must not be outlived by its
// controls; the deleted copy operations and the destructor see to that. Settings are read when a
// signal arrives, so configuring the row again needs no new connections.
void PComponent::ConnectControls()
{
    // The controls say what the person did; the row applies its settings and the page's rule.
    for (PPanel *panel : {ValuePanel.data(), NamePanel.data()}) {
        QObject::connect(panel, &PPanel::mouseMoved, [this](PPanel *under, Qt::MouseButtons buttons,
                                                            Qt::KeyboardModifiers modifiers) {
            PanelMouseMove(under, buttons, modifiers);
        });
        QObject::connect(panel, &PPanel::pressed, [this] { PanelMouseDown(); });
        QObject::connect(panel, &PPanel::mouseLeft, [this] { PanelMouseLeave(); });
    }
    if (Edit) {
        QObject::connect(Edit, &PEdit::moveRequested, [this](bool up) { Page->MoveSelection(Index, up); });
        QObject::connect(Edit, &PEdit::returnPressed, [this] { Page->Commit(Index, CommitCause::Return); });
        // With LiveApply each typed key commits at once, under the same cause as leaving the row.
        QObject::connect(Edit, &PEdit::keyTyped, [this] {
            if (LiveApply)
                Page->Commit(Index, CommitCause::Leave);
        });
        QObject::connect(Edit, &PEdit::doubleClicked, [this] {
            if (DblClickPosts && Message != 0)
                Page->Commit(Index, CommitCause::DoubleClick);
        });
        QObject::connect(Edit, &TElipsisEdit::elipsisClicked, [this] { Page->Commit(Index, CommitCause::Ellipsis); });
    }
    if (Combo) {
        QObject::connect(Combo, &PComboBox::chosen, [this] {
            if (AutoApply)
                Page->Commit(Index, CommitCause::Choice);
        });
        QObject::connect(Combo, &PComboBox::aboutToDropDown, [this] {
            // Steps with wrap-around: with three items the index goes 0, 1, 2, 0. An empty list
            // has nothing to step to.
            if (!CycleOnDrop || Combo->count() == 0)
                return;
            Combo->setCurrentIndex(Combo->currentIndex() + 1 < Combo->count() ? Combo->currentIndex() + 1 : 0);
            // setCurrentIndex does not emit activated, so chosen stays silent and the step has to
            // be committed here.
            if (AutoApply)
                Page->Commit(Index, CommitCause::Choice);
        });
        QObject::connect(Combo, &PComboBox::moveRequested, [this](bool up) { Page->MoveSelection(Index, up); });
        QObject::connect(Combo, &PComboBox::returnPressed, [this] { Page->Commit(Index, CommitCause::Return); });
    }
}

PComponent::~PComponent()
{
    // The panes may have gone first and taken the controls with them.
    delete Edit.data();
    // A QPointer turns null when its widget is destroyed, so a control already deleted by its pane
    // is not deleted twice.
    delete Combo.data();
    delete ValuePanel.data();
    delete NamePanel.data();
}

QWidget *PComponent::Editor() const
{
    return IsEdit ? static_cast<QWidget *>(Edit.data()) : static_cast<QWidget *>(Combo.data());
}

bool PComponent::ConfigureEdit(const EditProp &settings)
{
    if (!IsEdit)
        return false;
    Message = settings.Message;
    Edit->setText(settings.Text);
    AutoApply = settings.AutoApply;
    EnterPosts = settings.EnterPosts;
    DblClickPosts = settings.DblClickPosts;
    FreeText = settings.FreeText;
    LiveApply = settings.LiveApply;
    Edit->setShowButton(settings.EllipsisButton != 0);
    Edit->setShowSwatch(settings.Swatch != 0, settings.TakesNone != 0 ? ColorUse::Fill : ColorUse::Line);
    Edit->setReadOnly(settings.ReadOnly != 0);
    SetDisabled(settings.Disabled != 0);
    return true;
}

bool PComponent::ConfigureChoice(const ComboProp &settings)
{
    if (IsEdit)
        return false;
    // The list is filled before an item is selected below. FillChoices always adds item 0, so
    // index 0 exists, and selecting it in code commits nothing.
    FillChoices(settings);
    Message = settings.Message;
    ShowBitmaps = settings.ShowBitmaps;
    Combo->setShowsBitmaps(ShowBitmaps != 0);
    AutoApply = settings.AutoApply;
    EnterPosts = settings.EnterPosts;
    CycleOnDrop = settings.CycleOnDrop;
    SetDisabled(settings.Disabled != 0);
    Combo->setCurrentIndex(0);
    return true;
}

// Items "A", "", "C" give the single choice "A", while "", "B", "" give two, the first with an
// empty text. An item whose bitmap file could not be opened is still added, without a picture, so
// positions keep matching the slots.
void PComponent::FillChoices(const ComboProp &settings)
{
    Combo->clear();
    Bitmaps.fill(QPixmap());
    // Item 0 is always taken; the list ends at the next empty text (or when the slots run out).
    for (int position = 0; position < MaxItems; ++position) {
        const auto slot = static_cast<std::size_t>(position);
        if (position > 0 && settings.Items[slot].isEmpty())
            break;
        if (settings.ShowBitmaps) {
            Bitmaps[slot] = loadItemBitmap(settings.BitmapFiles[slot]);
            Combo->addItem(settings.Items[slot]);
            if (!Bitmaps[slot].isNull())
                Combo->setItemData(position, Bitmaps[slot], Qt::DecorationRole);
        } else {
            Combo->addItem(settings.Items[slot], settings.ItemData[slot]);
        }
    }
}

// asIndex matters to choice rows only. A list without a current item answers "-1" as index and an
// empty text otherwise.
QString PComponent::ValueText(bool asIndex) const
{
    if (IsEdit)
        return Edit->text();
    return asIndex ? QString::number(Combo->currentIndex()) : Combo->currentText();
}

void PComponent::SetText(const QString &text)
{
    if (!IsEdit)
        return;
    Edit->setText(text);
    // Select(false) shows both panels, so calling it on a hidden page would make the row appear
    // there. A hidden row picks up its new text in SetShown(true).
    if (Shown)
        Select(false);
}

void PComponent::SetItem(std::int32_t index)
{
    if (IsEdit)
        return;
    Combo->setCurrentIndex(index);
    if (Shown)
        Select(false);
}

// Sets the flag and greys the panels, but neither closes an open row nor touches the editor. The
// flag takes effect in the mouse handlers, which then neither raise nor open the row.
void PComponent::SetDisabled(bool on)
{
    NamePanel->setGreyText(on);
    ValuePanel->setGreyText(on);
    Disabled = on ? 1 : 0;
}

void PComponent::SetWidths(std::int32_t captionWidth, std::int32_t valueWidth)
{
    NamePanel->resize(captionWidth, NamePanel->height());
    ValuePanel->resize(valueWidth, ValuePanel->height());
    Editor()->resize(valueWidth, Editor()->height());
}

// Leaves other rows alone; PanelMouseDown calls the page's DeselectAll first for that.
void PComponent::Select(bool on)
{
    Editing = on ? 1 : 0;
    if (on) {
        ValuePanel->hide();
        Editor()->show();
        Editor()->setFocus();
    } else {
        // The panel's text is read from the editor here, so a closed row shows what was last typed
        // or chosen.
        RefreshPanel(ValuePanel);
        RefreshPanel(NamePanel);
        Editor()->hide();
    }
    // Set last, because RefreshPanel clears the bevel.
    NamePanel->setBevel(on ? PPanel::Bevel::Lowered : PPanel::Bevel::None);
}

void PComponent::SetShown(bool on)
{
    if (on) {
        RefreshPanel(ValuePanel);
        RefreshPanel(NamePanel);
    } else {
        Editor()->hide();
        ValuePanel->hide();
        NamePanel->hide();
    }
    Shown = on ? 1 : 0;
    // Editing alone does not mean the editor is open: it is also 1 on a hidden row, so Shown has
    // to be checked too.
    Editing = on ? 0 : 1;
}

// Whichever panel is passed, the value panel's text and swatch are renewed; the mouse, bevel and
// visibility steps apply to the given panel. Taking the mouse is switched back on here after
// PanelMouseMove has switched it off.
void PComponent::RefreshPanel(PPanel *panel)
{
    panel->setTakesMouse(true);
    panel->setBevel(PPanel::Bevel::None);
    ValuePanel->setText(ValueText(false));
    ValuePanel->setSwatch(Edit && Edit->ShowSwatch() ? Edit->swatchColor() : QColor());
    panel->show();
}

void PComponent::PanelMouseMove(PPanel *panel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (!Editing && !Disabled) {
        NamePanel->setBevel(PPanel::Bevel::Raised);
        ValuePanel->setBevel(PPanel::Bevel::Raised);
    }
    // The left button must be the only one held, without Shift or Ctrl. Dragging it across closed
    // rows opens each enabled one in turn, as a press would; with Shift held the panels are only
    // raised.
    const bool leftAlone = buttons == Qt::LeftButton && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    if (!leftAlone || Disabled)
        return;
    if (Editing)
        panel->setTakesMouse(false);
    else
        PanelMouseDown();
}

void PComponent::PanelMouseDown()
{
    // Runs before Select, so that it cannot act on the row being opened, and also for a disabled
    // row, where only the opening is withheld.
    Page->DeselectAll();
    if (!Disabled)
        Select(true);
}

void PComponent::PanelMouseLeave()
{
    // An open row keeps its lowered caption when the mouse leaves.
    if (!Editing)
        NamePanel->setBevel(PPanel::Bevel::None);
    ValuePanel->setBevel(PPanel::Bevel::None);
}
