// Dialogs stay on the screen whatever a page's title or address holds: long texts are shortened
// or broken, the save dialog's name field keeps its room.
#include "DialogText.h"
#include "DialogWatch.h"
#include "QtDesktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

// The ellipsis counts towards the length. For "abcdefg" and 6, five units remain for the text, two
// in front and three behind: the odd one goes to the end. Each emoji is two UTF-16 units, so a
// length of 5 leaves one whole emoji on either side. A text that just fits, such as "abcdef" at 6,
// comes back without an ellipsis.
TEST(DialogText, ShortensInTheMiddleWithoutSplittingACharacter) {
    const struct {
        QString text;
        qsizetype length;
        QString shortened;
    } cases[] = {
        {u"abcdef"_s, 6, u"abcdef"_s},
        {u"abcdefg"_s, 6, u"ab\u2026efg"_s},
        {u"\U0001F600\U0001F600\U0001F600\U0001F600"_s, 5, u"\U0001F600\u2026\U0001F600"_s},
        {QString(2000, u'x'), 300, QString(149, u'x') + u"\u2026"_s + QString(150, u'x')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DialogText::Shortened(c.text, c.length), c.shortened) << c.text.left(20).toStdString();
        EXPECT_LE(DialogText::Shortened(c.text, c.length).size(), c.length);
    }
}

// Both a line's length and an unbroken run's length are bounded. The first and last lines hold
// 2000 letters without a space, so they can't be wrapped at a word and must be both cut and given
// break points.
TEST(DialogText, LongLinesAndLongRunsAreFitted) {
    const QString fitted = DialogText::Fitted(u"Entered url: http://example.org/"_s + QString(2000, u'a') +
                                              u"\rshort line\n"_s + QString(2000, u'b'));
    const QStringList lines = fitted.split(QRegularExpression(u"[\r\n]"_s));
    // Fitting must neither add nor drop line ends: one \r and one \n give three lines. The test
    // stops here on another count, since at(1) below needs the line to exist.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(1), u"short line"_s);
    for (const QString& line : lines) {
        // The allowance above kLongestLine is for the break characters put into long runs, about
        // one for each kLongestRun characters.
        EXPECT_LE(line.size(),
                  DialogText::kLongestLine + DialogText::kLongestLine / DialogText::kLongestRun + 1);
        // A zero-width space (U+200B) ends a run just as white space does, because a label may
        // break its line there.
        for (const QString& run : line.split(QRegularExpression(u"[\\s\u200B]"_s)))
            EXPECT_LE(run.size(), DialogText::kLongestRun) << run.toStdString();
    }
    // Short texts stay exactly as they are, their line ends too.
    EXPECT_EQ(DialogText::Fitted(u"Use redirected URL?\rEntered url: http://a.example/\n"_s),
              u"Use redirected URL?\rEntered url: http://a.example/\n"_s);
}

// Runs `show`, which waits for a dialog of type T; once it is up, `inspect` looks at it and the
// dialog is rejected.
template <typename T>
void WhileShown(const std::function<void()>& show, const std::function<void(T&)>& inspect) {
    // The watch is set up before show(), which doesn't return while the dialog is up, and it has
    // to live until show() is done. The dialog is inspected before it is rejected, while it still
    // has its place on the screen. Without the reject, show() would go on waiting.
    const test::DialogWatch watch = test::WatchFor<T>([&](T& dialog) {
        inspect(dialog);
        dialog.reject();
    });
    show();
    // If no dialog of type T came up, inspect never ran and its checks passed unnoticed; this
    // makes that a failure.
    EXPECT_TRUE(watch.Seen());
}

// Works for a dialog and for a button inside it: a child's own position is relative to its parent,
// so the corner is mapped to global coordinates first. The whole rectangle has to lie within the
// area that panels leave free.
void ExpectOnScreen(const QWidget& widget) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QRect shown(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    EXPECT_TRUE(screen.contains(shown))
        << widget.metaObject()->className() << " at " << shown.x() << "," << shown.y() << " " << shown.width()
        << "x" << shown.height() << " beyond " << screen.width() << "x" << screen.height();
}

// Two kinds of 2000 characters: the title has spaces to wrap at (91 times 22 is 2002, cut to
// 2000), while the address is one run without any (19 + 1981).
const QString kLongTitle = QStringLiteral("A title of many words ").repeated(91).left(2000);
const QString kLongAddress = QStringLiteral("http://example.org/") + QString(1981, u'p');

TEST(DialogFit, AQuestionWithALongTitleAndAddressKeepsEveryButtonOnScreen) {
    QtDesktop desktop;
    MessageSheet sheet;
    sheet.message = kLongTitle;
    // The address comes twice, on two lines parted by \r, so the explanation alone has over 4000
    // characters to fit in.
    sheet.explanation = u"Entered url: "_s + kLongAddress + u"\rRedirects to: "_s + kLongAddress;
    sheet.actionCaption = u"Use Redirected"_s;
    sheet.alternateCaption = u"Use Entered"_s;
    sheet.cancelCaption = u"Cancel"_s;
    WhileShown<QMessageBox>([&] { desktop.Sheet(nullptr, sheet); },
                            [](QMessageBox& box) {
                                ExpectOnScreen(box);
                                // The box itself can fit while a button is pushed past its edge,
                                // so each button is measured too.
                                for (const QAbstractButton* button : box.buttons())
                                    ExpectOnScreen(*button);
                            });
}

TEST(DialogFit, TheSaveDialogWithALongTitleKeepsItsButtonsAndItsNameField) {
    QtDesktop desktop;
    QTemporaryDir folder;
    SaveDialog dialog;
    dialog.title = u"Save Link"_s;
    dialog.prompt = u"Save Link to \u201C"_s + kLongTitle + u"\u201D"_s;
    dialog.initialFolder = folder.path();
    // 250 characters of title and five of ending make a name of 255, far wider than the field that
    // shows it.
    dialog.suggestedName = kLongTitle.left(250) + u".html"_s;
    dialog.filter = u"text/html (*.htm *.html)"_s;
    WhileShown<QFileDialog>([&] { EXPECT_FALSE(desktop.ChooseFileToSave(nullptr, dialog)); },
                            [](QFileDialog& chooser) {
                                ExpectOnScreen(chooser);
                                for (const QPushButton* button : chooser.findChildren<QPushButton*>()) {
                                    // A hidden button takes no part in what the user sees, so
                                    // where it lies doesn't matter.
                                    if (button->isVisible())
                                        ExpectOnScreen(*button);
                                }
                                // The name is the one Qt gives the field in its own file dialog; a
                                // platform's native dialog has no such child. A failed ASSERT
                                // leaves only this lambda, so WhileShown still rejects the dialog
                                // and the test doesn't hang.
                                const auto* name = chooser.findChild<QLineEdit*>(u"fileNameEdit"_s);
                                ASSERT_NE(name, nullptr);
                                // The prompt beside it takes no more room than the field has.
                                const auto* prompt = chooser.findChild<QLabel*>(u"fileNameLabel"_s);
                                ASSERT_NE(prompt, nullptr);
                                EXPECT_GE(name->width(), prompt->width());
                                // Being as wide as the prompt isn't enough, as both could be
                                // squeezed: in a dialog 900 pixels wide the field must have at
                                // least 300.
                                EXPECT_GE(name->width(), chooser.width() / 3);
                            });
}

} // namespace
} // namespace pindlo
