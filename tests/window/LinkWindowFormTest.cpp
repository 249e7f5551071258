// The form built into a bare main window: controls, order, names and sizes.

#include "LinkWindowForm.h"
#include "AccessKeys.h"
#include "Tekster.h"
#include "cProgressWheel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace pindlo::test {
namespace {

// Builds the form into a plain QMainWindow and looks at the result, without a document or the
// window class behind it. Built keeps the two menus, the window and the form together; its
// constructor runs SetupUi, so each test starts from a finished form. The tests cover the
// controls' start state, access keys, fitting to a font, and the two styles of information text.
struct Built {
    // Declared before window, so the menus are destroyed after the window whose menu bar shows
    // them.
    std::unique_ptr<QMenu> file = std::make_unique<QMenu>(QStringLiteral("&File"));
    std::unique_ptr<QMenu> edit = std::make_unique<QMenu>(QStringLiteral("&Edit"));
    QMainWindow window;
    LinkWindowForm form;

    Built() { form.SetupUi(&window, {file.get(), edit.get()}); }
};

TEST(LinkWindowForm, BuildsTheControlsIntoTheWindow) {
    Built built;
    const LinkWindowForm& form = built.form;
    EXPECT_EQ(built.window.centralWidget(), form.content);
    EXPECT_EQ(built.window.menuBar()->actions().size(), 2);
    EXPECT_EQ(form.urlLabel->buddy(), form.urlField);
    EXPECT_EQ(form.urlField->nextInFocusChain(), form.saveAndCloseButton);
    EXPECT_EQ(form.info->focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(form.info->isReadOnly());
    EXPECT_TRUE(form.wheel->isHidden());
    EXPECT_TRUE(form.info->isHidden());
    EXPECT_TRUE(form.saveAndCloseButton->isDefault());
    EXPECT_FALSE(form.saveAndCloseButton->isEnabled());
    // QLineEdit stops at 32767 characters by default, which would cut a longer address.
    EXPECT_EQ(form.urlField->maxLength(), std::numeric_limits<int>::max());
}

TEST(LinkWindowForm, AccessKeysAvoidTheMenusAndEveryControlIsNamed) {
    Built built;
    const LinkWindowForm& form = built.form;
    const QChar label = AccessKeys::Of(form.urlLabel->text());
    const QChar button = AccessKeys::Of(form.saveAndCloseButton->text());
    for (const QChar key : {label, button}) {
        EXPECT_FALSE(key.isNull());
        // F and E are taken by &File and &Edit, the menus given to SetupUi.
        EXPECT_NE(key, QChar('f'));
        EXPECT_NE(key, QChar('e'));
    }
    EXPECT_NE(label, button);
    EXPECT_EQ(form.urlField->accessibleDescription(), Tekster::kWindowFieldUrlDescription());
    EXPECT_EQ(form.info->accessibleName(), Tekster::kWindowInfoName());
    EXPECT_EQ(form.wheel->accessibleName(), Tekster::kWindowWheelName());
    EXPECT_EQ(form.saveAndCloseButton->accessibleDescription(),
              Tekster::kWindowButtonSaveAndCloseDescription());
}

TEST(LinkWindowForm, ALargerFontMakesTheWindowTallerButNeverNarrowerThanItsStart) {
    Built built;
    const int height = built.window.minimumHeight();
    EXPECT_EQ(built.window.minimumHeight(), built.window.maximumHeight()) << "only the width can change";
    EXPECT_GE(built.window.width(), 587);

    QFont large = built.window.font();
    large.setPointSizeF(large.pointSizeF() * 3);
    built.window.setFont(large);
    // The height is held fixed, minimum equal to maximum, so the layout cannot grow by itself;
    // FitToFont works out the new one.
    built.form.FitToFont(&built.window);

    EXPECT_GT(built.window.minimumHeight(), height);
    EXPECT_GE(built.form.saveAndCloseButton->height(), built.form.saveAndCloseButton->fontMetrics().height());
}

TEST(LinkWindowForm, ProminentInformationUsesTheWindowFontAndQuietInformationIsDimmed) {
    Built built;
    LinkWindowForm& form = built.form;
    QFont windowFont = built.window.font();
    // A fixed size to measure against: prominent text must have exactly 20 points, quiet text
    // fewer.
    windowFont.setPointSizeF(20);

    form.ShowInfo(QStringLiteral("Getting the title"), true, windowFont);
    EXPECT_FALSE(form.info->isHidden());
    EXPECT_EQ(form.info->font().pointSizeF(), 20);
    EXPECT_EQ(form.info->palette().color(QPalette::Text), form.info->palette().color(QPalette::WindowText));

    // Same form as before, so the quiet style must also undo the prominent font and colour.
    form.ShowInfo(QStringLiteral("https://example.org/"), false, windowFont);
    EXPECT_LT(form.info->font().pointSizeF(), 20);
    EXPECT_EQ(form.info->palette().color(QPalette::Text),
              form.info->palette().color(QPalette::PlaceholderText));
    // With the cursor at the start, a long address shows its beginning.
    EXPECT_EQ(form.info->cursorPosition(), 0);
}

} // namespace
} // namespace pindlo::test
