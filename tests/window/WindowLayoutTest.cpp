// The window's layout, construction and presentation.

#include "Tekster.h"
#include "WindowTestFixture.h"
#include "cHenvisning.h"
#include "cProgressWheel.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace pindlo::test {
namespace {

using WindowLayout = WindowTest;

// The window is checked before any event or key reaches the test's hands, so these are the values
// the constructor leaves behind. Empty() speaks of the address field and Document() of the file: a
// new link has neither text nor file.
TEST_F(WindowLayout, NewWindowShowsAnEmptyUntitledLink) {
    auto* window = NewWindow();

    EXPECT_EQ(window->WindowTitle(), "Untitled Link");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Urlfelt()->text().isEmpty());
    EXPECT_TRUE(window->Urlfelt()->isEnabled());
    EXPECT_FALSE(window->Urlfelt()->isReadOnly());
    // The texts as shown; the "&" marks the access key (underlined, Alt+U), not a character.
    EXPECT_EQ(window->Urlmaerkat()->text(), "&Url:");
    EXPECT_EQ(window->Urlmaerkat()->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(window->HenterTitelVentehjul()->isVisible());
    EXPECT_FALSE(window->Infomaerkat()->isVisible());
    EXPECT_EQ(window->Infomaerkat()->text(), QString(QChar(0x2026)));
    EXPECT_EQ(window->ArkiverOgLukknap()->text(), "&Save and Close");
    EXPECT_FALSE(window->ArkiverOgLukknap()->isEnabled());
    EXPECT_TRUE(window->ArkiverOgLukknap()->isDefault());
    EXPECT_TRUE(window->Empty());
    EXPECT_FALSE(window->Document().has_value());
    EXPECT_TRUE(window->OpdaterTitelTimer().isActive());
    // The 500 milliseconds are the tick a window gets when no WindowTiming is passed;
    // NewQuickWindow passes 20 instead.
    EXPECT_EQ(window->OpdaterTitelTimer().interval(), 500);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // findChildren searches the whole tree below the window, so nested widgets are covered too;
    // the object name tells which one failed.
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        EXPECT_TRUE(child->toolTip().isEmpty()) << child->objectName().toStdString();
    }
    // The first title reaches the application before the window is listed.
    EXPECT_EQ(app.events, QStringList({"title Untitled Link", "opened Untitled Link"}));
}

// The field keeps 20 pixels free at the right: 587 - 87 - 20 = 480, hence width - 107. The button
// keeps its size and the same margin: 587 - 133 = 454 and 454 + 113 = 567. The information line
// ends 12 pixels before the button: 87 + 355 = 442, hence width - 232. The label and the wheel
// stay where they are.
TEST_F(WindowLayout, ControlsFollowTheWidthAndTheHeightStaysFixed) {
    auto* window = NewWindow();
    QWidget* content = window->centralWidget();
    EXPECT_EQ(content->size(), QSize(587, 87));
    EXPECT_EQ(window->Urlfelt()->geometry(), QRect(87, 14, 480, 22));
    EXPECT_EQ(window->Urlmaerkat()->geometry(), QRect(20, 15, 55, 20));
    EXPECT_EQ(window->HenterTitelVentehjul()->geometry(), QRect(59, 51, 16, 16));
    EXPECT_EQ(window->Infomaerkat()->geometry(), QRect(87, 47, 355, 20));
    EXPECT_EQ(window->ArkiverOgLukknap()->geometry(), QRect(454, 47, 113, 20));

    struct Row {
        int asked;
        int width;
    };
    // The width is held between 400 and 32000: asking for 250 gives 400, asking for 40000 gives
    // 32000. One window goes through all the rows, so the last one also shows that the extremes
    // leave nothing behind. Each resize asks for 300 pixels more height, and the content must
    // still be 87 high.
    for (const Row row : {Row{800, 800}, Row{250, 400}, Row{40000, 32000}, Row{587, 587}}) {
        window->resize(row.asked, window->height() + 300);
        // Pending layout and resize events must run before the geometry is read.
        QCoreApplication::processEvents();
        SCOPED_TRACE(row.asked);
        EXPECT_EQ(content->size(), QSize(row.width, 87));
        EXPECT_EQ(window->Urlfelt()->geometry(), QRect(87, 14, row.width - 107, 22));
        EXPECT_EQ(window->Infomaerkat()->geometry(), QRect(87, 47, row.width - 232, 20));
        EXPECT_EQ(window->ArkiverOgLukknap()->geometry(), QRect(row.width - 133, 47, 113, 20));
        EXPECT_EQ(window->Urlmaerkat()->geometry(), QRect(20, 15, 55, 20));
        EXPECT_EQ(window->HenterTitelVentehjul()->geometry(), QRect(59, 51, 16, 16));
    }
}

// The address is typed first because it enables the button, and a disabled button cannot take the
// focus. The window has to be active for focusWidget() to report one of its controls.
TEST_F(WindowLayout, TabMovesFromTheFieldToTheButton) {
    auto* window = NewWindow();
    Activate(window);
    Type(window, "127.0.0.1:1/x");
    window->Urlfelt()->setFocus();
    QTest::keyClick(window->Urlfelt(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->ArkiverOgLukknap());
    EXPECT_EQ(window->Urlfelt()->text(), "127.0.0.1:1/x"); // Tab is not typed
}

// Empty and a disabled button are different answers. Spaces alone count as empty; "localhost:1"
// and the broken port "84x3" are text, so the window is not empty, yet they do not enable the
// button. Spaces around a usable address do no harm.
TEST_F(WindowLayout, ButtonFollowsTheAddress) {
    struct Row {
        const char* typed;
        bool button;
        bool empty;
    };
    const Row rows[] = {
        {"", false, true},
        {"   ", false, true},
        {"localhost:1", false, false},
        {"http://127.0.0.1:84x3/", false, false},
        {"127.0.0.1:1/x", true, false},
        {" 127.0.0.1:1/x ", true, false},
    };
    auto* window = NewWindow();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // The rows share one window and Type adds to what is there, so without this each address
        // would run on from the one before.
        ClearField(window);
        Type(window, QString::fromUtf8(row.typed));
        EXPECT_EQ(window->ArkiverOgLukknap()->isEnabled(), row.button);
        EXPECT_EQ(window->Empty(), row.empty);
    }
}

// The second argument of VisInfo picks the style: false gives the placeholder colour and a smaller
// font, true the window's own text colour and font.
TEST_F(WindowLayout, InformationLineHasAProminentAndADimmedStyle) {
    auto* window = NewWindow();
    QLineEdit* info = window->Infomaerkat();

    window->VisInfo("http://127.0.0.1/found", false);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->text(), "http://127.0.0.1/found");
    // Dimmed by colour, still enabled: a screen reader passes disabled text over.
    EXPECT_TRUE(info->isEnabled());
    EXPECT_EQ(info->palette().color(QPalette::Text), info->palette().color(QPalette::PlaceholderText));
    // Without this the dimmed colour could equal the normal one and the check above would still
    // pass.
    EXPECT_NE(info->palette().color(QPalette::Text), window->palette().color(QPalette::WindowText));
    // QFontInfo gives the size in use; QFont::pixelSize() is -1 for a font set in points.
    EXPECT_LT(QFontInfo(info->font()).pixelSize(), QFontInfo(window->font()).pixelSize());

    window->VisInfo("Gets Title...", true);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(info->isEnabled());
    EXPECT_EQ(info->palette().color(QPalette::Text), window->palette().color(QPalette::WindowText));
    // The prominent style follows the dimmed one here, so it must also undo the smaller font.
    EXPECT_EQ(info->font(), window->font());

    window->SkjulInfo();
    EXPECT_FALSE(info->isVisible());
    // Hiding leaves the text in place, so a test for "no information" has to ask for visibility,
    // not for an empty text.
    EXPECT_EQ(info->text(), "Gets Title...");
}

// Qt takes "[*]" in a widget's title as the place of its modified mark and leaves it out of what
// is shown. A page title may hold these characters, so both the window's own title and the native
// one must keep them.
TEST_F(WindowLayout, TitleWritesTellTheApplicationAndShowAsGiven) {
    auto* window = NewWindow();
    // Drops the "title" and "opened" events of construction, so that the one write below must
    // account for the whole list.
    app.events.clear();

    window->WindowTitle("Tips [*] and tricks");

    EXPECT_EQ(window->WindowTitle(), "Tips [*] and tricks");
    // The native window is null until it has been created, and the next line uses it.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->title(), "Tips [*] and tricks");
    EXPECT_EQ(app.events, QStringList({"title Tips [*] and tricks"}));
}

TEST_F(WindowLayout, OpenedDocumentShowsItsFileAndAddress) {
    const FolderItem file = WriteDocument("Weekly news.html", "Weekly news", Url("/page"));

    auto* window = NewWindow(file);

    EXPECT_EQ(window->WindowTitle(), "Weekly news");
    EXPECT_EQ(window->Urlfelt()->text(), Url("/page"));
    EXPECT_TRUE(window->ArkiverOgLukknap()->isEnabled());
    EXPECT_FALSE(window->Empty());
    ASSERT_TRUE(window->Document().has_value());
    // SaveInfo stands for the file's identity: the window must hold the very file it was given.
    EXPECT_EQ(window->Document()->SaveInfo(), file.SaveInfo());
    EXPECT_TRUE(window->Henvisning()->Arkiveret()); // putting the address in the field changed nothing
}

TEST_F(WindowLayout, FailedOpenLeavesOneMessageAndNoWindow) {
    // Far larger than any link document: the reader refuses it.
    const QString path = PathOnDesktop("huge.html");
    {
        // The inner block closes the file before the window opens it. resize sets the length,
        // 209,715,200 bytes, without writing them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(200) * 1024 * 1024));
    }

    QPointer<wVindueHenvisningsdokument> window = NewWindow(FolderItem(path));
    window->Show(); // the application shows it right after construction

    EXPECT_EQ(desktop->messageBoxes, QStringList({"Error opening file."}));
    // Below it: the file, and why.
    EXPECT_EQ(desktop->messageBoxExplanations, QStringList({path + u'\n' + Tekster::kErrorReasonTooLarge()}));
    // The failure is told in a message box of its own, not in a sheet on the window that is about
    // to go.
    EXPECT_TRUE(desktop->sheets.empty());
    EXPECT_TRUE(app.open.empty());
    // Even a failed open announces the window and then its closing. Titles may come earlier, so
    // only the last two events are looked at, and this guards the index size - 2.
    ASSERT_GE(app.events.size(), 2);
    EXPECT_TRUE(app.events.at(app.events.size() - 2).startsWith("opened "));
    EXPECT_TRUE(app.events.back().startsWith("closed "));
    // The closed window is deleted later, from the event loop, so the pointer can still be used
    // here; it becomes null after LetClosedWindowsGo.
    EXPECT_FALSE(window->isVisible());
    LetClosedWindowsGo();
    EXPECT_TRUE(window.isNull());
}

// Close() only schedules the deletion, so Show() is called on a living object. "closed" staying
// the last event shows that the late call announced nothing either.
TEST_F(WindowLayout, ShowHasNoEffectOnceClosed) {
    QPointer<wVindueHenvisningsdokument> window = NewWindow();
    EXPECT_TRUE(window->Close());
    window->Show();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(app.events.back(), "closed Untitled Link");
    EXPECT_TRUE(app.open.empty());
    LetClosedWindowsGo();
    EXPECT_TRUE(window.isNull());
}

TEST_F(WindowLayout, OnlyTheActiveWindowIsInFront) {
    auto* first = NewWindow();
    auto* second = NewWindow();

    Activate(first);
    EXPECT_TRUE(first->IsInFront());
    EXPECT_FALSE(second->IsInFront());

    Activate(second);
    // Activate waits for the second window alone; the first may learn a little later that it lost
    // its place.
    EXPECT_TRUE(WaitFor([first] { return !first->IsInFront(); }));
    EXPECT_TRUE(second->IsInFront());
}

} // namespace
} // namespace pindlo::test
