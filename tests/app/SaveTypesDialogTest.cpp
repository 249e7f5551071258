// The save dialog with file types: the type chosen sets the name's ending, and the dialog answers
// which type it was.
#include "DialogWatch.h"
#include "QtDesktop.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

// Runs the dialog; once it is up, `act` works on it (and accepts or rejects it).
std::optional<SaveChoice> WithDialog(const SaveDialog& dialog, const std::function<void(QFileDialog*)>& act) {
    QtDesktop desktop;
    const test::DialogWatch watch = test::WatchFor<QFileDialog>([&](QFileDialog& chooser) { act(&chooser); });
    return desktop.ChooseFileAndTypeToSave(nullptr, dialog);
}

QString NameShown(QFileDialog* chooser) {
    const auto* field = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return field != nullptr ? field->text() : QString();
}

// Picks the type as the user does, in the dialog's list of types.
void PickType(QFileDialog* chooser, int type) {
    auto* types = chooser->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(type);
    emit types->activated(type);
}

class SaveTypesDialog : public ::testing::Test {
protected:
    SaveDialog Dialog(int selectedType) const {
        SaveDialog dialog;
        dialog.title = QStringLiteral("Save Link");
        dialog.initialFolder = folder.path();
        dialog.suggestedName = QStringLiteral("News.html");
        dialog.filter = QStringLiteral("text/html (*.htm *.html);;Internet shortcut (*.url);;Web location "
                                       "(*.webloc);;Web location, binary (*.webloc)");
        dialog.selectedType = selectedType;
        return dialog;
    }
    QTemporaryDir folder;
};

TEST_F(SaveTypesDialog, PickingATypeGivesTheNameItsEnding) {
    QStringList shown;
    const std::optional<SaveChoice> choice = WithDialog(Dialog(0), [&shown](QFileDialog* chooser) {
        shown << NameShown(chooser);
        PickType(chooser, 1);
        shown << NameShown(chooser);
        PickType(chooser, 3);
        shown << NameShown(chooser);
        QMetaObject::invokeMethod(chooser, &QDialog::accept, Qt::QueuedConnection);
    });
    EXPECT_EQ(shown, QStringList({u"News.html"_s, u"News.url"_s, u"News.webloc"_s}));
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(QFileInfo(choice->path).fileName(), u"News.webloc"_s);
    EXPECT_EQ(choice->type, 3); // the binary list, though its name is the XML list's too
}

TEST_F(SaveTypesDialog, ANameTypedWithoutAnEndingGetsTheChosenTypes) {
    const std::optional<SaveChoice> choice = WithDialog(Dialog(1), [](QFileDialog* chooser) {
        chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(u"Plain"_s);
        QMetaObject::invokeMethod(chooser, &QDialog::accept, Qt::QueuedConnection);
    });
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(QFileInfo(choice->path).fileName(), u"Plain.url"_s);
    EXPECT_EQ(choice->type, 1);
}

TEST_F(SaveTypesDialog, CancellingAnswersNothing) {
    EXPECT_FALSE(WithDialog(Dialog(2), [](QFileDialog* chooser) { chooser->reject(); }).has_value());
}

// Desktops whose dialog shows no types: the type is the one the chosen name fits.
TEST(SaveTypeOfName, TheSelectedTypeWinsAmongThoseTheNameFits) {
    SaveDialog dialog;
    dialog.filter = QStringLiteral("text/html (*.htm *.html);;Internet shortcut (*.url);;Web location "
                                   "(*.webloc);;Web location, binary (*.webloc)");
    const struct {
        const char* name;
        int selected;
        int type;
    } cases[] = {
        {"/x/a.url", 0, 1},    {"/x/a.HTM", 0, 0}, {"/x/a.webloc", 0, 2},
        {"/x/a.webloc", 3, 3}, {"/x/a.txt", 2, 2}, {"/x/a.url", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.selectedType = c.selected;
        EXPECT_EQ(Desktop::TypeOfName(dialog, QString::fromUtf8(c.name)), c.type);
    }
}

} // namespace
} // namespace pindlo
