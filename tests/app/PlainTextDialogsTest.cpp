// Page titles, addresses and file names reach the desktop's message boxes and save dialog; markup
// in them must show as the characters it is made of, never as headings or images.
#include "DialogWatch.h"
#include "QtDesktop.h"

#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace pindlo {
namespace {

const QString kMarkup = QStringLiteral("<h1>Big</h1><img src=\"file:///usr/share/pixmaps/debian-logo.png\">");

// Runs `show`, which waits for a dialog; once the dialog is up, records the format of every label
// that shows the markup and dismisses the dialog with `dismiss`.
std::vector<Qt::TextFormat> FormatsOfLabelsShowingMarkup(const std::function<void()>& show,
                                                         const std::function<void(QWidget*)>& dismiss) {
    std::vector<Qt::TextFormat> formats;
    const test::DialogWatch watch(
        [](const QWidget& widget) {
            return qobject_cast<const QMessageBox*>(&widget) != nullptr ||
                   qobject_cast<const QFileDialog*>(&widget) != nullptr;
        },
        [&](QWidget& dialog) {
            for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->text().contains(QStringLiteral("<h1>")))
                    formats.push_back(label->textFormat());
            }
            dismiss(&dialog);
        });
    show();
    return formats;
}

void Reject(QWidget* dialog) {
    qobject_cast<QDialog*>(dialog)->reject();
}

TEST(PlainTextDialogs, TheRedirectionQuestionShowsAnAddressWithMarkupAsText) {
    QtDesktop desktop;
    MessageSheet sheet;
    sheet.icon = MessageIcon::Question;
    sheet.message = QStringLiteral("Use the redirected address?");
    sheet.explanation = QStringLiteral("http://a.example/ is redirected to http://b.example/") + kMarkup;
    sheet.actionCaption = QStringLiteral("Use Redirected");
    sheet.cancelCaption = QStringLiteral("Cancel");
    const auto formats = FormatsOfLabelsShowingMarkup([&] { desktop.Sheet(nullptr, sheet); }, Reject);
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats.front(), Qt::PlainText);
}

// What was left undone: a warning, the items one a line behind Details, markup in a file name
// kept as written.
TEST(PlainTextDialogs, AMessageWithDetailsListsThemBehindItsDetailsAsText) {
    QtDesktop desktop;
    const QStringList details{QStringLiteral("/links/a.url was not updated."),
                              kMarkup + QStringLiteral(".url")};
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString shown;
    const test::DialogWatch watch(
        [](const QWidget& widget) { return qobject_cast<const QMessageBox*>(&widget); },
        [&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            icon = box.icon();
            shown = box.detailedText();
            box.accept();
        });
    desktop.MessageWithDetails(QStringLiteral("2 files were left as they were."), details);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(shown.split(QLatin1Char('\n')), details);
}

TEST(PlainTextDialogs, MessagesShowTheirTextAsText) {
    QtDesktop desktop;
    MessageSheet sheet;
    sheet.message = kMarkup;
    sheet.explanation = kMarkup;
    sheet.actionCaption = QStringLiteral("OK");
    const auto sheetFormats = FormatsOfLabelsShowingMarkup([&] { desktop.Sheet(nullptr, sheet); }, Reject);
    EXPECT_EQ(sheetFormats, std::vector<Qt::TextFormat>({Qt::PlainText, Qt::PlainText}));
    const auto boxFormats = FormatsOfLabelsShowingMarkup([&] { desktop.MessageBox(kMarkup); }, Reject);
    EXPECT_EQ(boxFormats, std::vector<Qt::TextFormat>({Qt::PlainText}));
}

TEST(PlainTextDialogs, TheSavePromptShowsATitleWithMarkupAsText) {
    QtDesktop desktop;
    QTemporaryDir folder;
    SaveDialog dialog;
    dialog.title = QStringLiteral("Save Link");
    dialog.prompt = QStringLiteral("Save Link to \u201C") + kMarkup + QStringLiteral("\u201D");
    dialog.initialFolder = folder.path();
    dialog.suggestedName = QStringLiteral("Big.html");
    dialog.filter = QStringLiteral("text/html (*.htm *.html)");
    const auto formats = FormatsOfLabelsShowingMarkup(
        [&] { EXPECT_FALSE(desktop.ChooseFileToSave(nullptr, dialog)); }, Reject);
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats.front(), Qt::PlainText);
}

// What a label with a buddy shows of `text`: "&&" is an "&", a single "&" marks the next
// character as the access key and is not shown.
QString ShownWithBuddy(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

TEST(PlainTextDialogs, TheSavePromptKeepsEveryAmpersandOfATitle) {
    QtDesktop desktop;
    QTemporaryDir folder;
    SaveDialog dialog;
    dialog.title = QStringLiteral("Save Link");
    dialog.prompt = QStringLiteral("Save Link to \u201CTom & Jerry &amp; Co &&\u201D");
    dialog.initialFolder = folder.path();
    dialog.suggestedName = QStringLiteral("Tom & Jerry.html");
    dialog.filter = QStringLiteral("text/html (*.htm *.html)");
    QStringList shown;
    QStringList accessKeys;
    const test::DialogWatch watch = test::WatchFor<QFileDialog>([&](QFileDialog& chooser) {
        for (const QLabel* label : chooser.findChildren<QLabel*>()) {
            if (label->buddy() == nullptr || !label->text().contains(QStringLiteral("Tom")))
                continue;
            shown << ShownWithBuddy(label->text());
            accessKeys << QKeySequence::mnemonic(label->text()).toString();
        }
        Reject(&chooser);
    });
    EXPECT_FALSE(desktop.ChooseFileToSave(nullptr, dialog));
    // The prompt's label names the file name field, and shows the title as it is, with no access key.
    EXPECT_EQ(shown, QStringList({dialog.prompt}));
    EXPECT_EQ(accessKeys, QStringList({QString()}));
}

} // namespace
} // namespace pindlo
