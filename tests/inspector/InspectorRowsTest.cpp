// Inspector rows and pages: the commit rule, moving between rows, live typing, choice lists and the panels' mouse input.

// Mouse input goes through the window, as a real press would, so the grab of a held button takes part.
#define QTEST_QPA_MOUSE_HANDLING

#include "inspector/MessageNumbers.h"
#include "inspector/PComboBox.h"
#include "inspector/PComponent.h"
#include "inspector/PEdit.h"
#include "inspector/PInspector.h"
#include "inspector/PPanel.h"
#include "platform/Messages.h"

#include "TestSupport.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

// The fixture makes this the list's active kind, and CommitRuleTest expects it back as the lParam
// of each message a row posts.
constexpr std::int32_t ShownKind = 3;
// Tests derive positions from this height: a two-row page that starts at 10 ends at 10 + 2 * 19 =
// 48.
constexpr std::int32_t RowHeight = 19;
// The row settings hold their message as a signed 32-bit number while Posted holds it unsigned,
// hence the cast.
constexpr std::int32_t FontMessage = static_cast<std::int32_t>(UM_EDITFONT);

// The part of a message that tests compare: its number and, in wParam, the row that posted it. The
// lParam is kept apart in RecordingOwner::kinds, so comparing Posted values does not check it.
struct Posted {
    std::uint32_t msg;
    platform::WParam row;
    // Lets EXPECT_EQ compare whole vectors, so a wrong count or a wrong order of messages fails as
    // well as a wrong value.
    bool operator==(const Posted &) const = default;
};

// GoogleTest finds this function by its argument's type and uses it to print the vectors of a
// failed comparison. Without it the values would show up as raw bytes.
void PrintTo(const Posted &posted, std::ostream *out) { *out << '{' << posted.msg << ", row " << posted.row << '}'; }

// The inspector window as the rows see it: it records what they post.
class RecordingOwner : public platform::MessageTarget {
public:
    // Runs while the posted messages are being processed, not when the row posts. What observe
    // reads is therefore the state at arrival, with the key or click that caused the post already
    // handled.
    void windowMessage(platform::Message &message) override
    {
        posts.push_back({message.msg, message.wParam});
        kinds.push_back(message.lParam);
        if (observe)
            seen.push_back(observe());
    }

    // Grows over the whole test and is not cleared between steps, so a later expectation has to
    // list the earlier messages too.
    std::vector<Posted> posts;
    // Runs parallel to posts: entry i is the lParam of posts[i].
    std::vector<platform::LParam> kinds;
    std::function<QString()> observe; // what the receiver reads when the message arrives
    // Gets one entry per message, and only while observe is set.
    QStringList seen;
};

// One row of a test page: an edit row or a choice row with its settings.
struct RowDef {
    QString caption;
    // Exactly one of edit and choice has to be set. makePage takes a row without edit for a choice
    // row and dereferences choice without checking it.
    std::optional<EditProp> edit;
    std::optional<ComboProp> choice;
};

RowDef editRow(const char *caption, EditProp settings) { return {QString::fromUtf8(caption), settings, {}}; }

// Writes the items over settings.Items from index 0 and leaves the other settings as passed in, so
// item data and bitmap files can be prepared first. The list must fit into Items, as the index is
// not checked.
RowDef choiceRow(const char *caption, std::initializer_list<const char *> items, ComboProp settings = {})
{
    int at = 0;
    for (const char *item : items)
        settings.Items[static_cast<std::size_t>(at++)] = QString::fromUtf8(item);
    return {QString::fromUtf8(caption), {}, settings};
}

// The arguments do not follow the order of the fields: autoApply comes first because it is the one
// that tests set most, and the last argument makes the list cycle when it drops down.
ComboProp choiceSettings(std::uint8_t autoApply, std::int32_t message = 0, std::uint8_t enterPosts = 0,
                         std::uint8_t cycleOnDrop = 0)
{
    ComboProp settings;
    settings.Message = message;
    settings.AutoApply = autoApply;
    settings.EnterPosts = enterPosts;
    settings.CycleOnDrop = cycleOnDrop;
    return settings;
}

// Leaves FreeText at its default, which makes the row subject to the number check. The text may be
// invalid on purpose; it is checked at a commit, not when the row is configured.
EditProp numeric(const char *text, std::uint8_t autoApply = 0)
{
    return EditProp{.Text = QString::fromUtf8(text), .AutoApply = autoApply};
}

// FreeText exempts the row from the number check, so such a row can hold words without blocking a
// commit made elsewhere on the page.
EditProp freeText(const char *text) { return EditProp{.Text = QString::fromUtf8(text), .FreeText = 1}; }

// A page in two scroll panes of a window, the way the inspector lays it out.
class RowsTest : public testing::Test {
protected:
    RowsTest()
    {
        auto *layout = new QHBoxLayout(&m_window);
        m_nameArea = new QScrollArea;
        m_valueArea = new QScrollArea;
        layout->addWidget(m_nameArea);
        layout->addWidget(m_valueArea);
        m_namePane = new QWidget;
        m_valuePane = new QWidget;
        m_window.resize(260, 200);
    }

    PInspector &makePage(std::initializer_list<RowDef> rows)
    {
        std::vector<std::uint8_t> isEdit;
        QStringList captions;
        for (const RowDef &row : rows) {
            isEdit.push_back(row.edit ? 1 : 0);
            captions << row.caption;
        }
        captions << QString();
        m_page = std::make_unique<PInspector>(&m_owner, ShownKind, isEdit.data(), static_cast<std::int32_t>(rows.size()),
                                              RowHeight, 0, m_valuePane, m_namePane);
        m_page->SetCaptions(captions);
        std::int32_t index = 0;
        for (const RowDef &row : rows) {
            PComponent &component = this->row(index++);
            if (row.edit)
                EXPECT_TRUE(component.ConfigureEdit(*row.edit));
            else
                EXPECT_TRUE(component.ConfigureChoice(*row.choice));
        }
        m_namePane->resize(100, m_page->Bottom);
        m_valuePane->resize(100, m_page->Bottom);
        m_nameArea->setWidget(m_namePane);
        m_valueArea->setWidget(m_valuePane);
        m_page->SetWidths(100, 100);
        m_page->SetShown(true);
        return *m_page;
    }

    // Needed by tests that use the mouse or look at the focus: the panels ignore the mouse unless
    // their window is active. Key tests can do without it, because QTest hands keys straight to
    // the widget and isVisibleTo answers for a window that is not shown.
    void showActive()
    {
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    // Needs a page from makePage. Tests that build a PInspector of their own leave m_page null and
    // must go through that page instead.
    PComponent &row(std::int32_t index) { return *m_page->Row(index); }

    // The rows that are open, in row order.
    std::vector<std::int32_t> openRows() const
    {
        std::vector<std::int32_t> open;
        // Goes by the Editing flag and not by visibility, so tests that care check the controls
        // separately.
        for (std::int32_t i = 0; i < m_page->RowCount; ++i)
            if (m_page->Row(i)->Editing)
                open.push_back(i);
        return open;
    }

    // Rows post their messages rather than sending them, so nothing is recorded until the queue is
    // processed here. The result covers the whole test so far: after a first call that returned
    // one message, a second call returns that one plus the new ones.
    std::vector<Posted> delivered()
    {
        platform::processPostedMessages();
        return m_owner.posts;
    }

    QWidget m_window;
    QScrollArea *m_nameArea;
    QScrollArea *m_valueArea;
    QWidget *m_namePane;
    QWidget *m_valuePane;
    RecordingOwner m_owner;
    // Exists before the page is made, so it also catches boxes raised while makePage configures
    // the rows, such as the one for a missing bitmap.
    ErrorBoxRecorder m_errors;
    std::unique_ptr<PInspector> m_page; // goes before the panes that hold its controls
};

// --- one key, one commit ------------------------------------------------------------------------

struct OneCommitCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores. The same goes for the name in the other case tables.
    const char *name;
    Qt::Key key;
    std::uint8_t autoApply; // of the live row 0
    const char *start;      // the text of the number row 1
    // An empty list means that the commit was refused and nothing may arrive.
    std::vector<Posted> posted;
    const char *box;        // none: nullptr
};

void PrintTo(const OneCommitCase &c, std::ostream *out) { *out << c.name; }

class OneCommitPerKeyTest : public RowsTest, public testing::WithParamInterface<OneCommitCase> {};

// A key in a live row has more than one reason to commit: the key itself, the typing, and leaving
// the row. The test counts messages and boxes to show that one key sets off only one commit.
TEST_P(OneCommitPerKeyTest, aKeyInALiveRowCommitsOnce)
{
    const OneCommitCase &c = GetParam();
    // Row 0 is free text and passes the check by itself, so the start text of row 1 alone decides
    // whether the page is good. Row 1 applies on leaving, but it is not opened and left here, so
    // it adds no message of its own.
    makePage({editRow(" Name", EditProp{.Text = "Gen", .AutoApply = c.autoApply, .FreeText = 1, .LiveApply = 1}),
              editRow(" Start", numeric(c.start, 1))});
    row(0).Select(true);

    QTest::keyClick(row(0).Edit, c.key);

    EXPECT_EQ(delivered(), c.posted);
    EXPECT_EQ(m_errors.texts(), c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList{});
}

// In the Down case, leaving row 0 commits because of its AutoApply, and the check then fails on
// "abc" in row 1. That must give one box and no message. The same text with Return takes the other
// way into the commit and must end the same.
INSTANTIATE_TEST_SUITE_P(
    Keys, OneCommitPerKeyTest,
    testing::Values(
        OneCommitCase{"returnOnAGoodPageAppliesOnce", Qt::Key_Return, 0, "12", {{UM_APPLY, 0}}, nullptr},
        OneCommitCase{"returnOnABadPageShowsOneBox", Qt::Key_Return, 0, "abc", {}, "Invalid value:\r Start: abc"},
        OneCommitCase{"downFromAnAutoApplyLiveRowShowsOneBox", Qt::Key_Down, 1, "abc", {}, "Invalid value:\r Start: abc"},
        OneCommitCase{"aLetterAppliesOnce", Qt::Key_S, 0, "12", {{UM_APPLY, 0}}, nullptr}),
    [](const testing::TestParamInfo<OneCommitCase> &info) { return std::string(info.param.name); });

// --- the commit rule -------------------------------------------------------------------------

struct CommitCase {
    const char *name;
    bool choice;                // the committing row 0 is a choice row
    std::int32_t message;
    // The last flag has two meanings: DblClickPosts for an edit row and CycleOnDrop for a choice
    // row. liveApply is used for edit rows only.
    std::uint8_t enterPosts, autoApply, liveApply, dblClickOrCycle;
    // What set off the commit. As the cases use it, -1 is leaving the row, 0 Return, 1 a double
    // click, 2 a choice in the list and 3 the ellipsis button.
    std::int32_t cause;
    // With "abc" here the page check has to fail, so a case that still succeeds shows that no
    // check took place.
    const char *otherNumber;    // text of the numeric row 1
    // In order of arrival, since the row's own message must come before UM_APPLY.
    std::vector<std::uint32_t> posted;
    bool fails;
};

class CommitRuleTest : public RowsTest, public testing::WithParamInterface<CommitCase> {};

// Calls Commit directly instead of going through keys or the mouse, so each cause can be combined
// with each setting in isolation.
TEST_P(CommitRuleTest, postsAndAppliesAsTheSettingsAndTheCauseSay)
{
    const CommitCase &c = GetParam();
    // Row 0 is a choice or free text, so it cannot fail the number check. Only row 1 can, which
    // keeps the outcome tied to otherNumber.
    RowDef committing = c.choice
        ? choiceRow(" Type", {"MCS", "Memo"},
                    choiceSettings(c.autoApply, c.message, c.enterPosts, c.dblClickOrCycle))
        : editRow(" Name", EditProp{.Message = c.message, .Text = "Unnamed", .AutoApply = c.autoApply,
                                    .EnterPosts = c.enterPosts, .DblClickPosts = c.dblClickOrCycle,
                                    .FreeText = 1, .LiveApply = c.liveApply});
    makePage({committing, editRow(" Start", numeric(c.otherNumber))});

    // Commit returns false only when the check failed. Posting just the row's message without
    // applying counts as success.
    EXPECT_EQ(m_page->Commit(0, c.cause), !c.fails);

    std::vector<Posted> expected;
    // Every message names the committing row, 0, even when it is row 1 that was checked.
    for (std::uint32_t msg : c.posted)
        expected.push_back({msg, 0});
    EXPECT_EQ(delivered(), expected);
    for (platform::LParam kind : m_owner.kinds)
        EXPECT_EQ(kind, ShownKind);
    EXPECT_EQ(m_errors.texts().size(), c.fails ? 1u : 0u);
}

// The table covers two steps. If the cause and its flag call for it, the row's message is posted,
// and the commit ends there unless AutoApply or LiveApply is set. Otherwise, or after that, the
// page is checked and UM_APPLY is posted. The message goes out before the check: with EnterPosts,
// AutoApply and "abc", UM_EDITFONT arrives although Commit returns false. Return with message 0
// skips the first step, while the ellipsis posts even 0.
INSTANTIATE_TEST_SUITE_P(
    Causes, CommitRuleTest,
    testing::Values(
        CommitCase{"enterPostsOnlyItsMessage", false, FontMessage, 1, 0, 0, 0, 0, "abc", {UM_EDITFONT}, false},
        CommitCase{"enterPostsThenAppliesUnderAutoApply", false, FontMessage, 1, 1, 0, 0, 0, "12", {UM_EDITFONT, UM_APPLY}, false},
        CommitCase{"enterPostsThenAppliesUnderLiveApply", false, FontMessage, 1, 0, 1, 0, 0, "12", {UM_EDITFONT, UM_APPLY}, false},
        CommitCase{"enterPostsThenFailsTheCheck", false, FontMessage, 1, 1, 0, 0, 0, "abc", {UM_EDITFONT}, true},
        CommitCase{"enterWithoutMessageValidatesThenApplies", false, 0, 1, 0, 0, 0, 0, "12", {UM_APPLY}, false},
        CommitCase{"enterWithoutEnterPostsApplies", false, FontMessage, 0, 0, 0, 0, 0, "12", {UM_APPLY}, false},
        CommitCase{"badNumberOnThePageBlocksTheApply", false, 0, 0, 0, 0, 0, 0, "abc", {}, true},
        CommitCase{"leavingValidatesThenApplies", false, FontMessage, 1, 1, 0, 0, -1, "12", {UM_APPLY}, false},
        CommitCase{"doubleClickPostsOnlyItsMessage", false, FontMessage, 0, 0, 0, 1, 1, "abc", {UM_EDITFONT}, false},
        CommitCase{"doubleClickWithoutTheFlagApplies", false, FontMessage, 0, 0, 0, 0, 1, "12", {UM_APPLY}, false},
        CommitCase{"ellipsisPostsEvenMessageZero", false, 0, 0, 0, 0, 0, 3, "abc", {0}, false},
        CommitCase{"ellipsisPostsThenAppliesUnderAutoApply", false, FontMessage, 0, 1, 0, 0, 3, "12", {UM_EDITFONT, UM_APPLY}, false},
        CommitCase{"cyclingChoicePostsThenApplies", true, FontMessage, 0, 1, 0, 1, 2, "12", {UM_EDITFONT, UM_APPLY}, false},
        CommitCase{"plainChoiceChangeApplies", true, FontMessage, 0, 1, 0, 0, 2, "12", {UM_APPLY}, false},
        CommitCase{"choiceReturnPostsOnlyItsMessage", true, FontMessage, 1, 0, 0, 0, 0, "abc", {UM_EDITFONT}, false}),
    [](const testing::TestParamInfo<CommitCase> &info) { return std::string(info.param.name); });

// A text for a numeric row, and whether the commit check takes it as a number.
struct NumberCase {
    const char *name;
    const char *text;
    bool valid;
};

class NumberCheckTest : public RowsTest, public testing::WithParamInterface<NumberCase> {};

// The row has no AutoApply, yet Return applies a valid number. The check decides the outcome
// alone, as the page has no other row.
TEST_P(NumberCheckTest, acceptsExactlyThe32BitIntegerForms)
{
    const NumberCase &c = GetParam();
    makePage({editRow(" Start", numeric(c.text))});

    EXPECT_EQ(m_page->Commit(0, CommitCause::Return), c.valid);

    if (c.valid) {
        EXPECT_EQ(delivered(), (std::vector<Posted>{{UM_APPLY, 0}}));
        EXPECT_TRUE(m_errors.texts().isEmpty());
    } else {
        EXPECT_TRUE(delivered().empty());
        // The box holds the caption with its leading blank, a colon and the text as typed. For the
        // empty text it ends right after "Start: ".
        EXPECT_EQ(m_errors.texts(), QStringList{QStringLiteral("Invalid value:\r Start: ") + QString::fromUtf8(c.text)});
    }
}

// 2147483647 is the largest signed 32-bit value and one more must fail instead of wrapping round.
// The twenty nines exceed 64 bits too, so a wider type in between would not be enough to judge
// them. Both hex forms, $1F and x1F, stand for 31.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberCheckTest,
    testing::Values(NumberCase{"decimal", "7000", true},
                    NumberCase{"dollarHex", "$1F", true},
                    NumberCase{"xHex", "x1F", true},
                    NumberCase{"blankAndSign", " -12", true},
                    NumberCase{"largest", "2147483647", true},
                    NumberCase{"empty", "", false},
                    NumberCase{"word", "abc", false},
                    NumberCase{"trailingLetter", "12a", false},
                    NumberCase{"tooLargeFor32Bits", "2147483648", false},
                    NumberCase{"farTooLarge", "99999999999999999999", false}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

// Two rows are bad, and only the first in page order is reported, whichever row was open or
// committed. Row 0 comes earlier but is free text, so the check passes over it.
TEST_F(RowsTest, aFailedCheckNamesAndOpensTheFirstBadRowAndKeepsEveryText)
{
    makePage({editRow(" Name", freeText("not a number")), editRow(" Start", numeric("x")),
              editRow(" End", numeric("y")), choiceRow(" Clockwise", {"False", "True"}, choiceSettings(1))});
    // Row 2 is open beforehand, so that the check below for row 1 alone also shows that a failure
    // closes the other rows.
    row(2).Select(true);

    EXPECT_FALSE(m_page->Commit(3, CommitCause::Choice));

    EXPECT_EQ(m_errors.texts(), QStringList{QStringLiteral("Invalid value:\r Start: x")});
    EXPECT_EQ(openRows(), std::vector<std::int32_t>{1});
    EXPECT_TRUE(row(1).Edit->isVisibleTo(&m_window));
    EXPECT_FALSE(row(1).ValuePanel->isVisibleTo(&m_window));
    // With false, ValueText gives the value as text. The bad texts must survive, so that the user
    // can correct them instead of typing them again.
    EXPECT_EQ(row(0).ValueText(false), QStringLiteral("not a number"));
    EXPECT_EQ(row(1).ValueText(false), QStringLiteral("x"));
    EXPECT_EQ(row(2).ValueText(false), QStringLiteral("y"));
    EXPECT_TRUE(delivered().empty());
}

// A disabled row still takes part in the check, even when the commit comes from another row.
// Opening it is how the page shows which value stands in the way.
TEST_F(RowsTest, aFailedCheckOpensTheBadRowEvenWhenItIsDisabled)
{
    makePage({editRow(" Pos", EditProp{.Text = "bad", .Disabled = 1}), editRow(" Name", freeText("n"))});

    EXPECT_FALSE(m_page->Commit(1, CommitCause::Return));

    EXPECT_EQ(openRows(), std::vector<std::int32_t>{0});
}

// --- moving between rows ---------------------------------------------------------------------

struct MoveCase {
    const char *name;
    // Disabled after the page is built, through SetDisabled, and before the starting row is
    // opened.
    std::vector<std::int32_t> disabled;
    std::int32_t from;
    int key;
    // May equal from, when no other row is enabled.
    std::int32_t arrivesAt;
};

class MoveSelectionTest : public RowsTest, public testing::WithParamInterface<MoveCase> {};

// Edit and choice rows alternate so that the moves cross between both controls, each of which has
// to pass the arrow keys on to the page.
TEST_P(MoveSelectionTest, arrowKeysOpenTheNextEnabledRowRoundThePage)
{
    const MoveCase &c = GetParam();
    makePage({editRow(" Name", freeText("a")), choiceRow(" Level", {"Level 0", "Level 1"}),
              editRow(" Start", numeric("1")), choiceRow(" Sharp", {"False", "True"}),
              editRow(" End", numeric("2"))});
    for (std::int32_t index : c.disabled)
        row(index).SetDisabled(true);
    row(c.from).Select(true);

    // Editor() gives the row's control whatever its type, so one call serves both kinds of row.
    QTest::keyClick(row(c.from).Editor(), static_cast<Qt::Key>(c.key));

    EXPECT_EQ(openRows(), std::vector<std::int32_t>{c.arrivesAt});
    EXPECT_TRUE(row(c.arrivesAt).Editor()->isVisibleTo(&m_window));
    EXPECT_FALSE(row(c.arrivesAt).ValuePanel->isVisibleTo(&m_window));
    // Skipped when the move comes back to its start, as that row then rightly still shows its
    // editor.
    if (c.from != c.arrivesAt) {
        EXPECT_FALSE(row(c.from).Editor()->isVisibleTo(&m_window));
        EXPECT_TRUE(row(c.from).ValuePanel->isVisibleTo(&m_window));
    }
    EXPECT_TRUE(delivered().empty()) << "no row here applies on leaving";
}

// The walk takes rows one at a time and wraps at both ends. Up from row 1 with rows 0 and 4
// disabled tries 0, wraps to 4 and opens 3.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveSelectionTest,
    testing::Values(MoveCase{"downToTheNextRow", {}, 0, Qt::Key_Down, 1},
                    MoveCase{"upToThePreviousRow", {}, 2, Qt::Key_Up, 1},
                    MoveCase{"downFromTheLastWrapsToTheFirst", {}, 4, Qt::Key_Down, 0},
                    MoveCase{"upFromTheFirstWrapsToTheLast", {}, 0, Qt::Key_Up, 4},
                    MoveCase{"downFromAChoiceRow", {}, 1, Qt::Key_Down, 2},
                    MoveCase{"downSkipsDisabledRows", {1, 2}, 0, Qt::Key_Down, 3},
                    MoveCase{"upSkipsDisabledRowsAcrossTheWrap", {0, 4}, 1, Qt::Key_Up, 3},
                    MoveCase{"everyOtherRowDisabledComesBackToTheRow", {0, 1, 3, 4}, 2, Qt::Key_Down, 2}),
    [](const testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

TEST_F(RowsTest, disabledRowsPassedOverAreClosedAndCommittedWhenTheyApplyOnLeaving)
{
    // Among the disabled rows, row 1 applies on leaving and row 2 does not. Row 3 also has
    // AutoApply, but the move arrives there and does not leave it.
    makePage({editRow(" Name", freeText("a")), editRow(" Start", EditProp{.Text = "5", .AutoApply = 1, .Disabled = 1}),
              editRow(" Pos", EditProp{.Text = "6", .Disabled = 1}), editRow(" End", numeric("7", 1))});
    row(0).Select(true);

    // The false asks for the way down. The walk passes rows 1 and 2 and stops at 3, and only row 1
    // posts.
    EXPECT_TRUE(m_page->MoveSelection(0, false));

    EXPECT_EQ(openRows(), std::vector<std::int32_t>{3});
    EXPECT_EQ(delivered(), (std::vector<Posted>{{UM_APPLY, 1}}));
}

// The move depends on the commit made on leaving. When that commit fails, the next row must not
// open, or the user would be taken away from the value to correct.
TEST_F(RowsTest, leavingARowWhoseApplyFailsKeepsItOpen)
{
    makePage({editRow(" Start", numeric("abc", 1)), editRow(" End", numeric("2"))});
    row(0).Select(true);

    QTest::keyClick(row(0).Edit, Qt::Key_Down);

    EXPECT_EQ(openRows(), std::vector<std::int32_t>{0});
    EXPECT_EQ(m_errors.texts(), QStringList{QStringLiteral("Invalid value:\r Start: abc")});
    EXPECT_TRUE(delivered().empty());
}

TEST_F(RowsTest, movingFromADisabledRowOnAPageOfDisabledRowsEnds)
{
    // A failed check is the one way to open a disabled row.
    makePage({editRow(" OldPos", EditProp{.Text = "bad", .AutoApply = 1, .Disabled = 1}),
              editRow(" CurPos", EditProp{.Text = "0", .AutoApply = 1, .Disabled = 1}),
              editRow(" SelLen", EditProp{.Text = "0", .Disabled = 1})});
    EXPECT_FALSE(m_page->Commit(1, CommitCause::Return));
    // Makes the value valid for the commits that follow. Setting a value also closes an open row,
    // so the row is selected again before the move.
    row(0).SetText(QStringLiteral("1"));
    row(0).Select(true);

    // With no enabled row to stop at, the walk has to end once it is back at row 0. Otherwise it
    // would go round for good.
    EXPECT_TRUE(m_page->MoveSelection(0, false));

    EXPECT_EQ(openRows(), std::vector<std::int32_t>{0});
    // Rows 0 and 1 each apply once on being passed, and row 2 has no AutoApply. The failed commit
    // above posted nothing, so it adds no entry.
    EXPECT_EQ(delivered(), (std::vector<Posted>{{UM_APPLY, 0}, {UM_APPLY, 1}}));
}

// A combo box normally steps through its items on Down, so the row has to take the key before the
// list acts on it. The middle one of three items is current, so a step in either direction would
// show.
TEST_F(RowsTest, theChoiceListKeepsItsItemWhenArrowKeysLeaveIt)
{
    makePage({choiceRow(" Thick", {"Thick 0", "Thick 1", "Thick 2"}), editRow(" Name", freeText("a"))});
    row(0).SetItem(1);
    row(0).Select(true);

    QTest::keyClick(row(0).Combo, Qt::Key_Down);

    EXPECT_EQ(row(0).Combo->currentIndex(), 1);
    EXPECT_EQ(openRows(), std::vector<std::int32_t>{1});
}

// Up from the first row wraps to the last, which is the longest way the pane can have to scroll.
TEST_F(RowsTest, arrivingAtARowScrollsItsValueIntoView)
{
    makePage({editRow(" R0", freeText("0")), editRow(" R1", freeText("1")), editRow(" R2", freeText("2")),
              editRow(" R3", freeText("3")), editRow(" R4", freeText("4")), editRow(" R5", freeText("5")),
              editRow(" R6", freeText("6")), editRow(" R7", freeText("7")), editRow(" R8", freeText("8")),
              editRow(" R9", freeText("9")), editRow(" R10", freeText("10")), editRow(" R11", freeText("11"))});
    m_window.resize(260, 120);
    // The areas get their real height and scroll range only once the window is laid out on screen.
    // Being exposed is enough; the key goes to the edit directly.
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    // Makes sure the page is taller than the view. Without that, the expectations below would hold
    // with no scrolling at all.
    ASSERT_LT(m_valueArea->viewport()->height(), m_page->Bottom);
    row(0).Select(true);

    QTest::keyClick(row(0).Edit, Qt::Key_Up);

    // The geometry is relative to the pane, like the scroll bar's value, so the two compare
    // directly. The last row spans y 209 to 227.
    const QRect lastRow = row(11).ValuePanel->geometry();
    const int scrolled = m_valueArea->verticalScrollBar()->value();
    EXPECT_LE(scrolled, lastRow.top());
    // QRect::bottom() is the last line inside the rectangle, 227 here, so one more is needed for
    // the edge that the view must reach.
    EXPECT_GE(scrolled + m_valueArea->viewport()->height(), lastRow.bottom() + 1);
}

// --- the edit's own input ----------------------------------------------------------------------

TEST_F(RowsTest, liveTypingAppliesWithTheTextThatIncludesTheKey)
{
    makePage({editRow(" Name", EditProp{.Text = "Gen", .FreeText = 1, .LiveApply = 1}), editRow(" Start", numeric("1"))});
    row(0).Select(true);
    // Puts the caret behind the text without selecting it, so that the key is added to "Gen" and
    // does not replace or precede it.
    row(0).Edit->end(false);
    // The receiver reads the row when UM_APPLY arrives. If the message were delivered before the
    // key was inserted, seen would hold "Gen" instead of "Gene".
    m_owner.observe = [this] { return row(0).ValueText(false); };

    QTest::keyClick(row(0).Edit, Qt::Key_E);

    EXPECT_EQ(delivered(), (std::vector<Posted>{{UM_APPLY, 0}}));
    EXPECT_EQ(m_owner.seen, QStringList{QStringLiteral("Gene")});
}

TEST_F(RowsTest, readOnlyRowsDoNotApplyOnTyping)
{
    // LiveApply is set together with ReadOnly, so typing would apply if the row were not
    // read-only.
    makePage({editRow("+Font", EditProp{.Message = FontMessage, .Text = "Font", .EnterPosts = 1, .FreeText = 1,
                                        .LiveApply = 1, .ReadOnly = 1})});
    row(0).Select(true);

    QTest::keyClick(row(0).Edit, Qt::Key_A);
    EXPECT_TRUE(delivered().empty());
    EXPECT_EQ(row(0).ValueText(false), QStringLiteral("Font"));

    // Return still commits (posting, then applying as the row is live); only the live commit is left out.
    QTest::keyClick(row(0).Edit, Qt::Key_Return);
    EXPECT_EQ(delivered(), (std::vector<Posted>{{UM_EDITFONT, 0}, {UM_APPLY, 0}}));
}

// The row has neither AutoApply nor LiveApply, so each gesture posts its message and no UM_APPLY
// follows. The window is shown because the button must be visible for the mouse to reach it.
TEST_F(RowsTest, doubleClickAndEllipsisPostTheRowsMessage)
{
    makePage({editRow(" Info", EditProp{.Message = FontMessage, .Text = "Info", .DblClickPosts = 1, .FreeText = 1,
                                        .EllipsisButton = 1})});
    showActive();
    row(0).Select(true);
    ASSERT_TRUE(row(0).Edit->button()->isVisible());

    // A double click also contains ordinary presses and releases. These must post nothing, as
    // exactly one message is expected from the whole gesture.
    QTest::mouseDClick(row(0).Edit, Qt::LeftButton);
    QTest::mouseClick(row(0).Edit->button(), Qt::LeftButton);

    EXPECT_EQ(delivered(), (std::vector<Posted>{{UM_EDITFONT, 0}, {UM_EDITFONT, 0}}));
}

// --- choice rows -------------------------------------------------------------------------------

TEST_F(RowsTest, aChoiceListHoldsTheItemsUpToTheFirstEmptyOneWithTheirData)
{
    ComboProp data;
    data.ItemData[0] = 7;
    data.ItemData[1] = 9;
    // In the first row the empty third item ends the list, so "Hidden" is dropped and two items
    // remain. The other two rows cover the exception for item 0.
    makePage({choiceRow(" Outlook", {"Simple 2D", "Fancy  3D", "", "Hidden"}, data),
              choiceRow(" Empty", {}), choiceRow(" Blank first", {"", "Second"})});

    PComboBox &combo = *row(0).Combo;
    ASSERT_EQ(combo.count(), 2);
    // The two blanks inside the text are kept as given.
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Fancy  3D"));
    EXPECT_EQ(combo.itemData(0).toInt(), 7);
    EXPECT_EQ(combo.itemData(1).toInt(), 9);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(row(1).Combo->count(), 1) << "item 0 is always taken, even when empty";
    EXPECT_EQ(row(1).Combo->itemText(0), QString());
    EXPECT_EQ(row(2).Combo->count(), 2) << "an empty item 0 does not end the list";
}

// The refused settings carry AutoApply, so its value of 0 afterwards shows that nothing was taken
// over before the type was found to be wrong.
TEST_F(RowsTest, configuringARowAsTheOtherTypeChangesNothing)
{
    makePage({editRow(" Name", freeText("kept")), choiceRow(" Linear", {"False", "True"})});

    EXPECT_FALSE(row(0).ConfigureChoice(choiceSettings(1)));
    EXPECT_FALSE(row(1).ConfigureEdit(EditProp{.Text = "x", .AutoApply = 1}));

    EXPECT_EQ(row(0).ValueText(false), QStringLiteral("kept"));
    EXPECT_EQ(row(0).AutoApply, 0);
    EXPECT_EQ(row(1).Combo->count(), 2);
    EXPECT_EQ(row(1).AutoApply, 0);
}

// Merely opening the list counts as a choice here: with two items, index 0 goes to 1 and then back
// to 0. Each step commits like a change by the user, with the row's message first and then
// UM_APPLY, as the row has AutoApply.
TEST_F(RowsTest, openingACyclingListStepsToTheNextItemAndApplies)
{
    makePage({choiceRow(" Pattern", {"Pattern 0", "Pattern 1"},
                        choiceSettings(1, FontMessage, 0, 1))});
    showActive();
    row(0).Select(true);

    row(0).Combo->showPopup();
    EXPECT_EQ(row(0).Combo->currentIndex(), 1);
    // The list must be closed first, so that the next showPopup opens it anew and makes one more
    // step.
    row(0).Combo->hidePopup();
    row(0).Combo->showPopup();
    EXPECT_EQ(row(0).Combo->currentIndex(), 0) << "after the last item comes the first";
    row(0).Combo->hidePopup();

    EXPECT_EQ(delivered(), (std::vector<Posted>{{UM_EDITFONT, 0}, {UM_APPLY, 0}, {UM_EDITFONT, 0}, {UM_APPLY, 0}}));
}

TEST_F(RowsTest, aSelectionTheUserMakesAppliesButOneSetInCodeDoesNot)
{
    makePage({choiceRow(" Level", {"Level 0", "Level 1", "Level 2"}, choiceSettings(1))});
    row(0).Select(true);

    // A change from code must stay silent even in an AutoApply row, or filling in values would
    // apply them. Ending on the last item also makes Home below a real change.
    row(0).Combo->setCurrentIndex(2);
    EXPECT_TRUE(delivered().empty());

    // Stands for a choice by the user: Home takes the first item, and this change goes through the
    // row's commit.
    QTest::keyClick(row(0).Combo, Qt::Key_Home);
    EXPECT_EQ(row(0).Combo->currentIndex(), 0);
    EXPECT_EQ(delivered(), (std::vector<Posted>{{UM_APPLY, 0}}));
}

// Adds bitmap files in a temporary folder, which is removed with the fixture.
class BitmapRowsTest : public RowsTest {
protected:
    // A 4 x 4 bitmap: blue on the left half, pure red on the right.
    QString writeBitmap(const char *name)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        // Columns 2 and 3 become red and columns 0 and 1 stay blue, so the drawing test can tell
        // the opaque part from the transparent part by x alone.
        for (int y = 0; y < 4; ++y)
            for (int x = 2; x < 4; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    QTemporaryDir m_dir;
};

// A missing file costs an item its picture but not its place. The second bitmap is good and must
// still load at index 1, so pictures and items keep the same indexes.
TEST_F(BitmapRowsTest, aMissingBitmapIsReportedAndItsItemKeptWithout)
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.bmp"));
    ComboProp settings;
    settings.ShowBitmaps = 1;
    settings.BitmapFiles[0] = missing;
    settings.BitmapFiles[1] = writeBitmap("arrow.bmp");
    makePage({choiceRow(" Head", {"None", "Arrow"}, settings)});

    EXPECT_EQ(m_errors.texts(), QStringList{QStringLiteral("Invalid Bitmap resource:\r") + missing});
    ASSERT_EQ(row(0).Combo->count(), 2);
    EXPECT_TRUE(row(0).Bitmaps[0].isNull());
    EXPECT_EQ(row(0).Bitmaps[1].size(), QSize(4, 4));
}

// A file that exists but cannot be read as a bitmap is treated differently from a missing one: the
// configuration throws instead of showing a box and going on.
TEST_F(BitmapRowsTest, aFileThatIsNoBitmapRaisesAnError)
{
    const QString path = m_dir.filePath(QStringLiteral("text.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a bitmap");
    file.close();
    ComboProp settings;
    settings.ShowBitmaps = 1;
    settings.BitmapFiles[0] = path;
    // The page is made without the bitmap settings, so that the exception comes from the call
    // below, where it is expected, and not from makePage.
    makePage({choiceRow(" Head", {"None"})});

    EXPECT_THROW(row(0).ConfigureChoice(settings), std::runtime_error);
}

TEST_F(BitmapRowsTest, itemsDrawTheirBitmapWithRedTransparentAndTheTextAfterIt)
{
    ComboProp settings;
    settings.ShowBitmaps = 1;
    settings.BitmapFiles[0] = writeBitmap("head.bmp");
    makePage({choiceRow(" Head", {"Arrow"}, settings)});
    PComboBox &combo = *row(0).Combo;
    // The canvas starts white while the item's background is green, so a green pixel shows that
    // the delegate filled it.
    QImage canvas(80, 13, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 80, 13);
    option.font = combo.font();
    // Pure green occurs neither in the bitmap nor in the text colour, which makes each pixel's
    // origin clear.
    option.palette.setColor(QPalette::Base, QColor(0, 255, 0));
    option.palette.setColor(QPalette::Text, Qt::black);

    {
        // The inner block ends the painter before the pixels are read, so the drawing is finished
        // by then.
        QPainter painter(&canvas);
        combo.itemDelegate()->paint(&painter, option, combo.model()->index(0, 0));
    }

    // The bitmap covers x 2 to 5. Its blue half lies at 2 and 3, and its red half at 4 and 5.
    EXPECT_EQ(canvas.pixel(2, 2), qRgb(0, 0, 255)) << "the bitmap lies at left + 2, top + 2";
    EXPECT_EQ(canvas.pixel(4, 2), qRgb(0, 255, 0)) << "its red shows the item's background";
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 255, 0));
    // Starts at the canvas width, meaning no text was found. The scan begins at 6, just right of
    // the bitmap, and keeps the smallest x with a pixel that is not background.
    int firstText = canvas.width();
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 6; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != qRgb(0, 255, 0))
                firstText = std::min(firstText, x);
    EXPECT_GE(firstText, 4 + 8) << "the text starts at left + bitmap width + 8";
    EXPECT_LT(firstText, canvas.width()) << "some text is drawn";
}

// The font is changed after the row is configured, so the height has to follow the combo's present
// font: 8 + 5 = 13.
TEST_F(RowsTest, itemsAreTheFontsPointSizePlusFiveHigh)
{
    makePage({choiceRow(" Thick", {"Thick 0"})});
    PComboBox &combo = *row(0).Combo;
    QFont eightPoint = combo.font();
    eightPoint.setPointSize(8);
    combo.setFont(eightPoint);

    QStyleOptionViewItem option;
    EXPECT_EQ(combo.itemDelegate()->sizeHint(option, combo.model()->index(0, 0)).height(), 13);
}

// --- states, texts and values ------------------------------------------------------------------

TEST_F(RowsTest, aNewPageIsHiddenAndShowingItShowsEveryValueOnItsPanel)
{
    const std::uint8_t isEdit[] = {1, 0};
    PInspector page(&m_owner, ShownKind, isEdit, 2, RowHeight, 10, m_valuePane, m_namePane);
    EXPECT_EQ(page.Bottom, 10 + 2 * RowHeight);
    EXPECT_EQ(page.Row(1)->ValuePanel->geometry(), QRect(0, 10 + RowHeight, 0, RowHeight));
    EXPECT_EQ(page.Row(1)->Combo->geometry().topLeft(), QPoint(0, 10 + RowHeight));
    for (std::int32_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(page.Row(i)->Shown);
        EXPECT_TRUE(page.Row(i)->Editing);
        EXPECT_TRUE(page.Row(i)->NamePanel->isHidden());
        EXPECT_TRUE(page.Row(i)->ValuePanel->isHidden());
        EXPECT_TRUE(page.Row(i)->Editor()->isHidden());
    }
    page.Row(0)->ConfigureEdit(freeText("Unnamed"));
    page.Row(1)->ConfigureChoice(choiceRow(" Linear", {"False", "True"}).choice.value());

    page.SetShown(true);

    EXPECT_EQ(page.Row(0)->ValuePanel->text(), QStringLiteral("Unnamed"));
    EXPECT_EQ(page.Row(1)->ValuePanel->text(), QStringLiteral("False"));
    for (std::int32_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(page.Row(i)->Editing);
        EXPECT_FALSE(page.Row(i)->ValuePanel->isHidden());
        EXPECT_FALSE(page.Row(i)->NamePanel->isHidden());
        EXPECT_TRUE(page.Row(i)->Editor()->isHidden());
    }
}

TEST_F(RowsTest, captionsStopAtTheEmptyOneAndKeepTheirLeadingCharacter)
{
    const std::uint8_t isEdit[] = {1, 1, 1};
    PInspector page(&m_owner, ShownKind, isEdit, 3, RowHeight, 0, m_valuePane, m_namePane);
    const QString captions[] = {QStringLiteral(" Name"), QStringLiteral("+Font"), QString(), QStringLiteral("never")};

    page.SetCaptions(captions);

    EXPECT_EQ(page.Row(0)->NamePanel->text(), QStringLiteral(" Name"));
    EXPECT_EQ(page.Row(1)->NamePanel->text(), QStringLiteral("+Font"));
    EXPECT_EQ(page.Row(2)->NamePanel->text(), QString());
}

// Covers both ways to set a value, by text and by item. The editor must give way to the panel,
// which shows the new value, and the raised or lowered look of the row must go.
TEST_F(RowsTest, settingTheValueOfAnOpenRowClosesItOntoTheNewValue)
{
    makePage({editRow(" Start", numeric("0")), choiceRow(" Level", {"Level 0", "Level 1"})});
    row(0).Select(true);
    row(1).Select(true);

    row(0).SetText(QStringLiteral("7000"));
    row(1).SetItem(1);

    EXPECT_TRUE(openRows().empty());
    EXPECT_EQ(row(0).ValuePanel->text(), QStringLiteral("7000"));
    EXPECT_TRUE(row(0).ValuePanel->isVisibleTo(&m_window));
    EXPECT_FALSE(row(0).Edit->isVisibleTo(&m_window));
    EXPECT_EQ(row(1).ValuePanel->text(), QStringLiteral("Level 1"));
    EXPECT_EQ(row(0).NamePanel->bevel(), PPanel::Bevel::None);
}

// Setting a value closes a row onto its panel, but on a hidden page that must not bring the panel
// up. The value is still stored, for when the page is shown again.
TEST_F(RowsTest, settingTheValueOfAHiddenRowShowsNothing)
{
    makePage({editRow(" Start", numeric("0"))});
    m_page->SetShown(false);

    row(0).SetText(QStringLiteral("5"));

    EXPECT_FALSE(row(0).ValuePanel->isVisibleTo(&m_window));
    EXPECT_FALSE(row(0).Edit->isVisibleTo(&m_window));
    EXPECT_EQ(row(0).ValueText(false), QStringLiteral("5"));
}

TEST_F(RowsTest, valuesReadAsTextsOrAsItemIndexes)
{
    makePage({editRow(" Name", freeText("pUC19")), choiceRow(" Clockwise", {"False", "True"}),
              editRow(" Start", numeric("$10"))});
    row(1).SetItem(1);
    std::array<QString, MaxRows> texts;

    // With true, a choice row gives its item index, "1" here, and with false its item text. The
    // result is the number of rows, 3, and only that many entries are looked at. Numbers come back
    // as written, so "$10" is not turned into 16.
    EXPECT_EQ(m_page->ReadValues(texts, true), 3);
    EXPECT_EQ(QStringList(texts.begin(), texts.begin() + 3),
              (QStringList{QStringLiteral("pUC19"), QStringLiteral("1"), QStringLiteral("$10")}));

    m_page->ReadValues(texts, false);
    EXPECT_EQ(texts[1], QStringLiteral("True"));
}

// Rows are drawn in the application's colour for disabled text while disabled and in plain black
// once enabled, so both panels have to be updated when the state changes.
TEST_F(RowsTest, disabledRowsDrawTheirTextGrey)
{
    makePage({editRow(" InsertStyle", EditProp{.Text = "Append", .FreeText = 1, .Disabled = 1})});
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_EQ(row(0).NamePanel->palette().color(QPalette::WindowText), grey);
    EXPECT_EQ(row(0).ValuePanel->palette().color(QPalette::WindowText), grey);

    row(0).SetDisabled(false);

    EXPECT_FALSE(row(0).Disabled);
    EXPECT_EQ(row(0).NamePanel->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(row(0).ValuePanel->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// --- the panels' mouse input -------------------------------------------------------------------

TEST_F(RowsTest, aClickOnEitherPanelOpensTheRowAndClosesTheOthers)
{
    makePage({editRow(" Name", freeText("a")), editRow(" Start", numeric("1")),
              editRow(" Pos", EditProp{.Text = "2", .Disabled = 1})});
    showActive();
    // Row 0 is open at the start, so the first click has a row to close as well as one to open.
    row(0).Select(true);

    QTest::mouseClick(row(1).ValuePanel, Qt::LeftButton);
    EXPECT_EQ(openRows(), std::vector<std::int32_t>{1});
    EXPECT_TRUE(row(1).Edit->hasFocus());
    EXPECT_EQ(row(1).NamePanel->bevel(), PPanel::Bevel::Lowered);

    QTest::mouseClick(row(0).NamePanel, Qt::LeftButton);
    EXPECT_EQ(openRows(), std::vector<std::int32_t>{0});

    QTest::mouseClick(row(2).NamePanel, Qt::LeftButton);
    EXPECT_TRUE(openRows().empty()) << "a disabled row closes the others but does not open";

    // No row is open at this point, so a right click that opened one would show.
    QTest::mouseClick(row(1).NamePanel, Qt::RightButton);
    EXPECT_TRUE(openRows().empty());
}

// The two panels are separate widgets in separate panes, so the panel under the mouse has to raise
// its partner too. Hovering must not open the row.
TEST_F(RowsTest, hoverRaisesBothPanelsOfAnIdleEnabledRowUntilTheMouseLeaves)
{
    makePage({editRow(" Name", freeText("a")), editRow(" Pos", EditProp{.Text = "2", .Disabled = 1})});
    showActive();

    QTest::mouseMove(row(0).ValuePanel);
    EXPECT_EQ(row(0).NamePanel->bevel(), PPanel::Bevel::Raised);
    EXPECT_EQ(row(0).ValuePanel->bevel(), PPanel::Bevel::Raised);
    EXPECT_TRUE(openRows().empty());

    // Moving on to another row is what makes the mouse leave the first one. The target is
    // disabled, so nothing is raised afterwards.
    QTest::mouseMove(row(1).ValuePanel);
    EXPECT_EQ(row(0).NamePanel->bevel(), PPanel::Bevel::None);
    EXPECT_EQ(row(0).ValuePanel->bevel(), PPanel::Bevel::None);
    EXPECT_EQ(row(1).ValuePanel->bevel(), PPanel::Bevel::None) << "a disabled row is not raised";
}

// While a button is held, Qt sends the moves to the widget that was pressed. Row 0's panel
// therefore gets them all, and the row under the cursor has to be found from the position.
TEST_F(RowsTest, draggingAcrossTheRowsOpensEachInTurn)
{
    makePage({editRow(" Name", freeText("a")), editRow(" Start", numeric("1")),
              editRow(" Pos", EditProp{.Text = "2", .Disabled = 1}), choiceRow(" Sharp", {"False", "True"})});
    showActive();

    QTest::mousePress(row(0).NamePanel, Qt::LeftButton);
    EXPECT_EQ(openRows(), std::vector<std::int32_t>{0});
    // A move inside the same row must leave it open rather than close or toggle it.
    QTest::mouseMove(row(0).NamePanel, QPoint(5, 5));
    EXPECT_EQ(openRows(), std::vector<std::int32_t>{0});
    QTest::mouseMove(row(1).NamePanel);
    EXPECT_EQ(openRows(), std::vector<std::int32_t>{1});
    QTest::mouseMove(row(2).NamePanel);
    EXPECT_EQ(openRows(), std::vector<std::int32_t>{1}) << "a disabled row is passed over";
    QTest::mouseMove(row(3).NamePanel);
    EXPECT_EQ(openRows(), std::vector<std::int32_t>{3});
    // Ends the drag, so that no button counts as held when the next test sends its mouse input.
    QTest::mouseRelease(row(3).NamePanel, Qt::LeftButton);
}

// The window is visible but another one is active. The mouse still reaches the panels, and they
// must neither raise nor open their row.
TEST_F(RowsTest, panelsIgnoreTheMouseWhileTheInspectorIsNotTheActiveWindow)
{
    makePage({editRow(" Name", freeText("a"))});
    m_window.show();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    QTest::mouseMove(row(0).ValuePanel);
    QTest::mouseClick(row(0).ValuePanel, Qt::LeftButton);

    EXPECT_TRUE(openRows().empty());
    EXPECT_EQ(row(0).ValuePanel->bevel(), PPanel::Bevel::None);
}

} // namespace
