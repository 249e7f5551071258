// Under a Danish user's language the command line's help is Danish throughout: the words the
// parser adds itself as well as Pindlo's own.
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace pindlo {
namespace {

TEST(DanishCommandLine, HelpIsWhollyDanish) {
    const std::optional<CommandLine::Answer> help = CommandLine::HelpOrVersion({"pindlo", "--help"});
    ASSERT_TRUE(help.has_value());
    const QString text = help->out;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Brug: pindlo [valgmuligheder] [FIL|ADRESSE…]\n")))
        << text.toStdString();
    for (const char* danish :
         {"\nValgmuligheder:\n", "\nArgumenter:\n", "Viser versionen og slutter.", "--browse"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(danish)))
            << danish << " missing in " << text.toStdString();
    for (const char* english : {"Usage", "Options", "Arguments", "Displays", "Shows", "options]"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(english))) << english << " in " << text.toStdString();

    const std::optional<CommandLine::Answer> wrong = CommandLine::Mistake({"pindlo", "--bogus"});
    ASSERT_TRUE(wrong.has_value());
    EXPECT_TRUE(wrong->err.contains(QStringLiteral("\nBrug: pindlo [valgmuligheder]")))
        << wrong->err.toStdString();
}

} // namespace
} // namespace pindlo
