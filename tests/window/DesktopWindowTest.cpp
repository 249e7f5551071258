// What a Linux desktop expects of the window: a layout that follows the font, names and access
// keys for assistive tools, the modified mark, and drops from browsers and file managers.

#include "AccessKeys.h"
#include "Tekster.h"
#include "WindowTestFixture.h"
#include "cHenvisning.h"
#include "cProgressWheel.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QWindow>

namespace pindlo::test {
namespace {

using DesktopWindow = WindowTest;

// The interface belongs to Qt's accessibility cache, so it is not deleted here.
QString AccessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(which) : QStringLiteral("(none)");
}

// The window at one point size, as a desktop with that system font would make it.
class FontSize : public DesktopWindow, public ::testing::WithParamInterface<int> {
protected:
    // The application font is set before the test body builds its window, so the window is laid
    // out with that font from the start rather than adapted afterwards.
    void SetUp() override {
        DesktopWindow::SetUp();
        standardFont = QApplication::font();
        QFont font = standardFont;
        font.setPointSize(GetParam());
        QApplication::setFont(font);
    }
    // The application font is shared by the whole process. Without putting the saved one back,
    // tests that run later would measure their windows with this test's size.
    void TearDown() override {
        DesktopWindow::TearDown();
        QApplication::setFont(standardFont);
    }
    QFont standardFont;
};

TEST_P(FontSize, NothingIsCutAndTheWindowGrowsToFit) {
    auto* window = NewWindow();
    window->VisInfo(Url("/page"), true); // the larger of the information line's two styles
    QWidget* content = window->centralWidget();
    QLabel* label = window->Urlmaerkat();
    QLineEdit* field = window->Urlfelt();
    QPushButton* button = window->ArkiverOgLukknap();
    QLineEdit* info = window->Infomaerkat();
    // The metrics come from the window's own font, so the height limits below grow with the tested
    // point size instead of being fixed pixel counts.
    const QFontMetrics metrics(window->font());

    // Each text has the room its style asks for; never less than at the standard font.
    EXPECT_GE(label->width(), label->minimumSizeHint().width());
    EXPECT_GE(label->height(), metrics.height());
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_GE(button->height(), metrics.height());
    EXPECT_GE(field->height(), field->minimumSizeHint().height());
    EXPECT_GE(info->height(), metrics.height());
    EXPECT_GE(label->size().width(), 55);
    EXPECT_GE(button->width(), 113);
    EXPECT_GE(button->height(), 20);

    // Still the Part's arrangement: two rows, margins kept, nothing overlapping.
    EXPECT_EQ(label->x(), 20);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 before the 12 pixel
    // gap. A label at x 20 that is 55 wide ends at pixel 74, so the field starts at 87.
    EXPECT_EQ(field->x(), label->geometry().right() + 1 + 12);
    // The same inclusive edge seen from the other side: in a content area 587 wide the field's
    // last pixel is 566, which leaves 20 free pixels, 567 to 586.
    EXPECT_EQ(field->geometry().right(), content->width() - 1 - 20);
    EXPECT_EQ(info->x(), field->x());
    EXPECT_EQ(button->geometry().right(), content->width() - 1 - 20);
    EXPECT_LT(info->geometry().right(), button->x());
    EXPECT_GT(button->y(), field->geometry().bottom());
    EXPECT_LE(button->geometry().bottom(), content->height() - 20);
    EXPECT_GE(content->height(), 87);
    EXPECT_EQ(window->minimumHeight(), window->maximumHeight()); // only the width can change
    EXPECT_GE(window->width(), 587);

    // Wider and narrower: the height stays, the button keeps its size.
    const QSize buttonSize = button->size();
    const int height = content->height();
    // 2000 stretches the window, while 100 asks for less than it allows, so the content must stop
    // at 400 or more. Both also ask for 200 extra pixels of height, which the equal minimum and
    // maximum height must refuse.
    for (const int width : {2000, 100}) {
        window->resize(width, window->height() + 200);
        // Layout work can be waiting as posted events, so these run before anything is measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(content->height(), height);
        EXPECT_EQ(button->size(), buttonSize);
        EXPECT_GE(content->width(), 400);
        EXPECT_EQ(button->geometry().right(), content->width() - 1 - 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, FontSize, ::testing::Values(10, 13, 16));

// Unlike the FontSize tests, the font changes here on a window that already exists, so its layout
// has to be worked out again rather than just once at the start.
TEST_F(DesktopWindow, ALargerFontMakesTheWindowTallerAtOnce) {
    auto* window = NewWindow();
    const int standardHeight = window->centralWidget()->height();
    QFont font = window->font();
    font.setPointSize(16);
    window->setFont(font);
    QCoreApplication::processEvents();
    EXPECT_GT(window->centralWidget()->height(), standardHeight);
    EXPECT_GE(window->ArkiverOgLukknap()->width(), window->ArkiverOgLukknap()->sizeHint().width());
}

TEST_F(DesktopWindow, EveryControlHasANameAndADescription) {
    auto* window = NewWindow();
    const QList<QWidget*> controls = {window->Urlmaerkat(), window->Urlfelt(), window->ArkiverOgLukknap(),
                                      window->Infomaerkat(), window->HenterTitelVentehjul()};
    for (QWidget* control : controls) {
        // The expectations in this loop share their lines for all five controls, so a failure
        // could not be placed without the control's name in the trace.
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(AccessibleText(control, QAccessible::Name).isEmpty());
        EXPECT_FALSE(AccessibleText(control, QAccessible::Description).isEmpty());
    }
    // A screen reader names the field by its label, without the access key's marker.
    EXPECT_EQ(AccessibleText(window->Urlfelt(), QAccessible::Name), "Url:");
    EXPECT_EQ(AccessibleText(window->Urlmaerkat(), QAccessible::Name), "Url:");
    EXPECT_EQ(AccessibleText(window->ArkiverOgLukknap(), QAccessible::Name), "Save and Close");
    // Qt moves the focus to a label's buddy when the label's access key is pressed, so this link
    // is what makes the label's key lead to the field.
    EXPECT_EQ(window->Urlmaerkat()->buddy(), window->Urlfelt());
}

TEST_F(DesktopWindow, TheRedirectedAddressIsReadOnlyTextAScreenReaderReads) {
    auto* window = NewWindow();
    Type(window, Url("/moved"));
    QLineEdit* info = window->Infomaerkat();
    // The line appears only after the background check has followed the redirection, so its text
    // is read after this wait. It then shows the address arrived at, "/page", and not the typed
    // "/moved".
    ASSERT_TRUE(WaitFor([info] { return info->isVisible(); }));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(info);
    ASSERT_NE(accessible, nullptr);
    // A line edit keeps this role even when it cannot be edited. The readOnly state below is what
    // tells an assistive tool the difference.
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_FALSE(accessible->state().disabled);
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
              Url("/page"));

    // It can be selected and copied, but not typed into.
    info->selectAll();
    EXPECT_EQ(info->selectedText(), Url("/page"));
    // The keys go straight to the line itself, so it is the line that refuses them and not a lack
    // of focus.
    QTest::keyClicks(info, "xyz");
    EXPECT_EQ(info->text(), Url("/page"));
}

TEST_F(DesktopWindow, TabGoesFromTheFieldToTheButtonPastTheInformationLine) {
    auto* window = NewWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check at the end depends on this step.
    Activate(window);
    Type(window, Url("/moved"));
    // Tab skips hidden widgets anyway. Only with the information line visible does the test show
    // that the line is left out of the tab order.
    ASSERT_TRUE(WaitFor([window] { return window->Infomaerkat()->isVisible(); }));
    window->Urlfelt()->setFocus();
    QTest::keyClick(window->Urlfelt(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->ArkiverOgLukknap());
}

TEST_F(DesktopWindow, AccessKeysReachTheFieldAndTheButton) {
    auto* window = NewWindow();
    Activate(window);
    Type(window, Url("/page"));
    // The focus starts on the button so that finding it on the field after Alt+U proves that the
    // key moved it.
    window->ArkiverOgLukknap()->setFocus();

    QTest::keyClick(window, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->Urlfelt());

    desktop->saveAnswers.push_back(std::nullopt); // cancel the save dialog the button brings
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    // Qt answers a button's shortcut with an animated click, which fires a moment after the key.
    // The dialog is therefore waited for and not expected at once.
    EXPECT_TRUE(WaitFor([this] { return desktop->saveDialogs.size() == 1; }));
}

TEST(AccessKeys, NeverClashWithTheMenusInEnglishOrDanish) {
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("da")}) {
        SCOPED_TRACE(language.toStdString());
        QMenu file(Tekster::kMenuFile(language));
        QMenu edit(Tekster::kMenuEdit(language));
        QMenu windows(Tekster::kMenuWindow(language));
        QSet<QChar> taken = AccessKeys::OfMenus({&file, &edit, &windows});
        // The set holds a letter once, so a size of three means that the three menus have a key
        // apiece and share none.
        ASSERT_EQ(taken.size(), 3);
        // This copy is made before the marking, so the checks below compare with the menus'
        // letters alone, whatever Mark() does to the set it is given.
        const QSet<QChar> menus = taken;

        const QString label = AccessKeys::Mark(Tekster::kWindowLabelUrl(language), taken);
        // The button is marked with the same set that the label's marking used, and the two keys
        // must still come out different.
        const QString button = AccessKeys::Mark(Tekster::kWindowButtonSaveAndClose(language), taken);
        const QChar labelKey = AccessKeys::Of(label);
        const QChar buttonKey = AccessKeys::Of(button);
        // A text without a key would pass the comparison with the menus' letters, so a null key is
        // ruled out first.
        EXPECT_FALSE(labelKey.isNull());
        EXPECT_FALSE(buttonKey.isNull());
        EXPECT_FALSE(menus.contains(labelKey));
        EXPECT_FALSE(menus.contains(buttonKey));
        EXPECT_NE(labelKey, buttonKey);
        // Only the marker is added: the text reads as before.
        EXPECT_EQ(QString(label).remove(u'&'), Tekster::kWindowLabelUrl(language));
        EXPECT_EQ(QString(button).remove(u'&'), Tekster::kWindowButtonSaveAndClose(language));
    }
}

TEST(AccessKeys, KeepATranslationsOwnKeyAndSkipTakenLetters) {
    // `taken` lists the letters in use, one character for each, in lower case. They block capitals
    // too: the "s" in "fews" rules out the S of "Save", and the mark moves on to the a.
    struct Row {
        const char* text;
        const char* taken;
        const char* marked;
    };
    // The first free letter gets the mark. In "Gem og luk" both G and e are taken, so m is marked.
    // In "R&&D notes" R is taken and the ampersand pair is passed over whole, so the new marker
    // stands in front of D as a third ampersand.
    const Row rows[] = {
        {"Url:", "few", "&Url:"},
        {"Save and Close", "fews", "S&ave and Close"},
        {"Gem og luk", "fevg", "Ge&m og luk"},
        {"&Adresse:", "a", "&Adresse:"},    // its own, even if taken
        {"R&&D notes", "r", "R&&&D notes"}, // "&&" is a literal ampersand
        {"12:", "", "12:"},                 // no letter to mark
        {"Ål:", "", "&Ål:"},
    };
    for (const Row& row : rows) {
        // A new set for every row keeps the letters of one row from blocking those of the next.
        QSet<QChar> taken;
        for (const QChar c : QString::fromUtf8(row.taken))
            taken.insert(c);
        EXPECT_EQ(AccessKeys::Mark(QString::fromUtf8(row.text), taken), QString::fromUtf8(row.marked))
            << row.text;
    }
}

TEST_F(DesktopWindow, ModifiedMarkShowsExactlyWhileAnAddressIsUnsaved) {
    auto* window = NewWindow();
    // The title with the modified mark is read from the native window, which exists only once the
    // widget has been created on the desktop. A null handle would crash the lines below, so the
    // test ends here instead.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowHandle()->title(), "Untitled Link");

    Type(window, Url("/page"));
    // The mark is set by the typing itself, before the page's title has been fetched.
    EXPECT_TRUE(window->isWindowModified());
    ASSERT_TRUE(WaitFor([window] { return window->WindowTitle() == "Weekly news"; }));
    EXPECT_EQ(window->windowHandle()->title(), "Weekly news*");
    EXPECT_EQ(window->WindowTitle(), "Weekly news"); // the title itself is the page's
    EXPECT_EQ(app.titles.back(), "Weekly news");

    ClearField(window); // unsaved, but there is nothing to lose
    EXPECT_FALSE(window->isWindowModified());

    Type(window, Url("/page"));
    // The answer is queued before the save action, because the dialog takes it while the action
    // runs. The chosen file name without its ending then becomes the title: "Saved.html" gives
    // "Saved".
    desktop->saveAnswers.push_back(PathOnDesktop("Saved.html"));
    window->_FileSave_Action();
    ASSERT_TRUE(window->Henvisning()->Arkiveret());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowHandle()->title(), "Saved");

    Type(window, "x");
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(DesktopWindow, OpenedDocumentIsUnmodifiedUntilEdited) {
    // Qt reads "[*]" in a window title as the place for the modified mark. A title that contains
    // those characters has to be escaped, or they would vanish while the document is unmodified
    // and turn into a bare "*" after an edit.
    auto* window = NewWindow(WriteDocument("Tips [*].html", "Tips [*]", Url("/page")));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowHandle()->title(), "Tips [*]");
    // The cursor goes behind the address with nothing selected, so the typed "?x" extends the
    // address.
    window->Urlfelt()->end(false);
    Type(window, "?x");
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->windowHandle()->title(), "Tips [*]*");
}

// A drop as the desktop delivers it: enter, move, drop, on `target`. True when it was taken.
bool Drop(QWidget* target, const QMimeData& data) {
    // The point is in the target's own coordinates. The events only borrow `data`, so the caller
    // keeps it alive until Drop() returns. sendEvent() delivers directly, and the results can be
    // checked right after the call.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A desktop sends no drop to a widget that refused the drag on entry, so the sequence ends
    // here as well.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// The caller owns the result; the tests below hold it in a unique_ptr.
QMimeData* Urls(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

TEST_F(DesktopWindow, ADroppedWebAddressBecomesTheAddressAndIsCheckedAtOnce) {
    auto* window = NewWindow();
    // Text is already in the field so that the test can tell replacing from inserting: afterwards
    // the field must hold the dropped address alone.
    Type(window, "old text");
    const std::unique_ptr<QMimeData> link(Urls({QUrl(Url("/page"))}));
    // Onto the field, as from a browser's address bar.
    ASSERT_TRUE(Drop(window->Urlfelt(), *link));
    EXPECT_EQ(window->Urlfelt()->text(), Url("/page"));
    EXPECT_EQ(window->Henvisning()->Url(), Url("/page"));
    // The check may already be over when this line runs, so a request counted at the server is
    // accepted as well as a thread still running.
    EXPECT_TRUE(window->IsUpdateTitleThreadRunning() || Hits("/page") > 0); // no wait for the tick
    ASSERT_TRUE(WaitFor([window] { return window->WindowTitle() == "Weekly news"; }));
    EXPECT_TRUE(window->ArkiverOgLukknap()->isEnabled());

    // Plain text that is an address, onto the window's free space.
    QMimeData text;
    // Blanks in front and a line break behind, as copied text often has, must be gone from the
    // address that reaches the field.
    text.setText(QStringLiteral("  ") + Url("/other") + QStringLiteral("\n"));
    ASSERT_TRUE(Drop(window->centralWidget(), text));
    EXPECT_EQ(window->Urlfelt()->text(), Url("/other"));
    EXPECT_TRUE(WaitFor([window] { return window->WindowTitle() == "Other page"; }));
    EXPECT_TRUE(app.events.filter("open-dropped").isEmpty());
}

TEST_F(DesktopWindow, DroppedFilesOpenThroughTheApplication) {
    auto* window = NewWindow();
    const FolderItem one = WriteDocument("One.html", "One", Url("/page"));
    const FolderItem two = WriteDocument("Two.html", "Two", Url("/other"));
    // One drop mixes two local files with a web address, so the window has to sort them by kind.
    const std::unique_ptr<QMimeData> files(
        Urls({QUrl::fromLocalFile(one.Path()), QUrl::fromLocalFile(two.Path()),
              QUrl(QStringLiteral("https://example.org/"))}));
    ASSERT_TRUE(Drop(window->Urlfelt(), *files));
    // Both paths arrive in a single event, joined by "|" in the order dropped, so the application
    // is asked once for the whole drop and not once per file. The web address is not among them.
    EXPECT_EQ(app.events.filter("open-dropped"),
              QStringList({"open-dropped " + one.Path() + "|" + two.Path()}));
    EXPECT_EQ(window->Urlfelt()->text(), "https://example.org/"); // the address among them
}

TEST_F(DesktopWindow, WhatIsNoAddressOrFileIsLeftToTheField) {
    auto* window = NewWindow();
    Type(window, "abc");
    window->Urlfelt()->setCursorPosition(3);

    // Both are valid URLs, but neither is a web address or a local file. The window's free space
    // therefore refuses the drop and the field keeps its text.
    const std::unique_ptr<QMimeData> foreign(
        Urls({QUrl(QStringLiteral("ftp://example.org/")), QUrl(QStringLiteral("javascript:alert(1)"))}));
    EXPECT_FALSE(Drop(window->centralWidget(), *foreign));
    EXPECT_EQ(window->Urlfelt()->text(), "abc");

    // Words are dropped into the field as text, as before.
    QMimeData words;
    words.setText(QStringLiteral("def"));
    // The same words meet two answers: the free space has no use for plain text, while the field
    // accepts it through its ordinary text drop.
    EXPECT_FALSE(Drop(window->centralWidget(), words));
    EXPECT_TRUE(Drop(window->Urlfelt(), words));
    // Where the words land depends on the drop point, the middle of the field, and on the font's
    // widths. The test therefore asks only that both pieces of text are there.
    EXPECT_TRUE(window->Urlfelt()->text().contains("def"));
    EXPECT_TRUE(window->Urlfelt()->text().contains("abc"));
    EXPECT_TRUE(app.events.filter("open-dropped").isEmpty());
}

} // namespace
} // namespace pindlo::test
