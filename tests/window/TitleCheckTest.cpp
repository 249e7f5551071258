// The background title check and the synchronous Get Title.

#include "WindowTestFixture.h"
#include "cHenvisning.h"
#include "cProgressWheel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace pindlo::test {
namespace {

using TitleCheck = WindowTest;

// Exercises the two ways a link gets its page title: a background check driven by the window's
// timer, and Get Title, which returns when its check has ended but keeps the event loop running.
// Tests type an address or open a document, wait for window state or server hits, then compare
// title, note, wheel and sheets. The slow page is held back until releaseSlow is set, so a test
// can act in the middle of a check, while slowStarted and slowAnswered tell how far the request
// has come.
TEST_F(TitleCheck, NewLinkGetsThePageTitle) {
    auto* window = NewWindow();

    Type(window, BareUrl("/page"));

    ASSERT_TRUE(WaitFor([window] { return window->WindowTitle() == "Weekly news"; }));
    EXPECT_TRUE(app.titles.contains("Weekly news"));
    // Completing the typed address with "http://" is no redirection.
    EXPECT_FALSE(window->Infomaerkat()->isVisible());
    EXPECT_TRUE(desktop->sheets.empty());
}

TEST_F(TitleCheck, RedirectionShowsWhereThePageWasFoundUntilTheAddressChanges) {
    auto* window = NewWindow();

    Type(window, Url("/moved"));

    QLineEdit* info = window->Infomaerkat();
    ASSERT_TRUE(WaitFor([info] { return info->isVisible(); }));
    EXPECT_EQ(info->text(), Url("/page"));
    // small and dimmed
    EXPECT_EQ(info->palette().color(QPalette::Text), info->palette().color(QPalette::PlaceholderText));
    EXPECT_EQ(window->WindowTitle(), "Weekly news");

    // One more character makes it a different address, so the note and the title found for the old
    // one must both go.
    Type(window, "x");
    EXPECT_TRUE(WaitFor([info] { return !info->isVisible(); }));
    EXPECT_TRUE(WaitFor([window] { return window->WindowTitle() == "Untitled Link"; }));
}

TEST_F(TitleCheck, PageWithoutTitleIsCheckedAgainQuietly) {
    auto* window = NewWindow();

    Type(window, Url("/notitle"));

    // Three hits mean two repeats after the first failure, with nothing shown to the user.
    ASSERT_TRUE(WaitFor([this] { return Hits("/notitle") >= 3; }));
    EXPECT_EQ(window->WindowTitle(), "Untitled Link");
    EXPECT_TRUE(desktop->sheets.empty());
    EXPECT_TRUE(desktop->messageBoxes.isEmpty());
}

// The clock is moved by hand, so no real pause is waited out. With a first pause P, the second
// check comes after P and the third after 2P: one advance by P following the second failure must
// fetch nothing, and the next one must.
TEST_F(TitleCheck, FailedChecksOfTheSameAddressWaitLongerEachTime) {
    auto* window = NewQuickWindow();

    Type(window, Url("/gone"));
    ASSERT_TRUE(WaitForFailedCheck(window, "/gone", 1));
    // Without pauses every tick would fetch the page again.
    ASSERT_TRUE(WaitForTicks(window, 4));
    EXPECT_EQ(Hits("/gone"), 1);

    clock.Advance(CheckBackoff::kFirstPause);
    EXPECT_TRUE(WaitForFailedCheck(window, "/gone", 2)) << "a failed address is still checked again";
    // The second pause is twice the first.
    clock.Advance(CheckBackoff::kFirstPause);
    ASSERT_TRUE(WaitForTicks(window, 4));
    EXPECT_EQ(Hits("/gone"), 2);
    clock.Advance(CheckBackoff::kFirstPause);
    EXPECT_TRUE(WaitFor([this] { return Hits("/gone") >= 3; }));

    EXPECT_EQ(window->WindowTitle(), "Untitled Link");
    EXPECT_TRUE(desktop->sheets.empty());
}

TEST_F(TitleCheck, ANewAddressIsCheckedAtOnceWhateverTheFailuresBefore) {
    auto* window = NewQuickWindow();
    // Ten minutes is far beyond the 3000 ms waits below, so a hit within them cannot come from a
    // pause that ran out.
    window->BackgroundCheckBackoff().SetFirstPauseForTests(std::chrono::minutes(10));

    Type(window, Url("/gone"));
    ASSERT_TRUE(WaitForFailedCheck(window, "/gone", 1));
    ASSERT_TRUE(WaitForTicks(window, 3));
    EXPECT_EQ(Hits("/gone"), 1) << "the failed address waits for its pause";

    ClearField(window);
    Type(window, Url("/page"));
    EXPECT_TRUE(WaitFor([window] { return window->WindowTitle() == "Weekly news"; }, 3000));

    // Going by way of /page makes /gone a new address again, so it is fetched although its pause
    // has not passed.
    ClearField(window);
    Type(window, Url("/gone"));
    EXPECT_TRUE(WaitFor([this] { return Hits("/gone") >= 2; }, 3000)) << "typed again, it is checked again";
}

TEST_F(TitleCheck, TypingQuicklyNeverShowsAnEarlierAddressTitle) {
    auto* window = NewQuickWindow();

    Type(window, Url("/slow"));
    // Clearing the field before the request is under way would leave no running check to stop.
    ASSERT_TRUE(WaitFor([this] { return slowStarted > 0; }));
    ClearField(window);
    // Stopping ends the running check at once, not when the server finally answers.
    ASSERT_TRUE(WaitFor([window] { return !window->IsUpdateTitleThreadRunning(); }));
    // releaseSlow is still unset, so the thread ended while the server was holding its answer.
    EXPECT_EQ(slowAnswered, 0);
    Type(window, Url("/other"));

    ASSERT_TRUE(WaitFor([window] { return window->WindowTitle() == "Other page"; }));
    // Let the slow server answer the first request, then give the window a few ticks.
    releaseSlow = true;
    ASSERT_TRUE(WaitFor([this] { return slowAnswered > 0; }));
    ASSERT_TRUE(WaitForTicks(window, 3));
    EXPECT_EQ(window->WindowTitle(), "Other page");
    // Catches the slow title even if it was reported briefly and then replaced.
    EXPECT_FALSE(app.titles.contains("Slow page"));
    EXPECT_EQ(window->Henvisning()->TitelForUrl(), "Other page");
}

TEST_F(TitleCheck, ClosingStopsTheCheckAndTheWindowWaitsForIt) {
    QPointer<wVindueHenvisningsdokument> window = NewWindow();
    Type(window, Url("/slow"));
    ASSERT_TRUE(WaitFor([this] { return slowStarted > 0; }));
    desktop->sheetAnswers.push_back(MessageAnswer::Alternate); // Don't Save

    ASSERT_TRUE(window->Close());

    // The closed window is not deleted yet, so it can still be asked about its timer and thread.
    EXPECT_FALSE(window->OpdaterTitelTimer().isActive());
    // Polled without running events, so the window cannot go (and wait) in between.
    for (int i = 0; i < 1000 && window->IsUpdateTitleThreadRunning(); ++i) {
        // At most 1000 rounds of 10 ms, about ten seconds, so a thread that does not stop fails
        // the check below instead of hanging the test.
        QThread::msleep(10);
    }
    EXPECT_FALSE(window->IsUpdateTitleThreadRunning());
    EXPECT_EQ(slowAnswered, 0);
    LetClosedWindowsGo();
    EXPECT_TRUE(window.isNull());
}

TEST_F(TitleCheck, ChangingOnlyCaseOrBlanksKeepsTheCheckedAddress) {
    auto* window = NewWindow();
    Type(window, Url("/page"));
    ASSERT_TRUE(WaitFor([window] { return window->WindowTitle() == "Weekly news"; }));

    // Set in one step, because single keystrokes would pass through other addresses and discard
    // the result of the check.
    window->Urlfelt()->setText(Url("/page").toUpper() + "  ");

    EXPECT_EQ(window->Henvisning()->Url(), Url("/page"));
    EXPECT_TRUE(window->Henvisning()->ErTjekketPaaInternet());
    EXPECT_EQ(window->WindowTitle(), "Weekly news");
}

TEST_F(TitleCheck, OpenedDocumentIsNotCheckedInTheBackground) {
    auto* window = NewQuickWindow(WriteDocument("Saved link.html", "Saved link", Url("/page")));

    ASSERT_TRUE(WaitForTicks(window, 3));
    // An opened document is fetched on demand, as by Get Title, and not by the ticks of the timer.
    EXPECT_EQ(Hits("/page"), 0);
    EXPECT_FALSE(window->IsUpdateTitleThreadRunning());
    EXPECT_EQ(window->WindowTitle(), "Saved link");
}

TEST_F(TitleCheck, GetTitleShowsTheWheelAndTheNoteWhileTheWindowKeepsRunning) {
    auto* window = NewWindow(WriteDocument("Slow.html", "Slow", Url("/slow")));
    Activate(window);

    bool wheelShown = false;
    QString note;
    // Fires only if the window's event loop runs during the check.
    QTimer::singleShot(300, window, [&] {
        // Stored now and compared after Trigger, when the wheel and the note are hidden again.
        wheelShown = window->HenterTitelVentehjul()->isVisible();
        note = window->Infomaerkat()->isVisible() ? window->Infomaerkat()->text() : QString();
        releaseSlow = true;
    });
    // Does not return before the check has ended, so the timer above has to release the slow page
    // from inside this call. It also keeps the captured locals alive while the lambda runs.
    ASSERT_TRUE(Trigger("EditGetTitle"));

    EXPECT_TRUE(wheelShown);
    EXPECT_EQ(note, "Gets Title...");
    EXPECT_FALSE(window->HenterTitelVentehjul()->isVisible());
    EXPECT_FALSE(window->Infomaerkat()->isVisible());
    EXPECT_EQ(window->Henvisning()->TitelForUrl(), "Slow page");
    EXPECT_EQ(window->WindowTitle(), "Slow"); // a link with a file keeps its file's name
    EXPECT_TRUE(desktop->sheets.empty());
}

TEST_F(TitleCheck, EscapeStopsGetTitleAtOnceWithoutAMessageAndStoresNothing) {
    auto* window = NewWindow(WriteDocument("Slow.html", "Slow", Url("/slow")));
    Activate(window);

    bool wheelShown = false;
    QTimer::singleShot(300, window, [&] {
        wheelShown = window->HenterTitelVentehjul()->isVisible();
        QTest::keyClick(window->Urlfelt(), Qt::Key_Escape);
    });
    // releaseSlow is not set in this test, so it is Escape that ends the wait.
    ASSERT_TRUE(Trigger("EditGetTitle"));

    EXPECT_TRUE(wheelShown);
    EXPECT_EQ(slowAnswered, 0) << "the check returned before the server answered";
    EXPECT_FALSE(window->Henvisning()->ErTjekketPaaInternet());
    EXPECT_EQ(window->Henvisning()->TitelForUrl(), QString());
    EXPECT_TRUE(desktop->sheets.empty());
    EXPECT_FALSE(window->HenterTitelVentehjul()->isVisible());
    EXPECT_FALSE(window->Infomaerkat()->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TitleCheck, TypingWhileGetTitleWaitsChangesNothing) {
    auto* window = NewWindow(WriteDocument("Slow.html", "Slow", Url("/slow")));
    Activate(window);

    QTimer::singleShot(300, window, [&] {
        QTest::keyClicks(window->Urlfelt(), "typed");
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier); // Close
        releaseSlow = true;
    });
    ASSERT_TRUE(Trigger("EditGetTitle"));

    EXPECT_EQ(window->Urlfelt()->text(), Url("/slow"));
    EXPECT_EQ(window->Henvisning()->TitelForUrl(), "Slow page");
    // Would bring out a close that was merely put off: the Ctrl+W sent during the wait must have
    // been dropped.
    LetClosedWindowsGo();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TitleCheck, ClosingTheWindowStopsGetTitleAndThenCloses) {
    QPointer<wVindueHenvisningsdokument> window = NewWindow(WriteDocument("Slow.html", "Slow", Url("/slow")));
    Activate(window);

    // The window is asked to close in the middle of the check. That ends the check first and
    // closes the window later, which is why the closed event is waited for and not read right
    // after Trigger.
    QTimer::singleShot(300, window, [&] { window->close(); });
    ASSERT_TRUE(Trigger("EditGetTitle"));

    EXPECT_EQ(slowAnswered, 0) << "the check returned before the server answered";
    EXPECT_TRUE(desktop->sheets.empty());
    ASSERT_TRUE(WaitFor([this] { return app.events.contains("closed Slow"); }));
    LetClosedWindowsGo();
    EXPECT_TRUE(window.isNull());
}

TEST_F(TitleCheck, ASlowBackgroundCheckTurnsTheWheelWithoutANote) {
    auto* window = NewWindow();

    Type(window, Url("/slow"));
    ASSERT_TRUE(WaitFor([this] { return slowStarted > 0; }));

    EXPECT_TRUE(WaitFor([window] { return window->HenterTitelVentehjul()->isVisible(); }, 1500));
    // The note belongs to the Get Title command; a background check shows the wheel alone.
    EXPECT_FALSE(window->Infomaerkat()->isVisible());
    releaseSlow = true;
    ASSERT_TRUE(WaitFor([window] { return window->WindowTitle() == "Slow page"; }));
    EXPECT_TRUE(WaitFor([window] { return !window->HenterTitelVentehjul()->isVisible(); }, 1500));
    EXPECT_TRUE(desktop->sheets.empty());
}

// The background check stays quiet about this same page, but a user who asked for the title is
// told why there is none.
TEST_F(TitleCheck, GetTitleChecksAgainAndReportsAFailure) {
    auto* window = NewWindow(WriteDocument("No title.html", "No title", Url("/notitle")));
    Activate(window);

    ASSERT_TRUE(Trigger("EditGetTitle"));

    // Opening the document fetched nothing, so the single hit is the command's own.
    EXPECT_EQ(Hits("/notitle"), 1);
    ASSERT_EQ(desktop->sheets.size(), 1u);
    const MessageSheet& sheet = desktop->sheets.front();
    EXPECT_EQ(sheet.icon, MessageIcon::Caution);
    EXPECT_EQ(sheet.message, "The Title Could Not Be Found");
    EXPECT_EQ(sheet.explanation, "The document contains no title.");
    EXPECT_EQ(sheet.actionCaption, "OK");
    EXPECT_TRUE(sheet.alternateCaption.isEmpty());
    EXPECT_TRUE(sheet.cancelCaption.isEmpty());
}

TEST_F(TitleCheck, GetTitleChecksEvenACheckedLink) {
    auto* window = NewWindow();
    Activate(window);
    Type(window, Url("/page"));
    ASSERT_TRUE(WaitFor([window] { return window->WindowTitle() == "Weekly news"; }));
    // Includes the background check. Get Title must add one fetch of its own instead of reusing
    // that result.
    const int before = Hits("/page");

    ASSERT_TRUE(Trigger("EditGetTitle"));

    EXPECT_EQ(Hits("/page"), before + 1);
    EXPECT_TRUE(desktop->sheets.empty());
}

} // namespace
} // namespace pindlo::test
