// The main window: the toolbar strip that creates plasmid windows and commands the selected one.
#pragma once

#include "map/MapWindowHost.h"
#include "model/MapRecords.h"
#include "platform/Messages.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

class QToolButton;
class TForm2;
struct FileMaps;

// What opening files has to tell: files that could not be opened, and notes on files that were
// (a part of a record left out). Shown once the files are open: an error box when a file was
// refused, else a warning box.
struct OpenReport {
    QStringList Errors;
    QStringList Warnings;
    void Show() const;
};
class TMainInspector;
class TUpDown;
struct PObject;

// The main window's size limits: its height is fixed, its width runs up to the work area's right edge.
struct MainFormLimits {
    QSize minimum;
    QSize maximum;
};
MainFormLimits MainFormSizeLimits(const QRect &workArea);

// The direction the up-down control reports: 0 when its position went up, 1 when it went down.
std::intptr_t StepDirection(std::int32_t previousPosition, std::int32_t newPosition);

class TForm1 : public QMainWindow, public platform::MessageTarget, public MapWindowHost {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    TMainInspector *Inspector() const { return m_inspector; }
    std::int32_t CategoryIndex() const { return m_categoryIndex; }

    // Creates, numbers (or names), shows and registers a map window whose plasmid has the given
    // length; nothing in it is unsaved. beforeShown may size it: a window manager takes the size
    // a window is first shown in, where a resize after it may be lost.
    TForm2 *NewPlasmidWindow(std::int32_t length, const QString &name = QString(),
                             const std::function<void(TForm2 &)> &beforeShown = {});
    // A new map window of the source's length, which the source then fills with copies.
    TForm2 *DuplicatePlasmidWindow(TForm2 &source);

    void NewPlasClick();
    void NewGeneClick();
    void NewSiteClick();
    void NewMCSClick();
    void ScrollClick();
    void ToolbarButton971Click();
    // Shows the inspector, restored when it was collapsed, in front of the other windows.
    void ShowInspector();

    void windowMessage(platform::Message &message) override;

    // --- Files (app/MainFormFiles.cpp) ---

    void NewMap() override { NewPlasClick(); }
    void OpenChosenFiles() override;
    // Opens each map of each file in a window of its own; a file already open is brought to the
    // front. A file that cannot be read is said in a message; the others still open.
    void OpenFiles(const QStringList &paths) override;
    bool IsOtherMapsFile(const QString &path, const QObject *asking) const override;
    std::vector<QRect> FramesKeptInSight() const override;
    std::vector<QRect> OtherMapFrames(const QObject *asking) const override;
    // The map window shown last: the one the main window's Save and Close act on.
    TForm2 *ActiveMapWindow() const;
    // The example plasmid shipped with the program (pUC19), in a window.
    void OpenExample();
    // Every open map into one file.
    void SaveAllAs();
    // Offers the maps an editor left behind without closing normally, then removes them.
    void OfferRecovery();
    QToolButton *FileButton = nullptr;

    QToolButton *NewPlas = nullptr;
    QToolButton *NewGene = nullptr;
    QToolButton *NewSite = nullptr;
    QToolButton *NewMCS = nullptr;
    TUpDown *Scroll = nullptr;
    QToolButton *InspectorButton = nullptr;
    QToolButton *ToolbarButton971 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildSchema();
    void BuildFileMenu();
    void FollowUndoKeysInInspector();
    // The maps read from the file at path (a name alone for one inside the program), each in its
    // window; what was refused or left out goes to the report.
    bool ShowFileMaps(const FileMaps &file, const QString &path, OpenReport &report);
    // The map windows that are open.
    QList<TForm2 *> MapWindows() const;
    // The window of a map read from a file: path is the file it saves to, name its caption.
    TForm2 *OpenMapWindow(const MapData &map, const QString &path, const QString &name, bool modified);
    void BuildToolbars();
    void ApplySizeLimits();
    void PostToSelectedWindow(std::uint32_t msg, platform::LParam lParam = 0);
    // Where a new map window opens after the previous one.
    QPoint CascadedFrom(const QWidget &previous) const;

    TMainInspector *m_inspector = nullptr;
    std::unique_ptr<PObject> m_schema;
    std::int32_t m_categoryIndex = -1;
    std::int32_t m_plasmidCounter = 0;
    std::int32_t m_scrollPosition = 0; // the up-down position before the last press
    QMargins m_frameMargins;           // the window manager's frame round this window
    QPointer<TForm2> m_lastMapWindow;   // the map window opened last, while it is open
};
