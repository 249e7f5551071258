// Under a Danish user's language, Qt's own parts of the interface speak Danish too: the file
// dialogs, their overwrite question and the address field's context menu. Runs under
// LANG=da_DK.UTF-8 (DanishTestMain), as a Danish desktop session starts programs.
#include "QtPrinters.h"
#include "QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace pindlo {
namespace {

class DanishDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt reads the language from LANG itself; nothing here depends on the C library's locales.
        ASSERT_EQ(QLocale().language(), QLocale::Danish)
            << "not Danish but " << QLocale().name().toStdString();
        static const bool installed = QtTranslations::Install(*qApp, QLocale());
        ASSERT_TRUE(installed)
            << "Qt's Danish catalogue is missing; scripts/setup installs qt6-translations-l10n";
    }

    static QStringList ButtonTexts(QFileDialog& dialog) {
        QStringList texts;
        for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
            texts << button->text();
        texts.sort();
        return texts;
    }
};

TEST_F(DanishDesktop, TheFileDialogsButtonsAreDanish) {
    QFileDialog open;
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    EXPECT_EQ(ButtonTexts(open), QStringList({QStringLiteral("&Åbn"), QStringLiteral("Annuller")}));

    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(ButtonTexts(save), QStringList({QStringLiteral("&Gem"), QStringLiteral("Annuller")}));
}

TEST_F(DanishDesktop, TheOverwriteQuestionIsDanish) {
    const QString question =
        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QStringLiteral("Side.html"));
    EXPECT_EQ(question, QStringLiteral("Side.html findes allerede.\nVil du erstatte den?"));
}

TEST_F(DanishDesktop, TheFieldsContextMenuIsDanish) {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("&Fortryd"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Sæt ind"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("&Undo")));
}

} // namespace
} // namespace pindlo
