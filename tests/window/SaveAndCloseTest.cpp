// Saving, the questions before saving and closing, and the window's menu commands.

#include "InterruptingDesktop.h"
#include "LinkFormat.h"
#include "WindowTestFixture.h"
#include "cHenvisning.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <ostream>

namespace pindlo::test {
namespace {

// Drives link windows by typing, menu commands and closing, then checks the files written and the
// questions put to the user. Tests queue answers in the scripted desktop first, saveAnswers for
// dialogs and sheetAnswers for sheets, because the answers are used up while Trigger or Close is
// still running. What the desktop and the app recorded is read afterwards. Three parameterised
// suites run one body over a table of rows: closing, redirection, and a close tried while a sheet
// or dialog is up.
class SaveAndClose : public WindowTest {
protected:
    // A new window whose link has the page's title.
    wVindueHenvisningsdokument* CheckedWindow(const std::string& path, const QString& title) {
        // Activated before typing, because the menu commands triggered later go to the front
        // window.
        auto* window = NewWindow();
        Activate(window);
        Type(window, Url(path));
        // An ASSERT macro needs a function returning void, so a timeout is recorded as a failure
        // here and the caller still gets its window.
        EXPECT_TRUE(WaitFor([window, title] { return window->WindowTitle() == title; }));
        return window;
    }
};

// The first save has no file behind it and needs the dialog. The second finds the document the
// first one left and writes to it directly, so the file keeps the name Weekly news while the
// address inside goes from /page to /other.
TEST_F(SaveAndClose, SaveOfANewLinkAsksInTheDesktopFolderThenWritesWithoutAsking) {
    auto* window = CheckedWindow("/page", "Weekly news");
    const QString path = PathOnDesktop("Weekly news.html");
    desktop->saveAnswers.push_back(path);

    ASSERT_TRUE(Trigger("FileSave"));

    // ASSERT, because front() on an empty container is undefined behaviour.
    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    const SaveDialog& dialog = desktop->saveDialogs.front();
    EXPECT_EQ(dialog.initialFolder, desktopFolder.path());
    EXPECT_EQ(dialog.suggestedName, "Weekly news.html");
    EXPECT_EQ(dialog.prompt, QString::fromUtf8("Save Link to “Weekly news”"));
    EXPECT_EQ(dialog.title, "Save Link");
    // Every format Pindlo writes, named in words, the link document first and chosen.
    EXPECT_EQ(dialog.filter,
              u"Link document (*.htm *.html);;Internet shortcut (*.url);;Web location, XML (*.webloc);;Web "
              u"location, binary (*.webloc);;Website shortcut (*.website);;Desktop link (*.desktop)");
    EXPECT_EQ(dialog.selectedType, 0);
    EXPECT_EQ(ReadFile(path), Document("Weekly news", Url("/page")));
    EXPECT_TRUE(window->Henvisning()->Arkiveret());
    // Saving ties the window to its file. Comparing SaveInfo shows that the document points at the
    // same item as a FolderItem built from the path.
    ASSERT_TRUE(window->Document().has_value());
    EXPECT_EQ(window->Document()->SaveInfo(), FolderItem(path).SaveInfo());
    EXPECT_EQ(window->WindowTitle(), "Weekly news");
    // A save that left this timer stopped would end the background title checks of the window.
    EXPECT_TRUE(window->OpdaterTitelTimer().isActive());

    ClearField(window);
    Type(window, Url("/other"));
    // Changing the address makes a saved link unsaved again; the next save has to set it back.
    EXPECT_FALSE(window->Henvisning()->Arkiveret());
    ASSERT_TRUE(Trigger("FileSave"));

    // The list grows over the whole test, so one entry means that the second save opened no
    // dialog.
    EXPECT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_EQ(ReadFile(path), Document("Weekly news", Url("/other")));
    EXPECT_TRUE(window->Henvisning()->Arkiveret());
    EXPECT_TRUE(desktop->sheets.empty());
}

// With no page title, both the file name and the prompt fall back to Untitled Link. The cancelled
// dialog must leave the link as it was: unsaved and without a document.
TEST_F(SaveAndClose, WithoutATitleTheSuggestionIsUntitledLink) {
    auto* window = NewWindow();
    Activate(window);
    Type(window, BareUrl("/notitle"));

    ASSERT_TRUE(Trigger("FileSaveAs")); // the dialog is cancelled

    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_EQ(desktop->saveDialogs.front().suggestedName, "Untitled Link.html");
    EXPECT_EQ(desktop->saveDialogs.front().prompt, QString::fromUtf8("Save Link to “Untitled Link”"));
    EXPECT_FALSE(window->Henvisning()->Arkiveret());
    EXPECT_FALSE(window->Document().has_value());
    EXPECT_TRUE(window->OpdaterTitelTimer().isActive());
    EXPECT_TRUE(desktop->sheets.empty()); // the failed check is not reported when saving
}

// A slash in a file name would be read as a folder separator, so it becomes a hyphen there. The
// prompt is plain text and keeps it.
TEST_F(SaveAndClose, SuggestedFileNameIsAUsableFileName) {
    auto* window = CheckedWindow("/slash", "News / Today");
    const QString path = PathOnDesktop("News - Today.html");
    desktop->saveAnswers.push_back(path);

    ASSERT_TRUE(Trigger("FileSave"));

    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_EQ(desktop->saveDialogs.front().suggestedName, "News - Today.html");
    EXPECT_EQ(desktop->saveDialogs.front().prompt, QString::fromUtf8("Save Link to “News / Today”"));
    EXPECT_TRUE(QFileInfo::exists(path));
    // Once there is a file, the window is named after it and no longer after the page, so the
    // hyphen shows here too.
    EXPECT_EQ(window->WindowTitle(), "News - Today");
}

// The name suggested is one every drive and sync service takes; the prompt names the title as it is.
TEST_F(SaveAndClose, SuggestedFileNameIsPortable) {
    // Replacement goes character by character and runs are not merged. After the x come the
    // closing quote, two angle brackets and a bar, which give the four hyphens at the end of the
    // expected name.
    auto* window = CheckedWindow("/portable", QStringLiteral("Either:Or*News\"x\"<>|"));
    const QString path = PathOnDesktop("Either-Or-News-x----.html");
    desktop->saveAnswers.push_back(path);

    ASSERT_TRUE(Trigger("FileSave"));

    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_EQ(desktop->saveDialogs.front().suggestedName, "Either-Or-News-x----.html");
    EXPECT_EQ(desktop->saveDialogs.front().prompt,
              QString::fromUtf8("Save Link to “Either:Or*News\"x\"<>|”"));
    // The title stored in the document is the file's base name, hyphens included, and not the page
    // title.
    EXPECT_EQ(ReadFile(path), Document("Either-Or-News-x----", Url("/portable")));
    EXPECT_EQ(window->WindowTitle(), "Either-Or-News-x----");
}

// U+FEFF is invisible, and U+1F600 takes two UTF-16 units in a QString. A cleanup that dropped
// invisible characters or handled the units one by one could lose or split them.
TEST_F(SaveAndClose, SuggestedFileNameKeepsEveryCharacterOfTheTitle) {
    CheckedWindow("/feff", QString::fromUtf8("Zero\uFEFFwidth \U0001F600"));
    // An empty optional cancels the dialog. The suggestion is recorded before that, and it is all
    // this test needs.
    desktop->saveAnswers.push_back(std::nullopt);

    ASSERT_TRUE(Trigger("FileSave"));

    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_EQ(desktop->saveDialogs.front().suggestedName,
              QString::fromUtf8("Zero\uFEFFwidth \U0001F600.html"));
}

// The window is deleted some time after it closes, not during the key press. LetClosedWindowsGo
// lets the deletion happen, and the QPointer then reads null where a raw pointer would dangle.
TEST_F(SaveAndClose, SaveAndCloseWritesClosesAndAsksForANewWindowIfNoneIsLeft) {
    QPointer<wVindueHenvisningsdokument> window = CheckedWindow("/page", "Weekly news");
    const QString path = PathOnDesktop("Weekly news.html");
    desktop->saveAnswers.push_back(path);

    QTest::keyClick(window->Urlfelt(), Qt::Key_Return); // the default button

    EXPECT_EQ(ReadFile(path), Document("Weekly news", Url("/page")));
    // Guards the index size minus two below. The order of the two events matters: if the request
    // for a new window came first, the closing window could still be counted as open.
    ASSERT_GE(app.events.size(), 2);
    EXPECT_EQ(app.events.at(app.events.size() - 2), "closed Weekly news");
    EXPECT_EQ(app.events.back(), "new-if-none");
    EXPECT_TRUE(app.open.empty());
    LetClosedWindowsGo();
    EXPECT_TRUE(window.isNull());
}

// No answer is queued, which counts as a cancelled dialog. The cancel has to stop the close as
// well, or the unsaved link would be lost.
TEST_F(SaveAndClose, SaveAndCloseKeepsTheWindowWhenTheDialogIsCancelled) {
    auto* window = CheckedWindow("/page", "Weekly news");

    window->ArkiverOgLukknap()->click();

    EXPECT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(app.events.contains("new-if-none"));
    EXPECT_EQ(app.open.size(), 1u);
}

TEST_F(SaveAndClose, FailedWriteKeepsTheWindowOpenAndUnsaved) {
    auto* window = CheckedWindow("/page", "Weekly news");
    // The parent folder does not exist, so the dialog succeeds and the write after it fails.
    desktop->saveAnswers.push_back(PathOnDesktop("no such folder/Weekly news.html"));

    window->ArkiverOgLukknap()->click();

    EXPECT_EQ(desktop->messageBoxes, QStringList({"Error saving file."}));
    // Just the path and the line break after it are compared; the reason that follows is left
    // open.
    ASSERT_EQ(desktop->messageBoxExplanations.size(), 1);
    EXPECT_TRUE(desktop->messageBoxExplanations.first().startsWith(
        PathOnDesktop("no such folder/Weekly news.html") + u'\n'));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Henvisning()->Arkiveret());
    EXPECT_FALSE(app.events.contains("new-if-none"));

    // Still unsaved: closing asks.
    desktop->sheetAnswers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(window->Close());
    // The failed save was reported in a message box, so the one sheet counted here is the question
    // from this Close.
    EXPECT_EQ(desktop->sheets.size(), 1u);
    EXPECT_TRUE(window->isVisible());
}

// An answer to the question on closing and what must follow from it. withFile chooses between an
// opened document and a new link; written tells whether the address typed last reaches the file.
struct CloseRow {
    const char* name;
    bool withFile;
    MessageAnswer answer;
    bool closes;
    bool written;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages. Without it a failing row would be shown as raw bytes.
void PrintTo(const CloseRow& row, std::ostream* out) {
    *out << row.name;
}

// SaveAndClose is already a test fixture, so the parameter comes in through WithParamInterface
// rather than TestWithParam, which would bring a second Test base.
class CloseQuestion : public SaveAndClose, public ::testing::WithParamInterface<CloseRow> {};

// Both kinds of window aim at Doc.html: the opened document is saved in place, the new link gets
// there through the dialog's answer. One comparison of the file's content therefore serves all
// rows.
TEST_P(CloseQuestion, AnswerDecides) {
    const CloseRow row = GetParam();
    const QString path = PathOnDesktop("Doc.html");
    // ReadFile gives this text for a file that does not exist, so it is the expected content when
    // a new link is not saved.
    QString before = "(missing)";
    wVindueHenvisningsdokument* window = nullptr;
    if (row.withFile) {
        window = NewWindow(WriteDocument("Doc.html", "Doc", Url("/page")));
        // Read before the address is edited, so that rows which write nothing can show the old
        // content is unchanged.
        before = ReadFile(path);
        ClearField(window);
        Type(window, Url("/other"));
    } else {
        window = NewWindow();
        Type(window, Url("/other"));
        // Queued for all rows without a file, though just the Save row may use it. A dialog opened
        // by another row shows up in the dialog count and in the file.
        desktop->saveAnswers.push_back(path);
    }
    // The raw pointer may dangle once closed windows have been deleted; the guard turns null
    // instead.
    QPointer<wVindueHenvisningsdokument> guard = window;
    desktop->sheetAnswers.push_back(row.answer);

    EXPECT_EQ(window->Close(), row.closes);

    ASSERT_EQ(desktop->sheets.size(), 1u);
    const MessageSheet& sheet = desktop->sheets.front();
    EXPECT_EQ(sheet.icon, MessageIcon::Question);
    EXPECT_EQ(sheet.message, "Save link document?");
    EXPECT_EQ(sheet.explanation,
              row.withFile
                  ? QString::fromUtf8("If you don’t save the link document, you loose all changes made "
                                      "since the link was saved last time.")
                  : QString::fromUtf8("If you don’t save the pattern, you loose all changes."));
    EXPECT_EQ(sheet.actionCaption, "Save");
    EXPECT_EQ(sheet.alternateCaption, QString::fromUtf8("Don’t Save"));
    EXPECT_EQ(sheet.cancelCaption, "Cancel");
    // True for one row of the eight, SaveWithoutFile. A link that has a file is written back
    // without asking for a place.
    EXPECT_EQ(desktop->saveDialogs.size(), row.written && !row.withFile ? 1u : 0u);
    // SaveWithFile, for example, must keep the title Doc and hold /other, while CancelWithFile
    // must still hold the text read before the edit.
    EXPECT_EQ(ReadFile(path), row.written ? Document("Doc", Url("/other")) : before);
    EXPECT_EQ(app.open.empty(), row.closes);
    LetClosedWindowsGo();
    EXPECT_EQ(guard.isNull(), row.closes);
}

// In the last two rows MessageAnswer::Other has the outcome of Don't Save: the window closes and
// nothing is written. The lambda makes the row names part of the test names, so they must be
// unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestion,
    ::testing::Values(CloseRow{"SaveWithFile", true, MessageAnswer::Action, true, true},
                      CloseRow{"DontSaveWithFile", true, MessageAnswer::Alternate, true, false},
                      CloseRow{"CancelWithFile", true, MessageAnswer::Cancel, false, false},
                      CloseRow{"SaveWithoutFile", false, MessageAnswer::Action, true, true},
                      CloseRow{"DontSaveWithoutFile", false, MessageAnswer::Alternate, true, false},
                      CloseRow{"CancelWithoutFile", false, MessageAnswer::Cancel, false, false},
                      CloseRow{"OtherEndWithFile", true, MessageAnswer::Other, true, false},
                      CloseRow{"OtherEndWithoutFile", false, MessageAnswer::Other, true, false}),
    [](const ::testing::TestParamInfo<CloseRow>& info) { return std::string(info.param.name); });

// Nothing was typed, so there are no changes to ask about and Close succeeds at once.
TEST_F(SaveAndClose, UntouchedWindowClosesWithoutAQuestion) {
    auto* window = NewWindow();
    EXPECT_TRUE(window->Close());
    EXPECT_TRUE(desktop->sheets.empty());
}

// Typing and clearing leaves an empty address in a link that still counts as changed. Closing
// therefore asks, and choosing Save runs into the missing address, which must stop the close.
TEST_F(SaveAndClose, CloseQuestionSaveWithADeletedAddressSaysThereIsNoUrl) {
    auto* window = NewWindow();
    Type(window, "127.0.0.1:1/x");
    ClearField(window);
    // Two answers for two sheets: the first chooses Save in the question, the second presses OK in
    // the message that follows it.
    desktop->sheetAnswers = {MessageAnswer::Action, MessageAnswer::Action};

    EXPECT_FALSE(window->Close());

    ASSERT_EQ(desktop->sheets.size(), 2u);
    EXPECT_EQ(desktop->sheets[1].icon, MessageIcon::Caution);
    EXPECT_EQ(desktop->sheets[1].message, "The link cannot be saved");
    EXPECT_EQ(desktop->sheets[1].explanation,
              "There is nu URL (web address). Please enter a URL to save the link.");
    EXPECT_EQ(desktop->sheets[1].actionCaption, "OK");
    EXPECT_TRUE(window->isVisible());

    // The link is still unsaved after the refusal, so the next Close asks again. Don't Save then
    // lets the window go.
    desktop->sheetAnswers = {MessageAnswer::Alternate};
    EXPECT_TRUE(window->Close());
}

TEST_F(SaveAndClose, CloseQuestionSaveWithAWrongAddressExplainsIt) {
    auto* window = NewWindow();
    Type(window, "localhost:1");
    desktop->sheetAnswers = {MessageAnswer::Action, MessageAnswer::Action};

    EXPECT_FALSE(window->Close());

    ASSERT_EQ(desktop->sheets.size(), 2u);
    EXPECT_EQ(desktop->sheets[1].explanation,
              "The url must start with http:// or https://. Please check the URL to save the link.");
    // The address is judged before a place is asked for, so a link that cannot be saved does not
    // bring up the dialog.
    EXPECT_TRUE(desktop->saveDialogs.empty());
}

// The sheet is answered with Save, but the dialog after it has no answer and counts as cancelled.
// That cancel has to travel back to Close, which then returns false.
TEST_F(SaveAndClose, CloseQuestionSaveWithACancelledDialogKeepsTheWindow) {
    auto* window = NewWindow();
    Type(window, Url("/other"));
    desktop->sheetAnswers = {MessageAnswer::Action};

    EXPECT_FALSE(window->Close());

    EXPECT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_TRUE(window->isVisible());
}

// An answer to the redirection question. dialog tells whether the save goes on to ask for a file,
// and savedPath which of the two addresses ends up in it.
struct RedirectionRow {
    const char* name;
    MessageAnswer answer;
    bool dialog;
    const char* savedPath; // "" = nothing saved
};

void PrintTo(const RedirectionRow& row, std::ostream* out) {
    *out << row.name;
}

class RedirectionQuestion : public SaveAndClose, public ::testing::WithParamInterface<RedirectionRow> {};

// The server sends /moved on to /page, so the link has two candidate addresses when it is saved.
// The answer decides which one is written, or that nothing is.
TEST_P(RedirectionQuestion, AnswerDecides) {
    const RedirectionRow row = GetParam();
    auto* window = NewWindow();
    Activate(window);
    Type(window, Url("/moved"));
    // The redirection must be known before the save starts, so that each row meets the question
    // from the same state.
    ASSERT_TRUE(WaitFor([window] { return window->Henvisning()->Viderestilling(); }));
    const QString path = PathOnDesktop("Saved.html");
    // Queued for the Cancel row too. If that row went on to the dialog by mistake, a file would
    // appear at this path and fail the content check.
    desktop->saveAnswers.push_back(path);
    desktop->sheetAnswers.push_back(row.answer);

    ASSERT_TRUE(Trigger("FileSave"));

    ASSERT_EQ(desktop->sheets.size(), 1u);
    const MessageSheet& sheet = desktop->sheets.front();
    EXPECT_EQ(sheet.icon, MessageIcon::Question);
    EXPECT_EQ(sheet.message, "Use redirected URL?");
    EXPECT_EQ(sheet.explanation, "The entered url is redirected to another url.\rEntered url: " +
                                     Url("/moved") + "\rRedirects to: " + Url("/page") +
                                     "\rYou can now choose to use the url that is redicted to or to use the "
                                     "entered url.");
    EXPECT_EQ(sheet.actionCaption, "Use Redirected");
    EXPECT_EQ(sheet.alternateCaption, "Use Entered");
    EXPECT_EQ(sheet.cancelCaption, "Cancel");
    EXPECT_EQ(desktop->saveDialogs.size(), row.dialog ? 1u : 0u);
    const QString saved = QString::fromUtf8(row.savedPath);
    // The title is Saved in the rows that write, since it comes from the chosen file name and not
    // from either page.
    EXPECT_EQ(ReadFile(path), saved.isEmpty() ? "(missing)" : Document("Saved", Url(row.savedPath)));
    // Use Redirected also replaces the text in the address field. The other answers, Cancel among
    // them, leave what was typed.
    EXPECT_EQ(window->Urlfelt()->text(), row.answer == MessageAnswer::Action ? Url("/page") : Url("/moved"));
    EXPECT_TRUE(window->OpdaterTitelTimer().isActive());
    if (row.answer == MessageAnswer::Action) {
        // The redirected address is checked again before the dialog, for the suggestion.
        EXPECT_EQ(desktop->saveDialogs.front().suggestedName, "Weekly news.html");
    }
}

// Cancel is the one answer that stops the save. Other goes on with the entered address, just as
// Use Entered does.
INSTANTIATE_TEST_SUITE_P(
    Answers, RedirectionQuestion,
    ::testing::Values(RedirectionRow{"UseRedirected", MessageAnswer::Action, true, "/page"},
                      RedirectionRow{"UseEntered", MessageAnswer::Alternate, true, "/moved"},
                      RedirectionRow{"Cancel", MessageAnswer::Cancel, false, ""},
                      RedirectionRow{"OtherEnd", MessageAnswer::Other, true, "/moved"}),
    [](const ::testing::TestParamInfo<RedirectionRow>& info) { return std::string(info.param.name); });

// A way to bring up a sheet or dialog under which a close can be tried. A row sets either document
// or typed, so the window holds a saved link or a new one.
struct WaitRow {
    const char* name;
    const char* document; // the address of the window's saved document, or nullptr: a new link
    const char* typed;    // typed into a new link
    const char* command;  // the command that brings up the sheet or dialog
    const char* saveTo;   // the save dialog's answer, or nullptr
    int passOver;         // sheets and dialogs that come before the one interrupted
};

void PrintTo(const WaitRow& row, std::ostream* out) {
    *out << row.name;
}

class CloseWhileWaiting : public SaveAndClose, public ::testing::WithParamInterface<WaitRow> {};

// Quit chosen in another window asks this one to close while its sheet or dialog is still up.
// Closing then would tear the window down under the sheet on its stack, so it stays.
TEST_P(CloseWhileWaiting, IsRefusedAndTheWindowCarriesOn) {
    const WaitRow row = GetParam();
    wVindueHenvisningsdokument* window = row.document != nullptr
                                             ? NewWindow(WriteDocument("Doc.html", "Doc", Url(row.document)))
                                             : NewWindow();
    Activate(window);
    if (row.typed != nullptr) {
        Type(window, QString::fromUtf8(row.typed));
    }
    QPointer<wVindueHenvisningsdokument> guard = window;
    // Stands between the window and the scripted desktop and runs whileWaiting during a sheet or
    // dialog. The callback has to be in place before Trigger, which returns after the wait is
    // over.
    InterruptingDesktop interrupting(*desktop);
    // Has three states. Empty means the callback did not run and nothing was tested, false is the
    // refusal wanted, and true is a window that closed.
    std::optional<bool> closedMeanwhile;
    interrupting.whileWaiting = [&closedMeanwhile, window] { closedMeanwhile = window->Close(); };
    interrupting.passOver = row.passOver;
    if (row.saveTo != nullptr) {
        desktop->saveAnswers.push_back(PathOnDesktop(QString::fromUtf8(row.saveTo)));
    }
    // If the refusal failed, this answer would let the window really close and the checks below
    // would notice. The sheet under test can also take it, as Use Entered in the
    // RedirectionQuestion row.
    desktop->sheetAnswers = {MessageAnswer::Alternate}; // "Don't Save", should the close ask

    ASSERT_TRUE(Trigger(row.command));

    ASSERT_TRUE(closedMeanwhile.has_value());
    EXPECT_FALSE(*closedMeanwhile);
    // A refused close must not ask first, since its question would come on top of the sheet or
    // dialog still waiting.
    for (const MessageSheet& sheet : desktop->sheets) {
        EXPECT_NE(sheet.message.toStdString(), "Save link document?");
    }
    EXPECT_EQ(app.open.size(), 1u);
    EXPECT_TRUE(app.events.filter("closed").isEmpty());
    // Lets pending deletions run before the guard is read; a window closed by mistake would
    // otherwise still seem to be there.
    LetClosedWindowsGo();
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(guard->isVisible());
    EXPECT_TRUE(guard->OpdaterTitelTimer().isActive());
}

// SaveErrorMessage passes over one: FileSaveAs first opens the dialog, which is let through and
// answered with a path in a missing folder, and the error message after it is interrupted.
// RedirectionQuestion starts from an opened document, which is not checked in the background, so
// the save itself has to discover the redirection.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseWhileWaiting,
    ::testing::Values(WaitRow{"SaveDialog", nullptr, "127.0.0.1:1/x", "FileSaveAs", nullptr, 0},
                      WaitRow{"RedirectionQuestion", "/moved", nullptr, "FileSave", nullptr, 0},
                      WaitRow{"TitleNotFoundMessage", "/notitle", nullptr, "EditGetTitle", nullptr, 0},
                      WaitRow{"SaveErrorMessage", nullptr, "127.0.0.1:1/x", "FileSaveAs",
                              "no such folder/x.html", 1}),
    [](const ::testing::TestParamInfo<WaitRow>& info) { return std::string(info.param.name); });

TEST_F(SaveAndClose, SavingACheckedLinkWithoutRedirectionAsksNothing) {
    CheckedWindow("/page", "Weekly news");
    desktop->saveAnswers.push_back(PathOnDesktop("Weekly news.html"));
    // Taken after CheckedWindow has returned, so the background check is already counted. Saving
    // has to reuse its result.
    const int before = Hits("/page");

    ASSERT_TRUE(Trigger("FileSave"));

    EXPECT_TRUE(desktop->sheets.empty());
    EXPECT_EQ(Hits("/page"), before); // no second check
}

TEST_F(SaveAndClose, MenuItemsFollowTheAddressOfTheFrontWindow) {
    // save and urlOk agree in all six rows but feed different menu items, so a row where they
    // differ can be added without changing the loop.
    struct Row {
        const char* typed;
        bool save;
        bool urlOk;
    };
    const Row rows[] = {
        {"", false, false},
        {"   ", false, false},
        {"localhost:1", false, false},
        {"http://127.0.0.1:84x3/", false, false},
        {"127.0.0.1:1/x", true, true},
        {"ftp://127.0.0.1", true, true},
    };
    auto* window = NewWindow();
    Activate(window);
    for (const Row& row : rows) {
        // Adds the typed text to failures inside the loop, which would otherwise not tell the row.
        SCOPED_TRACE(row.typed);
        // Type adds to the text already in the field, so the previous row has to go first.
        ClearField(window);
        Type(window, QString::fromUtf8(row.typed));
        // At once, so the shortcuts obey the same state...
        EXPECT_EQ(Item("FileSave")->isEnabled(), row.save);
        EXPECT_EQ(Item("FileSaveAs")->isEnabled(), row.save);
        EXPECT_EQ(Item("EditGetTitle")->isEnabled(), row.urlOk);
        EXPECT_EQ(Item("EditOpenInBrowser")->isEnabled(), row.urlOk);
        // ...and again when a menu opens after the bar's own reset.
        menuBar->ResetEnabledState();
        // Emitted by hand in place of opening a menu, so there is no popup to dismiss. The signal
        // of the first menu must be enough to set all four items again.
        Q_EMIT menuBar->Menus().front()->aboutToShow();
        EXPECT_EQ(Item("FileSave")->isEnabled(), row.save);
        EXPECT_EQ(Item("FileSaveAs")->isEnabled(), row.save);
        EXPECT_EQ(Item("EditGetTitle")->isEnabled(), row.urlOk);
        EXPECT_EQ(Item("EditOpenInBrowser")->isEnabled(), row.urlOk);
    }
}

TEST_F(SaveAndClose, OpenInBrowserCompletesTheAddressOfTheFrontWindowOnly) {
    auto* back = NewWindow();
    Type(back, "127.0.0.1:1/back");
    auto* front = NewWindow();
    Type(front, "127.0.0.1:1/front");
    Activate(front);

    ASSERT_TRUE(Trigger("EditOpenInBrowser"));

    EXPECT_EQ(desktop->openedInBrowser, QStringList({"http://127.0.0.1:1/front"}));
}

// Neither window has changes, so no question gets in the way. After the deletions have run, the
// two QPointers tell which window went.
TEST_F(SaveAndClose, CloseCommandClosesTheFrontWindowOnly) {
    QPointer<wVindueHenvisningsdokument> back = NewWindow();
    QPointer<wVindueHenvisningsdokument> front = NewWindow();
    Activate(front);

    ASSERT_TRUE(Trigger("FileClose"));

    LetClosedWindowsGo();
    EXPECT_TRUE(front.isNull());
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(back->isVisible());
}

} // namespace
} // namespace pindlo::test
