/*
 * Walks the arguments once and copies to the result those that Qt would not take. Each option is
 * looked up by its name without the leading dashes in three tables, which tell whether it stands
 * alone, has its value after "=" or takes the next argument too. Unknown options stay, so the
 * caller still sees them.
 */
#include "QtOptions.h"

#include <QLatin1StringView>

#include <algorithm>
#include <iterator>

namespace pindlo {

namespace {

// Options Qt reads with the argument after them as their value.
constexpr QLatin1StringView kWithValue[] = {
    QLatin1StringView("platform"),        QLatin1StringView("platformpluginpath"),
    QLatin1StringView("platformtheme"),   QLatin1StringView("plugin"),
    QLatin1StringView("qwindowgeometry"), QLatin1StringView("geometry"),
    QLatin1StringView("qwindowtitle"),    QLatin1StringView("title"),
    QLatin1StringView("qwindowicon"),     QLatin1StringView("icon"),
    QLatin1StringView("display"),         QLatin1StringView("name"),
    QLatin1StringView("session"),         QLatin1StringView("style"),
    QLatin1StringView("stylesheet"),      QLatin1StringView("qmljsdebugger"),
    QLatin1StringView("visual"),
};

// Options Qt reads on their own.
constexpr QLatin1StringView kAlone[] = {
    QLatin1StringView("reverse"), QLatin1StringView("testability"), QLatin1StringView("nograb"),
    QLatin1StringView("dograb"),  QLatin1StringView("widgetcount"), QLatin1StringView("sync"),
};

// Options Qt also reads as "-name=value".
constexpr QLatin1StringView kJoined[] = {QLatin1StringView("style"), QLatin1StringView("stylesheet"),
                                         QLatin1StringView("qmljsdebugger")};

template <typename Names> bool Among(const Names& names, QStringView name) {
    return std::any_of(std::begin(names), std::end(names),
                       [name](QLatin1StringView known) { return name == known; });
}

} // namespace

QStringList QtOptions::Removed(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            kept << argument;
            continue;
        }
        // The "--" itself stays, with everything after it, even what looks like an option of Qt's.
        if (argument == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        // Qt reads "--platform" as "-platform".
        QStringView name = QStringView(argument).mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        // "-style=fusion" is cut at 5 to "style" and dropped; "-platform=xcb" stays, as that name
        // is not in kJoined.
        if (equals > 0 && Among(kJoined, name.left(equals)))
            continue;
        if (Among(kAlone, name))
            continue;
        // In "-platform xcb a.txt" the extra step passes "xcb" and the loop goes on at "a.txt". As
        // the last argument, "-platform" has no value to take and stays.
        if (Among(kWithValue, name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        kept << argument;
    }
    return kept;
}

} // namespace pindlo
