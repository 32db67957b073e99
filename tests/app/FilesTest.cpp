// Maps that last: saving and opening through the windows, the caption's "*", the questions
// before a changed map closes, several maps in one file, recent files, and the autosaved copies
// found again after a crash.
#include "app/MainForm.h"

#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "scene/MapExport.h"
#include "scene/MapScene.h"
#include "map/Unit2.h"
#include "model/Autosave.h"
#include "model/Classes.h"
#include "model/FeatureKinds.h"
#include "model/FileBytes.h"
#include "model/MapDocument.h"
#include "model/GenBank.h"
#include "model/LocalNames.h"
#include "model/MapFile.h"
#include "model/MapHistory.h"
#include "platform/FileDialogs.h"
#include "platform/FrameSize.h"
#include "platform/RecentFiles.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QJsonObject>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <functional>

namespace {

// Answers the dialogs as a test says, and counts the save questions.
class Answers {
public:
    Answers()
    {
        m_previous = platform::setDialogHooks(
            {[this](const QString &name) {
                 asked << name;
                 return saveChoice;
             },
             [this](const QString &text) {
                 asked << text;
                 return recovery;
             },
             [this] { return toOpen; },
             [this](const QString &suggested) {
                 suggestedSaves << suggested;
                 return saveAs;
             },
             [this](const QString &prompt) {
                 asked << prompt;
                 return typed;
             },
             [this] { return png; },
             [this](const std::vector<platform::CheckedItem> &items) {
                 for (const platform::CheckedItem &item : items)
                     offered << item.Text + (item.On ? QStringLiteral(" on") : QStringLiteral(" off"));
                 return checked;
             }});
    }
    ~Answers() { platform::setDialogHooks(std::move(m_previous)); }

    platform::SaveChoice saveChoice = platform::SaveChoice::Cancel;
    platform::RecoveryChoice recovery = platform::RecoveryChoice::Restore;
    QStringList toOpen;
    QString saveAs;
    std::optional<QString> typed;
    std::optional<platform::PngChoice> png = platform::PngChoice{};
    QStringList asked;
    QStringList suggestedSaves; // where each save dialog started
    std::optional<std::vector<bool>> checked; // what a list of check boxes answers
    QStringList offered;                      // each box it was asked with, "text on" or "text off"

private:
    platform::DialogHooks m_previous;
};

class FilesTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its own
    // folder. The autosave folder lies inside it, which keeps one test from finding copies that
    // another left behind.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetAutosaveFolder(dir.filePath(QStringLiteral("autosave")));
    }
    // Runs while the form, the answers and the folder still exist, so messages still waiting are
    // handled before the objects they may concern are destroyed.
    void TearDown() override
    {
        SetAutosaveFolder(QString());
        platform::processPostedMessages();
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Closed windows can still be children of the form, so only visible ones count as open. Tests
    // take the first and last entries as the oldest and newest window.
    QList<TForm2 *> windows() const
    {
        QList<TForm2 *> open;
        for (TForm2 *window : form.findChildren<TForm2 *>())
            if (window->isVisible())
                open << window;
        return open;
    }

    // A map with something of every kind: a gene whose label a person moved, a site, a boxed
    // cloning site with a memo of several lines.
    TForm2 *drawnMap()
    {
        TForm2 *window = form.NewPlasmidWindow(2686);
        window->InitGeometry();
        MapDocument &document = *window->Document;
        // The record is a copy: changing its name has no effect on the document until SetPlasmid
        // hands it back.
        PlasmidRecord plasmid = document.Plasmid();
        plasmid.Name = QStringLiteral("pUC19");
        document.SetPlasmid(plasmid);
        GeneRecord bla;
        bla.Name = QStringLiteral("bla");
        bla.Start = 1626;
        bla.End = 2486;
        bla.Clockwise = 0;
        bla.Pattern = 2;
        document.Add(bla);
        GeneRecord lacZ;
        lacZ.Name = QStringLiteral("lacZα");
        lacZ.Start = 146;
        lacZ.End = 469;
        lacZ.Level = 2;
        document.Add(lacZ);
        // Index 1 is lacZα, counting from 0 in the order the genes were added; bla is 0.
        document.MoveLabel(ObjectKind::Gene, 1, QPoint(30, 40), true);
        SiteRecord eco;
        eco.Name = QStringLiteral("EcoRI");
        eco.Pos = 396;
        document.Add(eco);
        McsRecord mcs;
        mcs.Name = QStringLiteral("MCS");
        // The range 396 to 454 begins exactly at the EcoRI site added above, so the map also has a
        // site and a box meeting at one position.
        mcs.Start = 396;
        mcs.End = 454;
        mcs.Memo = QStringLiteral("EcoRI\nSacI\nKpnI");
        document.Add(mcs);
        // The records were added straight to the document, so the layout is computed first and the
        // picture drawn from it; tests compare that picture afterwards.
        window->LayoutMap();
        window->RedrawMap();
        return window;
    }

    // Members are destroyed in reverse order: the answers first, which brings back the earlier
    // hooks, then the form with its windows, and the folder last, when no window needs its files.
    QTemporaryDir dir;
    TForm1 form;
    Answers answers;
};

TEST_F(FilesTest, aSavedMapOpensAgainWithEveryValueAndTheSamePicture)
{
    TForm2 *drawn = drawnMap();
    EXPECT_TRUE(drawn->IsModified());
    EXPECT_TRUE(drawn->windowTitle().endsWith(u'*'));
    ASSERT_TRUE(drawn->SaveTo(path("pUC19.vectrix")));
    EXPECT_FALSE(drawn->IsModified());
    EXPECT_EQ(drawn->windowTitle(), "pUC19.vectrix");
    EXPECT_EQ(platform::recentFiles().value(0), path("pUC19.vectrix"));

    form.OpenFiles({path("pUC19.vectrix")});
    // The same file again only brings its window to the front.
    form.OpenFiles({path("pUC19.vectrix")});
    ASSERT_EQ(windows().size(), 1) << "the file is open in the window that saved it";

    // A second program's view: the saved map in a fresh window of its own.
    drawn->FilePath.clear();
    // With its path cleared, the first window no longer claims the file, so this call has to read
    // it from disk into a second window. Otherwise the count would stay at 1, as it did just
    // above.
    form.OpenFiles({path("pUC19.vectrix")});
    ASSERT_EQ(windows().size(), 2);
    TForm2 *opened = windows().last();
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(opened->windowTitle(), "pUC19.vectrix");
    EXPECT_EQ(opened->FilePath, path("pUC19.vectrix"));
    EXPECT_TRUE(opened->Document->Data() == drawn->MapForFile());
    // Equal sizes are a condition for the picture check below, since images of different
    // dimensions are never equal.
    EXPECT_EQ(opened->size(), drawn->size());
    EXPECT_EQ(opened->ListWindow->GenLstBox->GetCount(), 2);
    EXPECT_EQ(opened->Image1->Picture(), drawn->Image1->Picture()) << "the same picture, pixel for pixel";
}

TEST_F(FilesTest, aSaveThatFailsSaysSoAndLeavesTheMapUnsavedAndWhole)
{
    ErrorBoxRecorder errors;
    TForm2 *window = drawnMap();
    const MapData before = window->MapForFile();
    EXPECT_FALSE(window->SaveTo(path("no-such-folder/map.vectrix")));
    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts()[0].contains(QStringLiteral("cannot be saved"))) << errors.texts()[0].toStdString();
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->windowTitle().endsWith(u'*'));
    EXPECT_TRUE(window->FilePath.isEmpty());
    EXPECT_TRUE(window->MapForFile() == before);

    // Save without a file asks for one; a cancelled dialog saves nothing.
    answers.saveAs.clear();
    EXPECT_FALSE(window->Save());
    answers.saveAs = path("named");
    EXPECT_TRUE(window->Save());
    EXPECT_EQ(window->FilePath, path("named.vectrix")) << "the suffix is added to a name typed without it";
}

// The save dialog itself, as a person answers it: a name typed without a suffix takes the suffix
// of the file type chosen, and a file of the name so made is not replaced without a question.
TEST_F(FilesTest, aNameTypedWithoutSuffixTakesTheChosenTypesSuffixAndNoFileIsReplacedUnasked)
{
    // Hides the fixture's member of the same name for the whole test. Its saved hooks are the
    // fixture's, which return when this one goes out of scope.
    Answers answers;
    // Every answer as the test gives it, but the save dialog's own.
    platform::DialogHooks withRealSaveDialog = platform::setDialogHooks({});
    withRealSaveDialog.Save = {};
    platform::setDialogHooks(std::move(withRealSaveDialog));
    TForm2 *window = drawnMap();
    // Has to be called before the save, because the save blocks in the modal dialog's own event
    // loop and the timer fires inside that loop. The answer is captured by value, as the function
    // object passed in is gone by then; what the answer itself captures by reference lives on in
    // the test.
    const auto inTheDialog = [](const std::function<void(QFileDialog &)> &answer) {
        QTimer::singleShot(0, [answer] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
            // A failed check inside the answer leaves it there: the dialog goes, not the test.
            if (testing::Test::HasFatalFailure() && dialog->isVisible())
                dialog->reject();
        });
    };
    // Sets the text directly and clicks Save, so no key event passes through the field. The object
    // names are those of Qt's own, non-native file dialog.
    const auto typeName = [](QFileDialog &dialog, const QString &name) {
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Save)->click();
    };
    // As a person does: the name typed into the field, which has the focus, and Return.
    const auto typeNameAndReturn = [](QFileDialog &dialog, const QString &name) {
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // A widget reports focus only while its window is active, so the dialog is activated
        // first. Without this the focus check would fail and Return would not be tried.
        QApplication::setActiveWindow(&dialog);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    const auto chooseType = [](QFileDialog &dialog, int index) {
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // Changing the index from code does not emit activated or textActivated, which Qt keeps
        // for a user's choice. They are sent by hand below, so that code listening to either one
        // notices the new type.
        types->setCurrentIndex(index);
        // What a person's choice sends.
        emit types->activated(index);
        emit types->textActivated(types->itemText(index));
    };

    // No type is chosen here, so the dialog's initial one applies and "plain" becomes
    // plain.vectrix.
    inTheDialog([&](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save As");
        typeName(dialog, path("plain"));
    });
    ASSERT_TRUE(window->SaveAs());
    EXPECT_EQ(window->FilePath, path("plain.vectrix"));

    inTheDialog([&](QFileDialog &dialog) {
        chooseType(dialog, 1);
        typeName(dialog, path("sequence"));
    });
    ASSERT_TRUE(window->SaveAs());
    EXPECT_TRUE(QFile::exists(path("sequence.gb"))) << "GenBank chosen";
    EXPECT_FALSE(QFile::exists(path("sequence.vectrix")));

    // A plasmid's name holds a dot, which starts no suffix of the types offered: the chosen
    // type's suffix still comes after it. A known suffix typed stays, and the format follows it.
    const struct {
        const char *typed;
        int type;
        const char *saved;
    } dotted[] = {{"pcDNA3.1", 1, "pcDNA3.1.gb"}, {"pET-28a.v2", 0, "pET-28a.v2.vectrix"}, {"pUC19.GB", 0, "pUC19.GB"}};
    for (const auto &name : dotted) {
        inTheDialog([&](QFileDialog &dialog) {
            chooseType(dialog, name.type);
            typeNameAndReturn(dialog, path(name.typed));
        });
        ASSERT_TRUE(window->SaveAs()) << name.typed;
        EXPECT_TRUE(QFile::exists(path(name.saved))) << name.saved;
        // The name exactly as typed must not appear as a file of its own, so "pcDNA3.1" may not
        // exist beside "pcDNA3.1.gb". The last row is exempt, because there the typed and the
        // saved name are the same.
        EXPECT_FALSE(QFile::exists(path(name.typed)) && QString(name.typed) != name.saved) << name.typed;
    }
    // Reading the files back checks the format of the contents; the existence checks above prove
    // only the names.
    EXPECT_TRUE(LoadGenBankFile(path("pcDNA3.1.gb")).Ok()) << "written as GenBank";
    EXPECT_TRUE(LoadGenBankFile(path("pUC19.GB")).Ok()) << "the typed suffix picks the format";

    // "plain" again names plain.vectrix, which is there: the dialog asks, and No keeps the file.
    const QByteArray kept = [&] {
        QFile file(path("plain.vectrix"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The map now differs from plain.vectrix, so an overwrite would show as changed bytes in the
    // comparison below.
    window->Document->Add(GeneRecord{});
    bool asked = false;
    inTheDialog([&](QFileDialog &dialog) {
        // Queued before the name is typed, because the click on Save does not return until the
        // question is answered. The timer fires in the question's event loop, presses No and
        // queues the dialog's rejection; after No the file dialog stays open, and SaveAs would
        // otherwise wait in it for good.
        QTimer::singleShot(0, [&] {
            auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            asked = question != nullptr;
            if (question)
                question->button(QMessageBox::No)->click();
            QTimer::singleShot(0, &dialog, &QFileDialog::reject);
        });
        typeName(dialog, path("plain"));
    });
    // False because the file dialog was rejected after the No, so nothing was written under any
    // name.
    EXPECT_FALSE(window->SaveAs());
    EXPECT_TRUE(asked) << "replacing plain.vectrix was asked";
    QFile file(path("plain.vectrix"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kept);

    inTheDialog([&](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Export");
        chooseType(dialog, 2);
        typeName(dialog, path("figure"));
    });
    // Only the save dialog is real in this test; the PNG question still goes to the hook. Setting
    // the choice here is early enough, as the queued answer runs only once ExportFigure opens its
    // dialog.
    answers.png = platform::PngChoice{1, false};
    ASSERT_TRUE(window->ExportFigure());
    EXPECT_FALSE(QImage(path("figure.png")).isNull()) << "PNG chosen";
}

// `closed` is the expected result of close(), and `saved` tells whether the change made after the
// first save must be in the file.
struct CloseRow {
    const char *name;
    platform::SaveChoice choice;
    bool closed;
    bool saved;
};

class CloseQuestionTest : public FilesTest, public testing::WithParamInterface<CloseRow> {};

TEST_P(CloseQuestionTest, aChangedMapAsksBeforeItClosesAndDoesWhatTheAnswerSays)
{
    const CloseRow &row = GetParam();
    TForm2 *window = drawnMap();
    ASSERT_TRUE(window->SaveTo(path("map.vectrix")));
    // The saved file holds two genes and this third one exists only in the window. The number of
    // genes in the file afterwards therefore tells whether closing wrote it: 3 after Save, 2 after
    // Discard or Cancel.
    GeneRecord more;
    more.Name = QStringLiteral("ori");
    window->Document->Add(more);
    answers.saveChoice = row.choice;

    EXPECT_EQ(window->close(), row.closed);
    // Comparing the whole list checks two things: the question came exactly once, and it named the
    // file without the caption's "*".
    EXPECT_EQ(answers.asked, QStringList{QStringLiteral("map.vectrix")});
    const MapFileRead file = LoadMapFile(path("map.vectrix"));
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(file.Contents.Maps[0].Genes.size(), row.saved ? 3u : 2u);
    if (!row.closed) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->IsModified());
    }
}

// The last argument turns each row's name into the test's name suffix. GoogleTest accepts only
// letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(FilesTest, CloseQuestionTest,
                         testing::Values(CloseRow{"save", platform::SaveChoice::Save, true, true},
                                         CloseRow{"discard", platform::SaveChoice::Discard, true, false},
                                         CloseRow{"cancel", platform::SaveChoice::Cancel, false, false}),
                         [](const testing::TestParamInfo<CloseRow> &info) { return std::string(info.param.name); });

TEST_F(FilesTest, quittingAsksForEachChangedMapAndACancelKeepsTheProgramRunning)
{
    // Left without edits and created before the changed map. It is closed although quitting is
    // then cancelled: a Cancel keeps the window it was asked about but does not bring back one
    // already closed.
    TForm2 *unchanged = form.NewPlasmidWindow(5000);
    TForm2 *changed = drawnMap();
    answers.saveChoice = platform::SaveChoice::Cancel;
    EXPECT_FALSE(form.close());
    EXPECT_EQ(answers.asked.size(), 1) << "an unchanged map closes without a question";
    EXPECT_TRUE(changed->isVisible());
    EXPECT_FALSE(unchanged->isVisible());
}

TEST_F(FilesTest, brokenFilesAreSaidAndOpenNoWindowWhileTheGoodOnesOpen)
{
    ErrorBoxRecorder errors;
    drawnMap()->SaveTo(path("good.vectrix"));
    for (TForm2 *window : windows())
        window->close();
    QFile broken(path("broken.vectrix"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Well-formed JSON with the right format and version; only the length, 9e99, is out of range
    // for any integer type. The message must therefore name that one value by its place in the
    // file.
    broken.write(R"({"format": "vectrix-map", "version": 1, "maps": [{"plasmid": {"name": "x", "length": 9e99}}]})");
    broken.close();

    // The good file comes after two that fail and before a folder, so a failure must neither stop
    // the loop nor keep the good map from opening.
    form.OpenFiles({path("broken.vectrix"), path("missing.vectrix"), path("good.vectrix"), dir.path()});
    ASSERT_EQ(errors.texts().size(), 1) << "one message lists every file that failed";
    const QString said = errors.texts()[0];
    EXPECT_TRUE(said.contains(QStringLiteral("broken.vectrix cannot be opened: \"maps[0].plasmid.length\""))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("missing.vectrix does not exist")));
    EXPECT_TRUE(said.contains(QStringLiteral("is a folder")));
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows()[0]->windowTitle(), "good.vectrix");
}

// Calls back with every object that is shown while it lives.
class ShowWatcher : public QObject {
public:
    // A filter on the application object sees the events of every object in the main thread, so
    // windows that do not exist yet are covered as well.
    explicit ShowWatcher(std::function<void(QObject *)> shown) : m_shown(std::move(shown)) { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }

protected:
    // Show events of child widgets come through here too, so the callback has to pick out what it
    // wants. Returning false lets each event go on to its receiver; true would swallow it.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_shown(object);
        return false;
    }

private:
    std::function<void(QObject *)> m_shown;
};

// Opening shows the wait cursor while maps are read and laid out, and takes it away before the
// message about the files that failed, and after.
TEST_F(FilesTest, openingShowsTheWaitCursorUntilTheMessage)
{
    drawnMap()->SaveTo(path("good.vectrix"));
    for (TForm2 *window : windows())
        window->close();
    const auto cursorNow = [] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::BlankCursor;
    };
    std::vector<Qt::CursorShape> whenShown;
    ShowWatcher shows([&](QObject *object) {
        if (qobject_cast<TForm2 *>(object))
            whenShown.push_back(cursorNow());
    });
    std::vector<Qt::CursorShape> whenSaid;
    const platform::ErrorBoxHook previous = platform::setErrorBoxHook([&](const QString &, platform::BoxLevel) { whenSaid.push_back(cursorNow()); });

    form.OpenFiles({path("good.vectrix"), path("missing.vectrix")});
    platform::setErrorBoxHook(previous);

    EXPECT_EQ(whenShown, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(whenSaid, std::vector<Qt::CursorShape>{Qt::BlankCursor}) << "no wait cursor over the message";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A large file is read away from the windows, under a progress dialog; Escape or its Cancel
// button stops the open of that file and of the files after it, and the open maps stay as they
// were.
TEST_F(FilesTest, openingALargeFileShowsProgressAndCanBeCancelled)
{
    TForm2 *open = drawnMap();
    open->SaveTo(path("good.vectrix"));
    const MapData before = open->Document->Data();
    QFile large(path("long.gb"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(LongGenBankRecord(8'000'000));
    large.close();

    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        open->FilePath.clear(); // else good.vectrix only raises its window
        ErrorBoxRecorder errors;
        QStringList shown;
        ShowWatcher shows([&](QObject *object) {
            auto *dialog = qobject_cast<QProgressDialog *>(object);
            if (!dialog)
                return;
            shown << dialog->labelText();
            QTimer::singleShot(0, dialog, [dialog, escape] {
                if (escape)
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else if (auto *cancel = dialog->findChild<QPushButton *>())
                    cancel->click();
            });
        });
        form.OpenFiles({path("long.gb"), path("good.vectrix")});
        EXPECT_EQ(shown, QStringList{QStringLiteral("Opening long.gb...")});
        EXPECT_EQ(windows().size(), 1) << "neither the cancelled file nor the one after it opened";
        EXPECT_TRUE(open->Document->Data() == before);
        EXPECT_TRUE(errors.texts().isEmpty()) << "a cancel is no error";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        open->FilePath = path("good.vectrix");
    }
}

TEST_F(FilesTest, allMapsSaveIntoOneFileWhoseMapsOpenWithoutAFileOfTheirOwn)
{
    drawnMap();
    TForm2 *second = form.NewPlasmidWindow(8000);
    // An empty gene is enough to make the second map a changed one, so both windows have something
    // to save.
    second->Document->Add(GeneRecord{});
    answers.saveAs = path("all");
    form.SaveAllAs();
    for (TForm2 *window : windows()) {
        EXPECT_FALSE(window->IsModified());
        window->close();
    }

    form.OpenFiles({path("all.vectrix")});
    ASSERT_EQ(windows().size(), 2);
    // A map from a file of several is titled with its plasmid's name and the file in brackets; one
    // with a file to itself shows the file name alone.
    EXPECT_EQ(windows()[0]->windowTitle(), "pUC19 (all.vectrix)");
    EXPECT_EQ(windows()[1]->Document->Plasmid().Length, 8000);
    // Saving one map alone over the file would lose the other: it asks for a file of its own.
    answers.saveAs.clear();
    EXPECT_TRUE(windows()[0]->FilePath.isEmpty());
    EXPECT_FALSE(windows()[0]->Save());
    EXPECT_EQ(LoadMapFile(path("all.vectrix")).Contents.Maps.size(), 2u);
}

TEST_F(FilesTest, savingAllOverOneMapsOwnFileLeavesNoWindowThatWouldSaveItselfAloneOverIt)
{
    TForm2 *first = drawnMap();
    ASSERT_TRUE(first->SaveTo(path("own.vectrix")));
    TForm2 *second = form.NewPlasmidWindow(8000);
    second->Document->Add(GeneRecord{});
    // Both maps have unsaved changes now, and "own" resolves to own.vectrix, the path the first
    // window still holds. Had it kept that path, its next plain save would replace the two maps
    // with one.
    first->Document->Add(GeneRecord{});
    answers.saveAs = path("own");
    form.SaveAllAs();
    for (TForm2 *window : {first, second}) {
        EXPECT_FALSE(window->IsModified());
        EXPECT_TRUE(window->FilePath.isEmpty()) << "the file holds every map now";
    }
    EXPECT_EQ(first->windowTitle(), "pUC19 (own.vectrix)");

    // A later save of one of them asks for a file of its own, and the file keeps both maps.
    first->Document->Add(SiteRecord{});
    answers.saveAs.clear();
    EXPECT_FALSE(first->Save());
    EXPECT_EQ(LoadMapFile(path("own.vectrix")).Contents.Maps.size(), 2u);
}

TEST_F(FilesTest, keysOfTheFileThisProgramDoesNotKnowAreWrittenBackWithTheMap)
{
    // The second part of the contents holds the keys that the reader does not know. The file is
    // written directly, not through a window, since no window here could add such a key.
    MapFileContents newer{{drawnMap()->MapForFile()}, {}};
    newer.Unknown.insert(QStringLiteral("figureStyle"), QJsonObject{{QStringLiteral("theme"), QStringLiteral("dark")}});
    ASSERT_TRUE(SaveMapFile(path("newer.vectrix"), newer).Ok());
    // The drawn map was never saved through its window, so closing it asks; Discard lets it go.
    answers.saveChoice = platform::SaveChoice::Discard;
    for (TForm2 *window : windows())
        window->close();

    form.OpenFiles({path("newer.vectrix")});
    ASSERT_EQ(windows().size(), 1);
    // Makes the map differ from its file before the save. The save has to go straight to that
    // file: the name for a dialog was never set here, so asking for one would count as cancelled.
    windows()[0]->Document->Add(SiteRecord{});
    ASSERT_TRUE(windows()[0]->Save());
    const MapFileRead again = LoadMapFile(path("newer.vectrix"));
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.Contents.Unknown, newer.Unknown);
    EXPECT_EQ(again.Contents.Maps[0].Sites.size(), newer.Maps[0].Sites.size() + 1);
}

TEST_F(FilesTest, aMapIsNotSavedOverTheFileOfAnotherOpenMap)
{
    ErrorBoxRecorder errors;
    TForm2 *first = drawnMap();
    ASSERT_TRUE(first->SaveTo(path("first.vectrix")));
    TForm2 *second = form.NewPlasmidWindow(8000);
    second->Document->Add(GeneRecord{});
    answers.saveAs = path("first");
    EXPECT_FALSE(second->SaveAs());
    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts()[0].contains(QStringLiteral("first.vectrix is the file of another open map")));
    EXPECT_TRUE(second->FilePath.isEmpty());
    EXPECT_TRUE(second->IsModified());
    // The two lengths, 2686 and 8000, tell whose map the file holds: it must still be the first
    // one's after the refusal.
    EXPECT_EQ(LoadMapFile(path("first.vectrix")).Contents.Maps.at(0).Plasmid.Length, 2686);
    // Its own file again is no other map's.
    answers.saveAs = path("first");
    EXPECT_TRUE(first->SaveAs());
}

TEST_F(FilesTest, savingAsGenBankOnClosingKeepsTheWindowSinceTheMapIsStillUnsaved)
{
    TForm2 *window = drawnMap();
    // The map has no file yet, so answering Save leads on to the question for a name, which gets
    // one ending in .gb.
    answers.saveChoice = platform::SaveChoice::Save;
    answers.saveAs = path("export.gb");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(QFile::exists(path("export.gb")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->IsModified()) << "GenBank keeps no fonts, label places or boxes";
}

TEST_F(FilesTest, aMissingFileIsSaidEvenWhenAnOpenMapsOwnFileHasGoneToo)
{
    ErrorBoxRecorder errors;
    TForm2 *window = drawnMap();
    ASSERT_TRUE(window->SaveTo(path("gone.vectrix")));
    // Now neither path exists on disk. A comparison by QFileInfo::canonicalFilePath, which is
    // empty for a missing file, would take the two for the same file and raise the open window in
    // place of an error.
    ASSERT_TRUE(QFile::remove(path("gone.vectrix")));
    form.OpenFiles({path("never-there.vectrix")});
    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts()[0].contains(QStringLiteral("never-there.vectrix does not exist"))) << errors.texts()[0].toStdString();
}

TEST_F(FilesTest, aChangedMapIsAutosavedAndOfferedAgainAfterACrash)
{
    TForm2 *window = drawnMap();
    ASSERT_TRUE(window->SaveTo(path("map.vectrix")));
    EXPECT_FALSE(window->AutosaveTimer->isActive()) << "a saved map has nothing to autosave";
    window->Document->Add(SiteRecord{});
    EXPECT_TRUE(window->AutosaveTimer->isActive());
    EXPECT_EQ(window->AutosaveTimer->interval(), TForm2::AutosaveDelayMs);
    // Steady editing does not put the copy off: it is written a few seconds after the first change.
    const int left = window->AutosaveTimer->remainingTime();
    QTest::qWait(150);
    window->Document->Add(SiteRecord{});
    EXPECT_LT(window->AutosaveTimer->remainingTime(), left - 100);
    window->WriteAutosave();
    const QStringList copies = QDir(AutosaveFolder()).entryList({QStringLiteral("*.vectrix")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(FindLeftovers().empty()) << "a copy whose window lives is nobody's leftover";
    const auto claimedBy = [] {
        std::vector<LeftoverMap> found = FindLeftovers();
        return found.size();
    };

    // The window goes without closing, as it does when the program is killed.
    const MapData unsaved = window->MapForFile();
    delete window;
    // While one editor asks about the copy, another started meanwhile does not offer it too.
    {
        const std::vector<LeftoverMap> asking = FindLeftovers();
        ASSERT_EQ(asking.size(), 1u);
        EXPECT_EQ(claimedBy(), 0u) << "the copy is claimed by the editor asking";
    }
    EXPECT_EQ(claimedBy(), 1u) << "and free again once that editor leaves it for later";
    answers.recovery = platform::RecoveryChoice::Restore;
    form.OfferRecovery();
    ASSERT_EQ(windows().size(), 1);
    TForm2 *restored = windows()[0];
    EXPECT_TRUE(restored->Document->Data() == unsaved);
    EXPECT_TRUE(restored->IsModified());
    EXPECT_EQ(restored->FilePath, path("map.vectrix")) << "a restored map saves to its file again";
    EXPECT_EQ(restored->windowTitle(), "map.vectrix*");
    EXPECT_TRUE(FindLeftovers().empty());
    // The restored map has its own copy before the one it came from is gone: a second crash
    // right after the restore loses nothing.
    const QStringList now = QDir(AutosaveFolder()).entryList({QStringLiteral("*.vectrix")}, QDir::Files);
    ASSERT_EQ(now.size(), 1);
    EXPECT_NE(now[0], copies[0]);
    EXPECT_TRUE(LoadMapFile(QDir(AutosaveFolder()).filePath(now[0])).Contents.Maps.at(0) == unsaved);

    // A normal close removes the window's copy.
    restored->WriteAutosave();
    answers.saveChoice = platform::SaveChoice::Discard;
    restored->close();
    EXPECT_TRUE(QDir(AutosaveFolder()).entryList({QStringLiteral("*.vectrix")}, QDir::Files).isEmpty());
}

// A map read from GenBank comes back from a crash as it was: its caption, the file it was read
// from (still a Save As: a GenBank file keeps no label places), and every label in its place,
// the one a person moved included. The question names the map, its file and its last change.
TEST_F(FilesTest, aMapReadFromGenBankComesBackAfterACrashAsItWas)
{
    QFile::copy(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"), path("pUC19.gb"));
    form.OpenFiles({path("pUC19.gb")});
    ASSERT_EQ(windows().size(), 1);
    TForm2 *window = windows()[0];
    const auto labels = [](TForm2 &map) {
        std::vector<QRect> rects;
        for (int i = 0; i < map.ListWindow->GenLstBox->GetCount(); ++i)
            rects.push_back(qobject_cast<MapLabel *>(map.ListWindow->GenLstBox->GetObject(i))->geometry());
        for (int i = 0; i < map.ListWindow->SitLstBox->GetCount(); ++i)
            rects.push_back(qobject_cast<MapLabel *>(map.ListWindow->SitLstBox->GetObject(i))->geometry());
        for (int i = 0; i < map.ListWindow->McsLstBox->GetCount(); ++i)
            rects.push_back(qobject_cast<MapLabel *>(map.ListWindow->McsLstBox->GetObject(i))->geometry());
        return rects;
    };
    int operatorIndex = -1;
    for (int i = 0; i < static_cast<int>(window->Document->Genes().size()); ++i)
        if (window->Document->Genes()[i].Name == QLatin1String("lac operator"))
            operatorIndex = i;
    ASSERT_GE(operatorIndex, 0);
    window->Document->MoveLabel(ObjectKind::Gene, operatorIndex, QPoint(15, 25), true);
    QTest::qWait(50);
    const std::vector<QRect> before = labels(*window);
    const MapData unsaved = window->MapForFile();
    window->WriteAutosave();
    delete window;

    form.OfferRecovery();
    ASSERT_EQ(answers.asked.size(), 1);
    const QString question = answers.asked[0];
    EXPECT_TRUE(question.contains(QStringLiteral("pUC19"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QDir::toNativeSeparators(path("pUC19.gb")))) << question.toStdString();
    EXPECT_TRUE(question.contains(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat))) << question.toStdString();
    ASSERT_EQ(windows().size(), 1);
    TForm2 *restored = windows()[0];
    EXPECT_EQ(restored->windowTitle(), "pUC19*");
    EXPECT_TRUE(restored->FilePath.isEmpty()) << "a GenBank file stays Save As only";
    EXPECT_EQ(restored->ReadFrom, path("pUC19.gb"));
    EXPECT_TRUE(restored->Document->Data() == unsaved);
    QTest::qWait(50); // the window shown, and whatever that brings
    EXPECT_EQ(labels(*restored), before);
    EXPECT_EQ(restored->Document->Genes()[operatorIndex].Label.Pos, QPoint(15, 25));
}

// Export and Save As start in the folder of the map's file, or of the GenBank file it was read
// from; a map of neither starts where a file was last chosen, which is remembered between runs.
TEST_F(FilesTest, dialogsStartInTheMapsOwnFolderElseTheLastOneChosen)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("records")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"), path("records/pUC19.gb")));
    form.OpenFiles({path("records/pUC19.gb")});
    ASSERT_EQ(windows().size(), 1);
    TForm2 *read = windows()[0];
    answers.saveAs.clear();
    EXPECT_FALSE(read->ExportFigure());
    EXPECT_FALSE(read->SaveAs());
    EXPECT_EQ(answers.suggestedSaves, (QStringList{path("records/pUC19.svg"), path("records/pUC19.vectrix")}));

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("figures")));
    answers.saveAs = path("figures/plasmid.svg");
    EXPECT_TRUE(read->ExportFigure());
    EXPECT_EQ(platform::lastFolder(), path("figures")) << "kept in the settings for the next run";
    answers.suggestedSaves.clear();
    answers.saveAs.clear();
    TForm2 *drawn = form.NewPlasmidWindow(5000);
    EXPECT_FALSE(drawn->SaveAs());
    EXPECT_EQ(answers.suggestedSaves, QStringList{path("figures/Unnamed.vectrix")});

    // A folder that has gone since is not offered.
    ASSERT_TRUE(QDir(path("figures")).removeRecursively());
    EXPECT_EQ(platform::lastFolder(), QDir::homePath());
}

// A file dialog lists a name that is not UTF-8 decoded as text, U+FFFD for the byte: the file it
// stands for opens, and Save, which cannot write under that name, says so and asks for another.
TEST_F(FilesTest, aFileChosenByANameThatIsNotUtf8OpensAndSaveAsksForANameOfItsOwn)
{
    ErrorBoxRecorder said;
    TForm2 *drawn = drawnMap();
    ASSERT_TRUE(drawn->SaveTo(path("drawn.vectrix")));
    drawn->close();
    const QByteArray latin = QFile::encodeName(dir.path()) + "/map-\xE9.vectrix";
    ASSERT_EQ(std::rename(QFile::encodeName(path("drawn.vectrix")).constData(), latin.constData()), 0);
    const QByteArray before = ReadFileBytes(PathOfLocalName(latin), {}).Bytes;

    answers.toOpen = {dir.filePath(QStringLiteral("map-\uFFFD.vectrix"))};
    form.OpenChosenFiles();
    ASSERT_EQ(windows().size(), 1) << (said.texts().isEmpty() ? std::string() : said.texts()[0].toStdString());
    TForm2 *read = windows()[0];
    EXPECT_EQ(read->DisplayName(), QStringLiteral("map-\\xE9.vectrix"));
    EXPECT_EQ(read->Document->Genes().size(), 2U);
    EXPECT_TRUE(read->FilePath.isEmpty()) << "no name to save to";
    EXPECT_FALSE(platform::recentFiles().contains(read->ReadFrom)) << "the name reaches no file in the next run";

    SiteRecord added;
    added.Name = QStringLiteral("added");
    added.Pos = 10;
    read->Document->Add(added);
    answers.saveAs = path("saved.vectrix");
    EXPECT_TRUE(read->Save());
    ASSERT_EQ(said.warnings().size(), 1);
    EXPECT_TRUE(said.warnings()[0].contains(QStringLiteral("map-\\xE9.vectrix is not UTF-8 text"))) << said.warnings()[0].toStdString();
    EXPECT_EQ(answers.suggestedSaves, QStringList{path("pUC19.vectrix")}) << "Save As starts in the folder of the file read";
    EXPECT_EQ(read->DisplayName(), QStringLiteral("saved.vectrix"));
    EXPECT_EQ(LoadMapFile(path("saved.vectrix")).Contents.Maps.at(0).Sites.size(), 2U);
    EXPECT_EQ(ReadFileBytes(PathOfLocalName(latin), {}).Bytes, before) << "the file read is as it was";
    EXPECT_TRUE(read->Save());
    EXPECT_EQ(said.warnings().size(), 1) << "saved under a name of its own, Save saves there";
    std::remove(latin.constData());
}

// A map file gives its window a size, but never one larger than the screen, frame and all (a
// picture of millions of pixels a side), nor one so small the window is not shown.
TEST_F(FilesTest, theWindowSizeAFileAsksForIsHeldToTheScreen)
{
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Row {
        const char *name;
        QSize asked;
        QSize expected; // less the frame where a side is held to the screen's
        bool wideHeld;
        bool tallHeld;
    };
    const Row rows[] = {{"huge", QSize(16777215, 16777215), room, true, true},
                        {"noWidth", QSize(0, 1), TForm2::SmallestOpenedSize, false, false},
                        {"nothing", QSize(0, 0), TForm2::SmallestOpenedSize, false, false},
                        {"tallAndThin", QSize(300, 16777215), QSize(300, room.height()), false, true},
                        {"asked", QSize(500, 400), QSize(500, 400), false, false}};
    for (const Row &row : rows) {
        MapData map;
        map.WindowSize = row.asked;
        const QString file = path(row.name) + QStringLiteral(".vectrix");
        ASSERT_TRUE(SaveMapFile(file, MapFileContents{{map}, {}}).Ok());
        form.OpenFiles({file});
        TForm2 *window = windows().last();
        const QMargins frame = platform::FrameMargins(*window);
        const QSize expected = row.expected - QSize(row.wideHeld ? frame.left() + frame.right() : 0, row.tallHeld ? frame.top() + frame.bottom() : 0);
        EXPECT_EQ(window->size(), expected) << row.name;
        EXPECT_TRUE(window->isVisible()) << row.name;
        EXPECT_LE(window->Image1->Picture().width(), room.width() * window->devicePixelRatio()) << row.name;
        window->close();
    }
}

// What a file holds chooses its reader: a GenBank record named .txt opens as GenBank, a map
// file named .gb as a map; a pipe is refused at once.
TEST_F(FilesTest, theReaderIsChosenByWhatTheFileHolds)
{
    ErrorBoxRecorder errors;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"), path("pTA1.txt")));
    MapData drawn;
    drawn.Plasmid.Name = QStringLiteral("drawn");
    ASSERT_TRUE(SaveMapFile(path("drawn.gb"), MapFileContents{{drawn}, {}}).Ok());
    form.OpenFiles({path("pTA1.txt"), path("drawn.gb")});
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join(u'\n').toStdString();
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(windows()[0]->Document->Plasmid().Length, 2686);
    EXPECT_EQ(windows()[1]->Document->Plasmid().Name, QStringLiteral("drawn"));

    ASSERT_EQ(mkfifo(path("pipe.gb").toLocal8Bit().constData(), 0600), 0);
    form.OpenFiles({path("pipe.gb")});
    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts()[0].contains(QStringLiteral("no regular file"))) << errors.texts()[0].toStdString();
}

TEST_F(FilesTest, laterKeepsTheCopiesForTheNextStartAndDiscardRemovesThemButAnUnreadableOneIsKeptAndSaid)
{
    QDir().mkpath(AutosaveFolder());
    {
        AutosaveSlot slot;
        ASSERT_TRUE(slot.Write(MapFileContents{{MapData{}}, {}}, {}).Ok());
    }
    QFile junk(QDir(AutosaveFolder()).filePath(QStringLiteral("junk.vectrix")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("{not json");
    junk.close();
    const auto copies = [] { return QDir(AutosaveFolder()).entryList({QStringLiteral("*.vectrix")}, QDir::Files); };

    // The question itself, as a person meets it: Escape is Later.
    const platform::DialogHooks answered = platform::setDialogHooks({});
    platform::DialogHooks withRealQuestion = answered;
    withRealQuestion.Recovery = {};
    platform::setDialogHooks(withRealQuestion);
    QStringList buttons;
    QTimer::singleShot(0, [&buttons] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(question, nullptr);
        for (QAbstractButton *button : question->buttons())
            buttons << button->text();
        QTest::keyClick(question, Qt::Key_Escape);
    });
    {
        ErrorBoxRecorder errors;
        form.OfferRecovery();
    }
    platform::setDialogHooks(answered);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Discard"), QStringLiteral("Later"), QStringLiteral("Restore")}));
    EXPECT_TRUE(windows().isEmpty());
    EXPECT_EQ(copies().size(), 2);

    // Later: nothing is restored and nothing goes; the next start asks again.
    for (const platform::RecoveryChoice choice : {platform::RecoveryChoice::Later, platform::RecoveryChoice::Discard}) {
        ErrorBoxRecorder errors;
        answers.recovery = choice;
        form.OfferRecovery();
        EXPECT_TRUE(windows().isEmpty());
        ASSERT_EQ(errors.texts().size(), 1);
        EXPECT_TRUE(errors.texts()[0].contains(QStringLiteral("junk.vectrix")));
        EXPECT_EQ(copies().size(), choice == platform::RecoveryChoice::Later ? 2 : 1);
    }
    EXPECT_EQ(copies(), QStringList{QStringLiteral("junk.vectrix")});
}

} // namespace

namespace {

TEST_F(FilesTest, aGenBankFileOpensAsAMapOfItsTrueLengthWithItsCloningSiteBoxedAndExportsBack)
{
    ErrorBoxRecorder errors;
    // VECTRIX_EXAMPLES is a string literal supplied by the build and joined to the file name at
    // compile time.
    form.OpenFiles({QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb")});
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join(u'\n').toStdString();
    ASSERT_EQ(windows().size(), 1);
    TForm2 *map = windows()[0];
    EXPECT_EQ(map->windowTitle(), "pUC19");
    EXPECT_FALSE(map->IsModified());
    EXPECT_TRUE(map->FilePath.isEmpty()) << "Save asks where the map file goes";
    EXPECT_EQ(map->Map.Length, 2686);
    EXPECT_FALSE(map->Map.Linear);
    EXPECT_EQ(map->ListWindow->GenLstBox->GetCount(), 8);
    EXPECT_EQ(map->ListWindow->McsLstBox->GetCount(), 1);
    EXPECT_GT(map->ListWindow->SitLstBox->GetCount(), 5);
    EXPECT_EQ(map->Document->Sequence().size(), 2686);

    // Saved as a map file, the sequence goes along; exported as GenBank, it reads back the same.
    ASSERT_TRUE(map->SaveTo(path("pUC19.vectrix")));
    EXPECT_EQ(LoadMapFile(path("pUC19.vectrix")).Contents.Maps.at(0).Sequence.size(), 2686);
    ASSERT_TRUE(map->SaveTo(path("out.gb")));
    // The path still names the map file saved just before, so a later Save goes there and not to
    // the GenBank file.
    EXPECT_EQ(map->FilePath, path("pUC19.vectrix")) << "an export leaves the map's own file";
    map->FilePath.clear();
    form.OpenFiles({path("out.gb")});
    ASSERT_EQ(windows().size(), 2);
    const MapData exported = windows()[1]->Document->Data();
    const MapData original = map->Document->Data();
    EXPECT_TRUE(exported.Genes == original.Genes);
    EXPECT_TRUE(exported.Sites == original.Sites);
    // The count is checked first, so the index is used only when there is an entry. Of the cloning
    // site only the memo is compared, not the whole record.
    EXPECT_TRUE(exported.Mcs.size() == 1 && exported.Mcs[0].Memo == original.Mcs[0].Memo);
}

TEST_F(FilesTest, aBrokenGenBankFileIsSaidAndTheExampleOpensFromTheProgram)
{
    ErrorBoxRecorder errors;
    QFile fasta(path("not.gb"));
    ASSERT_TRUE(fasta.open(QIODevice::WriteOnly));
    fasta.write(">pUC19\nACGT\n");
    fasta.close();
    form.OpenFiles({path("not.gb")});
    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts()[0].contains(QStringLiteral("not.gb is no GenBank file"))) << errors.texts()[0].toStdString();
    EXPECT_TRUE(windows().isEmpty());

    form.OpenExample();
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows()[0]->Document->Plasmid().Length, 2686);

    // A record of which a part cannot be drawn opens without it, and the box warns, naming the
    // line and what was left out.
    QFile partly(path("partly.gb"));
    ASSERT_TRUE(partly.open(QIODevice::WriteOnly));
    partly.write("LOCUS       partly 40 bp DNA circular\nFEATURES             Location/Qualifiers\n"
                 "     CDS             1..30\n                     /label=kept\n"
                 "     CDS             complement(4..\n                     /label=lost\n"
                 "ORIGIN\n        1 acgtacgtac acgtacgtac acgtacgtac acgtacgtac\n//\n");
    partly.close();
    form.OpenFiles({path("partly.gb")});
    EXPECT_EQ(errors.texts().size(), 2);
    ASSERT_EQ(errors.warnings().size(), 1);
    EXPECT_EQ(errors.warnings()[0], QStringLiteral("partly.gb is open; not all of it is on the map:\r"
                                                   "line 5: a CDS at \"complement(4..\" was left out: its location cannot be drawn"));
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(windows()[1]->Document->Count(ObjectKind::Gene), 1);
}

} // namespace

namespace {

// A dense plasmid in a window the screen holds too small for its figure: the map's picture grows
// as a figure does until its labels stand in one column a side, and scrolls; saved and opened
// again, the map comes back in that picture, every label where it stood. Drawn by hand, with
// its labels not arranged, a map keeps the window's picture.
TEST_F(FilesTest, aCrowdedMapScrollsInAPictureLargeEnoughForItsLabels)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VECTRIX_PLASMIDS "/pTA11.gb"), path("pTA11.gb")));
    form.OpenFiles({path("pTA11.gb")});
    ASSERT_EQ(windows().size(), 1);
    TForm2 *map = windows()[0];
    const QSize view = map->MapScroll->viewport()->size();
    const QSize picture = map->Image1->size();
    EXPECT_TRUE(picture.width() > view.width() && picture.height() > view.height())
        << testing::PrintToString(picture) << " in " << testing::PrintToString(view);
    EXPECT_FALSE(map->LayoutMap()) << "the labels in one column a side";
    map->MapScroll->verticalScrollBar()->setValue(map->MapScroll->verticalScrollBar()->maximum());
    EXPECT_GT(map->MapScroll->verticalScrollBar()->value(), 0) << "the map scrolls";

    const auto places = [](const TForm2 &window) {
        std::vector<QRect> rects;
        for (const TListBoxCB *list : {window.ListWindow->GenLstBox, window.ListWindow->SitLstBox, window.ListWindow->McsLstBox})
            for (int i = 0; i < list->GetCount(); ++i)
                if (const auto *label = qobject_cast<const MapLabel *>(list->GetObject(i)))
                    rects.push_back(label->geometry());
        return rects;
    };
    const std::vector<QRect> before = places(*map);
    answers.saveAs = path("pTA11-map");
    ASSERT_TRUE(map->SaveAs());
    map->close();
    QApplication::processEvents();
    form.OpenFiles({path("pTA11-map.vectrix")});
    ASSERT_EQ(windows().size(), 1);
    TForm2 *again = windows()[0];
    EXPECT_EQ(again->Image1->size(), picture);
    EXPECT_EQ(places(*again), before) << "every label where it stood";

    PlasmidRecord byHand = again->Document->Plasmid();
    byHand.ArrangeLabels = false;
    again->Document->SetPlasmid(byHand);
    again->resize(again->size() - QSize(10, 10));
    QApplication::processEvents();
    EXPECT_EQ(again->Image1->size(), again->MapScroll->viewport()->size());
}

// A record's notes about itself are read and listed but not drawn; "Features Shown..." brings a
// kind of feature back on the map as one step, which Undo takes back, and a map file keeps it.
TEST_F(FilesTest, aRecordsRevisionNotesAreKeptOffTheMapUntilTheirKindIsShown)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VECTRIX_PLASMIDS "/pTA11.gb"), path("pTA11.gb")));
    form.OpenFiles({path("pTA11.gb")});
    ASSERT_EQ(windows().size(), 1);
    TForm2 *map = windows()[0];
    const auto oldSequences = [map] {
        std::vector<const PGene *> found;
        for (int i = 0; i < map->ListWindow->GenLstBox->GetCount(); ++i)
            if (auto *gene = qobject_cast<PGene *>(map->ListWindow->GenLstBox->GetObject(i));
                gene && map->Document->Genes()[static_cast<std::size_t>(i)].FeatureKey == QLatin1String("old_sequence"))
                found.push_back(gene);
        return found;
    };
    ASSERT_FALSE(oldSequences().empty()) << "the record's oldSequences are read and listed";
    for (const PGene *gene : oldSequences())
        EXPECT_TRUE(gene->isHidden()) << gene->Name.toStdString();

    const std::vector<FeatureKind> kinds = FeatureKindsOf(map->Document->Genes());
    std::vector<bool> shown;
    for (const FeatureKind &kind : kinds)
        shown.push_back(kind.Shown || kind.Key == QLatin1String("old_sequence"));
    answers.checked = shown;
    map->FeaturesShownClick();
    EXPECT_TRUE(answers.offered.contains(QStringLiteral("CDS (%1) on").arg(std::count_if(
        map->Document->Genes().begin(), map->Document->Genes().end(), [](const GeneRecord &g) { return g.FeatureKey == QLatin1String("CDS"); }))));
    EXPECT_TRUE(std::any_of(answers.offered.begin(), answers.offered.end(), [](const QString &text) {
        return text.startsWith(QLatin1String("old_sequence (")) && text.endsWith(QLatin1String(" off"));
    }));
    for (const PGene *gene : oldSequences())
        EXPECT_FALSE(gene->isHidden()) << gene->Name.toStdString() << " drawn";

    map->History->Stack().undo();
    for (const PGene *gene : oldSequences())
        EXPECT_TRUE(gene->isHidden()) << "one undo takes the whole choice back";
    map->History->Stack().redo();
    answers.saveAs = path("shown");
    ASSERT_TRUE(map->SaveAs());
    const MapFileRead read = LoadMapFile(path("shown.vectrix"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    for (const GeneRecord &gene : read.Contents.Maps.at(0).Genes) {
        if (gene.FeatureKey == QLatin1String("misc_difference")) {
            EXPECT_EQ(gene.ShowOnMap, 0) << "still kept off";
        } else if (gene.FeatureKey == QLatin1String("old_sequence")) {
            EXPECT_EQ(gene.ShowOnMap, 1) << "shown, as chosen";
        }
    }
}

TEST_F(FilesTest, theEnzymesShownAreChosenByCountOrByNameAndUnknownNamesAreSaid)
{
    ErrorBoxRecorder errors;
    form.OpenExample();
    ASSERT_EQ(windows().size(), 1);
    TForm2 *map = windows()[0];
    const auto siteNames = [map] {
        QStringList names;
        for (const SiteRecord &site : map->Document->Sites())
            names << site.Name;
        return names;
    };
    const int unique = map->Document->Count(ObjectKind::Site);
    const QString boxList = map->Document->Mcs().at(0).Memo;
    SiteRecord own;
    own.Name = QStringLiteral("my mutation");
    own.Pos = 1000;
    map->Document->Add(own);

    answers.typed = QStringLiteral("2");
    map->ChooseEnzymesClick();
    EXPECT_GT(map->Document->Count(ObjectKind::Site), unique + 1) << "cutters up to twice add their sites";
    EXPECT_EQ(siteNames().count(QStringLiteral("EcoRI")), 0) << "by count, the box's enzymes stay in its list";

    answers.typed = QStringLiteral("ecori, AatII ScaI");
    map->ChooseEnzymesClick();
    EXPECT_EQ(siteNames(), (QStringList{QStringLiteral("my mutation"), QStringLiteral("EcoRI"), QStringLiteral("ScaI"),
                                        QStringLiteral("AatII")}))
        << "the person's site stays; enzymes named are drawn inside the box too, in position order";
    EXPECT_EQ(map->Document->Mcs().at(0).Memo, boxList);

    answers.typed = QStringLiteral("EcoRI, NoSuchI");
    map->ChooseEnzymesClick();
    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts()[0].contains(QStringLiteral("NoSuchI")));
    EXPECT_EQ(siteNames().size(), 4) << "a refused choice changes nothing";

    answers.typed.reset();
    map->ChooseEnzymesClick();
    EXPECT_EQ(siteNames().size(), 4);
}

} // namespace

namespace {

TEST_F(FilesTest, theMapWindowExportsFiguresByTheNameChosen)
{
    ErrorBoxRecorder errors;
    TForm2 *map = drawnMap();
    answers.saveAs = path("figure");
    ASSERT_TRUE(map->ExportFigure());
    QFile svg(path("figure.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << "a name without a suffix is an SVG";
    EXPECT_TRUE(svg.readAll().contains(">bla</text>"));
    EXPECT_TRUE(map->IsModified()) << "a figure is no save of the map";

    answers.saveAs = path("figure.png");
    answers.png = platform::PngChoice{2, true};
    ASSERT_TRUE(map->ExportFigure());
    QImage png(path("figure.png"));
    // The drawing and its margin, at twice the screen's pixels.
    MapScene scene(map->MapForFile(), map->Image1->size());
    EXPECT_EQ(png.size(), scene.Figure().size() * 2);
    EXPECT_EQ(png.pixelColor(0, 0).alpha(), 0);

    answers.saveAs = path("figure.png");
    answers.png.reset();
    EXPECT_FALSE(map->ExportFigure()) << "a cancelled PNG choice writes nothing";
    answers.saveAs = path("no-folder/figure.pdf");
    EXPECT_FALSE(map->ExportFigure());
    EXPECT_EQ(errors.texts().size(), 1);
}

} // namespace
