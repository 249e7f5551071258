// Every menu entry and every button of Pindlo's questions has an access key, and none shares
// its key with another of the same menu or dialog. Built into the English and the Danish test
// programs, so both languages are checked with the texts they really show.
#include "App.h"
#include "DialogWatch.h"
#include "LinkCheckWindow.h"
#include "LinkWindowSheets.h"
#include "PindloMenuBar.h"
#include "QtDesktop.h"
#include "ScriptedDesktop.h"
#include "Tekster.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindlo {
namespace {

// The captions' keys; a failure names a caption without one or two sharing one.
void ExpectOneKeyEach(const QStringList& captions) {
    QStringList keys;
    for (const QString& caption : captions) {
        const QString key = QKeySequence::mnemonic(caption).toString();
        EXPECT_FALSE(key.isEmpty()) << caption.toStdString() << " has no access key";
        EXPECT_FALSE(keys.contains(key)) << caption.toStdString() << " repeats " << key.toStdString()
                                         << " of " << captions.join(u'|').toStdString();
        keys << key;
    }
}

TEST(AccessKeysInUse, EveryMenuEntryHasAKeyOfItsOwn) {
    test::ScriptedDesktop desktop;
    PindloMenuBar bar;
    {
        App app(bar);
        app.RegisterMenuHandlers();
        app.Event_Open();
        // Two windows of the same title: the Window menu lists both.
        app.Event_NewDocument();
        app.Event_NewDocument();
        for (QMenu* menu : bar.Menus()) {
            SCOPED_TRACE(menu->objectName().toStdString());
            Q_EMIT menu->aboutToShow();
            QStringList captions;
            for (const QAction* entry : menu->actions()) {
                if (!entry->isSeparator())
                    captions << entry->text();
            }
            EXPECT_GE(captions.size(), 3);
            ExpectOneKeyEach(captions);
            // Opened again, an entry keeps its key and its caption.
            Q_EMIT menu->aboutToShow();
            QStringList again;
            for (const QAction* entry : menu->actions()) {
                if (!entry->isSeparator())
                    again << entry->text();
            }
            EXPECT_EQ(again, captions);
        }
        app.Quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The link check window: its menus, its labels and buttons, and its row menu.
TEST(AccessKeysInUse, TheLinkCheckWindowsControlsHaveKeysOfTheirOwn) {
    test::ScriptedDesktop desktop;
    PindloMenuBar bar;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    App app(bar);
    app.RegisterMenuHandlers();
    app.OpenLinkCheck({folder.path()});
    LinkCheckWindow* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* check = qobject_cast<LinkCheckWindow*>(widget))
            window = check;
    }
    ASSERT_NE(window, nullptr);
    QStringList captions;
    for (const QMenu* menu : bar.Menus())
        captions << menu->title();
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() != nullptr)
            captions << label->text();
    }
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        captions << button->text();
    EXPECT_EQ(captions.size(), static_cast<qsizetype>(bar.Menus().size()) + 2 + 8);
    ExpectOneKeyEach(captions);
    app.Quit();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The captions of the buttons the real desktop shows for `sheet`.
QStringList ButtonsShownFor(const MessageSheet& sheet) {
    QtDesktop desktop;
    QStringList captions;
    const test::DialogWatch watch = test::WatchFor<QMessageBox>([&](QMessageBox& box) {
        for (const QAbstractButton* button : box.buttons())
            captions << button->text();
        box.reject();
    });
    desktop.Sheet(nullptr, sheet);
    return captions;
}

TEST(AccessKeysInUse, EveryQuestionsButtonsHaveKeysOfTheirOwn) {
    MessageSheet openMany;
    openMany.message = Tekster::kOpenManyMessage();
    openMany.actionCaption = Tekster::kOpenManyOpenCaption();
    openMany.cancelCaption = Tekster::kOpenManyCancelCaption();
    const MessageSheet sheets[] = {LinkWindowSheets::SaveBeforeClose(true),
                                   LinkWindowSheets::SaveBeforeClose(false),
                                   LinkWindowSheets::Redirection(QStringLiteral("http://a.example/"),
                                                                 QStringLiteral("http://b.example/")),
                                   LinkWindowSheets::SaveError(false), openMany};
    for (const MessageSheet& sheet : sheets) {
        SCOPED_TRACE(sheet.message.toStdString());
        const QStringList captions = ButtonsShownFor(sheet);
        const qsizetype expected =
            1 + (sheet.alternateCaption.isEmpty() ? 0 : 1) + (sheet.cancelCaption.isEmpty() ? 0 : 1);
        EXPECT_EQ(captions.size(), expected);
        ExpectOneKeyEach(captions);
    }
}

} // namespace
} // namespace pindlo
